// The script interpreter: what programs leave in their variables, the compiled form of each
// statement, syntax errors with their line and column, the limits, and how running fails.
// A small interpreter keeps the variables in a list of its own and answers INC and a few
// recorded calls, so that the interpreter is seen without the report around it.
#include "engine/expr/TrgInterpretator.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/ScriptCheck.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/ValueArithmetic.h"
#include "tests/support/TextLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using orvane::testing::splitAtLineFeeds;

namespace orvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A jump line: opcode, target (low byte, high byte), then `rest`.
std::string jump(char opcode, unsigned target, std::string_view rest = {}) {
    // Builds the three-byte head of a compiled jump. For example, jump(2, 12336) gives the bytes
    // 2, '0', '0', because 12336 & 0xFF and 12336 >> 8 are both 48.
    std::string line{opcode, static_cast<char>(target & 0xFF), static_cast<char>(target >> 8)};
    return line + std::string(rest);
}

class TestInterpreter : public TrgInterpretator {
public:
    TrgVariables variables;
    // Every DoFunction call as "NAME(p1 text)", in call order.
    std::vector<std::string> calls;
    // How often the script read LIMIT; the FOR test counts the limit's evaluations with it.
    int limitReads = 0;
    // Budget for StopRequested: each call spends one, and the call that takes it below zero asks
    // the run to stop.
    int stepsLeft = 100000;

    void GetValue(const std::string& name, Value& value) override {
        // LIMIT is answered before the variable list is consulted, so it reads as Integer 3
        // whatever is stored, and every read is counted.
        if (name == "LIMIT") {
            ++limitReads;
            value = Value::integer(3);
            return;
        }
        const Value* found = variables.Find(name);
        // An unknown name fails with the evaluator's parse error, which the run-time error test
        // expects to end the script.
        if (found == nullptr) throw EParserError("Undefined symbol \"" + name + "\"");
        value = *found;
    }
    void SetValue(const std::string& name, const Value& value) override {
        variables.SetVariable(name, value);
    }
    void DoFunction(const std::string& name, const Value& p1, const Value&, const Value&,
                    Value& val) override {
        calls.push_back(name + "(" + p1.asString() + ")");
        // INC evaluates its argument's text through the parser and stores that value plus 1 under
        // the same name. Starting from n = Double 0, three calls leave Double 3.
        if (name == "INC")
            variables.SetVariable(p1.asString(),
                                  addValues(Parser().Calc(p1.asString()), Value::byte(1)));
        val = Value::integer(0);
    }
    bool StopRequested() override { return --stepsLeft < 0; }

    // Compiles `text` (lines separated by "\n"), expecting no error.
    std::vector<std::string> compile(std::string_view text) {
        std::vector<std::string> compiled;
        std::vector<std::string> errors;
        // EXPECT rather than ASSERT, so a failed compile still returns what was compiled and the
        // case carries on.
        EXPECT_TRUE(PrepareScript(splitAtLineFeeds(text), compiled, errors)) << text;
        EXPECT_THAT(errors, ElementsAre()) << text;
        return compiled;
    }
    // Compiles and then runs. The variables persist in this interpreter across calls of run.
    void run(std::string_view text) { DoScript(compile(text)); }

    // "name=debug form" of every variable, in name order.
    std::string dump() const {
        std::string text;
        for (int i = 0; i < variables.Count(); ++i) {
            if (!text.empty()) text += ", ";
            text += variables.GetName(i) + "=" + variables.GetValue(i).debugString();
        }
        return text;
    }

    TestInterpreter() { variables.SetSorted(true); }
};

struct ProgramCase {
    const char* script;
    const char* variables;
};

