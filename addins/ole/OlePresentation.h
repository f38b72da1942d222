// OlePresentation.h: the picture an embedded document was last drawn as. The program that
// saves an embedded document also saves how it looked, so that a container can show it
// without that program: presentation streams ("\2OlePres000", "\2OlePres001", ...) that each
// hold a metafile, an enhanced metafile or a device-independent bitmap, drawn in one aspect.
// Static pictures keep theirs in "CONTENTS"; a package (a file embedded as it is) holds the
// file itself in "\1Ole10Native".
//
//     image::Picture picture = ReadOlePresentation(document.Storage, document.DrawAspect);
//     if (!picture.isEmpty()) picture.draw(canvas, rectangle);
//
// Not here: the compound file format (platform/compound), making packages (OlePackage.h).
#pragma once

#include "platform/canvas/Geometry.h"
#include "platform/image/Picture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvane {

// Clipboard formats a presentation holds.
inline constexpr std::uint32_t kClipboardMetafilePict = 3;
inline constexpr std::uint32_t kClipboardDib = 8;
inline constexpr std::uint32_t kClipboardEnhMetafile = 14;

// The picture of the storage's presentation: a presentation stream of `drawAspect` first, then
// any other one, then the "CONTENTS" stream of a static picture, then the file of a package
// (a picture file as it is; any other file as OlePackage.h renders it). Presentations that
// cannot be read are passed over; an empty picture when none is usable. Throws
// compound::CompoundFileError when the storage is no sound compound file.
image::Picture ReadOlePresentation(std::span<const std::uint8_t> storage, std::int32_t drawAspect);

// The picture of one presentation stream's bytes, or an empty picture when they hold no
// picture we can draw (an unknown format, a damaged or cut-short stream).
image::Picture PresentationPicture(std::span<const std::uint8_t> stream);

// A presentation stream holding `picture`, drawn in `aspect`, `himetricSize` its size in
// hundredths of a millimetre: metafiles as they are (a placeable metafile without its
// placeable header), other pictures as a device-independent bitmap. Throws
// std::invalid_argument for an empty picture.
std::vector<std::uint8_t> WriteOlePresentation(const image::Picture& picture, std::int32_t aspect,
                                               canvas::Size himetricSize);

}  // namespace orvane
