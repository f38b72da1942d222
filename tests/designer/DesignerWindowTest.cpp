// DesignerWindowTest.cpp: the designer window offscreen: closing with and without changes and
// the question about them, saving an "Untitled" report, a host's save that refuses, adding a
// page and cancelling its options, pages deleted and moved with the sub-reports that print
// them, a template saved, a finished page saved as a file, the unit panel, and the settings
// and tool bars surviving a close.
#include "designer/DesignPages.h"
#include "designer/DesignUnits.h"
#include "designer/TrgDesigner.h"
#include "designer/TrgDesignerForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgSubReportView.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "platform/text/LocaleSettings.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TemporaryRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>

#include <filesystem>
#include <memory>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

// Each test gets a fresh engine, a one-page report set as the current report, a temporary registry
// and a temporary directory. The form is only created by open(), and questions_ collects the text
// of every message box shown.
class DesignerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        report_ = std::make_unique<TrgReport>();
        report_->Pages.Add();
        Engine().CurrentReport = report_.get();
    }
    void TearDown() override {
        // The form is destroyed first, then the report it was opened on, then the engine.
        window_.reset();
        report_.reset();
        FinalizeEngine();
    }
    TrgDesignerForm& open() {
        // Any previous form is replaced by a new, shown form in Full design mode over the
        // fixture's report.
        window_ = std::make_unique<TrgDesignerForm>(*report_, TrgDesignMode::Full);
        window_->show();
        return *window_;
    }
    // Answers every message box with `answer`, keeping the questions.
    gui::ScopedMessageBoxHandler answering(int answer) {
        // The handler stays active while the returned object lives. It records each box's text and
        // gives the same answer to all of them.
        return gui::ScopedMessageBoxHandler([this, answer](const gui::MessageBoxRequest& request) {
            questions_.push_back(request.text);
            return answer;
        });
    }
    // This adds a sub-report to page `page` that prints page index `printed`.
    TrgSubReportView& addSubReport(int page, int printed) {
        auto& sub = dynamic_cast<TrgSubReportView&>(
            report_->Pages[page].Objects.Add(CreateObject(kObjectKindSubReport, "")));
        sub.SubPageIndex = printed;
        return sub;
    }

    const TemporaryRegistry registry_;
    const TemporaryDirectory directory_;
    std::unique_ptr<TrgReport> report_;
    std::unique_ptr<TrgDesignerForm> window_;
    std::vector<std::string> questions_;
};

// An unmodified form closes without a question and with CloseResult 2. A modified form asks about
// "Untitled", and Cancel keeps it open. While a TrgDesigner with CloseQuery false exists, close
// asks nothing more. After Exit, answering No still closes with CloseResult 2.
TEST_F(DesignerWindowTest, ClosingAsksOnlyAboutChangesAndOnlyWithCloseQuery) {
    const auto handler = answering(gui::IDCANCEL);
    TrgDesignerForm& window = open();
    EXPECT_TRUE(window.close());  // not modified: no question
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(window.CloseResult, 2);

    window.show();
    window.SetModified(true);
    EXPECT_FALSE(window.close());  // Cancel keeps it open
    EXPECT_THAT(questions_, ElementsAre("Save changes to Untitled?"));
    {
        TrgDesigner designer;
        designer.CloseQuery = false;
        EXPECT_TRUE(window.close());
        EXPECT_EQ(questions_.size(), 1u);
    }
    window.show();
    const auto no = answering(gui::IDNO);
    window.Exit();
    EXPECT_EQ(window.CloseResult, 2);  // No: closed with 2 even after Exit
}

