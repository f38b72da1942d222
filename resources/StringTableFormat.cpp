// StringTableFormat.cpp: the parser of strings.tsv (see the header for the format).
#include "resources/StringTableFormat.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace orvane::resources {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The largest allowed id, 65535, has five digits. Capping the digit count before accumulating
// keeps the value at or below 99999, which fits in an int.
constexpr std::size_t kMaxIdDigits = 5;
constexpr std::string_view kNamePrefix = "kStr";

// Control bytes become \xHH, so a tab shows as \x09, while bytes from 0x80 up are copied
// unchanged. The ellipsis marks a piece cut at 40 bytes.
std::string quoted(std::string_view text) {
    // Shows at most the first 40 bytes of a damaged piece, escaped, in error messages.
    std::string out = "\"";
    for (char c : text.substr(0, 40)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    if (text.size() > 40) out += "...";
    return out + "\"";
}

bool isBlankLine(std::string_view line) {
    // An empty line also counts, since find_first_not_of then returns npos.
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Reads the id field (everything before the first tab).
int parseId(std::string_view field, std::size_t lineNumber) {
    if (field.empty()) throw StringTableError(lineNumber, "the line does not start with an id");
    // "123456" fails on its length and "12a" fails on its letter.
    if (field.size() > kMaxIdDigits || field.find_first_not_of("0123456789") != field.npos) {
        throw StringTableError(
            lineNumber, "the id " + quoted(field) + " is not a decimal number of at most 5 digits");
    }
    // A lone "0" passes this check and is left to the range check.
    if (field.size() > 1 && field.front() == '0') {
        throw StringTableError(lineNumber, "the id " + quoted(field) + " has a leading zero");
    }
    int id = 0;
    // "65536" accumulates to 65536 here and is then rejected by the range check.
    for (char digit : field) id = id * 10 + (digit - '0');
    if (id < kMinStringId || id > kMaxStringId) {
        throw StringTableError(lineNumber, "the id " + std::to_string(id) + " is outside 1-65535");
    }
    return id;
}

// Checks the name field: "kStr", a capital letter, then ASCII letters and digits.
std::string parseName(std::string_view field, std::size_t lineNumber) {
    const auto isAsciiLetterOrDigit = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    // The size test comes first, so the character after the prefix exists before it is read.
    // "kStr" and "kStrok" fail, and "kStrOk" passes.
    const bool wellFormed = field.size() > kNamePrefix.size() &&
                            field.size() <= kMaxStringNameLength &&
                            field.starts_with(kNamePrefix) && field[kNamePrefix.size()] >= 'A' &&
                            field[kNamePrefix.size()] <= 'Z' &&
                            std::all_of(field.begin(), field.end(), isAsciiLetterOrDigit);
    if (!wellFormed) {
        throw StringTableError(lineNumber,
                               "the name " + quoted(field) +
                                   " is not \"kStr\", a capital letter, then letters and digits "
                                   "(at most " +
                                   std::to_string(kMaxStringNameLength) + " characters)");
    }
    return std::string(field);
}

// Unescapes the text field and checks that it is a well-formed, non-empty, short enough text.
std::string parseText(std::string_view field, std::size_t lineNumber) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            if (i + 1 == field.size()) {
                throw StringTableError(lineNumber, "the text ends with a lone backslash");
            }
            // The pre-increment consumes the escaped character, so the loop does not see it again:
            // "a\tb" becomes a, tab, b.
            switch (field[++i]) {
            case 't': text += '\t'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case '\\': text += '\\'; break;
            default:
                // `i` now points at the letter, so the piece starting at i - 1 shows the backslash
                // together with it.
                throw StringTableError(lineNumber, "unknown escape " +
                                                       quoted(field.substr(i - 1, 2)) +
                                                       " (only \\t, \\n, \\r and \\\\ exist)");
            }
        } else if (byte < 0x20 || byte == 0x7F) {
            throw StringTableError(lineNumber, "the text holds the raw control character " +
                                                   quoted(field.substr(i, 1)) +
                                                   "; write it as an escape");
        } else {
            text += c;
        }
    }
    if (text.empty()) {
        throw StringTableError(lineNumber, "the text is empty (leave out an id without text)");
    }
    // Escapes produce only ASCII bytes, so whether the text is valid UTF-8 depends only on the raw
    // bytes.
    if (!text::isValidUtf8(text)) {
        throw StringTableError(lineNumber, "the text is not well-formed UTF-8");
    }
    // The limit counts code points, not bytes, so a text of multi-byte characters may hold more
    // than 1023 bytes.
    if (orvane::text::codePointCount(text) > kMaxStringTextLength) {
        throw StringTableError(
            lineNumber,
            "the text is longer than " + std::to_string(kMaxStringTextLength) + " characters");
    }
    return text;
}

}  // namespace

