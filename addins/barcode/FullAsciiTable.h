// FullAsciiTable.h: the full-ASCII form shared by Code 39 and Code 93: each character of code 0
// to 127 written as one or two characters of the base set, a shift character and a letter for
// those the base set lacks.
#pragma once

#include <string>
#include <string_view>

namespace orvane::barcode {

// The four shift characters as the text of the base code writes them: Code 39 uses "$", "%",
// "/" and "+"; Code 93 its own shift characters.
struct FullAsciiShifts {
    char dollar;
    char percent;
    char slash;
    char plus;
};

// `text` in full-ASCII form; bytes of code 128 and above are left out.
std::string toFullAscii(std::string_view text, const FullAsciiShifts& shifts);

}  // namespace orvane::barcode
