// TrgBarCodeView.h: the barcode report object: prints the first line of its text (as a rule a
// bracketed expression, evaluated while its band prints) as a barcode in one of the 23 linear
// symbologies of its encoder (TrgBarcode.h) or as a QR Code, Data Matrix or PDF417 symbol,
// with the human-readable line under linear codes, turned by 0, 90, 180 or 270 degrees.
//
// ObjectKind 10 (an add-in kind), base name "Bar", class name "TrgBarCodeView", text
// "12345678". After the common object data its settings follow as one 24-byte record
// (Checksum, ShowText, a reserved byte, BarType, Modul, Ratio, Angle); a 2D symbology adds its
// error correction level and symbol size after the record, in the object record's minor
// version 1, so that files of linear codes stay as they always were.
//
// A linear code sizes the object along its length to the barcode (Width, or Height when turned
// by 90 or 270 degrees); a 2D symbol is drawn as large as fits, centred. Printed at any scale,
// every bar and module edge falls on a whole device pixel.
//
//     RegisterBarcodeObject();   // the designer's tool button, report files that use it
//
// Not here: the encoders (TrgBarcode.h, addins/barcode2d), the editor dialog
// (TrgBarCodeForm.h).
#pragma once

#include "engine/core/model/TrgView.h"

#include <cstdint>
#include <string>

namespace orvane {

// The symbologies after the linear ones (TrgBarcodeType 0 to 22).
inline constexpr std::uint8_t kBarTypeQRCode = 23;
inline constexpr std::uint8_t kBarTypeDataMatrix = 24;
inline constexpr std::uint8_t kBarTypePDF417 = 25;
inline constexpr std::uint8_t kBarTypeCount = 26;

// The name the editor lists for `barType` ("Code39", "QR Code", ...).
std::string BarTypeDisplayName(std::uint8_t barType);
bool IsMatrixBarType(std::uint8_t barType);

class TrgBarCodeView : public TrgView {
public:
    TrgBarCodeView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Bar"; }

    // The settings record.
    bool Checksum = true;
    bool ShowText = true;
    std::uint8_t BarType = 3;  // Code 39
    std::int32_t Modul = 1;    // the narrowest element, in design units ("Zoom")
    double Ratio = 2.0;
    double Angle = 0.0;
    // 2D symbols only: the error correction level (QR 1–4 = L, M, Q, H; PDF417 0–8; 0 the
    // encoder's default) and the symbol size (QR version, Data Matrix size, PDF417 columns; 0
    // automatic).
    std::uint8_t ErrorLevel = 0;
    std::uint8_t SymbolSize = 0;

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;
    void Draw(canvas::Canvas& canvas) override;
    void PrintToPage(std::string& pageStream) override;
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
    std::uint8_t StreamMinorVersion() const override;
    // Adds nothing: a barcode has no "Stretched".
    void BuildPopupMenu(TrgPopupMenu& menu) override;
    // The barcode editor dialog (TrgBarCodeForm.h).
    void ShowEditor() override;

    // The text the code shows: the first line of the working text, or the sample "12345678"
    // while that line is an expression not yet evaluated (in the designer).
    std::string CodeText() const;
};

// Registers the kind with the add-in registry (its tool button hint "Insert Barcode object");
// UnregisterBarcodeObject removes it again.
void RegisterBarcodeObject();
void UnregisterBarcodeObject();

}  // namespace orvane
