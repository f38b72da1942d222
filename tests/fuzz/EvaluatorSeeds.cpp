// EvaluatorSeeds.cpp: writes a starting corpus for the evaluator fuzzer: expressions of every
// form the evaluator reads (literals, names, brackets, operators, built-ins, calls, ";"), and
// deeply nested ones (round and square brackets, prefix operators, calls, IF) so that mutation
// starts near the evaluator's depth limits.
//
//     evaluator_seeds CORPUS_DIRECTORY
#include "SeedCorpus.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using orvane::fuzz::repeated;

// `open` count times, then `middle`, then `close` count times.
std::string nested(const std::string& open, const std::string& middle, const std::string& close,
                   std::size_t count) {
    return repeated(open, count) + middle + repeated(close, count);
}

std::vector<std::string> seeds() {
    std::vector<std::string> all = {
        "1 + 2 * 3",
        "1,5 * 2.25 - -4",
        "'It''s' + \"x\"",
        "TRUE AND NOT FALSE OR 0",
        "IF(2 > 1, 'yes', X)",
        "IF([Qty] * [Price] >= 100, 'big', 'small')",
        "COPY('abcdef', 2, 3)",
        "STRTODATE('12.05.2026') + STRTOTIME('10:30')",
        "INT 7.5 + FRAC 2.25 + ROUND 1.5 + STR 3",
        "7 MOD 3 <> 1; the rest is ignored",
        "a <= b, c >= d",
        "Table1.\"Order No\" + [Unit Price]",
        "arr[2] + arr[[i]]",
        "SUM([Amount], Band1, 1) / 0",
        "EVAL('1 + EVAL(''2'')')",
        "CALC1+2",
        "FN(a, b, c, d)",
        "((1)",
        "'unclosed",
        "F(1, 2",
    };
    all.push_back(nested("(", "1", ")", 64));
    all.push_back(nested("(", "1", ")", 5000));
    all.push_back(nested("(", "1", "", 5000));
    all.push_back(nested("[", "x", "]", 5000));
    all.push_back(nested("-", "1", "", 5000));
    all.push_back(repeated("NOT ", 3000) + "1");
    all.push_back(repeated("1+", 3000) + "1");
    all.push_back(repeated("1*(", 2000) + "1" + repeated(")", 2000));
    all.push_back(nested("F(", "1", ")", 200));
    all.push_back(nested("EVAL('", "1", "')", 80));
    all.push_back(nested("IF(1, ", "2", ", 3)", 200));
    all.push_back(nested("COPY(", "'abc'", ", 1, 2)", 200));
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    return orvane::fuzz::writeSeedCorpus("evaluator_seeds", argc, argv, seeds());
}
