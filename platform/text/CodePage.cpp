// CodePage.cpp: the supported code pages, their conversion, and the system and DOS code page
// settings.
//
// Single-byte code pages convert through a 256-entry table per code page, built once from
// iconv by decoding each byte on its own; that is fast, thread-safe once built, and lets us
// treat the bytes a code page leaves undefined the same way everywhere. Multi-byte code pages
// convert through iconv handles cached per thread.
#include "platform/text/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/text/Ascii.h"
#include "platform/text/IconvConverter_p.h"
#include "platform/text/Utf8.h"

namespace orvane::text {

namespace {

struct CodePageInfo {
    CodePage number;
    const char* iconvName;
    bool singleByte;
    CodePage oemPartner;  // 0: none of its own (the rule gives 437)
};

constexpr CodePageInfo kCodePages[] = {
    {437, "CP437", true, 437},          {737, "CP737", true, 737},
    {775, "CP775", true, 775},          {850, "CP850", true, 850},
    {852, "CP852", true, 852},          {855, "CP855", true, 855},
    {857, "CP857", true, 857},          {860, "CP860", true, 860},
    {861, "CP861", true, 861},          {862, "CP862", true, 862},
    {863, "CP863", true, 863},          {864, "CP864", true, 864},
    {865, "CP865", true, 865},          {866, "CP866", true, 866},
    {869, "CP869", true, 869},          {874, "CP874", true, 874},
    {932, "CP932", false, 932},         {936, "CP936", false, 936},
    {949, "CP949", false, 949},         {950, "CP950", false, 950},
    {1250, "CP1250", true, 852},        {1251, "CP1251", true, 866},
    {1252, "CP1252", true, 850},        {1253, "CP1253", true, 737},
    {1254, "CP1254", true, 857},        {1255, "CP1255", true, 862},
    {1256, "CP1256", true, 864},        {1257, "CP1257", true, 775},
    {1258, "CP1258", true, 1258},       {10000, "MACINTOSH", true, 0},
    {10007, "MAC-CYRILLIC", true, 0},   {20866, "KOI8-R", true, 0},
    {21866, "KOI8-U", true, 0},         {28591, "ISO-8859-1", true, 0},
    {28592, "ISO-8859-2", true, 0},     {28593, "ISO-8859-3", true, 0},
    {28594, "ISO-8859-4", true, 0},     {28595, "ISO-8859-5", true, 0},
    {28596, "ISO-8859-6", true, 0},     {28597, "ISO-8859-7", true, 0},
    {28598, "ISO-8859-8", true, 0},     {28599, "ISO-8859-9", true, 0},
    {28600, "ISO-8859-10", true, 0},    {28601, "ISO-8859-11", true, 0},
    {28603, "ISO-8859-13", true, 0},    {28604, "ISO-8859-14", true, 0},
    {28605, "ISO-8859-15", true, 0},    {28606, "ISO-8859-16", true, 0},
    {kCodePageUtf8, "UTF-8", false, 0},
};

constexpr CodePage kDefaultOemCodePage = 437;

const CodePageInfo* findCodePage(CodePage codePage) {
    for (const CodePageInfo& info : kCodePages)
        if (info.number == codePage) return &info;
    return nullptr;
}

const CodePageInfo& requireCodePage(CodePage codePage) {
    const CodePageInfo* info = findCodePage(codePage);
    if (!info) throw CodePageError("code page " + std::to_string(codePage) + " is not supported");
    return *info;
}

// ---------------------------------------------------------------------------------------------
// Single-byte code pages

struct SingleByteTable {
    std::array<char32_t, 256> toUnicode{};
    std::array<unsigned char, 128> fromAscii{};               // byte for U+0000-U+007F, or '?'
    std::unordered_map<char32_t, unsigned char> fromUnicode;  // the other characters
};

// An iconv converter for a code page; a system whose iconv lacks the code page gets a
// CodePageError rather than iconv's own message.
std::unique_ptr<detail::IconvConverter> openConverter(const CodePageInfo& info, bool encoding) {
    try {
        return encoding ? std::make_unique<detail::IconvConverter>(info.iconvName, "UTF-8")
                        : std::make_unique<detail::IconvConverter>("UTF-8", info.iconvName);
    } catch (const std::runtime_error& error) {
        throw CodePageError("code page " + std::to_string(info.number) +
                            " is not available: " + error.what());
    }
}

std::unique_ptr<SingleByteTable> buildSingleByteTable(const CodePageInfo& info) {
    auto table = std::make_unique<SingleByteTable>();
    const std::unique_ptr<detail::IconvConverter> decoder = openConverter(info, false);
    std::array<bool, 256> defined{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char input = static_cast<char>(byte);
        std::string output;
        char32_t character = 0;
        if (decoder->convertExactly(std::string_view(&input, 1), output)) {
            const DecodedCodePoint decoded = decodeCodePoint(output, 0);
            if (decoded.valid && decoded.length == output.size()) {
                character = decoded.codePoint;
                defined[byte] = true;
            }
        }
        if (!defined[byte])
            character = byte >= 0x80 && byte <= 0x9F ? char32_t(byte) : kReplacementCharacter;
        table->toUnicode[byte] = character;
    }
    table->fromAscii.fill('?');
    // Defined bytes first, so an undefined byte's C1 stand-in never shadows a real mapping.
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            if (defined[byte] != (pass == 0)) continue;
            const char32_t character = table->toUnicode[byte];
            if (character == kReplacementCharacter) continue;
            const auto value = static_cast<unsigned char>(byte);
            if (character < 0x80) {
                if (table->fromAscii[character] == '?' && character != '?')
                    table->fromAscii[character] = value;
            } else {
                table->fromUnicode.emplace(character, value);  // keeps the first byte
            }
        }
    }
    return table;
}

