// BarcodeReader.h: reads the barcode in a picture file with an installed reader program, as a
// scanner would, for tests that check what a printed barcode really says.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

enum class BarcodeReaderProgram { Zbar, ZXing };

// The program's name ("zbarimg", "ZXingReader").
std::string readerProgramName(BarcodeReaderProgram reader);
// The program's full path when it is found on PATH.
std::optional<std::filesystem::path> findReader(BarcodeReaderProgram reader);
// The text the reader decodes from `picture`, without the line break it ends with; empty when
// it finds nothing. The reader must be installed (findReader).
// `options` go to the reader before the file name (e.g. zbarimg's "-Sean5.enable").
std::string readBarcode(BarcodeReaderProgram reader, const std::filesystem::path& picture,
                        const std::vector<std::string>& options = {});

}  // namespace orvane::testing
