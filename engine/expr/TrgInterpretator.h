// TrgInterpretator.h: the script interpreter: compiles the small scripts that report objects,
// bands and pages carry, and runs them.
//
// The language. Keywords, in any letter case, count only as whole words between blanks or
// line ends: BEGIN END IF THEN ELSE WHILE DO REPEAT UNTIL FOR TO GOTO. A program is one
// statement (usually BEGIN ... END); text after it is not compiled.
//
//   BEGIN s; s; ... END            the last statement may be empty; "END;" is accepted
//   IF e THEN s [ELSE s]
//   WHILE e DO s
//   REPEAT s; s; ... UNTIL e
//   FOR v := e TO e DO s           counts up by 1; the limit is evaluated before every round
//   GOTO 10                        jumps to the statement labelled 10:
//   10: s                          a label, digits and ":"
//   v := e                         v: letters, digits, "." and "_", starting with a letter;
//   arr[e] := e                    an indexed v stores through SETARRAY (a global variable
//                                  Arr_arr_<index>)
//   Name                           a procedure call: Name(0)
//   e                              any expression, e.g. ShowBand(Band1); Exit ends the script
// Expressions are the evaluator's (TrgParser.h), checked against a smaller grammar: at most
// one comparison, + - OR, * / AND MOD, and factors: ( e ), [bracketed name], prefix + - NOT,
// variables, numbers (1 or 1.5), 'strings' and calls name(e, ...). Comments: { ... } and
// // to the line end; a comment is cut wherever the blank-delimited chunk holding it does not
// begin with a quote, so s:='{a}' loses its braces while s := '{a}' keeps them.
//
// Compiled lines (what PrepareScript makes and DoScript runs), by their first character:
//   script::kConditionalJump (1)  2 target bytes, then a postfix expression: when its value
//                                 equals 0 go to the target, else to the next line
//   script::kJump (2)             2 target bytes (possibly followed by leftover label digits)
//   script::kCall (3)             a postfix expression, evaluated and discarded; EXIT(0) ends
//                                 the program
//   anything else                 an assignment: "name postfix-expression"
// A target is a zero-based line index, low byte first (at most 65535). Expressions are in the
// evaluator's postfix form (TrgParser::ToPostfix).
//
// Compile errors. The first error ends the compilation and adds one line to the error lines:
// "Line L/C: message" (line and column count from 1 in the source as written), with one of
//   Need ";" or "end" here        Need "then" here           Need ";" or "until" here
//   Need "do" here                Need "to" here             "goto" label must be a number
//   Need ":=" here                Need ")" here              Need "]" here
//   Need "," or ")" here
// or a message naming a limit the script exceeds: 32000 characters (each line end counts
// one), 101 labels, 65535 compiled lines, 200 levels of nesting. A factor that is no factor
// at all (x := * 2) stops the compilation without a message; PrepareScript then returns false
// with no error line (CheckScript in ScriptCheck.h tells where).
//
// Run-time errors are the evaluator's exceptions and pass out of DoScript at once. A GOTO to a
// label the script never defines throws EParserError naming the label when it is reached; a
// damaged compiled line or a target outside the program throws EParserError too: a jump never
// leaves the program.
//
// The base class resolves nothing: GetValue, SetValue and DoFunction do nothing. The engine's
// TInterpretator (engine/core) connects them to the report. StopRequested lets a derived class
// end a running script between two lines (a build's terminate flag).
//
// Not here: the report commands (SETARRAY, NEWPAGE, ...: TrgReport::CallReportCommand), the
// assignment rules of a build (TInterpretator).
#pragma once

#include "engine/expr/TrgFunctionSplitter.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/Value.h"

#include <string>
#include <vector>

namespace orvane {

// The opcodes of compiled lines.
namespace script {
inline constexpr char kConditionalJump = 1;
inline constexpr char kJump = 2;
inline constexpr char kCall = 3;
}  // namespace script

class TrgInterpretator {
public:
    TrgInterpretator();
    virtual ~TrgInterpretator();
    TrgInterpretator(const TrgInterpretator&) = delete;
    TrgInterpretator& operator=(const TrgInterpretator&) = delete;

    // --- Virtual operations, in slot order ---

    // The value of a name the script reads (upper-cased, or as written in brackets). Leaves
    // `value` as it is here.
    virtual void GetValue(const std::string& name, Value& value);
    // An assignment of the script. Does nothing here.
    virtual void SetValue(const std::string& name, const Value& value);
    // A function call of the script: the upper-cased name, the argument texts as Strings and
    // the result slot. Leaves `val` as it is here.
    virtual void DoFunction(const std::string& name, const Value& p1, const Value& p2,
                            const Value& p3, Value& val);
    // Compiles `source` into `compiled` and empties `errors`, then adds the error line of the
    // first error, if any. `source` and `compiled` may be the same list. Returns false when
    // the compilation stopped early (also for the error that has no message); `compiled` then
    // holds the lines made before the error, with every unfilled jump going to its end.
    virtual bool PrepareScript(const std::vector<std::string>& source,
                               std::vector<std::string>& compiled,
                               std::vector<std::string>& errors);
    // Runs compiled lines from line 0 until the index leaves the list, EXIT(0) is called or
    // StopRequested answers true (asked before every line).
    virtual void DoScript(const std::vector<std::string>& compiled);

    // Passes the expression of every compiled line to a TrgFunctionSplitter made of
    // `functionNames`, `variables` and `output` (the text after the target for character 1,
    // after the opcode for character 3, after the name for assignments; jump lines count as
    // assignments).
    void SplitExpressions(const std::vector<std::string>& compiled,
                          const std::vector<std::string>& functionNames,
                          TrgVariableExpressions variables, std::vector<std::string>& output) const;

    // PrepareScript in splitting mode: compiles `source` into `compiled` with every expression
    // kept as written (not in postfix form), for SplitExpressions. A syntax error ends the
    // compilation as in PrepareScript; the lines made before it are kept and no message is
    // given. Returns false in that case.
    bool PrepareScriptForSplitting(const std::vector<std::string>& source,
                                   std::vector<std::string>& compiled) const;

protected:
    // Asked before every line DoScript runs; true ends the script there. False here.
    virtual bool StopRequested();

    // The interpreter's own evaluator: names go to GetValue, calls to DoFunction.
    TrgParser& Parser() noexcept { return parser_; }

private:
    TrgParser parser_;
};

}  // namespace orvane
