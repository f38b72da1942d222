// TrgPreviewTest.cpp: the preview embedded in a host's window: ShowPrepared connects it instead
// of opening a window, it borrows the window's page area (and tool bar when asked), raises
// OnPageChanged, turns the pages with the host's wheel three steps at a time, shows the scroll
// bars asked for, and gives the pages back when disconnected or destroyed.
#include "platform/gui/ModalWindow.h"
#include "preview/TrgPreview.h"
#include "tests/preview/PreviewFixture.h"

#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace orvane::testing {
namespace {

class TrgPreviewTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        host_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host_.get());
        preview_ = new TrgPreview(host_.get());
        layout->addWidget(preview_);
        host_->resize(800, 600);
        host_->show();
    }
    void TearDown() override {
        host_.reset();
        PreviewFixture::TearDown();
    }

    std::unique_ptr<QWidget> host_;
    TrgPreview* preview_ = nullptr;
    const gui::ScopedModalStartedHook noWindows_{[](QWidget* shown) {
        ADD_FAILURE() << "a window was shown";
        gui::endModal(shown, gui::mrCancel);
    }};
};

TEST_F(TrgPreviewTest, ShowPreparedConnectsTheEmbeddedPreview) {
    std::vector<int> changes;
    TrgReport report;
    addPages(report, 3);
    report.SetPreview(preview_);
    preview_->OnPageChanged = [&](TrgPreview& sender, int page) {
        EXPECT_EQ(&sender, preview_);
        changes.push_back(page);
    };
    report.ShowPrepared();  // no display needed: the host's window shows it
    QCoreApplication::processEvents();
    TrgPreviewForm& form = preview_->Form();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.PreviewPanel->parentWidget(), preview_);
    EXPECT_EQ(form.TopPanel->parentWidget(), &form);
    EXPECT_EQ(preview_->Page(), 1);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), 1);
    EXPECT_EQ(report.EMFPages.Count(), 0);
    EXPECT_EQ(form.HeldPages()->Count(), 3);

    form.PgDown->click();
    EXPECT_EQ(changes.back(), 2);
    EXPECT_EQ(preview_->Page(), 2);

    // The host window's wheel turns the pages, three steps at a time.
    form.VScrollBar->setValue(100);
    QWheelEvent wheel(QPointF(5, 5), QPointF(host_->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(host_.get(), &wheel);
    EXPECT_EQ(form.VScrollBar->value(), 130);

    press(form.ScrollBox1, Qt::Key_Escape);  // closes nothing here
    EXPECT_EQ(form.HeldPages()->Count(), 3);

    preview_->Disconnect();
    EXPECT_EQ(report.EMFPages.Count(), 3);
}

TEST_F(TrgPreviewTest, ToolbarAndScrollBarsAsAsked) {
    TrgReport report;
    addPages(report, 2);
    preview_->SetShowToolbar(true);
    preview_->Connect(report);
    TrgPreviewForm& form = preview_->Form();
    EXPECT_EQ(form.TopPanel->parentWidget(), preview_);
    EXPECT_TRUE(form.LoadBtn->isVisibleTo(form.Panel1));
    EXPECT_FALSE(form.HelpBtn->isVisibleTo(form.Panel1));  // never in an embedded preview
    EXPECT_FALSE(form.ExitBtn->isVisibleTo(form.Panel1));
    preview_->SetShowToolbar(false);
    EXPECT_EQ(form.TopPanel->parentWidget(), &form);

    const struct {
        TScrollStyle style;
        bool vertical;
        bool horizontal;
    } cases[] = {{TScrollStyle::ssNone, false, false},
                 {TScrollStyle::ssHorizontal, false, true},
                 {TScrollStyle::ssVertical, true, false},
                 {TScrollStyle::ssBoth, true, true}};
    for (const auto& c : cases) {
        preview_->SetScrollBars(c.style);
        EXPECT_EQ(form.RPanel->isVisibleTo(preview_), c.vertical) << int(c.style);
        EXPECT_EQ(form.BPanel->isVisibleTo(preview_), c.horizontal) << int(c.style);
        EXPECT_EQ(form.ScrollCorner->isVisibleTo(form.BPanel), c.vertical) << int(c.style);
    }
}

TEST_F(TrgPreviewTest, WhicheverGoesFirstNothingIsLost) {
    auto report = std::make_unique<TrgReport>();
    addPages(*report, 2);
    report->SetPreview(preview_);
    report->ShowPrepared();
    delete preview_;  // gives the pages back and leaves the report
    preview_ = nullptr;
    EXPECT_EQ(report->Preview(), nullptr);
    EXPECT_EQ(report->EMFPages.Count(), 2);

    preview_ = new TrgPreview(host_.get());
    report->SetPreview(preview_);
    report->ShowPrepared();
    report.reset();
    EXPECT_EQ(preview_->Form().HeldPages(), nullptr);
    EXPECT_EQ(preview_->Page(), 0);
    preview_->grab();
}

}  // namespace
}  // namespace orvane::testing
