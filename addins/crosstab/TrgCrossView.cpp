// TrgCrossView.cpp: the cross-tab object's fields, stored data, designer drawing and menu,
// editors and registration.
#include "addins/crosstab/TrgCrossView.h"

#include "addins/crosstab/CrossHandlerChain.h"
#include "addins/crosstab/TrgCross.h"
#include "addins/crosstab/TrgCrossDictionaryForm.h"
#include "addins/crosstab/TrgCrossForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgFields.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/TrgDataset.h"
#include "platform/canvas/Canvas.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QApplication>

#include <utility>

namespace orvane {
namespace {

// Used only as the Editor of the "Dictionary" field in kCrossFields, so the object it is handed is
// always a TrgCrossView and the static_cast relies on that.
void openDictionaryEditor(TrgObject& object) {
    static_cast<TrgCrossView&>(object).EditDictionary();
}

// The object's fields, in the order of its property list (after every object's).
const TrgField kCrossFields[] = {
    {.Name = "InternalFrame",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgCrossView, InternalFrame)},
    {.Name = "RepeatCaptions",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgCrossView, RepeatCaptions)},
    {.Name = "ShowHeader",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgCrossView, ShowHeader)},
    {.Name = "ShowGrandTotal",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgCrossView, ShowGrandTotal)},
    {.Name = "DataWidth",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgCrossView, DataWidth)},
    {.Name = "HeaderWidth",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgCrossView, HeaderWidth)},
    {.Name = "Dictionary",
     .Uses = kFieldListed | kFieldStored,
     .PropType = kPropEditor | kPropSingleObject,
     .Member = ORVANE_FIELD(TrgCrossView, Dictionary),
     .Editor = openDictionaryEditor},
    {.Name = "MaxNameLen",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgCrossView, MaxNameLen)},
    {.Name = "DataCaption",
     .Uses = kFieldAll,
     .PropType = kPropText,
     .Member = ORVANE_FIELD(TrgCrossView, DataCaption)},
};

// Where each style object is drawn inside the object in the designer, by kCrossStylePrefixes.
constexpr std::int32_t kStyleSampleOffsets[][2] = {{92, 8},  {176, 8}, {260, 8}, {8, 28},
                                                   {92, 28}, {8, 48},  {8, 68}};

// The stored dictionary: its lines, each followed by CR LF, as one string.
std::string joinedLines(const std::vector<std::string>& lines) {
    // Each line, including an empty one, gains a CR LF, so ["a", ""] becomes "a\r\n\r\n" and
    // splitLines gives back ["a", ""].
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A CR LF pair, a lone CR and a lone LF each end a line; a final terminator adds no empty
    // line, so "a\r\nb\r\n" yields ["a", "b"] and "a\n\nb" yields ["a", "", "b"].
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Swallows the LF of a CR LF pair, so the pair counts as one line break and not two.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// The editor's picture, drawn: a small table with a shaded header row and column.
void drawCrossSymbol(canvas::Canvas& canvas, std::int32_t left, std::int32_t top) {
    canvas.setPen(canvas::Pen{canvas::rgb(64, 64, 64), 1, canvas::PenStyle::Solid});
    canvas.setBrush(canvas::Brush{canvas::rgb(192, 192, 192), canvas::BrushStyle::Solid});
    canvas.drawRectangle(canvas::Rect{left, top, left + 16, top + 16});
    canvas.setBrush(canvas::Brush{canvas::kColorWhite, canvas::BrushStyle::Solid});
    canvas.drawRectangle(canvas::Rect{left + 5, top + 5, left + 16, top + 16});
    // The single step of 10 draws one vertical and one horizontal line across the 16-pixel square.
    for (const std::int32_t step : {10}) {
        canvas.drawLine({left + step, top}, {left + step, top + 16});
        canvas.drawLine({left, top + step}, {left + 16, top + step});
    }
}

// Builds the popup-menu handler for one boolean member; a click changes nothing while the object
// carries kRestrictModify.
std::function<void(TrgView&, bool)> switchOf(bool TrgCrossView::*member) {
    return [member](TrgView& view, bool checked) {
        auto& cross = static_cast<TrgCrossView&>(view);
        if ((cross.Restrictions & kRestrictModify) == 0) cross.*member = checked;
    };
}

}  // namespace

TrgCrossView::TrgCrossView() {
    ObjectKind = kObjectKindAddIn;
    Flags = kFlagStretched | kFlagOnePerPage | kFlagNoUndo;
    FrameTyp = kFrameRight | kFrameBottom | kFrameLeft | kFrameTop;
    Restrictions = kRestrictMemoEdit | kRestrictSize;
    Width = 348;
    Height = 94;
    Visible = 0;
    // Without a current report the object joins no chain, and OwnerReport keeps its default.
    if (TrgReport* report = Engine().CurrentReport) JoinCrossChain(*this, *report);
}

