// TrgBarcode.h: the barcode encoder: turns a text into bars and spaces in one of 23 linear
// symbologies and draws them onto a canvas at any angle. It knows nothing of reports.
//
// Encoding first builds a module string, one character per element, laid from left to right:
//   "0" "1" "2" "3"   space of width w0, w1, w2, w3
//   "5" "6" "7" "8"   bar of width w0, w1, w2, w3, full height
//   "A" "B" "C" "D"   short bar of width w0 ... w3, two fifths of the height
// where w0 is Modul. The codes built of wide and narrow elements (2 of 5, Code 39, Codabar,
// MSI, PostNet) take w1 = Modul x Ratio, w2 = w1 x 3 / 2 and w3 = w1 x 2; the codes built of
// whole modules (EAN/UPC and their add-ons, Code 128, EAN-128, Code 93) take 2, 3 and 4 modules
// whatever the Ratio, so that a reader measures them in true proportion.
//
//     TrgBarcode barcode;
//     barcode.SetTyp(TrgBarcodeType::bcCodeEAN13);
//     barcode.SetChecksum(true);
//     barcode.SetText("400638133393");
//     barcode.SetHeight(60);
//     barcode.DrawBarcode(canvas);   // Text() is now "4006381333931"
//
// Some symbologies rewrite Text while encoding (padding, check digits); encoding the same
// settings again gives the same bars and the same Text. Errors are EngineError (EConvertError
// for a non-digit in a modulo-10 check) with the messages users see.
//
// Not here: the report object that prints a barcode, its editor; the 2D symbologies.
#pragma once

#include "engine/core/components/TrgComponent.h"
#include "platform/canvas/Color.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

namespace canvas {
class Canvas;
}

// The symbologies, by the values the report file stores.
enum class TrgBarcodeType : std::uint8_t {
    bcCode_2_5_interleaved = 0,
    bcCode_2_5_industrial = 1,
    bcCode_2_5_matrix = 2,
    bcCode39 = 3,
    bcCode39Extended = 4,
    bcCode128A = 5,
    bcCode128B = 6,
    bcCode128C = 7,
    bcCode93 = 8,
    bcCode93Extended = 9,
    bcCodeMSI = 10,
    bcCodePostNet = 11,
    bcCodeCodabar = 12,
    bcCodeEAN8 = 13,
    bcCodeEAN13 = 14,
    bcCodeUPC_A = 15,
    bcCodeUPC_E0 = 16,
    bcCodeUPC_E1 = 17,
    bcCodeUPC_Supp2 = 18,
    bcCodeUPC_Supp5 = 19,
    bcCodeEAN128A = 20,
    bcCodeEAN128B = 21,
    bcCodeEAN128C = 22,
};

// The linear symbologies are the values 0 to kLinearBarcodeTypes - 1.
inline constexpr int kLinearBarcodeTypes = 23;

// One symbology's description: the name shown in the editor's list, and whether its text may
// hold digits only.
struct TBCdata {
    std::string_view Name;
    bool Num;
};

// The descriptions of the linear symbologies, in value order.
inline constexpr std::array<TBCdata, kLinearBarcodeTypes> kBarcodeDescriptions = {{
    {"2_5_interleaved", true},
    {"2_5_industrial", true},
    {"2_5_matrix", true},
    {"Code39", false},
    {"Code39 Extended", false},
    {"Code128A", false},
    {"Code128B", false},
    {"Code128C", true},
    {"Code93", false},
    {"Code93 Extended", false},
    {"MSI", true},
    {"PostNet", true},
    {"Codebar", false},
    {"EAN8", true},
    {"EAN13", true},
    {"UPC_A", true},
    {"UPC_E0", true},
    {"UPC_E1", true},
    {"UPC Supp2", true},
    {"UPC Supp5", true},
    {"EAN128A", false},
    {"EAN128B", false},
    {"EAN128C", true},
}};

