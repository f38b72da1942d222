// GlobalConstantsTable.cpp: the table of named constants.
#include "engine/expr/GlobalConstantsTable.h"

#include "engine/expr/TrgVariables.h"

#include <cstdint>

namespace orvane {

namespace {

// Colours are held unsigned so that every 32-bit pattern fits; RegisterGlobalConstants
// reinterprets each one as a signed Integer value.
struct ColourConstant {
    const char* name;
    std::uint32_t value;
};

// Every value here fits in one byte and is registered as a Byte, not as an Integer.
struct SmallConstant {
    const char* name;
    std::uint8_t value;
};

// Red is in the low byte and blue in the high one: clRed is 0xFF and clBlue is 0xFF0000, while
// clTransparent sets bits above the three colour bytes.
constexpr ColourConstant kColours[] = {
    {"clWhite", 0xFFFFFF},
    {"clBlack", 0},
    {"clMaroon", 0x80},
    {"clGreen", 0x8000},
    {"clOlive", 0x8080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF},
    {"clLime", 0xFF00},
    {"clYellow", 0xFFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clTransparent", 0x1FFFFFFF},
};

// In the order of the platform's system colour indexes 0 to 24.
constexpr const char* kSystemColours[] = {
    "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
    "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
    "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
    "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
    "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
    "clInfoBk",
};

// Names from different groups share values (mrNone, rgftNone, baNone and psSolid are all 0), so
// only the name tells them apart.
constexpr SmallConstant kSmallConstants[] = {
    {"mrNone", 0},
    {"mrOk", 1},
    {"mrCancel", 2},
    {"mrYes", 6},
    {"mrNo", 7},
    {"fsBold", 2},
    {"fsItalic", 1},
    {"fsUnderline", 4},
    {"fsStrikeOut", 8},
    {"rgftNone", 0},
    {"rgftRight", 1},
    {"rgftBottom", 2},
    {"rgftLeft", 4},
    {"rgftTop", 8},
    {"rgtaLeft", 0},
    {"rgtaRight", 1},
    {"rgtaCenter", 2},
    {"rgtaVertical", 4},
    {"rgtaMiddle", 8},
    {"rgtaDown", 16},
    {"baNone", 0},
    {"baLeft", 1},
    {"baRight", 2},
    {"baCenter", 3},
    {"baWidth", 4},
    {"baBottom", 5},
    {"baTop", 6},
    {"baRest", 7},
    {"psSolid", 0},
    {"psDash", 1},
    {"psDot", 2},
    {"psDashDot", 3},
    {"psDashDotDot", 4},
    {"psDouble", 5},
    {"mb_Ok", 0},
    {"mb_OkCancel", 1},
    {"mb_YesNo", 4},
    {"mb_YesNoCancel", 3},
    {"mb_IconError", 16},
    {"mb_IconQuestion", 32},
    {"mb_IconInformation", 64},
    {"mb_IconWarning", 48},
};

}  // namespace

// Each SetVariable replaces an existing entry of that name, so calling this again rewrites the
// same constants with the same values.
void RegisterGlobalConstants(TrgVariables& constants) {
    for (const ColourConstant& colour : kColours)
        constants.SetVariable(colour.name, Value::integer(static_cast<std::int32_t>(colour.value)));
    // System colours are numbered upward from 0x80000000 in the order of kSystemColours:
    // clScrollBar is 0x80000000 and clInfoBk is 0x80000018, and as signed Integers they all read
    // as negative.
    std::uint32_t systemColour = 0x80000000u;
    for (const char* name : kSystemColours)
        constants.SetVariable(name, Value::integer(static_cast<std::int32_t>(systemColour++)));
    for (const SmallConstant& constant : kSmallConstants)
        constants.SetVariable(constant.name, Value::byte(constant.value));
    // CRLF is the two-character string of carriage return then line feed, and Null is registered
    // as the null Value itself.
    constants.SetVariable("CRLF", Value::string("\r\n"));
    constants.SetVariable("Null", Value::null());
}

}  // namespace orvane
