// TrgRichView.cpp: the rich text object's fields, stored data, measuring, splitting, printing,
// drawing and registration.
#include "addins/richtext/TrgRichView.h"

#include "addins/richtext/RichTextExpansion.h"
#include "addins/richtext/RichTextLayout.h"
#include "addins/richtext/TrgRichEditForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgFields.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/scripting/BracketExpansion.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/MeasuringCanvas.h"
#include "platform/richtext/RtfError.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace orvane {
namespace {

// The Uses of TextOnly: listed like the other fields and also addressed by its name.
constexpr std::uint8_t kListedByName = kFieldListed | kFieldByName;

// The "Lines" field's Editor callback; the cast holds because kRichFields, the table of
// TrgRichView's own fields, is the only place in this file that names it.
void openEditor(TrgObject& object) { static_cast<TrgRichView&>(object).ShowEditor(); }

// The object's fields, in the order of its property list (after every object's).
const TrgField kRichFields[] = {
    {.Name = "GapX", .Uses = kFieldListed, .PropType = kPropInteger},
    {.Name = "GapY", .Uses = kFieldListed, .PropType = kPropInteger},
    {.Name = "Lines",
     .Uses = kFieldListed,
     .PropType = kPropEditor | kPropSingleObject,
     .Editor = openEditor},
    {.Name = "Stretched", .Uses = kFieldListed, .PropType = kPropBoolean},
    {.Name = "TextOnly",
     .Uses = kListedByName,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgRichView, Flags),
     .Access = TrgFieldAccess::FlagBit,
     .Bit = kRichTextOnly},
    {.Name = "DataField",
     .Uses = kFieldListed,
     .PropType = kPropText | kPropEditor | kPropSingleObject},
    // The text itself: stored by the kind's own stream code, and named for the tool's JSON.
    {.Name = "RichText", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgRichView, RichText)},
};

// The length of the RTF group that starts `text`: up to its closing brace (escaped braces and
// backslashes passed over); the whole text when it does not close.
std::size_t rtfGroupLength(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') ++i;
        else if (c == '{') ++depth;
        else if (c == '}' && --depth == 0) return i + 1;
    }
    // Unbalanced text is kept whole, and so is text that does not open with '{', since a first '}'
    // takes the depth to -1 and never to 0. For example, "{a}tail" returns 3 and "ab}" returns 3,
    // its full size.
    return text.size();
}

std::unique_ptr<QTextDocument> documentOf(const std::string& rtf) {
    // Empty or non-RTF text gives an empty document and is never read as plain text.
    if (rtf.empty() || !richtext::looksLikeRtf(rtf)) return std::make_unique<QTextDocument>();
    try {
        return richtext::readRtf(rtf);
    } catch (const richtext::RtfError&) {
        return std::make_unique<QTextDocument>();  // damaged text draws as no text
    }
}

}  // namespace

// The gaps are subtracted twice from the width in layoutWidth and added twice to the height in
// MeasureHeight.
TrgRichView::TrgRichView() {
    ObjectKind = kObjectKindAddIn;
    GapX = 2;
    GapY = 1;
}

TrgRichView::~TrgRichView() = default;

const TrgViewClass& TrgRichView::StaticClass() {
    // The descriptor is created on the first call and shared by Class() and registration; its
    // factory makes a fresh object with the defaults above.
    static const TrgViewClass descriptor(
        "TrgRichView", &TrgStretcheable::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgRichView>(); });
    return descriptor;
}

const TrgFieldTables& TrgRichView::FieldTables() const {
    // The base tables plus kRichFields are built once and shared by every instance.
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kRichFields);
    return tables;
}

void TrgRichView::DefineProperties() {
    // The base's properties come first, then the object's own fields in kRichFields order.
    TrgView::DefineProperties();
    ListFields(*this, kRichFields);
}

void TrgRichView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    const bool hasText = stream.ReadByte() != 0;
    // The offset is read as signed 32 bits and taken as unsigned, so a value above 2^31 stays a
    // forward position.
    const std::uint64_t end = static_cast<std::uint32_t>(stream.ReadI32());
    // The bytes are read even when the flag is 0, so the stream always ends up at the end offset.
    const std::string text = stream.ReadBytesUpTo(end);
    // Only the first RTF group is kept. For example, "{\rtf1 x}" followed by trailing bytes keeps
    // just "{\rtf1 x}".
    RichText = hasText ? text.substr(0, rtfGroupLength(text)) : std::string();
}