// How the optional check digit is formed: not at all, or by the modulo-10 rule.
enum class TrgCheckSumMethod : std::uint8_t { csmNone = 0, csmModulo10 = 1 };

class TrgBarcode : public TrgComponent {
public:
    static constexpr std::string_view ClassName = "TrgBarcode";

    explicit TrgBarcode(std::string name = {});

    // --- Settings; a write that changes the value calls OnChange ----------------------------

    // The data to encode (UTF-8). Encoding may rewrite it (padding, check digits).
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    TrgBarcodeType Typ() const { return typ_; }
    void SetTyp(TrgBarcodeType typ);
    // Width of the narrowest element in canvas units. A write is accepted for 1 to 49 only
    // (and then always calls OnChange); other values are ignored.
    std::int32_t Modul() const { return modul_; }
    void SetModul(std::int32_t modul);
    // Wide-to-narrow ratio; encoding brings it into the symbology's range (2.0 to 3.0, 2.25 to
    // 3.0 for 2 of 5 matrix) by writing it.
    double Ratio() const { return ratio_; }
    void SetRatio(double ratio);
    // Adds the symbology's optional check digit.
    bool Checksum() const { return checksum_; }
    void SetChecksum(bool checksum);
    // Rotation in degrees, counter-clockwise as seen on the screen.
    double Angle() const { return angle_; }
    void SetAngle(double angle);
    // Position of the barcode's bounding box on the canvas.
    std::int32_t Left() const { return left_; }
    void SetLeft(std::int32_t left);
    std::int32_t Top() const { return top_; }
    void SetTop(std::int32_t top);
    // Bar height in canvas units; negative heights grow the bars upwards (PostNet).
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t height);

    // Total width of the encoded barcode in canvas units (encodes the text).
    std::int32_t Width();
    // Encodes the text and scales Modul to bring the width near `width` (Modul x width /
    // current width, integer division, subject to the 1-to-49 rule).
    void SetWidth(std::int32_t width);

    // Set without notification.
    TrgCheckSumMethod CheckSumMethod = TrgCheckSumMethod::csmModulo10;
    canvas::Color Color = canvas::kColorWhite;     // the spaces
    canvas::Color ColorBar = canvas::kColorBlack;  // the bars

    std::function<void()> OnChange;

    // --- Encoding and drawing ---------------------------------------------------------------

    // Validates the text, brings Ratio into range and builds the module string.
    std::string EncodeModules();
    // `digits` with the check digit of CheckSumMethod appended (csmNone: unchanged). Each
    // character is read as an integer: a non-digit throws EConvertError.
    std::string AddCheckDigit(std::string_view digits) const;

    // Encodes and draws the barcode in canvas units, bars in ColorBar and spaces in Color,
    // leaving the canvas's drawing state as it was.
    void DrawBarcode(canvas::Canvas& canvas);
    // The same barcode `scale` times larger (a canvas of scale device pixels per canvas unit,
    // e.g. 300 / 96 for a 300-dpi printout of a 96-dpi page), every element a whole number of
    // device pixels: the narrow element max(1, round(Modul x scale)) pixels and each other
    // element the same multiple of it as in canvas units. Left, Top and Height are scaled and
    // rounded.
    void DrawBarcode(canvas::Canvas& canvas, double scale);

private:
    // The widths w0 to w3 of the current settings (after Ratio is brought into range).
    std::array<std::int32_t, 4> elementWidths() const;
    void changed();

    std::string text_;
    // The text as the caller last set it: the EAN-128 check digit is formed from it, so that
    // encoding twice does not add a second digit.
    std::string callerText_;
    TrgBarcodeType typ_ = TrgBarcodeType::bcCodeEAN13;
    std::int32_t modul_ = 1;
    double ratio_ = 2.0;
    bool checksum_ = false;
    double angle_ = 0.0;
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t height_ = 0;
    std::array<std::int32_t, 4> widths_{1, 2, 3, 4};  // of the last encoding
};

}  // namespace orvane
