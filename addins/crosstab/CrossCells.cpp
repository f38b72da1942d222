// CrossCells.cpp: filling the cross-tab's generated text objects while they are measured and
// printed (their cell's text, frame, style and size), the widths of the cross columns, and the
// captions of fields.
#include "addins/crosstab/CrossFields.h"
#include "addins/crosstab/TrgCross.h"
#include "addins/crosstab/TrgCrossView.h"
#include "engine/build/TrgBand.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/scripting/BracketSubstitution.h"
#include "engine/data/TrgDataset.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/ValueConversion.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <limits>

namespace orvane {
namespace {

// Short names for the four frame bits used below.
constexpr std::int32_t kRight = kFrameRight;
constexpr std::int32_t kBottom = kFrameBottom;
constexpr std::int32_t kLeft = kFrameLeft;
constexpr std::int32_t kTop = kFrameTop;

// The number after `prefix` in a generated object's name part ("@3" gives 3).
int numberAt(std::string_view text, std::size_t from) {
    // The function reads decimal digits from `from` up to the first non-digit: "CrossMemo@12" from
    // index 10 gives 12, and no digit gives 0.
    int value = 0;
    while (from < text.size() && text[from] >= '0' && text[from] <= '9')
        value = value * 10 + (text[from++] - '0');
    return value;
}

// The name of row field `index` of Memo line 1, without its "+" mark; empty beyond the list.
std::string rowFieldName(const std::string& line, int index) {
    const std::vector<std::string> fields = SplitFieldList(line);
    // A negative index, or one past the end of the list, gives an empty name.
    if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) return {};
    return ParseGroupingField(fields[static_cast<std::size_t>(index)]).FieldName;
}

// Flips the kAlignCenter bits of the alignment.
std::int32_t xorHorizontalAlignment(std::int32_t alignment) { return alignment ^ kAlignCenter; }

}  // namespace

void TrgCrossView::copyStyle(const char* prefix, TrgMemoView& target) const {
    // A missing style object leaves `target` as it is; otherwise its Flags and look are
    // overwritten wholesale.
    const TrgMemoView* style = styleObject(prefix);
    if (style == nullptr) return;
    target.Flags = style->Flags;
    target.FrameWidth = style->FrameWidth;
    target.FrameColor = style->FrameColor;
    target.FrameStyle = style->FrameStyle;
    target.FillColor = style->FillColor;
    target.DisplayFormat = style->DisplayFormat;
    target.CustomFormat = style->CustomFormat;
    target.GapX = style->GapX;
    target.GapY = style->GapY;
    target.Alignment = style->Alignment;
    target.Highlight = style->Highlight;
    target.HighlightCondition = style->HighlightCondition;
    target.LineSpacing = style->LineSpacing;
    target.CharSpacing = style->CharSpacing;
    target.Font = style->Font;
}