TrgCrossView::~TrgCrossView() {
    // Leaves the chain before the run state is released, so the report can no longer call handlers
    // that capture this object.
    LeaveCrossChain(*this);
    releaseRunState();
}

void TrgCrossView::RemovedFromPage(TrgPage& page) {
    // Style objects are matched by full name (prefix + this object's Name). The walk runs
    // backwards so each Delete shifts only entries that have already been checked.
    for (const char* prefix : kCrossStylePrefixes)
        for (int i = page.Objects.Count() - 1; i >= 0; --i)
            if (page.Objects[i].Name() == prefix + Name()) page.Delete(i);
}

const TrgViewClass& TrgCrossView::StaticClass() {
    // A function-local static, built once on first use; its factory makes a default TrgCrossView,
    // which joins the current report's chain in its constructor.
    static const TrgViewClass descriptor(
        "TrgCrossView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgCrossView>(); });
    return descriptor;
}

const TrgFieldTables& TrgCrossView::FieldTables() const {
    // The base tables merged with kCrossFields once, then shared by every instance.
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kCrossFields);
    return tables;
}

void TrgCrossView::DefineProperties() {
    TrgView::DefineProperties();
    ListFields(*this, kCrossFields);
    // Removed after the base class has listed it, so "Name" does not appear in this object's
    // property list.
    DeleteProperty("Name");
}

void TrgCrossView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    InternalFrame = stream.ReadBoolean();
    RepeatCaptions = stream.ReadBoolean();
    ShowHeader = stream.ReadBoolean();
    // The defaults are set first, so a record of an older minor version keeps them for the fields
    // it lacks; a minor-1 record, for instance, keeps an empty Dictionary, MaxNameLen 100 and
    // DataCaption "Data".
    ShowGrandTotal = true;
    DataWidth = -1;
    HeaderWidth = -1;
    Dictionary.clear();
    MaxNameLen = 100;
    DataCaption = "Data";
    if (StreamMinor >= 1) {
        ShowGrandTotal = stream.ReadBoolean();
        DataWidth = stream.ReadI32();
        HeaderWidth = stream.ReadI32();
    }
    if (StreamMinor >= 2) {
        Dictionary = splitLines(stream.ReadString());
        MaxNameLen = stream.ReadI32();
    }
    if (StreamMinor >= 3) DataCaption = stream.ReadString();
}

void TrgCrossView::SaveToStream(TrgStreamWriter& stream) {
    // Always writes every field in the minor-3 layout that StreamMinorVersion reports, in the same
    // order LoadFromStream reads them.
    TrgView::SaveToStream(stream);
    stream.WriteBoolean(InternalFrame);
    stream.WriteBoolean(RepeatCaptions);
    stream.WriteBoolean(ShowHeader);
    stream.WriteBoolean(ShowGrandTotal);
    stream.WriteI32(DataWidth);
    stream.WriteI32(HeaderWidth);
    stream.WriteString(joinedLines(Dictionary));
    stream.WriteI32(MaxNameLen);
    stream.WriteString(DataCaption);
}

TrgMemoView* TrgCrossView::styleObject(const char* prefix) const {
    const TrgPage* page = Page();
    if (page == nullptr) return nullptr;
    // Null both when no object has that name and when the object found is not a memo.
    return dynamic_cast<TrgMemoView*>(page->FindObject(prefix + Name()));
}

void TrgCrossView::CreateStyleObjects() {
    TrgPage* page = Page();
    if (page == nullptr) return;
    const std::uint32_t fills[] = {kNoColor, 0xF5F5F5, 0xC0C0C0, kNoColor,
                                   kNoColor, 0xF5F5F5, 0xC0C0C0};
    // The first line of a total style is the caption printed for that total.
    const char* texts[] = {"Заголовок",  "Итого", "Общий итог", "Заголовок",
                           "Показатель", "Итого", "Общий итог"};
    // Index i selects the prefix, fill, text and sample offset of the same style. Existing styles
    // are skipped, so repeated calls add only the missing ones.
    for (std::size_t i = 0; i < std::size(kCrossStylePrefixes); ++i) {
        if (styleObject(kCrossStylePrefixes[i]) != nullptr) continue;
        std::unique_ptr<TrgView> created = CreateObject(kObjectKindMemo, "");
        auto& memo = static_cast<TrgMemoView&>(*created);
        memo.SetName(kCrossStylePrefixes[i] + Name());
        // Memos are 80 wide and RowHeight (18) high, while the offsets step 84 across and 20 down,
        // leaving 4- and 2-pixel gaps between samples.
        memo.Left = Left + kStyleSampleOffsets[i][0];
        memo.Top = Top + kStyleSampleOffsets[i][1];
        memo.Width = 80;
        memo.Height = RowHeight;
        memo.Visible = 0;
        memo.Alignment = kAlignCenter | kAlignVerticalCenter;
        memo.FrameTyp = kFrameRight | kFrameBottom | kFrameLeft | kFrameTop;
        // The user can edit a style's look but cannot resize, move or delete it from the designer.
        memo.Restrictions = kRestrictSize | kRestrictMove | kRestrictDelete;
        memo.Font.Style = fsBold;
        memo.FillColor = fills[i];
        memo.Memo = {texts[i]};
        // The data cell style is the exception: right-aligned and not bold.
        if (std::string_view(kCrossStylePrefixes[i]) == "CellMemo") {
            memo.Alignment = kAlignRight;
            memo.Font.Style = 0;
        }
        page->Objects.Add(std::move(created));
    }
}

