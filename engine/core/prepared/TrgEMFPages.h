// TrgEMFPages.h: the store of a report's finished pages.
//
// A finished page is held as its paper format and a compact page stream of the objects printed
// on it, already evaluated (texts substituted, positions final), never as a picture. Its
// objects become live objects (Page) only while the page is drawn, edited or searched, and are
// released again when it is no longer needed, so that a long report holds little more than its
// streams.
//
// Page stream: the byte 24 (the stream version), then one record per object in printing order
// (which is also drawing order): the ObjectKind byte, for kind 10 the class name (current
// form), then the object's data in page form (SaveToStream with PageMode set). Records carry
// neither a page index nor an end offset; a page stream is read from its first record to its
// end.
//
//     TrgEMFPages& pages = report.EMFPages;
//     pages.Add(designPage);                       // a new, empty finished page
//     AppendPageRecord(pages[0].Stream, memo);     // an object printed on it
//     pages[0].KeepObjects = true;
//     pages.DrawPage(0, canvas, canvas::Rect{0, 0, 794, 1123});
//
// Prepared report files (.rgp) are the store's stored form (PreparedFile.cpp).
//
// Not here: building pages (page formation), the preview and the print job, which draw them.
#pragma once

#include "engine/core/model/TrgPage.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvane {

namespace canvas {
class Canvas;
}

class TrgReport;
class TrgStreamReader;
class TrgView;

// One finished page. A new entry is all zeros except what its creator copies in.
struct TrgPreparedPage {
    canvas::Rect PreviewRect;     // where the preview places the page; zero otherwise
    std::uint16_t PaperSize = 0;  // paper size code
    std::int32_t PaperWidth = 0;  // sheet size, tenths of a millimetre
    std::int32_t PaperHeight = 0;
    std::uint8_t Orientation = 0;   // 0 portrait, 1 landscape
    std::int32_t PaperBin = 0;      // paper bin; -1 the printer's default
    bool UseMargins = false;        // false: stretched into the printable area when shown
    TrgMargins Margins;             // engine units
    TrgPageMetrics Metrics;         // of the format on the current printer; never stored
    bool KeepObjects = false;       // false: the next DrawPage releases the objects, draws nothing
    std::string Stream;             // the page stream
    std::unique_ptr<TrgPage> Page;  // the live objects while materialised
};

// Appends the page record of `view` to the page stream `stream`: its kind byte, for kind 10 its
// class name, then its data in page form. The view's WorkLines are what the record keeps as its
// text.
void AppendPageRecord(std::string& stream, TrgView& view);

// Reads the next page record of a page stream: creates the object (CreateObject: an
// unregistered class raises EClassNotFound) and reads its data in page form. The engine's
// CurrentStreamVersion must be the stream's.
std::unique_ptr<TrgView> ReadPageRecord(TrgStreamReader& stream);

class TrgEMFPages {
public:
    explicit TrgEMFPages(TrgReport& owner) : owner_(owner) {}
    ~TrgEMFPages();
    TrgEMFPages(const TrgEMFPages&) = delete;
    TrgEMFPages& operator=(const TrgEMFPages&) = delete;

    int Count() const noexcept { return static_cast<int>(pages_.size()); }
    // Entry `index` (zero-based). Throws EListError outside 0 .. Count() - 1.
    TrgPreparedPage& operator[](int index);
    const TrgPreparedPage& operator[](int index) const;

    // Insert(Count(), page), then the page's OnBeginPage(PageNo) of the current report and, when
    // the report running the build differs from it, of that report too.
    void Add(const TrgPage& page);
    // A new entry at `index` (appended when `index` is not below Count()), whose stream holds
    // the version byte only, with the format, margins, UseMargins and metrics of `page`.
    void Insert(int index, const TrgPage& page);
    void Delete(int index);
    void Clear();
    // Exchanges the entries, and the printer name last loaded, with `other`; each store keeps
    // its owner. A preview takes a report's pages this way and gives them back.
    void Swap(TrgEMFPages& other) noexcept;

    // Makes the live objects of entry `index` from its stream (replacing any it had); the page
    // becomes the engine's current page. Throws what reading the stream throws; the objects
    // read before stay.
    void MaterializePage(int index);
    // Writes the live objects of entry `index` back into its stream.
    void StorePage(int index);
    // Draws entry `index` stretched into `rect` of `canvas` (print mode): with KeepObjects
    // false it only releases the live objects. On a screen or image canvas objects wholly
    // outside the visible region are skipped.
    void DrawPage(int index, canvas::Canvas& canvas, const canvas::Rect& rect);
    // Reads entry `index`'s stream record by record and hands each object to `visit` (the
    // export filters' replay); the live page is neither used nor changed.
    void ExportPage(int index, const std::function<void(TrgView&)>& visit);
    // The last object of entry `index` whose rectangle holds `point` (engine units from the
    // sheet's top-left corner) goes to the report's OnObjectClick (`click`) or
    // OnMouseOverObject; true when a handler took it.
    bool HitObject(int index, canvas::Point point, std::int32_t& cursor, bool click);

    // The prepared report file. Saving writes version 24, uncompressed unless the global
    // compressor is enabled. Loading reads all three layouts; a damaged file raises
    // EStreamError with the entries read before it kept. A compressed file cannot be read
    // here (EStreamError) and leaves the store empty.
    void SaveToStream(std::ostream& stream);
    void LoadFromStream(std::istream& stream);
    // The printer the file last loaded names, as stored, whether or not this machine has it
    // (the printer object selects it only when it does); empty before a load reads it.
    const std::string& LoadedPrinterName() const noexcept { return loadedPrinterName_; }

private:
    TrgReport& owner_;
    std::vector<std::unique_ptr<TrgPreparedPage>> pages_;
    std::string loadedPrinterName_;
};

}  // namespace orvane
