// Image.h: the image layer of the engine, in one include. Pictures of reports come as BMP,
// JPEG, icon and Windows metafile files; this layer reads and writes them and draws them on
// any Canvas.
//
//   Picture.h          a picture: kind told by content, natural size, save, draw
//   ImageCodecs.h      BMP, icon and JPEG files to and from canvas::RasterImage
//   WindowsMetafile.h  WMF, placeable WMF and EMF: frame size and a player of common records
//   ImageError.h       the exception for pictures that cannot be read or written
//   ImageLimits.h      the bounds every reader keeps against damaged or hostile files
//
// Backed by libjpeg-turbo (JPEG) and Qt Gui (PNG images inside icons); the rest is our own.
#pragma once

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageError.h"
#include "platform/image/ImageLimits.h"
#include "platform/image/Picture.h"
#include "platform/image/WindowsMetafile.h"
