// Printer.cpp: a printer over a QPrinter: the papers and bins read when it is opened, the sheet
// format applied to the QPrinter, and the geometry read back from it.
//
// The QPrinter keeps its margins at the device's unprintable border, so a painter on it starts
// at the corner of the printable area, which is where the engine expects the origin of a
// printed sheet. Sheet sizes come from each paper's exact definition rather than from Qt's
// whole-point sizes, so that A4 is 2100 x 2970 tenths of a millimetre at any resolution.
#include "platform/printing/Printer.h"

#include "platform/gui/ModalWindow.h"
#include "platform/printing/CupsQueueDescription_p.h"
#include "platform/printing/Printer_p.h"
#include "platform/printing/PrintingError.h"
#include "platform/printing/QtPrinting_p.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>
#include <set>

namespace orvane::printing {

namespace {

// Dots per inch for the PDF device, from which a PDF sheet's pixel sizes follow: A4's width of
// 2100 tenths of a millimetre comes to about 9921 pixels.
constexpr int kPdfResolution = 1200;
// Custom sizes a PDF file takes: 1 mm to 5 m, in tenths of a millimetre.
constexpr std::int32_t kPdfSmallestSize = 10;
// pdfFile() uses both bounds for the width and the height alike, so a PDF sheet may be as narrow
// as 10 and as long as 50000.
constexpr std::int32_t kPdfLargestSize = 50000;
// More paper sizes than any printer offers; longer lists are clipped.
constexpr std::size_t kMaxPaperSizes = 512;

// The code is stored as given. The width and height come from the size's exact dimensions in
// inches, converted to tenths of a millimetre with no orientation applied.
PaperSize paperOf(std::int32_t code, const QPageSize& pageSize, const QString& name) {
    const QSizeF inches = exactSizeInInches(pageSize);
    return {code, name.toStdString(), tenthsOfMillimetre(inches.width()),
            tenthsOfMillimetre(inches.height())};
}

// Tenths of a millimetre divided by 10 give millimetres, so 2100 x 2970 becomes 210 x 297 mm.
// ExactMatch keeps that size as given rather than matching it to a nearby standard size.
QPageSize customPageSize(std::int32_t width, std::int32_t height) {
    return QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

// Lists the page sizes with their codes: the platform's code where the size has one and no
// earlier size took it, otherwise one of the printer's own from 257 up.
void listPapers(Printer::Impl& impl, const QList<QPageSize>& pageSizes) {
    // Platform codes already given out in this list. A later size reporting the same code gets one
    // of the printer's own codes instead, so two sizes that both report 9 become 9 and 257.
    std::set<std::int32_t> taken;
    std::int32_t nextOwnCode = kFirstDriverPaperCode;
    for (const QPageSize& pageSize : pageSizes) {
        // Invalid sizes get no code. Once kMaxPaperSizes are listed, the rest are passed over.
        if (!pageSize.isValid() || impl.papers.size() >= kMaxPaperSizes) continue;
        std::int32_t code = pageSize.windowsId();
        // A size with no platform code, or with one of 256 or more, takes the next own code.
        if (code <= 0 || code >= kCustomPaperCode || !taken.insert(code).second)
            code = nextOwnCode++;
        // Pushed together with pageSizes so that index i names the same size in both vectors,
        // which resolvePaper and the default-size search rely on.
        impl.papers.push_back(paperOf(code, pageSize, pageSize.name()));
        impl.pageSizes.push_back(pageSize);
    }
}

// The code 0 and the empty name mark a bare size; only its width and height are used.
PaperSize portraitSizeOf(const QPageSize& pageSize) { return paperOf(0, pageSize, QString()); }

// Both bounds are inclusive. The result is false outright for a printer without custom sizes,
// which also closes resolvePaper's standard-code fallback to such a printer.
bool withinCustomRange(const Printer::Impl& impl, std::int32_t width, std::int32_t height) {
    return impl.takesCustomSizes && width >= impl.customMinimum.width &&
           width <= impl.customMaximum.width && height >= impl.customMinimum.height &&
           height <= impl.customMaximum.height;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The page size a format asks for, and the width and height the format then has.
struct ResolvedPaper {
    QPageSize pageSize;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Tries, in order: the custom code with the format's own width and height; a code from the
// printer's list, whose size then replaces the format's; a standard code the printer does not
// list, printed at that standard size if it fits the custom range. Anything else throws. For
// example, code 11 on a printer listing only A4 resolves to the standard A5 page when A5 lies
// within customMinimum..customMaximum.
ResolvedPaper resolvePaper(const Printer::Impl& impl, const SheetFormat& format) {
    if (format.paperCode == kCustomPaperCode) {
        if (!impl.takesCustomSizes)
            throw PrintingError("The printer " + quoted(impl.name) +
                                " takes no custom paper sizes");
        if (!withinCustomRange(impl, format.width, format.height))
            throw PrintingError("The printer " + quoted(impl.name) +
                                " cannot print on a sheet of " + std::to_string(format.width) +
                                " x " + std::to_string(format.height) + " tenths of a millimetre");
        return {customPageSize(format.width, format.height), format.width, format.height};
    }
    for (std::size_t i = 0; i < impl.papers.size(); ++i) {
        if (impl.papers[i].code == format.paperCode)
            return {impl.pageSizes[i], impl.papers[i].width, impl.papers[i].height};
    }
    // Only 1..255 can be a platform code. QPageSize::id answers Custom for a code it does not
    // know, and that answer is rejected.
    if (format.paperCode > 0 && format.paperCode < kCustomPaperCode) {
        const QPageSize::PageSizeId id = QPageSize::id(format.paperCode);
        if (id != QPageSize::Custom) {
            const QPageSize standard(id);
            const PaperSize size = portraitSizeOf(standard);
            if (withinCustomRange(impl, size.width, size.height))
                return {standard, size.width, size.height};
        }
    }
    throw PrintingError("The printer " + quoted(impl.name) + " has no paper size with code " +
                        std::to_string(format.paperCode));
}

// Returns the first bin with the code, or null. The pointer points into impl.bins and stays valid
// while that vector is unchanged.
const PaperBin* findBin(const Printer::Impl& impl, std::int32_t code) {
    for (const PaperBin& bin : impl.bins) {
        if (bin.code == code) return &bin;
    }
    return nullptr;
}

// Puts the format on the QPrinter: paper, orientation, copies, bin, and margins at the
// device's unprintable border.
void configureDevice(Printer::Impl& impl, const QPageSize& pageSize, const SheetFormat& format) {
    QPrinter& device = *impl.device;
    // Not full-page, so the painter's origin and the page rectangle sit inside the margins set
    // below, at the corner of the printable area.
    device.setFullPage(false);
    // The page size is set before orientation, copies and bin, so a refused size throws before any
    // of those change.
    if (!device.setPageSize(pageSize))
        throw PrintingError("The printer " + quoted(impl.name) + " refuses the paper size " +
                            pageSize.name().toStdString());
    device.setPageOrientation(format.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    QPageLayout layout = device.pageLayout();
    // The minimum margins are the device's unprintable border; setting them makes the printable
    // area as large as the device allows.
    layout.setMargins(layout.minimumMargins());
    device.setPageLayout(layout);
    device.setCopyCount(format.copies);
    // The bin goes only to a queue, as the slot keyword in the spooler job options. A PDF file or
    // a bin code the printer lacks sends nothing here.
    if (const PaperBin* bin = findBin(impl, format.binCode); bin != nullptr && !impl.pdfFile) {
        device.printEngine()->setProperty(
            kSpoolerJobOptions,
            QStringList{QStringLiteral("InputSlot"), QString::fromStdString(bin->keyword)});
    }
}

// impl.printing is the flag isPrinting() reports. While it is set, every change to the sheet
// format is refused.
void requireIdle(const Printer::Impl& impl) {
    if (impl.printing)
        throw PrintingError("The printer " + quoted(impl.name) +
                            " is printing a document; its sheet cannot change now");
}

}  // namespace

Printer::Printer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Printer::~Printer() = default;

std::unique_ptr<Printer> Printer::open(const std::string& name) {
    requireGuiApplication();
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    // An empty name is refused outright; a null QPrinterInfo means no printer of that name is
    // installed.
    if (name.empty() || info.isNull())
        throw PrintingError("There is no printer named " + quoted(name));

    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    listPapers(*impl, info.supportedPageSizes());
    impl->takesCustomSizes = info.supportsCustomPageSizes();
    // The reported limits are kept only when the minimum is positive and no larger than the
    // maximum on both sides; otherwise custom sizes are turned off.
    if (impl->takesCustomSizes) {
        impl->customMinimum = portraitSizeOf(info.minimumPhysicalPageSize());
        impl->customMaximum = portraitSizeOf(info.maximumPhysicalPageSize());
        impl->takesCustomSizes = impl->customMinimum.width > 0 && impl->customMinimum.height > 0 &&
                                 impl->customMinimum.width <= impl->customMaximum.width &&
                                 impl->customMinimum.height <= impl->customMaximum.height;
    }

    const QueueDescription description = readQueueDescription(name);
    // Qt prints at its own resolution unless told the device's.
    if (description.defaultResolution > 0)
        impl->device->setResolution(description.defaultResolution);
    const std::vector<InputSlot>& inputSlots = description.inputSlots;
    std::vector<std::string> keywords;
    for (const InputSlot& slot : inputSlots) keywords.push_back(slot.keyword);
    // One code per slot, in order, so codes[i] belongs to inputSlots[i]. If several slots are
    // marked default, the last one wins below.
    const std::vector<std::int32_t> codes = binCodesForSlots(keywords);
    for (std::size_t i = 0; i < inputSlots.size(); ++i) {
        impl->bins.push_back({codes[i], inputSlots[i].text, inputSlots[i].keyword});
        if (inputSlots[i].isDefault) impl->defaultBinCode = codes[i];
    }
    // Bin codes are never 0 (well-known codes start at 1, own codes at 257), so 0 here means no
    // slot was marked default. The first bin is then used, and a printer without bins keeps 0.
    if (impl->defaultBinCode == 0 && !impl->bins.empty()) impl->defaultBinCode = impl->bins[0].code;

    // A printer with no listed papers and no custom sizes could never pass resolvePaper.
    if (impl->papers.empty() && !impl->takesCustomSizes)
        throw PrintingError("The printer " + quoted(name) + " offers no paper size");

    SheetFormat format;
    format.binCode = impl->defaultBinCode;
    const QPageSize defaultSize = info.defaultPageSize();
    // Starts as the first listed paper, or as the custom code when nothing is listed. A listed
    // size equivalent to the printer's default then replaces it.
    format.paperCode = impl->papers.empty() ? kCustomPaperCode : impl->papers.front().code;
    for (std::size_t i = 0; i < impl->pageSizes.size(); ++i) {
        if (impl->pageSizes[i].isEquivalentTo(defaultSize)) {
            format.paperCode = impl->papers[i].code;
            break;
        }
    }
    // A custom default takes the smallest size the printer allows, which the inclusive range check
    // accepts.
    if (format.paperCode == kCustomPaperCode) {
        format.width = impl->customMinimum.width;
        format.height = impl->customMinimum.height;
    }
    std::unique_ptr<Printer> printer(new Printer(std::move(impl)));
    // A PrintingError from applying the defaults leaves open() at this point, and the unique_ptr
    // frees the printer.
    printer->applySheetFormat(format);
    return printer;
}

std::unique_ptr<Printer> Printer::pdfFile(const std::string& path) {
    requireGuiApplication();
    if (path.empty()) throw PrintingError("A PDF printer needs a file name");

    auto impl = std::make_unique<Impl>();
    impl->name = path;
    impl->pdfFile = true;
    impl->device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impl->device->setOutputFormat(QPrinter::PdfFormat);
    impl->device->setResolution(kPdfResolution);
    QList<QPageSize> standardSizes;
    // Every standard Qt page size except Custom is offered, and listPapers gives each one a code.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        if (id != QPageSize::Custom) standardSizes.append(QPageSize(QPageSize::PageSizeId(id)));
    }
    listPapers(*impl, standardSizes);
    // Only the sizes with a platform code: the others would be codes of this file alone.
    for (std::size_t i = impl->papers.size(); i-- > 0;) {
        // The loop runs backwards so that erasing entry i leaves the indices still to visit
        // unchanged. Both vectors lose the same entry and stay parallel.
        if (impl->papers[i].code >= kCustomPaperCode) {
            impl->papers.erase(impl->papers.begin() + static_cast<std::ptrdiff_t>(i));
            impl->pageSizes.erase(impl->pageSizes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    impl->takesCustomSizes = true;
    impl->customMinimum = {0, std::string(), kPdfSmallestSize, kPdfSmallestSize};
    impl->customMaximum = {0, std::string(), kPdfLargestSize, kPdfLargestSize};

    std::unique_ptr<Printer> printer(new Printer(std::move(impl)));
    // SheetFormat{} carries code 9, the A4 listed above, in portrait with one copy. There are no
    // bins, so the bin code ends up 0.
    printer->applySheetFormat(SheetFormat{});
    return printer;
}

const std::string& Printer::name() const { return impl_->name; }
bool Printer::isPdfFile() const { return impl_->pdfFile; }
const std::vector<PaperSize>& Printer::papers() const { return impl_->papers; }
bool Printer::takesCustomSizes() const { return impl_->takesCustomSizes; }
PaperSize Printer::customSizeMinimum() const { return impl_->customMinimum; }
PaperSize Printer::customSizeMaximum() const { return impl_->customMaximum; }
const std::vector<PaperBin>& Printer::bins() const { return impl_->bins; }
// For a queue, this is the spooler's default resolution when one was reported, otherwise Qt's
// high-resolution value; for a PDF file it is 1200.
int Printer::resolution() const { return impl_->device->resolution(); }
const SheetFormat& Printer::sheetFormat() const { return impl_->format; }
bool Printer::isPrinting() const { return impl_->printing; }

void Printer::applySheetFormat(const SheetFormat& format) {
    // All checks come before impl_->format is written, so a throw from the copies check,
    // resolvePaper or configureDevice leaves the recorded format unchanged.
    requireIdle(*impl_);
    if (format.copies < 1 || format.copies > kMaxCopies)
        throw PrintingError("A printer makes 1 to " + std::to_string(kMaxCopies) + " copies, not " +
                            std::to_string(format.copies));
    const ResolvedPaper paper = resolvePaper(*impl_, format);

    SheetFormat applied = format;
    // The resolved size replaces the caller's, so for a listed paper the width and height passed
    // in are overwritten.
    applied.width = paper.width;
    applied.height = paper.height;
    // An unknown bin keeps the current one: with bins 1 and 257, asking for 5 leaves binCode as it
    // was. With no bins at all the code becomes 0.
    if (findBin(*impl_, format.binCode) == nullptr) applied.binCode = impl_->format.binCode;
    if (impl_->bins.empty()) applied.binCode = 0;

    configureDevice(*impl_, paper.pageSize, applied);
    impl_->format = applied;
}

DeviceGeometry Printer::geometry() const {
    const QPrinter& device = *impl_->device;
    DeviceGeometry g;
    g.resolutionX = g.resolutionY = device.resolution();

    // The sheet from its exact size; the printable area where the painter really draws.
    const SheetFormat& format = impl_->format;
    // Tenths of a millimetre divided by 254 give inches, so A4's 2100 is 8.27 in, about 4961
    // pixels at 600 dpi.
    std::int32_t width = pixelsOf(format.width / 254.0, g.resolutionX);
    std::int32_t height = pixelsOf(format.height / 254.0, g.resolutionY);
    // The format stores portrait dimensions, so landscape swaps them to match the sheet as
    // oriented.
    if (format.orientation == Orientation::Landscape) std::swap(width, height);
    g.sheetWidth = width;
    g.sheetHeight = height;

    const QRectF paper = device.paperRect(QPrinter::DevicePixel);
    const QRectF printable = device.pageRect(QPrinter::DevicePixel);
    // The offsets are where the printable rectangle starts inside the paper rectangle, both in
    // device pixels as the device reports them.
    g.offsetX = static_cast<std::int32_t>(std::lround(printable.left() - paper.left()));
    g.offsetY = static_cast<std::int32_t>(std::lround(printable.top() - paper.top()));
    // The printable size is held between zero and what remains of the exact-size sheet to the
    // right of, or below, the offset.
    g.printableWidth = std::clamp<std::int32_t>(
        static_cast<std::int32_t>(std::lround(printable.width())), 0, g.sheetWidth - g.offsetX);
    g.printableHeight = std::clamp<std::int32_t>(
        static_cast<std::int32_t>(std::lround(printable.height())), 0, g.sheetHeight - g.offsetY);
    return g;
}

bool Printer::showPropertiesDialog() {
    requireIdle(*impl_);
    // The dialog edits the QPrinter directly, starting from its current page size and orientation.
    QPageSetupDialog dialog(impl_->device.get());
    // Any result other than mrOk counts as declined.
    if (orvane::gui::runModal(&dialog) != orvane::gui::mrOk) {
        applySheetFormat(impl_->format);  // the dialog may have touched the device
        return false;
    }

    const QPageLayout chosen = impl_->device->pageLayout();
    // Copies and bin stay as they are; only orientation and size come from the dialog.
    SheetFormat format = impl_->format;
    format.orientation = chosen.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                        : Orientation::Portrait;
    // The chosen size counts as custom unless a listed size is equivalent to it. Choosing A4 on a
    // printer that lists A4 therefore gives code 9 rather than 256.
    format.paperCode = kCustomPaperCode;
    const PaperSize size = portraitSizeOf(chosen.pageSize());
    format.width = size.width;
    format.height = size.height;
    for (std::size_t i = 0; i < impl_->pageSizes.size(); ++i) {
        if (impl_->pageSizes[i].isEquivalentTo(chosen.pageSize())) {
            format.paperCode = impl_->papers[i].code;
            break;
        }
    }
    // If the choice cannot be applied, for instance a custom size outside the printer's range, the
    // previous format is reapplied to the device before the error is rethrown.
    try {
        applySheetFormat(format);
    } catch (const PrintingError&) {
        applySheetFormat(impl_->format);
        throw;
    }
    return true;
}

}  // namespace orvane::printing
