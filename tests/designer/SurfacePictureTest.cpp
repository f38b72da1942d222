// SurfacePictureTest.cpp: the surface's picture of a page with objects of several kinds, some
// selected: the grid, the objects, the handles and the rubber band where they belong. The
// pictures are kept in the directory ORVANE_KEEP_DESIGNER_PICTURES names, for a look.
#include "tests/designer/SurfaceFixture.h"

#include "engine/core/model/TrgMemoView.h"

#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace orvane::testing {
namespace {

class SurfacePictureTest : public SurfaceFixture {
protected:
    QImage picture() { return surface_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Keeps `image` as `name` in the directory ORVANE_KEEP_DESIGNER_PICTURES names, if any.
void keep(const QImage& image, const char* name) {
    if (const char* directory = std::getenv("ORVANE_KEEP_DESIGNER_PICTURES"))
        image.save(QString::fromLocal8Bit(directory) + QLatin1Char('/') + QLatin1String(name));
}

bool isWhite(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

TEST_F(SurfacePictureTest, PageWithSelectedObjectsOfSeveralKinds) {
    addBand(kBandPageHeader, 40, 60);
    TrgView& title = add(kObjectKindMemo, 56, 56, 240, 24);
    title.Memo = {"Sales by region"};
    title.FrameTyp = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
    addBand(kBandMasterData, 120, 40);
    TrgView& field = add(kObjectKindMemo, 56, 128, 160, 18);
    field.Memo = {"[Orders.\"Amount\"]"};
    field.Script = {"if [Orders.\"Amount\"] > 100 then Visible := 0"};
    dynamic_cast<TrgMemoView&>(field).HighlightCondition = "[Orders.\"Amount\"] < 0";
    TrgView& line = add(kObjectKindLine, 56, 170, 400, 0);
    TrgView& photo = add(kObjectKindPicture, 500, 40, 120, 90);
    add(kObjectKindSubReport, 300, 220, 200, 40);
    TrgDesignSelection& selection = *surface_->Selection();
    selection.Select(title, true);
    selection.Select(line, true);
    selection.Select(photo, true);

    const QImage image = picture();
    ASSERT_FALSE(image.isNull());
    keep(image, "designer-selected.png");

    // Grid dots on empty page area, every 8 units.
    EXPECT_FALSE(isWhite(image, 8, 400));
    EXPECT_TRUE(isWhite(image, 9, 400));
    // Handles: the title's top-left corner dot is inverted, the unselected field has none.
    EXPECT_FALSE(isWhite(image, 54, 54));
    EXPECT_TRUE(isWhite(image, 54 + 160, 128 + 18 + 2));
    // The picture is the resize anchor (largest right edge): its bottom-right handle shows
    // 0x808000 (red in the lowest byte) on the white page.
    EXPECT_EQ(image.pixel(620 + 2, 130 + 2), qRgb(0x00, 0x80, 0x80));
    // The selection's handles leave the page's own drawing alone elsewhere.
    EXPECT_TRUE(isWhite(image, 700, 700));
    // The field's script mark at its top-left corner, its highlight mark below it.
    EXPECT_FALSE(isWhite(image, 56 + 1, 128 + 1));
    EXPECT_EQ(image.pixel(56 + 4, 128 + 14), qRgb(255, 230, 0));
}

TEST_F(SurfacePictureTest, MovingAndResizingShowContentsOrOutlines) {
    TrgView& title = add(kObjectKindMemo, 56, 56, 240, 24);
    title.Memo = {"Sales by region"};
    title.FrameTyp = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
    TrgView& photo = add(kObjectKindPicture, 56, 120, 120, 90);
    surface_->Selection()->SelectAll();

    // With contents shown, the objects are drawn where each step puts them.
    mouse(QEvent::MouseButtonPress, {100, 60});
    mouse(QEvent::MouseMove, {140, 100});
    const QImage moving = picture();
    keep(moving, "designer-moving.png");
    EXPECT_FALSE(isWhite(moving, 56 + 40, 56 + 40 + 12));  // the title's left frame, moved
    mouse(QEvent::MouseButtonRelease, {140, 100});
    EXPECT_EQ(rectOf(title), std::make_tuple(96, 96, 240, 24));

    // Outlines only: the page stays as it was under silver outlines of the new places.
    surface_->ShowContentsWhileDragging = false;
    surface_->GridShow = false;
    surface_->Selection()->SelectOnly(photo);
    mouse(QEvent::MouseButtonPress, {176 + 40, 210 + 40});  // its bottom-right handle
    mouse(QEvent::MouseMove, {176 + 80, 210 + 80});
    const QImage resizing = picture();
    keep(resizing, "designer-resizing.png");
    EXPECT_EQ(rectOf(photo), std::make_tuple(96, 160, 160, 130));
    EXPECT_FALSE(isWhite(resizing, 96 + 120 - 2, 160 + 90));  // its old corner mark still drawn
    EXPECT_EQ(resizing.pixel(96 + 160, 160 + 50), qRgb(0x3F, 0x3F, 0x3F));  // silver XOR white
    mouse(QEvent::MouseButtonRelease, {176 + 80, 210 + 80});
    EXPECT_TRUE(isWhite(picture(), 96 + 120 - 2, 160 + 90));
}

TEST_F(SurfacePictureTest, RubberBandShowsWhileDraggedAndHandlesHideUntilRelease) {
    surface_->GridShow = false;
    TrgView& memo = add(kObjectKindMemo, 200, 200, 96, 18);
    surface_->Selection()->SelectOnly(memo);
    EXPECT_FALSE(isWhite(picture(), 198, 198));  // handle, outside the object

    mouse(QEvent::MouseButtonPress, {500, 500});
    mouse(QEvent::MouseMove, {560, 540});
    const QImage dragging = picture();
    EXPECT_FALSE(isWhite(dragging, 530, 500));         // the band's top edge
    EXPECT_TRUE(isWhite(dragging, 530, 520));          // its inside
    EXPECT_TRUE(isWhite(dragging, 200 - 2, 200 - 2));  // no handles while a button is down
    mouse(QEvent::MouseButtonRelease, {560, 540});
    EXPECT_TRUE(isWhite(picture(), 530, 500));
}

TEST_F(SurfacePictureTest, ColumnsAreOutlinedAndDialogPagesShowTheirColour) {
    surface_->GridShow = false;
    page_->ColumnCount = 2;
    page_->ColumnGap = 20;
    const int left = page_->UsableLeft();
    const int width = (page_->UsableRight() - left - 20) / 2;
    const QImage columns = picture();
    // Dotted edges: some of the pixels down the first column's right edge are drawn, none in
    // the gap beside it.
    auto drawnDown = [&](int x) {
        int drawn = 0;
        for (int y = 400; y < 420; ++y) drawn += isWhite(columns, x, y) ? 0 : 1;
        return drawn;
    };
    EXPECT_GT(drawnDown(left + width - 1), 0);
    EXPECT_EQ(drawnDown(left + width + 10), 0);

    page_->PageType = ptDialog;
    page_->FormWidth = 300;
    page_->FormHeight = 200;
    surface_->SetPage(*page_);
    EXPECT_EQ(surface_->size(), QSize(300, 200));
    EXPECT_EQ(picture().pixel(150, 100), qRgb(212, 208, 200));  // the button face
}

TEST_F(SurfacePictureTest, ObjectsRemovedFromThePageLeaveTheSelection) {
    add(kObjectKindMemo, 80, 80, 96, 18);
    TrgView& second = add(kObjectKindMemo, 80, 200, 96, 18);
    surface_->Selection()->SelectAll();
    page_->Delete(0);
    EXPECT_EQ(surface_->Selection()->Count(), 1);
    picture();                                // handles of the object left only
    key(Qt::Key_Right, Qt::ControlModifier);  // moves what is still there
    EXPECT_EQ(second.Left, 81);
    EXPECT_EQ(surface_->Selection()->ResizeAnchor(), nullptr);
}

}  // namespace
}  // namespace orvane::testing
