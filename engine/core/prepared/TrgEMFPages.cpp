// TrgEMFPages.cpp: the finished-page entries, their page records, and materialising, storing,
// drawing, replaying and hit-testing a page.
//
// Not here: the prepared report file (PreparedFile.cpp).
#include "engine/core/prepared/TrgEMFPages.h"

#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/MeasuringCanvas.h"
#include "platform/canvas/Region.h"

#include <utility>

namespace orvane {

namespace {

// Runs the object's stream code in page form, whatever happens.
class PageModeScope {
public:
    // Sets PageMode to true for the scope's lifetime and to false when the scope ends, even if
    // SaveToStream or LoadFromStream throws.
    explicit PageModeScope(TrgView& view) : view_(view) { view_.PageMode = true; }
    ~PageModeScope() { view_.PageMode = false; }
    PageModeScope(const PageModeScope&) = delete;
    PageModeScope& operator=(const PageModeScope&) = delete;

private:
    TrgView& view_;
};

// Keeps the engine's print mode as it was before a drawing.
class PrintModeScope {
public:
    // Saves the engine's PrintMode, sets it to true, and puts the saved value back on every exit
    // from DrawPage, the early returns included.
    PrintModeScope() : saved_(Engine().PrintMode) { Engine().PrintMode = true; }
    ~PrintModeScope() { Engine().PrintMode = saved_; }
    PrintModeScope(const PrintModeScope&) = delete;
    PrintModeScope& operator=(const PrintModeScope&) = delete;

private:
    bool saved_;
};

// Every page stream begins with this single version byte. A stream holding only this byte is an
// empty page.
std::string versionOnlyStream() { return std::string(1, static_cast<char>(kCurrentStreamVersion)); }

}  // namespace

void AppendPageRecord(std::string& stream, TrgView& view) {
    // Makes the view's SaveToStream write the current form, the one the version byte at the
    // stream's start declares.
    Engine().CurrentStreamVersion = kCurrentStreamVersion;
    // Absolute offsets inside the record (a picture's end offset) count from the page stream's
    // start, as a reader of the whole stream sees them.
    TrgStreamWriter writer(stream.size());
    writer.WriteByte(view.ObjectKind);
    // Only add-in objects carry a class name, which the reader needs to create the right class.
    if (view.ObjectKind == kObjectKindAddIn) writer.WriteString(std::string(view.ClassName()));
    {
        PageModeScope pageMode(view);
        view.SaveToStream(writer);
    }
    // The record is appended only when it is complete, so a throw while saving leaves the stream
    // as it was.
    stream += writer.Bytes();
}

std::unique_ptr<TrgView> ReadPageRecord(TrgStreamReader& stream) {
    const std::uint64_t recordStart = stream.Position();
    const std::uint8_t kind = stream.ReadByte();
    std::string className;
    if (kind == kObjectKindAddIn) className = stream.ReadStringVersion();
    // Other kinds pass an empty class name. A null result means the kind byte names no known
    // object, and is reported with the record's offset.
    std::unique_ptr<TrgView> view = CreateObject(kind, className);
    if (view == nullptr) {
        throw EStreamError("Invalid page record kind " + std::to_string(kind) + " at offset " +
                           std::to_string(recordStart));
    }
    // Loading must run in page form, just as AppendPageRecord saved it.
    PageModeScope pageMode(*view);
    view->LoadFromStream(stream);
    return view;
}

TrgEMFPages::~TrgEMFPages() = default;

TrgPreparedPage& TrgEMFPages::operator[](int index) {
    // Accepts only 0 to Count() - 1, so a negative index throws as well.
    if (index < 0 || index >= Count()) throw EListError::indexOutOfBounds(index);
    return *pages_[static_cast<std::size_t>(index)];
}

const TrgPreparedPage& TrgEMFPages::operator[](int index) const {
    if (index < 0 || index >= Count()) throw EListError::indexOutOfBounds(index);
    return *pages_[static_cast<std::size_t>(index)];
}

void TrgEMFPages::Add(const TrgPage& page) {
    // The sheet before is most likely complete: its stream gives back what it grew beyond its
    // content (a stream grows by doubling, which left up to half of it unused), and the new
    // sheet's stream starts with room for as much, as sheets of one report are much alike.
    std::size_t expected = 0;
    if (Count() > 0) {
        pages_.back()->Stream.shrink_to_fit();
        expected = pages_.back()->Stream.size();
    }
    Insert(Count(), page);
    // The first page reserves nothing, because expected stays 0.
    pages_.back()->Stream.reserve(expected);
    EngineContext& engine = Engine();
    TrgReport* current = engine.CurrentReport;
    TrgReport* master = engine.MasterReport;
    if (current != nullptr && current->OnBeginPage) current->OnBeginPage(engine.PageNo);
    // The build's report is called only when it differs from the current one, so one report never
    // gets OnBeginPage twice for a page.
    if (master != nullptr && master != current && master->OnBeginPage)
        master->OnBeginPage(engine.PageNo);
}

void TrgEMFPages::Insert(int index, const TrgPage& page) {
    auto entry = std::make_unique<TrgPreparedPage>();
    Engine().CurrentStreamVersion = kCurrentStreamVersion;
    entry->Stream = versionOnlyStream();
    // Keeps only the low 16 bits of the page's paper size.
    entry->PaperSize = static_cast<std::uint16_t>(page.PaperSize & 0xFFFF);
    entry->PaperWidth = page.PaperWidth;
    entry->PaperHeight = page.PaperHeight;
    entry->Orientation = page.Orientation;
    entry->PaperBin = page.PaperBin;
    entry->UseMargins = page.UseMargins != 0;
    entry->Margins = page.Margins;
    entry->Metrics = page.Metrics;
    // An index that is negative or not below Count() appends the entry.
    const auto at = index < 0 || index >= Count() ? pages_.end() : pages_.begin() + index;
    pages_.insert(at, std::move(entry));
}

void TrgEMFPages::Delete(int index) {
    (void)(*this)[index];  // checks the index
    // The index is known to be valid here. Erasing destroys the entry together with its stream and
    // any live page.
    pages_.erase(pages_.begin() + index);
}

void TrgEMFPages::Clear() { pages_.clear(); }

void TrgEMFPages::Swap(TrgEMFPages& other) noexcept {
    // The owner is not exchanged, so each store keeps reporting to its own report.
    pages_.swap(other.pages_);
    loadedPrinterName_.swap(other.loadedPrinterName_);
}

void TrgEMFPages::MaterializePage(int index) {
    TrgPreparedPage& entry = (*this)[index];
    // Drops any earlier live objects before new ones are read.
    entry.Page.reset();
    auto page = std::make_unique<TrgPage>(entry.PaperSize, entry.PaperWidth, entry.PaperHeight,
                                          entry.PaperBin, entry.Orientation);
    page->Margins = entry.Margins;
    // The page keeps -1 for true and 0 for false.
    page->UseMargins = entry.UseMargins ? -1 : 0;
    EngineContext& engine = Engine();
    // The new page becomes current before any record is read.
    engine.CurrentPage = page.get();
    entry.Page = std::move(page);

    TrgStreamReader reader(entry.Stream);
    // An empty stream leaves the page with no objects.
    if (reader.AtEnd()) return;
    // ReadPageRecord relies on this value, which is the stream's first byte.
    engine.CurrentStreamVersion = reader.ReadByte();
    // Records carry no end offset, so reading goes on to the end of the stream. A throw leaves the
    // objects read so far on the page.
    while (!reader.AtEnd()) {
        std::unique_ptr<TrgView> view = ReadPageRecord(reader);
        // A text object that sizes its width to its text settles that width by drawing once.
        if (auto* memo = dynamic_cast<TrgMemoView*>(view.get());
            memo != nullptr && (memo->Flags & kMemoAutoWidth) != 0)
            memo->Draw(canvas::measuringCanvas());
        entry.Page->Objects.Add(std::move(view));
    }
}

void TrgEMFPages::StorePage(int index) {
    TrgPreparedPage& entry = (*this)[index];
    Engine().CurrentStreamVersion = kCurrentStreamVersion;
    // Rebuilds the stream from nothing. With no live page, the stream is left holding the version
    // byte only.
    std::string stream = versionOnlyStream();
    if (entry.Page != nullptr) {
        for (int i = 0; i < entry.Page->Objects.Count(); ++i) {
            TrgView& view = entry.Page->Objects[i];
            // The record keeps WorkLines as its text, so the current Memo is copied there first.
            view.WorkLines = view.Memo;
            AppendPageRecord(stream, view);
        }
    }
    // Replaced only after every record is written, so a throw keeps the old stream.
    entry.Stream = std::move(stream);
}

void TrgEMFPages::DrawPage(int index, canvas::Canvas& canvas, const canvas::Rect& rect) {
    TrgPreparedPage& entry = (*this)[index];
    const canvas::CanvasKind kind = canvas.kind();
    const bool toPrinter = kind == canvas::CanvasKind::Printer;
    PrintModeScope printMode;
    // With KeepObjects false, any live objects are released and nothing is drawn.
    if (!entry.KeepObjects) {
        entry.Page.reset();
        return;
    }
    if (entry.Page == nullptr) MaterializePage(index);
    Engine().CurrentPage = entry.Page.get();
    // A zero or negative sheet size would make the scales below divide by zero.
    if (entry.Metrics.SheetWidth <= 0 || entry.Metrics.SheetHeight <= 0) return;

    // Scale from sheet units to rect pixels. For example, a rect 794 wide over a SheetWidth of
    // 7940 gives sx = 0.1.
    const double sx = static_cast<double>(rect.width()) / entry.Metrics.SheetWidth;
    const double sy = static_cast<double>(rect.height()) / entry.Metrics.SheetHeight;
    // Screens and images skip what they cannot show; printers, PDF pages and recordings get
    // every object.
    const bool skipHidden = kind == canvas::CanvasKind::Screen || kind == canvas::CanvasKind::Image;
    const canvas::Region visible = skipHidden ? canvas.visibleRegion() : canvas::Region();
    TrgViewList& objects = entry.Page->Objects;
    for (int i = 0; i < objects.Count(); ++i) {
        TrgView& view = objects[i];
        if (skipHidden) {
            // Grown by 10 pixels on each side for frames and shadows.
            const double right = static_cast<double>(view.Left) + view.Width;
            const double bottom = static_cast<double>(view.Top) + view.Height;
            // For example, Left 100, Width 200, sx 0.5 and rect.left 20 give a horizontal span
            // from 50 + 20 - 10 = 60 to 150 + 20 + 10 = 180.
            const canvas::Rect area{AddSaturated(RoundToInt(view.Left * sx), rect.left - 10LL),
                                    AddSaturated(RoundToInt(view.Top * sy), rect.top - 10LL),
                                    AddSaturated(RoundToInt(sx * right), rect.left + 10LL),
                                    AddSaturated(RoundToInt(sy * bottom), rect.top + 10LL)};
            if (!visible.intersects(area)) continue;
        }
        // Each view draws with the page's scale and offset, so these values are set again before
        // every Draw.
        view.DrawScaleX = sx;
        view.DrawScaleY = sy;
        view.DrawOffsetX = rect.left;
        view.DrawOffsetY = rect.top;
        view.DrawToPrinter = toPrinter;
        view.Draw(canvas);
    }
}

// Each object lives only during its visit call, so visit must not keep a reference to it. The
// engine's CurrentStreamVersion is left at the stream's version.
void TrgEMFPages::ExportPage(int index, const std::function<void(TrgView&)>& visit) {
    const TrgPreparedPage& entry = (*this)[index];
    TrgStreamReader reader(entry.Stream);
    if (reader.AtEnd()) return;
    Engine().CurrentStreamVersion = reader.ReadByte();
    while (!reader.AtEnd()) {
        std::unique_ptr<TrgView> view = ReadPageRecord(reader);
        visit(*view);
    }
}

bool TrgEMFPages::HitObject(int index, canvas::Point point, std::int32_t& cursor, bool click) {
    TrgPreparedPage& entry = (*this)[index];
    if (entry.Page == nullptr) MaterializePage(index);
    double fx = 1.0;
    double fy = 1.0;
    double ox = 0.0;
    double oy = 0.0;
    const TrgPageMetrics& metrics = entry.Metrics;
    // When UseMargins is false, the page is shown stretched into the printable area inside the
    // margins. For example, PrintWidth 1000 with margins 50 and 50 over a SheetWidth of 900 gives
    // fx = 1.0 and ox = 50 + OffsetX. Otherwise the mapping is one to one.
    if (!entry.UseMargins && metrics.SheetWidth > 0 && metrics.SheetHeight > 0) {
        const TrgMargins& margins = entry.Margins;
        fx = (static_cast<double>(metrics.PrintWidth) - margins.Left - margins.Right) /
             metrics.SheetWidth;
        fy = (static_cast<double>(metrics.PrintHeight) - margins.Top - margins.Bottom) /
             metrics.SheetHeight;
        ox = static_cast<double>(margins.Left) + metrics.OffsetX;
        oy = static_cast<double>(margins.Top) + metrics.OffsetY;
    }
    TrgViewList& objects = entry.Page->Objects;
    // Searches from the last object down, because later objects are drawn on top of earlier ones.
    for (int i = objects.Count() - 1; i >= 0; --i) {
        TrgView& view = objects[i];
        const std::int32_t left = RoundToInt(view.Left * fx + ox);
        const std::int32_t top = RoundToInt(view.Top * fy + oy);
        const std::int32_t right =
            RoundToInt(ox + fx * (static_cast<double>(view.Left) + view.Width));
        const std::int32_t bottom =
            RoundToInt(oy + fy * (static_cast<double>(view.Top) + view.Height));
        // The rectangle includes its left and top edges but not its right and bottom ones.
        if (point.x < left || point.x >= right || point.y < top || point.y >= bottom) continue;
        if (click) {
            // With no handler, the search stops here with false, without trying objects lying
            // underneath.
            if (!owner_.OnObjectClick) return false;
            owner_.OnObjectClick(view);
            return true;
        }
        if (!owner_.OnMouseOverObject) return false;
        // The handler may change cursor, which the caller passed by reference.
        owner_.OnMouseOverObject(view, cursor);
        return true;
    }
    return false;
}

}  // namespace orvane
