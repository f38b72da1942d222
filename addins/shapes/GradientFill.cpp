// GradientFill.cpp: the six gradient styles.
#include "addins/shapes/GradientFill.h"

#include "platform/canvas/Canvas.h"

#include <cmath>
#include <cstdlib>

namespace orvane {
namespace {

using canvas::Rect;

std::int32_t component(canvas::Color color, int shift) {
    return static_cast<std::int32_t>((color >> shift) & 0xFF);
}

std::int32_t clampToInt(std::int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// Sets a solid brush of the step's colour and no outline.
void useStepColor(canvas::Canvas& canvas, canvas::Color color) {
    canvas.setBrush(canvas::Brush{color, canvas::BrushStyle::Solid});
}

}  // namespace

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    const std::int64_t product = std::int64_t{a} * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(c)) quotient += (product < 0) != (c < 0) ? -1 : 1;
    return clampToInt(quotient);
}

canvas::Color GradientStepColor(canvas::Color start, canvas::Color final, std::int32_t step,
                                std::int32_t steps) {
    canvas::Color color = 0;
    for (const int shift : {0, 8, 16}) {
        const std::int32_t from = component(start, shift);
        const std::int32_t to = component(final, shift);
        // No steps (a gradient one pixel thick): the start colour alone.
        const std::int32_t value = steps == 0 ? from : from + MulDiv(step, to - from, steps);
        color |= static_cast<canvas::Color>(value & 0xFF) << shift;
    }
    return color;
}

void FillGradient(canvas::Canvas& canvas, const GradientArea& area, std::uint8_t style,
                  canvas::Color start, canvas::Color final) {
    if (style > kLastGradientStyle) return;
    const std::int32_t x = area.x;
    const std::int32_t y = area.y;
    const std::int32_t w = area.width;
    const std::int32_t h = area.height;
    canvas.save();
    canvas.setPen(canvas::Pen{canvas::kColorBlack, 1, canvas::PenStyle::Clear});
    switch (style) {
    case gsHorizontal:
        for (std::int32_t i = 0; i <= 255; ++i) {
            useStepColor(canvas, GradientStepColor(start, final, i, 255));
            canvas.fillRect(Rect{x + MulDiv(i, w, 256), y, x + MulDiv(i + 1, w, 256), y + h});
        }
        break;
    case gsVertical:
        for (std::int32_t i = 0; i <= 255; ++i) {
            useStepColor(canvas, GradientStepColor(start, final, i, 255));
            canvas.fillRect(Rect{x, y + MulDiv(i, h, 256), x + w, y + MulDiv(i + 1, h, 256)});
        }
        break;
    case gsElliptic: {
        canvas.intersectClipRect(Rect{x, y, x + w, y + h});
        double left = x - w / 4.0;
        double top = y - h / 4.0;
        double right = x + w + w / 4.0;
        double bottom = y + h + h / 4.0;
        const double stepX = (w / 4.0 + w / 2.0) / 155.0;
        const double stepY = (h / 4.0 + h / 2.0) / 155.0;
        for (std::int32_t i = 0; i <= 155; ++i) {
            left += stepX;
            top += stepY;
            right -= stepX;
            bottom -= stepY;
            useStepColor(canvas, GradientStepColor(start, final, i, 155));
            canvas.drawEllipse(Rect{static_cast<std::int32_t>(std::trunc(left)),
                                    static_cast<std::int32_t>(std::trunc(top)),
                                    static_cast<std::int32_t>(std::trunc(right)),
                                    static_cast<std::int32_t>(std::trunc(bottom))});
        }
        break;
    }
    case gsRectangle: {
        double left = x;
        double top = y;
        double right = static_cast<double>(x) + w;
        double bottom = static_cast<double>(y) + h;
        const double stepX = w / 2.0 / 255.0;
        const double stepY = h / 2.0 / 255.0;
        for (std::int32_t i = 0; i <= 255; ++i) {
            left += stepX;
            top += stepY;
            right -= stepX;
            bottom -= stepY;
            useStepColor(canvas, GradientStepColor(start, final, i, 255));
            canvas.fillRect(Rect{static_cast<std::int32_t>(std::trunc(left)),
                                 static_cast<std::int32_t>(std::trunc(top)),
                                 static_cast<std::int32_t>(std::trunc(right)),
                                 static_cast<std::int32_t>(std::trunc(bottom))});
        }
        break;
    }
    case gsVertCenter: {
        const std::int32_t half = h / 2;
        for (std::int32_t i = 0; i <= half; ++i) {
            useStepColor(canvas, GradientStepColor(start, final, i, half));
            canvas.fillRect(Rect{x, y + i, x + w, y + i + 1});
            canvas.fillRect(Rect{x, y + h - i - 1, x + w, y + h - i});
        }
        break;
    }
    case gsHorizCenter: {
        const std::int32_t half = w / 2;
        for (std::int32_t i = 0; i <= half; ++i) {
            useStepColor(canvas, GradientStepColor(start, final, i, half));
            canvas.fillRect(Rect{x + i, y, x + i + 1, y + h});
            canvas.fillRect(Rect{x + w - i - 1, y, x + w - i, y + h});
        }
        break;
    }
    default: break;
    }
    canvas.restore();
}

}  // namespace orvane
