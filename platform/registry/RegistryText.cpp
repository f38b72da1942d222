// Reading and writing the `.reg` text of a hive. The reader takes hostile input: every line is
// bounded, every name and string is checked by the tree, and the first fault stops it with the
// file name and line number.
#include "platform/registry/RegistryText.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryLimits.h"
#include "platform/registry/RegistryNames_p.h"

#include <cstdint>
#include <stdexcept>

namespace orvane::registry {

namespace {

// Turns hive file text into a RegistryTree and a tree back into text. HiveTextParser reads one
// line at a time. The first line must be the header, each key line creates its key and makes it
// the current key, and each value line stores into the current key. Any fault, its own or the
// tree's, is thrown as a RegistryError with the file and the current line number. HiveTextWriter
// walks the tree depth first, appending to one string and checking the size limit after each key.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only called once isHexDigit has accepted `c`, so whatever is not a decimal or lower-case digit
// is an upper-case A to F; 'C' gives 12.
unsigned hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return static_cast<unsigned>(c - 'A' + 10);
}

// Strips spaces and tabs at both ends only; a line of nothing but blanks becomes empty, which
// parseLine skips.
std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           detail::namesEqual(text.substr(0, prefix.size()), prefix);
}

// A short quotation of offending input for a message.
std::string excerpt(std::string_view text) { return detail::quoteForMessage(text, 40); }

// Parses the lines of one hive file into a tree.
class HiveTextParser {
public:
    // Keeps `file` by reference for messages, so the parser must not outlive that path.
    HiveTextParser(Hive hive, const std::filesystem::path& file) : hive_(hive), file_(file) {}

    // Empty text gives the empty tree, but text that is only a UTF-8 byte-order mark reads no line
    // and ends in the missing-header error. Lines split on LF; a final LF adds no empty line,
    // because `start` then equals the size and the loop stops.
    RegistryTree parse(std::string_view text) {
        if (text.empty()) return std::move(tree_);
        if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
            throw RegistryError(file_, 1, "the file is UTF-16 text; hive files are UTF-8");
        }
        if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());

        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            ++lineNumber_;
            // Dropping one trailing CR lets CRLF files parse; the length limit is checked after
            // it.
            if (line.ends_with('\r')) line.remove_suffix(1);
            if (line.size() > limits::kMaxLineLength) {
                fail("line is longer than " + std::to_string(limits::kMaxLineLength) + " bytes");
            }
            parseLine(line);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        if (lineNumber_ == 0) {
            lineNumber_ = 1;
            fail("missing header line '" + std::string(kHiveFileHeader) + "'");
        }
        return std::move(tree_);
    }

private:
    [[noreturn]] void fail(const std::string& message) const {
        throw RegistryError(file_, lineNumber_, message);
    }

    // The header must be the whole first line after trimming and compares case-sensitively, so a
    // blank or comment first line is an error. After it, the first character chooses key or value
    // parsing.
    void parseLine(std::string_view rawLine) {
        const std::string_view line = trimBlanks(rawLine);
        if (lineNumber_ == 1) {
            if (line != kHiveFileHeader) {
                fail("missing header line '" + std::string(kHiveFileHeader) + "'");
            }
            return;
        }
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[') {
            parseKeyLine(line);
        } else if (line.front() == '@' || line.front() == '"') {
            parseValueLine(line);
        } else {
            fail("unrecognised line " + excerpt(line));
        }
    }

    // With hive name H, "[H]" is the root, "[h\CLSID]" gives "CLSID" because the hive name matches
    // ignoring case, and "[HX]" fails. createKey leaves an existing key alone, so a repeated key
    // line merges its values.
    void parseKeyLine(std::string_view line) {
        if (line.starts_with("[-")) fail("key deletion lines ('[-...]') are not supported");
        if (!line.ends_with(']')) fail("key line has no closing ']'");
        const std::string_view fullPath = line.substr(1, line.size() - 2);
        const std::string_view hive = hiveName(hive_);
        std::string_view keyPath;
        if (detail::namesEqual(fullPath, hive)) {
            keyPath = {};
        } else if (fullPath.size() > hive.size() && fullPath[hive.size()] == '\\' &&
                   detail::namesEqual(fullPath.substr(0, hive.size()), hive)) {
            keyPath = fullPath.substr(hive.size() + 1);
        } else {
            fail("key " + excerpt(fullPath) + " is not under " + std::string(hive));
        }
        // Tree errors carry no file or line, so both kinds are thrown again through fail() with
        // the current line number.
        try {
            tree_.createKey(keyPath);
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        } catch (const RegistryError& error) {
            fail(error.detail());
        }
        // Set only after the tree accepted the key; haveKey_ is needed because "" is a real path,
        // the root.
        currentKey_ = std::string(keyPath);
        haveKey_ = true;
    }

    // '=' must follow the name directly, so `"A" = "x"` fails at the blank. The tree checks the
    // name and the data, not this method.
    void parseValueLine(std::string_view line) {
        if (!haveKey_) fail("value line before any key line");
        std::size_t position = 0;
        std::string name;
        if (line.front() == '@') {
            position = 1;
        } else {
            name = parseQuotedString(line, position);
        }
        if (position >= line.size() || line[position] != '=') {
            fail("expected '=' after the value name");
        }
        ++position;
        RegistryValue value = parseValueData(line.substr(position));
        try {
            tree_.setValue(currentKey_, name, std::move(value));
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        } catch (const RegistryError& error) {
            fail(error.detail());
        }
    }

    // The data after '=': a "..." string or dword:xxxxxxxx.
    RegistryValue parseValueData(std::string_view data) const {
        if (data.starts_with('"')) {
            std::size_t position = 0;
            std::string text = parseQuotedString(data, position);
            // Trailing blanks were already trimmed, so only real text after the closing quote
            // fails here.
            if (position != data.size()) {
                fail("unexpected text " + excerpt(data.substr(position)) + " after the string");
            }
            return RegistryValue::fromString(std::move(text));
        }
        if (startsWithIgnoringCase(data, "dword:")) {
            return RegistryValue::fromDword(parseDword(data.substr(6)));
        }
        // Quotes the type up to the first ':', e.g. hex(2) from "hex(2):..."; with no ':' the
        // whole data is quoted.
        if (startsWithIgnoringCase(data, "hex")) {
            fail("unsupported value type " + excerpt(data.substr(0, data.find(':'))) +
                 ": only strings and dwords are kept");
        }
        if (data == "-") fail("value deletion lines ('=-') are not supported");
        fail("unrecognised value data " + excerpt(data));
    }

    // Reads a "..." string starting at `position` (which holds the opening quote); leaves
    // `position` just after the closing quote.
    std::string parseQuotedString(std::string_view line, std::size_t& position) const {
        std::string text;
        ++position;
        while (true) {
            if (position >= line.size()) fail("unterminated string");
            const char c = line[position++];
            if (c == '"') return text;
            if (c == '\\') {
                if (position >= line.size()) fail("unterminated string");
                const char escaped = line[position++];
                if (escaped != '\\' && escaped != '"') {
                    fail(std::string("bad escape sequence '\\") + escaped +
                         "' (only \\\\ and \\\" are allowed)");
                }
                text += escaped;
            } else {
                text += c;
            }
        }
    }

    // At most eight digits, so the four-bit shifts never push a digit out of 32 bits: "2a" and
    // "0000002a" both give 42, "ffffffff" gives 4294967295.
    std::uint32_t parseDword(std::string_view digits) const {
        if (digits.empty() || digits.size() > 8) {
            fail("malformed dword " + excerpt(digits) + ": expected 1 to 8 hex digits");
        }
        std::uint32_t number = 0;
        for (char c : digits) {
            if (!isHexDigit(c)) {
                fail("malformed dword " + excerpt(digits) + ": expected 1 to 8 hex digits");
            }
            number = (number << 4) | hexDigitValue(c);
        }
        return number;
    }

    Hive hive_;
    const std::filesystem::path& file_;
    RegistryTree tree_;
    std::size_t lineNumber_ = 0;
    std::string currentKey_;
    bool haveKey_ = false;
};