const SingleByteTable& singleByteTable(const CodePageInfo& info) {
    static std::mutex mutex;
    static auto* tables = new std::map<CodePage, std::unique_ptr<SingleByteTable>>;
    std::lock_guard lock(mutex);
    auto& slot = (*tables)[info.number];
    if (!slot) slot = buildSingleByteTable(info);  // a table, once built, is never changed
    return *slot;
}

std::string encodeSingleByte(std::string_view utf8, const SingleByteTable& table) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const DecodedCodePoint decoded = decodeCodePoint(utf8, offset);
        offset += decoded.length;
        if (!decoded.valid) {
            out += '?';
        } else if (decoded.codePoint < 0x80) {
            out += static_cast<char>(table.fromAscii[decoded.codePoint]);
        } else {
            const auto found = table.fromUnicode.find(decoded.codePoint);
            out += found != table.fromUnicode.end() ? static_cast<char>(found->second) : '?';
        }
    }
    return out;
}

std::string decodeSingleByte(std::string_view bytes, const SingleByteTable& table) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char byte : bytes) appendCodePoint(out, table.toUnicode[static_cast<unsigned char>(byte)]);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Multi-byte code pages

detail::IconvConverter& multiByteConverter(const CodePageInfo& info, bool encoding) {
    // Each thread has its own handles: an iconv handle keeps conversion state.
    thread_local std::map<std::pair<CodePage, bool>, std::unique_ptr<detail::IconvConverter>>
        converters;
    auto& slot = converters[{info.number, encoding}];
    if (!slot) slot = openConverter(info, encoding);
    return *slot;
}

// ---------------------------------------------------------------------------------------------
// Settings from the environment

// Parses a code page setting: a number ("1251", " 866 "), optionally prefixed "cp", or
// "utf-8"/"utf8". Returns 0 when the text is none of these.
CodePage parseCodePageSetting(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const std::string lower = lowerAscii(text.substr(0, 16));
    if (text.size() > lower.size()) return 0;
    if (lower == "utf-8" || lower == "utf8") return kCodePageUtf8;
    std::string_view digits = lower;
    if (digits.starts_with("cp")) digits.remove_prefix(2);
    if (digits.empty() || digits.size() > 5) return 0;
    CodePage value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<CodePage>(c - '0');
    }
    return value;
}

