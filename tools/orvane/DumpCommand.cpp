// DumpCommand.cpp: `orvane dump FILE`: prints a report, template, prepared report or data
// dictionary file as JSON whose keys are the names of the report model's fields and
// properties, so that a file can be read, compared and searched without the designer.
//
// Only what the file carries is printed: the report's flags and printer, each page with its
// fields and its objects, each object with the fields its kind stores (ObjectJson.h), and the
// dictionary's three stored lists; for a prepared report the printer it names and each
// finished page with its paper and the objects of its page stream. Not here: evaluating
// anything.
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/expr/ValueText.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/FieldJson.h"
#include "tools/orvane/JsonWriter.h"
#include "tools/orvane/ObjectJson.h"

#include <iostream>
#include <sstream>
#include <string_view>

namespace orvane::tool {
namespace {

void printDumpHelp(std::ostream& out) {
    out << "usage: orvane dump FILE\n"
           "\n"
           "Prints a report (.rgf), template (.rgt), prepared report (.rgp) or data dictionary\n"
           "(.rgd) file of any readable version as JSON on standard output. Keys are the names\n"
           "of the report model's fields:\n"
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
           "`orvane compose` writes the JSON of a report back into a report file.\n"
           "\n"
           "A prepared report gives File, Format (\"prepared\"), Printer (the printer the file\n"
           "names) and Pages, the finished pages in order; each gives PaperSize, PaperWidth,\n"
           "PaperHeight (tenths of a millimetre, as the sheet lies), Orientation, PaperBin,\n"
           "UseMargins, Margins {Left, Top, Right, Bottom} and the Objects printed on it,\n"
           "written as above; a text object's Memo is its finished text.\n"
           "\n"
           "Anything the loader would tell the user goes to standard error, and the exit status\n"
           "is then 1 with nothing printed; but a report holding objects of add-in kinds this\n"
           "program does not have is printed without those objects, the missing kinds named on\n"
           "standard error (exit status 0). Damaged and compressed prepared reports are\n"
           "errors (exit status 1).\n";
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

// A finished page: its paper and margins, then the objects its page stream holds, made live
// for the page and released after it.
void writePreparedPage(JsonWriter& json, TrgEMFPages& pages, int index) {
    TrgPreparedPage& entry = pages[index];
    json.beginObject();
    json.field("PaperSize", entry.PaperSize);
    json.field("PaperWidth", entry.PaperWidth);
    json.field("PaperHeight", entry.PaperHeight);
    json.field("Orientation", entry.Orientation);
    json.field("PaperBin", entry.PaperBin);
    json.field("UseMargins", entry.UseMargins);
    json.key("Margins");
    json.beginObject();
    json.field("Left", entry.Margins.Left);
    json.field("Top", entry.Margins.Top);
    json.field("Right", entry.Margins.Right);
    json.field("Bottom", entry.Margins.Bottom);
    json.endObject();
    json.key("Objects");
    json.beginArray();
    try {
        pages.MaterializePage(index);
        TrgViewList& objects = entry.Page->Objects;
        for (int i = 0; i < objects.Count(); ++i) writeObject(json, objects[i]);
    } catch (...) {
        entry.Page.reset();
        throw;
    }
    entry.Page.reset();
    json.endArray();
    json.endObject();
}

void writePreparedReport(JsonWriter& json, const std::string& fileName, TrgReport& report) {
    TrgEMFPages& pages = report.EMFPages;
    json.beginObject();
    json.field("File", fileName);
    json.field("Format", "prepared");
    json.field("Printer", pages.LoadedPrinterName());
    json.key("Pages");
    json.beginArray();
    for (int i = 0; i < pages.Count(); ++i) writePreparedPage(json, pages, i);
    json.endArray();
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

int dumpPreparedFile(const std::string& fileName) {
    TrgReport report;
    if (!loadPreparedFile(fileName, report)) return kExitFailure;
    std::ostringstream text;
    try {
        JsonWriter json(text);
        writePreparedReport(json, fileName, report);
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
    switch (designFileKindOf(fileName)) {
    case DesignFileKind::Dictionary: return dumpDictionaryFile(fileName);
    case DesignFileKind::PreparedReport: return dumpPreparedFile(fileName);
    default: break;
    }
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
