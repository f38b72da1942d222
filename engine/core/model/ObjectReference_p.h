// ObjectReference_p.h: how a name in an expression or a function call reaches a report object:
// the report's name lookup reads a property through it, and CallFunction calls a method.
// Internal to engine/core.
#pragma once

#include <string_view>

namespace orvane {

class TrgObject;

// An object reference split into the object it names and the member (property or method) to
// use there.
struct ObjectReference {
    TrgObject* object = nullptr;
    std::string_view property;
};

// Object reference resolution: by default the current object and the whole name; with a "."
// the part before the first "." names a report page ("Page2"), an object of the current report
// ("Memo1"), or, when there is no such object and the current object has a property of that
// name, the current object with the whole name as a compound property ("Font.Name").
// `object` is nullptr when the name reaches no object.
ObjectReference resolveObjectReference(std::string_view name);

}  // namespace orvane
