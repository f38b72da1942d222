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
    // Empty for a row whose name has no dot; otherwise the part of the first grouped row's name
    // before the dot.
    std::string_view prefix;  // empty: a single row
    // Pointers to rows of the object's field tables, kept in table order.
    std::vector<const TrgField*> rows;
};

// Walks every field table in order, keeping only rows marked kFieldStored. Each undotted row
// becomes its own group; a dotted row joins the group of its prefix, which is created where the
// first such row stands. Example: Left, Font.Name, Top, Font.Size give [Left], [Font: Name, Size],
// [Top].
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
            // Linear search over the groups so far; a prefix is never entered twice, so at most
            // one matches.
            for (FieldGroup& existing : groups) {
                if (existing.prefix == prefix) group = &existing;
            }
            // emplace_back may move earlier groups, but `group` is taken from its result and used
            // before the next insertion.
            if (group == nullptr) group = &groups.emplace_back(FieldGroup{prefix, {}});
            group->rows.push_back(&row);
        }
    }
    return groups;
}

// Splits at the first dot only: "Font.Size" gives "Size", and an undotted name is returned whole.
std::string_view memberName(const TrgField& row) {
    const std::size_t dot = row.Name.find('.');
    return dot == std::string_view::npos ? row.Name : row.Name.substr(dot + 1);
}

// Null and Empty both become null, Booleans and Integers keep their JSON types, and every other
// kind is written as its valueText string, which readRow reads back as a string.
void writeValue(JsonWriter& json, const Value& value) {
    switch (value.kind()) {
    case ValueKind::Null:
    case ValueKind::Empty: json.nullValue(); break;
    case ValueKind::Boolean: json.value(value.asBoolean()); break;
    case ValueKind::Integer: json.value(value.asInteger()); break;
    default: json.value(valueText(value)); break;
    }
}

// Writes the key, then the value. A row without a Member accessor goes through GetFieldValue.
// Otherwise the variant Member returns decides: monostate is null, a string list is an array, and
// any other pointer is dereferenced to the JsonWriter::value overload for its type.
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

// Single-precision reals hold what a float can; a larger number is refused, not cut.
float floatFrom(const JsonNode& node, const std::string& path) {
    // Any number whose magnitude is within float's maximum is accepted and may lose precision in
    // the cast; 1e39 is beyond that maximum (about 3.4e38) and throws.
    const double number = jsonNumber(node, path);
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        throw JsonInputError(path, "expected a number a single-precision real can hold");
    return static_cast<float>(number);
}

// Every item must be a string, and the error path names the bad item, as "Lines[2]" under "Lines".
// The result replaces the field's whole list.
std::vector<std::string> linesFrom(const JsonNode& node, const std::string& path) {
    if (!node.isArray()) throw JsonInputError(path, "expected an array of strings");
    std::vector<std::string> lines;
    const JsonArray& items = node.array();
    lines.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        lines.push_back(jsonString(items[i], itemPath(path, i)));
    return lines;
}

void readRow(const JsonNode& node, const std::string& path, TrgObject& object,
             const TrgField& row) {
    if (row.Member == nullptr) {
        // A row without a setter has its member taken by the caller, but the member changes
        // nothing.
        if (row.Set == nullptr) return;
        // Read back in the kind writeValue wrote: that of the row's value now.
        const ValueKind kind = row.Get != nullptr ? row.Get(object).kind() : ValueKind::String;
        if (kind == ValueKind::Boolean) row.Set(object, Value::boolean(jsonBoolean(node, path)));
        else if (kind == ValueKind::Integer)
            row.Set(object, Value::integer(jsonInteger<std::int32_t>(node, path)));
        else row.Set(object, Value::string(jsonString(node, path)));
        return;
    }
    std::visit(
        [&](auto member) {
            using P = decltype(member);
            if constexpr (std::is_same_v<P, std::monostate>) {
                return;
            } else {
                using T = std::remove_pointer_t<P>;
                // bool is tested before is_integral, since bool counts as integral and would
                // otherwise go through jsonInteger; any pointer type not matched here is read as a
                // list of strings.
                if constexpr (std::is_same_v<T, bool>) {
                    *member = jsonBoolean(node, path);
                } else if constexpr (std::is_integral_v<T>) {
                    *member = jsonInteger<T>(node, path);
                } else if constexpr (std::is_same_v<T, float>) {
                    *member = floatFrom(node, path);
                } else if constexpr (std::is_same_v<T, double>) {
                    *member = jsonNumber(node, path);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    *member = jsonString(node, path);
                } else {
                    *member = linesFrom(node, path);
                }
            }
        },
        row.Member(object));
}

}  // namespace

// Must be called inside an object the caller began; a group writes its prefix as a key and its
// rows as the members of a nested object.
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

// An undotted row is looked up by its full name. A group's prefix member is taken, and if it is
// absent every row of the group keeps its value. If it is present it must be an object, and any
// member of it that names no row is refused there. Unread members of `members` itself are left for
// the caller.
void readStoredFields(JsonMembers& members, TrgObject& object) {
    for (const FieldGroup& group : storedGroups(object)) {
        if (group.prefix.empty()) {
            const TrgField& row = *group.rows.front();
            if (const JsonNode* node = members.take(row.Name))
                readRow(*node, members.pathOf(row.Name), object, row);
            continue;
        }
        const JsonNode* node = members.take(group.prefix);
        if (node == nullptr) continue;
        JsonMembers groupMembers(*node, members.pathOf(group.prefix));
        for (const TrgField* row : group.rows) {
            const std::string_view name = memberName(*row);
            if (const JsonNode* member = groupMembers.take(name))
                readRow(*member, groupMembers.pathOf(name), object, *row);
        }
        groupMembers.rejectUnread();
    }
}

// Takes the fields, then refuses any member left, so only stored fields are allowed at this level.
void readStoredFields(const JsonNode& node, TrgObject& object, const std::string& path) {
    JsonMembers members(node, path);
    readStoredFields(members, object);
    members.rejectUnread();
}

}  // namespace orvane::tool
