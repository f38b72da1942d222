// ReportFormWriter.cpp: writing the report form stream in the current version (24): the
// report's version byte, the pages part with its object records and end offsets, the page
// record, and the dictionary record.
//
// Everything is built in memory first: the end offsets are patched in place, and a design
// that cannot be stored fails before a byte reaches the caller's stream.
#include "engine/core/format/ReportForm.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"

#include <ostream>

namespace orvane {

namespace {

// Object records keep the page index in one byte.
constexpr int kMaxPagesWithObjects = 256;

// True as a 16-bit Boolean is stored.
constexpr std::int16_t kStoredTrue = -1;

std::uint64_t streamBase(std::ostream& stream) {
    const std::streampos position = stream.tellp();
    return position == std::streampos(-1) ? 0 : static_cast<std::uint64_t>(position);
}

void writeOut(std::ostream& stream, const std::string& bytes) {
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw EStreamError("Stream write error");
}

// The design can be stored: every object has a record kind and lies on one of the first 256
// pages. Checked before anything is written.
void checkStorable(const TrgPages& pages) {
    for (int i = 0; i < pages.Count(); ++i) {
        const TrgPage& page = pages[i];
        if (page.Objects.Count() > 0 && i >= kMaxPagesWithObjects) {
            throw EStreamError("Objects of page " + std::to_string(i + 1) +
                               " cannot be stored: only the first 256 pages can hold objects");
        }
        for (int j = 0; j < page.Objects.Count(); ++j) {
            const TrgView& view = page.Objects[j];
            if (view.ObjectKind > kObjectKindLine && view.ObjectKind != kObjectKindAddIn) {
                throw EStreamError("Object " + view.Name() + " has the kind " +
                                   std::to_string(view.ObjectKind) + ", which has no record");
            }
        }
    }
}

}  // namespace

std::string EmptyDictionaryRecord() {
    TrgStreamWriter record;
    TrgDataDictionary().SaveToStream(record);
    return record.TakeBytes();
}

// --- Page record ---

void TrgPage::SaveToStream(TrgStreamWriter& stream) const {
    stream.WriteI32(-1);  // the marker: the size code follows
    stream.WriteI32(PaperSize);
    stream.WriteI32(PaperWidth);
    stream.WriteI32(PaperHeight);
    stream.WriteI32(Margins.Left);
    stream.WriteI32(Margins.Top);
    stream.WriteI32(Margins.Right);
    stream.WriteI32(Margins.Bottom);
    stream.WriteByte(Orientation);
    stream.WriteI32(PaperBin);
    stream.WriteI16(PrintToPrevPage);
    stream.WriteI16(UseMargins);
    stream.WriteI32(ColumnCount);
    stream.WriteI32(ColumnGap);
    stream.WriteByte(PageType);
    stream.WriteString(Name);
    stream.WriteByte(BorderStyle);
    stream.WriteString(Caption);
    stream.WriteU32(Color);
    stream.WriteI32(FormLeft);
    stream.WriteI32(FormTop);
    stream.WriteI32(FormWidth);
    stream.WriteI32(FormHeight);
    stream.WriteByte(Position);
    stream.WriteStringList(Script);
}

// --- Pages part ---

void TrgPages::SaveToStream(TrgStreamWriter& stream) const {
    checkStorable(*this);
    EngineContext& engine = Engine();
    engine.CurrentStreamVersion = kCurrentStreamVersion;
    const TrgReport& report = owner_;

    // A Boolean: whatever non-zero value the report holds is stored as true (-1).
    stream.WriteI16(report.KeepPrinter != 0 ? kStoredTrue : 0);
    stream.WriteI16(report.TwoPass);
    stream.WriteString(engine.GlobalPrinter().StoredPrinterName());
    for (int i = 0; i < Count(); ++i) {
        stream.WriteByte(kTagPage);
        (*this)[i].SaveToStream(stream);
    }
    for (int i = 0; i < Count(); ++i) {
        const TrgPage& page = (*this)[i];
        for (int j = 0; j < page.Objects.Count(); ++j) {
            TrgView& view = page.Objects[j];
            stream.WriteByte(view.ObjectKind);
            if (view.ObjectKind == kObjectKindAddIn) stream.WriteString(view.ClassName());
            stream.WriteByte(static_cast<std::uint8_t>(i));
            const std::uint64_t endOffset = stream.WritePlaceholderI32();
            view.SaveToStream(stream);
            stream.PatchEndOffset(endOffset);
        }
    }
    stream.WriteByte(kTagDictionary);
    report.Dictionary.SaveToStream(stream);
}

void TrgPages::SaveToStream(std::ostream& stream) const {
    TrgStreamWriter writer(streamBase(stream));
    SaveToStream(writer);
    writeOut(stream, writer.Bytes());
}

// --- The report ---

void TrgReport::SaveToStream(TrgStreamWriter& stream) const {
    Engine().CurrentStreamVersion = kCurrentStreamVersion;
    stream.WriteByte(kCurrentStreamVersion);
    Pages.SaveToStream(stream);
}

void TrgReport::SaveToStream(std::ostream& stream) const {
    TrgStreamWriter writer(streamBase(stream));
    SaveToStream(writer);
    writeOut(stream, writer.Bytes());
}

}  // namespace orvane
