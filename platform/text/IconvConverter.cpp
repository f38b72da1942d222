// IconvConverter.cpp: whole-string conversion over an iconv handle, with replacement of
// input that cannot be converted (see IconvConverter_p.h).
#include "platform/text/IconvConverter_p.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/text/Utf8.h"

namespace orvane::text::detail {

namespace {

constexpr std::size_t kIconvError = static_cast<std::size_t>(-1);

}  // namespace

IconvConverter::IconvConverter(const std::string& toCharset, const std::string& fromCharset)
    : handle_(iconv_open(toCharset.c_str(), fromCharset.c_str())) {
    if (handle_ == reinterpret_cast<iconv_t>(-1))  // iconv_open's failure value
        throw std::runtime_error("iconv cannot convert from " + fromCharset + " to " + toCharset);
}

IconvConverter::~IconvConverter() { iconv_close(handle_); }

namespace {

// Runs one conversion. `onUnconvertible` is called with the unconverted rest of the input and
// returns how many bytes to skip, or 0 to abandon the conversion (the result is then false).
template <typename OnUnconvertible>
bool runConversion(iconv_t handle, std::string_view input, std::string& out,
                   OnUnconvertible onUnconvertible) {
    iconv(handle, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
    out.assign(input.size() + 16, '\0');
    std::size_t written = 0;
    char* inPtr = const_cast<char*>(input.data());  // iconv does not write through it
    std::size_t inLeft = input.size();
    // Once the input is consumed, one more call writes what a stateful converter still holds
    // (a closing shift sequence, or a character waiting for combining marks).
    bool flushing = inLeft == 0;

    while (true) {
        if (out.size() - written < 16) out.resize(out.size() * 2 + 16);
        char* outPtr = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = flushing ? iconv(handle, nullptr, nullptr, &outPtr, &outLeft)
                                            : iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        written = static_cast<std::size_t>(outPtr - out.data());
        if (result != kIconvError) {
            if (flushing) break;
            flushing = inLeft == 0;
            continue;
        }
        if (error == E2BIG) {
            out.resize(out.size() * 2 + 16);
        } else if (flushing) {
            break;  // nothing left that could be converted
        } else if (error == EILSEQ || error == EINVAL) {
            const std::size_t skip = onUnconvertible(std::string_view(inPtr, inLeft), out, written);
            if (skip == 0) {
                out.resize(written);
                return false;
            }
            const std::size_t skipped = std::min(skip, inLeft);
            inPtr += skipped;
            inLeft -= skipped;
            flushing = inLeft == 0;
        } else {
            throw std::runtime_error(std::string("iconv failed: ") + std::strerror(error));
        }
    }
    out.resize(written);
    return true;
}

}  // namespace

std::string IconvConverter::convert(std::string_view input, std::string_view replacement,
                                    SkipRule skipRule) {
    std::string out;
    runConversion(handle_, input, out,
                  [&](std::string_view rest, std::string& buffer, std::size_t& written) {
                      buffer.resize(std::max(buffer.size(), written + replacement.size() + 16));
                      buffer.replace(written, replacement.size(), replacement);
                      written += replacement.size();
                      if (skipRule == SkipRule::OneUtf8CodePoint)
                          return std::max<std::size_t>(1, decodeCodePoint(rest, 0).length);
                      return std::size_t{1};
                  });
    return out;
}

bool IconvConverter::convertExactly(std::string_view input, std::string& output) {
    return runConversion(handle_, input, output, [](std::string_view, std::string&, std::size_t&) {
        return std::size_t{0};
    });
}

}  // namespace orvane::text::detail