void TrgRichView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    // On a finished page, the part printed there replaces the design text; an empty part falls
    // back to RichText.
    const std::string& text = PageMode && !printedText_.empty() ? printedText_ : RichText;
    stream.WriteByte(text.empty() ? 0 : 1);
    // The placeholder is patched with the position after the text, which LoadFromStream reads back
    // as its end offset.
    const std::uint64_t placeholder = stream.WritePlaceholderI32();
    stream.WriteBytes(text);
    stream.PatchEndOffset(placeholder);
}

std::unique_ptr<QTextDocument> TrgRichView::DesignDocument() const { return documentOf(RichText); }

// The width between the two horizontal gaps is never below 1. For example, Width 3 with GapX 2
// gives -1, which becomes 1.
double TrgRichView::layoutWidth() const { return std::max(1.0, double(Width) - 2.0 * GapX); }

void TrgRichView::prepareText() {
    working_ = DesignDocument();
    // With TextOnly set, bracketed expressions stay as literal text.
    if ((Flags & kRichTextOnly) != 0) return;
    EngineContext& engine = Engine();
    TrgView* const current = engine.CurrentView;
    // Expressions are evaluated with this object as the current view; the guard restores the
    // previous view on leaving, even by an exception.
    engine.CurrentView = this;
    struct RestoreCurrent {
        EngineContext& engine;
        TrgView* view;
        ~RestoreCurrent() { engine.CurrentView = view; }
    } restore{engine, current};
    ExpandDocumentBrackets(*working_);
}

