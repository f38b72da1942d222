// TrgCheckBoxView.cpp: the check box object's fields, stored data, drawing, printing and
// export.
#include "addins/shapes/TrgCheckBoxView.h"

#include "addins/shapes/ShapeObjects.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgExportSink.h"
#include "engine/core/model/TrgFields.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/scripting/BracketExpansion.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/ValueConversion.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/MeasuringCanvas.h"

#include <cmath>
#include <cstdio>

namespace orvane {
namespace {

constexpr std::int32_t kCheckStyleValues[] = {0, 1};
// The marks' codes in the Wingdings face, as UTF-8 (U+00FB a cross, U+00FC a check mark).
constexpr const char* kCrossMark = "\xC3\xBB";
constexpr const char* kCheckMark = "\xC3\xBC";

const TrgField kCheckStyleByteRow = {.Name = "CheckStyle",
                                     .Member = ORVANE_FIELD(TrgCheckBoxView, CheckStyle)};

const TrgField kCheckBoxFields[] = {
    {.Name = "CheckStyle",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgCheckBoxView, CheckStyle),
     .EnumNames = "csCross;csCheck",
     .EnumValues = kCheckStyleValues,
     .Get =
         [](TrgObject& object) {
             return Value::byte(static_cast<TrgCheckBoxView&>(object).CheckStyle);
         },
     .Set = [](TrgObject& object,
               const Value& value) { SetFieldValue(object, kCheckStyleByteRow, value); }},
    {.Name = "CheckColor",
     .Uses = kFieldAll,
     .PropType = kPropColor,
     .Member = ORVANE_FIELD(TrgCheckBoxView, CheckColor)},
    {.Name = "DataField",
     .Uses = kFieldListed,
     .PropType = kPropText | kPropEditor | kPropSingleObject},
};

// The integer a real number truncates to, in decimal: 2.7 "2", -1 "-1".
std::string truncatedText(double value) {
    // A NaN or infinite result throws EConvertError before formatting, so a failed calculation
    // reaches the printing band as a conversion error instead of printing text.
    if (!std::isfinite(value)) throw EConvertError("Invalid floating point operation");
    // Any finite double fits here under "%.0f": the largest has 309 integer digits plus a sign.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::trunc(value));
    std::string result = text;
    // std::trunc(-0.4) gives -0.0, which "%.0f" prints as "-0". Mapping it to "0" gives it a
    // leading '0', so IsChecked reads it as unmarked, like every other zero.
    return result == "-0" ? "0" : result;
}

// Puts Tag back when printing ends, however it ends.
struct TagRestorer {
    // Refers to the live Tag. The destructor moves the saved copy back, so Tag returns to its
    // design text even when Calc throws.
    std::string& tag;
    std::string saved;
    ~TagRestorer() { tag = std::move(saved); }
};

}  // namespace

bool IsChecked(const std::vector<std::string>& lines) {
    // {"-1"} and {"abc"} mark the box. {"0"}, {"05"}, {""} and an empty list do not. Only the
    // first character of the first line counts.
    return !lines.empty() && !lines.front().empty() && lines.front().front() != '0';
}

TrgCheckBoxView::TrgCheckBoxView() {
    ObjectKind = kObjectKindAddIn;
    FrameWidth = 2.0f;
    FrameTyp = kFrameRight | kFrameBottom | kFrameLeft | kFrameTop;
    // Every new check box defines the style constants again in the engine's shared constant table.
    DefineCheckBoxConstants(Engine().GlobalConstants());
}

const TrgViewClass& TrgCheckBoxView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgCheckBoxView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgCheckBoxView>(); });
    return descriptor;
}

const TrgFieldTables& TrgCheckBoxView::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kCheckBoxFields);
    return tables;
}

void TrgCheckBoxView::DefineProperties() {
    TrgView::DefineProperties();
    ListFields(*this, kCheckBoxFields);
}

void TrgCheckBoxView::BuildPopupMenu(TrgPopupMenu&) {}

void TrgCheckBoxView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    // Only streams newer than version 23 carry the two fields; older files keep csCross and black.
    // The order here must match SaveToStream: one byte, then four.
    if (Engine().CurrentStreamVersion > kStreamVersion23) {
        CheckStyle = stream.ReadByte();
        CheckColor = stream.ReadU32();
    }
}

void TrgCheckBoxView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    stream.WriteByte(CheckStyle);
    stream.WriteU32(CheckColor);
}

void TrgCheckBoxView::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    WorkLines = Memo;
    ApplyDrawScale();
    PaintFill();
    // Outside print mode the mark is always drawn, so the designer shows the style and colour; in
    // print mode it needs a first line that passes IsChecked.
    const bool marked = !Engine().PrintMode || IsChecked(WorkLines);
    if (marked && TextRect.height() > 0) {
        canvas::Font font;
        font.name = "Wingdings";
        font.height = TextRect.height();  // the cell as high as the box
        font.color = CheckColor;
        canvas.setFont(font);
        canvas.setBackgroundMode(canvas::BackgroundMode::Transparent);
        const char* mark = CheckStyle == csCheck ? kCheckMark : kCrossMark;
        const std::int32_t markWidth = canvas.textExtent(mark).width;
        // Centres the mark across the box. For example, a width of 40 and a mark 20 wide give x =
        // left + 10. The top edge stays at TextRect.top.
        const std::int32_t x = TextRect.left + (TextRect.width() - markWidth) / 2;
        canvas.textOutClipped(TextRect, {x, TextRect.top}, mark);
    }
    PaintFrame();
    RestoreDesignCoords();
}

void TrgCheckBoxView::PrintToPage(std::string& pageStream) {
    // Positions the object against the measuring canvas, since printing here only writes a record
    // and paints nothing.
    PlaceByBandAlign(canvas::measuringCanvas());
    LoadPrintingContent();
    RunScript();
    // A script that hides the object leaves no record, and Tag is never expanded.
    if (Visible == 0) return;
    // Both members start from Tag: one keeps the reference, the other a copy that is put back when
    // the function returns.
    TagRestorer restoreTag{Tag, Tag};
    if (Tag.find('[') != std::string::npos) ExpandBrackets(Tag);
    // The first line is evaluated as an expression and replaced by its truncated integer text. For
    // example, 2.7 becomes "2" and -0.3 becomes "0". Later readers of the record pass that text to
    // IsChecked.
    if (!WorkLines.empty())
        WorkLines.front() =
            truncatedText(valueToReal(Engine().GlobalParser().Calc(WorkLines.front())));
    // The record is written while Tag is still expanded and WorkLines holds the computed value;
    // Tag is restored only after this call.
    AppendPageRecord(pageStream, *this);
}

void TrgCheckBoxView::ExportText(TrgExportSink& sink) {
    TrgView::ExportText(sink);
    ApplyDrawScale();
    // Export tests Memo, the object's own text, not the computed WorkLines. The text goes out at
    // the scaled TextRect, and the design coordinates come back afterwards.
    sink.OnText(*this, TextRect, Left, Top, IsChecked(Memo) ? "X" : "", 0);
    RestoreDesignCoords();
}

}  // namespace orvane