// Each case gets a fresh interpreter. A variable that no executed assignment reached, such as y
// when x > 1 fails without ELSE, is absent from the dump. A FOR variable ends one past its bound:
// i=Double 4 for 1 to 3.
TEST(TrgInterpretatorTest, ProgramsLeaveTheirResultsInVariables) {
    const ProgramCase cases[] = {
        {"", ""},
        {"begin i := 0; while i < 3 do i := i + 1 end", "i=Double 3"},
        {"BEGIN x := 2; If x > 1 Then y := 'big' Else y := 'small' End",
         "x=Double 2, y=String \"big\""},
        {"begin x := 0; if x > 1 then y := 1 else y := 2 end", "x=Double 0, y=Double 2"},
        {"begin x := 0; if x > 1 then y := 1 end", "x=Double 0"},
        {"begin x := 0; repeat x := x + 1; y := x until x >= 5 end", "x=Double 5, y=Double 5"},
        {"begin n := 0; for i := 1 to 3 do n := n + 10 end", "i=Double 4, n=Double 30"},
        {"begin s := 0; for i := 1 to 3 do begin j := 0; while j < i do begin s := s + 1; "
         "j := j + 1 end end end",
         "i=Double 4, j=Double 3, s=Double 6"},
        // Labels and GOTO, backwards and forwards.
        {"begin n := 0; 10: n := n + 1; if n < 5 then goto 10; m := n end",
         "m=Double 5, n=Double 5"},
        {"begin a := 1; goto 20; a := 2; 20: b := a end", "a=Double 1, b=Double 1"},
        // Exit ends the program.
        {"begin a := 1; Exit; a := 2 end", "a=Double 1"},
        // Without BEGIN and END only the first statement is compiled.
        {"a := 1; b := 2", "a=Double 1"},
        // Empty statements, nested blocks, END; before more statements.
        {"begin ; a := 1;; begin b := 2 end; c := 3; end;", "a=Double 1, b=Double 2, c=Double 3"},
        {"begin\ta:=1;b:=a*2\r\nend", "a=Double 1, b=Double 2"},
        // Comments: braces (across lines) and "//"; a brace inside a string is a comment
        // unless the chunk holding it begins with the quote.
        {"begin { set\n a } a := 1; // not b := 2\n b := a + 1 end", "a=Double 1, b=Double 2"},
        {"begin s:='{a}b'; t := '{a}b' end", "s=String \"b\", t=String \"{a}b\""},
        {"begin Итог := 'x' + 'y' end", "Итог=String \"xy\""},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.script);
        TestInterpreter interpreter;
        interpreter.run(c.script);
        EXPECT_EQ(interpreter.dump(), c.variables);
    }
}

TEST(TrgInterpretatorTest, TheForLimitIsEvaluatedBeforeEveryRoundAndOnceMore) {
    // The limit is read before each of the three rounds and once more when i reaches 4 and the
    // loop ends. So limitReads is 4 while INC ran only 3 times.
    TestInterpreter interpreter;
    interpreter.run("begin n := 0; for i := 1 to LIMIT do Inc(n) end");
    EXPECT_EQ(interpreter.dump(), "i=Double 4, n=Double 3");
    EXPECT_EQ(interpreter.limitReads, 4);
    EXPECT_EQ(interpreter.calls, (std::vector<std::string>(3, "INC(n)")));
}

TEST(TrgInterpretatorTest, KeywordsNeedBlanks) {
    // "if(" is no IF: the whole text is an expression statement, IF(x>1) of the evaluator.
    TestInterpreter interpreter;
    // Only "if(x>1)" is compiled, as a single expression line. Running it assigns nothing, so the
    // dump holds just the x the test stored.
    const std::vector<std::string> compiled = interpreter.compile("if(x>1)then y:=1");
    EXPECT_THAT(compiled, ElementsAre("\x03if(x>1)"));
    interpreter.variables.SetVariable("x", Value::integer(5));
    interpreter.DoScript(compiled);
    EXPECT_EQ(interpreter.dump(), "x=Integer 5");
}

struct CompiledCase {
    const char* script;
    std::vector<std::string> lines;
};

TEST(TrgInterpretatorTest, EachStatementHasItsCompiledForm) {
    // Jump targets are indexes into the compiled list. In the IF, 3 is the ELSE line "y 2 " and 4
    // is one past the end; the WHILE jumps out to 3 and back to 0. The FOR jumps out to 5 and back
    // to 1, the line with i and n, not to 0, which sets the start value. A label emits no line, so
    // goto 7 becomes a jump to 0.
    const CompiledCase cases[] = {
        {"if x > 1 then y := 1 else y := 2", {jump(1, 3, "x 1 >"), "y 1 ", jump(2, 4), "y 2 "}},
        {"while i < 3 do i := i + 1", {jump(1, 3, "i 3 <"), "i i 1 +", jump(2, 0)}},
        {"repeat x := x + 1 until x >= 5", {"x x 1 +", jump(1, 0, "x 5 \x01")}},
        {"for i := 1 to n do s := s + i",
         {"i 1 ", jump(1, 5, "i n \x02"), "s s i +", "i i 1 +", jump(2, 1)}},
        {"begin 7: x := 1; goto 7 end", {"x 1 ", jump(2, 0)}},
        {"goto 12",
         {"\x02"
          "12"}},  // no such label: the digits stay
        {"arr[1] := 7", {"\x03SETARRAY(arr, 1, 7)"}},
        {"arr['a'] := x + 1", {"\x03SETARRAY(arr, 'a', x + 1)"}},
        {"NewPage", {"\x03NewPage(0)"}},
        {"Exit",
         {"\x03"
          "Exit(0)"}},
        {"ShowBand(Band1)", {"\x03ShowBand(Band1)"}},
        {"x := [Unit Price] * 2 - NOT y", {"x [Unit Price] 2 *y \x0c-"}},
        {"\n", {}},
    };
    // Assignments compile to the target name followed by the expression, as in "i i 1 +". Calls
    // and array stores become "\x03" lines, and NewPage and Exit gain the argument 0.
    for (const CompiledCase& c : cases) {
        SCOPED_TRACE(c.script);
        TestInterpreter interpreter;
        EXPECT_EQ(interpreter.compile(c.script), c.lines);
    }
}

