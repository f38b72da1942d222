// TrgDataDictionaryStream.cpp: the dictionary's stored forms: the dictionary stream (current
// form written, the -1 form and the previous format read), and dictionary files (.rgd).
//
// Hostile input: every count is checked against the bytes that are left before anything is
// read for it, and every string read is bounded by the stream primitives.
#include "engine/core/dictionary/TrgDataDictionary.h"

#include "engine/core/EngineContext.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/format/FileReplacement.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueText.h"
#include "platform/text/CodePage.h"

#include <array>
#include <fstream>

namespace orvane {

namespace {

// Smallest stored size of one entry of a list (two empty strings) and of one record of the
// previous format (kind, integer, three empty short strings).
constexpr std::size_t kMinListEntryBytes = 6;
constexpr std::size_t kMinPreviousRecordBytes = 8;

// The special names a record of the previous format may give a variable, by index.
constexpr std::array<const char*, 9> kPreviousSpecialNames = {"PAGE#",   "(none)",   "DATE",
                                                              "TIME",    "LINE#",    "LINETHROUGH#",
                                                              "COLUMN#", "CURRENT#", "TOTALPAGES"};

std::int32_t readCount(TrgStreamReader& stream, std::size_t minEntryBytes) {
    const std::int32_t count = stream.ReadI32();
    if (count < 0 || static_cast<std::size_t>(count) > stream.Remaining() / minEntryBytes)
        throw EStreamError("Dictionary holds an impossible count " + std::to_string(count));
    return count;
}

void readList(TrgStreamReader& stream, TrgVariables& list) {
    const std::int32_t count = readCount(stream, kMinListEntryBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name = stream.ReadString();
        std::string value = stream.ReadString();
        list.SetVariable(name, Value::string(std::move(value)));
    }
}

void writeList(TrgStreamWriter& stream, const TrgVariables& list) {
    stream.WriteI32(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        stream.WriteString(list.GetName(i));
        stream.WriteString(valueText(list.GetValue(i)));
    }
}

// A length byte and that many bytes, in the system code page.
std::string readShortString(TrgStreamReader& stream) {
    const std::uint8_t length = stream.ReadByte();
    return text::fromSystemCodePage(stream.ReadBytes(length));
}

// The expression a record of the previous format gives its variable. Kind 2 with an index
// outside the table of special names gives the empty String, as any other kind does.
std::string previousFormatExpression(std::uint8_t kind, std::int32_t index,
                                     const std::string& text1, const std::string& text2) {
    if (kind == 1) return text1 + ".\"" + text2 + "\"";
    if (kind == 2) {
        if (index == 1) return text2;
        if (index >= 0 && static_cast<std::size_t>(index) < kPreviousSpecialNames.size())
            return kPreviousSpecialNames[static_cast<std::size_t>(index)];
    }
    return {};
}

bool resolvesToField(const std::string& reference) {
    TrgDataAccess* access = Engine().DataAccess;
    if (access == nullptr) return false;
    try {
        return access->FindFieldReference(reference).IsField();
    } catch (const std::exception&) {
        // A form or component missing on the way: the reference does not resolve.
        return false;
    }
}

bool isEmptyString(const Value& value) { return value.isString() && value.asString().empty(); }

}  // namespace

void TrgDataDictionary::LoadFromStream(TrgStreamReader& stream) {
    ClearLists();
    const std::uint64_t start = stream.Position();
    const std::int16_t mark = stream.ReadI16();
    if (mark == kStreamMark || mark == kOlderStreamMark) {
        readCurrentFormat(stream);
    } else {
        stream.Seek(start);
        readPreviousFormat(stream);
    }
    normaliseCategoryMarking();
    if (mark == kOlderStreamMark) cleanUpOlderFormat();
}

void TrgDataDictionary::readCurrentFormat(TrgStreamReader& stream) {
    readList(stream, Variables);
    readList(stream, FieldAliases);
    readList(stream, BandDatasources);
}

void TrgDataDictionary::readPreviousFormat(TrgStreamReader& stream) {
    // The records define the variables' expressions, collected in FieldAliases (this format has
    // no aliases, so the list is free); the lines then give the order, with the categories
    // among them. A stream damaged before the lines end leaves the collected pairs there, as
    // any partly read list keeps what was read.
    TrgVariables& expressions = FieldAliases;
    const std::int32_t count = readCount(stream, kMinPreviousRecordBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = stream.ReadByte();
        const std::int32_t index = stream.ReadI32();
        const std::string text1 = readShortString(stream);
        const std::string text2 = readShortString(stream);
        const std::string text3 = readShortString(stream);
        const std::string expression = previousFormatExpression(kind, index, text1, text2);
        expressions.SetVariable(" " + text3, Value::string(expression));
    }
    for (const std::string& line : stream.ReadStringListVersion()) {
        if (!line.empty() && line.front() != ' ') {
            Variables.SetVariable(line, Value::string(""));
        } else {
            Variables.SetVariable(line, expressions.GetVariable(line));
        }
    }
    FieldAliases.Clear();
}

void TrgDataDictionary::normaliseCategoryMarking() {
    if (Variables.Count() == 0) return;
    const std::string first = Variables.GetName(0);
    if (first.empty() || first.front() == ' ') return;
    // Older files marked the variables, not the categories, with the blank.
    for (int i = 0; i < Variables.Count(); ++i) {
        const std::string name = Variables.GetName(i);
        if (name.empty()) continue;
        Variables.SetName(i, name.front() == ' ' ? name.substr(1) : " " + name);
    }
}

void TrgDataDictionary::cleanUpOlderFormat() {
    for (int i = FieldAliases.Count() - 1; i >= 0; --i) {
        if (isEmptyString(FieldAliases.GetValue(i)) && !resolvesToField(FieldAliases.GetName(i)))
            FieldAliases.Delete(i);
    }
    for (int i = BandDatasources.Count() - 1; i >= 0; --i) {
        if (isEmptyString(BandDatasources.GetValue(i))) BandDatasources.Delete(i);
    }
}

void TrgDataDictionary::SaveToStream(TrgStreamWriter& stream) const {
    stream.WriteI16(kStreamMark);
    writeList(stream, Variables);
    writeList(stream, FieldAliases);
    writeList(stream, BandDatasources);
}

void TrgDataDictionary::LoadFromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EStreamError("Cannot open file \"" + fileName + "\"");
    std::string bytes;
    const std::uint64_t base = ReadRestOfStream(file, bytes, kMaxReportFormBytes);
    TrgStreamReader reader(bytes, base);
    reader.ReadByte();  // the file's version byte, not consulted
    Engine().CurrentStreamVersion = kCurrentStreamVersion;
    LoadFromStream(reader);
}

void TrgDataDictionary::SaveToFile(const std::string& fileName) const {
    TrgStreamWriter writer;
    writer.WriteByte(kFileVersion);
    SaveToStream(writer);
    WriteFileReplacing(fileName, writer.Bytes());
}

}  // namespace orvane
