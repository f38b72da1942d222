// OlePackage.h: a file embedded as it is, as a package: a compound file whose class is the
// package's, with the file in "\1Ole10Native", the object's header streams, and a presentation
// we render ourselves (FilePresentation.h), so that any container shows it without a program
// for the file's kind.
//
// "\1Ole10Native": u32 size of what follows; u16 2; the label and the original path, each
// ending with a 0 byte; u32 0x00030000; u32 length and the temporary path ending with a 0
// byte; u32 size and the file's bytes. Texts in the system code page.
//
//     TrgOleDocument document = PackageDocumentOfFile("/home/ann/plan.pdf");
//
// Not here: drawing a document's presentation (OlePresentation.h).
#pragma once

#include "addins/ole/OleDocument.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

struct OlePackageContents {
    std::string Label;  // the file's name, UTF-8
    std::string Path;   // where it came from, UTF-8
    std::vector<std::uint8_t> Data;
};

// Files larger than this are not embedded.
inline constexpr std::size_t kMaxPackagedFileBytes = 64u * 1024u * 1024u;

// The contents of "\1Ole10Native" bytes, or nullopt when they are cut short or malformed.
std::optional<OlePackageContents> ReadOlePackage(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteOlePackage(const OlePackageContents& package);

// The package held by a document's storage, or nullopt when it holds none (another program's
// document). Throws compound::CompoundFileError for a damaged storage.
std::optional<OlePackageContents> PackageOfStorage(std::span<const std::uint8_t> storage);

// The whole embedded document of a package holding `package`, drawn in the content aspect.
TrgOleDocument MakePackageDocument(const OlePackageContents& package);
// The same for the file at `fileName`. Throws EStreamError when the file cannot be read or is
// larger than kMaxPackagedFileBytes.
TrgOleDocument PackageDocumentOfFile(const std::string& fileName);

}  // namespace orvane
