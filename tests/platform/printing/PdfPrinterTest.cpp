// PdfPrinterTest.cpp: the PDF file printer: its papers and geometry, sheet formats it takes
// and refuses, documents written sheet by sheet, and what an aborted or failed document leaves
// (nothing). Also the page set-up dialog, ended through the modal-window hook.
#include "platform/gui/ModalWindow.h"
#include "platform/printing/PrintDocument.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrintingError.h"
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>

namespace orvane::printing {
namespace {

using orvane::testing::directoryEntries;
using orvane::testing::pdfPageCount;
using orvane::testing::readFile;
using orvane::testing::TemporaryDirectory;

// Each test gets its own temporary directory, so filesLeft sees only the files that test wrote.
class PdfPrinterTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char* name) const { return directory_.path() / name; }
    // The PDF printer is pointed at a file in the test's directory, by default out.pdf.
    std::unique_ptr<Printer> pdfPrinter(const char* name = "out.pdf") const {
        return Printer::pdfFile(file(name).string());
    }
    // Files in the test's directory, to see that nothing is left behind.
    std::vector<std::string> filesLeft() const { return directoryEntries(directory_.path()); }

private:
    TemporaryDirectory directory_{"orvane-printing"};
};

// This is a linear search by paper code, and it returns null when no paper has the code.
const PaperSize* findPaper(const Printer& printer, std::int32_t code) {
    for (const PaperSize& paper : printer.papers()) {
        if (paper.code == code) return &paper;
    }
    return nullptr;
}

// Sizes are in tenths of a millimetre, so 2100 x 2970 is A4's 210 x 297 mm. Every listed code lies
// strictly between 0 and kCustomPaperCode, so the custom code never names a listed paper.
TEST_F(PdfPrinterTest, OffersTheStandardPapersWithExactSizesAndNoBins) {
    auto printer = pdfPrinter();
    EXPECT_TRUE(printer->isPdfFile());
    EXPECT_TRUE(printer->bins().empty());
    EXPECT_EQ(printer->resolution(), 1200);
    struct Case {
        std::int32_t code, width, height;
    };
    for (const Case& c : {Case{9, 2100, 2970}, Case{1, 2159, 2794}, Case{11, 1480, 2100},
                          Case{5, 2159, 3556}, Case{8, 2970, 4200}}) {
        const PaperSize* paper = findPaper(*printer, c.code);
        ASSERT_NE(paper, nullptr) << c.code;
        EXPECT_EQ(paper->width, c.width) << c.code;
        EXPECT_EQ(paper->height, c.height) << c.code;
        EXPECT_FALSE(paper->name.empty());
    }
    for (const PaperSize& paper : printer->papers()) {
        EXPECT_GT(paper.code, 0);
        EXPECT_LT(paper.code, kCustomPaperCode);
    }
    EXPECT_EQ(printer->sheetFormat(), SheetFormat{});  // A4 portrait, one copy
}

// Sheet size is millimetres over 25.4, times 1200, rounded. For example, 210 mm gives 9921.26, so
// 9921, and 297 mm gives 14031.5, so 14031. The printable size only has to come within 5 pixels of
// the sheet.
TEST_F(PdfPrinterTest, GeometryFollowsPaperAndOrientation) {
    auto printer = pdfPrinter();
    // 210 x 297 mm at 1200 dpi; a PDF page has no unprintable border.
    const DeviceGeometry portrait = printer->geometry();
    EXPECT_EQ(portrait.resolutionX, 1200);
    EXPECT_EQ(portrait.resolutionY, 1200);
    EXPECT_EQ(portrait.sheetWidth, 9921);
    EXPECT_EQ(portrait.sheetHeight, 14031);
    EXPECT_EQ(portrait.offsetX, 0);
    EXPECT_EQ(portrait.offsetY, 0);
    EXPECT_NEAR(portrait.printableWidth, 9921, 5);
    EXPECT_NEAR(portrait.printableHeight, 14031, 5);

    SheetFormat format = printer->sheetFormat();
    format.orientation = Orientation::Landscape;
    printer->applySheetFormat(format);
    const DeviceGeometry landscape = printer->geometry();
    // Landscape swaps the sheet's width and height.
    EXPECT_EQ(landscape.sheetWidth, 14031);
    EXPECT_EQ(landscape.sheetHeight, 9921);
    EXPECT_NEAR(landscape.printableWidth, 14031, 5);

    // A custom size at 1200 dpi gives 4724.4, so 4724, and 7086.6, so 7087; the second shows the
    // value is rounded, not truncated.
    format = SheetFormat{kCustomPaperCode, 1000, 1500, Orientation::Portrait, 0, 1};
    printer->applySheetFormat(format);
    EXPECT_EQ(printer->sheetFormat(), format);
    EXPECT_EQ(printer->geometry().sheetWidth, 4724);   // 100 mm
    EXPECT_EQ(printer->geometry().sheetHeight, 7087);  // 150 mm
}