// Writes keys depth first, parents before children, siblings in the tree's order.
class HiveTextWriter {
public:
    HiveTextWriter(const RegistryTree& tree, Hive hive) : tree_(tree), hive_(hiveName(hive)) {}

    // The root gets a key line only when it holds values, because its subkeys' lines give full
    // paths. Every other key is written even with no values, so empty keys survive a round trip.
    std::string write() {
        text_ += kHiveFileHeader;
        text_ += "\n\n";
        if (!tree_.valueNames({}).empty()) writeKey({});
        for (const std::string& name : tree_.subkeyNames({})) writeKeyAndSubkeys(name);
        return std::move(text_);
    }

private:
    void writeKeyAndSubkeys(const std::string& keyPath) {
        writeKey(keyPath);
        for (const std::string& name : tree_.subkeyNames(keyPath)) {
            writeKeyAndSubkeys(detail::joinKeyPath(keyPath, name));
        }
    }

    // The default value, "" in valueNames, is written as '@'. findValue cannot be null here
    // because each name comes from this key's valueNames. The size check runs after each whole
    // key, so writing stops at the first key that passes the limit.
    void writeKey(const std::string& keyPath) {
        text_ += '[';
        text_ += hive_;
        if (!keyPath.empty()) {
            text_ += '\\';
            text_ += keyPath;
        }
        text_ += "]\n";
        for (const std::string& name : tree_.valueNames(keyPath)) {
            if (name.empty()) {
                text_ += '@';
            } else {
                writeQuoted(name);
            }
            text_ += '=';
            writeData(*tree_.findValue(keyPath, name));
            text_ += '\n';
        }
        text_ += '\n';
        if (text_.size() > limits::kMaxFileSize) {
            throw RegistryError("the hive " + std::string(hive_) + " would take more than " +
                                std::to_string(limits::kMaxFileSize) + " bytes");
        }
    }

    // A value that is not a string is written as a dword, eight lower-case hex digits from the top
    // four bits down: 42 becomes dword:0000002a, which parseDword reads back.
    void writeData(const RegistryValue& value) {
        if (value.isString()) {
            writeQuoted(value.asString());
            return;
        }
        static constexpr char kDigits[] = "0123456789abcdef";
        const std::uint32_t number = value.asDword();
        text_ += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4) text_ += kDigits[(number >> shift) & 0xF];
    }

    // Escapes the two characters parseQuotedString unescapes, so a\b is written as "a\\b" and
    // reads back unchanged.
    void writeQuoted(std::string_view text) {
        text_ += '"';
        for (char c : text) {
            if (c == '\\' || c == '"') text_ += '\\';
            text_ += c;
        }
        text_ += '"';
    }

    const RegistryTree& tree_;
    std::string_view hive_;
    std::string text_;
};

}  // namespace

RegistryTree parseHiveText(std::string_view text, Hive hive, const std::filesystem::path& file) {
    return HiveTextParser(hive, file).parse(text);
}

std::string formatHiveText(const RegistryTree& tree, Hive hive) {
    return HiveTextWriter(tree, hive).write();
}

}  // namespace orvane::registry
