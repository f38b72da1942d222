// FieldJson.cpp: stored fields to JSON members and back.
#include "tools/orvane/FieldJson.h"

#include "engine/core/model/TrgObject.h"
#include "engine/expr/ValueText.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane::tool {
namespace {

// The stored rows of an object, grouped: a row alone, or the rows sharing a prefix before
// "." (in the order the first of them stands).
struct FieldGroup {
    std::string_view prefix;  // empty: a single row
    std::vector<const TrgField*> rows;
};

std::vector<FieldGroup> storedGroups(const TrgObject& object) {
    std::vector<FieldGroup> groups;
    for (const auto& table : object.FieldTables()) {
        for (const TrgField& row : table) {
            if ((row.Uses & kFieldStored) == 0) continue;
            const std::size_t dot = row.Name.find('.');
            if (dot == std::string_view::npos) {
                groups.push_back({{}, {&row}});
                continue;
            }
            const std::string_view prefix = row.Name.substr(0, dot);
            FieldGroup* group = nullptr;
            for (FieldGroup& existing : groups) {
                if (existing.prefix == prefix) group = &existing;
            }
            if (group == nullptr) group = &groups.emplace_back(FieldGroup{prefix, {}});
            group->rows.push_back(&row);
        }
    }
    return groups;
}

std::string_view memberName(const TrgField& row) {
    const std::size_t dot = row.Name.find('.');
    return dot == std::string_view::npos ? row.Name : row.Name.substr(dot + 1);
}

[[noreturn]] void fail(const TrgField& row, const std::string& what) {
    throw std::runtime_error("field " + std::string(row.Name) + ": " + what);
}

void writeValue(JsonWriter& json, const Value& value) {
    switch (value.kind()) {
    case ValueKind::Null:
    case ValueKind::Empty: json.nullValue(); break;
    case ValueKind::Boolean: json.value(value.asBoolean()); break;
    case ValueKind::Integer: json.value(value.asInteger()); break;
    default: json.value(valueText(value)); break;
    }
}

void writeRow(JsonWriter& json, TrgObject& object, const TrgField& row) {
    json.key(memberName(row));
    if (row.Member == nullptr) {
        writeValue(json, GetFieldValue(object, row));
        return;
    }
    std::visit(
        [&](auto member) {
            using P = decltype(member);
            if constexpr (std::is_same_v<P, std::monostate>) json.nullValue();
            else if constexpr (std::is_same_v<P, std::vector<std::string>*>)
                json.stringArray(*member);
            else json.value(*member);
        },
        row.Member(object));
}

template <typename T>
T integerFrom(const TrgField& row, const JsonNode& node) {
    if (!std::holds_alternative<double>(node.data)) fail(row, "a number is expected");
    const double number = node.number();
    if (number != std::trunc(number) ||
        number < static_cast<double>(std::numeric_limits<T>::min()) ||
        number > static_cast<double>(std::numeric_limits<T>::max()))
        fail(row, "the number is not a whole number in the field's range");
    return static_cast<T>(number);
}

void readRow(const JsonNode& node, TrgObject& object, const TrgField& row) {
    if (row.Member == nullptr) {
        if (row.Set == nullptr) return;
        if (!std::holds_alternative<std::string>(node.data)) fail(row, "a string is expected");
        row.Set(object, Value::string(node.string()));
        return;
    }
    std::visit(
        [&](auto member) {
            using P = decltype(member);
            if constexpr (std::is_same_v<P, std::monostate>) {
                return;
            } else {
                using T = std::remove_pointer_t<P>;
                if constexpr (std::is_same_v<T, bool>) {
                    if (!std::holds_alternative<bool>(node.data))
                        fail(row, "true or false is expected");
                    *member = std::get<bool>(node.data);
                } else if constexpr (std::is_integral_v<T>) {
                    *member = integerFrom<T>(row, node);
                } else if constexpr (std::is_same_v<T, float>) {
                    if (!std::holds_alternative<double>(node.data))
                        fail(row, "a number is expected");
                    *member = static_cast<float>(node.number());
                } else if constexpr (std::is_same_v<T, std::string>) {
                    if (!std::holds_alternative<std::string>(node.data))
                        fail(row, "a string is expected");
                    *member = node.string();
                } else {
                    if (!node.isArray()) fail(row, "an array of strings is expected");
                    std::vector<std::string> lines;
                    for (const JsonNode& line : node.array()) {
                        if (!std::holds_alternative<std::string>(line.data))
                            fail(row, "an array of strings is expected");
                        lines.push_back(line.string());
                    }
                    *member = std::move(lines);
                }
            }
        },
        row.Member(object));
}

}  // namespace

void writeStoredFields(JsonWriter& json, TrgObject& object) {
    for (const FieldGroup& group : storedGroups(object)) {
        if (group.prefix.empty()) {
            writeRow(json, object, *group.rows.front());
            continue;
        }
        json.key(group.prefix);
        json.beginObject();
        for (const TrgField* row : group.rows) writeRow(json, object, *row);
        json.endObject();
    }
}

void readStoredFields(const JsonNode& node, TrgObject& object) {
    if (!node.isObject()) throw std::runtime_error("an object is expected");
    for (const FieldGroup& group : storedGroups(object)) {
        const JsonNode* members = &node;
        if (!group.prefix.empty()) {
            const std::string prefix(group.prefix);
            if (!node.has(prefix)) continue;
            members = &node[prefix];
            if (!members->isObject())
                throw std::runtime_error("field " + prefix + ": an object is expected");
        }
        for (const TrgField* row : group.rows) {
            const std::string name(memberName(*row));
            if (members->has(name)) readRow((*members)[name], object, *row);
        }
    }
}

}  // namespace orvane::tool
