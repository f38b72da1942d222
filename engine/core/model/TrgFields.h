// TrgFields.h: an object kind's fields described once, in one table of TrgField rows.
//
// A row names one field or one entry of the property list and says where it takes part:
//   kFieldListed   an entry of the property list (DefineProperties): its name as shown, its
//                  PropType bits, the choices of an enumeration, the editor slot; only while
//                  its Shown test holds
//   kFieldByName   property access by name (GetPropValue / SetPropValue), matched ignoring
//                  case; a kind's own rows answer before its bases' rows
//   kFieldStored   a field the object stores: the tool prints it in the JSON of `dump` (and
//                  reads it back) under its name; "Font.Name" is the member Name of the JSON
//                  object Font
// A row reaches its member through Member; by-name access converts the member's value as Access
// says, or goes through the row's own Get/Set where a plain conversion does not fit (the name
// of an object, a page's width in design units).
//
//     constexpr TrgField kRows[] = {
//         {.Name = "Left", .Uses = kFieldAll, .PropType = kPropLength,
//          .Member = ORVANE_FIELD(TrgView, Left)},
//         {.Name = "Font", .Uses = kFieldListed, .PropType = kPropEditor},
//     };
//
// The stored forms stay explicit in each kind's LoadFromStream/SaveToStream, because the stored
// order and the version rules belong to the format; a test walks every kind's stored rows
// through a stream and through JSON, so that a field left out of either fails.
//
// Not here: the property records themselves (TrgPropRec.h), the JSON writer and reader (the
// tool's), methods by name (each kind's DoMethod).
#pragma once

#include "engine/core/model/TrgPropRec.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane {

class TrgObject;

// Where a row takes part (TrgField::Uses).
inline constexpr std::uint8_t kFieldListed = 0x01;
inline constexpr std::uint8_t kFieldByName = 0x02;
inline constexpr std::uint8_t kFieldStored = 0x04;
inline constexpr std::uint8_t kFieldAll = kFieldListed | kFieldByName | kFieldStored;

// A pointer to the member a row describes, of the member's own type.
using TrgFieldRef =
    std::variant<std::monostate, std::int32_t*, std::uint32_t*, std::int16_t*, std::uint16_t*,
                 std::uint8_t*, bool*, float*, double*, std::string*, std::vector<std::string>*>;

// How by-name access reads and writes a member.
enum class TrgFieldAccess : std::uint8_t {
    Plain,     // integers as Integer (unsigned 32 bits as their signed bits), a float as Double,
               // text as String, lines joined by CR LF (written: split at line breaks)
    Boolean,   // a Boolean: read True/False; written as -1/0 into an integer member
    Inverted,  // a Boolean read and written inverted (StretchToPrintable is not UseMargins)
    FlagBit,   // the bit Bit of the member, as a Boolean
    Count,     // the number of lines of a list member, read only
};

struct TrgField {
    std::string_view Name;       // as shown, as looked up, as the JSON key (path)
    std::uint8_t Uses = 0;       // kField* bits
    std::uint16_t PropType = 0;  // kProp* bits of the property record
    TrgFieldRef (*Member)(TrgObject&) = nullptr;
    TrgFieldAccess Access = TrgFieldAccess::Plain;
    std::uint16_t Bit = 0;         // FlagBit: the bit; Plain integers: a mask to write (0: none)
    std::string_view EnumNames{};  // enumeration: display names separated by ";"
    std::span<const std::int32_t> EnumValues{};  // and their values, in the same order
    bool (*Shown)(const TrgObject&) = nullptr;   // listed only while this holds (null: always)
    // Fills the choices of an enumeration that depend on the object (a page's bands, the
    // printer's papers).
    void (*FillChoices)(TrgObject&, TrgPropRec&) = nullptr;
    Value (*Get)(TrgObject&) = nullptr;               // by-name read instead of Member
    void (*Set)(TrgObject&, const Value&) = nullptr;  // by-name write instead of Member
    void (*Editor)(TrgObject&) = nullptr;             // the editor slot of the property record
};

// A kind's rows: its bases' tables first, its own last.
using TrgFieldTables = std::vector<std::span<const TrgField>>;

// A row's Member for the member expression `member` of `Kind` (e.g. Font.Name).
#define ORVANE_FIELD(Kind, member) \
    [](TrgObject& object) -> TrgFieldRef { return &static_cast<Kind&>(object).member; }

// Adds the listed rows of `table` whose Shown test holds to the property list of `object`.
void ListFields(TrgObject& object, std::span<const TrgField> table);

// The by-name row called `name` (any case) in `tables`, the last table first; nullptr if none.
const TrgField* FindNamedField(const TrgFieldTables& tables, std::string_view name);

// Reads or writes the field of a by-name row (PropValues_p.h conversions; a failed
// conversion throws and leaves the member as it was).
Value GetFieldValue(TrgObject& object, const TrgField& field);
void SetFieldValue(TrgObject& object, const TrgField& field, const Value& value);

}  // namespace orvane
