// IconvConverter_p.h: a private owner of one iconv conversion handle, used by the code-page
// and locale modules of this folder. Not part of the public interface.
//
// It converts whole strings and never fails half-way: where iconv meets input it cannot
// convert, the converter writes a caller-chosen replacement and skips past the offending
// input, so callers get a complete result for any input. A converter is not thread-safe; each
// thread keeps its own (see CodePage.cpp).
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace orvane::text::detail {

class IconvConverter {
public:
    // How far to skip past input iconv cannot convert.
    enum class SkipRule {
        OneByte,          // legacy multi-byte input: resynchronise on the next byte
        OneUtf8CodePoint  // UTF-8 input: skip the whole character (one byte if it is invalid)
    };

    // Opens a conversion between iconv charset names. Throws std::runtime_error when iconv
    // does not know one of them.
    IconvConverter(const std::string& toCharset, const std::string& fromCharset);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts `input`. Each input sequence that cannot be converted (not valid in the source
    // charset, or with no equivalent in the target) becomes `replacement`, written as it
    // stands into the output, and is skipped by `skipRule`.
    std::string convert(std::string_view input, std::string_view replacement, SkipRule skipRule);

    // True when `input` converts without any replacement; `output` receives the result.
    bool convertExactly(std::string_view input, std::string& output);

private:
    iconv_t handle_;
};

}  // namespace orvane::text::detail
