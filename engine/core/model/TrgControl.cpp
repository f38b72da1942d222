// TrgControl.cpp: the class descriptors, defaults and property lists of the dialog-page
// control bases.
#include "engine/core/model/TrgControl.h"

#include "engine/core/model/TrgPage.h"

namespace orvane {

namespace {

// A non-visual control stands on its page as an icon of this size.
constexpr std::int32_t kNonVisualControlSize = 28;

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
    AddProperty("Name", kPropText | kPropSingleObject);
    for (const char* name : {"Left", "Top", "Width", "Height"}) AddProperty(name, kPropLength);
    AddProperty("Visible", kPropBoolean);
    AddProperty("Restrictions", kPropEditor);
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
    AddProperty("Name", kPropText | kPropSingleObject);
    AddProperty("Restrictions", kPropEditor);
}

}  // namespace orvane
