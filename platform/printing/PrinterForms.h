// PrinterForms.h: the plain values the printing layer describes printers with: paper sizes,
// paper bins, a sheet format and the geometry of a sheet on the device.
//
// Paper sizes carry the platform's paper size codes (1 Letter, 9 A4, 11 A5, 5 Legal, ...;
// 256 is a custom size whose width and height come with it). A size the codes do not name
// gets a code of its own from 257 up, in the printer's order. Paper bins carry bin codes: a
// spooler's input slot whose name is one of the well-known ones gets the platform's code for
// it (upper 1, lower 2, middle 3, manual 4, envelope 5, envelope manual 6, auto 7, tractor 8,
// small format 9, large format 10, large capacity 11, cassette 14, form source 15); any other
// slot gets a code from 257 up, in the printer's order (binCodesForSlots).
//
// Lengths are tenths of a millimetre; the geometry is in device pixels.
//
// Not here: reading these from a printer (Printer.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::printing {

inline constexpr std::int32_t kCustomPaperCode = 256;  // a custom width and height
inline constexpr std::int32_t kFirstDriverPaperCode = 257;
inline constexpr std::int32_t kFirstDriverBinCode = 257;

enum class Orientation : std::uint8_t { Portrait = 0, Landscape = 1 };

// A paper size a printer offers. Width and height as the sheet stands in portrait.
struct PaperSize {
    std::int32_t code = 0;
    std::string name;        // as the printer names it
    std::int32_t width = 0;  // tenths of a millimetre
    std::int32_t height = 0;

    friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

// A paper bin (input slot) a printer offers.
struct PaperBin {
    std::int32_t code = 0;
    std::string name;     // as the printer names it ("Upper Tray")
    std::string keyword;  // the spooler's name of the slot ("Upper")

    friend bool operator==(const PaperBin&, const PaperBin&) = default;
};

// The sheet a printer prints on, and how many copies of each document it makes.
struct SheetFormat {
    std::int32_t paperCode = 9;  // a code of the printer's papers, or kCustomPaperCode
    std::int32_t width = 2100;   // tenths of a millimetre, portrait; the custom size's, or
    std::int32_t height = 2970;  // the size of the paper code
    Orientation orientation = Orientation::Portrait;
    std::int32_t binCode = 0;  // a code of the printer's bins; 0 when it has none
    std::int32_t copies = 1;   // 1 to kMaxCopies

    friend bool operator==(const SheetFormat&, const SheetFormat&) = default;
};

inline constexpr std::int32_t kMaxCopies = 9999;

// Where a sheet lies on the device, in device pixels, as oriented. The printable area starts
// offsetX, offsetY from the sheet's top-left corner; drawing on a sheet is relative to it.
struct DeviceGeometry {
    std::int32_t resolutionX = 0;  // pixels per inch
    std::int32_t resolutionY = 0;
    std::int32_t sheetWidth = 0;  // the whole physical sheet
    std::int32_t sheetHeight = 0;
    std::int32_t offsetX = 0;  // unprintable border at the left and at the top
    std::int32_t offsetY = 0;
    std::int32_t printableWidth = 0;
    std::int32_t printableHeight = 0;

    friend bool operator==(const DeviceGeometry&, const DeviceGeometry&) = default;
};

// The bin code of each input slot keyword, in the order given: the well-known code where the
// keyword names a well-known slot (compared ignoring case: "Upper", "Top", "OnlyOne", "Lower",
// "Bottom", "Middle", "Manual", "ManualFeed", "Envelope", "EnvelopeManual", "EnvManual",
// "Auto", "AutoSelect", "Tractor", "SmallFormat", "LargeFormat", "LargeCapacity", "Cassette",
// "FormSource"), otherwise 257, 258, ... A well-known code already taken by an earlier slot
// is not given twice: the later slot counts as one of the printer's own.
std::vector<std::int32_t> binCodesForSlots(const std::vector<std::string>& keywords);

}  // namespace orvane::printing
