// SymbolFaces.cpp: the Unicode pictures of the Wingdings codes, so that check boxes, bullets,
// arrows and other pictographs of reports show what they were designed to show.
//
// Not here: the face lookup itself (Fonts.cpp); drawing (the canvases call this).
#include "platform/canvas/Fonts.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::canvas {
namespace {

struct SymbolPicture {
    std::uint8_t code;
    char32_t character;
};

// Wingdings codes with the Unicode character of the same picture. Where the plane-0 set has a
// customary equivalent it is preferred (the installed fonts carry it); the rest are the
// pictographs Unicode added for these faces. Codes not listed are drawn as they are.
constexpr SymbolPicture kWingdings[] = {
    {0x21, U'\u270F'},
    {0x22, U'\u2702'},
    {0x23, U'\u2701'},
    {0x24, U'\U0001F453'},
    {0x25, U'\U0001F56D'},
    {0x26, U'\U0001F56E'},
    {0x27, U'\U0001F56F'},
    {0x28, U'\u260E'},
    {0x29, U'\u2706'},
    {0x2A, U'\u2709'},
    {0x2B, U'\U0001F583'},
    {0x2C, U'\U0001F4EA'},
    {0x2D, U'\U0001F4EB'},
    {0x2E, U'\U0001F4EC'},
    {0x2F, U'\U0001F4ED'},
    {0x30, U'\U0001F4C1'},
    {0x31, U'\U0001F4C2'},
    {0x32, U'\U0001F4C4'},
    {0x33, U'\U0001F5CF'},
    {0x34, U'\U0001F5D0'},
    {0x35, U'\U0001F5C4'},
    {0x36, U'\u231B'},
    {0x37, U'\U0001F5AE'},
    {0x38, U'\U0001F5B0'},
    {0x39, U'\U0001F5B2'},
    {0x3A, U'\U0001F5B3'},
    {0x3B, U'\U0001F5B4'},
    {0x3C, U'\U0001F5AB'},
    {0x3D, U'\U0001F5AC'},
    {0x3E, U'\u2707'},
    {0x3F, U'\u270D'},
    {0x40, U'\U0001F58E'},
    {0x41, U'\u270C'},
    {0x42, U'\U0001F44C'},
    {0x43, U'\U0001F44D'},
    {0x44, U'\U0001F44E'},
    {0x45, U'\u261C'},
    {0x46, U'\u261E'},
    {0x47, U'\u261D'},
    {0x48, U'\u261F'},
    {0x49, U'\U0001F590'},
    {0x4A, U'\u263A'},
    {0x4B, U'\U0001F610'},
    {0x4C, U'\u2639'},
    {0x4D, U'\U0001F4A3'},
    {0x4E, U'\u2620'},
    {0x4F, U'\U0001F3F3'},
    {0x50, U'\U0001F3F1'},
    {0x51, U'\u2708'},
    {0x52, U'\u263C'},
    {0x53, U'\U0001F4A7'},
    {0x54, U'\u2744'},
    {0x55, U'\U0001F546'},
    {0x56, U'\u271E'},
    {0x57, U'\U0001F548'},
    {0x58, U'\u2720'},
    {0x59, U'\u2721'},
    {0x5A, U'\u262A'},
    {0x5B, U'\u262F'},
    {0x5C, U'\u0950'},
    {0x5D, U'\u2638'},
    // 0x5E to 0x69: the twelve signs of the zodiac, Aries to Pisces.
    {0x5E, U'\u2648'},
    {0x5F, U'\u2649'},
    {0x60, U'\u264A'},
    {0x61, U'\u264B'},
    {0x62, U'\u264C'},
    {0x63, U'\u264D'},
    {0x64, U'\u264E'},
    {0x65, U'\u264F'},
    {0x66, U'\u2650'},
    {0x67, U'\u2651'},
    {0x68, U'\u2652'},
    {0x69, U'\u2653'},
    {0x6A, U'\U0001F670'},
    {0x6B, U'\U0001F675'},
    {0x6C, U'\u25CF'},
    {0x6D, U'\U0001F53E'},
    {0x6E, U'\u25A0'},
    {0x6F, U'\u25A1'},
    {0x70, U'\U0001F790'},
    {0x71, U'\u2751'},
    {0x72, U'\u2752'},
    {0x73, U'\u2B27'},
    {0x74, U'\u29EB'},
    {0x75, U'\u25C6'},
    {0x76, U'\u2756'},
    {0x77, U'\u2B25'},
    {0x78, U'\u2327'},
    {0x79, U'\u2BB9'},
    {0x7A, U'\u2318'},
    {0x7B, U'\U0001F3F5'},
    {0x7C, U'\U0001F3F6'},
    {0x7D, U'\U0001F676'},
    {0x7E, U'\U0001F677'},
    // 0x80 to 0x95: circled digits 0 to 10, then their negative forms.
    {0x80, U'\u24EA'},
    {0x81, U'\u2460'},
    {0x82, U'\u2461'},
    {0x83, U'\u2462'},
    {0x84, U'\u2463'},
    {0x85, U'\u2464'},
    {0x86, U'\u2465'},
    {0x87, U'\u2466'},
    {0x88, U'\u2467'},
    {0x89, U'\u2468'},
    {0x8A, U'\u2469'},
    {0x8B, U'\u24FF'},
    {0x8C, U'\u2776'},
    {0x8D, U'\u2777'},
    {0x8E, U'\u2778'},
    {0x8F, U'\u2779'},
    {0x90, U'\u277A'},
    {0x91, U'\u277B'},
    {0x92, U'\u277C'},
    {0x93, U'\u277D'},
    {0x94, U'\u277E'},
    {0x95, U'\u277F'},
    {0x9E, U'\u00B7'},
    {0x9F, U'\u2022'},
    {0xA0, U'\u25AA'},
    {0xA1, U'\u25CB'},
    {0xA4, U'\u25C9'},
    {0xA5, U'\u25CE'},
    {0xA7, U'\u25AA'},
    {0xA8, U'\u25FB'},
    {0xAA, U'\u2726'},
    {0xAB, U'\u2605'},
    {0xAC, U'\u2736'},
    {0xAD, U'\u2734'},
    {0xAE, U'\u2739'},
    {0xAF, U'\u2735'},
    {0xB1, U'\u2316'},
    {0xB2, U'\u27E1'},
    {0xB3, U'\u2311'},
    {0xB5, U'\u272A'},
    {0xB6, U'\u2730'},
    // 0xB7 to 0xC2: clock faces, one o'clock to twelve o'clock.
    {0xB7, U'\U0001F550'},
    {0xB8, U'\U0001F551'},
    {0xB9, U'\U0001F552'},
    {0xBA, U'\U0001F553'},
    {0xBB, U'\U0001F554'},
    {0xBC, U'\U0001F555'},
    {0xBD, U'\U0001F556'},
    {0xBE, U'\U0001F557'},
    {0xBF, U'\U0001F558'},
    {0xC0, U'\U0001F559'},
    {0xC1, U'\U0001F55A'},
    {0xC2, U'\U0001F55B'},
    {0xD5, U'\u232B'},
    {0xD6, U'\u2326'},
    // 0xEF to 0xF8: white arrows.
    {0xEF, U'\u21E6'},
    {0xF0, U'\u21E8'},
    {0xF1, U'\u21E7'},
    {0xF2, U'\u21E9'},
    {0xF3, U'\u2B04'},
    {0xF4, U'\u21F3'},
    {0xF5, U'\u2B01'},
    {0xF6, U'\u2B00'},
    {0xF7, U'\u2B03'},
    {0xF8, U'\u2B02'},
    // 0xFB to 0xFE: the marks of check boxes.
    {0xFB, U'\u2718'},
    {0xFC, U'\u2714'},
    {0xFD, U'\u2612'},
    {0xFE, U'\u2611'},
};

// The table by code, 0 where a code has no picture.
constexpr std::array<char32_t, 256> makeLookup() {
    std::array<char32_t, 256> lookup{};
    for (const SymbolPicture& entry : kWingdings) lookup[entry.code] = entry.character;
    return lookup;
}
constexpr std::array<char32_t, 256> kWingdingsLookup = makeLookup();

// The platform's symbol fonts also answer for their codes moved into the private range.
constexpr char32_t kPrivateSymbolBase = 0xF000;

}  // namespace

bool isSymbolFace(std::string_view faceName) {
    constexpr std::string_view kWingdingsName = "wingdings";
    return std::equal(
        faceName.begin(), faceName.end(), kWingdingsName.begin(), kWingdingsName.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

char32_t symbolFaceCharacter(std::string_view faceName, char32_t codePoint) {
    if (!isSymbolFace(faceName)) return codePoint;
    char32_t code = codePoint;
    if (code >= kPrivateSymbolBase + 0x20 && code <= kPrivateSymbolBase + 0xFF)
        code -= kPrivateSymbolBase;
    if (code > 0xFF) return codePoint;
    char32_t picture = kWingdingsLookup[code];
    return picture != 0 ? picture : codePoint;
}

}  // namespace orvane::canvas
