// JsonWriter.h: writes one JSON document to a stream, indented two spaces a level, as the
// `orvane dump` command prints it.
//
// The writer keeps the nesting and puts the commas; a call that does not fit where it is made
// (a value where a key is due, a key in an array, ending more than was begun, a second top-level
// value) throws std::logic_error, so a wrong dump fails loudly instead of printing broken JSON.
//
//     JsonWriter json(std::cout);
//     json.beginObject();
//     json.field("TwoPass", -1);
//     json.key("Memo");
//     json.stringArray({"Line 1", "Line 2"});
//     json.endObject();
//     json.finish();                        // checks that everything begun was ended
//
// Strings are UTF-8; bytes that are not well-formed UTF-8 are written as U+FFFD so that the
// output always parses. Numbers that JSON cannot hold (NaN, infinities) are written as null.
// Not here: reading JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::tool {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // The name of the next member of the object being written.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(std::int64_t number);
    void value(std::uint64_t number);
    void value(std::int32_t number) { value(static_cast<std::int64_t>(number)); }
    void value(std::uint32_t number) { value(static_cast<std::uint64_t>(number)); }
    void value(std::int16_t number) { value(static_cast<std::int64_t>(number)); }
    void value(std::uint16_t number) { value(static_cast<std::uint64_t>(number)); }
    void value(std::uint8_t number) { value(static_cast<std::uint64_t>(number)); }
    // Written in the shortest form that reads back as the same number.
    void value(double number);
    void value(float number);
    void nullValue();

    // key(name), then value(v).
    template <typename T>
    void field(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

    // An array of strings, on one line each.
    void stringArray(const std::vector<std::string>& lines);

    // Ends the document with a newline; throws std::logic_error when something is still open or
    // nothing was written.
    void finish();

    // The JSON form of `text`, quotes included.
    static std::string quote(std::string_view text);

private:
    enum class Scope { Object, Array };
    struct Level {
        Scope scope;
        bool empty = true;
        bool keyPending = false;  // objects: a key was written, its value is due
    };

    // Writes what goes before a value: the comma and indentation in an array, nothing after a
    // key; checks that a value may come here.
    void beforeValue();
    void newLineAndIndent();
    void end(Scope scope);

    std::ostream& out_;
    std::vector<Level> levels_;
    bool documentWritten_ = false;
};

}  // namespace orvane::tool
