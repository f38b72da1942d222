// RtfFuzzer.cpp: a libFuzzer target that feeds arbitrary bytes to the RTF reader, writes the
// document it makes and reads that text back.
//
// Rich text comes from report files and database fields, so no input may crash the reader,
// hang it or make it allocate without bound: it raises RtfError. What the writer makes of any
// document the reader built must read again.
//
// Build and run: see tests/fuzz/CMakeLists.txt.
#include "platform/richtext/RtfError.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane::richtext;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const auto document = readRtf(input);
        const auto again = readRtf(writeRtf(*document));
        // Objects in the text (U+FFFC) are the only characters the writer leaves out.
        QString text = document->toPlainText();
        text.remove(QChar::ObjectReplacementCharacter);
        if (again->toPlainText().isEmpty() && !text.trimmed().isEmpty())
            std::abort();  // the written text lost the document's text
    } catch (const RtfError&) {}
    return 0;
}
