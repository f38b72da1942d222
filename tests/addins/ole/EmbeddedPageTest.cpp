// EmbeddedPageTest.cpp: one finished page with an embedded metafile, an embedded PDF document
// and an object without a document beside every kind of shape, read back from the page stream
// and drawn at 192 dpi. ORVANE_KEEP_EMBEDDED_PICTURE=<file.png> keeps the picture for a look.
#include "addins/ole/OlePackage.h"
#include "addins/ole/OlePresentation.h"
#include "addins/ole/TrgOLEView.h"
#include "addins/shapes/ShapeObjects.h"
#include "addins/shapes/TrgCheckBoxView.h"
#include "addins/shapes/TrgRoundRectView.h"
#include "addins/shapes/TrgShapeView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/FinishedPageDrawing.h"
#include "tests/addins/ole/OleTestDocuments.h"
#include "tests/addins/shapes/ShapeCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvane::testing {
namespace {

constexpr int kDpi = 192;
// Device pixels per design unit (18 units = 5 mm).
constexpr double kScale = pixelsPerUnit(kDpi);

class EmbeddedPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterShapeObjects();
        RegisterOleObject();
    }
    void TearDown() override {
        UnregisterOleObject();
        UnregisterShapeObjects();
        FinalizeEngine();
    }
};

TEST_F(EmbeddedPageTest, ShapesAndEmbeddedDocumentsOnOnePage) {
    TrgReport report;
    TrgPage sheet(9, 2100, 2970, -1, kPortrait);
    report.EMFPages.Insert(0, sheet);
    std::string& stream = report.EMFPages[0].Stream;

    printEveryShape(stream, 20, 60);
    TrgCheckBoxView box;
    place(box, 20, 100, 30, 30);
    box.CheckStyle = csCheck;
    box.Memo = {"1"};
    box.PrintToPage(stream);
    TrgRoundRectView rounded;
    place(rounded, 80, 100, 200, 50);
    rounded.Memo = {"Rounded rectangle"};
    rounded.FillColor = kYellow;
    rounded.WorkLines = rounded.Memo;
    AppendPageRecord(stream, rounded);

    TrgOLEView metafile;
    place(metafile, 20, 180, 200, 100);
    metafile.FrameTyp = 15;
    metafile.Document = TrgOleDocument{
        kOleAspectContent,
        storageWith(
            {{"\x02OlePres000", presentationStream(kClipboardMetafilePict, 1, halvesMetafile())}})};
    metafile.PrintToPage(stream);
    const std::string pdf = halvesPdf();
    TrgOLEView document;
    place(document, 240, 180, 200, 100);
    document.FrameTyp = 15;
    document.Document =
        MakePackageDocument({"plan.pdf", "/tmp/plan.pdf", Bytes(pdf.begin(), pdf.end())});
    document.PrintToPage(stream);
    TrgOLEView empty;
    place(empty, 460, 180, 100, 60);
    empty.FrameTyp = 15;
    empty.PrintToPage(stream);

    const int width = 2100 * kDpi * 10 / 254 / 10;
    const QImage image = drawnFirstPage(report, kDpi, width, width / 2);
    if (const char* keep = std::getenv("ORVANE_KEEP_EMBEDDED_PICTURE")) image.save(keep);

    const auto at = [&](int x, int y) {
        return pixel(image, static_cast<int>(x * kScale + 0.5), static_cast<int>(y * kScale + 0.5));
    };
    EXPECT_EQ(at(50, 50), kRed);   // the rectangle
    EXPECT_EQ(at(70, 230), kRed);  // the metafile's left half
    EXPECT_EQ(at(170, 230), kBlue);
    EXPECT_EQ(at(290, 230), kBlue);  // the PDF page's left half
    EXPECT_EQ(at(390, 230), kWhite);
    // The empty object's mark, 16 pixels square, 1 pixel right of and 2 below its corner.
    int grey = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            grey += pixel(image, static_cast<int>(460 * kScale) + x,
                          static_cast<int>(180 * kScale) + y) == kGrey
                        ? 1
                        : 0;
    EXPECT_GE(grey, 40);
}

}  // namespace
}  // namespace orvane::testing
