// TrgLineView.cpp: the line object's class descriptor, defaults and field table.
#include "engine/core/model/TrgLineView.h"

#include <memory>

namespace orvane {

namespace {

// A line has no fields of its own; it lists whether it stretches with its band.
const TrgField kLineFields[] = {
    {.Name = "Stretched", .Uses = kFieldListed, .PropType = kPropBoolean},
};

}  // namespace

TrgLineView::TrgLineView() {
    ObjectKind = kObjectKindLine;
    FrameTyp = kFrameLeft;
    FillColor = 0xFFFFFF;
}

const TrgViewClass& TrgLineView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgLineView", &TrgStretcheable::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgLineView>(); });
    return descriptor;
}

const TrgFieldTables& TrgLineView::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgStretcheable::FieldTables(), kLineFields);
    return tables;
}

void TrgLineView::DefineProperties() {
    TrgStretcheable::DefineProperties();
    ListFields(*this, kLineFields);
}

}  // namespace orvane