void TrgCrossView::FillCell(std::vector<std::string>& lines, TrgView& view) {
    const std::string& name = view.Name();
    auto* memo = dynamic_cast<TrgMemoView*>(&view);
    // Only this cross-tab's generated memos are filled: names starting with "CrossMemo" and
    // containing this cross-tab's name.
    if (Inactive || CrossTable == nullptr || memo == nullptr || !name.starts_with("CrossMemo") ||
        name.find(Name()) == std::string::npos)
        return;
    const TrgCross& table = *CrossTable;
    const int levels = table.ColumnLevels();          // L
    const int headerColumns = table.HeaderColumns();  // M
    const int lastRow = table.RowCount() - 1;
    const int lastColumn = table.ColumnCount() - 1;

    // 2. The cell's address.
    int k = 0;
    // When printing, the cursors are moved past the header rows (to RecNo > levels) and the header
    // columns (to RecNo >= headerColumns), so r and c point at data cells.
    if (!Measuring) {
        while (RowDataset->RecNo <= levels) RowDataset->Next();
        while (ColumnDataset->RecNo < headerColumns) ColumnDataset->Next();
    }
    int r = RowDataset->RecNo;
    int c = ColumnDataset->RecNo;
    // The part before the cross-tab's name ("CrossMemo@0" of "CrossMemo@0Cross1").
    const std::string_view prefix = std::string_view(name).substr(0, name.rfind(Name()));
    // Index 9 is the character right after "CrossMemo".
    const char kind = prefix.size() > 9 ? prefix[9] : '\0';
    if (kind == '@') {
        // Cell memos keep the cursors' r and c, and k picks the cell field.
        k = numberAt(prefix, 10);
    } else if (!Measuring) {
        if (kind == '_') {
            // These are header-row memos; when the header is hidden, their numbers shift down by
            // one row.
            r = numberAt(prefix, 10) + (ShowHeader ? 0 : 1);
        } else if (kind == '~') {
            r = numberAt(prefix, 10);
            const std::size_t second = prefix.find('~', 10);
            c = second == std::string_view::npos ? 0 : numberAt(prefix, second + 1);
        } else {
            // With no marker, a row-header memo "CrossMemo<j>" gives c = j.
            c = numberAt(prefix, 9);
        }
    }
    // When the header is hidden, row 0 is never addressed and becomes row 1.
    if (!ShowHeader && r == 0) r = 1;

    // 3. Size and visibility while printing.
    if (!Measuring) {
        if (r <= levels && r < static_cast<int>(HeaderRowHeights.size()))
            memo->Height = HeaderRowHeights[static_cast<std::size_t>(r)];
        memo->Visible = -1;
        // A width of -1 means the measured width from ColumnWidths.
        const std::int32_t width = c < headerColumns ? HeaderWidth : DataWidth;
        memo->Width = width != -1 || static_cast<std::size_t>(c) >= ColumnWidths.size()
                          ? width
                          : ColumnWidths[static_cast<std::size_t>(c)];
    }
    // 4.
    copyStyle("CellMemo", *memo);
    const std::int32_t cellAlignment = memo->Alignment;
    bool headerStyle = false;

    // 5. The frame.
    std::int32_t frame = InternalFrame ? 15 : 5;
    // The defaults are replaced by any frame mask the table holds for the cell (layer -1), and the
    // row before the last always gets the bottom bit.
    if (!InternalFrame && r == levels + 1 && c >= headerColumns) frame = 13;
    if (const Value& mask = table.GetCell(r, c, -1); !mask.isNull()) frame = valueToInteger(mask);
    if (r == lastRow - 1) frame |= kBottom;

    // 6.
    Value value = table.GetCell(r, c, 0);
    // The memo is stretched over the following columns, adding each one's width until the usable
    // right edge of the current page would be passed. spanEnd then gets the last column added, and
    // the right frame bit is flipped unless captions repeat. With stopAtLeftLine set, stretching
    // stops at a column whose mask has the left bit, unless the mask is exactly the top bit.
    // Example: Left 100, Width 80, next columns 80 and 80, edge 300 gives 260, then 340 > 300, so
    // spanEnd = c + 1; reaching the last column leaves spanEnd unchanged.
    const auto widen = [&](std::int32_t& spanEnd, bool stopAtLeftLine) {
        const std::int32_t rightEdge = Engine().CurrentPage != nullptr
                                           ? Engine().CurrentPage->UsableRight()
                                           : std::numeric_limits<std::int32_t>::max();
        for (int i = c + 1; i <= lastColumn; ++i) {
            if (stopAtLeftLine) {
                const Value& mask = table.GetCell(r, i, -1);
                const std::int32_t bits = mask.isNull() ? 0 : valueToInteger(mask);
                if ((bits & kLeft) != 0 && bits != kTop) break;
            }
            const std::int32_t w =
                DataWidth != -1 || static_cast<std::size_t>(i) >= ColumnWidths.size()
                    ? DataWidth
                    : ColumnWidths[static_cast<std::size_t>(i)];
            if (std::int64_t{memo->Left} + memo->Width + w > rightEdge) {
                if (!RepeatCaptions) frame ^= kRight;
                spanEnd = i - 1;
                break;
            }
            memo->Width += w;
        }
    };

    // 7. Header rows.
    if (r <= levels) {
        copyStyle("ColumnHeaderMemo", *memo);
        headerStyle = true;
        if (!Measuring) {
            if (c < headerColumns) {
                // The lowest header row of the header columns keeps its value; the rows above it
                // are emptied and framed only on their outer sides.
                if (r == levels) {
                    frame = 15;
                } else {
                    value = Value::string("");
                    frame = (c == headerColumns - 1 ? kRight : 0) | (c == 0 ? kLeft : 0);
                    if (r == 0) {
                        frame |= kTop;
                        if (!table.ShowDataCaptions) {
                            frame |= kBottom;
                            if (c == 0) {
                                // Without a data-caption column, the top-left cell lists every
                                // abbreviated cell-field caption, with two spaces after each.
                                std::string captions;
                                for (const std::string& field : SplitFieldList(Memo[3]))
                                    captions += Abbreviate(Translate(field)) + "  ";
                                value = Value::string(captions);
                            }
                        }
                    }
                }
            } else if (r == 0) {
                // In the top caption row, a cell shows when it has a value or directly follows the
                // last caption span. Its horizontal alignment is toggled, and a shown cell is
                // widened toward the page's right edge.
                memo->Visible = !value.isNull() || c == CaptionSpanEnd + 1 ? -1 : 0;
                frame |= 11;
                memo->Alignment = xorHorizontalAlignment(memo->Alignment);
                if (memo->Visible != 0 && c != lastColumn) widen(CaptionSpanEnd, false);
            } else {
                auto& spanEnd = SpanEnds[static_cast<std::size_t>(r - 1)];
                // Lower header rows do the same per level in SpanEnds[r - 1], widening only when
                // the next column has no value and stopping at a left line.
                memo->Visible = !value.isNull() || c == spanEnd + 1 ? -1 : 0;
                if (memo->Visible != 0 && c != lastColumn && table.GetCell(r, c + 1, 0).isNull())
                    widen(spanEnd, true);
            }
        }
        // The bottom header row of the header columns shows the translated row field names, and
        // its last column shows DataCaption when data captions are on.
        if (c < headerColumns && r == levels) {
            value = c == headerColumns - 1 && table.ShowDataCaptions
                        ? Value::string(DataCaption)
                        : Value::string(Translate(rowFieldName(Memo[1], c)));
        }
    } else if (c < headerColumns) {
        // 8. Row-header cells.
        copyStyle("RowHeaderMemo", *memo);
        headerStyle = true;
        // Measuring the caption column with LongestCaption makes it wide enough for every caption.
        if (Measuring && c == headerColumns - 1 && table.ShowDataCaptions)
            value = Value::string(LongestCaption);
    }

    // 9. Totals.
    const auto mergeDown = [&] {
        if (Measuring || r > levels) return;
        if (SpanEnds[static_cast<std::size_t>(r - 1)] < c) {
            for (int h = r - 1; h <= levels; ++h) SpanEnds[static_cast<std::size_t>(h)] = c;
            std::int32_t height = 0;
            for (int h = r; h <= levels; ++h)
                height += HeaderRowHeights[static_cast<std::size_t>(h)];
            memo->Height = height;
        } else {
            memo->Visible = 0;
        }
    };
    if (c == lastColumn && r > 0) {
        copyStyle("GrandColumnTotalMemo", *memo);
        mergeDown();
    } else if (r == lastRow) {
        copyStyle("GrandRowTotalMemo", *memo);
        if (!Measuring) {
            TrgBand* band = Engine().CurrentBand;
            // The printing band is sized to the stacked cells at GrandRowHeight.
            if (band != nullptr) band->Height = table.CellCount() * GrandRowHeight;
            if (c == headerColumns && memo->Height == DataRowHeight) {
                // Stacked cell k moves up by the height lost on each cell above it: with
                // DataRowHeight 20, GrandRowHeight 16 and k = 2, Top -= 8.
                memo->Top -= (DataRowHeight - GrandRowHeight) * k;
                memo->Height = GrandRowHeight;
            } else if (c < headerColumns) {
                memo->Height = band != nullptr ? band->Height : memo->Height;
            } else {
                memo->Height = GrandRowHeight;
            }
        }
    } else if (table.IsTotalColumn(c) && r > 0) {
        // The column-total style applies only to a cell with a left line.
        if ((frame & kLeft) != 0) {
            copyStyle("ColumnTotalMemo", *memo);
            mergeDown();
        }
    } else if (table.IsTotalRow(r) && (c >= headerColumns || (frame & kTop) != 0)) {
        copyStyle("RowTotalMemo", *memo);
    }
    // 10.
    if (!headerStyle) memo->Alignment = cellAlignment;

    // 11. The text.
    std::string text;
    EngineContext& engine = Engine();
    // Header cells get text only from a non-null value, while data cells get the value of cell
    // field k.
    if (c < headerColumns || r <= levels) {
        if (!value.isNull()) {
            // The value goes through the variable CrossVariable with this memo as the current
            // view, so its text is produced by the engine's substitution.
            engine.GlobalVariables().SetVariable("CrossVariable", value);
            engine.CurrentView = memo;
            text = SubstituteExpression("CrossVariable");
        }
    } else {
        engine.GlobalVariables().SetVariable("CrossVariable", table.GetCell(r, c, k));
        engine.CurrentView = memo;
        text = SubstituteExpression("CrossVariable");
        // Stacked cell fields lose the inner lines between them, keeping the top line on the first
        // and the bottom line on the last.
        if (k < table.CellCount() - 1) frame &= ~kBottom;
        if (k > 0) frame &= ~kTop;
    }
    memo->FrameTyp = static_cast<std::uint16_t>(frame);

    // 12.
    memo->Flags = static_cast<std::uint16_t>((memo->Flags & ~kMemoAutoWidth) | kMemoWordWrap);
    memo->Memo = {text};
    // The caller gets the text back in `lines`, which is what widenColumn measures.
    lines = memo->Memo;
}

