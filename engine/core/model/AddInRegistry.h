// AddInRegistry.h: the table of add-in object kinds: the kinds beyond the built-in ones that
// can be placed on pages (barcode, shape, chart, ...) and the dialog-page controls.
//
// Each add-in's module registers its kind when the library is loaded; files name an add-in by
// its class name, and the object factory (ObjectFactory.h) finds the kind here. The designer
// shows one tool button per entry. The table keeps registration order and holds at most
// kMaxAddInObjects entries; registering more throws EListError.
//
//     RegisterObject(TrgBarCodeView::StaticClass(), "RG_BARCODE", "55300");
//     RegisterControl(TrgEditControl::StaticClass(), "RG_EDIT", "Edit box");
//
// The free functions work on the engine's table (Engine().AddInObjects()); a
// TrgAddInRegistry can also stand alone.
//
// Not here: creating objects from the table (ObjectFactory.h).
#pragma once

#include "engine/core/model/TrgViewClass.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

inline constexpr int kMaxAddInObjects = 32;

struct TrgAddInObjectInfo {
    const TrgViewClass* ObjectClass = nullptr;  // the kind that can be placed
    // Tool button picture: the name of the library's bitmap resource; empty for none.
    std::string ButtonBitmap;
    // Tool button hint; a text that reads as a decimal integer is a string-table id whose
    // text is shown instead.
    std::string ButtonHint;
    bool IsControl = false;  // a dialog-page control rather than a report object
};

class TrgAddInRegistry {
public:
    TrgAddInRegistry() = default;
    TrgAddInRegistry(const TrgAddInRegistry&) = delete;
    TrgAddInRegistry& operator=(const TrgAddInRegistry&) = delete;

    // Append an entry for `objectClass` (IsControl false, resp. true). Nothing happens when
    // that class (the same class reference) is registered already. Throws EListError "Too
    // many add-in object kinds (at most 32)" when the table is full.
    void RegisterObject(const TrgViewClass& objectClass, std::string_view buttonBitmap,
                        std::string_view buttonHint);
    void RegisterControl(const TrgViewClass& objectClass, std::string_view buttonBitmap,
                         std::string_view buttonHint);

    // Removes the entry of `objectClass`, moving the later entries up by one. Nothing
    // happens when it is not registered.
    void UnregisterObject(const TrgViewClass& objectClass);

    int Count() const noexcept { return static_cast<int>(entries_.size()); }
    // Entry `index` in registration order (EListError for a bad index).
    const TrgAddInObjectInfo& operator[](int index) const;

    // The first entry whose class name equals `className` exactly (case-sensitive), or
    // nullptr.
    const TrgAddInObjectInfo* FindClassName(std::string_view className) const noexcept;
    // Index of the entry of `objectClass`, or -1.
    int IndexOf(const TrgViewClass& objectClass) const noexcept;

    // Removes every entry (the library's unload).
    void Clear() noexcept { entries_.clear(); }

private:
    void add(const TrgViewClass& objectClass, std::string_view buttonBitmap,
             std::string_view buttonHint, bool isControl);

    std::vector<TrgAddInObjectInfo> entries_;
};

// The same operations on the engine's table, Engine().AddInObjects().
void RegisterObject(const TrgViewClass& objectClass, std::string_view buttonBitmap,
                    std::string_view buttonHint);
void RegisterControl(const TrgViewClass& objectClass, std::string_view buttonBitmap,
                     std::string_view buttonHint);
void UnregisterObject(const TrgViewClass& objectClass);

}  // namespace orvane
