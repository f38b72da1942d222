// DesignFieldInsertion.cpp: the layout of inserted database fields.
#include "designer/DesignFieldInsertion.h"

#include "designer/DesignInsertion.h"
#include "designer/DesignStacking.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/UniqueNames.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

// Below a header, its data object in a horizontal layout; and the master data band below the
// page header.
constexpr std::int32_t kHeaderDataGap = 72;
// The number of characters taken when DisplayWidth is missing or answers a value outside 1 … 255.
constexpr std::int32_t kUnknownDisplayWidth = 6;

// Rounds toward zero to a multiple of `step`; for example, 53 with step 8 gives 48. A step of 0 or
// less leaves the value as it is.
std::int32_t truncateTo(std::int32_t value, std::int32_t step) {
    return step > 0 ? value / step * step : value;
}

// Under the default rounding mode, nearbyint rounds halves to even, so 2.5 gives 2.
std::int32_t roundHalfEven(double value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// Appends a new text object with a unique name, the last-used font name and size in a plain style,
// and the default insert size for that font size.
TrgMemoView& addText(TrgPage& page, std::int32_t x, std::int32_t y, std::int32_t gridSize) {
    auto& memo = static_cast<TrgMemoView&>(page.Objects.Add(CreateObject(kObjectKindMemo, "")));
    CreateUniqueName(memo);
    const canvas::Size size =
        DefaultInsertSize(DesignTool::Text, gridSize, DesignLastUsed().FontSize);
    memo.Left = x;
    memo.Top = y;
    memo.Width = size.width;
    memo.Height = size.height;
    memo.Font.Name = DesignLastUsed().FontName;
    memo.Font.Size = DesignLastUsed().FontSize;
    memo.Font.Style = 0;
    return memo;
}

bool hasBand(const TrgPage& page, std::uint16_t type) {
    for (int i = 0; i < page.Objects.Count(); ++i)
        if (page.Objects[i].ObjectKind == kObjectKindBand && page.Objects[i].FrameTyp == type)
            return true;
    return false;
}

}  // namespace

// For example, "Orders" and "Total" give [Orders."Total"].
std::string FieldReferenceText(const std::string& dataset, const std::string& field) {
    return "[" + dataset + ".\"" + field + "\"]";
}

std::vector<TrgView*> InsertDBFields(TrgPage& page, TrgReport* report,
                                     const TrgInsertFieldsRequest& request,
                                     const TrgFieldMeasures& measures) {
    std::vector<TrgView*> made;
    if (request.Dataset.empty() || request.Fields.empty()) return made;
    const std::int32_t step = measures.GridSize;
    const std::int32_t left = page.UsableLeft();
    const std::int32_t top = page.UsableTop();
    std::int32_t x = left;
    std::int32_t y = top;
    std::vector<std::pair<TrgMemoView*, TrgMemoView*>> columns;  // header (or none), data
    for (const std::string& field : request.Fields) {
        std::int32_t characters =
            measures.DisplayWidth ? measures.DisplayWidth(request.Dataset, field) : 0;
        if (characters <= 0 || characters >= 256) characters = kUnknownDisplayWidth;
        // For example, 10 characters with "=" 7 wide and a grid of 8 give 70, cut to 64.
        const std::int32_t dataWidth = truncateTo(characters * measures.TextWidth("="), step);
        TrgMemoView* header = nullptr;
        std::int32_t dataX = x;
        std::int32_t dataY = y;
        // In a horizontal layout the data object sits kHeaderDataGap below its header; in a
        // vertical one it sits two grid steps right of the header.
        if (request.Headers) {
            header = &addText(page, x, y, step);
            header->Font.Style = fsBold;
            header->Memo = {field};
            header->Width = truncateTo(measures.TextWidth(field + "   "), step);
            if (request.Horizontal) dataY = y + kHeaderDataGap;
            else dataX = x + 2 * step + header->Width;
            made.push_back(header);
        }
        TrgMemoView& data = addText(page, dataX, dataY, step);
        data.Memo = {FieldReferenceText(request.Dataset, field)};
        data.Width = dataWidth;
        made.push_back(&data);
        columns.emplace_back(header, &data);
        // The next column starts one grid step after this data object, or the next row one step
        // below it.
        if (request.Horizontal) x += step + data.Width;
        else y += step + data.Height;
    }
    const std::int32_t printable = page.UsableRight() - left;
    // Fields is not empty, so `columns` holds at least one entry.
    const TrgMemoView& last = *columns.back().second;
    // For example, a printable width of 500 and a row ending 750 from `left` give k = 1.5. A data
    // object at offset 300 of width 150 then moves to offset 200 with width 100, and its header is
    // cut to that width.
    if (request.Horizontal && printable > 0 && last.Left + last.Width - left > printable) {
        // Too wide: every column is scaled down to the printable width.
        const double k = static_cast<double>(last.Left + last.Width - left) / printable;
        for (auto& [header, data] : columns) {
            data->Left = left + roundHalfEven((data->Left - left) / k);
            data->Width = roundHalfEven(data->Width / k);
            if (header != nullptr) {
                header->Left = left + roundHalfEven((header->Left - left) / k);
                header->Width = std::min(header->Width, data->Width);
            }
        }
    }
    if (request.Bands) {
        std::int32_t bottom = top;
        // `bottom` is the lowest bottom edge of the objects made so far.
        for (const TrgView* view : made) bottom = std::max(bottom, view->Top + view->Height);
        std::int32_t dataTop = top;
        if (request.Headers && request.Horizontal) {
            // A page header is added only when the page has none; it spans the sheet width and is
            // kHeaderDataGap high.
            if (!hasBand(page, kBandPageHeader)) {
                if (TrgView* header =
                        InsertObject(page, report, {DesignTool::Band, kBandPageHeader, {}},
                                     {0, top, page.Metrics.SheetWidth, top + kHeaderDataGap}))
                    made.push_back(header);
            }
            // The data band starts below the header row, whether the page header is new or was
            // already there.
            dataTop = top + kHeaderDataGap;
        }
        if (TrgView* band = InsertObject(page, report, {DesignTool::Band, kBandMasterData, {}},
                                         {0, dataTop, page.Metrics.SheetWidth, bottom})) {
            // Without a report, the dataset name is used as it was given.
            band->CustomFormat = report != nullptr
                                     ? report->Dictionary.RealDataSetName(request.Dataset)
                                     : request.Dataset;
            made.push_back(band);
        }
    }
    // Runs whether or not any bands were inserted.
    ReorderBands(page);
    return made;
}

}  // namespace orvane
