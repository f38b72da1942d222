// GradientFill.cpp: the six gradient styles.
#include "addins/shapes/GradientFill.h"

#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace orvane {
namespace {

using canvas::Rect;

// One 8-bit component: shifts 0, 8 and 16 pick bytes of the low 24 bits, and the higher bits are
// ignored.
std::int32_t component(canvas::Color color, int shift) {
    return static_cast<std::int32_t>((color >> shift) & 0xFF);
}

std::int32_t clampToInt(std::int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// The rectangle of real edges truncated toward zero (and brought into the 32-bit range).
Rect truncated(double left, double top, double right, double bottom) {
    const auto edge = [](double value) {
        // Clamping to ±4e18 keeps huge values inside the int64 range before the conversion, and
        // clampToInt then brings them into 32 bits.
        return clampToInt(static_cast<std::int64_t>(std::clamp(std::trunc(value), -4e18, 4e18)));
    };
    return Rect{edge(left), edge(top), edge(right), edge(bottom)};
}

// Sets a solid brush of the step's colour and no outline.
void useStepColor(canvas::Canvas& canvas, canvas::Color color) {
    canvas.setBrush(canvas::Brush{color, canvas::BrushStyle::Solid});
}

// Runs `step` in ascending order for each i of 0..last whose line `from` + i, or whose mirror
// line `from` + `extent` - 1 - i, lies in [visibleFrom, visibleTo); each step paints both lines.
// The steps skipped paint nothing the device shows, so a huge area costs no more than the
// device's size.
template <typename Step>
void forVisibleSteps(std::int32_t last, std::int64_t from, std::int64_t extent,
                     std::int32_t visibleFrom, std::int32_t visibleTo, Step step) {
    const auto clampStep = [last](std::int64_t i) {
        // The upper bound is last + 1 because ends are exclusive.
        return std::clamp<std::int64_t>(i, 0, std::int64_t{last} + 1);
    };
    // Lines from the start, and mirror lines, in the visible span: [begin, end) of steps.
    std::int64_t firstBegin = clampStep(visibleFrom - from);
    std::int64_t firstEnd = clampStep(visibleTo - from);
    std::int64_t mirrorBegin = clampStep(from + extent - visibleTo);
    std::int64_t mirrorEnd = clampStep(from + extent - visibleFrom);
    // Ordering the two ranges by their start keeps the steps ascending.
    if (mirrorBegin < firstBegin) {
        std::swap(firstBegin, mirrorBegin);
        std::swap(firstEnd, mirrorEnd);
    }
    for (std::int64_t i = firstBegin; i < firstEnd; ++i) step(static_cast<std::int32_t>(i));
    // Starting at the first range's end keeps overlapping ranges from repeating a step. For
    // example, with last 50, from 0, extent 101 and visible 90 to 101, the first range is empty
    // and the mirror range gives steps 0 to 10, painting rows 100 down to 90.
    for (std::int64_t i = std::max(mirrorBegin, firstEnd); i < mirrorEnd; ++i)
        step(static_cast<std::int32_t>(i));
}

}  // namespace

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    // A divisor of 0 gives -1, whatever a and b are.
    if (c == 0) return -1;
    const std::int64_t product = std::int64_t{a} * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    // The 64-bit product avoids overflow. When the remainder is at least half the divisor, the
    // quotient moves away from zero: 3 × 1 / 2 gives 2, and -3 × 1 / 2 gives -2.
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
    // The check comes before save(), so an unknown style leaves the canvas untouched.
    if (style > kLastGradientStyle) return;
    // In 64 bits, so that edges beyond the 32-bit range are brought back, not wrapped.
    const std::int64_t x = area.x;
    const std::int64_t y = area.y;
    const std::int64_t w = area.width;
    const std::int64_t h = area.height;
    const auto rect = [](std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom) {
        return Rect{clampToInt(left), clampToInt(top), clampToInt(right), clampToInt(bottom)};
    };
    canvas.save();
    // A clear pen makes each fillRect and drawEllipse paint without an outline.
    canvas.setPen(canvas::Pen{canvas::kColorBlack, 1, canvas::PenStyle::Clear});
    switch (style) {
    case gsHorizontal:
        for (std::int32_t i = 0; i <= 255; ++i) {
            useStepColor(canvas, GradientStepColor(start, final, i, 255));
            // Neighbouring strips share an edge computed by the same MulDiv, so no gaps appear.
            // The colour runs through step i of 255, so the last strip has the final colour.
            canvas.fillRect(
                rect(x + MulDiv(i, area.width, 256), y, x + MulDiv(i + 1, area.width, 256), y + h));
        }
        break;
    case gsVertical:
        for (std::int32_t i = 0; i <= 255; ++i) {
            useStepColor(canvas, GradientStepColor(start, final, i, 255));
            canvas.fillRect(rect(x, y + MulDiv(i, area.height, 256), x + w,
                                 y + MulDiv(i + 1, area.height, 256)));
        }
        break;
    case gsElliptic: {
        // The clip is needed because the ellipses start a quarter of the size beyond each side of
        // the area.
        canvas.intersectClipRect(rect(x, y, x + w, y + h));
        const double wd = static_cast<double>(w);
        const double hd = static_cast<double>(h);
        double left = static_cast<double>(x) - wd / 4.0;
        double top = static_cast<double>(y) - hd / 4.0;
        double right = static_cast<double>(x + w) + wd / 4.0;
        double bottom = static_cast<double>(y + h) + hd / 4.0;
        // Each edge moves three quarters of the size in 155 increments, so after 155 of them the
        // left edge reaches x + w/2. For example, w = 400 gives a step of about 1.935.
        const double stepX = (wd / 4.0 + wd / 2.0) / 155.0;
        const double stepY = (hd / 4.0 + hd / 2.0) / 155.0;
        for (std::int32_t i = 0; i <= 155; ++i) {
            left += stepX;
            top += stepY;
            right -= stepX;
            bottom -= stepY;
            useStepColor(canvas, GradientStepColor(start, final, i, 155));
            canvas.drawEllipse(truncated(left, top, right, bottom));
        }
        break;
    }
    case gsRectangle: {
        double left = static_cast<double>(x);
        double top = static_cast<double>(y);
        double right = static_cast<double>(x + w);
        double bottom = static_cast<double>(y + h);
        // Each edge moves half the size over 255 steps. For example, w = 510 gives a step of 1,
        // and the first rectangle runs from x+1 to x+509. Inner rectangles paint over outer ones.
        const double stepX = static_cast<double>(w) / 2.0 / 255.0;
        const double stepY = static_cast<double>(h) / 2.0 / 255.0;
        for (std::int32_t i = 0; i <= 255; ++i) {
            left += stepX;
            top += stepY;
            right -= stepX;
            bottom -= stepY;
            useStepColor(canvas, GradientStepColor(start, final, i, 255));
            canvas.fillRect(truncated(left, top, right, bottom));
        }
        break;
    }
    case gsVertCenter: {
        // For example, height 10 gives half 5: step i paints rows i and 9 - i, and step 5 gives
        // the middle rows the final colour.
        const std::int32_t half = area.height / 2;
        const Rect visible = canvas.visibleRegion().bounds();
        // Only the steps whose rows touch the visible region's bounds are run.
        forVisibleSteps(half, y, h, visible.top, visible.bottom, [&](std::int32_t i) {
            useStepColor(canvas, GradientStepColor(start, final, i, half));
            canvas.fillRect(rect(x, y + i, x + w, y + i + 1));
            canvas.fillRect(rect(x, y + h - i - 1, x + w, y + h - i));
        });
        break;
    }
    case gsHorizCenter: {
        const std::int32_t half = area.width / 2;
        const Rect visible = canvas.visibleRegion().bounds();
        forVisibleSteps(half, x, w, visible.left, visible.right, [&](std::int32_t i) {
            useStepColor(canvas, GradientStepColor(start, final, i, half));
            canvas.fillRect(rect(x + i, y, x + i + 1, y + h));
            canvas.fillRect(rect(x + w - i - 1, y, x + w - i, y + h));
        });
        break;
    }
    default: break;
    }
    // This restores the pen, brush and clip as they were before the call.
    canvas.restore();
}

}  // namespace orvane