std::unique_ptr<QTextDocument> TrgRichView::workingPart(int end) const {
    std::unique_ptr<QTextDocument> part(working_ ? working_->clone() : new QTextDocument);
    QTextCursor cursor(part.get());
    // characterCount includes the document's final paragraph separator, so last is the number of
    // real characters.
    const int last = std::max(0, part->characterCount() - 1);
    // The tail is cut before the head, because `end` is a position in the whole working document
    // and removing the head first would shift it. For example, with 100 characters, StartPos 40
    // and end 70, characters 70 to 100 go first, then 0 to 40, leaving 30.
    if (end >= 0 && end < last) {
        cursor.setPosition(end);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (StartPos > 0) {
        cursor.setPosition(0);
        // StartPos is clamped so a start past the text empties the part without leaving the
        // document.
        cursor.setPosition(std::min(StartPos, std::max(0, part->characterCount() - 1)),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return part;
}

std::int32_t TrgRichView::MeasureHeight() {
    StartPos = EndPos = 0;
    StretchMode = TrgStretchMode::Measured;
    // The script runs before the text is prepared because it may hide the object; a hidden object
    // then measures 0.
    RunScript();
    if (Visible == 0) return 0;
    LoadPrintingContent();
    prepareText();
    QTextDocument& document = *working_;
    const RichTextLayout layout(document, layoutWidth());
    double height = std::ceil(layout.Height());
    // Almost no text measures as MinimumHeight's 8. Otherwise a layout of 13.2 gives 14, plus 2 ×
    // GapY 1, which is 16.
    if (height < 2) height = 8;
    return Saturate(static_cast<std::int64_t>(height) + 2LL * GapY);
}

TrgRichView::PartFit TrgRichView::fitRest() const {
    const std::unique_ptr<QTextDocument> rest = workingPart(-1);
    const RichTextLayout layout(*rest, layoutWidth());
    // A line taller than a whole page is printed cut rather than waited for on every page.
    const TrgPage* page = Engine().CurrentPage;
    const bool wholePage =
        page != nullptr && Height >= 0.9 * (page->UsableBottom() - page->UsableTop());
    const RichTextLayout::Fit fit = layout.FitIn(Height - 2.0 * GapY, wholePage);
    // Layout positions are relative to the part, which starts at StartPos. For example, StartPos
    // 40 and fit.Position 30 give End 70.
    return {StartPos + fit.Position, fit.Top};
}

std::int32_t TrgRichView::LeftoverHeight() {
    // Nothing prints in a height below the minimum: all of it is left over.
    if (Height <= MinimumHeight()) return std::max(0, Height - 1);
    // The working document is prepared here only if no measuring or printing pass has prepared it
    // yet.
    if (working_ == nullptr) prepareText();
    // Asked with the room this part gets as the height: what the part's lines leave of that
    // room is what the rest still needs beyond its own lines (its gaps on the next page).
    return Saturate(static_cast<std::int64_t>(Height) -
                    static_cast<std::int64_t>(std::ceil(fitRest().Height)));
}

void TrgRichView::PrintToPage(std::string& pageStream) {
    PlaceByBandAlign(canvas::measuringCanvas());
    const TrgStretchMode mode = StretchMode;
    // A split part keeps the working document for the parts after it.
    struct Restore {
        TrgRichView& view;
        std::string tag;
        bool split;
        ~Restore() {
            view.Tag = std::move(tag);
            view.printedText_.clear();
            // Only a split part keeps the working document, for the parts after it. Tag is
            // restored because ExpandBrackets rewrites it for this page only.
            if (!split) view.working_.reset();
            view.StretchMode = TrgStretchMode::Normal;
        }
    } restore{*this, Tag, mode == TrgStretchMode::Split};
    // Normal printing, or a mode whose working document was never prepared, starts from scratch. A
    // measured object reuses what MeasureHeight prepared.
    if (mode == TrgStretchMode::Normal || working_ == nullptr) {
        StartPos = EndPos = 0;
        LoadPrintingContent();
        RunScript();
        if (Visible == 0) return;
        prepareText();
    }
    // This check is repeated for the measured or split path, which did not pass the check above.
    if (Visible == 0) return;
    if (Tag.find('[') != std::string::npos) ExpandBrackets(Tag);

    std::unique_ptr<QTextDocument> part;
    if (mode == TrgStretchMode::Split) {
        // For example, with StartPos 40 and a fit ending at 70, this page gets characters 40 to 70
        // and the next part starts at 70.
        EndPos = fitRest().End;
        part = workingPart(EndPos);
        StartPos = EndPos;  // the next part starts there
    } else {
        part = workingPart(-1);
    }
    printedText_ = richtext::writeRtf(*part);
    // An empty part gets a minimal group so that SaveToStream, which falls back to RichText for an
    // empty printedText_, does not write the whole design text.
    if (printedText_.empty()) printedText_ = "{\\rtf1}";
    AppendPageRecord(pageStream, *this);
}

void TrgRichView::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    const double width = layoutWidth();
    ApplyDrawScale();
    PaintFill();
    // Drawing uses the design text as it is, with no expressions replaced.
    if (Width > 0 && Height > 0 && !RichText.empty()) {
        const std::unique_ptr<QTextDocument> document = DesignDocument();
        const RichTextLayout layout(*document, width);
        canvas.save();
        // The clip keeps overflowing lines inside the text rectangle; restore() lifts it again
        // before the frame is painted.
        canvas.intersectClipRect(TextRect);
        layout.Draw(canvas, {AddSaturated(Left, GapX), AddSaturated(Top, GapY)}, DrawScaleX,
                    DrawScaleY);
        canvas.restore();
    }
    PaintFrame();
    RestoreDesignCoords();
}

void TrgRichView::LoadFromField(const std::vector<std::uint8_t>& bytes, bool isNull) {
    // The field's bytes are taken as RTF unchanged.
    RichText = isNull ? std::string() : std::string(bytes.begin(), bytes.end());
}

void TrgRichView::BuildPopupMenu(TrgPopupMenu& menu) {
    TrgView::BuildPopupMenu(menu);
    // The "Text only" item toggles the kRichTextOnly bit of Flags.
    menu.push_back(FlagPopupItem(resources::RgLocale().LoadStr(resources::kStrTextOnly), Flags,
                                 kRichTextOnly));
}

// The editor replaces RichText in place only when its changes are applied.
void TrgRichView::ShowEditor() { EditRichText(QApplication::activeWindow(), RichText); }

void RegisterRichObject() {
    // The hint is passed as the decimal text of the string id.
    RegisterObject(TrgRichView::StaticClass(), "RG_RICHVIEW",
                   std::to_string(resources::kStrInsertRichTextObject));
}

void UnregisterRichObject() { UnregisterObject(TrgRichView::StaticClass()); }

}  // namespace orvane
