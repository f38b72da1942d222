// ReportFormReader.cpp: reading a report form stream of version 21 to 24: the report's
// entry with its messages, the pages part with its records and the page record. The
// dictionary record is read by the report's dictionary itself.
//
// Damage is handled at two levels. A failure inside one object record is that object's: the
// record is dropped or kept as far as it was read, and reading goes on (at the record's end
// offset from version 24 on). Anything that leaves no sound place to go on from (an invalid
// tag, a page record or header that ends early, an end offset outside the stream or not past
// its record's start) fails the whole load, which the report turns into "Unsupported RGF
// format". Every step reads at least one byte or moves forward to a checked end offset, so a
// damaged stream cannot make the reader loop. An object record whose page index names no page
// is dropped after its data has been passed over: to its end offset, or, in older streams,
// by reading it into a scratch object of its kind. ReportForm.h lists these choices.
#include "engine/core/format/ReportForm.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportFormNaming_p.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/UniqueNames.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/MessageBox.h"
#include "platform/text/CaseMapping.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <exception>
#include <memory>

namespace orvane {

namespace {

constexpr const char* kNonPluggedHeader = "Report contains the following non-plugged components:";
constexpr const char* kNonPluggedFooter = "You must include these components into your project.";

// A failure that leaves no place in the stream to go on from: it passes through the
// per-record recovery and fails the load.
class StreamDamaged : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// Sets a loaded object's Name again through its property when its reading ends, also when
// that failed, so that kinds which mirror the name elsewhere follow it.
class NameRefresher {
public:
    explicit NameRefresher(TrgView& view) : view_(view) {}
    ~NameRefresher() {
        try {
            view_.SetPropValue("Name", Value::string(view_.Name()));
        } catch (...) {
            // A kind refusing its own stored name leaves it as read.
        }
        if (TrgLoadNaming* naming = TrgLoadNaming::ForCurrentReport())
            naming->NoteObjectName(view_.Name());
    }
    NameRefresher(const NameRefresher&) = delete;
    NameRefresher& operator=(const NameRefresher&) = delete;

private:
    TrgView& view_;
};

// Reads an object record's end offset and checks that it lies within the stream and past the
// record's first byte. An offset of 0, or one pointing back to its own record's tag or before
// it, is refused: following it would read the same records again, without end.
std::uint64_t readEndOffset(TrgStreamReader& stream, std::uint64_t recordStart) {
    std::int32_t stored = 0;
    try {
        stored = stream.ReadI32();
    } catch (const EStreamError& error) {
        throw StreamDamaged(error.what());
    }
    const auto endOffset = static_cast<std::uint64_t>(static_cast<std::uint32_t>(stored));
    if (stored < 0 || endOffset <= recordStart || endOffset > stream.EndPosition()) {
        throw StreamDamaged("Object record at offset " + std::to_string(recordStart) +
                            " has the end offset " + std::to_string(stored) +
                            ", outside the stream");
    }
    return endOffset;
}

// Reads an object that belongs to no page of the report. It is read as if no report were
// being loaded, so that an older stream's generated name for it (Memo1, ...) takes nothing
// from the objects that are kept.
void readDetached(TrgView& scratch, TrgStreamReader& stream) {
    EngineContext& engine = Engine();
    TrgReport* const report = engine.CurrentReport;
    engine.CurrentReport = nullptr;
    try {
        scratch.LoadFromStream(stream);
    } catch (...) {
        engine.CurrentReport = report;
        throw;
    }
    engine.CurrentReport = report;
}

// The stored add-in class name as the object factory knows it; `readAsText` is set for the
// framed text object of older files, which is read as a text object.
std::string substituteClassName(std::string className, bool& readAsText) {
    if (text::equalsIgnoreCase(className, "TRGBDELOOKUPCONTROL") ||
        text::equalsIgnoreCase(className, "TRGIBXLOOKUPCONTROL"))
        return "TrgDBLookupControl";
    if (text::equalsIgnoreCase(className, "TRGFRAMEDMEMOVIEW")) readAsText = true;
    return className;
}

void showError(const std::string& text) {
    gui::messageBox(text, resources::RgLocale().LoadStr(resources::kStrError),
                    gui::MB_OK | gui::MB_ICONERROR);
}

// What a load that cannot be read leaves: the user is told, the report has one empty page.
void failDamagedLoad(TrgReport& report) {
    showError(resources::RgLocale().LoadStr(resources::kStrUnsupportedRgfFormat));
    report.Pages.Clear();
    report.Pages.Add();
}

}  // namespace

// --- Page record ---

void TrgPage::LoadFromStream(TrgStreamReader& stream) {
    const std::uint8_t version = Engine().CurrentStreamVersion;
    const std::int32_t marker = stream.ReadI32();
    // Older files have no marker: their first field is the size code itself.
    const bool hasMarker = marker == -1;
    const std::int32_t sizeCode = hasMarker ? stream.ReadI32() : marker;
    const std::int32_t width = stream.ReadI32();
    const std::int32_t height = stream.ReadI32();
    Margins.Left = stream.ReadI32();
    Margins.Top = stream.ReadI32();
    Margins.Right = stream.ReadI32();
    Margins.Bottom = stream.ReadI32();
    const std::uint8_t orientation = stream.ReadByte();
    if (version < kStreamVersion23) stream.Skip(6);
    const std::int32_t bin = version >= kStreamVersion24 ? stream.ReadI32() : kDefaultPaperBin;
    PrintToPrevPage = stream.ReadI16();
    UseMargins = stream.ReadI16();
    ColumnCount = stream.ReadI32();
    ColumnGap = stream.ReadI32();
    if (version >= kStreamVersion24) {
        PageType = stream.ReadByte();
        Name = stream.ReadString();
        const std::uint8_t borderStyle = stream.ReadByte();
        BorderStyle = borderStyle == 0   ? kBorderStyleDialog
                      : borderStyle == 1 ? kBorderStyleSizeable
                                         : borderStyle;
        Caption = stream.ReadString();
        Color = stream.ReadU32();
        FormLeft = stream.ReadI32();
        FormTop = stream.ReadI32();
        FormWidth = stream.ReadI32();
        FormHeight = stream.ReadI32();
        Position = stream.ReadByte() != 0 ? kPositionScreenCenter : kPositionDesigned;
        if (hasMarker) Script = stream.ReadStringList();
    } else if (TrgLoadNaming* naming = TrgLoadNaming::ForCurrentReport()) {
        naming->NamePage(*this);
    } else {
        CreateUniquePageName(*this);
    }
    ChangePaper(sizeCode, width, height, bin, orientation);
}

// --- Pages part ---

void TrgPages::LoadFromStream(TrgStreamReader& stream) {
    TrgReport& report = owner_;
    EngineContext& engine = Engine();
    engine.CurrentReport = &report;
    report.ClearReport();
    const std::uint8_t version = engine.CurrentStreamVersion;
    // Names generated for older versions' unnamed objects and pages, at a constant cost each.
    TrgLoadNaming naming(report);

    report.KeepPrinter = stream.ReadI16();
    report.TwoPass = stream.ReadI16();
    report.SetPrinterName(TrgPrinter::PrinterNameFromStored(stream.ReadStringVersion()));

    int objectCount = 0;
    while (!stream.AtEnd()) {
        const std::uint64_t recordStart = stream.Position();
        const std::uint8_t tag = stream.ReadByte();
        if (tag == kTagPage) {
            if (Count() >= kMaxLoadedPages)
                throw EStreamError("More than " + std::to_string(kMaxLoadedPages) + " pages");
            TrgPage& page = Add();
            page.LoadFromStream(stream);
            naming.NotePageName(page.Name);
            continue;
        }
        if (tag == kTagDictionary) {
            report.Dictionary.LoadFromStream(stream);
            continue;
        }
        if (tag == kTagEndOfReport) break;
        if (tag > kTagLastObjectKind) {
            throw EStreamError("Invalid record tag " + std::to_string(tag) + " at offset " +
                               std::to_string(recordStart));
        }

        // An object record.
        bool endOffsetRead = false;
        std::uint64_t endOffset = 0;
        try {
            int kind = tag;
            std::string className;
            bool readAsText = false;
            if (tag == kObjectKindAddIn) {
                className = substituteClassName(stream.ReadStringVersion(), readAsText);
                if (readAsText) kind = kObjectKindMemo;
            }
            const std::uint8_t pageIndex = stream.ReadByte();
            const bool pageExists = pageIndex < Count();
            if (!pageExists && version >= kStreamVersion24) {
                // An object of no page is dropped: its end offset says where the next
                // record starts.
                stream.Seek(readEndOffset(stream, recordStart));
                continue;
            }
            TrgView* view = nullptr;
            std::unique_ptr<TrgView> scratch;
            if (std::unique_ptr<TrgView> created = CreateObject(kind, className)) {
                if (++objectCount > kMaxLoadedObjects) {
                    throw StreamDamaged("More than " + std::to_string(kMaxLoadedObjects) +
                                        " objects");
                }
                if (pageExists) {
                    view = &(*this)[pageIndex].Objects.Add(std::move(created));
                } else {
                    scratch = std::move(created);
                }
            }
            if (version >= kStreamVersion24) {
                endOffset = readEndOffset(stream, recordStart);
                endOffsetRead = true;
            }
            if (view != nullptr) {
                NameRefresher refreshName(*view);
                view->LoadFromStream(stream);
            } else if (scratch != nullptr) {
                // An older stream has no end offset to skip an object of no page by: its data
                // is read into a scratch object of its kind, which is then dropped, so that
                // the records after it are read as written.
                readDetached(*scratch, stream);
            }
            if (readAsText) stream.Skip(8);
            if (endOffsetRead) stream.Seek(endOffset);
        } catch (const StreamDamaged&) {
            throw;
        } catch (const std::exception&) {
            // The record's failure is not the load's. A missing class is remembered by the
            // object factory in the engine's ErrorOccurred and ErrorMessage.
            if (version >= kStreamVersion24) {
                if (!endOffsetRead) endOffset = readEndOffset(stream, recordStart);
                stream.Seek(endOffset);
            }
        }
    }

    if (engine.ErrorOccurred) throw EClassNotFound(engine.ErrorMessage);
    for (int i = 0; i < Count(); ++i) {
        TrgPage& page = (*this)[i];
        for (int j = 0; j < page.Objects.Count(); ++j) page.Objects[j].ResolveReferences();
    }
}

void TrgPages::LoadFromStream(std::istream& stream) {
    std::string bytes;
    const std::uint64_t base = ReadRestOfStream(stream, bytes, kMaxReportFormBytes);
    TrgStreamReader reader(bytes, base);
    try {
        LoadFromStream(reader);
    } catch (...) {
        stream.clear();
        stream.seekg(static_cast<std::streamoff>(reader.Position()));
        throw;
    }
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(reader.Position()));
}

