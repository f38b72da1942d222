// TrgPages.h: the ordered list of a report's pages, owned.
//
// Indexes are zero-based; an index outside the list throws EListError
// "List index out of bounds (i)". The list belongs to one report for its whole life.
//
//     TrgPage& page = report.Pages.Add();   // a report page in the startup paper size
//     report.Pages.Move(0, 2);
//     report.Pages[1].Name;
//
// LoadFromStream and SaveToStream read and write the pages part of a report form stream
// (ReportForm.h): everything after the version byte.
#pragma once

#include "engine/core/model/TrgPage.h"

#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace orvane {

class TrgReport;
class TrgStreamReader;
class TrgStreamWriter;

class TrgPages {
public:
    explicit TrgPages(TrgReport& owner) noexcept : owner_(owner) {}
    ~TrgPages();
    TrgPages(const TrgPages&) = delete;
    TrgPages& operator=(const TrgPages&) = delete;

    TrgReport& Report() const noexcept { return owner_; }

    int Count() const noexcept { return static_cast<int>(pages_.size()); }
    TrgPage& operator[](int index) const;

    // Appends a new report page created with the printer's StartupPaperCode, width and height
    // 0, the default bin (-1) and portrait orientation; its change-paper step fills the real
    // size from the printer. Returns the page.
    TrgPage& Add();
    // Appends `page` (not null) and returns it: for pages a loader made in a stored format.
    TrgPage& Add(std::unique_ptr<TrgPage> page);

    // Frees page `index` and removes it.
    void Delete(int index);
    // Removes page `index` without freeing it and hands it to the caller: for a page the list
    // only borrowed (a finished page edited in the designer).
    std::unique_ptr<TrgPage> Extract(int index);
    // Moves page `from` to position `to`; the pages between shift by one.
    void Move(int from, int to);
    // Frees every page.
    void Clear() noexcept;

    // Index of `page` in the list, or -1.
    int IndexOf(const TrgPage& page) const noexcept;

    // --- Streaming ---

    // Reads the pages part in the engine's CurrentStreamVersion into the report, which is
    // made the engine's current report (names are generated against it) and cleared first
    // (ClearReport): KeepPrinter, TwoPass, the printer name (selected through
    // the report's SetPrinterName), then records until the end of the stream or tag 253.
    // Pages are appended; objects are created through the object factory and appended to the
    // page their record names; a dictionary record is read into the report's Dictionary.
    // An object record that fails to read is dropped or kept with what was read (version 24
    // and above: reading goes on at its end offset; below: where the failure left off), and
    // its error is not passed on. Afterwards: EClassNotFound with the engine's ErrorMessage
    // when an add-in class was missing (the engine's ErrorOccurred is set), else
    // ResolveReferences on every object, page by page. Anything else that fails (an invalid
    // tag, a stream ending inside a page record, an end offset outside the stream, more than
    // kMaxLoadedPages pages or kMaxLoadedObjects objects) throws EStreamError; what was read
    // so far stays.
    void LoadFromStream(TrgStreamReader& stream);
    // The same on the rest of `stream` (at most kMaxReportFormBytes); `stream` is left after
    // the last byte read.
    void LoadFromStream(std::istream& stream);

    // Writes the pages part in the current version: KeepPrinter (true as -1, whatever
    // non-zero value the report holds), TwoPass, the name of the engine's selected printer,
    // every page record, every object record (with its end offset), then the dictionary
    // record (the report's Dictionary). Sets the engine's CurrentStreamVersion to 24. Throws
    // EStreamError when the design cannot be stored: objects on a page beyond the 256th (the
    // record keeps the page index in one byte), an object whose ObjectKind has no record, or
    // a text longer than 65535 bytes. The first two are found before anything is written; the
    // std::ostream form builds its bytes in memory first and writes nothing on any failure.
    void SaveToStream(TrgStreamWriter& stream) const;
    void SaveToStream(std::ostream& stream) const;

private:
    void checkIndex(int index) const;

    TrgReport& owner_;
    std::vector<std::unique_ptr<TrgPage>> pages_;
};

}  // namespace orvane
