// TrgFields.cpp: the property list and property access by name, driven by a kind's field table.
#include "engine/core/model/TrgFields.h"

#include "engine/core/model/PropValues_p.h"
#include "engine/core/model/TrgObject.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"

#include <type_traits>

namespace orvane {

using detail::JoinLines;
using detail::PropBoolean;
using detail::PropInteger;
using detail::PropReal;
using detail::PropText;
using detail::SplitLines;

namespace {

// bool is integral in C++, so it is excluded here, which keeps bool members on their own Boolean
// path.
template <typename T>
constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// A by-name row without Member must supply Get or Set; reaching here without one throws instead of
// dereferencing null.
TrgFieldRef memberOf(TrgObject& object, const TrgField& field) {
    if (field.Member == nullptr)
        throw EngineError("Property \"" + std::string(field.Name) + "\" has no field");
    return field.Member(object);
}

// Integers are narrowed to 32 signed bits, so a uint32_t 0xFFFFFFFF reads as -1. A line list {"a",
// "b"} reads as "a\r\nb".
Value plainValue(const TrgFieldRef& ref) {
    return std::visit(
        [](auto member) -> Value {
            using P = decltype(member);
            if constexpr (std::is_same_v<P, std::monostate>) {
                return Value::null();
            } else {
                using T = std::remove_pointer_t<P>;
                if constexpr (std::is_same_v<T, bool>) return Value::boolean(*member);
                else if constexpr (kIsInteger<T>)
                    return Value::integer(static_cast<std::int32_t>(*member));
                else if constexpr (std::is_floating_point_v<T>) return Value::real(*member);
                else if constexpr (std::is_same_v<T, std::string>) return Value::string(*member);
                else return Value::string(JoinLines(*member));
            }
        },
        ref);
}

// The Value is converted before the member is assigned, so a throwing conversion leaves the member
// as it was.
void setPlain(const TrgFieldRef& ref, const Value& value, std::uint16_t mask) {
    std::visit(
        [&](auto member) {
            using P = decltype(member);
            if constexpr (std::is_same_v<P, std::monostate>) {
                return;
            } else {
                using T = std::remove_pointer_t<P>;
                if constexpr (std::is_same_v<T, bool>) {
                    *member = PropBoolean(value);
                } else if constexpr (kIsInteger<T>) {
                    // Example: mask 0x0F and value 0x123 store 0x3. The cast to a narrower T then
                    // keeps only its low bits.
                    std::int32_t number = PropInteger(value);
                    if (mask != 0) number &= mask;
                    *member = static_cast<T>(number);
                } else if constexpr (std::is_floating_point_v<T>) {
                    *member = static_cast<T>(PropReal(value));
                } else if constexpr (std::is_same_v<T, std::string>) {
                    *member = PropText(value);
                } else {
                    *member = SplitLines(PropText(value));
                }
            }
        },
        ref);
}

// The integer member a Boolean or flag row reads and writes.
template <typename Visitor>
void withIntegerMember(const TrgField& field, const TrgFieldRef& ref, Visitor&& visitor) {
    // Accepts integer and bool members; monostate, floating, string and list members throw naming
    // the row.
    std::visit(
        [&](auto member) {
            using P = decltype(member);
            if constexpr (std::is_same_v<P, std::monostate>) {
                throw EngineError("Property \"" + std::string(field.Name) + "\" has no field");
            } else if constexpr (kIsInteger<std::remove_pointer_t<P>> ||
                                 std::is_same_v<std::remove_pointer_t<P>, bool>) {
                visitor(*member);
            } else {
                throw EngineError("Property \"" + std::string(field.Name) +
                                  "\" is not an integer field");
            }
        },
        ref);
}

}  // namespace

// Rows are added in table order, so the table's order is the order of the property list.
void ListFields(TrgObject& object, std::span<const TrgField> table) {
    for (const TrgField& field : table) {
        if ((field.Uses & kFieldListed) == 0) continue;
        if (field.Shown != nullptr && !field.Shown(object)) continue;
        TrgPropRec& record =
            field.EnumNames.empty()
                ? object.AddProperty(field.Name, field.PropType)
                : object.AddEnumProperty(field.Name, field.EnumNames,
                                         {field.EnumValues.begin(), field.EnumValues.end()});
        // Runs after the record exists, so choices that depend on the object (page bands) are
        // added to it.
        if (field.FillChoices != nullptr) field.FillChoices(object, record);
        if (field.Editor != nullptr) record.Editor = field.Editor;
    }
}

// First match wins, so a kind's row overrides a base row of the same name. In kBandFields,
// "datasource" skips the cross-data row without kFieldByName and finds the CustomFormat row.
const TrgField* FindNamedField(const TrgFieldTables& tables, std::string_view name) {
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        for (const TrgField& field : *table) {
            if ((field.Uses & kFieldByName) != 0 && text::equalsIgnoreCase(field.Name, name))
                return &field;
        }
    }
    return nullptr;
}

