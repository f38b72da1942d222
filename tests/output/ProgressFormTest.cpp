// ProgressFormTest.cpp: the progress window of builds, offscreen: its caption and lines while a
// two-pass report builds, and Cancel ending the build with no finished pages.
#include "engine/build/Preparation.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "output/TrgProgressForm.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "tools/orvane/ReportJson.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

class ProgressFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        InstallReportBuilding();
        // Off screen, as the tests run: the window is made without asking for a display.
        SetProgressWindowFactory([]() -> std::unique_ptr<TrgProgressWindow> {
            gui::ensureApplication();
            return std::make_unique<TrgProgressForm>();
        });
        tool::composeReportFile(ORVANE_FIXTURES_DIR "/reports/two-pass.json", report_);
        report_.Title = "Rows";
    }
    void TearDown() override {
        SetProgressWindowFactory({});
        FinalizeEngine();
    }
    TrgReport report_;
};

TEST_F(ProgressFormTest, ShowsThePassesAndClosesItselfWhenTheBuildEnds) {
    std::vector<std::string> captions;
    std::vector<std::string> firstLines;
    TrgProgressForm* shown = nullptr;
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        shown = dynamic_cast<TrgProgressForm*>(window);
        ASSERT_NE(shown, nullptr);
        captions.push_back(window->windowTitle().toStdString());
        firstLines.push_back(shown->Label1->text().toStdString());
    });
    EXPECT_TRUE(report_.Prepare());
    EXPECT_EQ(report_.EMFPages.Count(), 2);
    EXPECT_EQ(captions, std::vector<std::string>{"Preparing report - Rows"});
    EXPECT_EQ(firstLines, std::vector<std::string>{"Performing 1st pass:  1"});
}

TEST_F(ProgressFormTest, CancelEndsTheBuildWithoutPages) {
    gui::ScopedModalStartedHook hook([](QWidget* window) {
        auto* form = dynamic_cast<TrgProgressForm*>(window);
        ASSERT_NE(form, nullptr);
        form->Button1->click();
    });
    EXPECT_FALSE(report_.Prepare());
    EXPECT_EQ(report_.EMFPages.Count(), 0);
    EXPECT_FALSE(report_.FinalPass);
}

}  // namespace
}  // namespace orvane::testing
