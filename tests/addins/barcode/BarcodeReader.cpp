// BarcodeReader.cpp: the reader programs run as child processes.
#include "tests/addins/barcode/BarcodeReader.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace orvane::testing {

// Any value other than Zbar gives "ZXingReader", so a reader added to the enum later would map to
// that name.
std::string readerProgramName(BarcodeReaderProgram reader) {
    return reader == BarcodeReaderProgram::Zbar ? "zbarimg" : "ZXingReader";
}

std::optional<std::filesystem::path> findReader(BarcodeReaderProgram reader) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    const std::string name = readerProgramName(reader);
    std::string_view directories = path;
    // Splits PATH on ':' and returns the first directory that holds a regular file with the
    // program's name. Empty entries are skipped rather than read as the current directory. The
    // error_code overload of is_regular_file makes an unreadable directory count as a miss instead
    // of throwing.
    while (!directories.empty()) {
        const std::size_t colon = directories.find(':');
        const std::filesystem::path directory(directories.substr(0, colon));
        std::error_code error;
        if (!directory.empty() && std::filesystem::is_regular_file(directory / name, error))
            return directory / name;
        // The last entry has no colon after it, so the search ends here.
        if (colon == std::string_view::npos) break;
        directories.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

std::string readBarcode(BarcodeReaderProgram reader, const std::filesystem::path& picture,
                        const std::vector<std::string>& options) {
    const TemporaryDirectory registry("orvane-barcode-reader");
    std::vector<std::string> arguments = reader == BarcodeReaderProgram::Zbar
                                             ? std::vector<std::string>{"--raw", "-q"}
                                             : std::vector<std::string>{"-bytes"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(picture.string());
    // value() throws std::bad_optional_access when the program is not on PATH, which is why
    // callers check findReader first.
    const ToolResult result =
        runProgram(findReader(reader).value().string(), arguments, registry.path());
    std::string text = result.standardOutput;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace orvane::testing
