// TrgParser.cpp: CalcPostfix, the evaluation of a postfix string with an operand stack of 32
// slots, the built-in forms (COPY, IF, STRTODATE, STRTOTIME, the array notation) and Calc.
//
// Operands push onto the stack; a binary operator combines the two top slots into the lower
// one, a prefix operator replaces the top slot. Slot 1 starts as Byte 0 and is the result, so
// the empty expression gives Byte 0 and of two operands without an operator the first wins.
// A slot is not cleared when an operator consumes it: an operand whose callback is missing
// keeps what the slot held before.
#include "engine/expr/TrgParser.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"
#include "engine/expr/TrgParser_p.h"
#include "engine/expr/ValueArithmetic.h"
#include "engine/expr/ValueComparison.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"
#include "platform/text/Utf8.h"

#include <cmath>
#include <string>

namespace orvane {

using parser_detail::charAt;

namespace {

// Counts one evaluation under way on an evaluator and refuses one nested too deeply.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth) {
        if (depth_ >= parser_detail::kMaxNestingDepth) {
            throw EParserError("Expression is nested too deeply (more than " +
                               std::to_string(parser_detail::kMaxNestingDepth) + " levels)");
        }
        ++depth_;
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
};

Value binaryOperation(char op, const Value& left, const Value& right) {
    switch (op) {
    case '+': return addValues(left, right);
    case '-': return subtractValues(left, right);
    case '*':
    case postfix::kAnd: return multiplyValues(left, right);
    case '/':
        // Division by zero gives 0; a Null divisor fails as the comparison with 0 does.
        if (right.isNull()) throw invalidVariantOperation();
        if (right.isEmpty() || valueRelationHolds(right, ValueRelation::Equal, Value::byte(0)))
            return Value::byte(0);
        return divideValues(left, right);
    case postfix::kOr: return orValues(left, right);
    case postfix::kMod: return modValues(left, right);
    default: break;
    }
    ValueRelation relation = ValueRelation::Equal;
    switch (op) {
    case '<': relation = ValueRelation::Less; break;
    case '>': relation = ValueRelation::Greater; break;
    case postfix::kGreaterOrEqual: relation = ValueRelation::GreaterOrEqual; break;
    case postfix::kLessOrEqual: relation = ValueRelation::LessOrEqual; break;
    case postfix::kNotEqual: relation = ValueRelation::NotEqual; break;
    default: break;
    }
    return Value::byte(valueRelationHolds(left, relation, right) ? 1 : 0);
}

// x as INT and FRAC see it: within 1e-10 of the nearest integer (halves to even), that integer.
double snappedToInteger(double x, bool& snapped) {
    const double nearest = roundHalfToEven(x);
    snapped = std::fabs(nearest - x) < 1e-10;
    return snapped ? nearest : x;
}

Value unaryOperation(char op, const Value& operand) {
    switch (op) {
    case postfix::kUnaryMinus: return negateValue(operand);
    case postfix::kStr: return Value::string(valueText(operand));
    case postfix::kNot:
        return Value::byte(valueRelationHolds(operand, ValueRelation::Equal, Value::byte(0)) ? 1
                                                                                             : 0);
    default: break;
    }
    const double x = valueToReal(operand);
    bool snapped = false;
    const double snappedX = snappedToInteger(x, snapped);
    switch (op) {
    case postfix::kInt: return Value::real(snapped ? snappedX : std::trunc(x));
    case postfix::kFrac: return Value::real(snappedX - std::trunc(snappedX));
    case postfix::kRound: return Value::integer(valueToInteger(Value::real(x)));
    default: return operand;  // unary plus
    }
}

// A quoted string token's text: outer quotes gone, doubled quotes single.
std::string unquoted(const std::string& quoted) {
    std::string result;
    result.reserve(quoted.size());
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        result.push_back(quoted[i]);
        if (quoted[i] == '\'' && quoted[i + 1] == '\'') ++i;
    }
    return result;
}

// A number token: "." and "," both stand for the locale's decimal separator.
Value numberValue(const std::string& token) {
    const std::string& separator = text::currentLocaleSettings().decimalSeparator;
    std::string number;
    for (char c : token) {
        if (c == '.' || c == ',') number += separator;
        else number.push_back(c);
    }
    return Value::real(textToFloat(number));
}

bool isNumberStart(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; }

// The operand stack of one evaluation: slots 1 to 32, k the next free one.
class OperandStack {
public:
    OperandStack() { slots_[1] = Value::byte(0); }

    // The slot the next operand goes to; push() then claims it.
    Value& next() {
        if (next_ > parser_detail::kOperandSlots) {
            throw EParserError("Expression is too complex: more than " +
                               std::to_string(parser_detail::kOperandSlots) +
                               " operands are waiting at once");
        }
        return slots_[next_];
    }
    void push() { ++next_; }
    void push(Value value) {
        next() = std::move(value);
        ++next_;
    }

    // Binary operator: L (slot k-2) := L op R (slot k-1); k decreases.
    void combineTop(char op) {
        if (next_ < 3) throw missingOperand(op);
        Value& left = slots_[next_ - 2];
        left = binaryOperation(op, left, slots_[next_ - 1]);
        --next_;
    }
    // Prefix operator: R (slot k-1) := op R.
    void applyToTop(char op) {
        if (next_ < 2) throw missingOperand(op);
        Value& operand = slots_[next_ - 1];
        operand = unaryOperation(op, operand);
    }

