// ImageCodecs.h: reading and writing the raster picture files the engine keeps: BMP, icons
// and JPEG, to and from canvas::RasterImage (0xAARRGGBB pixels, top row first).
//
// Readers take the whole file in memory, assume it may be damaged or hostile, and throw
// ImageError ("Bitmap image is not valid", "Icon image is not valid", "JPEG image is not
// valid") for anything they cannot read, including images beyond ImageLimits.h. They never
// crash or read outside the data. Writers produce complete files or throw before returning.
//
// Not here: metafiles (WindowsMetafile.h), picture kinds and drawing (Picture.h).
#pragma once

#include "platform/canvas/RasterImage.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::image {

// BMP: info headers of every version (and the old core header); 1, 4, 8, 16, 24 and 32 bits
// a pixel; uncompressed, RLE4, RLE8 and bit fields; bottom-up and top-down rows. A 32-bit
// image whose fourth bytes are all 0 is opaque.
canvas::RasterImage decodeBmp(std::span<const std::uint8_t> file);
// The BMP file of a packed bitmap (info block directly followed by the pixel rows, as the
// clipboard and embedded documents keep bitmaps): the file header put before it. Throws
// ImageError ("Bitmap image is not valid") when the info block cannot be read.
std::vector<std::uint8_t> bmpFileFromPackedDib(std::span<const std::uint8_t> dib);
// Writes a BMP file with an info header, bottom-up rows, 24 bits a pixel (alpha dropped) or
// 32 (alpha kept in the fourth byte). Other depths: std::invalid_argument.
std::vector<std::uint8_t> encodeBmp(const canvas::RasterImage& image, int bitsPerPixel = 24);

// Icons (and cursors): the largest, then deepest image of the file; bitmap images with their
// transparency mask or alpha, and PNG images.
canvas::RasterImage decodeIco(std::span<const std::uint8_t> file);
// Writes an icon of one 32-bit image (with alpha and a mask transparent where alpha is 0).
// Images above 256 x 256 pixels cannot be icons: ImageError.
std::vector<std::uint8_t> encodeIco(const canvas::RasterImage& image);

// JPEG: baseline and progressive, grayscale, RGB and CMYK.
canvas::RasterImage decodeJpeg(std::span<const std::uint8_t> file);
// Writes a baseline JPEG of quality 1 (smallest) to 100 (best); transparent pixels are blended
// over white. A quality outside 1..100: std::invalid_argument.
std::vector<std::uint8_t> encodeJpeg(const canvas::RasterImage& image, int quality);

}  // namespace orvane::image
