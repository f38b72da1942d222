// TrgCheckBoxView.h: the check box report object: a cross or a check mark in its box when the
// first line of its text, an expression worked out while its band prints, is not zero. The
// designer always shows the mark.
//
// ObjectKind 10 (an add-in kind), base name "Check", class name "TrgCheckBoxView"; framed on
// all four sides with a 2-unit line. After the common object data it stores CheckStyle (one
// byte) and CheckColor (4 bytes); files of stream version 23 and older do not have them and
// keep the defaults. By name: CHECKSTYLE (written from an integer, read as a Byte) and
// CHECKCOLOR (an integer).
//
// Printed, the first line becomes the integer its value truncates to (true "-1", false "0");
// exported, the object's text is "X" when marked and empty otherwise.
//
// Not here: registration (ShapeObjects.h).
#pragma once

#include "engine/core/model/TrgView.h"

#include <cstdint>
#include <string>

namespace orvane {

inline constexpr std::uint8_t csCross = 0;
inline constexpr std::uint8_t csCheck = 1;

class TrgCheckBoxView : public TrgView {
public:
    // Defines the cs* constants in the engine's GlobalConstants.
    TrgCheckBoxView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Check"; }

    std::uint8_t CheckStyle = csCross;
    std::uint32_t CheckColor = 0;  // black

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;
    void Draw(canvas::Canvas& canvas) override;
    // Evaluates the first line (Calc, truncated to an integer) and writes the object's record.
    // Errors of the evaluation reach the band that prints the object.
    void PrintToPage(std::string& pageStream) override;
    void ExportText(TrgExportSink& sink) override;
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
    // Adds nothing: a check box has no "Stretched".
    void BuildPopupMenu(TrgPopupMenu& menu) override;
};

// Whether `lines` mark the box: a first line that is not empty and does not begin with "0".
bool IsChecked(const std::vector<std::string>& lines);

}  // namespace orvane
