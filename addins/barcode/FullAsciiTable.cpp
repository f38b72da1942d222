// FullAsciiTable.cpp: the full-ASCII table of Code 39 and Code 93.
#include "addins/barcode/FullAsciiTable.h"

#include <array>

namespace orvane::barcode {

namespace {

// For each code 0-127: the shift ("$", "%", "/", "+", or a blank for none) and the character.
constexpr std::array<std::string_view, 128> kTable = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    "  ", "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", " -", " .", "/O",
    " 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", " A", " B", " C", " D", " E", " F", " G", " H", " I", " J", " K", " L", " M", " N", " O",
    " P", " Q", " R", " S", " T", " U", " V", " W", " X", " Y", " Z", "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T"};

}  // namespace

std::string toFullAscii(std::string_view text, const FullAsciiShifts& shifts) {
    std::string result;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Bytes of code 128 and above are dropped, signed negative chars among them, since they
        // are read as unsigned.
        if (code >= kTable.size()) continue;
        const std::string_view entry = kTable[code];
        // The entry's first character picks the shift that goes before the letter. A blank shift
        // adds nothing, so digits, capitals, space, '-' and '.' come out as themselves. For
        // example, 'a' (97) has entry "+A" and becomes shifts.plus then 'A', which is "+A" for
        // Code 39 and "}A" for Code 93.
        switch (entry[0]) {
        case '$': result += shifts.dollar; break;
        case '%': result += shifts.percent; break;
        case '/': result += shifts.slash; break;
        case '+': result += shifts.plus; break;
        default: break;
        }
        // The base character is added for every byte kept, so each input byte yields one or two
        // characters.
        result += entry[1];
    }
    return result;
}

}  // namespace orvane::barcode
