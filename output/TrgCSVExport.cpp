// TrgCSVExport.cpp: the CSV filter: fragments into fields, and the page's records.
#include "output/TrgCSVExport.h"

#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <cmath>
#include <ostream>

namespace orvane {

TrgCSVExport::TrgCSVExport(std::string name) : TrgTextExport(std::move(name), DescendantTag{}) {
    RegisterExportFilter(*this, resources::RgLocale().LoadStr(resources::kStrCsvFile) + " (*.csv)",
                         "*.csv");
}

// Each entry points at a member of this filter, so the list is valid only while the filter lives;
// these are the names SetExportOption looks up.
std::vector<TrgExportOption> TrgCSVExport::PublishedOptions() {
    return {{"ScaleX", &ScaleX},
            {"ScaleY", &ScaleY},
            {"KillEmptyLines", &KillEmptyLines},
            {"ConvertToOEM", &ConvertToOEM},
            {"Delimiter", &Delimiter}};
}

std::string CsvField(const std::string& text, const std::string& delimiter) {
    // Quoting depends only on the delimiter and line breaks. With ";" as the delimiter, the text
    // a;"b" becomes "a;""b""", while a"b stays as it is.
    const bool quoted = text.find(delimiter) != std::string::npos ||
                        text.find_first_of("\r\n") != std::string::npos;
    // A quote in a field that needs none is an ordinary character of it.
    if (!quoted) return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    field += '"';
    return field;
}

void TrgCSVExport::FinishPage() {
    // Without an output stream, the page's lines are not written.
    if (OutStream == nullptr) return;
    // With ScaleX 1 a field is 64 page units wide, so a fragment at Left 192 falls into field 3;
    // ScaleX 2 halves the width and puts it into field 6.
    const double fieldWidth = 64.0 / ScaleX;
    const std::string delimiter = text::encodeCodePoint(Delimiter);
    std::size_t last = LineBuckets.size();
    while (last > 0 && LineBuckets[last - 1].empty()) --last;
    for (std::size_t line = 0; line < last; ++line) {
        std::string record;
        long previous = 0;
        for (const TrgTextRec& fragment : LineBuckets[line]) {
            // Halves go to the even neighbour.
            const long field = static_cast<long>(std::nearbyint(fragment.Left / fieldWidth));
            // Delimiters are added only when a fragment's field lies to the right of the previous
            // one. A first fragment in field 3 gets three delimiters before it; a fragment in the
            // same field, or one further left, is joined on without a separator.
            for (long i = previous; i < field; ++i) record += delimiter;
            record += CsvField(fragment.Text, delimiter);
            previous = field;
        }
        if (KillEmptyLines && record.empty()) continue;
        *OutStream << (ConvertToOEM ? text::toOemCodePage(record) : record) << "\r\n";
    }
}

}  // namespace orvane
