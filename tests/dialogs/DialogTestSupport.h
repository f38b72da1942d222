// DialogTestSupport.h: what the dialog tests share: a clean engine with the control kinds
// registered, and a report whose first page is a dialog page holding one control of each kind.
#pragma once

#include "dialogs/Dialogs.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/Application.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {

// The stored class names of the ten kinds, in registration order.
inline const std::vector<std::string>& ControlClassNames() {
    static const std::vector<std::string> names = {
        "TrgLabelControl",    "TrgEditControl",        "TrgMemoControl",    "TrgButtonControl",
        "TrgCheckBoxControl", "TrgRadioButtonControl", "TrgListBoxControl", "TrgComboBoxControl",
        "TrgDateEditControl", "TrgDBLookupControl"};
    return names;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterDialogControls();
    }
    void TearDown() override {
        gui::setForceWidgets(false);
        FinalizeEngine();
    }

    // A new control of the class `className`, made as a loader makes it.
    static std::unique_ptr<TrgView> Create(const std::string& className) {
        return CreateObject(kObjectKindAddIn, className);
    }

    // Adds a dialog page called `name` to `report`.
    static TrgPage& AddDialogPage(TrgReport& report, const std::string& name) {
        TrgPage& page = report.Pages.Add();
        page.PageType = ptDialog;
        page.Name = name;
        return page;
    }

    // Adds a control of `className` called `name` at (left, top) to `page`.
    template <class Kind = TrgView>
    static Kind& AddControl(TrgPage& page, const std::string& className, const std::string& name,
                            std::int32_t left = 8, std::int32_t top = 8) {
        TrgView& view = page.Objects.Add(Create(className));
        view.SetName(name);
        view.Left = left;
        view.Top = top;
        return dynamic_cast<Kind&>(view);
    }

    text::ScopedLocaleSettings locale_{text::LocaleSettings::englishUS()};
};

}  // namespace orvane::testing
