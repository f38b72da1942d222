// PdfInspection.cpp: pdfinfo, pdftotext and pdffonts run as child processes, their output
// read back.
#include "tests/support/PdfInspection.h"

#include "tests/support/ChildProcess.h"

#include <sstream>
#include <stdexcept>

namespace orvane::testing {
namespace {

std::string runPoppler(const std::string& tool, const std::vector<std::string>& arguments) {
    const ToolResult result =
        runProgram("/usr/bin/" + tool, arguments, std::filesystem::temp_directory_path());
    if (result.exitStatus != 0)
        throw std::runtime_error(tool + " failed (" + std::to_string(result.exitStatus) +
                                 "): " + result.standardError);
    return result.standardOutput;
}

}  // namespace

std::vector<PdfPageSize> pdfPageSizes(const std::filesystem::path& pdf) {
    // "Page    2 size: 841.89 x 595.276 pts (A4)" for every page of -f 1 -l <large>.
    const std::string info = runPoppler("pdfinfo", {"-f", "1", "-l", "100000", pdf.string()});
    std::vector<PdfPageSize> sizes;
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(" size: ");
        if (line.rfind("Page ", 0) != 0 || at == std::string::npos) continue;
        std::istringstream numbers(line.substr(at + 7));
        PdfPageSize size;
        std::string times;
        numbers >> size.width >> times >> size.height;
        if (!numbers || times != "x") throw std::runtime_error("pdfinfo: " + line);
        sizes.push_back(size);
    }
    return sizes;
}

std::string pdfText(const std::filesystem::path& pdf) {
    return runPoppler("pdftotext", {"-layout", pdf.string(), "-"});
}

std::vector<std::string> pdfFonts(const std::filesystem::path& pdf) {
    // Two heading lines, then "name type encoding emb sub uni object ID" per font.
    const std::string listing = runPoppler("pdffonts", {pdf.string()});
    std::vector<std::string> fonts;
    std::istringstream lines(listing);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string w; words >> w;) word.push_back(w);
        // From the end: object ID (2 words), uni, sub, emb.
        if (word.size() < 6) continue;
        const std::string& embedded = word[word.size() - 5];
        fonts.push_back(word[0] + (embedded == "yes" ? " emb" : " not-embedded"));
    }
    return fonts;
}

}  // namespace orvane::testing
