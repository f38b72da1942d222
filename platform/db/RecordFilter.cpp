// RecordFilter.cpp: parsing and evaluating dataset filter texts.
#include "platform/db/RecordFilter_p.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/SqlValues_p.h"
#include "platform/text/Ascii.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"

#include <cmath>

namespace orvane::db {

namespace {

// The comparison operators. NotLike comes from "NOT LIKE", and both "<>" and "!=" give NotEqual.
enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like, NotLike };

// End marks both the end of the text and the initial state of a Token.
enum class TokenKind { End, LeftParen, RightParen, Operator, Word, Name, Text, Number, Date };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // word, name, text or date content; operator spelling
    // Byte offset where the token starts; fail reports it plus one, so positions count from 1.
    std::size_t position = 0;
};

bool isWordStart(unsigned char c) {
    // Bytes from 0x80 up count as letters, so UTF-8 field names read as bare words.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
// A dot continues a word, so a dotted name such as a.b is one Word token that is resolved as a
// whole.
bool isWordChar(unsigned char c) { return isWordStart(c) || (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

// One node of the parsed tree. Children are owned through unique_ptr, so the whole tree is freed
// with its root.
struct RecordFilter::Node {
    enum class Kind { And, Or, Not, Compare, IsNull } kind = Kind::Compare;
    std::unique_ptr<Node> left, right;  // And, Or; left for Not
    // Compare and IsNull: operands are a field (fieldIndex >= 0) or a literal.
    Op op = Op::Equal;
    // -1 means the operand is the literal in the matching value member; an index of 0 or more
    // names a resolved field.
    int leftField = -1, rightField = -1;
    DbValue leftValue, rightValue;
    bool negate = false;  // IS NOT NULL
};

namespace {

// Recursive descent with one token of lookahead in token_. OR binds loosest, then AND, then NOT
// and parentheses, then single comparisons. Each parse step leaves token_ on the first token it
// did not consume.
class FilterParser {
public:
    FilterParser(std::string_view text, const RecordFilter::FieldResolver& resolve)
        : text_(text), resolve_(resolve) {
        // Reads the first token up front, so every parse method can inspect token_ without reading
        // first.
        advance();
    }

    std::unique_ptr<RecordFilter::Node> parseAll() {
        auto node = parseOr(0);
        // Anything left after a complete expression, such as a stray ')', is an error rather than
        // ignored.
        if (token_.kind != TokenKind::End) fail("unexpected '" + token_.text + "'");
        return node;
    }

private:
    using Node = RecordFilter::Node;

    [[noreturn]] void fail(const std::string& problem) const {
        // The position is the start of the current token, so an error found while reading a token
        // points at that token's first character.
        throw DatabaseError("Invalid filter: " + problem + " at position " +
                            std::to_string(token_.position + 1));
    }

    void countTerm() {
        // Called once per comparison, so kMaxTerms bounds how many comparisons one tree holds.
        if (++terms_ > RecordFilter::kMaxTerms) fail("too many terms");
    }

    void advance() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
        // The token is reset before reading, so at the end of the text it stays End and carries
        // the end position.
        token_ = Token{};
        token_.position = pos_;
        if (pos_ >= text_.size()) return;
        const char c = text_[pos_];
        if (c == '(' || c == ')') {
            token_.kind = c == '(' ? TokenKind::LeftParen : TokenKind::RightParen;
            token_.text = std::string(1, c);
            ++pos_;
        } else if (c == '=' || c == '<' || c == '>') {
            token_.kind = TokenKind::Operator;
            token_.text = std::string(1, c);
            ++pos_;
            // Only "<=", ">=", "==" and "<>" are joined into one token; "==" passes the lexer, but
            // parseComparison rejects it as an unknown operator.
            if (pos_ < text_.size() && (text_[pos_] == '=' || (c == '<' && text_[pos_] == '>'))) {
                token_.text += text_[pos_];
                ++pos_;
            }
        } else if (c == '!' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=') {
            token_.kind = TokenKind::Operator;
            // "!=" is stored as "<>", so the parser knows only one spelling. A lone '!' falls
            // through to the unexpected-character error.
            token_.text = "<>";
            pos_ += 2;
        } else if (c == '\'' || c == '"') {
            // Single quotes make a text literal and double quotes a field name; both go through
            // quoted for doubled-quote escapes.
            token_.kind = c == '\'' ? TokenKind::Text : TokenKind::Name;
            token_.text = quoted(c);
        } else if (c == '[') {
            // Bracketed names have no escape, so a name ends at the first ']' and cannot contain
            // one.
            const std::size_t close = text_.find(']', pos_ + 1);
            if (close == std::string_view::npos) fail("'[' without ']'");
            token_.kind = TokenKind::Name;
            token_.text = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
        } else if (c == '#') {
            const std::size_t close = text_.find('#', pos_ + 1);
            if (close == std::string_view::npos) fail("'#' without closing '#'");
            token_.kind = TokenKind::Date;
            // The text between the '#' signs is kept raw here and read as a date only in
            // parseOperand.
            token_.text = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
        } else if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+') {
            std::size_t end = pos_ + 1;
            while (end < text_.size() &&
                   ((text_[end] >= '0' && text_[end] <= '9') || text_[end] == '.' ||
                    text_[end] == 'e' || text_[end] == 'E' ||
                    ((text_[end] == '-' || text_[end] == '+') &&
                     (text_[end - 1] == 'e' || text_[end - 1] == 'E'))))
                ++end;
            token_.kind = TokenKind::Number;
            token_.text = std::string(text_.substr(pos_, end - pos_));
            pos_ = end;
        } else if (isWordStart(static_cast<unsigned char>(c))) {
            std::size_t end = pos_ + 1;
            while (end < text_.size() && isWordChar(static_cast<unsigned char>(text_[end]))) ++end;
            token_.kind = TokenKind::Word;
            token_.text = std::string(text_.substr(pos_, end - pos_));
            pos_ = end;
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
    }

    // Returns the content between the quotes, reading a doubled quote as one: 'it''s' gives it's.
    // pos_ ends just past the closing quote.
    std::string quoted(char quote) {
        std::string out;
        std::size_t p = pos_ + 1;
        while (p < text_.size()) {
            if (text_[p] == quote) {
                if (p + 1 < text_.size() && text_[p + 1] == quote) {
                    out += quote;
                    p += 2;
                    continue;
                }
                pos_ = p + 1;
                return out;
            }
            out += text_[p++];
        }
        // No closing quote was found before the end of the text; the reported position is the
        // opening quote, where token_.position was set.
        fail(std::string("text without closing ") + quote);
    }

    bool atWord(std::string_view word) const {
        // Keywords match ASCII case-insensitively, so or, Or and OR all work. Only Word tokens
        // count, so a quoted "OR" is a name.
        return token_.kind == TokenKind::Word && text::upperAscii(token_.text) == word;
    }

    std::unique_ptr<Node> parseOr(int depth) {
        // Left-associative: a OR b OR c builds Or(Or(a, b), c). depth passes through unchanged;
        // only NOT and parentheses deepen it.
        auto left = parseAnd(depth);
        while (atWord("OR")) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Or;
            node->left = std::move(left);
            node->right = parseAnd(depth);
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd(int depth) {
        auto left = parseNot(depth);
        while (atWord("AND")) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::And;
            node->left = std::move(left);
            node->right = parseNot(depth);
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseNot(int depth) {
        // Depth grows by one per NOT and per parenthesis. With kMaxDepth 64, depths 0 to 64 are
        // accepted, which cuts off the recursion before it can exhaust the stack.
        if (depth > RecordFilter::kMaxDepth) fail("nested too deeply");
        if (atWord("NOT")) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Not;
            // NOT applies only to the next NOT, parenthesis or comparison, so NOT a = 1 AND b = 2
            // means (NOT a = 1) AND b = 2.
            node->left = parseNot(depth + 1);
            return node;
        }
        if (token_.kind == TokenKind::LeftParen) {
            advance();
            auto inner = parseOr(depth + 1);
            if (token_.kind != TokenKind::RightParen)
                fail(token_.kind == TokenKind::End
                         ? "missing ')'"
                         : "expected ')' instead of '" + token_.text + "'");
            // Consumes the ')'. The parenthesised expression is returned as it is, with no node of
            // its own.
            advance();
            return inner;
        }
        return parseComparison();
    }

    // Reads a field or a literal into (field, value).
    void parseOperand(int& field, DbValue& value) {
        // Reset first, so a literal leaves field at -1 and a field leaves value Null.
        field = -1;
        value = DbValue();
        switch (token_.kind) {
        case TokenKind::Text: value = DbValue::fromString(token_.text); break;
        case TokenKind::Number: {
            auto number = doubleFromText(token_.text);
            if (!number) fail("'" + token_.text + "' is not a number");
            // Every number literal becomes a Float, even 5, so comparisons with integer fields go
            // through doubles in compareValues.
            value = DbValue::fromFloat(*number);
            break;
        }
        case TokenKind::Date: {
            auto date = parseDateText(token_.text);
            if (!date) fail("'" + token_.text + "' is not a date");
            value = DbValue::fromDate(*date);
            break;
        }
        case TokenKind::Word: {
            const std::string word = text::upperAscii(token_.text);
            // Bare NULL, TRUE and FALSE are literals. A field with such a name must be written as
            // "NULL" or [NULL], since Name tokens always resolve as fields.
            if (word == "NULL") {
                value = DbValue();
            } else if (word == "TRUE" || word == "FALSE") {
                value = DbValue::fromBoolean(word == "TRUE");
            } else if (word == "AND" || word == "OR" || word == "NOT" || word == "LIKE" ||
                       word == "IS") {
                // Other keywords where an operand is expected, as in a = AND, are errors rather
                // than field names.
                fail("expected a field or value instead of '" + token_.text + "'");
            } else {
                field = resolveName(token_.text);
            }
            break;
        }
        case TokenKind::Name: field = resolveName(token_.text); break;
        // fail does not return, so no case reaches advance without having set an operand.
        case TokenKind::End: fail("expected a field or value at the end");
        default: fail("expected a field or value instead of '" + token_.text + "'");
        }
        advance();
    }

    int resolveName(const std::string& name) {
        auto index = resolve_(name);
        // Unknown names fail at parse time, so evaluation never meets an unresolved field.
        if (!index) fail("unknown field '" + name + "'");
        return *index;
    }

    // Accepts three shapes: operand IS [NOT] NULL, operand [NOT] LIKE operand, and operand op
    // operand. Either side may be a field or a literal.
    std::unique_ptr<Node> parseComparison() {
        countTerm();
        auto node = std::make_unique<Node>();
        parseOperand(node->leftField, node->leftValue);
        if (atWord("IS")) {
            advance();
            node->kind = Node::Kind::IsNull;
            if (atWord("NOT")) {
                node->negate = true;
                advance();
            }
            // IS accepts only NULL after it, so "a IS 5" is an error rather than an equality.
            if (!atWord("NULL")) fail("expected NULL after IS");
            advance();
            return node;
        }
        node->kind = Node::Kind::Compare;
        if (atWord("NOT")) {
            advance();
            if (!atWord("LIKE")) fail("expected LIKE after NOT");
            node->op = Op::NotLike;
        } else if (atWord("LIKE")) {
            node->op = Op::Like;
        } else if (token_.kind == TokenKind::Operator) {
            const std::string& op = token_.text;
            node->op = op == "="    ? Op::Equal
                       : op == "<>" ? Op::NotEqual
                       : op == "<"  ? Op::Less
                       : op == ">"  ? Op::Greater
                       : op == "<=" ? Op::LessOrEqual
                       : op == ">=" ? Op::GreaterOrEqual
                                    : (fail("unknown operator '" + op + "'"), Op::Equal);
        } else if (token_.kind == TokenKind::End) {
            fail("expected an operator at the end");
        } else {
            fail("expected an operator instead of '" + token_.text + "'");
        }
        // Steps over the operator or LIKE, which in every accepted case is still the current
        // token.
        advance();
        parseOperand(node->rightField, node->rightValue);
        return node;
    }

    std::string_view text_;
    const RecordFilter::FieldResolver& resolve_;
    std::size_t pos_ = 0;
    Token token_;
    int terms_ = 0;
};

DbValue operandValue(int field, const DbValue& literal, const RecordFilter::FieldReader& read) {
    // A field is read from the current record on each evaluation; literals come from the tree.
    return field >= 0 ? read(field) : literal;
}

// Gets the text used by LIKE. A String value is used directly, a field of another kind is read
// through readText, and other literals are formatted here. Example: Amount LIKE '12%' matches
// Amount's text from readText against 12%.
std::string operandText(int field, const DbValue& value, const RecordFilter::TextReader& readText) {
    if (value.kind() == DbValue::Kind::String) return value.asString();
    if (field >= 0) return readText(field);
    switch (value.kind()) {
    case DbValue::Kind::Float: return floatText(value.asFloat());
    case DbValue::Kind::Boolean: return value.asBoolean() ? "True" : "False";
    case DbValue::Kind::Date: return dateTimeText(value.asDate());
    default: return {};
    }
}

bool evaluate(const RecordFilter::Node& node, const RecordFilter::FieldReader& read,
              const RecordFilter::TextReader& readText) {
    using Kind = RecordFilter::Node::Kind;
    switch (node.kind) {
    case Kind::And:
        // && and || short-circuit, so the right side's fields are not read when the left side
        // already decides the result.
        return evaluate(*node.left, read, readText) && evaluate(*node.right, read, readText);
    case Kind::Or:
        return evaluate(*node.left, read, readText) || evaluate(*node.right, read, readText);
    case Kind::Not: return !evaluate(*node.left, read, readText);
    case Kind::IsNull:
        // negate flips the null test for IS NOT NULL: a null value gives true != true, which is
        // false.
        return operandValue(node.leftField, node.leftValue, read).isNull() != node.negate;
    case Kind::Compare: break;
    }
    const DbValue left = operandValue(node.leftField, node.leftValue, read);
    const DbValue right = operandValue(node.rightField, node.rightValue, read);
    // Only a NULL literal written in the filter, not a field that happens to be null, turns = and
    // <> into null tests: a = NULL is true when a is null, and a <> NULL is true when it is not.
    const bool leftIsNullLiteral = node.leftField < 0 && node.leftValue.isNull();
    const bool rightIsNullLiteral = node.rightField < 0 && node.rightValue.isNull();
    if ((leftIsNullLiteral || rightIsNullLiteral) &&
        (node.op == Op::Equal || node.op == Op::NotEqual)) {
        const bool isNull = leftIsNullLiteral ? right.isNull() : left.isNull();
        return node.op == Op::Equal ? isNull : !isNull;
    }
    // Any other comparison with a null side is false, for every operator including <> and NOT
    // LIKE.
    if (left.isNull() || right.isNull()) return false;
    if (node.op == Op::Like || node.op == Op::NotLike) {
        const bool match = matchesLikePattern(operandText(node.leftField, left, readText),
                                              operandText(node.rightField, right, readText));
        return node.op == Op::Like ? match : !match;
    }
    const std::optional<int> order = compareValues(left, right);
    // Values that cannot be ordered, such as a non-numeric text against a number, make every
    // operator false, <> included.
    if (!order) return false;
    switch (node.op) {
    case Op::Equal: return *order == 0;
    case Op::NotEqual: return *order != 0;
    case Op::Less: return *order < 0;
    case Op::Greater: return *order > 0;
    case Op::LessOrEqual: return *order <= 0;
    case Op::GreaterOrEqual: return *order >= 0;
    // Like and NotLike were handled above, so no parsed tree reaches this default.
    default: return false;
    }
}

// Case-folds the whole text, then splits it into code points, so each LIKE wildcard matches one
// character rather than one byte.
std::u32string foldedCodePoints(std::string_view text) {
    const std::string folded = text::foldCase(text);
    std::u32string out;
    std::size_t pos = 0;
    while (pos < folded.size()) {
        const text::DecodedCodePoint decoded = text::decodeCodePoint(folded, pos);
        out += decoded.codePoint;
        // A decode length of 0 still advances by one byte, so the loop always ends.
        pos += decoded.length > 0 ? decoded.length : 1;
    }
    return out;
}

int sign(double value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

std::optional<int> compareValues(const DbValue& a, const DbValue& b) {
    if (a.isNull() || b.isNull()) return std::nullopt;
    const auto numeric = [](const DbValue& v) {
        return v.isNumber() || v.kind() == DbValue::Kind::Boolean ||
               v.kind() == DbValue::Kind::Date;
    };
    if (numeric(a) && numeric(b)) {
        // The exact path is taken only when both kinds are equal and neither is Float, Date or
        // Boolean; Integer against LargeInt still goes through doubles.
        if (a.kind() != DbValue::Kind::Float && a.kind() != DbValue::Kind::Date &&
            b.kind() == a.kind() && a.kind() != DbValue::Kind::Boolean) {
            // Integers of one kind compare exactly (64-bit values lose digits as doubles).
            const std::int64_t x = a.kind() == DbValue::Kind::Integer    ? a.asInteger()
                                   : a.kind() == DbValue::Kind::LargeInt ? a.asLargeInt()
                                                                         : a.asCurrency();
            const std::int64_t y = b.kind() == DbValue::Kind::Integer    ? b.asInteger()
                                   : b.kind() == DbValue::Kind::LargeInt ? b.asLargeInt()
                                                                         : b.asCurrency();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        return sign(a.toDouble() - b.toDouble());
    }
    if (a.kind() == DbValue::Kind::String && b.kind() == DbValue::Kind::String)
        return sign(text::compareIgnoreCase(a.asString(), b.asString()));
    if (a.kind() == DbValue::Kind::String && numeric(b)) {
        // A text is read as a date text when compared with a date, and as a number against any
        // other numeric kind. '12' against Integer 5 gives sign(12 - 5) = 1. A text that reads as
        // neither gives no order.
        auto number = b.kind() == DbValue::Kind::Date ? parseDateText(a.asString())
                                                      : doubleFromText(a.asString());
        if (number) return sign(*number - b.toDouble());
        return std::nullopt;
    }
    if (numeric(a) && b.kind() == DbValue::Kind::String) {
        // Swaps the operands to reuse the case above and negates its sign.
        auto reversed = compareValues(b, a);
        if (reversed) return -*reversed;
        return std::nullopt;
    }
    if (a.kind() == DbValue::Kind::Bytes && b.kind() == DbValue::Kind::Bytes)
        return a.asBytes() < b.asBytes() ? -1 : a.asBytes() == b.asBytes() ? 0 : 1;
    // Any other pair, such as a Boolean against bytes, has no order.
    return std::nullopt;
}

// Greedy matching with backtracking to the last * or %: when a later character fails, that star
// takes one more text character and matching resumes after it. Example: for text abcd and pattern
// a%d, % first takes nothing, d fails against b and then c, and the star grows until d meets d.
bool matchesLikePattern(std::string_view textIn, std::string_view patternIn) {
    const std::u32string text = foldedCodePoints(textIn);
    const std::u32string pattern = foldedCodePoints(patternIn);
    std::size_t t = 0, p = 0;
    std::size_t starPattern = std::u32string::npos, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() &&
            (pattern[p] == U'?' || pattern[p] == U'_' ||
             (pattern[p] == text[t] && pattern[p] != U'*' && pattern[p] != U'%'))) {
            ++t;
            ++p;
        } else if (p < pattern.size() && (pattern[p] == U'*' || pattern[p] == U'%')) {
            starPattern = p++;
            starText = t;
        } else if (starPattern != std::u32string::npos) {
            p = starPattern + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == U'*' || pattern[p] == U'%')) ++p;
    return p == pattern.size();
}

RecordFilter::RecordFilter(std::string_view text, const FieldResolver& resolveField) {
    // The bound is in bytes and is checked before tokenizing, so an oversized text never reaches
    // the parser.
    if (text.size() > kMaxLength) throw DatabaseError("Invalid filter: the text is too long");
    FilterParser parser(text, resolveField);
    // parseAll either returns a tree or throws; an empty or blank text throws with "expected a
    // field or value at the end".
    root_ = parser.parseAll();
}

RecordFilter::~RecordFilter() = default;
RecordFilter::RecordFilter(RecordFilter&&) noexcept = default;
RecordFilter& RecordFilter::operator=(RecordFilter&&) noexcept = default;

bool RecordFilter::matches(const FieldReader& readField, const TextReader& readText) const {
    // root_ is null only in a moved-from filter, which then accepts every record.
    return root_ ? evaluate(*root_, readField, readText) : true;
}

}  // namespace orvane::db
