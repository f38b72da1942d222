// Tests of the dump command's JSON writer: what it writes parses back to the same values, strings
// are escaped (invalid UTF-8 included), and misuse is refused instead of printing broken JSON.
#include "tools/orvane/JsonWriter.h"

#include "tools/orvane/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace orvane::tool {
namespace {

using orvane::tool::parseJson;

// Each field() overload is given a different integer width or a float, and every one must read
// back as its JSON number.
TEST(JsonWriterTest, NestedDocumentParsesBackToTheSameValues) {
    std::ostringstream out;
    JsonWriter json(out);
    json.beginObject();
    json.field("Version", static_cast<std::uint8_t>(24));
    json.field("TwoPass", static_cast<std::int16_t>(-1));
    json.field("FillColor", static_cast<std::uint32_t>(0x1FFFFFFF));
    // A float, whose text form is checked against the raw output below rather than the parsed
    // value.
    json.field("FrameWidth", 0.011f);
    json.field("Visible", true);
    // A key followed by nullValue() writes an explicit null, which the check below reads back with
    // isNull().
    json.key("Nothing");
    json.nullValue();
    json.key("Empty");
    json.beginArray();
    json.endArray();
    json.key("Memo");
    // The empty middle string must stay in place as its own element.
    json.stringArray({"first", "", "third"});
    json.key("Pages");
    json.beginArray();
    json.beginObject();
    json.field("Name", "Page1");
    json.endObject();
    json.beginObject();
    json.endObject();
    json.endArray();
    json.endObject();
    // finish() ends the document, and the raw output is expected to end with a newline.
    json.finish();

    const auto doc = parseJson(out.str());
    EXPECT_EQ(doc["Version"].number(), 24);
    EXPECT_EQ(doc["TwoPass"].number(), -1);
    EXPECT_EQ(doc["FillColor"].number(), 0x1FFFFFFF);
    // The shortest form of the float, not its double expansion (0.010999999940395355).
    EXPECT_NE(out.str().find("\"FrameWidth\": 0.011,"), std::string::npos) << out.str();
    // std::get throws if Visible was not parsed as a bool, which would fail the test.
    EXPECT_TRUE(std::get<bool>(doc["Visible"].data));
    EXPECT_TRUE(doc["Nothing"].isNull());
    EXPECT_TRUE(doc["Empty"].array().empty());
    ASSERT_EQ(doc["Memo"].array().size(), 3u);
    EXPECT_EQ(doc["Memo"][1].string(), "");
    EXPECT_EQ(doc["Pages"][0]["Name"].string(), "Page1");
    EXPECT_TRUE(doc["Pages"][1].object().empty());
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(JsonWriterTest, StringsAreEscapedAndAlwaysValidUtf8) {
    struct Case {
        std::string text;
        std::string quoted;
        std::string parsed;
    };
    const Case cases[] = {
        {"plain", "\"plain\"", "plain"},
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "a\"b\\c"},
        {"line\r\nnext\ttab", "\"line\\r\\nnext\\ttab\"", "line\r\nnext\ttab"},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\"", std::string("\x01\x1f", 2)},
        {std::string("nul\0in", 6), "\"nul\\u0000in\"", std::string("nul\0in", 6)},
        {"\xD0\x9F\xD1\x80\xD0\xB8", "\"\xD0\x9F\xD1\x80\xD0\xB8\"", "\xD0\x9F\xD1\x80\xD0\xB8"},
        // A byte of a legacy code page is not UTF-8: it becomes U+FFFD.
        {"caf\xE9", "\"caf\xEF\xBF\xBD\"", "caf\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter::quote(c.text), c.quoted);
        // The quoted text must parse as valid JSON back to the expected string.
        EXPECT_EQ(parseJson(JsonWriter::quote(c.text)).string(), c.parsed);
    }
}

TEST(JsonWriterTest, NumbersJsonCannotHoldAreNull) {
    std::ostringstream out;
    JsonWriter json(out);
    json.beginArray();
    json.value(std::numeric_limits<double>::quiet_NaN());
    json.value(std::numeric_limits<float>::infinity());
    // The two 64-bit extremes are checked in the raw text, not as parsed numbers. A double cannot
    // hold the unsigned maximum exactly.
    json.value(std::numeric_limits<std::int64_t>::min());
    json.value(std::numeric_limits<std::uint64_t>::max());
    json.endArray();
    json.finish();
    const auto doc = parseJson(out.str());
    // NaN and infinity have no JSON form, so they are written as null.
    EXPECT_TRUE(doc[0].isNull());
    EXPECT_TRUE(doc[1].isNull());
    EXPECT_NE(out.str().find("-9223372036854775808"), std::string::npos);
    EXPECT_NE(out.str().find("18446744073709551615"), std::string::npos);
}

// Each misuse must throw std::logic_error before broken JSON is produced.
TEST(JsonWriterTest, MisuseIsRefused) {
    const std::function<void(JsonWriter&)> misuses[] = {
        [](JsonWriter& j) {
            j.beginObject();
            j.value(1);
        },  // value without a key
        [](JsonWriter& j) {
            j.beginArray();
            j.key("k");
        },                                  // key in an array
        [](JsonWriter& j) { j.key("k"); },  // key at the top
        [](JsonWriter& j) {
            j.beginObject();
            j.key("a");
            j.key("b");
        },  // two keys
        [](JsonWriter& j) {
            j.beginObject();
            j.key("a");
            // A key left without a value must not be closed by endObject.
            j.endObject();
        },
        [](JsonWriter& j) {
            j.beginObject();
            // An end call that does not match the open container is refused.
            j.endArray();
        },
        [](JsonWriter& j) { j.endObject(); },
        [](JsonWriter& j) {
            j.value(1);
            j.value(2);
        },  // two documents
        [](JsonWriter& j) {
            j.beginObject();
            j.finish();
        },                                  // not ended
        [](JsonWriter& j) { j.finish(); },  // nothing written
    };
    // Each misuse gets a fresh stream and writer, so one case's leftover state cannot affect the
    // next.
    for (const auto& misuse : misuses) {
        std::ostringstream out;
        JsonWriter json(out);
        EXPECT_THROW(misuse(json), std::logic_error);
    }
}

}  // namespace
}  // namespace orvane::tool
