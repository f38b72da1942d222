// ConnectionString.cpp: parsing and writing `Key=Value;…` strings, reading data-link files.
#include "platform/db/ConnectionString.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"

#include <fstream>
#include <iterator>

namespace orvane::db {

namespace {

// Upper bound on the bytes of a data-link file; readDataLinkFile asks for one byte more than this,
// so an oversized file shows up as a read longer than the limit without the whole file being read.
constexpr std::size_t kMaxDataLinkFileSize = 64 * 1024;

// CR and LF count as blanks, so trimming a line or value taken from text with "\r\n" endings also
// drops the "\r".
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Decides whether toString must quote a value. An empty value stays bare because "Key=" already
// parses to "". A value wrapped in braces stays bare because parse keeps braced values as they
// are. Any value holding ;, =, a quote, or a blank at either end is quoted.
bool needsQuotes(const std::string& value) {
    if (value.empty()) return false;
    if (value.front() == '{' && value.back() == '}') return false;
    return value.find_first_of(";=\"'") != std::string::npos || isBlank(value.front()) ||
           isBlank(value.back());
}

}  // namespace

// pos always sits at the start of an entry. Each pass looks for the next '=' and the next ';' to
// decide whether the entry has a key, then reads the value in one of three ways.
ConnectionString ConnectionString::parse(std::string_view text) {
    if (text.size() > kMaxLength) throw DatabaseError("The connection string is too long");
    ConnectionString result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find('=', pos);
        const std::size_t semicolon = text.find(';', pos);
        // An entry with no '=' before its ';' is accepted only when it is blank. In "A=1; ;B=2"
        // the middle entry trims to "" and is skipped, while "A=1;junk;B=2" throws.
        if (equals == std::string_view::npos ||
            (semicolon != std::string_view::npos && semicolon < equals)) {
            const std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
            const std::string_view entry = trimmed(text.substr(pos, end - pos));
            if (!entry.empty())
                throw DatabaseError("Connection string entry '" + std::string(entry) +
                                    "' has no '='");
            pos = end + 1;
            continue;
        }
        const std::string_view key = trimmed(text.substr(pos, equals - pos));
        if (key.empty()) throw DatabaseError("Connection string entry without a name before '='");
        pos = equals + 1;
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        std::string value;
        if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
            const char quote = text[pos++];
            bool closed = false;
            while (pos < text.size()) {
                if (text[pos] == quote) {
                    // A doubled quote stands for one quote: 'a''b' gives a'b. A single quote ends
                    // the value.
                    if (pos + 1 < text.size() && text[pos + 1] == quote) {
                        value += quote;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                value += text[pos++];
            }
            if (!closed)
                throw DatabaseError("Connection string value of '" + std::string(key) +
                                    "' has no closing quote");
            while (pos < text.size() && isBlank(text[pos])) ++pos;
            // After the closing quote only blanks may follow; pos is left on the ';' (or the end)
            // for the ++pos below.
            if (pos < text.size() && text[pos] != ';')
                throw DatabaseError("Connection string value of '" + std::string(key) +
                                    "' has text after its closing quote");
        } else if (pos < text.size() && text[pos] == '{') {
            // ODBC writes driver names in braces, which may hold ";"; the braces stay.
            const std::size_t close = text.find('}', pos);
            if (close == std::string_view::npos)
                throw DatabaseError("Connection string value of '" + std::string(key) +
                                    "' has no closing brace");
            std::size_t end = text.find(';', close);
            if (end == std::string_view::npos) end = text.size();
            value = std::string(trimmed(text.substr(pos, end - pos)));
            pos = end;
        } else {
            // An unquoted value runs to the next ';' and is trimmed; '=' inside it is kept, so
            // "A=x=y" gives "x=y".
            std::size_t end = text.find(';', pos);
            if (end == std::string_view::npos) end = text.size();
            value = std::string(trimmed(text.substr(pos, end - pos)));
            pos = end;
        }
        // set merges a repeated key ignoring case: "a=1;A=2" leaves one entry, key "a" with value
        // "2".
        result.set(key, std::move(value));
        ++pos;  // the ';' (or past the end)
    }
    return result;
}

// set never stores two keys that match ignoring case, so the first match is the only one. An
// absent key and an empty value both give "".
std::string ConnectionString::value(std::string_view key) const {
    for (const auto& [name, value] : entries_)
        if (text::equalsIgnoreCase(name, key)) return value;
    return {};
}

// The test is presence, not a non-empty value. With {"Data Source", "Database"} and "Data
// Source=;Database=x", the result is "".
std::string ConnectionString::firstValue(std::initializer_list<std::string_view> keys) const {
    for (std::string_view key : keys)
        if (contains(key)) return value(key);
    return {};
}

bool ConnectionString::contains(std::string_view key) const {
    for (const auto& entry : entries_)
        if (text::equalsIgnoreCase(entry.first, key)) return true;
    return false;
}

void ConnectionString::set(std::string_view key, std::string value) {
    for (auto& entry : entries_) {
        if (text::equalsIgnoreCase(entry.first, key)) {
            entry.second = std::move(value);
            return;
        }
    }
    // A new key goes at the end, so toString keeps the order in which keys first appeared.
    entries_.emplace_back(std::string(key), std::move(value));
}

void ConnectionString::remove(std::string_view key) {
    // Removes every entry whose key matches ignoring case; an absent key changes nothing.
    std::erase_if(entries_,
                  [&](const auto& entry) { return text::equalsIgnoreCase(entry.first, key); });
}

// Entries are joined by ';' with no trailing ';'. A quoted value doubles each '"' inside it, which
// parse's quoted branch undoes: a"b;c is written as "a""b;c".
std::string ConnectionString::toString() const {
    std::string out;
    for (const auto& [key, value] : entries_) {
        if (!out.empty()) out += ';';
        out += key;
        out += '=';
        if (needsQuotes(value)) {
            out += '"';
            for (char c : value) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        } else {
            out += value;
        }
    }
    return out;
}

// A short read sets eof and fail but not bad, so only bad() counts as a read error. gcount then
// gives the real size.
std::string readDataLinkFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DatabaseError("Cannot open data link file " + path);
    std::string bytes;
    bytes.resize(kMaxDataLinkFileSize + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw DatabaseError("Cannot read data link file " + path);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxDataLinkFileSize)
        throw DatabaseError("Data link file " + path + " is too large");

