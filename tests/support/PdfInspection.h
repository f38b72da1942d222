// PdfInspection.h: what a PDF file holds as a reader sees it, through poppler's command-line
// tools (package poppler-utils): the size of each page, the text of the pages, and whether
// every font is embedded.
//
// Not here: writing PDF files (platform/canvas/PdfDocument.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {

// One page's size in PostScript points, rounded as pdfinfo prints it.
struct PdfPageSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const PdfPageSize&, const PdfPageSize&) = default;
};

// The size of every page of the file; throws std::runtime_error when pdfinfo cannot read it.
std::vector<PdfPageSize> pdfPageSizes(const std::filesystem::path& pdf);

// The text of the file's pages as pdftotext extracts it (pages end with a form feed).
std::string pdfText(const std::filesystem::path& pdf);

// The fonts pdffonts lists, each as "NAME emb" or "NAME not-embedded".
std::vector<std::string> pdfFonts(const std::filesystem::path& pdf);

}  // namespace orvane::testing
