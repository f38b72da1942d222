// JsonReader.cpp: the strict recursive-descent JSON parser of the tool.
#include "tools/orvane/JsonReader.h"

#include <algorithm>
#include <cstdlib>

namespace orvane::tool {
namespace {

// Reads `text` with one cursor, pos_, that every step advances. Each rule returns its value or
// throws through fail, and nothing is read again once passed.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Only white space may follow the one value; "{} x" fails with "text after the document".
    JsonNode document() {
        JsonNode node = value(0);
        skipSpace();
        if (pos_ != text_.size()) fail("text after the document");
        return node;
    }

private:
    // value(depth) fails above this depth. 65 nested arrays parse, and the 66th '[' fails.
    static constexpr int kMaxDepth = 64;

    // The place is given as a person finds it in an editor (line and column, counted from 1 in
    // bytes) and as a program would (the byte offset).
    [[noreturn]] void fail(const std::string& what) const {
        // pos_ can pass the end by one when a backslash is the last byte, so the scan is clamped;
        // the byte offset is printed unclamped.
        const std::size_t end = std::min(pos_, text_.size());
        std::size_t line = 1;
        std::size_t lineStart = 0;
        // Counts the newlines before the place; the column is the number of bytes since the last
        // one, so a multibyte character counts as several columns.
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        throw std::runtime_error("JSON: " + what + " at line " + std::to_string(line) +
                                 ", column " + std::to_string(end - lineStart + 1) + " (byte " +
                                 std::to_string(pos_) + ")");
    }

    void skipSpace() {
        // Only the four white-space characters JSON allows are skipped; a form feed or a
        // non-breaking space is an error.
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    // '\0' marks the end, and no expect or digit test matches it.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    bool literal(std::string_view word) {
        // substr stops at the end, so "tru" at the end compares unequal instead of reading past
        // it.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    JsonNode value(int depth) {
        if (depth > kMaxDepth) fail("nesting too deep");
        skipSpace();
        const char c = peek();
        // Anything that is not an object, array, string or literal is tried as a number, which
        // fails with "expected a value" if it does not start like one.
        if (c == '{') return JsonNode{object(depth)};
        if (c == '[') return JsonNode{array(depth)};
        if (c == '"') return JsonNode{string()};
        if (literal("true")) return JsonNode{true};
        if (literal("false")) return JsonNode{false};
        if (literal("null")) return JsonNode{nullptr};
        return JsonNode{number()};
    }

    JsonObject object(int depth) {
        expect('{');
        JsonObject members;
        skipSpace();
        if (peek() == '}') {
            ++pos_;
            return members;
        }
        for (;;) {
            skipSpace();
            std::string name = string();
            skipSpace();
            expect(':');
            // Checked after the colon, so the error points just past it. std::map keeps the keys
            // sorted, so the input order of members is not kept.
            if (members.count(name) != 0) fail("duplicate key \"" + name + "\"");
            members.emplace(std::move(name), value(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            return members;
        }
    }

    JsonArray array(int depth) {
        expect('[');
        JsonArray items;
        skipSpace();
        if (peek() == ']') {
            ++pos_;
            return items;
        }
        for (;;) {
            items.push_back(value(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            return items;
        }
    }

    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            // JSON requires raw bytes below 0x20 to be escaped. The unsigned cast lets bytes from
            // 0x80 up be copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = peek();
            ++pos_;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (pos_ + 4 > text_.size()) fail("short \\u escape");
                const std::string hex(text_.substr(pos_, 4));
                char* end = nullptr;
                const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
                if (end != hex.c_str() + 4) fail("bad \\u escape");
                pos_ += 4;
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    // Checks the JSON number grammar before converting. For "01" only the 0 is read and the '1'
    // then fails; ".5" and "1." fail here outright.
    double number() {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++pos_;
        } else {
            fail("expected a value");
        }
        if (peek() == '.') {
            ++pos_;
            if (!(peek() >= '0' && peek() <= '9')) fail("digits expected after '.'");
            while (peek() >= '0' && peek() <= '9') ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!(peek() >= '0' && peek() <= '9')) fail("digits expected in the exponent");
            while (peek() >= '0' && peek() <= '9') ++pos_;
        }
        // The span is already known to be a valid number; it is copied into a std::string because
        // strtod reads up to a terminating NUL.
        return std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

JsonNode parseJson(std::string_view text) { return Parser(text).document(); }

}  // namespace orvane::tool
