// Tests of controls painted on the engine's canvas as the designer shows them: a dialog page
// holding every kind drawn into a picture and into a PNG file, each control's area showing its
// widget and the space between them untouched.
#include "DialogTestSupport.h"
#include "dialogs/TrgStdControl.h"
#include "platform/canvas/PageFiles.h"
#include "platform/canvas/QtCanvas.h"
#include "tests/support/TemporaryDirectory.h"

#include <QImage>

#include <cstdlib>
#include <vector>

namespace orvane {
namespace {

using testing::ControlClassNames;
using testing::DialogTest;

constexpr QRgb kWhite = 0xFFFFFFFF;

// A dialog page with one control of each kind, one below the other, 30 pixels apart.
class ControlPaintingTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        page_ = &AddDialogPage(report_, "Page1");
        std::int32_t top = 10;
        for (const std::string& className : ControlClassNames()) {
            TrgView& view = AddControl(*page_, className, className.substr(3), 20, top);
            top += view.Height + 30;
        }
    }

    void drawPage(canvas::Canvas& canvas) {
        for (int i = 0; i < page_->Objects.Count(); ++i) page_->Objects[i].Draw(canvas);
    }

    // The share of pixels in `area` that are not white.
    static double inkIn(const QImage& image, const QRect& area) {
        int ink = 0;
        int all = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ++all;
                if (image.pixel(x, y) != kWhite) ++ink;
            }
        }
        return all == 0 ? 0.0 : static_cast<double>(ink) / all;
    }

    void expectControlsShown(const QImage& image) {
        for (int i = 0; i < page_->Objects.Count(); ++i) {
            const TrgView& view = page_->Objects[i];
            SCOPED_TRACE(view.Name());
            const QRect area(view.Left, view.Top, view.Width + 1, view.Height + 1);
            // Every control shows something over its area: its frame, face or text (the edit
            // boxes and lists are white inside, as the page is).
            EXPECT_GT(inkIn(image, area), 0.03);
            // Its outline is drawn: the button face around it, or its own frame.
            EXPECT_GT(inkIn(image, QRect(view.Left, view.Top, view.Width + 1, 1)), 0.5);
            // Nothing is drawn in the gap below it.
            EXPECT_EQ(inkIn(image, QRect(view.Left, view.Top + view.Height + 5, view.Width, 20)),
                      0.0);
        }
        // The edit box shows the window colour inside its frame, and its text in a dark colour.
        const TrgView& edit = *page_->FindObject("EditControl");
        const QRect inside(edit.Left + 3, edit.Top + 3, edit.Width - 6, edit.Height - 6);
        bool hasDarkText = false;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100) hasDarkText = true;
        EXPECT_TRUE(hasDarkText);
    }

    TrgReport report_;
    TrgPage* page_ = nullptr;
};

TEST_F(ControlPaintingTest, EveryKindIsDrawnAsItsWidgetLooks) {
    QImage image(400, 800, QImage::Format_ARGB32);
    image.fill(kWhite);
    {
        canvas::QtCanvas canvas(image);
        drawPage(canvas);
    }
    if (const char* keep = std::getenv("ORVANE_KEEP_CONTROL_PICTURE")) image.save(keep);
    expectControlsShown(image);
    // The button shows the button face around its caption.
    const TrgView& button = *page_->FindObject("ButtonControl");
    EXPECT_NE(image.pixel(button.Left + 4, button.Top + button.Height / 2), kWhite);
}

TEST_F(ControlPaintingTest, ADialogPageExportedToPngShowsItsControls) {
    orvane::testing::TemporaryDirectory directory;
    const std::string path = (directory.path() / "page.png").string();
    canvas::writePng(path, canvas::PageFileSetup{},
                     [this](canvas::Canvas& canvas) { drawPage(canvas); });
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    expectControlsShown(image.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(ControlPaintingTest, HiddenAndHugeControlsAreDrawnWithinBounds) {
    TrgView& edit = *page_->FindObject("EditControl");
    edit.SetPropValue("VISIBLE", Value::boolean(false));
    TrgView& memo = *page_->FindObject("MemoControl");
    memo.Width = 2'000'000'000;  // a damaged file: drawn stretched, never allocated at that size
    QImage image(400, 800, QImage::Format_ARGB32);
    image.fill(kWhite);
    {
        canvas::QtCanvas canvas(image);
        drawPage(canvas);
    }
    // The designer shows a hidden control too.
    EXPECT_GT(inkIn(image, QRect(edit.Left, edit.Top, edit.Width + 1, 1)), 0.5);
    EXPECT_GT(inkIn(image, QRect(memo.Left, memo.Top, 300, 1)), 0.5);
}

}  // namespace
}  // namespace orvane
