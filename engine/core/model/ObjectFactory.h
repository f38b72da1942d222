// ObjectFactory.h: creating page objects from the kind code and class name a file stores, as
// every loader and the designer do.
//
//     std::unique_ptr<TrgView> memo = CreateObject(kObjectKindMemo, "");         // TrgMemoView
//     std::unique_ptr<TrgView> code = CreateObject(kObjectKindAddIn, "TrgBarCodeView");
//
// Kinds 0 to 4 are the built-in kinds (text, picture, band, sub-report, line); kind 10 is an
// add-in named by its class name, looked up in the engine's add-in registry. Every object
// created gets the next value of the engine's object id counter as its Id.
//
// A class name no registry entry has means the load is missing a component: the engine's
// ErrorOccurred is set, the class name and a carriage return are appended to its
// ErrorMessage, and EClassNotFound is thrown with the whole ErrorMessage as its text, so the
// message names every class missing so far in the load (the loader clears ErrorMessage before
// it starts).
//
// Not here: the registry itself (AddInRegistry.h), names for new objects (UniqueNames.h).
#pragma once

#include "engine/core/model/TrgView.h"

#include <memory>
#include <string_view>

namespace orvane {

// A new object of `kind`, or nullptr for a kind code that names nothing (5 to 9, or above 10).
// For kind 10 the registry entry whose class name equals `className` exactly gives the class;
// the object's ObjectKind is then 10. `className` is ignored for the built-in kinds. Throws
// EClassNotFound (see above) for an unregistered class name, EngineError when the registered
// class is abstract.
std::unique_ptr<TrgView> CreateObject(int kind, std::string_view className);

}  // namespace orvane