// --- The report ---

void TrgReport::LoadFromStream(TrgStreamReader& stream) {
    EngineContext& engine = Engine();
    engine.PrintMode = false;
    // The printer layer is set up when the engine starts (TrgPrinter's constructor sets
    // PrinterReady), so there is nothing to wait for here.
    engine.CurrentReport = this;
    Dictionary.ClearLists();
    if (stream.AtEnd()) return;

    const std::uint64_t start = stream.Position();
    std::uint8_t version = stream.ReadByte();
    if (version < kOldestStreamVersion) {
        // The first version had no version byte.
        version = kOldestStreamVersion;
        stream.Seek(start);
    }
    engine.ErrorOccurred = false;
    engine.ErrorMessage.clear();
    if (version > kCurrentStreamVersion) {
        showError(resources::RgLocale().LoadStr(resources::kStrUnsupportedRgfFormat));
        return;
    }
    engine.CurrentStreamVersion = version;

    try {
        Pages.LoadFromStream(stream);
    } catch (const EClassNotFound&) {
        if (!engine.ErrorOccurred) throw;
        // ErrorMessage holds each missing class name followed by a carriage return.
        showError(std::string(kNonPluggedHeader) + "\r" + engine.ErrorMessage + kNonPluggedFooter);
    } catch (const std::exception&) {
        failDamagedLoad(*this);
    }
}

void TrgReport::LoadFromStream(std::istream& stream) {
    std::string bytes;
    std::uint64_t base = 0;
    try {
        base = ReadRestOfStream(stream, bytes, kMaxReportFormBytes);
    } catch (const EStreamError&) {
        // Too long or unreadable: a damaged stream, told as any other.
        Engine().PrintMode = false;
        Engine().CurrentReport = this;
        Dictionary.ClearLists();
        failDamagedLoad(*this);
        return;
    }
    TrgStreamReader reader(bytes, base);
    LoadFromStream(reader);
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(reader.Position()));
}

}  // namespace orvane
