// JsonWriter.cpp: the JSON document writer of `orvane dump`: nesting, commas, indentation,
// string escaping and number forms.
#include "tools/orvane/JsonWriter.h"

#include "platform/text/Utf8.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace orvane::tool {

// Two spaces per open level. Because end() pops a level before calling this, a closing bracket
// lines up with the line that opened it.
void JsonWriter::newLineAndIndent() {
    out_ << '\n';
    for (std::size_t i = 0; i < levels_.size(); ++i) out_ << "  ";
}

// Called before every value. At the top only one value may be written. In an object, key() has
// already written the comma and new line, so only the pending key is consumed. In an array, the
// comma and new line are written here.
void JsonWriter::beforeValue() {
    if (levels_.empty()) {
        if (documentWritten_) throw std::logic_error("JSON: a second top-level value");
        documentWritten_ = true;
        return;
    }
    Level& level = levels_.back();
    if (level.scope == Scope::Object) {
        if (!level.keyPending) throw std::logic_error("JSON: a value in an object needs a key");
        level.keyPending = false;
        return;
    }
    if (!level.empty) out_ << ',';
    level.empty = false;
    newLineAndIndent();
}

// A key starts a member: a comma after an earlier member, a new line, the quoted name and ": ".
// Exactly one value must then follow before the next key or the end.
void JsonWriter::key(std::string_view name) {
    if (levels_.empty() || levels_.back().scope != Scope::Object)
        throw std::logic_error("JSON: a key outside an object");
    Level& level = levels_.back();
    if (level.keyPending) throw std::logic_error("JSON: two keys without a value");
    if (!level.empty) out_ << ',';
    level.empty = false;
    level.keyPending = true;
    newLineAndIndent();
    out_ << quote(name) << ": ";
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ << '{';
    levels_.push_back(Level{Scope::Object});
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ << '[';
    levels_.push_back(Level{Scope::Array});
}

// Throws when the scope closed is not the innermost one or a key lacks its value. An empty level
// closes on its own line as "{}" or "[]"; otherwise the bracket goes on a new line at the parent's
// indent.
void JsonWriter::end(Scope scope) {
    if (levels_.empty() || levels_.back().scope != scope)
        throw std::logic_error(scope == Scope::Object ? "JSON: endObject without an object"
                                                      : "JSON: endArray without an array");
    if (levels_.back().keyPending) throw std::logic_error("JSON: a key without a value");
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) newLineAndIndent();
    out_ << (scope == Scope::Object ? '}' : ']');
}

void JsonWriter::endObject() { end(Scope::Object); }
void JsonWriter::endArray() { end(Scope::Array); }

void JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ << quote(text);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ << (flag ? "true" : "false");
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ << number;
}

void JsonWriter::value(std::uint64_t number) {
    beforeValue();
    out_ << number;
}

namespace {

template <typename Float>
std::string shortestNumber(Float number) {
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back to the same value, so 0.1f
    // prints as 0.1 rather than the double expansion of that float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace

void JsonWriter::value(double number) {
    beforeValue();
    // JSON has no NaN or infinity, so they are written as null.
    if (!std::isfinite(number)) {
        out_ << "null";
        return;
    }
    out_ << shortestNumber(number);
}

void JsonWriter::value(float number) {
    beforeValue();
    if (!std::isfinite(number)) {
        out_ << "null";
        return;
    }
    out_ << shortestNumber(number);
}

void JsonWriter::nullValue() {
    beforeValue();
    out_ << "null";
}

void JsonWriter::stringArray(const std::vector<std::string>& lines) {
    beginArray();
    for (const std::string& line : lines) value(line);
    endArray();
}

// Throws unless exactly one top-level value was written and every level closed; then ends the
// document with a new line.
void JsonWriter::finish() {
    if (!levels_.empty()) throw std::logic_error("JSON: the document was not ended");
    if (!documentWritten_) throw std::logic_error("JSON: nothing was written");
    out_ << '\n';
}

std::string JsonWriter::quote(std::string_view text) {
    // Escapes the result of text::replaceInvalidUtf8, not the bytes passed in.
    const std::string valid = text::replaceInvalidUtf8(text);
    std::string quoted;
    quoted.reserve(valid.size() + 2);
    quoted += '"';
    for (const char c : valid) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\b': quoted += "\\b"; break;
        case '\f': quoted += "\\f"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                quoted += "\\u00";
                quoted += kHex[(c >> 4) & 0xF];
                quoted += kHex[c & 0xF];
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

}  // namespace orvane::tool
