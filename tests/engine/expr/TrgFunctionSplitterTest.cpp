// TrgFunctionSplitterTest.cpp: finding aggregate calls in expressions and text lines, through
// dictionary variables, and the cases the walk deliberately does not look into.
#include "engine/expr/TrgFunctionSplitter.h"

#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvane {
namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> calls;
};

// Dictionary: Total = SUM([Qty]); Loop = Loop + 1 (refers to itself); Rate = 2.
std::optional<std::string> dictionary(const std::string& name) {
    static const std::map<std::string, std::string> variables = {
        {"Total", "SUM([Qty])"}, {"Loop", "Loop + 1"}, {"Rate", "2"}};
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
}

TEST(TrgFunctionSplitterTest, SplitGathersMatchedCallsInnermostFirst) {
    const std::vector<SplitCase> cases = {
        {"SUM([Qty])", {"SUM([Qty])"}},
        {"  sum(x, MasterData1, 1) ", {"sum(x, MasterData1, 1)"}},
        {"1 + SUM(a) * COUNT(Band1)", {"SUM(a)", "COUNT(Band1)"}},
        {"MAX(MIN(a) + 1)", {"MIN(a)", "MAX(MIN(a) + 1)"}},
        {"IF(a > 1, AVG(b), SUM(c))", {"SUM(c)", "AVG(b)"}},
        {"UPPERCASE(x)", {}},
        {"", {}},
        {"'SUM(x)'", {}},
        // Bracketed: each group on its own, nothing after the first group outside brackets.
        {"[SUM(x)]", {"SUM(x)"}},
        {"[A] + SUM(x)", {}},
        // Dictionary variables stand for their expressions, named or bracketed.
        {"Total * Rate", {"SUM([Qty])"}},
        {"[Total]", {"SUM([Qty])"}},
        // A self-referring variable is followed a bounded number of times only.
        {"Loop", {}},
        // Anything the walk cannot read ends it.
        {"a ) SUM(x)", {}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> calls;
        TAggregateFunctionsSplitter splitter(dictionary, calls);
        splitter.Split(c.text);
        EXPECT_EQ(calls, c.calls) << c.text;
    }
}

TEST(TrgFunctionSplitterTest, SplitMemoPassesEveryBracketGroupOfEveryLine) {
    std::vector<std::string> calls;
    TAggregateFunctionsSplitter splitter(nullptr, calls);
    splitter.SplitMemo({"Total: [SUM([Qty] * [Price])] of [COUNT(MasterData1)]",
                        "no groups, SUM(z)", "[MAX(a)] and 'quoted [MIN(b)]'"});
    EXPECT_EQ(calls, (std::vector<std::string>{"SUM([Qty] * [Price])", "COUNT(MasterData1)",
                                               "MAX(a)", "MIN(b)"}));
}

TEST(TrgFunctionSplitterTest, SplitScriptPassesEveryExpressionOfTheScript) {
    std::vector<std::string> calls;
    TAggregateFunctionsSplitter splitter(nullptr, calls);
    splitter.SplitScript({"begin", "  if SUM(Amount, MasterData1) > 100 then",
                          "    total := total + MAX(Price)", "  else ShowBand(COUNT(MasterData1));",
                          "  while AVG(x) < 1 do goto 10;", "  10: n := MIN(y)", "end"});
    EXPECT_EQ(calls, (std::vector<std::string>{"SUM(Amount, MasterData1)", "MAX(Price)",
                                               "COUNT(MasterData1)", "AVG(x)", "MIN(y)"}));

    // Nothing for an empty script; a syntax error keeps what was compiled before it.
    calls.clear();
    splitter.SplitScript({});
    EXPECT_TRUE(calls.empty());
    splitter.SplitScript({"begin a := SUM(q); if b x := MAX(r) end"});  // no THEN
    EXPECT_EQ(calls, (std::vector<std::string>{"SUM(q)"}));
}

TEST(TrgFunctionSplitterTest, AnUnclosedCallIsTheEvaluatorsParseError) {
    std::vector<std::string> calls;
    TAggregateFunctionsSplitter splitter(nullptr, calls);
    EXPECT_THROW(splitter.SplitMemo({"[SUM(open]"}), EParserError);
}

TEST(TrgFunctionSplitterTest, OtherFunctionListsMatchTheirOwnNames) {
    std::vector<std::string> calls;
    TrgFunctionSplitter splitter({"LENGTH"}, nullptr, calls);
    splitter.Split("LENGTH(SUM(x)) + length('a')");
    EXPECT_EQ(calls, (std::vector<std::string>{"LENGTH(SUM(x))", "length('a')"}));
}

}  // namespace
}  // namespace orvane