    std::string content;
    // After a UTF-16LE byte order mark, bytes are paired low byte first into code units. An odd
    // trailing byte is dropped.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        content = text::utf16ToUtf8(units);
    } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        content = bytes.substr(3);
    } else {
        content = bytes;
    }

    std::size_t pos = 0;
    // pos <= size lets a last line with no '\n' be seen. After that line pos is size + 1, which
    // ends the loop. The first line that is not blank, not a ';' comment and not "[oledb]" is
    // returned whole.
    while (pos <= content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        const std::string_view line = trimmed(std::string_view(content).substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';' || text::equalsIgnoreCase(line, "[oledb]"))
            continue;
        return std::string(line);
    }
    throw DatabaseError("Data link file " + path + " holds no connection string");
}

void writeDataLinkFile(const std::string& path, std::string_view connectionString) {
    // The header and the ';' comment line are exactly what readDataLinkFile skips, so reading the
    // file back returns connectionString, trimmed.
    const std::string content =
        "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
        std::string(connectionString) + "\r\n";
    const std::u16string units = text::utf8ToUtf16(content);
    std::string bytes = "\xFF\xFE";
    // Each UTF-16 code unit is written low byte first after the FF FE mark, matching what
    // readDataLinkFile decodes.
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failure to open or write leaves the stream failed, so one check after close covers both.
    if (!out) throw DatabaseError("Cannot write data link file " + path);
}

}  // namespace orvane::db
