// CodePage.h: conversion between the engine's UTF-8 text and Windows/DOS code pages.
//
// Stored formats write strings "in the system code page". On Linux that is UTF-8 (65001) and
// bytes pass unchanged; ORVANE_CODEPAGE=1251 (for example) makes the engine read and write
// legacy single-byte files instead. The text export can write the DOS ("OEM") code page.
//
// Conversion never fails and never drops text silently:
//  - Encoding: a character the code page cannot represent becomes '?' (one per character;
//    one per byte for invalid UTF-8 input).
//  - Decoding: every byte maps to something. A byte that a single-byte code page leaves
//    undefined (0x98 in 1251, 0x81 in 1252) decodes to the C1 control character of the same
//    number (U+0098, U+0081), as the platform's own conversion does, and encodes back to the
//    same byte, so such bytes survive a load and save; an undefined byte above 0x9F (0xAA in
//    1253) decodes to U+FFFD. In a multi-byte code page (932, 936, 949, 950) each byte that
//    does not start a valid character decodes to U+FFFD.
// 65001 passes bytes unchanged in both directions (the engine's strings are UTF-8 already).
//
// Supported code pages: 65001; Windows 874, 1250-1258; DOS 437, 737, 775, 850, 852, 855, 857,
// 860-866, 869; KOI8-R 20866, KOI8-U 21866; ISO 8859-n as 28590 + n (n = 1-11, 13-16); Mac
// Roman 10000, Mac Cyrillic 10007; and the multi-byte 932, 936, 949, 950. The conversion tables
// come from iconv and are built once per code page; conversions may run from any thread.
//
// Not here: UTF-16 (Utf8.h), case mapping (CaseMapping.h).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::text {

using CodePage = unsigned;

inline constexpr CodePage kCodePageUtf8 = 65001;

// Raised for a code page number that is not supported (or that iconv on this system lacks),
// and for an unusable ORVANE_CODEPAGE / ORVANE_OEMCODEPAGE setting.
class CodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isSupportedCodePage(CodePage codePage);
// Every supported code page number, in ascending order.
std::vector<CodePage> supportedCodePages();
// True for the code pages that use one byte per character.
bool isSingleByteCodePage(CodePage codePage);

// UTF-8 text -> bytes of `codePage`. Throws CodePageError for an unsupported code page.
std::string encodeToCodePage(std::string_view utf8, CodePage codePage);
// Bytes of `codePage` -> UTF-8 text. Throws CodePageError for an unsupported code page.
std::string decodeFromCodePage(std::string_view bytes, CodePage codePage);

// The system ("ANSI") code page of stored formats: ORVANE_CODEPAGE if set (a number such as
// 1251, or "utf-8"), else 65001. Read from the environment on every call, so a test may change
// it. Throws CodePageError when the variable is set to something unsupported.
CodePage systemCodePage();

// The DOS ("OEM") code page of the text export. ORVANE_OEMCODEPAGE if set; otherwise the DOS
// partner of the system code page: 1250 -> 852, 1251 -> 866, 1252 -> 850, 1253 -> 737,
// 1254 -> 857, 1255 -> 862, 1256 -> 864, 1257 -> 775, 1258 -> 1258, 874 -> 874; a DOS or
// multi-byte code page is its own partner; for UTF-8, 866 when the locale's language is
// written in Cyrillic (LC_ALL, LC_CTYPE or LANG such as ru_RU.UTF-8); 437 for any other.
// Throws CodePageError when ORVANE_OEMCODEPAGE is set to something unsupported.
CodePage oemCodePage();

// The DOS partner of a Windows code page by the rule above (437 when it has none).
CodePage oemCodePageFor(CodePage systemCodePage);

// The code page of a font's character set number, as fonts in metafiles and RTF documents name
// it (204 Russian -> 1251, 128 Shift-JIS -> 932, 238 Eastern European -> 1250, ...). The
// default set (1) is the system code page when that is a single-byte one, else 1252; the ANSI
// set (0), the symbol set (2) and unknown numbers give 1252.
CodePage codePageOfCharset(unsigned charset);

// encodeToCodePage / decodeFromCodePage with systemCodePage(), for stored formats.
std::string toSystemCodePage(std::string_view utf8);
std::string fromSystemCodePage(std::string_view bytes);

// encodeToCodePage / decodeFromCodePage with oemCodePage(), for the text export.
std::string toOemCodePage(std::string_view utf8);
std::string fromOemCodePage(std::string_view bytes);

}  // namespace orvane::text