// The name asked for on a first save is "Untitled". The answer "sales.txt" with index 0 is saved
// as "sales.rgf", which becomes the file name and clears the modified flag.
TEST_F(DesignerWindowTest, SaveOnUntitledAsksForANameAndAHostMayRefuse) {
    TrgDesignerForm& window = open();
    EXPECT_EQ(window.DesignFileName, "Untitled");
    std::vector<std::string> asked;
    window.AskSaveFile = [&](const std::string&, const std::string& name) {
        asked.push_back(name);
        return std::optional<TrgDesignFileAnswer>(
            TrgDesignFileAnswer{(directory_.path() / "sales.txt").string(), 0});
    };
    window.SetModified(true);
    EXPECT_TRUE(window.SaveReport());
    EXPECT_THAT(asked, ElementsAre("Untitled"));
    const std::string saved = (directory_.path() / "sales.rgf").string();
    EXPECT_EQ(window.DesignFileName, saved);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(window.IsModified());

    // A host's save that refuses: still modified, and Yes to the question keeps the window.
    TrgDesigner designer;
    // This host save handler sets ok to false, so answering Yes to the close question fails the
    // save, and the form stays open and modified.
    designer.OnSaveReport = [](TrgReport&, std::string&, bool, bool& ok) { ok = false; };
    window.SetModified(true);
    const auto yes = answering(gui::IDYES);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(window.isVisible());
}

// Answering with index 1 saves a template as "letter.rgt", and the form's file name stays
// "Untitled". The loop presses Cancel first and then OK in the template dialog, and only OK writes
// the file and clears the modified flag.
TEST_F(DesignerWindowTest, SavingATemplateKeepsTheFileNameAndIsASaveOnlyWhenNotCancelled) {
    TrgDesignerForm& window = open();
    window.AskSaveFile = [this](const std::string&, const std::string&) {
        return std::optional<TrgDesignFileAnswer>(
            TrgDesignFileAnswer{(directory_.path() / "letter.rgf").string(), 1});
    };
    const std::string templateFile = (directory_.path() / "letter.rgt").string();
    for (const char* button : {"CancelB", "OkB"}) {
        // Each time a modal dialog starts, this fills Memo1 if the dialog has one and clicks the
        // named button. The description typed here is what LoadTemplate reads back.
        gui::ScopedModalStartedHook hook([button](QWidget* dialog) {
            if (auto* memo = dialog->findChild<QPlainTextEdit*>("Memo1"))
                memo->setPlainText("Business letter");
            dialog->findChild<QPushButton*>(button)->click();
        });
        window.SetModified(true);
        const bool saved = window.SaveReportAs();
        EXPECT_EQ(saved, std::string(button) == "OkB");
        EXPECT_EQ(window.IsModified(), !saved);
        EXPECT_EQ(std::filesystem::exists(templateFile), saved);
        EXPECT_EQ(window.DesignFileName, "Untitled");
    }
    std::vector<std::string> description;
    TrgPictureData picture;
    report_->LoadTemplate(templateFile, description, picture, false);
    EXPECT_THAT(description, ElementsAre("Business letter"));
}

// In page-edit mode a new report cannot be started. Saving clears the form's modified flag but
// leaves report_->Modified set.
TEST_F(DesignerWindowTest, AFinishedPageSavedAsAFileStaysChangedForThePreview) {
    window_ = std::make_unique<TrgDesignerForm>(*report_, TrgDesignMode::PageEdit);
    TrgDesignerForm& window = *window_;
    EXPECT_FALSE(window.Action("FileBtn1")->isEnabled());  // no new report while editing a page
    EXPECT_EQ(window.DesignFileName, "Untitled");
    window.AskSaveFile = [this](const std::string&, const std::string&) {
        return std::optional<TrgDesignFileAnswer>(
            TrgDesignFileAnswer{(directory_.path() / "page").string(), 0});
    };
    window.SetModified(true);
    EXPECT_TRUE(window.SaveReport());
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(report_->Modified);  // the preview still asks whether to keep the page
}

TEST_F(DesignerWindowTest, AddPageThenCancelLeavesThePagesAsTheyWere) {
    TrgDesignerForm& window = open();
    // Cancel is pressed in every dialog the page options open, so AddPage changes neither the
    // pages, the tabs nor the modified flag.
    gui::ScopedModalStartedHook hook([](QWidget* dialog) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Cancel") button->click();
    });
    window.AddPage();
    EXPECT_EQ(report_->Pages.Count(), 1);
    EXPECT_EQ(window.Tabs().count(), 1);
    EXPECT_FALSE(window.IsModified());
}

