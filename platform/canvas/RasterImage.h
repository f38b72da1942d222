// RasterImage.h: a decoded picture in memory, as the image layer hands it to a canvas.
//
// Pixels are 32-bit straight (not premultiplied) ARGB values 0xAARRGGBB, row by row from the top
// row down, width x height of them. Pictures without transparency have alpha 0xFF everywhere.
// A canvas stretches a picture into a rectangle pixel by pixel (each target pixel takes the
// nearest source pixel, no smoothing), so enlarged pictures stay sharp and results are exact.
//
// Not here: decoding of picture files (platform/image).
#pragma once

#include <cstdint>
#include <vector>

namespace orvane::canvas {

struct RasterImage {
    // Limits every canvas and stored form holds to: a side of at most kMaxSide pixels and at
    // most kMaxPixels pixels in all (a 16 384 x 16 384 picture).
    static constexpr std::int32_t kMaxSide = 32768;
    static constexpr std::int64_t kMaxPixels = std::int64_t(16384) * 16384;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;  // width x height, 0xAARRGGBB
    double dpiX = 0;                    // resolution the picture was made for; 0 when unknown
    double dpiY = 0;

    RasterImage() = default;
    // A picture of the given size filled with one colour. Throws std::invalid_argument beyond
    // the limits above or for a negative size.
    RasterImage(std::int32_t width, std::int32_t height, std::uint32_t fill = 0xFFFFFFFF);

    bool isNull() const { return width <= 0 || height <= 0; }
    // True when the size is within the limits and there is exactly one pixel per place.
    bool isValid() const;
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    void setPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) {
        pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = argb;
    }

    friend bool operator==(const RasterImage&, const RasterImage&) = default;
};

}  // namespace orvane::canvas
