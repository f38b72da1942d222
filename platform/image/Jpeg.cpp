// Jpeg.cpp: the libjpeg-turbo glue: memory source and destination, an error manager that
// returns by longjmp, a scan limit, and the colour conversions libjpeg leaves to its caller.
//
// The functions that call setjmp keep no object with a destructor of their own: buffers live in
// the state structures of their callers, so a longjmp skips nothing.
#include "platform/image/Jpeg_p.h"

#include "platform/image/ImageError.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace orvane::image::detail {
namespace {

// Decodes and encodes JPEG through libjpeg with every fatal libjpeg error turned into a longjmp
// back into runDecode or runEncode, which then destroy the libjpeg object and return false.
// decodeJpeg and encodeJpeg turn that false into an ImageError carrying the text that
// exitWithError or limitScans wrote into the ErrorManager. The state structures hold everything
// libjpeg touches, with pointers to output objects owned by the outer functions, so the frames a
// longjmp leaves own nothing with a destructor. prepareErrorManager must run first, since the run
// functions install its base as info.err.
struct ErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf returnPoint;
    char message[JMSG_LENGTH_MAX];
};

// Called by libjpeg on a fatal error: it stores libjpeg's own text in message for the outer
// function, then jumps back to the setjmp in runDecode or runEncode, so it never returns to
// libjpeg.
extern "C" void exitWithError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->returnPoint, 1);
}

// Warnings (a missing end marker, corrupt entropy data) leave a usable image: say nothing.
extern "C" void ignoreMessage(j_common_ptr) {}

// Installed as the progress monitor that libjpeg calls while reading. Past kMaxJpegScans scans it
// ends the decode through the same jump as a fatal error, with its own message, so a stream of
// endless small scans cannot keep the decoder busy.
extern "C" void limitScans(j_common_ptr info) {
    if (info->is_decompressor) {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > kMaxJpegScans) {
            auto* manager = reinterpret_cast<ErrorManager*>(info->err);
            std::snprintf(manager->message, sizeof manager->message, "more than %d scans",
                          kMaxJpegScans);
            std::longjmp(manager->returnPoint, 1);
        }
    }
}

// Standard handlers first, then the jump in place of libjpeg's default exit. The message starts
// empty so that a failure with no text still yields a valid string.
void prepareErrorManager(ErrorManager& manager) {
    jpeg_std_error(&manager.base);
    manager.base.error_exit = exitWithError;
    manager.base.output_message = ignoreMessage;
    manager.message[0] = '\0';
}

// Everything runDecode needs across a longjmp. out and row point to objects owned by decodeJpeg,
// so their destructors run there and not in the frame the jump abandons.
struct DecodeState {
    ErrorManager errors;
    jpeg_decompress_struct info;
    jpeg_progress_mgr progress;
    std::span<const std::uint8_t> data;
    bool sizeRefused = false;
    RasterImage* out = nullptr;
    std::vector<std::uint8_t>* row = nullptr;  // one scan line as libjpeg gives it
};