CodePage codePageFromEnvironment(const char* variable, CodePage fallback) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return fallback;
    const CodePage codePage = parseCodePageSetting(value);
    if (!findCodePage(codePage))
        throw CodePageError(std::string(variable) + "=\"" + std::string(value).substr(0, 64) +
                            "\" is not a supported code page");
    return codePage;
}

}  // namespace

bool isSupportedCodePage(CodePage codePage) { return findCodePage(codePage) != nullptr; }

std::vector<CodePage> supportedCodePages() {
    std::vector<CodePage> numbers;
    for (const CodePageInfo& info : kCodePages) numbers.push_back(info.number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool isSingleByteCodePage(CodePage codePage) {
    const CodePageInfo* info = findCodePage(codePage);
    return info && info->singleByte;
}

std::string encodeToCodePage(std::string_view utf8, CodePage codePage) {
    const CodePageInfo& info = requireCodePage(codePage);
    if (codePage == kCodePageUtf8) return std::string(utf8);
    if (info.singleByte) return encodeSingleByte(utf8, singleByteTable(info));
    return multiByteConverter(info, true)
        .convert(utf8, "?", detail::IconvConverter::SkipRule::OneUtf8CodePoint);
}

std::string decodeFromCodePage(std::string_view bytes, CodePage codePage) {
    const CodePageInfo& info = requireCodePage(codePage);
    if (codePage == kCodePageUtf8) return std::string(bytes);
    if (info.singleByte) return decodeSingleByte(bytes, singleByteTable(info));
    return multiByteConverter(info, false)
        .convert(bytes, encodeCodePoint(kReplacementCharacter),
                 detail::IconvConverter::SkipRule::OneByte);
}

CodePage systemCodePage() { return codePageFromEnvironment("ORVANE_CODEPAGE", kCodePageUtf8); }

CodePage oemCodePageFor(CodePage systemCodePage) {
    const CodePageInfo* info = findCodePage(systemCodePage);
    return info && info->oemPartner ? info->oemPartner : kDefaultOemCodePage;
}

CodePage codePageOfCharset(unsigned charset) {
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    case 1: {  // the default character set: the system's, when that is a single-byte one
        try {
            const CodePage system = systemCodePage();
            if (isSingleByteCodePage(system)) return system;
        } catch (const CodePageError&) {}
        return 1252;
    }
    default: return 1252;
    }
}

namespace {

// The language of the locale the process runs in (LC_ALL, else LC_CTYPE, else LANG), such as
// "ru" for "ru_RU.UTF-8"; empty for the C locale or none.
std::string localeLanguage() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string language(value);
        language = language.substr(0, language.find_first_of("_.@"));
        return language;
    }
    return {};
}

// True for the languages written in Cyrillic whose DOS texts use code page 866.
bool writtenInCyrillic(const std::string& language) {
    static constexpr std::string_view kCyrillic[] = {"ru", "uk", "be", "bg", "sr", "mk",
                                                     "kk", "ky", "tg", "mn", "tt", "ba"};
    return std::find(std::begin(kCyrillic), std::end(kCyrillic), language) != std::end(kCyrillic);
}

}  // namespace

CodePage oemCodePage() {
    const CodePage fromEnvironment = codePageFromEnvironment("ORVANE_OEMCODEPAGE", 0);
    if (fromEnvironment) return fromEnvironment;
    const CodePage system = systemCodePage();
    // A UTF-8 system says nothing of the DOS code page; the locale's language does.
    if (system == kCodePageUtf8 && writtenInCyrillic(localeLanguage())) return 866;
    return oemCodePageFor(system);
}

std::string toSystemCodePage(std::string_view utf8) {
    return encodeToCodePage(utf8, systemCodePage());
}

std::string fromSystemCodePage(std::string_view bytes) {
    return decodeFromCodePage(bytes, systemCodePage());
}

std::string toOemCodePage(std::string_view utf8) { return encodeToCodePage(utf8, oemCodePage()); }

std::string fromOemCodePage(std::string_view bytes) {
    return decodeFromCodePage(bytes, oemCodePage());
}

}  // namespace orvane::text
