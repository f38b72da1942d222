// PageSearchTest.cpp: finding texts on finished pages in the order the preview's Find and F3
// take them, and the search dialog, driven offscreen.
#include "preview/PageSearch.h"
#include "preview/TrgPreviewSearchForm.h"

#include "engine/core/EngineContext.h"
#include "platform/gui/ModalWindow.h"
#include "tests/output/FinishedPages.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::testing {
namespace {

class PageSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        // Page 2 holds the word twice, page 3 once.
        AddFinishedPages(report_, 3);
        AddFinishedText(report_, 0, 40, 40, "Orders of March");
        AddFinishedText(report_, 1, 40, 40, "Total of Berlin");
        AddFinishedText(report_, 1, 40, 100, "TOTAL of Oslo");
        AddFinishedText(report_, 2, 40, 60, "Grand total");
    }
    void TearDown() override { FinalizeEngine(); }

    // The pages and tops of every find from the search's position on.
    std::vector<std::pair<int, int>> findAll(TrgPageSearch search) {
        std::vector<std::pair<int, int>> finds;
        while (const std::optional<TrgFoundText> found = FindNextText(report_.EMFPages, search))
            finds.emplace_back(found->Page + 1, found->Bounds.top);
        return finds;
    }

    TrgReport report_;
};

TEST_F(PageSearchTest, FindsEachTextInTurnAndGoesOnToLaterPages) {
    // Ignoring case: both texts of page 2, one after the other, then page 3.
    auto finds = findAll({"total", false});
    ASSERT_EQ(finds.size(), 3u);
    EXPECT_EQ(finds[0].first, 2);
    EXPECT_EQ(finds[1].first, 2);
    EXPECT_LT(finds[0].second, finds[1].second);  // the upper text first
    EXPECT_EQ(finds[2].first, 3);

    // Case-sensitive: only "TOTAL".
    finds = findAll({"TOTAL", true});
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].first, 2);

    // From page 3 on, and nothing for a text no page holds or an empty one.
    EXPECT_EQ(findAll({"total", false, 2}).size(), 1u);
    EXPECT_TRUE(findAll({"Paris", false}).empty());
    EXPECT_TRUE(findAll({"", false}).empty());

    // A find's bounds lie where its object stands on the sheet.
    TrgPageSearch search{"Grand", false};
    const auto found = FindNextText(report_.EMFPages, search);
    ASSERT_TRUE(found.has_value());
    EXPECT_GE(found->Bounds.left, 40);
    EXPECT_GE(found->Bounds.top, 60);
    EXPECT_LT(found->Bounds.top, 80);
    // The pages' objects are not kept after the search.
    for (int i = 0; i < report_.EMFPages.Count(); ++i) EXPECT_EQ(report_.EMFPages[i].Page, nullptr);
}

TEST_F(PageSearchTest, TheDialogAsksForTextCaseAndOrigin) {
    TrgSearchRequest request{"old", false, true};
    {
        gui::ScopedModalStartedHook hook([](QWidget* window) {
            auto* form = dynamic_cast<TrgPreviewSearchForm*>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle().toStdString(), "Find text");
            EXPECT_EQ(form->Edit1->text().toStdString(), "old");
            EXPECT_TRUE(form->RB1->isChecked());
            form->Edit1->setText("Total");
            form->CB1->setChecked(true);
            form->RB2->setChecked(true);
            form->Button1->click();
        });
        ASSERT_TRUE(AskSearch(request));
    }
    EXPECT_EQ(request.Text, "Total");
    EXPECT_TRUE(request.CaseSensitive);
    EXPECT_FALSE(request.FromFirstPage);

    gui::ScopedModalStartedHook cancel(
        [](QWidget* window) { dynamic_cast<TrgPreviewSearchForm*>(window)->Button2->click(); });
    EXPECT_FALSE(AskSearch(request));
    EXPECT_EQ(request.Text, "Total");
}

}  // namespace
}  // namespace orvane::testing