void TrgCrossView::SetColumnWidth(std::int32_t colNo, std::int32_t& width) {
    TrgView* current = Engine().CurrentView;
    // This works only while the current view belongs to this cross-tab.
    if (Inactive || CrossTable == nullptr || current == nullptr ||
        current->Name().find(Name()) == std::string::npos)
        return;
    const int headerColumns = CrossTable->HeaderColumns();
    // colNo 1 maps to the first data column; with 2 header columns, it reads slot 2.
    const std::size_t column = static_cast<std::size_t>(colNo + headerColumns - 1);
    width = DataWidth != -1 || column >= ColumnWidths.size() ? DataWidth : ColumnWidths[column];
    TrgPage* page = Page();
    if (page == nullptr) return;
    // Every cell memo takes the width, and so do the header-row memos while the row cursor is
    // still among the header levels.
    for (int k = 0; k < CrossTable->CellCount(); ++k)
        if (TrgView* cell = page->FindObject("CrossMemo@" + std::to_string(k) + Name()))
            cell->Width = width;
    if (RowDataset->RecNo < CrossTable->ColumnLevels())
        for (int i = 0; i < CrossTable->ColumnLevels(); ++i)
            if (TrgView* header = page->FindObject("CrossMemo_" + std::to_string(i) + Name()))
                header->Width = width;
}