TEST(TrgInterpretatorTest, SourceAndCompiledLinesMayBeOneList) {
    // The same vector serves as source and output, and errors starts non-empty. PrepareScript
    // succeeds anyway, replacing the source lines with compiled ones and leaving errors empty.
    TestInterpreter interpreter;
    std::vector<std::string> lines = splitAtLineFeeds("begin\n a := 2;\n b := a * 3\nend");
    std::vector<std::string> errors{"stale"};
    EXPECT_TRUE(interpreter.PrepareScript(lines, lines, errors));
    EXPECT_TRUE(errors.empty());
    interpreter.DoScript(lines);
    EXPECT_EQ(interpreter.dump(), "a=Double 2, b=Double 6");
}

struct ErrorCase {
    const char* script;
    const char* error;
};

TEST(TrgInterpretatorTest, SyntaxErrorsNameTheirLineAndColumn) {
    // Columns count characters from 1. In "begin x := 1 y := 2 end", the y that lacks a ";" before
    // it is character 14.
    const ErrorCase cases[] = {
        {"begin x := 1 y := 2 end", "Line 1/14: Need \";\" or \"end\" here"},
        {"if x y := 1", "Line 1/6: Need \"then\" here"},
        {"repeat x := 1 x := 2 until x", "Line 1/15: Need \";\" or \"until\" here"},
        {"while x y := 1", "Line 1/9: Need \"do\" here"},
        {"for i := 1 downto 0 do x := 1", "Line 1/12: Need \"to\" here"},
        {"begin goto ten end", "Line 1/12: \"goto\" label must be a number"},
        {"x = 1", "Line 1/3: Need \":=\" here"},
        // ELSE is no empty statement: after THEN it reads as a name.
        {"if x then else y := 1", "Line 1/16: Need \":=\" here"},
        {"x := (1 + 2\ny := 3", "Line 2/1: Need \")\" here"},
        {"x := 1 + [a", "Line 1/10: Need \"]\" here"},
        {"x := f(1 2)", "Line 1/10: Need \",\" or \")\" here"},
        {"begin\n x := 1;\n if x > 0 then\n    y := 1 z\nend",
         "Line 4/12: Need \";\" or \"end\" here"},
        {"begin\nx := 1\n    y := 2\nend", "Line 3/5: Need \";\" or \"end\" here"},
        // Positions count the comments cut out before them, tabs and multi-byte characters
        // as one character each.
        {"begin x := 1 { note } y end", "Line 1/23: Need \";\" or \"end\" here"},
        {"begin { two\nlines } x := 1 y end", "Line 2/16: Need \";\" or \"end\" here"},
        // A comment cut out where the chunk begins is not before it: the chunk starts there.
        {"begin x := 1 {c}y end", "Line 1/14: Need \";\" or \"end\" here"},
        {"begin\ts := 'äö' x end", "Line 1/17: Need \";\" or \"end\" here"},
        // The evaluator refuses a fourth argument.
        {"x := f(1, 2, 3, 4)", "Line 1/6: A function call has more than three arguments"},
    };
    // Each bad script must fail PrepareScript with exactly one error, and CheckScript must report
    // the identical text.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        TestInterpreter interpreter;
        std::vector<std::string> compiled;
        std::vector<std::string> errors;
        EXPECT_FALSE(interpreter.PrepareScript(splitAtLineFeeds(c.script), compiled, errors));
        EXPECT_THAT(errors, ElementsAre(c.error));
        const std::optional<ScriptError> checked = CheckScript(splitAtLineFeeds(c.script));
        ASSERT_TRUE(checked.has_value());
        EXPECT_EQ(checked->Text(), c.error);
    }
}

