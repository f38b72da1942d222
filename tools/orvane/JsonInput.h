// JsonInput.h: reading a parsed JSON document of a known shape, as `compose` reads a report: the
// members of an object taken one by one by name, values checked for their type and range, and
// every complaint naming where in the document it is, as a path of the keys and indexes that
// lead there ("Pages[1].Objects[3].Flags").
//
// A document of a known shape has no room for members nobody reads: JsonMembers remembers which
// members were taken, and rejectUnread refuses the rest, so that a misspelt key is an error
// instead of a value silently left out.
//
//     JsonMembers page(node, "Pages[1]");
//     if (const JsonNode* name = page.take("Name")) title = jsonString(*name, page.pathOf("Name"));
//     page.rejectUnread();               // "Pages[1].Nmae: unknown member"
//
// Not here: parsing text (JsonReader.h), what the members of a report mean (ReportJson.h,
// FieldJson.h).
#pragma once

#include "tools/orvane/JsonReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace orvane::tool {

// JSON input of the wrong shape. what() is "PATH: PROBLEM" ("PROBLEM" alone at the root).
class JsonInputError : public std::runtime_error {
public:
    JsonInputError(const std::string& path, const std::string& problem);
    const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
};

// The path of the member `name` of the value at `path` ("" is the document itself).
std::string memberPath(const std::string& path, std::string_view name);
// The path of item `index` of the array at `path`.
std::string itemPath(const std::string& path, std::size_t index);

// The members of one JSON object, taken by name.
class JsonMembers {
public:
    // Throws JsonInputError(path, "expected an object") when `node` is not an object. `node`
    // must outlive this reader.
    JsonMembers(const JsonNode& node, std::string path);

    const std::string& path() const noexcept { return path_; }
    std::string pathOf(std::string_view name) const { return memberPath(path_, name); }

    // The member `name` (exact case), now counted as read; nullptr when the object has none.
    const JsonNode* take(std::string_view name);

    // Throws JsonInputError "unknown member" at the first member (in key order) not taken.
    void rejectUnread() const;

private:
    const JsonObject& members_;
    std::string path_;
    std::set<std::string, std::less<>> taken_;
};

// Typed values; each throws JsonInputError at `path` saying what was expected.
const std::string& jsonString(const JsonNode& node, const std::string& path);
bool jsonBoolean(const JsonNode& node, const std::string& path);
double jsonNumber(const JsonNode& node, const std::string& path);
const JsonArray& jsonArray(const JsonNode& node, const std::string& path);

// A whole number that fits T; "expected an integer" or "expected an integer from MIN to MAX".
template <typename T>
T jsonInteger(const JsonNode& node, const std::string& path) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t));
    if (!std::holds_alternative<double>(node.data) || node.number() != std::trunc(node.number()))
        throw JsonInputError(path, "expected an integer");
    const double number = node.number();
    constexpr auto low = std::numeric_limits<T>::min();
    constexpr auto high = std::numeric_limits<T>::max();
    if (number < static_cast<double>(low) || number > static_cast<double>(high)) {
        throw JsonInputError(path, "expected an integer from " + std::to_string(+low) + " to " +
                                       std::to_string(+high));
    }
    return static_cast<T>(number);
}

}  // namespace orvane::tool
