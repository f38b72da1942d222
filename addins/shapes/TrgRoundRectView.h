// TrgRoundRectView.h: the rounded rectangle report object: a text object (everything
// TrgMemoView does) drawn on a body with rounded or square corners and a drop shadow below and
// to the right of it, or on a colour gradient instead.
//
// ObjectKind 10 (an add-in kind), base name "RoundRect", class name "TrgRoundRectView"; all
// frame bits set. After the text object's data it stores one 14-byte record: ShadowColor,
// ShadowWidth, AllSidesFramed, RoundRect, RoundSize.
//
// Gradient mode: a ShadowWidth of kGradientMode. Then RoundSize holds the gradient style
// (GradientFill.h), FillColor the start colour and ShadowColor the final colour, and the body
// is the gradient with the frame lines of FrameTyp over it.
//
// By name, after the text object's names: SHADOWCOLOR, SHADOWWIDTH, ROUNDRECT, ROUNDSIZE,
// GRADIENT (true: gradient mode with style 0; false: a shadow of 10), STYLE (the gradient
// style, 0 outside gradient mode), BEGINCOLOR (ShadowColor) and ENDCOLOR (FillColor).
//
// Not here: the editor (TrgRoundRectForm.h), registration (ShapeObjects.h).
#pragma once

#include "engine/core/model/TrgMemoView.h"

#include <cstdint>

namespace orvane {

inline constexpr std::int32_t kGradientMode = -99;

class TrgRoundRectView : public TrgMemoView {
public:
    // Defines the gs* constants in the engine's GlobalConstants.
    TrgRoundRectView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "RoundRect"; }

    std::uint32_t ShadowColor = 0x808080;  // grey; in gradient mode the final colour
    std::int32_t ShadowWidth = 6;          // design units; kGradientMode for a gradient
    bool AllSidesFramed = true;            // set each time the body is drawn
    bool RoundRect = true;                 // rounded corners on body and shadow
    std::int32_t RoundSize = 10;           // corner size; in gradient mode the style

    bool IsGradient() const { return ShadowWidth == kGradientMode; }

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;

    // The text object's coordinate step, then outside gradient mode the text loses the shadow
    // at the right and the bottom; the text gaps grow by RoundSize / 4.
    void ApplyDrawScale() override;
    void RestoreDesignCoords() override;
    // In the designer, outside gradient mode, the whole box is white behind body and shadow.
    void PaintFill() override;
    // The shadow and the body, or the gradient and its frame lines; the text comes after.
    void PaintFrame() override;

    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
    // The rounded rectangle editor dialog (TrgRoundRectForm.h).
    void ShowEditor() override;

private:
    std::int32_t savedGapX_ = 0;
    std::int32_t savedGapY_ = 0;
};

}  // namespace orvane