TEST_F(PdfPrinterTest, AStandardCodeTakesThePapersSizeAndBadFormatsChangeNothing) {
    auto printer = pdfPrinter();
    // A standard code takes its paper's size, so the 5 x 5 given is dropped. The bin falls to 0
    // because this printer has none, and the copies stay at 2.
    printer->applySheetFormat({1, 5, 5, Orientation::Portrait, 3, 2});
    EXPECT_EQ(printer->sheetFormat(),
              (SheetFormat{1, 2159, 2794, Orientation::Portrait, 0, 2}));  // no bins: 0

    const SheetFormat before = printer->sheetFormat();
    const SheetFormat refused[] = {
        {48, 2100, 2970, Orientation::Portrait, 0, 1},  // no paper has code 48
        {0, 2100, 2970, Orientation::Portrait, 0, 1},
        {-9, 2100, 2970, Orientation::Portrait, 0, 1},
        {300, 2100, 2970, Orientation::Portrait, 0, 1},
        {kCustomPaperCode, 0, 2970, Orientation::Portrait, 0, 1},
        {kCustomPaperCode, 2100, 50001, Orientation::Portrait, 0, 1},
        {9, 2100, 2970, Orientation::Portrait, 0, 0},  // copies 1 to 9999
        {9, 2100, 2970, Orientation::Portrait, 0, 10000},
    };
    // Each refused format throws and leaves the previous format in place. They cover unknown,
    // zero, negative and too large codes, custom sizes of zero or over 50000, and copies outside 1
    // to 9999.
    for (const SheetFormat& format : refused) {
        SCOPED_TRACE(format.paperCode);
        EXPECT_THROW(printer->applySheetFormat(format), PrintingError);
        EXPECT_EQ(printer->sheetFormat(), before);
    }
}

// A printer takes one document at a time. While it prints, a second begin, a format change, or
// another document's begin all throw, and newSheet throws before begin.
TEST_F(PdfPrinterTest, ADocumentWritesOnePagePerSheet) {
    auto printer = pdfPrinter();
    PrintDocument document(*printer);
    EXPECT_THROW(document.newSheet(), PrintingError);
    document.begin({"Two sheets", false});
    EXPECT_TRUE(printer->isPrinting());
    EXPECT_THROW(document.begin({"again", false}), PrintingError);
    EXPECT_THROW(printer->applySheetFormat(SheetFormat{}), PrintingError);
    PrintDocument second(*printer);
    EXPECT_THROW(second.begin({"another", false}), PrintingError);

    for (int i = 0; i < 2; ++i) {
        canvas::Canvas& sheet = document.newSheet();
        EXPECT_EQ(sheet.kind(), canvas::CanvasKind::Printer);
        EXPECT_EQ(sheet.dpiX(), 1200);
        // The sheet's canvas is the printable area, not the whole sheet.
        EXPECT_EQ(sheet.size().width, printer->geometry().printableWidth);
        sheet.drawRectangle({100, 100, 2000, 2000});
        sheet.textOut({200, 200}, "Sheet " + std::to_string(i + 1));
    }
    EXPECT_EQ(document.sheetCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(file("out.pdf")));  // only once the document ends
    document.end();
    EXPECT_FALSE(document.isOpen());
    EXPECT_FALSE(printer->isPrinting());
    EXPECT_THROW(document.end(), PrintingError);

    const std::string pdf = readFile(file("out.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"out.pdf"});

    // The printer takes the next document, which replaces the file.
    document.begin({"One sheet", false});
    document.newSheet();
    document.end();
    EXPECT_EQ(pdfPageCount(readFile(file("out.pdf"))), 1);
}

// An abort discards the sheets drawn so far and writes no file, and a second abort does nothing.
// Destroying an open document aborts it the same way.
TEST_F(PdfPrinterTest, AbortedAndUnwritableDocumentsLeaveNoFile) {
    auto printer = pdfPrinter();
    {
        PrintDocument document(*printer);
        document.begin({"Aborted", false});
        document.newSheet().textOut({0, 0}, "lost");
        document.abort();
        EXPECT_FALSE(printer->isPrinting());
        document.abort();  // again: nothing
        document.begin({"Dropped", false});
        document.newSheet();
    }  // destroyed while open: aborted
    EXPECT_FALSE(printer->isPrinting());
    EXPECT_TRUE(filesLeft().empty());

    auto nowhere = Printer::pdfFile((file("missing-folder") / "out.pdf").string());
    PrintDocument document(*nowhere);
    // An unwritable path fails at begin, and the printer is not left in the printing state. An
    // empty path is refused when the printer is made.
    EXPECT_THROW(document.begin({"Nowhere", false}), PrintingError);
    EXPECT_FALSE(nowhere->isPrinting());
    EXPECT_TRUE(filesLeft().empty());
    EXPECT_THROW(Printer::pdfFile(""), PrintingError);
}

// The hook ends each dialog as soon as it opens. Cancel returns false and keeps the format. OK
// returns true with the format the dialog opened with, which was set to A5 first so it differs
// from the default.
TEST_F(PdfPrinterTest, PropertiesDialogChangesTheFormatOnlyWhenAccepted) {
    auto printer = pdfPrinter();
    SheetFormat format = printer->sheetFormat();
    format.paperCode = 11;  // A5
    printer->applySheetFormat(format);
    const SheetFormat before = printer->sheetFormat();

    int shown = 0;
    {
        gui::ScopedModalStartedHook cancel([&](QWidget* window) {
            ++shown;
            gui::endModal(window, gui::mrCancel);
        });
        EXPECT_FALSE(printer->showPropertiesDialog());
    }
    EXPECT_EQ(printer->sheetFormat(), before);
    {
        gui::ScopedModalStartedHook accept([&](QWidget* window) {
            ++shown;
            gui::endModal(window, gui::mrOk);
        });
        EXPECT_TRUE(printer->showPropertiesDialog());
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(printer->sheetFormat(), before);  // accepted as it stood
}

}  // namespace
}  // namespace orvane::printing