    Value result() const { return slots_[1]; }

private:
    static EParserError missingOperand(char op) {
        return EParserError("Operator " + describe(op) + " is missing an operand");
    }
    static std::string describe(char op) {
        switch (op) {
        case postfix::kGreaterOrEqual: return "\">=\"";
        case postfix::kLessOrEqual: return "\"<=\"";
        case postfix::kNotEqual: return "\"<>\"";
        case postfix::kOr: return "OR";
        case postfix::kAnd: return "AND";
        case postfix::kInt: return "INT";
        case postfix::kFrac: return "FRAC";
        case postfix::kUnaryMinus: return "\"-\"";
        case postfix::kStr: return "STR";
        case postfix::kNot: return "NOT";
        case postfix::kMod: return "MOD";
        case postfix::kRound: return "ROUND";
        default: return std::string("\"") + op + "\"";
        }
    }

    Value slots_[parser_detail::kOperandSlots + 1];  // [0] unused: slots count from 1
    std::size_t next_ = 1;
};

}  // namespace

Value TrgParser::Calc(std::string_view text) {
    const std::string key(text);
    auto kept = keptPostfix_.find(key);
    if (kept == keptPostfix_.end()) {
        std::string postfix = ToPostfix(text);
        if (keptPostfix_.size() >= kMaxKeptPostfix) keptPostfix_.clear();
        kept = keptPostfix_.emplace(key, std::move(postfix)).first;
    }
    // A copy: evaluating may keep further texts, and emptying the store would free this one.
    const std::string postfix = kept->second;
    return CalcPostfix(postfix);
}

Value TrgParser::CalcPostfix(std::string_view postfixText) {
    parser_detail::checkExpressionLength(postfixText);
    NestingGuard nesting(depth_);
    OperandStack stack;
    std::size_t i = 1;
    while (i <= postfixText.size()) {
        const char c = charAt(postfixText, i);
        if (postfix::isBinaryOperator(c)) {
            stack.combineTop(c);
            ++i;
        } else if (c == ' ' || c == postfix::kUnaryPlus) {
            ++i;
        } else if (postfix::isUnaryOperator(c)) {
            stack.applyToTop(c);
            ++i;
        } else if (c == '\'') {
            bool closed = false;
            const std::string quoted = GetQuotedString(postfixText, i, &closed);
            if (!closed) throw EParserError("Missing closing quote in \"" + quoted + "\"");
            stack.push(Value::string(unquoted(quoted)));
        } else if (c == '[') {
            std::size_t closing = 0;
            const std::string name = GetBracketed(postfixText, i, closing);
            if (closing > postfixText.size())
                throw EParserError("Missing \"]\" after \"[" + name + "\"");
            i = closing + 1;
            Value& slot = stack.next();
            // Called through a copy, so that a callback may replace OnValue while it runs.
            if (TValueEvent onValue = OnValue) onValue(name, slot);
            stack.push();
        } else {
            const std::size_t start = i;
            const std::string name = GetIdentifier(postfixText, i);
            if (name.empty()) {
                throw EParserError("Unexpected character \"" +
                                   std::string(1, charAt(postfixText, start)) + "\" in expression");
            }
            pushOperand(name, postfixText, i, stack.next());
            stack.push();
        }
    }
    return stack.result();
}

void TrgParser::pushOperand(const std::string& name, std::string_view postfixText,
                            std::size_t& position, Value& slot) {
    if (isNumberStart(name.front())) {
        slot = numberValue(name);
        return;
    }
    const std::string upperName = text::toUpper(name);
    if (upperName == "TRUE" || upperName == "FALSE") {
        slot = Value::boolean(upperName == "TRUE");
        return;
    }
    if (charAt(postfixText, position) == '[') {
        std::size_t closing = 0;
        const std::string index = GetBracketed(postfixText, position, closing);
        if (closing > postfixText.size())
            throw EParserError("Missing \"]\" after \"" + name + "[" + index + "\"");
        position = closing + 1;
        slot = Calc("GETARRAY(" + name + ", " + index + ")");
        return;
    }
    if (charAt(postfixText, position) == '(') {
        const std::array<std::string, 3> arguments = GetParameters(postfixText, position);
        callFunction(upperName, arguments, slot);
        return;
    }
    if (TValueEvent onValue = OnValue) onValue(upperName, slot);
}

void TrgParser::callFunction(const std::string& name, const std::array<std::string, 3>& p,
                             Value& slot) {
    if (name == "COPY") {
        const std::string source = valueText(Calc(p[0]));
        const std::int32_t start = textToInteger(valueText(Calc(p[1])));
        const std::int32_t count = textToInteger(valueText(Calc(p[2])));
        if (count <= 0 ||
            static_cast<std::size_t>(start < 1 ? 1 : start) > text::codePointCount(source)) {
            slot = Value::string("");
        } else {
            slot = Value::string(
                text::codePointSubstr(source, static_cast<std::size_t>(start < 1 ? 1 : start) - 1,
                                      static_cast<std::size_t>(count)));
        }
    } else if (name == "IF") {
        const Value condition = Calc(p[0]);
        // A Boolean condition counts as itself; any other is read as a number.
        const bool holds = condition.isBoolean()
                               ? condition.asBoolean()
                               : std::trunc(textToFloat(valueText(condition))) != 0.0;
        slot = Calc(holds ? p[1] : p[2]);
    } else if (name == "STRTODATE") {
        slot = Value::date(textToDate(valueText(Calc(p[0]))));
    } else if (name == "STRTOTIME") {
        slot = Value::date(textToTime(valueText(Calc(p[0]))));
    } else if (TFunctionEvent onFunction = OnFunction) {
        onFunction(name, Value::string(p[0]), Value::string(p[1]), Value::string(p[2]), slot);
    }
}

}  // namespace orvane
