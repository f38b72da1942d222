// StringTableCompiler.cpp: the build step that checks strings.tsv and compiles it into C++.
//
//   orvane_stringtable_compiler INPUT.tsv OUTPUT.cpp OUTPUT.h
//
// Parses the data file with the same parser the tests exercise (StringTableFormat.h) and
// writes a source file that defines the id-sorted table of OwnStringTable_p.h as constant
// data, and a header that names every id (resources/StringNames.h: one int constant per
// entry; the texts stay out of it). A damaged line stops the build with
// "INPUT:LINE: error: reason" on standard error and exit status 1; each output is written to a
// temporary file and renamed into place only when complete, so a failed run never leaves a
// half-written file behind. A header whose contents did not change is left untouched, so that
// an edit of a text does not recompile every file that includes it.
//
// A build tool only: it is not installed and the engine never runs it.
#include "resources/StringTableFormat.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using orvane::resources::StringTableEntry;
using orvane::resources::StringTableError;

class CompilerError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readSource(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CompilerError("cannot open the file");
    std::string source;
    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<char> buffer(kChunk);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        source.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        // One byte over the limit is enough for the parser to report the file as too large.
        if (source.size() > orvane::resources::kMaxStringTableSourceBytes) break;
    }
    if (in.bad()) throw CompilerError("cannot read the file");
    return source;
}

// The text as a C++ string literal: printable ASCII as it stands, everything else as
// three-digit octal escapes (octal escapes end after three digits, so no following character
// can be swallowed into one).
std::string cppLiteral(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += '\\';
            out += static_cast<char>('0' + ((byte >> 6) & 7));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        }
    }
    return out + "\"";
}

std::string generateSource(const std::vector<StringTableEntry>& entries,
                           const std::string& inputName) {
    std::ostringstream out;
    out << "// OwnStringTableData.cpp: generated from " << inputName
        << " by orvane_stringtable_compiler; do not edit.\n"
        << "// " << entries.size() << " entries, sorted by id.\n"
        << "#include \"resources/OwnStringTable_p.h\"\n\n"
        << "namespace orvane::resources::detail {\n\n"
        << "constinit const OwnString kOwnStrings[] = {\n";
    for (const auto& entry : entries) {
        out << "    {" << entry.id << ", {" << cppLiteral(entry.text) << ", " << entry.text.size()
            << "}},\n";
    }
    out << "};\n\n"
        << "constinit const std::size_t kOwnStringCount = " << entries.size() << ";\n\n"
        << "}  // namespace orvane::resources::detail\n";
    return out.str();
}

std::string generateHeader(const std::vector<StringTableEntry>& entries,
                           const std::string& inputName) {
    std::ostringstream out;
    out << "// StringNames.h: generated from " << inputName
        << " by orvane_stringtable_compiler; do not edit.\n"
        << "// The name of every string-table identifier; strings.tsv holds its text. Include\n"
        << "// resources/StringIds.h, which adds the first ids of indexed rows.\n"
        << "#pragma once\n\n"
        << "namespace orvane::resources {\n\n";
    for (const auto& entry : entries) {
        out << "inline constexpr int " << entry.name << " = " << entry.id << ";\n";
    }
    out << "\n}  // namespace orvane::resources\n";
    return out.str();
}

bool hasContents(const std::filesystem::path& path, const std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream current;
    current << in.rdbuf();
    return current.str() == contents;
}

void writeAtomically(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw CompilerError("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw CompilerError("cannot rename " + temporary.string() + " to " + path.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: orvane_stringtable_compiler INPUT.tsv OUTPUT.cpp OUTPUT.h\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    const std::filesystem::path header = argv[3];
    try {
        const auto entries = orvane::resources::parseStringTable(readSource(input));
        if (entries.empty()) throw CompilerError("the table holds no entry");
        const std::string inputName = input.filename().string();
        const std::string source = generateSource(entries, inputName);
        const std::string names = generateHeader(entries, inputName);
        writeAtomically(output, source);
        if (!hasContents(header, names)) writeAtomically(header, names);
        return 0;
    } catch (const StringTableError& error) {
        std::cerr << input.string();
        if (error.lineNumber() != 0) std::cerr << ':' << error.lineNumber();
        std::cerr << ": error: " << error.reason() << '\n';
    } catch (const std::exception& error) {
        std::cerr << input.string() << ": error: " << error.what() << '\n';
    }
    return 1;
}