Value GetFieldValue(TrgObject& object, const TrgField& field) {
    // A row's own Get wins over Member and Access.
    if (field.Get != nullptr) return field.Get(object);
    const TrgFieldRef ref = memberOf(object, field);
    Value result = Value::null();
    switch (field.Access) {
    case TrgFieldAccess::Plain: return plainValue(ref);
    case TrgFieldAccess::Boolean:
    case TrgFieldAccess::Inverted:
        withIntegerMember(field, ref, [&](auto member) {
            // Any non-zero value is true: -1 reads True, and Inverted reads False.
            const bool on = member != 0;
            result = Value::boolean(field.Access == TrgFieldAccess::Boolean ? on : !on);
        });
        return result;
    case TrgFieldAccess::FlagBit:
        withIntegerMember(field, ref, [&](auto member) {
            // Example: Flags 0x30 with Bit 0x10 (OnFirstPage) reads True.
            result = Value::boolean((static_cast<std::uint32_t>(member) & field.Bit) != 0);
        });
        return result;
    case TrgFieldAccess::Count:
        // Only a line-list member can be counted; any other member type throws.
        if (auto* lines = std::get_if<std::vector<std::string>*>(&ref))
            return Value::integer(static_cast<std::int32_t>((*lines)->size()));
        throw EngineError("Property \"" + std::string(field.Name) + "\" counts no list");
    }
    return result;
}

void SetFieldValue(TrgObject& object, const TrgField& field, const Value& value) {
    if (field.Set != nullptr) {
        field.Set(object, value);
        return;
    }
    // A row with Get but no Set, or a Count row, is read only; writing it is silently ignored.
    if (field.Get != nullptr || field.Access == TrgFieldAccess::Count) return;  // read only
    const TrgFieldRef ref = memberOf(object, field);
    switch (field.Access) {
    // For Plain rows, Bit serves as the write mask.
    case TrgFieldAccess::Plain: setPlain(ref, value, field.Bit); return;
    case TrgFieldAccess::Boolean:
    case TrgFieldAccess::Inverted: {
        // For Inverted, writing True gives on = false, so the member becomes 0.
        const bool on = PropBoolean(value) == (field.Access == TrgFieldAccess::Boolean);
        withIntegerMember(field, ref, [&](auto& member) {
            using T = std::remove_reference_t<decltype(member)>;
            // Integer members get -1; cast to an unsigned type this sets every bit, e.g. 0xFFFF
            // for uint16_t.
            if constexpr (std::is_same_v<T, bool>) member = on;
            else member = static_cast<T>(on ? -1 : 0);
        });
        return;
    }
    case TrgFieldAccess::FlagBit: {
        const bool on = PropBoolean(value);
        withIntegerMember(field, ref, [&](auto& member) {
            using T = std::remove_reference_t<decltype(member)>;
            const auto bits = static_cast<std::uint32_t>(member);
            // Example: Flags 0x30, FormNewPage (0x02) True gives 0x32; OnFirstPage (0x10) False
            // gives 0x20.
            member = static_cast<T>(on ? (bits | field.Bit) : (bits & ~std::uint32_t{field.Bit}));
        });
        return;
    }
    case TrgFieldAccess::Count: return;
    }
}

}  // namespace orvane
