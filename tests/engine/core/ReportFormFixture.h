// ReportFormFixture.h: what the report form tests share: a clean engine with a stand-in user
// answering message boxes, two test add-in kinds (one that counts ResolveReferences, one
// standing for the database lookup control), and helpers to save and load through bytes.
#pragma once

#include "CleanEngineTest.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgControl.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "platform/gui/PromptRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane::testing {

// An add-in kind that counts the ResolveReferences calls of all its objects.
class TestResolvingView : public TrgView {
public:
    static inline int resolveCalls = 0;

    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgResolvingView", &TrgView::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestResolvingView>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Resolving"; }
    void ResolveReferences() override { ++resolveCalls; }
};

// Stands for the database lookup control that older files name differently.
class TestLookupControl : public TrgControl {
public:
    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgDBLookupControl", &TrgControl::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestLookupControl>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "DBLookup"; }
};

class ReportFormTest : public CleanEngineTest {
protected:
    void SetUp() override {
        CleanEngineTest::SetUp();
        TestResolvingView::resolveCalls = 0;
        RegisterObject(TestResolvingView::StaticClass(), "", "");
        RegisterControl(TestLookupControl::StaticClass(), "", "");
    }

    static std::string save(const TrgReport& report) {
        TrgStreamWriter writer;
        report.SaveToStream(writer);
        return writer.TakeBytes();
    }
    static void load(TrgReport& report, const std::string& bytes) {
        TrgStreamReader reader(bytes);
        report.LoadFromStream(reader);
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : user.messageBoxes()) texts.push_back(box.text);
        return texts;
    }

    gui::PromptRecorder user;
};

}  // namespace orvane::testing
