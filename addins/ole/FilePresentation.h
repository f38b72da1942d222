// FilePresentation.h: how a file embedded as a package looks: a picture file as itself, a PDF
// document as its first page, any other file as a card with a document symbol and its name.
// Made when a file is embedded, and again when a package without a presentation is drawn.
//
// The file is hostile input: a picture or PDF document that cannot be read becomes the card,
// never an error.
#pragma once

#include "platform/image/Picture.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace orvane {

// Resolution of a PDF page's rendering, pixels per inch; pages larger than the picture limits
// are rendered at less.
inline constexpr double kPdfPresentationDpi = 150;

image::Picture RenderFilePresentation(std::string_view label, std::span<const std::uint8_t> data);

}  // namespace orvane
