// CrossBuild.cpp: what a cross-tab object does when a build starts and ends: the table built
// from its dataset, the generated bands and text objects, their sizes measured, and all of it
// freed at the end.
#include "addins/crosstab/CrossFields.h"
#include "addins/crosstab/TrgCross.h"
#include "addins/crosstab/TrgCrossView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/DataAccess.h"
#include "engine/data/DatabaseComponents.h"
#include "engine/data/TrgDBDataSet.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/Ascii.h"

#include <algorithm>

namespace orvane {
namespace {

// The database dataset a report names: a database component itself, or the one a report
// dataset iterates.
db::DbDataset* databaseDatasetOf(TrgComponent* component) {
    // A database component is tried before a report dataset. Any other component, or none, gives
    // nullptr, which PrepareCross reports as a missing dataset.
    if (auto* database = dynamic_cast<DatabaseDataSetComponent*>(component))
        return &database->Dataset();
    if (auto* reportDataset = dynamic_cast<TrgDBDataSet*>(component))
        return &reportDataset->GetDataSet().Dataset();
    return nullptr;
}

// A new object of `kind` named `name` at the place given, added to `page`.
template <class Kind>
Kind& addObject(TrgPage& page, int kind, const std::string& name, std::int32_t left,
                std::int32_t top, std::int32_t width, std::int32_t height) {
    // CreateObject gets an empty second argument, and the name is set afterwards.
    std::unique_ptr<TrgView> created = CreateObject(kind, "");
    created->SetName(name);
    created->Left = left;
    created->Top = top;
    created->Width = width;
    created->Height = height;
    // The page takes ownership, and the reference stays valid while the page holds the object; the
    // cast requires `kind` to create an object of type `Kind`.
    return static_cast<Kind&>(page.Objects.Add(std::move(created)));
}

TrgBandView& newBand(TrgPage& page, const std::string& name, std::uint16_t type, std::int32_t left,
                     std::int32_t top, std::int32_t width, std::int32_t height) {
    auto& band = addObject<TrgBandView>(page, kObjectKindBand, name, left, top, width, height);
    // For a band, FrameTyp carries the band type (kBand*).
    band.FrameTyp = type;
    return band;
}

// The greatest height the object measures over all columns.
std::int32_t measuredHeightOver(TrgMemoView& memo, TrgUserDataset& columns) {
    // The loop leaves the column cursor past its end, so callers position it again before reading
    // columns.
    std::int32_t height = 0;
    for (columns.First(); !columns.Eof(); columns.Next())
        height = std::max(height, memo.MeasureHeight());
    return height;
}

}  // namespace

TrgMemoView& TrgCrossView::newMemo(const std::string& name, std::int32_t left, std::int32_t top,
                                   std::int32_t width, std::int32_t height) {
    return addObject<TrgMemoView>(*Page(), kObjectKindMemo, name, left, top, width, height);
}

void TrgCrossView::PrepareCross() {
    // These are reset on every build: the cross-tab object itself is not shown, and Inactive is
    // set again only where the build gives up.
    Visible = 0;
    Inactive = false;
    const bool configured =
        Memo.size() >= 4 && std::none_of(Memo.begin(), Memo.begin() + 4, [](const auto& line) {
            return text::trimSpaces(line).empty();
        });
    if (!configured || Page() == nullptr || OwnerReport == nullptr) {
        Inactive = true;
        return;
    }
    releaseRunState();  // a build stopped before its end left its state behind
    // Style objects are created when the first style prefix has no object; existing ones are kept.
    if (styleObject(kCrossStylePrefixes[0]) == nullptr) CreateStyleObjects();

    const std::string datasetName = OwnerReport->Dictionary.RealDataSetName(Memo[0]);
    db::DbDataset* dataset = databaseDatasetOf(FindReportComponent(datasetName));
    if (dataset == nullptr)
        throw EngineError("Cross-tab " + Name() + ": there is no dataset " + datasetName);
    CrossTable = std::make_unique<TrgCross>(*dataset, Memo[1], Memo[2], Memo[3]);
    TrgCross& table = *CrossTable;

    // A caption is the first line of the style object's text; a missing or empty style gives an
    // empty string.
    const auto caption = [this](const char* prefix) -> std::string {
        const TrgMemoView* style = styleObject(prefix);
        return style != nullptr && !style->Memo.empty() ? style->Memo.front() : std::string();
    };
    table.ColumnTotalCaption = caption("ColumnTotalMemo");
    table.RowTotalCaption = caption("RowTotalMemo");
    // Without grand totals, the grand captions are left as the table has them.
    if (ShowGrandTotal) {
        table.GrandColumnTotalCaption = caption("GrandColumnTotalMemo");
        table.GrandRowTotalCaption = caption("GrandRowTotalMemo");
    }
    // Each column field adds five spaces and then its translated name, so two fields give "     A
    // B".
    for (const std::string& field : SplitFieldList(Memo[2]))
        table.ColumnFieldsCaption += "     " + Translate(ParseGroupingField(field).FieldName);

    Abbreviations.clear();
    // More than one ';' in the cell-field line turns data captions on: "Sum;Count;" has two, while
    // "Sum;" has one and leaves them off. A hidden header always leaves them off.
    table.ShowDataCaptions = std::count(Memo[3].begin(), Memo[3].end(), ';') > 1 && ShowHeader;
    LongestCaption.clear();
    std::string captions;
    // Abbreviate fills Abbreviations (emptied above) for captions longer than MaxNameLen.
    // LongestCaption keeps the first of the longest captions, which FillCell uses to measure the
    // caption column.
    for (const std::string& field : SplitFieldList(Memo[3])) {
        const std::string abbreviated = Abbreviate(Translate(field));
        if (!captions.empty()) captions += "\r\n";
        captions += abbreviated;
        if (abbreviated.size() > LongestCaption.size()) LongestCaption = abbreviated;
    }
    table.CellCaptions = captions;
    table.Build();

    // A table without columns is dropped before any dataset or band exists, and the cross-tab goes
    // inactive.
    if (table.ColumnCount() == 0) {
        CrossTable.reset();
        Inactive = true;
        return;
    }
    TrgComponent* owner = CurrentReportOwner();
    // Datasets go to the report owner, or to the engine's dialog form when there is none;
    // releaseRunState later removes them from whichever owner they have.
    TrgComponent& holder = owner != nullptr ? *owner : Engine().DialogForm();
    const auto makeDataset = [&](const std::string& name, int count) -> TrgUserDataset& {
        auto dataset = std::make_unique<TrgUserDataset>(name);
        // Each dataset yields `count` records (the rows or columns of the table); computeSizes
        // lowers both counts by one when grand totals are hidden.
        dataset->RangeEnd = TRangeEnd::reCount;
        dataset->RangeEndCount = count;
        return holder.InsertComponent(std::move(dataset));
    };
    // The names "RowDS"+Name and "ColumnDS"+Name are the ones the generated bands' CustomFormat
    // refers to.
    RowDataset = &makeDataset("RowDS" + Name(), table.RowCount());
    ColumnDataset = &makeDataset("ColumnDS" + Name(), table.ColumnCount());
    generateBands();
}

void TrgCrossView::generateBands() {
    TrgPage& page = *Page();
    const TrgCross& table = *CrossTable;
    const int levels = table.ColumnLevels();
    const int headerColumns = table.HeaderColumns();

    // Bands start at fixed places with RowHeight as their height; header1, data1 and header2 get
    // their measured sizes below.
    TrgBandView& header1 =
        newBand(page, "CrossHeader1" + Name(), kBandMasterHeader, 0, 400, 0, RowHeight);
    TrgBandView& data1 =
        newBand(page, "CrossData1" + Name(), kBandMasterData, 0, 500, 0, RowHeight);
    // The master data band runs over the row dataset, and the cross data band maps both master
    // bands to the column dataset. For Cross1 this is
    // "CrossHeader1Cross1=ColumnDSCross1;CrossData1Cross1=ColumnDSCross1;".
    data1.CustomFormat = "RowDS" + Name();
    data1.Flags |= kFlagStretched;
    TrgBandView& header2 = newBand(page, "CrossHeader2" + Name(), kBandCrossHeader,
                                   page.UsableLeft(), 0, 60, RowHeight);
    TrgBandView& data2 =
        newBand(page, "CrossData2" + Name(), kBandCrossData, 500, 0, 60, RowHeight);
    data2.CustomFormat = "CrossHeader1" + Name() + "=ColumnDS" + Name() + ";CrossData1" + Name() +
                         "=ColumnDS" + Name() + ";";
    if (RepeatCaptions) {
        header1.Flags |= kBandRepeatHeader;
        header2.Flags |= kBandRepeatHeader;
    }

    std::vector<TrgMemoView*> cells;
    // One cell memo is made per cell field, stacked RowHeight apart. data1 grows with each memo
    // after the first, so three fields give 3 x RowHeight.
    for (int k = 0; k < table.CellCount(); ++k) {
        cells.push_back(&newMemo("CrossMemo@" + std::to_string(k) + Name(), data2.Left,
                                 data1.Top + RowHeight * k, data2.Width, RowHeight));
        if (k > 0) data1.Height += RowHeight;
    }
    // computeSizes finds the cell memos by name, so they must exist first. It yields
    // DataRowHeight, ColumnWidths and HeaderRowHeights, which are used below.
    computeSizes();

    // Three cell fields at a DataRowHeight of 20 give a band 60 high, with cells at tops +0, +20
    // and +40.
    data1.Height = table.CellCount() * DataRowHeight;
    for (int k = 0; k < table.CellCount(); ++k) {
        cells[static_cast<std::size_t>(k)]->Top = data1.Top + k * DataRowHeight;
        cells[static_cast<std::size_t>(k)]->Height = DataRowHeight;
    }
    const auto headerWidth = [this](int column) {
        // A HeaderWidth of -1 means measured widths; in that case computeSizes sized ColumnWidths
        // to cover every header column.
        return HeaderWidth != -1 ? HeaderWidth : ColumnWidths[static_cast<std::size_t>(column)];
    };
    header2.Width = 0;
    for (int j = 0; j < headerColumns; ++j) {
        // Row-header memos "CrossMemo<j>" are placed side by side, and header2's width ends as
        // their sum.
        newMemo("CrossMemo" + std::to_string(j) + Name(), header2.Left + header2.Width, data1.Top,
                headerWidth(j), data1.Height);
        header2.Width += headerWidth(j);
    }
    header1.Height = 0;
    // HeaderRowHeights has levels + 2 entries, which is enough for every index here.
    const int headerRows = levels + (ShowHeader ? 1 : 0);
    for (int i = 0; i < headerRows; ++i) {
        const std::int32_t height = HeaderRowHeights[static_cast<std::size_t>(i)];
        newMemo("CrossMemo_" + std::to_string(i) + Name(), data2.Left, header1.Top + header1.Height,
                data2.Width, height);
        header1.Height += height;
    }
    // When the header is shown, a grid of "CrossMemo~i~j" memos fills header rows 0..levels above
    // the row-header columns.
    if (ShowHeader) {
        std::int32_t top = header1.Top;
        for (int i = 0; i <= levels; ++i) {
            std::int32_t left = header2.Left;
            const std::int32_t height = HeaderRowHeights[static_cast<std::size_t>(i)];
            for (int j = 0; j < headerColumns; ++j) {
                newMemo("CrossMemo~" + std::to_string(i) + "~" + std::to_string(j) + Name(), left,
                        top, headerWidth(j), height);
                left += headerWidth(j);
            }
            top += height;
        }
    }
    // A footer with a legend is made only when captions were abbreviated: n legend lines plus one
    // row above them. With n = 2 and RowHeight 18, the footer is 54 high, ends at the usable
    // bottom and holds a memo 36 high.
    if (const auto n = static_cast<std::int32_t>(Abbreviations.size()); n > 0) {
        TrgBandView& footer =
            newBand(page, "CrossFooter1" + Name(), kBandMasterFooter, 0,
                    page.UsableBottom() - (n + 1) * RowHeight, 0, (n + 1) * RowHeight);
        TrgMemoView& legend =
            newMemo("CrossFooterMemo" + Name(), page.UsableLeft(), footer.Top + RowHeight,
                    page.UsableRight() - page.UsableLeft(), n * RowHeight);
        legend.FrameTyp = kFrameRight | kFrameBottom | kFrameLeft | kFrameTop;
        legend.Memo = {BuildLegend()};
        legend.Alignment = kAlignVerticalCenter | kAlignLeft;
        legend.Flags |= kMemoAutoWidth;
    }
}

void TrgCrossView::computeSizes() {
    // Measuring makes FillCell keep the cursors where this code puts them and skip the printing
    // sizes.
    Measuring = true;
    const TrgCross& table = *CrossTable;
    const int levels = table.ColumnLevels();
    const int headerColumns = table.HeaderColumns();
    ColumnWidths.clear();
    // Measured data widths need a slot per column plus one, and measured header widths only a slot
    // per header column plus one; with both widths fixed, the list stays empty.
    if (DataWidth == -1) ColumnWidths.assign(static_cast<std::size_t>(table.ColumnCount()) + 1, 0);
    else if (HeaderWidth == -1) ColumnWidths.assign(static_cast<std::size_t>(headerColumns) + 1, 0);
    HeaderRowHeights.assign(static_cast<std::size_t>(levels) + 2, 0);
    SpanEnds.assign(static_cast<std::size_t>(levels) + 1, 0);
    DataRowHeight = GrandRowHeight = 0;
    if (!ShowGrandTotal) {
        // When grand totals are hidden, both datasets stop one record earlier, leaving out the
        // last row and the last column.
        --RowDataset->RangeEndCount;
        --ColumnDataset->RangeEndCount;
    }
    TrgUserDataset& rows = *RowDataset;
    TrgUserDataset& columns = *ColumnDataset;
    // This finds the widest text of the memo in the current column over all rows but the first,
    // plus 5; an empty text is measured as one space. The slot is indexed by the column cursor.
    const auto widenColumn = [&](TrgMemoView& memo) {
        std::int32_t width = 0;
        rows.First();
        rows.Next();  // the caption row is not measured
        for (; !rows.Eof(); rows.Next()) {
            std::vector<std::string> lines = memo.Memo;
            FillCell(lines, memo);
            if (lines.empty()) lines = {" "};
            width = std::max(width, memo.MeasureWidth(lines) + 5);
        }
        auto& column = ColumnWidths[static_cast<std::size_t>(columns.RecNo)];
        column = std::max(column, width);
    };
    for (int k = 0; k < table.CellCount(); ++k) {
        auto* memo = dynamic_cast<TrgMemoView*>(
            Page()->FindObject("CrossMemo@" + std::to_string(k) + Name()));
        if (memo == nullptr) continue;
        // Header columns are those before RecNo headerColumns.
        if (HeaderWidth == -1)
            for (columns.First(); !columns.Eof() && columns.RecNo < headerColumns; columns.Next())
                widenColumn(*memo);
        if (DataWidth == -1) {
            columns.First();
            while (columns.RecNo < headerColumns && !columns.Eof()) columns.Next();
            for (; !columns.Eof(); columns.Next()) widenColumn(*memo);
            // The slot past the last column is set back to 0 after each cell.
            ColumnWidths[static_cast<std::size_t>(table.ColumnCount())] = 0;
        }
        rows.First();
        // Each of header rows 0..levels takes the largest of its height so far, the memo's own
        // height and its measured height over all columns; the row cursor moves one row per level.
        for (int h = 0; h <= levels; ++h) {
            auto& height = HeaderRowHeights[static_cast<std::size_t>(h)];
            height = std::max({height, memo->Height, measuredHeightOver(*memo, columns)});
            rows.Next();
        }
        // The data row is measured on the row where the header loop left the cursor.
        DataRowHeight = std::max(DataRowHeight, measuredHeightOver(*memo, columns));
        if (ShowGrandTotal) {
            // The grand-total row is measured by setting RecNo straight to the last record of the
            // range.
            rows.RecNo = rows.RangeEndCount - 1;
            GrandRowHeight = std::max(GrandRowHeight, measuredHeightOver(*memo, columns));
        }
        memo->StretchMode = TrgStretchMode::Normal;
    }
    // Neither row height drops below RowHeight.
    DataRowHeight = std::max(DataRowHeight, RowHeight);
    GrandRowHeight = std::max(GrandRowHeight, RowHeight);
    Measuring = false;
    // Printing starts FillCell's caption span tracking from 0.
    CaptionSpanEnd = 0;
}

void TrgCrossView::releaseRunState() {
    CrossTable.reset();
    for (TrgUserDataset** dataset : {&RowDataset, &ColumnDataset}) {
        if (*dataset == nullptr) continue;
        // What RemoveComponent returns is reset, destroying the dataset; the pointer is cleared
        // even when the dataset has no owner.
        if (TrgComponent* owner = (*dataset)->Owner()) owner->RemoveComponent(**dataset).reset();
        *dataset = nullptr;
    }
    ColumnWidths.clear();
    HeaderRowHeights.clear();
    SpanEnds.clear();
    Abbreviations.clear();
}

void TrgCrossView::ReleaseCross() {
    if (!Inactive) releaseRunState();
}

}  // namespace orvane