// With four pages, page 0 holds one sub-report printing page 2, which gives tab 2 its label, and
// another printing page 3.
TEST_F(DesignerWindowTest, PagesDeletedAndMovedTakeTheirSubReportsAlong) {
    report_->Pages.Add();
    report_->Pages.Add();
    report_->Pages.Add();  // four pages
    TrgSubReportView& toThird = addSubReport(0, 2);
    toThird.SetName("SubReport1");
    addSubReport(0, 3);
    TrgDesignerForm& window = open();
    EXPECT_EQ(window.Tabs().tabText(2), "SubReport1");
    EXPECT_EQ(window.Tabs().tabText(1), "Page2");

    // The first tab dragged onto the third: the old second and third pages come first.
    TrgPage* second = &report_->Pages[1];
    TrgPage* third = &report_->Pages[2];
    QTabBar& tabs = window.Tabs();
    // A press on the centre of tab 0 and a release on tab 2 move the pages from [0, 1, 2, 3] to
    // [1, 2, 0, 3].
    const QPoint from = tabs.tabRect(0).center();
    const QPoint to = tabs.tabRect(2).center();
    QMouseEvent press(QEvent::MouseButtonPress, from, tabs.mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&tabs, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, to, tabs.mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&tabs, &release);
    EXPECT_EQ(&report_->Pages[0], second);
    EXPECT_EQ(&report_->Pages[1], third);
    auto& moved = dynamic_cast<TrgSubReportView&>(report_->Pages[2].Objects[0]);
    // The sub-report now printing index 1 sits on the moved page, at index 2, which is also the
    // current page.
    EXPECT_EQ(moved.SubPageIndex, 1);  // it printed the third page, now the second
    EXPECT_EQ(window.PageIndex(), 2);
    EXPECT_TRUE(window.IsModified());

    // Deleting the page a sub-report prints deletes that sub-report, renumbers the other.
    window.DeletePage(1);
    EXPECT_EQ(report_->Pages.Count(), 3);
    ASSERT_EQ(report_->Pages[1].Objects.Count(), 1);
    EXPECT_EQ(dynamic_cast<TrgSubReportView&>(report_->Pages[1].Objects[0]).SubPageIndex, 2);
    EXPECT_EQ(window.Tabs().count(), 3);
}

// The memo at 18;36 is first shown as raw units. A double click on the panel switches to
// millimetres, giving 5,00 and 10,00 with the Russian comma.
TEST_F(DesignerWindowTest, UnitPanelCyclesAndShowsMillimetresWithTheLocaleSeparator) {
    const text::ScopedLocaleSettings comma(text::LocaleSettings::russian());
    TrgDesignerForm& window = open();
    TrgView& memo = report_->Pages[0].Objects.Add(CreateObject(kObjectKindMemo, ""));
    memo.Left = 18;
    memo.Top = 36;
    window.SetPage(0);
    window.Surface().Selection()->SelectOnly(memo);
    window.Surface().OnSelectionChanged();
    EXPECT_EQ(window.Status().Position, "18;36");
    auto* panel = window.findChild<QLabel*>("UnitsPanel");
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(10, 5), QPointF(10, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &click);
    EXPECT_EQ(window.Status().Units, "MM");
    EXPECT_EQ(window.Status().Position, "5,00; 10,00");
}

// The grid is turned off, the grid size is set to 18, and the alignment bar and inspector are
// hidden. Destroying the form without close() is enough for a new form to show all of these, while
// Panel2 stays visible.
TEST_F(DesignerWindowTest, SettingsSurviveACloseAndReopen) {
    {
        TrgDesignerForm& window = open();
        window.Action("GB1")->trigger();  // the grid off
        window.Settings().GridSize = 18;
        window.findChild<QToolBar*>("Panel5")->hide();  // the alignment palette
        window.findChild<QDockWidget*>("TrgInspForm")->hide();
        window_.reset();
    }
    TrgDesignerForm& again = open();
    EXPECT_FALSE(again.Surface().GridShow);
    EXPECT_EQ(again.Surface().GridSize, 18);
    EXPECT_FALSE(again.Action("GB1")->isChecked());
    EXPECT_FALSE(again.findChild<QToolBar*>("Panel5")->isVisible());
    EXPECT_TRUE(again.findChild<QToolBar*>("Panel2")->isVisible());
    EXPECT_FALSE(again.findChild<QDockWidget*>("TrgInspForm")->isVisible());
}

}  // namespace
}  // namespace orvane::testing
