// DumpCommand.cpp: `orvane dump FILE`: prints a report, template or data dictionary file as
// JSON whose keys are the names of the report model's fields and properties, so that a file can
// be read, compared and searched without the designer.
//
// Only what the file carries is printed: the report's flags and printer, each page with its
// fields and its objects, each object with the fields its kind stores (the kinds' field tables
// name them, FieldJson.h), and the dictionary's three stored lists. Not here: prepared reports
// (not readable by this version), evaluating anything.
#include "engine/core/format/ReportForm.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/expr/ValueText.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/FieldJson.h"
#include "tools/orvane/JsonWriter.h"

#include <iostream>
#include <sstream>
#include <string_view>

namespace orvane::tool {
namespace {

void printDumpHelp(std::ostream& out) {
    out << "usage: orvane dump FILE\n"
           "\n"
           "Prints a report (.rgf), template (.rgt) or data dictionary (.rgd) file of any\n"
           "readable version as JSON on standard output. Keys are the names of the report\n"
           "model's fields:\n"
           "  File, Format (\"report\", \"template\" or \"dictionary\"), Version (of the stream\n"
           "  read; null for an empty file), Description and Picture (templates), KeepPrinter,\n"
           "  TwoPass, PrinterName, Pages, Dictionary (dictionary files: File, Format and\n"
           "  Dictionary only).\n"
           "Each page lists its fields (Name, PageType, PaperSize, PaperWidth, PaperHeight,\n"
           "Margins, Orientation, PaperBin, ..., Script) and its Objects; each object lists\n"
           "Class, ObjectKind, Name, Left, Top, Width, Height, Flags, FrameTyp, FrameWidth, ...,\n"
           "Memo, Script and then its kind's own fields (Font, Alignment, ... for text objects;\n"
           "ChildBand, Columns, ... for bands; SubPageIndex; Picture and BlobType). Add-in\n"
           "objects give their own data as OwnData {Length, Hex}; pictures are given by length.\n"
           "The Dictionary lists Variables (categories are the names beginning with a blank),\n"
           "FieldAliases and BandDatasources in their stored order, each entry as {Name, Value}.\n"
           "\n"
           "Anything the loader would tell the user goes to standard error, and the exit status\n"
           "is then 1 with nothing printed; but a file holding objects of add-in kinds this\n"
           "program does not have is printed without those objects, the missing kinds named on\n"
           "standard error (exit status 0). Prepared reports (.rgp) cannot be read by this\n"
           "version (exit status 1).\n";
}

std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

const char* pictureKindName(TrgPictureKind kind) {
    switch (kind) {
        case TrgPictureKind::None: return "None";
        case TrgPictureKind::Bitmap: return "Bitmap";
        case TrgPictureKind::Metafile: return "Metafile";
        case TrgPictureKind::Icon: return "Icon";
        case TrgPictureKind::Jpeg: return "Jpeg";
    }
    return "Unknown";
}

void writePicture(JsonWriter& json, const TrgPictureData& picture) {
    json.beginObject();
    json.field("Type", pictureKindName(picture.Kind));
    json.field("Length", static_cast<std::uint64_t>(picture.Bytes.size()));
    json.endObject();
}

// One list of the dictionary: its entries in order, each with its name and value (null for a
// Null, which only the previous dictionary format leaves; otherwise the value's text).
void writeDictionaryList(JsonWriter& json, const TrgVariables& list) {
    json.beginArray();
    for (int i = 0; i < list.Count(); ++i) {
        json.beginObject();
        json.field("Name", list.GetName(i));
        const Value value = list.GetValue(i);
        json.key("Value");
        if (value.isNull()) {
            json.nullValue();
        } else {
            json.value(valueText(value));
        }
        json.endObject();
    }
    json.endArray();
}

void writeDictionary(JsonWriter& json, const TrgDataDictionary& dictionary) {
    json.beginObject();
    json.key("Variables");
    writeDictionaryList(json, dictionary.Variables);
    json.key("FieldAliases");
    writeDictionaryList(json, dictionary.FieldAliases);
    json.key("BandDatasources");
    writeDictionaryList(json, dictionary.BandDatasources);
    json.endObject();
}

void writeBytes(JsonWriter& json, std::string_view bytes) {
    json.beginObject();
    json.field("Length", static_cast<std::uint64_t>(bytes.size()));
    json.field("Hex", hexOf(bytes));
    json.endObject();
}

// A kind this tool does not know (an add-in or a dialog control): its own data as the bytes
// its SaveToStream writes after the common part.
void writeOwnData(JsonWriter& json, TrgView& view) {
    // Saving sets StreamMajor and StreamMinor; the dump has printed the values read already.
    TrgStreamWriter whole;
    TrgStreamWriter common;
    try {
        view.SaveToStream(whole);
        view.TrgView::SaveToStream(common);
    } catch (const std::exception& error) {
        json.key("OwnData");
        json.beginObject();
        json.field("Error", error.what());
        json.endObject();
        return;
    }
    const std::string_view all = whole.Bytes();
    const std::string_view prefix = common.Bytes();
    json.key("OwnData");
    writeBytes(json, all.substr(0, prefix.size()) == prefix ? all.substr(prefix.size()) : all);
}

// An object: its class and kind code, then every field its kind stores (FieldJson.h), then
// what no field holds: a picture's image, an add-in's own data.
void writeObject(JsonWriter& json, TrgView& view) {
    json.beginObject();
    json.field("Class", std::string(view.ClassName()));
    json.field("ObjectKind", view.ObjectKind);
    writeStoredFields(json, view);
    if (const auto* picture = dynamic_cast<const TrgPictureView*>(&view)) {
        json.key("Picture");
        writePicture(json, picture->Picture);
    } else if (view.ObjectKind == kObjectKindAddIn) {
        writeOwnData(json, view);
    }
    json.endObject();
}

void writePage(JsonWriter& json, TrgPage& page) {
    json.beginObject();
    writeStoredFields(json, page);
    json.key("Objects");
    json.beginArray();
    for (int i = 0; i < page.Objects.Count(); ++i) writeObject(json, page.Objects[i]);
    json.endArray();
    json.endObject();
}

void writeDesign(JsonWriter& json, const std::string& fileName, LoadedDesign& design) {
    TrgReport& report = design.report;
    const bool isTemplate = design.kind == DesignFileKind::Template;
    json.beginObject();
    json.field("File", fileName);
    json.field("Format", isTemplate ? "template" : "report");
    json.key("Version");
    if (design.version == kNoStreamVersion) {
        json.nullValue();
    } else {
        json.value(design.version);
    }
    if (isTemplate) {
        json.key("Description");
        json.stringArray(design.description);
        json.key("Picture");
        if (design.picture.IsEmpty()) {
            json.nullValue();
        } else {
            writePicture(json, design.picture);
        }
    }
    json.field("KeepPrinter", report.KeepPrinter);
    json.field("TwoPass", report.TwoPass);
    json.field("PrinterName", report.PrinterName);
    json.key("Pages");
    json.beginArray();
    for (int i = 0; i < report.Pages.Count(); ++i) writePage(json, report.Pages[i]);
    json.endArray();
    json.key("Dictionary");
    writeDictionary(json, report.Dictionary);
    json.endObject();
    json.finish();
}

void writeDictionaryFile(JsonWriter& json, const std::string& fileName,
                         const TrgDataDictionary& dictionary) {
    json.beginObject();
    json.field("File", fileName);
    json.field("Format", "dictionary");
    json.key("Dictionary");
    writeDictionary(json, dictionary);
    json.endObject();
    json.finish();
}

// Prints `text` whole on standard output; false (with a message) when that fails.
bool printDocument(const std::string& text) {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orvane: cannot write to standard output\n";
        return false;
    }
    return true;
}

int dumpDictionaryFile(const std::string& fileName) {
    TrgDataDictionary dictionary;
    std::ostringstream text;
    try {
        dictionary.LoadFromFile(fileName);
        JsonWriter json(text);
        writeDictionaryFile(json, fileName, dictionary);
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << fileName << ": " << error.what() << '\n';
        return kExitFailure;
    }
    return printDocument(text.str()) ? kExitSuccess : kExitFailure;
}

}  // namespace

int runDump(const Arguments& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printDumpHelp(std::cout);
        return kExitSuccess;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::cerr << "orvane: dump takes one FILE (see orvane dump --help)\n";
        return kExitUsage;
    }
    const std::string& fileName = args[0];
    EngineSession engine;
    if (designFileKindOf(fileName) == DesignFileKind::Dictionary)
        return dumpDictionaryFile(fileName);
    LoadedDesign design;
    // A file with objects of add-in kinds this program lacks is printed with everything else it
    // holds; the loader has named the missing kinds on standard error.
    if (loadDesignFile(fileName, design) == DesignLoadResult::Failed) return kExitFailure;

    // Written whole once it is complete, so a failure never prints half a document.
    std::ostringstream text;
    try {
        JsonWriter json(text);
        writeDesign(json, fileName, design);
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << fileName << ": " << error.what() << '\n';
        return kExitFailure;
    }
    return printDocument(text.str()) ? kExitSuccess : kExitFailure;
}

}  // namespace orvane::tool
