// TrgControl.cpp: the class descriptors, defaults and property lists of the dialog-page
// control bases.
#include "engine/core/model/TrgControl.h"

#include "engine/core/model/TrgPage.h"

namespace orvane {

namespace {

// A non-visual control stands on its page as an icon of this size.
constexpr std::int32_t kNonVisualControlSize = 28;

// Controls list only these of every object's fields (their by-name access is every object's).
const TrgField kControlListedFields[] = {
    {.Name = "Name", .Uses = kFieldListed, .PropType = kPropText | kPropSingleObject},
    {.Name = "Left", .Uses = kFieldListed, .PropType = kPropLength},
    {.Name = "Top", .Uses = kFieldListed, .PropType = kPropLength},
    {.Name = "Width", .Uses = kFieldListed, .PropType = kPropLength},
    {.Name = "Height", .Uses = kFieldListed, .PropType = kPropLength},
    {.Name = "Visible", .Uses = kFieldListed, .PropType = kPropBoolean},
    {.Name = "Restrictions", .Uses = kFieldListed, .PropType = kPropEditor},
};

// A non-visual control stands as an icon: its name and restrictions are all it lists.
const TrgField kNonVisualControlListedFields[] = {
    {.Name = "Name", .Uses = kFieldListed, .PropType = kPropText | kPropSingleObject},
    {.Name = "Restrictions", .Uses = kFieldListed, .PropType = kPropEditor},
};

}  // namespace

TrgControl::TrgControl() {
    FillColor = kColorButtonFace;
    FrameTyp = 0;
}

const TrgViewClass& TrgControl::StaticClass() {
    static const TrgViewClass descriptor("TrgControl", &TrgView::StaticClass(), nullptr);
    return descriptor;
}

void TrgControl::DefineProperties() {
    // Not TrgView's list: a control shows only its own entries.
    TrgObject::DefineProperties();
    ListFields(*this, kControlListedFields);
}

TrgNonVisualControl::TrgNonVisualControl() {
    Width = kNonVisualControlSize;
    Height = kNonVisualControlSize;
}

const TrgViewClass& TrgNonVisualControl::StaticClass() {
    static const TrgViewClass descriptor("TrgNonVisualControl", &TrgControl::StaticClass(),
                                         nullptr);
    return descriptor;
}

void TrgNonVisualControl::DefineProperties() {
    TrgObject::DefineProperties();
    ListFields(*this, kNonVisualControlListedFields);
}

}  // namespace orvane