// Turns one CMYK sample into an opaque pixel. Each ink becomes its remaining brightness; inverted
// Adobe data already stores it that way. Each colour is that brightness times the black brightness
// over 255, rounded. Example, not inverted: p = {0, 0, 0, 127} gives c = 255 and k = 128, so red =
// (255 * 128 + 127) / 255 = 128.
std::uint32_t fromCmyk(const std::uint8_t* p, bool inverted) {
    const unsigned c = inverted ? p[0] : 255u - p[0];
    const unsigned m = inverted ? p[1] : 255u - p[1];
    const unsigned y = inverted ? p[2] : 255u - p[2];
    const unsigned k = inverted ? p[3] : 255u - p[3];
    return makeArgb(255, (c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
}

// Returns false when libjpeg gave up (message in state.errors.message) or the size is refused.
bool runDecode(DecodeState& state) {
    jpeg_decompress_struct& info = state.info;
    info.err = &state.errors.base;
    // A longjmp from libjpeg returns here a second time with a non-zero value; destroying info
    // releases what libjpeg had allocated before the failure.
    if (setjmp(state.errors.returnPoint)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    state.progress.progress_monitor = limitScans;
    info.progress = &state.progress;
    jpeg_mem_src(&info, state.data.data(), static_cast<unsigned long>(state.data.size()));
    jpeg_read_header(&info, TRUE);
    // Checked right after the header and before decompression starts, so a zero or huge size is
    // refused before any pixel memory is made. sizeRefused tells decodeJpeg to use its own reason,
    // since libjpeg wrote no message.
    if (!isAcceptableImageSize(info.image_width, info.image_height)) {
        state.sizeRefused = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // CMYK and YCCK come out as CMYK for fromCmyk, and one-component images as gray. Everything
    // else comes out as libjpeg's 4-byte BGRA, so each row buffer is width times output_components
    // bytes.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk                       ? JCS_CMYK
                           : info.num_components == 1 ? JCS_GRAYSCALE
                                                      : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    *state.out = RasterImage(width, height);
    state.row->resize(static_cast<std::size_t>(width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rowPointer = state.row->data();
        jpeg_read_scanlines(&info, &rowPointer, 1);
        std::uint32_t* target = rowOf(*state.out, y);
        const std::uint8_t* source = state.row->data();
        for (int x = 0; x < width; ++x) {
            if (cmyk) {
                // The Adobe marker is what flags inverted CMYK values.
                target[x] = fromCmyk(source + 4 * x, info.saw_Adobe_marker);
            } else if (info.output_components == 1) {
                target[x] = makeArgb(255, source[x], source[x], source[x]);
            } else {
                const std::uint8_t* p = source + 4 * x;
                // BGRA order: red, green and blue come from bytes 2, 1 and 0. libjpeg's alpha byte
                // is ignored and the pixel made opaque.
                target[x] = makeArgb(255, p[2], p[1], p[0]);
            }
        }
    }
    // Reached only after every row is read. An error met while finishing still jumps back to the
    // setjmp.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// Empty data is refused before libjpeg sees it. The output image and row buffer live here, outside
// runDecode, so they are destroyed normally whether decoding succeeds or jumps out.
RasterImage decodeJpeg(std::span<const std::uint8_t> data) {
    if (data.empty()) throw ImageError::invalidJpeg("the data is empty");
    RasterImage out;
    std::vector<std::uint8_t> row;
    DecodeState state{};
    prepareErrorManager(state.errors);
    state.data = data;
    state.out = &out;
    state.row = &row;
    if (!runDecode(state)) {
        if (state.sizeRefused) throw ImageError::invalidJpeg("unacceptable image size");
        throw ImageError::invalidJpeg(state.errors.message);
    }
    return out;
}

namespace {

// The encoding counterpart of DecodeState. buffer and bufferSize are filled and grown by libjpeg's
// memory destination, and encodeJpeg frees buffer whatever the outcome.
struct EncodeState {
    ErrorManager errors;
    jpeg_compress_struct info;
    const RasterImage* pixels = nullptr;
    int quality = 75;
    std::vector<std::uint8_t>* row = nullptr;
    unsigned char* buffer = nullptr;  // malloc'd by libjpeg's memory destination
    unsigned long bufferSize = 0;
};

// Composites one channel over white and rounds: channel * alpha / 255 plus 255 * (255 - alpha) /
// 255. Example: channel 0 at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127, and alpha 0 gives
// 255 for any channel.
std::uint8_t overWhite(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

bool runEncode(EncodeState& state) {
    jpeg_compress_struct& info = state.info;
    info.err = &state.errors.base;
    if (setjmp(state.errors.returnPoint)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the output with malloc and writes its address and size back into state, so
    // the buffer outlives a longjmp for encodeJpeg to free.
    jpeg_mem_dest(&info, &state.buffer, &state.bufferSize);
    info.image_width = static_cast<JDIMENSION>(state.pixels->width);
    info.image_height = static_cast<JDIMENSION>(state.pixels->height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from the size and colour space, so those must be set first. Quality
    // then rescales the tables, and TRUE keeps the quantisation values baseline-compatible.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, state.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    state.row->resize(static_cast<std::size_t>(state.pixels->width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* source = rowOf(*state.pixels, static_cast<int>(info.next_scanline));
        std::uint8_t* target = state.row->data();
        for (int x = 0; x < state.pixels->width; ++x) {
            const std::uint32_t p = source[x];
            // Each 0xAARRGGBB pixel becomes three RGB bytes blended over white, since JPEG keeps
            // no alpha.
            const std::uint32_t alpha = p >> 24;
            target[3 * x] = overWhite((p >> 16) & 0xFF, alpha);
            target[3 * x + 1] = overWhite((p >> 8) & 0xFF, alpha);
            target[3 * x + 2] = overWhite(p & 0xFF, alpha);
        }
        JSAMPROW rowPointer = state.row->data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

// Arguments are checked before libjpeg runs. A bad quality is the caller's error
// (std::invalid_argument), while a size outside the limits, including zero, is an ImageError.
std::vector<std::uint8_t> encodeJpeg(const RasterImage& pixels, int quality) {
    if (quality < 1 || quality > 100)
        throw std::invalid_argument("JPEG quality must be between 1 and 100, not " +
                                    std::to_string(quality));
    if (!isAcceptableImageSize(pixels.width, pixels.height))
        throw ImageError::invalidJpeg("unacceptable image size");
    std::vector<std::uint8_t> row;
    EncodeState state{};
    prepareErrorManager(state.errors);
    state.pixels = &pixels;
    state.quality = quality;
    state.row = &row;
    const bool done = runEncode(state);
    std::vector<std::uint8_t> result;
    // Bytes are copied out only on success. buffer stays null if libjpeg failed before allocating
    // it, and std::free accepts null.
    if (done && state.buffer) result.assign(state.buffer, state.buffer + state.bufferSize);
    std::free(state.buffer);
    if (!done) throw ImageError::invalidJpeg(state.errors.message);
    return result;
}

}  // namespace orvane::image::detail
