// TrgParser.h: the expression evaluator: the engine's one way of turning expression text such
// as  [Qty] * [Price]  or  IF([Total] > 100, 'big', 'small')  into a Value.
//
// Evaluation runs in two stages. ToPostfix turns the infix text into a postfix string in which
// every operator is one character; CalcPostfix evaluates that string with an operand stack of
// 32 slots. Calc does both. Names and function calls are not resolved here: they go to the
// two callbacks the owner installs (during a build the report's LookupValue and CallFunction).
//
// Expression syntax:
//   literals    1.5 and 1,5 (either mark is the decimal point; a Double), 'It''s' (a String),
//               TRUE, FALSE
//   names       Total, Table1."Order No" (upper-cased before the lookup), [Unit Price] (as
//               written), arr[2] (GETARRAY(arr, 2))
//   operators   tightest first: INT FRAC ROUND STR (prefix); * / AND OR NOT MOD; + - and the
//               prefix - +; = < > <> <= >=. One class associates to the left; ( ) group.
//               AND multiplies; comparisons and NOT give the Bytes 1 and 0; x / 0 gives 0.
//   built-ins   COPY(text, start, count), IF(condition, then, else) (only the chosen branch is
//               evaluated), STRTODATE(text), STRTOTIME(text)
//   calls       NAME(a, b, c): OnFunction receives the upper-cased name and the argument texts
//               unevaluated
//   ;           ends the expression; the rest of the text is ignored
// A prefix operator right after a binary operator binds to its own operand: a * -b,
// a + -b, a AND NOT b evaluate as written.
//
// Positions of the lexical helpers are one-based byte positions in the text; every character
// they stop at is ASCII, so a position never falls inside a UTF-8 sequence.
//
// Errors are exceptions that end the evaluation: EParserError for text that is no expression,
// and the errors of the value rules (EConvertError, EVariantError, EZeroDivide; their texts
// are listed in ValueArithmetic.h, ValueComparison.h and TextConversion.h). Calc is
// re-entrant: a callback may call Calc on the same evaluator again, up to a nesting depth of
// 64 evaluations.
//
// Not here: the function library (OnFunction's business), the value rules themselves
// (ValueArithmetic.h, ValueComparison.h, ValueText.h).
#pragma once

#include "engine/expr/Value.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvane {

// OnValue: stores the value of `name` in `value`.
using TValueEvent = std::function<void(const std::string& name, Value& value)>;
// OnFunction: `name` upper-cased, the unevaluated texts of up to three arguments as Strings
// (an absent argument is the empty string), the result slot in `val`.
using TFunctionEvent = std::function<void(const std::string& name, const Value& p1, const Value& p2,
                                          const Value& p3, Value& val)>;

// The one-character operator codes of the postfix string. Scripts store expressions in this
// form, so the codes never change.
namespace postfix {
inline constexpr char kGreaterOrEqual = 1;
inline constexpr char kLessOrEqual = 2;
inline constexpr char kNotEqual = 3;
inline constexpr char kOr = 4;
inline constexpr char kAnd = 5;
inline constexpr char kInt = 6;
inline constexpr char kFrac = 7;
inline constexpr char kUnaryMinus = 9;
inline constexpr char kUnaryPlus = 10;
inline constexpr char kStr = 11;
inline constexpr char kNot = 12;
inline constexpr char kMod = 13;
inline constexpr char kRound = 14;

// "+" "-" "*" "/" "<" "=" ">" and the codes 1-5 and 13.
bool isBinaryOperator(char c);
// The codes 6, 7, 9, 10, 11, 12 and 14.
bool isUnaryOperator(char c);
}  // namespace postfix

class TrgParser {
public:
    // Either may be empty; then the operand it would have produced keeps whatever its stack
    // slot held before.
    TValueEvent OnValue;
    TFunctionEvent OnFunction;

    // The value of the expression `text`; the empty expression gives Byte 0. The postfix form
    // of each text is kept once made, so that a text evaluated again (a bracket of a text
    // object, once per record) is not parsed again.
    Value Calc(std::string_view text);
    // The postfix form of `text`. Fails (EParserError) for an unmatched "(", a string without
    // its closing quote and an argument list without its ")" (that error's text is empty).
    std::string ToPostfix(std::string_view text);
    // The value of a postfix string as ToPostfix makes it. Fails (EParserError) when an
    // operator lacks its operands, more than 32 operands wait at once, or a character has
    // no meaning.
    Value CalcPostfix(std::string_view postfixText);

    // Lexical helpers.
    //
    // The text between the "[" at `position` and its matching "]"; brackets inside single or
    // double quotes do not count. On return `position` is the "[" and `closing` the matching
    // "]" (one past the end when there is none). Empty when `position` holds no "[".
    static std::string GetBracketed(std::string_view text, std::size_t& position,
                                    std::size_t& closing);
    // The identifier that starts at `position` after characters up to the blank; double
    // quotes may enclose delimiters (Table1."Order No"). On return `position` is the
    // delimiter that ended it (or one past the end).
    static std::string GetIdentifier(std::string_view text, std::size_t& position);
    // The quoted string that opens at `position`, both quotes included, inner quotes still
    // doubled. On return `position` is one past the closing quote. When the string is not
    // closed, the result runs to the end of the text, `position` is one past the end and
    // `closed` (when given) is set to false.
    static std::string GetQuotedString(std::string_view text, std::size_t& position,
                                       bool* closed = nullptr);
    // The argument texts of the "(" at `position`, as written (up to three; a fourth raises
    // EParserError). On return `position` is one past the matching ")". Without one, an
    // EParserError with an empty message.
    static std::array<std::string, 3> GetParameters(std::string_view text, std::size_t& position);
    // The priority class of an operator character; smaller binds tighter: 0 INT FRAC ROUND
    // STR (and characters that are no operator), 1 * / AND OR NOT MOD, 2 + - and the prefix
    // - +, 3 comparisons, 4 ")", 5 "(".
    static int Priority(char op);

private:
    // An operand token `name` that CalcPostfix read up to `position`: a number, TRUE/FALSE, an
    // indexed name, a call or a name; its value goes to `slot`.
    void pushOperand(const std::string& name, std::string_view postfixText, std::size_t& position,
                     Value& slot);
    // The built-in forms, else OnFunction.
    void callFunction(const std::string& name, const std::array<std::string, 3>& arguments,
                      Value& slot);

    int depth_ = 0;  // evaluations under way on this evaluator
    // Postfix forms by expression text. Making one depends on the text alone; the store is
    // emptied when it reaches kMaxKeptPostfix texts, which no report comes near.
    static constexpr std::size_t kMaxKeptPostfix = 8192;
    std::unordered_map<std::string, std::string> keptPostfix_;
};

}  // namespace orvane
