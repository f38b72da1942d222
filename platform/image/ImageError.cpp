// ImageError.cpp: the image layer's exception and the messages of each image kind.
#include "platform/image/ImageError.h"

#include <utility>

namespace orvane::image {

// Builds the image layer's exception from two texts. The short user-facing message becomes what(),
// and the detailed reason is stored apart for reason(). Each factory below pairs one fixed message
// with the reason it is given, so callers never write the message themselves and every error of a
// kind reads the same to the user.
ImageError::ImageError(const std::string& message, std::string reason)
    : std::runtime_error(message), reason_(std::move(reason)) {}

ImageError ImageError::invalidBitmap(std::string reason) {
    return ImageError("Bitmap image is not valid", std::move(reason));
}

ImageError ImageError::invalidIcon(std::string reason) {
    return ImageError("Icon image is not valid", std::move(reason));
}

ImageError ImageError::invalidJpeg(std::string reason) {
    return ImageError("JPEG image is not valid", std::move(reason));
}

ImageError ImageError::invalidMetafile(std::string reason) {
    return ImageError("Metafile is not valid", std::move(reason));
}

ImageError ImageError::unknownFormat(std::string reason) {
    return ImageError("Unknown picture format", std::move(reason));
}

ImageError ImageError::tooLarge(std::string reason) {
    return ImageError("Picture is too large", std::move(reason));
}

}  // namespace orvane::image
