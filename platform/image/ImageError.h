// ImageError.h: the exception the image layer throws when a picture cannot be read or written.
//
// what() is the short text a user sees for the kind of image ("Bitmap image is not valid");
// reason() says what exactly was wrong ("the pixel data ends early"), for logs and tests.
// Not here: errors of the caller's own files (opening or writing a file is the caller's).
#pragma once

#include <stdexcept>
#include <string>

namespace orvane::image {

class ImageError : public std::runtime_error {
public:
    ImageError(const std::string& message, std::string reason);

    // What exactly was wrong, without the image kind's message.
    const std::string& reason() const noexcept { return reason_; }

    // The errors of each image kind, with their messages.
    static ImageError invalidBitmap(std::string reason);    // "Bitmap image is not valid"
    static ImageError invalidIcon(std::string reason);      // "Icon image is not valid"
    static ImageError invalidJpeg(std::string reason);      // "JPEG image is not valid"
    static ImageError invalidMetafile(std::string reason);  // "Metafile is not valid"
    static ImageError unknownFormat(std::string reason);    // "Unknown picture format"
    static ImageError tooLarge(std::string reason);         // "Picture is too large"

private:
    std::string reason_;
};

}  // namespace orvane::image
