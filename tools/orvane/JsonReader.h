// JsonReader.h: a small strict JSON parser: the tool reads reports kept as JSON with it, and the
// tests check the output of `orvane dump` as a parsed document rather than as text. It accepts
// exactly the JSON grammar (no trailing commas, no comments, no leading zeros) and throws
// std::runtime_error with the line, column and byte offset on anything else. Not a general-purpose
// library: no \u surrogate pairs beyond the basic plane, no streaming.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane::tool {

struct JsonNode;
using JsonObject = std::map<std::string, JsonNode>;
using JsonArray = std::vector<JsonNode>;

struct JsonNode {
    // null, Boolean, number, string, array, object.
    std::variant<std::nullptr_t, bool, double, std::string, JsonArray, JsonObject> data;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(data); }
    bool isObject() const { return std::holds_alternative<JsonObject>(data); }
    bool isArray() const { return std::holds_alternative<JsonArray>(data); }
    double number() const { return std::get<double>(data); }
    const std::string& string() const { return std::get<std::string>(data); }
    const JsonArray& array() const { return std::get<JsonArray>(data); }
    const JsonObject& object() const { return std::get<JsonObject>(data); }
    bool has(const std::string& key) const { return isObject() && object().count(key) != 0; }
    // The member `key` of an object; throws std::out_of_range when absent.
    const JsonNode& operator[](const std::string& key) const { return object().at(key); }
    const JsonNode& operator[](std::size_t index) const { return array().at(index); }

    // Equal values: same type, and equal numbers, strings, items or members.
    bool operator==(const JsonNode& other) const = default;
};

// Parses a whole document (surrounding white space allowed).
JsonNode parseJson(std::string_view text);

}  // namespace orvane::tool
