// TestAddInViews.h: two small add-in kinds for tests of the registry and the object factory,
// made as an add-in's module makes its kind: a class deriving from a base, with its own class
// descriptor and base name.
#pragma once

#include "engine/core/model/TrgControl.h"
#include "engine/core/model/TrgView.h"

#include <memory>

namespace orvane::testing {

class TestGaugeView : public TrgView {
public:
    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgGaugeView", &TrgView::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestGaugeView>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Gauge"; }
};

class TestEditControl : public TrgControl {
public:
    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgEditControl", &TrgControl::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestEditControl>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Edit"; }
};

}  // namespace orvane::testing