void TrgCrossView::Draw(canvas::Canvas& canvas) {
    // Style objects are created lazily on the first draw on a page; only the first prefix is
    // checked, but CreateStyleObjects adds any that are missing.
    if (styleObject(kCrossStylePrefixes[0]) == nullptr) CreateStyleObjects();
    PlaceByBandAlign(canvas);
    ApplyDrawScale();
    PaintFill();
    PaintFrame();
    // The bounds are captured in scaled coordinates before RestoreDesignCoords, because the clip
    // rectangle and the symbol are drawn in those coordinates.
    const std::int32_t left = Left, top = Top, right = Left + Width, bottom = Top + Height;
    RestoreDesignCoords();
    for (std::size_t i = 0; i < std::size(kCrossStylePrefixes); ++i) {
        TrgMemoView* style = styleObject(kCrossStylePrefixes[i]);
        if (style == nullptr) continue;
        // Each sample is placed from the design coordinates and given this object's scale and
        // offset, so it scales itself exactly as the object did.
        style->Left = Left + kStyleSampleOffsets[i][0];
        style->Top = Top + kStyleSampleOffsets[i][1];
        style->DrawScaleX = DrawScaleX;
        style->DrawScaleY = DrawScaleY;
        style->DrawOffsetX = DrawOffsetX;
        style->DrawOffsetY = DrawOffsetY;
        style->Draw(canvas);
    }
    canvas.save();
    // Clipping keeps the 16-pixel symbol, set 4 pixels in from the bottom-right corner, from
    // spilling outside an object drawn smaller than the symbol.
    canvas.intersectClipRect(canvas::Rect{left, top, right, bottom});
    drawCrossSymbol(canvas, right - 20, bottom - 20);
    canvas.restore();
}

void TrgCrossView::BuildPopupMenu(TrgPopupMenu& menu) {
    using resources::RgLocale;
    // An empty item first, separating these entries from the ones already in the menu.
    menu.push_back({});
    menu.push_back({RgLocale().LoadStr(resources::kStrCrossTabRepeatCaptions), true, RepeatCaptions,
                    switchOf(&TrgCrossView::RepeatCaptions)});
    menu.push_back({RgLocale().LoadStr(resources::kStrCrossTabInternalFrame), true, InternalFrame,
                    switchOf(&TrgCrossView::InternalFrame)});
    menu.push_back({RgLocale().LoadStr(resources::kStrCrossTabShowHeader), true, ShowHeader,
                    switchOf(&TrgCrossView::ShowHeader)});
}

void TrgCrossView::ShowEditor() {
    // An object outside any chain falls back to the engine's current report; with neither, no
    // editor opens.
    TrgReport* report = OwnerReport != nullptr ? OwnerReport : Engine().CurrentReport;
    if (report != nullptr)
        EditCrossTabSettings(QApplication::activeWindow(), report->Dictionary, Memo);
}

void TrgCrossView::EditDictionary() {
    EditCrossTabDictionary(QApplication::activeWindow(), Dictionary, Memo);
}

// Each handler does this object's work first and then calls the handler it saved from the slot, so
// every object in the chain runs. The lambdas capture this, so they must not outlive the object.
TrgCrossHandlers TrgCrossView::Handlers() {
    return {
        [this] {
            PrepareCross();
            if (Saved.BeforeBuild) Saved.BeforeBuild();
        },
        [this](std::vector<std::string>& lines, TrgView& view) {
            FillCell(lines, view);
            if (Saved.BeforePrint) Saved.BeforePrint(lines, view);
        },
        [this](std::int32_t colNo, std::int32_t& width) {
            SetColumnWidth(colNo, width);
            if (Saved.PrintColumn) Saved.PrintColumn(colNo, width);
        },
        [this] {
            ReleaseCross();
            if (Saved.EndDoc) Saved.EndDoc();
        },
    };
}

void RegisterCrossObject() {
    // The string resource id is passed as its decimal text.
    RegisterObject(TrgCrossView::StaticClass(), "RG_CROSSVIEW",
                   std::to_string(resources::kStrInsertCrossTabObject));
}

void UnregisterCrossObject() { UnregisterObject(TrgCrossView::StaticClass()); }

}  // namespace orvane
