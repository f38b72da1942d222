// ScriptSeeds.cpp: writes a starting corpus for the script fuzzer: programs with every
// statement form (blocks, IF/ELSE, WHILE, REPEAT, FOR, labels and GOTO, assignments, indexed
// assignments, procedure calls, Exit), comments of both kinds, syntax errors of every kind,
// and deeply nested ones (blocks, IFs, brackets, prefix operators) so that mutation starts
// near the compiler's limits.
//
//     script_seeds CORPUS_DIRECTORY
#include "SeedCorpus.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using orvane::fuzz::repeated;

std::vector<std::string> seeds() {
    std::vector<std::string> all = {
        "begin\n  i := 0;\n  while i < 3 do i := i + 1\nend",
        "begin x := 2; if x > 1 then y := 'big' else y := 'small' end",
        "begin x := 0; repeat x := x + 1 until x >= 5 end",
        "begin n := 0; for i := 1 to 3 do begin n := n + i; arr[i] := n end end",
        "begin n := 0;\n10: n := n + 1;\nif n < 5 then goto 10;\ngoto 20;\nn := 0;\n20: Exit end",
        "begin { comment\n over lines } s:='{a}'; t := '{b}' // rest\n; u := EVAL('1+2') end",
        "begin NewPage; ShowBand(Band1); Memo1.Left := [Unit Price] * 2 - NOT y; end;",
        "if(x>1)then y:=1",
        "begin x := 1 y := 2 end",
        "if x y := 1",
        "repeat x := 1 x",
        "while x y",
        "for i := 1 downto 0 do x := 1",
        "goto ten",
        "x = 1",
        "x := (1 + 2",
        "x := [a",
        "x := f(1 2)",
        "x := f(1, 2, 3, 4)",
        "begin x := 'a'; while 1 do x := x + x end",
        "begin 1: goto 2; 2: goto 1 end",
        "x := *",
    };
    all.push_back(repeated("begin ", 300) + "x := 1" + repeated(" end", 300));
    all.push_back(repeated("if 1 then ", 300) + "x := 1");
    all.push_back("x := " + repeated("(", 300) + "1" + repeated(")", 300));
    all.push_back("x := " + repeated("- ", 300) + "1");
    all.push_back("x := " + repeated("a[", 300) + "1" + repeated("]", 300));
    all.push_back("begin " + repeated("1: ", 120) + "x := 1 end");
    all.push_back("begin " + repeated("x := x + 1; ", 2500) + "end");
    all.push_back(repeated("{", 1000) + repeated("}", 1000));
    all.push_back(repeated("/{}/", 2000));
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    return orvane::fuzz::writeSeedCorpus("script_seeds", argc, argv, seeds());
}
