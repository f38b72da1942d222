// TrgPropRec.h: one entry of an object's property list: a property's name, the kind of value
// it holds and how the designer's inspector treats it, the choices of an enumeration, and the
// slot for the property's editor dialog.
//
// Property lists are built by TrgObject::DefineProperties (TrgObject.h). A record with
// PropType 0 is not shown in the inspector; its property is reachable by name only.
//
// Not here: reading and writing the values (TrgObject::GetPropValue/SetPropValue), the editor
// dialogs themselves (the designer fills the Editor slot).
#pragma once

#include "engine/expr/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane {

class TrgObject;

// PropType bits.
inline constexpr std::uint16_t kPropText = 0x01;           // text value
inline constexpr std::uint16_t kPropInteger = 0x02;        // integer value
inline constexpr std::uint16_t kPropReal = 0x04;           // real value, shown with two decimals
inline constexpr std::uint16_t kPropBoolean = 0x08;        // shown as "True"/"False"
inline constexpr std::uint16_t kPropColor = 0x10;          // "$" + 6 hex digits, or a colour name
inline constexpr std::uint16_t kPropEnum = 0x20;           // EnumNames/EnumValues give the choices
inline constexpr std::uint16_t kPropEditor = 0x40;         // has an editor dialog
inline constexpr std::uint16_t kPropLength = 0x80;         // design units; the inspector converts
inline constexpr std::uint16_t kPropSingleObject = 0x100;  // shown for a single selection only

// A property name holds at most this many characters (code points).
inline constexpr int kMaxPropNameLength = 32;

// Opens the property's editor dialog for `object`. Empty: no editor installed.
using TrgPropEditor = std::function<void(TrgObject& object)>;

struct TrgPropRec {
    std::string PropName;                // as shown and as looked up (lookup ignores case)
    std::uint16_t PropType = 0;          // kProp* bits
    std::vector<std::string> EnumNames;  // display names of an enumeration (kPropEnum)
    std::vector<Value> EnumValues;       // the values belonging to EnumNames, same order
    TrgPropEditor Editor;                // editor dialog, or empty
};

}  // namespace orvane
