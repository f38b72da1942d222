// DesignFieldInsertion.h: putting database fields on a report page as text objects: the
// "Insert DB fields" command, and a field dropped from the fields window.
//
// InsertDBFields lays the chosen fields out from the top-left margin corner, one text object
// per field ([Dataset."Field"], as wide as the field's display width in "=" characters, cut
// to the grid), with a bold header object before each when headers are asked for (72 units
// below it in a horizontal layout, beside it in a vertical one). A horizontal row wider than
// the printable width is scaled down to fit. With bands, a master data band reading the
// dataset holds the objects (and a page header holds the headers of a horizontal layout).
//
//     TrgInsertFieldsRequest request{"Orders", {"Id", "Total"}, true, true, true};
//     std::vector<TrgView*> made = InsertDBFields(page, &report, request, measures);
//
// Not here: the dialog that asks for the request (TrgInsertFieldsForm.h), the undo entry and
// the selection (TrgDesignSurface.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgPage;
class TrgReport;
class TrgView;

// The drag data of a field dragged from the fields window: its reference as UTF-8 text
// (Orders."Total", or a dictionary variable's name).
inline constexpr std::string_view kDesignFieldMimeType = "application/x-orvane-field";

struct TrgInsertFieldsRequest {
    std::string Dataset;              // as the dictionary lists it
    std::vector<std::string> Fields;  // as the dictionary lists them, in list order
    bool Horizontal = true;
    bool Headers = false;
    bool Bands = false;
};

// What the layout measures with.
struct TrgFieldMeasures {
    std::int32_t GridSize = 8;
    // The width of a text in the surface's font.
    std::function<std::int32_t(const std::string& text)> TextWidth;
    // The display width of a field in characters (0 when unknown: 6 is taken).
    std::function<std::int32_t(const std::string& dataset, const std::string& field)> DisplayWidth;
};

// The text of a data object showing `field` of `dataset`: [Dataset."Field"].
std::string FieldReferenceText(const std::string& dataset, const std::string& field);

// Creates the objects (and bands) for `request` on `page` and returns them in creation order;
// nothing without a dataset or fields.
std::vector<TrgView*> InsertDBFields(TrgPage& page, TrgReport* report,
                                     const TrgInsertFieldsRequest& request,
                                     const TrgFieldMeasures& measures);

}  // namespace orvane
