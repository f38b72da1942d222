// JsonInput.cpp: members taken by name, typed values, and the paths their errors name.
#include "tools/orvane/JsonInput.h"

#include <utility>

namespace orvane::tool {
namespace {

const JsonObject& objectAt(const JsonNode& node, const std::string& path) {
    if (!node.isObject()) throw JsonInputError(path, "expected an object");
    return node.object();
}

}  // namespace

// Path "Pages[1]" and problem "unknown member" give the message "Pages[1]: unknown member"; an
// empty path gives the problem alone.
JsonInputError::JsonInputError(const std::string& path, const std::string& problem)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem), path_(path) {}

// "" and "Pages" give "Pages"; "Pages[1]" and "Name" give "Pages[1].Name".
std::string memberPath(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// No separator is added, so item 0 of the root is "[0]" and item 0 of "Pages" is "Pages[0]".
std::string itemPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

JsonMembers::JsonMembers(const JsonNode& node, std::string path)
    : members_(objectAt(node, path)), path_(std::move(path)) {}

const JsonNode* JsonMembers::take(std::string_view name) {
    const auto member = members_.find(std::string(name));
    if (member == members_.end()) return nullptr;
    // Taking the same name twice is harmless; the set keeps it once.
    taken_.emplace(name);
    return &member->second;
}

void JsonMembers::rejectUnread() const {
    // The map iterates in key order, so the alphabetically first unread key is the one reported.
    for (const auto& [name, value] : members_) {
        if (taken_.find(name) == taken_.end()) throw JsonInputError(pathOf(name), "unknown member");
    }
}

const std::string& jsonString(const JsonNode& node, const std::string& path) {
    if (!std::holds_alternative<std::string>(node.data))
        throw JsonInputError(path, "expected a string");
    return node.string();
}

bool jsonBoolean(const JsonNode& node, const std::string& path) {
    if (!std::holds_alternative<bool>(node.data))
        throw JsonInputError(path, "expected true or false");
    return std::get<bool>(node.data);
}

double jsonNumber(const JsonNode& node, const std::string& path) {
    // Only a parsed number passes; a string holding digits is refused.
    if (!std::holds_alternative<double>(node.data)) throw JsonInputError(path, "expected a number");
    return node.number();
}

const JsonArray& jsonArray(const JsonNode& node, const std::string& path) {
    if (!node.isArray()) throw JsonInputError(path, "expected an array");
    return node.array();
}

}  // namespace orvane::tool
