// MemoPrinting.cpp: a text object in a build: substituting its brackets, its highlight, the
// height its text needs (for stretching and splitting bands), and printing it into the page
// being built, whole or only the lines that fit, with repeated values suppressed.
//
// Not here: drawing the text (MemoDrawing.cpp), the bands that ask these questions.
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/drawing/MemoWrapping.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/scripting/BracketExpansion.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/ValueComparison.h"
#include "platform/canvas/MeasuringCanvas.h"

#include <utility>

namespace orvane {

namespace {

// The lines of a text that may hold line breaks, as a string list takes a text.
void appendAsLines(std::vector<std::string>& lines, std::string_view text) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            if (start < text.size()) lines.emplace_back(text.substr(start));
            return;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (start >= text.size()) return;
    }
}

// The text of `lines` as suppression compares it: joined, without paragraph marks, so that a
// text measured (wrapped, with marks) and one printed directly compare equal.
std::string comparedText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        for (const char c : lines[i])
            if (c != kParagraphMark) text += c;
    }
    return text;
}

bool holdsMark(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!line.empty() && line.back() == kParagraphMark) return true;
    }
    return false;
}

}  // namespace

void TrgMemoView::ExpandText() {
    std::vector<std::string> expanded;
    const bool textOnly = (Flags & kMemoTextOnly) != 0;
    for (const std::string& designLine : Memo) {
        if (designLine.empty()) {
            expanded.emplace_back();
            continue;
        }
        std::string line = designLine;
        if (!textOnly) ExpandBrackets(line);
        // A substituted value holding line breaks makes several lines.
        if (!line.empty()) appendAsLines(expanded, line);
    }
    WorkLines = std::move(expanded);
}

void TrgMemoView::applyHighlight() {
    savedFont_ = Font;
    savedFillColor_ = FillColor;
    if (HighlightCondition.empty()) return;
    try {
        const Value result = Engine().GlobalParser().Calc(HighlightCondition);
        if (!valueRelationHolds(result, ValueRelation::Equal, Value::integer(0))) {
            Font.Style = Highlight.FontStyle;
            Font.Color = Highlight.FontColor;
            FillColor = Highlight.FillColor;
        }
    } catch (const std::exception&) {
        // A condition that cannot be evaluated gives no highlight.
    }
}

void TrgMemoView::restoreHighlight() {
    Font = savedFont_;
    FillColor = savedFillColor_;
}

std::int32_t TrgMemoView::MinimumHeight() {
    LineStep = Saturate(std::int64_t{LineSpacing} - canvas::pixelHeightForPoints(Font.Size));
    return Saturate(std::int64_t{RoundToInt(2.0 * FrameWidth)} + 2LL * GapY + LineStep);
}

std::int32_t TrgMemoView::LeftoverHeight() {
    const std::int64_t frame = RoundToInt(2.0 * FrameWidth);
    const std::int64_t body = std::int64_t{Height} - frame - 2LL * GapY;
    const std::int64_t step = LineStep > 0 ? LineStep : 1;
    return Saturate(2LL * GapY + frame + ((body % step) + step) % step);
}

std::int32_t TrgMemoView::MeasureHeight() {
    StretchMode = TrgStretchMode::Measured;
    PlaceByBandAlign(canvas::measuringCanvas());
    RunScript();
    if (Visible == 0) return 0;
    if (!LoadPrintingContent()) ExpandText();
    applyHighlight();
    ApplyDrawScale();
    std::int32_t height = 0;
    if (!WorkLines.empty()) {
        std::vector<std::string> wrapped;
        height = WrapText(wrapped);
        WorkLines = std::move(wrapped);
        hasParagraphMarks_ = true;
        if ((Flags & kMemoSuppress) != 0 && comparedText(WorkLines) == LastText) height = 0;
    }
    RestoreDesignCoords();
    restoreHighlight();
    return height;
}

void TrgMemoView::PrintToPage(std::string& pageStream) {
    PlaceByBandAlign(canvas::measuringCanvas());
    measuringSplit_ = true;
    const TrgStretchMode mode = StretchMode;
    bool changed = false;
    if (mode == TrgStretchMode::Normal) {
        RunScript();
        TrgReport* report = Engine().CurrentReport;
        if (report != nullptr && report->OnBeforePrint) changed = LoadPrintingContent();
    }
    if (mode == TrgStretchMode::Normal && !changed) ExpandText();

    struct Restore {
        TrgMemoView& memo;
        std::string tag;
        std::int32_t top;
        std::int32_t width;
        std::uint32_t displayFormat;
        ~Restore() {
            memo.Tag = std::move(tag);
            memo.Top = top;
            memo.Width = width;
            memo.DisplayFormat = displayFormat;
            memo.measuringSplit_ = false;
            memo.StretchMode = TrgStretchMode::Normal;
        }
    } restore{*this, Tag, Top, Width, DisplayFormat};

    if (Visible == 0) return;
    applyHighlight();
    struct RestoreHighlight {
        TrgMemoView& memo;
        ~RestoreHighlight() { memo.restoreHighlight(); }
    } restoreHighlightAtEnd{*this};

    std::vector<std::string> allLines;
    if (mode == TrgStretchMode::Split) {
        // Count the lines that fit by drawing on the measuring canvas without output.
        ApplyDrawScale();
        canvas::Canvas& measuring = canvas::measuringCanvas();
        Canvas = &measuring;
        measuring.save();
        measuring.setClipRect(canvas::Rect{0, 0, 0, 0});
        drawText();
        measuring.restore();
        allLines = WorkLines;
        if (WorkLines.size() > static_cast<std::size_t>(LinesShown))
            WorkLines.resize(static_cast<std::size_t>(LinesShown));
        if (!holdsMark(WorkLines)) WorkLines.emplace_back(1, kParagraphMark);
        RestoreDesignCoords();
    }

    // The Tag's brackets are text whatever the object's display format.
    DisplayFormat = 0;
    if (Tag.find('[') != std::string::npos) ExpandBrackets(Tag);
    DisplayFormat = restore.displayFormat;
    if (TrgBuildControl* build = Engine().BuildControl) {
        const TrgPrintingBand band = build->PrintingBand();
        if (band.Valid) {
            if (BandAlign == baBottom)
                Top = Saturate(std::int64_t{band.Top} + band.Height - Height);
            else if (BandAlign == baTop) Top = band.Top;
            else if (BandAlign == baWidth && band.IsCross) Width = band.Width;
        }
    }

    const bool suppress = (Flags & kMemoSuppress) != 0;
    const std::string text = comparedText(WorkLines);
    if (!(suppress && text == LastText)) {
        AppendPageRecord(pageStream, *this);
        if (suppress) LastText = text;
    }
    if (mode == TrgStretchMode::Split) {
        // The rest prints on the next page.
        const auto shown = std::min(allLines.size(), static_cast<std::size_t>(LinesShown));
        WorkLines.assign(allLines.begin() + static_cast<std::ptrdiff_t>(shown), allLines.end());
    }
}

}  // namespace orvane