TEST(TrgInterpretatorTest, ANonFactorStopsTheCompilationWithoutAMessage) {
    TestInterpreter interpreter;
    std::vector<std::string> compiled;
    std::vector<std::string> errors;
    EXPECT_FALSE(interpreter.PrepareScript({"begin x := 1;", "y := * 2 end"}, compiled, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_THAT(compiled, ElementsAre("x 1 "));
    const std::optional<ScriptError> checked = CheckScript({"begin x := 1;", "y := * 2 end"});
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(checked->Line, 2);
    EXPECT_EQ(checked->Column, 6);
    EXPECT_EQ(checked->Message, "");
    // A valid script makes CheckScript return no value.
    EXPECT_FALSE(CheckScript({"begin x := 1 end"}).has_value());
}

TEST(TrgInterpretatorTest, APartialProgramNeverLoopsOnAnUnfilledJump) {
    TestInterpreter interpreter;
    std::vector<std::string> compiled;
    std::vector<std::string> errors;
    // PrepareScript fails at the ")", leaving a partial list whose loop jump was never completed.
    EXPECT_FALSE(
        interpreter.PrepareScript({"while 1 do begin x := 1; y := ) end"}, compiled, errors));
    // With a budget of 100 steps, having more than 90 left shows that the partial program ran
    // through almost at once, setting x only once.
    interpreter.stepsLeft = 100;
    interpreter.DoScript(compiled);
    EXPECT_GT(interpreter.stepsLeft, 90);
    EXPECT_EQ(interpreter.dump(), "x=Double 1");
}

TEST(TrgInterpretatorTest, LimitsAreRefusedLikeSyntaxErrors) {
    struct LimitCase {
        std::vector<std::string> source;
        std::string error;
    };
    // labels101 declares labels 1 to 101, the most allowed. The first limit case appends a
    // repeated "1:" and then "102:", and its column, labels101.size() + 7, falls on the first
    // digit of 102.
    std::string labels101 = "begin";
    for (int label = 1; label <= 101; ++label) labels101 += " " + std::to_string(label) + ": ;";
    // The too-long case has one space more than the passing run below, 31993 against 31992, and
    // its column is one past the last space. The two nesting cases differ in column by 5, the
    // length of "x := ". With 100000 minus signs, the length limit is the one reported, at column
    // 32001.
    const LimitCase cases[] = {
        {{"x := 1", std::string(31993, ' ')},
         "Line 2/31994: Script is too long: more than 32000 characters"},
        {{labels101 + " 1: ; 102: x := 1 end"},
         "Line 1/" + std::to_string(labels101.size() + 7) +
             ": Too many labels: a script may have at most 101"},
        {{std::string(300, '(') + "x"},
         "Line 1/200: Script is nested too deeply (more than 200 levels)"},
        {{"x := " + std::string(1000, '(') + "1"},
         "Line 1/205: Script is nested too deeply (more than 200 levels)"},
        {{"x := " + std::string(100000, '-') + "1"},
         "Line 1/32001: Script is too long: more than 32000 characters"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.error);
        TestInterpreter interpreter;
        std::vector<std::string> compiled;
        std::vector<std::string> errors;
        EXPECT_FALSE(interpreter.PrepareScript(c.source, compiled, errors));
        EXPECT_THAT(errors, ElementsAre(c.error));
    }
    // Just inside the limits.
    TestInterpreter interpreter;
    // One interpreter runs all three, so x=Double 1 at the end shows that each compiled and ran.
    // 150 parentheses stay under the 200 levels.
    interpreter.run("x := 1\n" + std::string(31992, ' '));
    interpreter.run(labels101 + " x := 1 end");
    interpreter.run("begin x := " + std::string(150, '(') + "1" + std::string(150, ')') + " end");
    EXPECT_EQ(interpreter.dump(), "x=Double 1");
}

TEST(TrgInterpretatorTest, DeepNestingOfStatementsIsRefused) {
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += "begin ";
    // value_or supplies an empty ScriptError, so a script that passed the check fails the
    // substring match instead of reading an empty optional.
    EXPECT_THAT(CheckScript({nested}).value_or(ScriptError{}).Message,
                HasSubstr("nested too deeply"));
    std::string ifs;
    // 3000 chained IFs trip the same message as 5000 nested BEGINs.
    for (int i = 0; i < 3000; ++i) ifs += "if 1 then ";
    EXPECT_THAT(CheckScript({ifs}).value_or(ScriptError{}).Message, HasSubstr("nested too deeply"));
}

TEST(TrgInterpretatorTest, RunTimeErrorsLeaveTheScriptAtOnce) {
    TestInterpreter interpreter;
    // The undefined name throws from GetValue while b is being assigned, so c is never set and a
    // keeps 1.
    EXPECT_THROW(interpreter.run("begin a := 1; b := nothing; c := 2 end"), EParserError);
    EXPECT_EQ(interpreter.dump(), "a=Double 1");
    // 1 / 0 throws EZeroDivide from the first statement, so the MOD after it is never reached.
    EXPECT_THROW(interpreter.run("begin d := 1 / 0; e := 7 mod 0 end"), EZeroDivide);
}

TEST(TrgInterpretatorTest, AJumpNeverLeavesTheProgram) {
    TestInterpreter interpreter;
    try {
        // Label 99 is not defined, so the GOTO keeps its digits and fails only when run, naming
        // the label in quotes. a := 2 never runs.
        interpreter.run("begin a := 1; goto 99; a := 2 end");
        FAIL() << "an undefined label must fail";
    } catch (const EParserError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"99\""));
    }
    EXPECT_EQ(interpreter.dump(), "a=Double 1");
    // Damaged compiled lines: a target beyond the end, a jump without target bytes.
    for (const std::vector<std::string>& damaged : {std::vector<std::string>{jump(2, 5)},
                                                    {jump(1, 3, "0 "), "x 1 "},
                                                    {"\x02"},
                                                    {"\x01"
                                                     "a"}}) {
        // Each damaged list throws. The cases are: a target past the end of a one-line list,
        // target 3 in a two-line list, a jump opcode with no target bytes, and one with a single
        // byte.
        EXPECT_THROW(interpreter.DoScript(damaged), EParserError);
    }
    // A jump to the end stops; empty lines are skipped.
    interpreter.DoScript({"", jump(2, 3), "a 5 ", "b 1 "});
    EXPECT_EQ(interpreter.dump(), "a=Double 1, b=Double 1");
}

