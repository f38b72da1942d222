// PageAreaPictureTest.cpp: the page area as it appears: a report built from
// tests/fixtures/reports/two-pass.json at page width and at two pages, checked on its pixels
// (grey around white sheets with black borders and shadows, text on the sheets, a find framed
// by inverting it), and drawn at twice the device pixels for a high-resolution screen.
//
// With ORVANE_PREVIEW_PICTURES naming a folder, the pictures are also written there
// (preview-pagewidth.png, preview-twopages.png, preview-highdpi.png) to be looked at.
#include "engine/build/Preparation.h"
#include "platform/gui/ModalWindow.h"
#include "preview/PagePainting.h"
#include "preview/TrgPreviewSearchForm.h"
#include "tests/preview/PreviewFixture.h"
#include "tools/orvane/ReportJson.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegion>

#include <cstdlib>
#include <filesystem>

namespace orvane::testing {
namespace {

class PageAreaPictureTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        InstallReportBuilding();
        report_.ShowProgress = false;
        tool::composeReportFile(std::string(ORVANE_FIXTURES_DIR) + "/reports/two-pass.json",
                                report_);
        ASSERT_TRUE(report_.Prepare());
        ASSERT_GE(report_.EMFPages.Count(), 2);
    }

    // Writes `picture` into the folder ORVANE_PREVIEW_PICTURES names, if it names one.
    static void keep(const QImage& picture, const char* name) {
        const char* folder = std::getenv("ORVANE_PREVIEW_PICTURES");
        if (folder == nullptr || *folder == '\0') return;
        picture.save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
    }

    // How many pixels of `rect` (clipped to the picture) are darker than mid-grey.
    static int darkPixels(const QImage& picture, QRect rect) {
        rect &= picture.rect();
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (qGray(picture.pixel(x, y)) < 100) ++dark;
        return dark;
    }

    static QRect onScreen(const TrgPreviewForm& window, const canvas::Rect& r) {
        return QRect(r.left + window.OffsetLeft, r.top + window.OffsetTop, r.width(), r.height());
    }

    TrgReport report_;
};

TEST_F(PageAreaPictureTest, PageWidthAndTwoPagesOnTheirPixels) {
    TrgPreviewForm& window = openWindow(report_, {1000, 760});
    window.SelectZoom(1);
    // The find framed: "Row 3" inverted where it stands.
    {
        const gui::ScopedModalStartedHook hook([](QWidget* shown) {
            auto* form = dynamic_cast<TrgPreviewSearchForm*>(shown);
            ASSERT_NE(form, nullptr);
            form->Edit1->setText("Row 3");
            form->Button1->click();
        });
        window.FindText();
    }
    ASSERT_TRUE(window.Found.has_value());
    const QImage pageWidth = window.grab().toImage();
    keep(pageWidth, "preview-pagewidth.png");
    const QImage area = window.TrgPBox->grab().toImage();
    const QRect sheet = onScreen(window, (*window.HeldPages())[0].PreviewRect);

    EXPECT_EQ(area.pixel(2, 2), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(area.pixel(sheet.left(), sheet.top() + 100), qRgb(0, 0, 0));       // border
    EXPECT_EQ(area.pixel(sheet.right() + 1, sheet.top() + 100), qRgb(0, 0, 0));  // shadow
    EXPECT_EQ(area.pixel(sheet.right() + 1, sheet.top()), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(area.pixel(sheet.left() + 3, sheet.top() + 3), qRgb(0xFF, 0xFF, 0xFF));
    // Text on the first rows; the find is a dark block, its text light within it.
    const double zoom = window.Zoom;
    EXPECT_GT(darkPixels(area, QRect(sheet.left() + int(20 * zoom), sheet.top() + 2,
                                     int(300 * zoom), int(60 * zoom))),
              20);
    const canvas::Rect found = window.Found->Bounds;
    const QRect frame(sheet.left() + int(found.left * zoom) + 1,
                      sheet.top() + int(found.top * zoom) + 1, int(found.width() * zoom) - 2,
                      int(found.height() * zoom) - 2);
    EXPECT_GT(darkPixels(area, frame), frame.width() * frame.height() / 2);

    window.SelectZoom(3);
    const QImage twoPages = window.grab().toImage();
    keep(twoPages, "preview-twopages.png");
    const QImage both = window.TrgPBox->grab().toImage();
    const QRect left = onScreen(window, (*window.HeldPages())[0].PreviewRect);
    const QRect right = onScreen(window, (*window.HeldPages())[1].PreviewRect);
    EXPECT_EQ(left.top(), right.top());
    EXPECT_EQ(both.pixel(left.right() + 5, left.top() + 50), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(both.pixel(right.left() + 3, right.top() + 3), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_GT(darkPixels(both, QRect(right.left() + 5, right.top() + 2, right.width() / 2,
                                     int(60 * window.Zoom))),
              10);
}

TEST_F(PageAreaPictureTest, AHighResolutionScreenGetsTwiceThePixels) {
    TrgPreviewForm& window = openWindow(report_, {800, 600});
    window.SelectZoom(100);
    const QSize size = window.TrgPBox->size();
    QImage doubled(size * 2, QImage::Format_RGB32);
    doubled.setDevicePixelRatio(2);
    {
        QPainter painter(&doubled);
        const TrgPageAreaView view{
            window.HeldPages(), {window.OffsetLeft, window.OffsetTop}, window.Zoom, std::nullopt};
        EXPECT_TRUE(
            PaintPageArea(painter, QRegion(QRect(QPoint(0, 0), size)), size, view, 2.0).empty());
    }
    keep(doubled, "preview-highdpi.png");
    const canvas::Rect sheet = (*window.HeldPages())[0].PreviewRect;
    const int x = 2 * (sheet.left + window.OffsetLeft);
    const int y = 2 * (sheet.top + window.OffsetTop);
    // The border is one screen pixel: two device pixels.
    EXPECT_EQ(doubled.pixel(x - 1, y + 100), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(doubled.pixel(x, y + 100), qRgb(0, 0, 0));
    EXPECT_EQ(doubled.pixel(x + 1, y + 100), qRgb(0, 0, 0));
    EXPECT_EQ(doubled.pixel(x + 2, y + 100), qRgb(0xFF, 0xFF, 0xFF));
    // The first rows' text, drawn with four times the pixels of the screen's.
    const QImage single = window.TrgPBox->grab().toImage();
    const QRect text(sheet.left + window.OffsetLeft + 20, sheet.top + window.OffsetTop + 2, 300,
                     40);
    const int singleDark = darkPixels(single, text);
    const int doubledDark = darkPixels(doubled, QRect(text.topLeft() * 2, text.size() * 2));
    EXPECT_GT(singleDark, 20);
    EXPECT_GT(doubledDark, 2 * singleDark);
}

}  // namespace
}  // namespace orvane::testing