// what() carries "line N: reason", while lineNumber() and reason() keep the two parts apart. The
// compiler prints them itself and leaves out a line number of 0.
StringTableError::StringTableError(std::size_t lineNumber, const std::string& reason)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + reason),
      lineNumber_(lineNumber),
      reason_(reason) {}

std::vector<StringTableEntry> parseStringTable(std::string_view source) {
    // The size test runs before any line is read, and line number 0 marks an error that concerns
    // the whole file.
    if (source.size() > kMaxStringTableSourceBytes) {
        throw StringTableError(
            0, "the file is larger than " + std::to_string(kMaxStringTableSourceBytes) + " bytes");
    }
    // The byte order mark is skipped only at the very start and does not count as a line.
    if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());

    std::vector<StringTableEntry> entries;
    std::unordered_map<std::string, std::size_t> nameLines;  // name -> line that holds it
    std::optional<std::size_t> previousLine;
    std::size_t lineNumber = 0;
    while (!source.empty()) {
        ++lineNumber;
        // A last line without a newline is still read, because end is npos and the rest of the
        // source is taken.
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end == source.npos ? source.size() : end + 1);
        // Dropping the carriage return lets CRLF files parse: "1\tkStrA\tx\r\n" yields
        // "1\tkStrA\tx".
        if (line.ends_with('\r')) line.remove_suffix(1);

        // The length is checked before the comment test, so an over-long comment line fails too.
        if (line.size() > kMaxStringTableLineBytes) {
            throw StringTableError(
                lineNumber,
                "the line is longer than " + std::to_string(kMaxStringTableLineBytes) + " bytes");
        }
        // '#' marks a comment only in the first column; " #x" is parsed as an entry.
        if (line.starts_with('#') || isBlankLine(line)) continue;

        const std::size_t tab = line.find('\t');
        if (tab == line.npos) {
            throw StringTableError(lineNumber, "no tab between id and name in " + quoted(line));
        }
        const int id = parseId(line.substr(0, tab), lineNumber);
        // Ids must rise strictly, which the binary search in ownStringText relies on. Each id is
        // compared only with the last one accepted: 5 after 5 is a duplicate, and 4 after 5 is not
        // above it.
        if (!entries.empty() && id <= entries.back().id) {
            // previousLine is set together with each push at the end of the loop, so it holds a
            // value whenever entries is non-empty.
            const std::string where = " (line " + std::to_string(*previousLine) + ")";
            throw StringTableError(lineNumber, id == entries.back().id
                                                   ? "duplicate id " + std::to_string(id) + where
                                                   : "the id " + std::to_string(id) +
                                                         " is not above the previous id " +
                                                         std::to_string(entries.back().id) + where);
        }
        const std::string_view rest = line.substr(tab + 1);
        const std::size_t nameEnd = rest.find('\t');
        if (nameEnd == rest.npos) {
            throw StringTableError(lineNumber, "no tab between name and text in " + quoted(line));
        }
        std::string name = parseName(rest.substr(0, nameEnd), lineNumber);
        // emplace keeps the first line that holds a name, and the duplicate's error message cites
        // that line.
        const auto [named, isNew] = nameLines.emplace(name, lineNumber);
        if (!isNew) {
            throw StringTableError(lineNumber, "duplicate name " + name + " (line " +
                                                   std::to_string(named->second) + ")");
        }
        // The text is checked last, so a line with several faults reports its id, order or name
        // fault before any text fault.
        entries.push_back({id, std::move(name), parseText(rest.substr(nameEnd + 1), lineNumber)});
        previousLine = lineNumber;
    }
    // A file of only comments and blank lines yields an empty vector; the compiler rejects that.
    return entries;
}

}  // namespace orvane::resources
