// TrgPage.h: one page of a report's design: a report page carrying bands and objects, or a
// dialog page carrying input controls.
//
// A page holds its paper format (size code, sheet size in tenths of a millimetre, orientation,
// paper bin), margins and columns, the window settings a dialog page is shown with, its
// script, and the objects placed on it (Objects, owned, in z-order). Metrics holds the page's
// geometry on the current printer; it is computed, never stored.
//
// Creating a page runs its change-paper step with the format asked for, so the page always
// holds a format the printer accepted and metrics that match it:
//
//     TrgPage page(9, 0, 0, -1, 0);   // A4 portrait: PaperWidth 2100, PaperHeight 2970
//     page.Metrics.PrintWidth;        // 722 on the virtual printer
//
// Destroying a page frees its objects and clears the engine's CurrentPage when it names it.
//
// Property access by name (TrgObject.h): TYPE, VISIBLE, NAME, CAPTION, BORDERSTYLE, COLOR,
// POSITION, SIZE, ORIENTATION, PRINTTOPREVPAGE, COLUMNS, COLUMNGAP, STRETCHTOPRINTABLE (the
// negation of UseMargins), LEFTMARGIN ... BOTTOMMARGIN, and LEFT and TOP (the dialog window's
// position). WIDTH and HEIGHT are the dialog window's size on a dialog page; on a report page
// they are the sheet size in design units, 18 units to 5 mm:
//
//     page.PaperWidth = 2100;
//     page.GetPropValue("WIDTH");                      // Integer 756
//     page.SetPropValue("Width", Value::integer(378)); // PaperWidth 1050
//
// An unknown name reads Null and writes nothing. The property list depends on the page type
// (call DefineProperties again after changing it); a report page's "Size" offers the current
// printer's papers.
//
// LoadFromStream and SaveToStream read and write the page record of a report form stream
// (ReportForm.h) in the version the engine's CurrentStreamVersion names.
//
// Not here: running the page script and the run-time state a build keeps in a page (current
// position, bands by type, columns; the margins a build reads).
#pragma once

#include "engine/core/model/TrgObject.h"
#include "engine/core/model/TrgViewList.h"
#include "engine/core/printer/TrgPageMetrics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgStreamReader;
class TrgStreamWriter;
class TrgView;

// PageType codes.
inline constexpr std::uint8_t ptReport = 0;
inline constexpr std::uint8_t ptDialog = 1;

// Dialog page BorderStyle codes.
inline constexpr std::uint8_t kBorderStyleSizeable = 2;
inline constexpr std::uint8_t kBorderStyleDialog = 3;

// Dialog page Position codes.
inline constexpr std::uint8_t kPositionDesigned = 0;
inline constexpr std::uint8_t kPositionScreenCenter = 4;

// The system's button face colour, a dialog page's default Color.
inline constexpr std::uint32_t kColorButtonFace = 0x8000000F;

// Page margins in engine units.
struct TrgMargins {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const TrgMargins&, const TrgMargins&) = default;
};

class TrgPage : public TrgObject {
public:
    // A report page in the given format: runs ChangePaper(sizeCode, width, height, bin,
    // orientation); every other field gets the value listed with it below.
    TrgPage(std::int32_t sizeCode, std::int32_t width, std::int32_t height, std::int32_t bin,
            std::uint8_t orientation);
    ~TrgPage() override;

    // --- Paper format (tenths of a millimetre, as oriented) ---

    std::int32_t PaperSize = 0;  // paper size code; 256 a custom size
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    TrgMargins Margins;            // engine units
    std::uint8_t Orientation = 0;  // 0 portrait, 1 landscape
    std::int32_t PaperBin = 0;     // paper bin; 0xFFFF the printer's default bin

    // --- Building ---

    std::int16_t PrintToPrevPage = 0;  // 16-bit Boolean: continue on the previous page's sheet
    std::int16_t UseMargins = -1;      // 16-bit Boolean: false scales the page into the
                                       // printable area ("stretch to print area")
    std::int32_t ColumnCount = 0;
    std::int32_t ColumnGap = 0;        // engine units
    std::uint8_t PageType = ptReport;  // ptReport or ptDialog
    std::string Name;                  // "Page1", "Page2", ... when generated
    bool Visible = true;               // the page takes part in building
    std::vector<std::string> Script;   // OnBeforePrint of a report page, OnActivate of a dialog

    // --- Dialog page window ---

    std::uint8_t BorderStyle = kBorderStyleDialog;
    std::string Caption = "Form";
    std::uint32_t Color = kColorButtonFace;
    std::int32_t FormLeft = 220;
    std::int32_t FormTop = 120;
    std::int32_t FormWidth = 380;
    std::int32_t FormHeight = 300;
    std::uint8_t Position = kPositionScreenCenter;

    // --- Contents ---

    TrgViewList Objects{this};  // owned, in z-order
    TrgPageMetrics Metrics;     // geometry of the format on the current printer

    // --- Operations ---

    // The page's change-paper step: makes the format current on the engine's printer (not
    // forced) and fills Metrics; if that throws, retries once with the custom size 256, the
    // same width, height and orientation and the default bin. Then copies the printer's
    // current size code, width, height and orientation into the page, and its bin too, unless
    // the default bin was asked for (-1, or 0xFFFF as pages keep it): then PaperBin is 0xFFFF.
    void ChangePaper(std::int32_t sizeCode, std::int32_t width, std::int32_t height,
                     std::int32_t bin, std::uint8_t orientation);

    // The object on this page whose Name equals `name` ignoring case, or nullptr.
    // The usable area of the page in design units: the margins, or the printable area where a
    // margin is 0; the whole sheet when the page is stretched to the printable area
    // (UseMargins false).
    std::int32_t UsableLeft() const noexcept;
    std::int32_t UsableTop() const noexcept;
    std::int32_t UsableRight() const noexcept;
    std::int32_t UsableBottom() const noexcept;

    TrgView* FindObject(std::string_view name) const;

    // Index of the object whose Id equals `id`, or -1.
    int IndexOfId(std::int32_t id) const noexcept;

    // Frees object `index` and removes it (EListError for a bad index).
    void Delete(int index) { Objects.Delete(index); }
    // Frees every object.
    void Clear() noexcept { Objects.Clear(); }

    // --- Property access by name ---

    void SetPropValue(std::string_view name, const Value& value) override;
    Value GetPropValue(std::string_view name) override;
    // A page has no methods of its own: every name yields Null, as for an unknown view method.
    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;

    // --- Streaming ---

    // Reads a page record (after its tag 255). Fields absent in older versions keep their
    // values; below version 24 the page is named "Page1", "Page2", ... (the first number no
    // page of the engine's current report has). BorderStyle 0 is read as 3 and 1 as 2;
    // a non-zero Position as 4. Ends with the change-paper step on the size code, width,
    // height, bin and orientation read. EStreamError when the record ends early.
    void LoadFromStream(TrgStreamReader& stream);
    // Writes the page record (without its tag) in the current version.
    void SaveToStream(TrgStreamWriter& stream) const;
};

}  // namespace orvane
