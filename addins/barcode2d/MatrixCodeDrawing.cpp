// MatrixCodeDrawing.cpp: each run of dark modules in a row is one filled rectangle, laid out in
// the symbol's own coordinates and then turned into the box.
#include "addins/barcode2d/MatrixCodeDrawing.h"

#include "engine/expr/EngineErrors.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace orvane {
namespace {

// Counter-clockwise quarter turns, 0 to 3.
int quarterTurns(int rotation) {
    // C++ keeps the sign of the dividend in `%`, so -90 and 270 pass and -45 throws like 45.
    if (rotation % 90 != 0) {
        throw EngineError("A matrix barcode can be turned only by a multiple of 90 degrees, not " +
                          std::to_string(rotation));
    }
    // The inner `% 4` can be negative for a negative rotation, so 4 is added and the result
    // reduced again: -90 gives -1, then 3, then 3; 450 gives 5, then 1.
    return ((rotation / 90) % 4 + 4) % 4;
}

// The rectangle `r` of an unturned picture `width` x `height` pixels, in the picture turned
// counter-clockwise by `turns` quarter turns (whose top-left corner stays at 0, 0).
canvas::Rect turned(const canvas::Rect& r, std::int32_t width, std::int32_t height, int turns) {
    // Turning counter-clockwise moves point (x, y) of a `width`-wide picture to (y, width - x), so
    // case 1 maps the edges that way; with width 10, the strip {0, 0, 2, 4} becomes {0, 8, 4, 10},
    // the bottom of the turned picture.
    switch (turns) {
    case 1: return {r.top, width - r.right, r.bottom, width - r.left};
    case 2: return {width - r.right, height - r.bottom, width - r.left, height - r.top};
    case 3: return {height - r.bottom, r.left, height - r.top, r.right};
    default: return r;
    }
}

canvas::Rect offset(const canvas::Rect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

int MatrixModulePixels(const TrgMatrixCode& code, const canvas::Size& box, int quietModules,
                       int rotation) {
    // Negative quiet zones count as none; 64-bit sums keep a huge `quietModules` from overflowing
    // `2 * quiet`.
    const std::int64_t quiet = std::max(quietModules, 0);
    std::int64_t across = code.Columns + 2 * quiet;
    std::int64_t down = code.HeightInModules() + 2 * quiet;
    if (quarterTurns(rotation) % 2 == 1) std::swap(across, down);
    // Only an empty symbol with no quiet zone reaches zero here; it falls back to one pixel
    // instead of dividing by zero.
    if (across == 0 || down == 0) return 1;
    // Example: a 21 x 21 QR Code with 4 quiet modules spans 29 x 29; a 100 x 80 box gives min(3,
    // 2) = 2 pixels a module.
    return static_cast<int>(std::max<std::int64_t>(
        1, std::min(std::int64_t{box.width} / across, std::int64_t{box.height} / down)));
}

void DrawMatrixCode(canvas::Canvas& canvas, const TrgMatrixCode& code, const canvas::Rect& box,
                    canvas::Color dark, canvas::Color light, int quietModules, int rotation) {
    // The rotation is checked before the empty-box return, so a bad rotation throws even when
    // nothing would be drawn.
    const int turns = quarterTurns(rotation);
    if (box.isEmpty()) return;
    canvas.save();
    // The clip is what cuts a symbol that is larger than the box at one pixel a module.
    canvas.intersectClipRect(box);
    canvas.setBrush(canvas::Brush{light, canvas::BrushStyle::Solid});
    canvas.fillRect(box);
    if (!code.IsEmpty()) {
        const std::int32_t module =
            MatrixModulePixels(code, {box.width(), box.height()}, quietModules, rotation);
        // The unturned symbol's size without quiet zone: the quiet zone only shrinks the module,
        // and the symbol is centred on its own.
        const std::int32_t width = code.Columns * module;
        const std::int32_t height = code.HeightInModules() * module;
        const bool sideways = turns % 2 == 1;
        const std::int32_t left = box.left + (box.width() - (sideways ? height : width)) / 2;
        const std::int32_t top = box.top + (box.height() - (sideways ? width : height)) / 2;
        canvas.setBrush(canvas::Brush{dark, canvas::BrushStyle::Solid});
        std::int32_t y = 0;
        for (int row = 0; row < code.Rows; ++row) {
            const std::int32_t rowHeight = code.RowHeight(row) * module;
            for (int column = 0; column < code.Columns;) {
                if (!code.At(row, column)) {
                    ++column;
                    continue;
                }
                const int runStart = column;
                while (column < code.Columns && code.At(row, column)) ++column;
                // Runs are laid out in the unturned symbol with its top-left at 0, 0; y grows by
                // each row's own height, so PDF417 rows stack correctly.
                const canvas::Rect run{runStart * module, y, column * module, y + rowHeight};
                // Turned inside the width x height symbol first, then moved to the centred corner,
                // which already uses the swapped size when sideways.
                canvas.fillRect(offset(turned(run, width, height, turns), left, top));
            }
            y += rowHeight;
        }
    }
    canvas.restore();
}

}  // namespace orvane
