// CrossDictionaryFormTest.cpp: the cross-tab's dictionary editor: the lines it starts from,
// OK storing the edited lines, and Cancel.
#include "addins/crosstab/TrgCrossDictionaryForm.h"

#include "CrossFormPictures.h"
#include "engine/core/EngineContext.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

class CrossDictionaryFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
    }
    void TearDown() override { FinalizeEngine(); }

    // Runs the editor on `dictionary_`; `act` sees the dialog and presses a button.
    bool edit(const std::function<void(TrgCrossDictionaryForm&)>& act) {
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgCrossDictionaryForm*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        return EditCrossTabDictionary(nullptr, dictionary_, memo_);
    }

    std::vector<std::string> memo_{"Orders", "CustNo+;", "OrderDate;", "Amount+;Weight+avg;"};
    std::vector<std::string> dictionary_;
};

TEST_F(CrossDictionaryFormTest, AnEmptyDictionaryStartsFromTheFieldsAndOkStoresTheEdits) {
    // Cancel leaves the dictionary empty, though the dialog showed the fields' lines.
    EXPECT_FALSE(edit([](TrgCrossDictionaryForm& form) {
        EXPECT_EQ(form.windowTitle(), "Dictionary editor");
        EXPECT_EQ(form.LinesM->toPlainText(), "CustNo=\nOrderDate=\nAmount+=\nWeight+avg=");
        KeepPicture(form, "dictionary-editor.png");
        form.findChild<QPushButton*>("CancelB")->click();
    }));
    EXPECT_TRUE(dictionary_.empty());

    EXPECT_TRUE(edit([](TrgCrossDictionaryForm& form) {
        form.LinesM->setPlainText("CustNo=Customer\nOrderDate=Date\nAmount+=Total amount\n");
        form.findChild<QPushButton*>("OkB")->click();
    }));
    EXPECT_THAT(dictionary_,
                ElementsAre("CustNo=Customer", "OrderDate=Date", "Amount+=Total amount"));

    // A dictionary with lines is shown as it is; OK without an edit changes nothing.
    EXPECT_FALSE(edit([](TrgCrossDictionaryForm& form) {
        EXPECT_EQ(form.LinesM->toPlainText(),
                  "CustNo=Customer\nOrderDate=Date\nAmount+=Total amount");
        form.findChild<QPushButton*>("OkB")->click();
    }));
    EXPECT_EQ(dictionary_.size(), 3u);
}

}  // namespace
}  // namespace orvane::testing
