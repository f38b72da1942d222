// Comparison and checking of key and value names.
#include "platform/registry/RegistryNames_p.h"

#include "platform/registry/RegistryLimits.h"

#include <stdexcept>
#include <string>

namespace orvane::registry::detail {

namespace {

// Folds only ASCII letters; the bytes of multi-byte UTF-8 characters pass unchanged, so non-ASCII
// names compare by exact bytes.
unsigned char foldToUpper(char c) noexcept {
    auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

// NUL, CR and LF cannot be kept in a line-based file.
bool holdsLineBreakOrNul(std::string_view text) noexcept {
    // The explicit length 3 keeps the NUL inside the set; a plain string literal would end before
    // it.
    return text.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos;
}

}  // namespace

// Compares byte by byte after folding, so the order is ordinal and ignores case. Example: "abc"
// and "ABD" differ at 'c' and 'D', giving -1, and "Key" sorts before "key1" as the shorter prefix.
int compareNames(std::string_view a, std::string_view b) noexcept {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char ca = foldToUpper(a[i]);
        const unsigned char cb = foldToUpper(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool namesEqual(std::string_view a, std::string_view b) noexcept {
    // Folding keeps byte lengths, so names of different sizes can never be equal and are rejected
    // before comparing.
    return a.size() == b.size() && compareNames(a, b) == 0;
}

std::size_t countCharacters(std::string_view text) noexcept {
    std::size_t count = 0;
    for (char c : text) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", which is two
        // bytes, counts as one character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::vector<std::string_view> splitKeyPath(std::string_view path) {
    std::vector<std::string_view> names;
    // An empty path is the hive root and has no names.
    if (path.empty()) return names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        const std::string_view name = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Catches a leading backslash, a trailing one, or two in a row.
        if (name.empty()) {
            throw std::invalid_argument("registry key path " + quoteForMessage(path) +
                                        " has an empty key name");
        }
        if (countCharacters(name) > limits::kMaxKeyNameLength) {
            throw std::invalid_argument("registry key name " + quoteForMessage(name) +
                                        " is longer than " +
                                        std::to_string(limits::kMaxKeyNameLength) + " characters");
        }
        if (holdsLineBreakOrNul(name)) {
            throw std::invalid_argument("registry key name " + quoteForMessage(name) +
                                        " holds a line break or NUL character");
        }
        // Checked before the push, so a path of exactly kMaxKeyDepth names is accepted and one
        // more name throws.
        if (names.size() == limits::kMaxKeyDepth) {
            throw std::invalid_argument("registry key path " + quoteForMessage(path) +
                                        " is deeper than " + std::to_string(limits::kMaxKeyDepth) +
                                        " keys");
        }
        // The views point into `path`, so the caller must keep that string alive while using them.
        names.push_back(name);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return names;
}

void checkValueName(std::string_view name) {
    if (countCharacters(name) > limits::kMaxValueNameLength) {
        throw std::invalid_argument("registry value name " + quoteForMessage(name) +
                                    " is longer than " +
                                    std::to_string(limits::kMaxValueNameLength) + " characters");
    }
    if (holdsLineBreakOrNul(name)) {
        throw std::invalid_argument("registry value name " + quoteForMessage(name) +
                                    " holds a line break or NUL character");
    }
}

// String data is bounded in bytes, while names are bounded in characters.
void checkStringData(std::string_view text) {
    if (text.size() > limits::kMaxStringLength) {
        throw std::invalid_argument("registry string of " + std::to_string(text.size()) +
                                    " bytes is longer than " +
                                    std::to_string(limits::kMaxStringLength) + " bytes");
    }
    if (holdsLineBreakOrNul(text)) {
        throw std::invalid_argument("registry string " + quoteForMessage(text) +
                                    " holds a line break or NUL character");
    }
}

std::string quoteForMessage(std::string_view text, std::size_t maxBytes) {
    std::size_t cut = text.size();
    if (cut > maxBytes) {
        // Steps back over continuation bytes so that the cut falls on the start of a character and
        // never splits a UTF-8 sequence.
        cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string shown(text.substr(0, cut));
    for (char& c : shown) {
        // NUL, CR and LF become '?' so that the message stays on one printable line.
        if (c == '\0' || c == '\r' || c == '\n') c = '?';
    }
    return "'" + shown + (cut < text.size() ? "...'" : "'");
}

std::string joinKeyPath(std::string_view base, std::string_view relative) {
    std::string joined(base);
    // The separator goes only between two non-empty parts, so "" and "CLSID" give "CLSID".
    if (!base.empty() && !relative.empty()) joined += '\\';
    joined += relative;
    return joined;
}

}  // namespace orvane::registry::detail