TEST(TrgInterpretatorTest, JumpTargetsWhoseBytesAreDigitsStillJump) {
    // The WHILE stands on line 12336, low and high byte "0": its jump back must not read as
    // a GOTO to the undefined label 00.
    std::string script = "begin n := 0;";
    for (int call = 1; call < 12336; ++call) script += "a;";
    script += "while n < 2 do n := n + 1 end";
    TestInterpreter interpreter;
    const std::vector<std::string> compiled = interpreter.compile(script);
    ASSERT_EQ(compiled.size(), 12339u);
    EXPECT_EQ(compiled[12338].substr(0, 3), jump(2, 12336));
    interpreter.DoScript(compiled);
    // n reaching 2 shows that the back jump, whose target bytes read "00", ran as a jump.
    EXPECT_EQ(interpreter.variables.GetVariable("n"), Value::real(2));
}

TEST(TrgInterpretatorTest, StopRequestedEndsALoopingScript) {
    TestInterpreter interpreter;
    interpreter.stepsLeft = 1000;
    // The loop never ends by itself; only StopRequested returning true after the 1000-step budget
    // stops it.
    interpreter.run("begin x := 0; while 1 = 1 do x := x + 1 end");
    EXPECT_LT(interpreter.stepsLeft, 0);
    // x above 100 shows the loop ran many rounds before the stop rather than stopping at once.
    EXPECT_GT(interpreter.variables.GetVariable("x").asDouble(), 100);
}

TEST(TrgInterpretatorTest, SplitExpressionsFindsCallsInEveryKindOfLine) {
    TestInterpreter interpreter;
    const std::vector<std::string> compiled = interpreter.compile(
        "begin x := SUM([Qty]) + 1; while MAX(y) > 2 do Foo(COUNT(Band1)); total := Total end");
    std::vector<std::string> found;
    // SplitExpressions walks the compiled lines for calls to the listed names. Foo is not listed,
    // but the COUNT inside it is found, and Total resolves through the callback to AVG(z).
    interpreter.SplitExpressions(
        compiled, {"SUM", "MAX", "COUNT", "AVG"},
        [](const std::string& name) -> std::optional<std::string> {
            if (name == "Total") return "AVG(z)";
            return std::nullopt;
        },
        found);
    EXPECT_THAT(found, ElementsAre("SUM([Qty])", "MAX(y)", "COUNT(Band1)", "AVG(z)"));
}

}  // namespace
}  // namespace orvane
