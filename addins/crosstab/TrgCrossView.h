// TrgCrossView.h: the cross-tab report object: prints a pivot table (TrgCross.h) of one
// database dataset, the distinct values of its row fields down the left, of its column fields
// across the top, and the aggregated cell fields in between, with subtotals and grand totals.
//
// The object never prints itself. When a build starts (the report's OnBeforeBuild) it builds
// the table, adds generated bands and text objects to its own page and creates two user
// datasets over the table's rows and columns: a master data band steps through the rows, a
// cross data band through the columns, and each generated text object is filled with its
// cell's text and frame just before it prints (the report's OnBeforePrint). Every generated
// object takes its look from one of seven style objects lying invisible on the same page
// ("ColumnHeaderMemo" + Name, ...). The build reloads the design afterwards, so the generated
// objects exist only while it runs. The object takes part in four handler slots of its report
// (CrossHandlerChain.h).
//
// ObjectKind 10 (an add-in kind), base name "Cross", class name "TrgCrossView"; Flags 0x6001,
// FrameTyp 15, Restrictions 17, 348 × 94, invisible. Memo: line 0 the dataset, lines 1 to 3
// the row, column and cell fields, each name followed by ";" (a row or column field followed
// by "+" has subtotals; a cell field carries its function suffix).
//
// Stored after the common object data, in the object record's minor version 3: InternalFrame,
// RepeatCaptions, ShowHeader (bytes); ShowGrandTotal (byte), DataWidth, HeaderWidth (i32) from
// minor version 1; Dictionary (one string of CR LF terminated lines), MaxNameLen (i32) from 2;
// DataCaption (string) from 3.
//
// Not here: the table (TrgCross.h), the handler chain (CrossHandlerChain.h), the editors
// (TrgCrossForm.h, TrgCrossDictionaryForm.h).
#pragma once

#include "engine/core/model/TrgView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class TrgCross;
class TrgMemoView;
class TrgReport;
class TrgUserDataset;

// The prefixes of the style objects' names, in the order they are made.
inline constexpr const char* kCrossStylePrefixes[] = {
    "ColumnHeaderMemo", "ColumnTotalMemo", "GrandColumnTotalMemo", "RowHeaderMemo",
    "CellMemo",         "RowTotalMemo",    "GrandRowTotalMemo",
};

// The four handlers the object takes part in, as a report holds them.
struct TrgCrossHandlers {
    std::function<void()> BeforeBuild;
    std::function<void(std::vector<std::string>& Memo, TrgView& View)> BeforePrint;
    std::function<void(std::int32_t ColNo, std::int32_t& Width)> PrintColumn;
    std::function<void()> EndDoc;
};

class TrgCrossView : public TrgView {
public:
    // Joins the handler chain of the engine's CurrentReport (when there is one).
    TrgCrossView();
    // Leaves the chain.
    ~TrgCrossView() override;
    // Deletes its style objects from the page it leaves.
    void RemovedFromPage(TrgPage& page) override;
    TrgCrossView(const TrgCrossView&) = delete;
    TrgCrossView& operator=(const TrgCrossView&) = delete;

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Cross"; }

    // --- Stored properties ---

    bool InternalFrame = false;   // data cells framed on all four sides
    bool RepeatCaptions = false;  // header bands on every page
    bool ShowHeader = true;       // the caption row and the corner cells
    bool ShowGrandTotal = true;
    std::int32_t DataWidth = -1;          // every data column's width; -1 measures each
    std::int32_t HeaderWidth = -1;        // every row-header column's width; -1 measures each
    std::vector<std::string> Dictionary;  // "field=caption" lines
    std::int32_t MaxNameLen = 100;        // longer cell-field captions are abbreviated
    std::string DataCaption = "Data";

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;
    std::uint8_t StreamMinorVersion() const override { return 3; }
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // --- Designer ---

    // The object with its style objects laid out inside it as samples.
    void Draw(canvas::Canvas& canvas) override;
    // "Repeat captions", "Internal frame", "Show header".
    void BuildPopupMenu(TrgPopupMenu& menu) override;
    // The cross-tab editor on Memo.
    void ShowEditor() override;
    // The dictionary editor (the "Dictionary" property).
    void EditDictionary();
    // Adds the seven style objects to the object's page (none without a page).
    void CreateStyleObjects();

    // --- The build (CrossBuild.cpp, CrossCells.cpp) ---

    // The handlers: each does its work, then calls the one saved from the slot before it.
    void PrepareCross();
    void FillCell(std::vector<std::string>& lines, TrgView& view);
    void SetColumnWidth(std::int32_t colNo, std::int32_t& width);
    void ReleaseCross();
    // This object's handlers, as they are installed in a report.
    TrgCrossHandlers Handlers();

    // Captions: the dictionary's caption of a field; an abbreviation ("*", "**", ...) for a
    // caption longer than MaxNameLen; the legend of the abbreviations.
    std::string Translate(const std::string& name) const;
    std::string Abbreviate(const std::string& caption);
    std::string BuildLegend() const;

    // The report whose chain the object is in, and the handlers it saved from its slots.
    TrgReport* OwnerReport = nullptr;
    TrgCrossHandlers Saved;

    // --- Run-time state of a build ---

    static constexpr std::int32_t RowHeight = 18;
    std::unique_ptr<TrgCross> CrossTable;
    TrgUserDataset* RowDataset = nullptr;  // owned by the report's owner
    TrgUserDataset* ColumnDataset = nullptr;
    std::vector<std::int32_t> ColumnWidths;
    std::vector<std::int32_t> HeaderRowHeights;
    std::vector<std::int32_t> SpanEnds;
    std::int32_t CaptionSpanEnd = 0;
    std::int32_t DataRowHeight = 0;
    std::int32_t GrandRowHeight = 0;
    bool Measuring = false;
    bool Inactive = true;
    std::string LongestCaption;
    std::vector<std::string> Abbreviations;  // "caption=abbreviation"

private:
    TrgMemoView* styleObject(const char* prefix) const;
    TrgMemoView& newMemo(const std::string& name, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height);
    void generateBands();
    void computeSizes();
    void releaseRunState();
    void copyStyle(const char* prefix, TrgMemoView& target) const;
};

void RegisterCrossObject();
void UnregisterCrossObject();

}  // namespace orvane
