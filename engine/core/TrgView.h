// TrgView.h: the base of every object placed on a page: text, picture, line, band,
// sub-report, the add-in kinds and the dialog-page controls.
//
// Every object has a Name (unique in its report when generated, see UniqueNames.h), an Id
// (given by the object factory from the engine's counter, relating the objects of one build),
// an ObjectKind code (0 text, 1 picture, 2 band, 3 sub-report, 4 line, 10 add-in: files name
// an add-in by its class name), a BaseName from which generated names are made ("Memo1"), and
// its class (TrgViewClass.h), whose ClassName() is the name files store. An object on a page
// knows that page.
//
// A kind derives from TrgView (or one of the bases TrgStretcheable, TrgControl,
// TrgNonVisualControl), overrides Class() to return its own StaticClass(), and BaseName() when
// its generated names differ; its constructor sets its ObjectKind.
//
// Not here: positions, frames, text and the other fields objects draw with, property access
// by name, drawing and streaming; the built-in kinds (TrgMemoView.h, ...).
#pragma once

#include "engine/core/TrgObject.h"
#include "engine/core/TrgViewClass.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {

class TrgPage;
class TrgViewList;

// ObjectKind codes.
inline constexpr std::uint8_t kObjectKindMemo = 0;
inline constexpr std::uint8_t kObjectKindPicture = 1;
inline constexpr std::uint8_t kObjectKindBand = 2;
inline constexpr std::uint8_t kObjectKindSubReport = 3;
inline constexpr std::uint8_t kObjectKindLine = 4;
inline constexpr std::uint8_t kObjectKindAddIn = 10;

class TrgView : public TrgObject {
public:
    // Clears the engine's CurrentView when it names this object.
    ~TrgView() override;

    // The class descriptor of TrgView itself (abstract).
    static const TrgViewClass& StaticClass();
    // The object's own class.
    virtual const TrgViewClass& Class() const = 0;
    // The stored class name, e.g. "TrgMemoView".
    std::string_view ClassName() const noexcept { return Class().ClassName(); }

    // Prefix of generated names: "View" here; "Memo", "Picture", "Band", "SubReport", "Line"
    // for the built-in kinds.
    virtual std::string_view BaseName() const { return "View"; }

    const std::string& Name() const noexcept { return name_; }
    // The Name property's write: kinds that keep the name elsewhere too override this.
    virtual void SetName(std::string name) { name_ = std::move(name); }

    std::int32_t Id = 0;
    std::uint8_t ObjectKind = kObjectKindAddIn;

    // The page whose Objects hold this object, or nullptr.
    TrgPage* Page() const noexcept { return page_; }

protected:
    TrgView() = default;

private:
    friend class TrgViewList;  // sets page_ as the object enters or leaves a page

    std::string name_;
    TrgPage* page_ = nullptr;
};

}  // namespace orvane