std::string TrgCrossView::Translate(const std::string& name) const {
    // Dictionary lines have the form "name=caption" and are matched on the name without regard to
    // ASCII case. The first match wins, and an empty caption or no match returns `name`.
    for (const std::string& line : Dictionary) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos ||
            !text::equalsIgnoringAsciiCase(std::string_view(line).substr(0, equals), name))
            continue;
        const std::string caption = line.substr(equals + 1);
        return caption.empty() ? name : caption;
    }
    return name;
}

std::string TrgCrossView::Abbreviate(const std::string& caption) {
    // Captions up to MaxNameLen are kept. Longer ones reuse their abbreviation or get a new one
    // made of asterisks, one more than there are entries, so "*" comes first and then "**".
    if (static_cast<std::int64_t>(caption.size()) <= MaxNameLen) return caption;
    for (const std::string& line : Abbreviations)
        if (line.size() > caption.size() && line.compare(0, caption.size(), caption) == 0 &&
            line[caption.size()] == '=')
            return line.substr(caption.size() + 1);
    const std::string abbreviation(Abbreviations.size() + 1, '*');
    Abbreviations.push_back(caption + "=" + abbreviation);
    return abbreviation;
}

std::string TrgCrossView::BuildLegend() const {
    std::string legend;
    for (const std::string& line : Abbreviations) {
        // The last '=' splits each entry, since the asterisks contain none; each line reads "* -
        // caption".
        const std::size_t equals = line.rfind('=');
        if (!legend.empty()) legend += "\r\n";
        legend += line.substr(equals + 1) + " - " + line.substr(0, equals);
    }
    return legend;
}

}  // namespace orvane
