// DesignInsertion.h: making the objects the insertion tools put on a page: the tools, the
// attributes a new object takes from the last ones used, the rectangle a click or a drag
// gives, the band types a page may still get, and the new object itself.
//
// The last-used attributes are process-wide: every new object takes them, and the property
// tool bars update them.
//
//     DesignLastUsed().FontSize = 14;
//     DefaultInsertSize(DesignTool::Text, 18, 14);        // 108 x 24
//     std::vector<std::uint16_t> types = AllowedBandTypes(report, page);
//     TrgView* memo = InsertObject(page, {DesignTool::Text}, {36, 36, 144, 54});
//
// Not here: the mouse and the undo entry of an insertion (TrgDesignSurface.h).
#pragma once

#include "engine/core/model/TrgMemoView.h"
#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgPage;
class TrgReport;
class TrgView;

// The current tool of the design surface.
enum class DesignTool { Select, Text, Band, Picture, SubReport, Line, AddIn };

// The attributes new objects take.
struct TrgDesignLastUsed {
    std::string FontName = "Arial";
    std::int32_t FontSize = 10;
    std::uint32_t FontColor = 0;
    std::uint16_t FontStyle = 0;
    std::uint8_t FontCharset = kDefaultCharset;
    std::int32_t Alignment = kAlignLeft;
    std::uint16_t FrameTyp = 0;
    float FrameWidth = 1.0f;
    float LineWidth = 2.0f;
    std::uint32_t FrameColor = 0;
    std::uint32_t FillColor = kNoColor;
};

// The process-wide last-used attributes.
TrgDesignLastUsed& DesignLastUsed();

// The size a click (an empty rectangle) gives a new object of `tool`: 36 x 36; a text object
// 96 wide (108 on an 18-unit grid) and 18 high (20 for a last-used font size of 12 or 13, 24
// for 14 to 16).
canvas::Size DefaultInsertSize(DesignTool tool, std::int32_t gridSize, std::int32_t fontSize);

// The band types a new band on `page` may have, in type order: master, detail and subdetail
// bands, group bands and child bands always; every other type only while the page has no band
// of it. On the page of a sub-report (a sub-report object of `report` prints it) no title,
// summary, page header or footer, column header or footer, nor group bands.
std::vector<std::uint16_t> AllowedBandTypes(const TrgReport* report, const TrgPage& page);

// The base name of bands of `type`: its name with the first blank removed and the letter
// after it upper-cased ("Master data" gives MasterData).
std::string BandBaseName(std::uint16_t type);

// What the insertion makes.
struct TrgInsertRequest {
    DesignTool Tool = DesignTool::Text;
    std::uint16_t BandType = 0;  // the band tool: the type chosen
    std::string AddInClass;      // the add-in tool: the class name of the kind
};

// Whether the page already has an object of the add-in class `className` that may be placed
// only once on a page (Flags kFlagOnePerPage).
bool OnePerPageObjectPresent(const TrgPage& page, std::string_view className);

// Creates the object `request` asks for in `area`, gives it a unique name and the last-used
// attributes, and appends it to the page's Objects, then puts the bands in order. A sub-report
// object prints a new page added to `report`; an add-in object keeps its own frame width.
// nullptr, changing nothing, for the select and line tools, for a sub-report without a report,
// for a band type the page may not get and for a one-per-page add-in the page has. Throws
// EClassNotFound for an add-in class that is not registered.
TrgView* InsertObject(TrgPage& page, TrgReport* report, const TrgInsertRequest& request,
                      canvas::Rect area);

// A line from `start` to `end`, appended to the page with the last-used line width and frame
// colour. Width and height are made positive; a line running left (mostly horizontally) starts
// at the end's x, one running up (mostly vertically) at the end's y. nullptr for a line of no
// length.
TrgView* InsertLine(TrgPage& page, canvas::Point start, canvas::Point end);

}  // namespace orvane
