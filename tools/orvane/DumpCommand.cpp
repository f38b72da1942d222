// DumpCommand.cpp: `orvane dump FILE`: prints a report, template or data dictionary file as
// JSON whose keys are the names of the report model's fields and properties, so that a file can
// be read, compared and searched without the designer.
//
// Only what the file carries is printed: the report's flags and printer, each page with its
// fields and its objects, each object with the fields every object stores and its kind's own,
// and the dictionary's three stored lists. Not here: prepared reports (not readable by this
// version), evaluating anything.
#include "engine/core/format/ReportForm.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/expr/ValueText.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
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
           "is then 1 with nothing printed. Prepared reports (.rgp) cannot be read by this\n"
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

// The fields every object stores, in the order of its record.
void writeCommonFields(JsonWriter& json, const TrgView& view) {
    json.field("Class", std::string(view.ClassName()));
    json.field("ObjectKind", view.ObjectKind);
    json.field("Name", view.Name());
    json.field("StreamMajor", view.StreamMajor);
    json.field("StreamMinor", view.StreamMinor);
    json.field("Left", view.Left);
    json.field("Top", view.Top);
    json.field("Width", view.Width);
    json.field("Height", view.Height);
    json.field("Flags", view.Flags);
    json.field("FrameTyp", view.FrameTyp);
    json.field("FrameWidth", view.FrameWidth);
    json.field("FrameColor", view.FrameColor);
    json.field("FrameStyle", view.FrameStyle);
    json.field("FillColor", view.FillColor);
    json.field("DisplayFormat", view.DisplayFormat);
    json.field("CustomFormat", view.CustomFormat);
    json.key("Memo");
    json.stringArray(view.Memo);
    json.key("Script");
    json.stringArray(view.Script);
    json.field("Visible", view.Visible);
    json.field("Restrictions", view.Restrictions);
    json.field("Tag", view.Tag);
    json.field("GapX", view.GapX);
    json.field("GapY", view.GapY);
    json.field("BandAlign", view.BandAlign);
}

void writeMemoFields(JsonWriter& json, const TrgMemoView& memo) {
    json.key("Font");
    json.beginObject();
    json.field("Name", memo.Font.Name);
    json.field("Size", memo.Font.Size);
    json.field("Style", memo.Font.Style);
    json.field("Color", memo.Font.Color);
    json.field("Charset", memo.Font.Charset);
    json.endObject();
    json.field("Alignment", memo.Alignment);
    json.key("Highlight");
    json.beginObject();
    json.field("FontStyle", memo.Highlight.FontStyle);
    json.field("FontColor", memo.Highlight.FontColor);
    json.field("FillColor", memo.Highlight.FillColor);
    json.endObject();
    json.field("HighlightCondition", memo.HighlightCondition);
    json.field("LineSpacing", memo.LineSpacing);
    json.field("CharSpacing", memo.CharSpacing);
}

void writeBandFields(JsonWriter& json, const TrgBandView& band) {
    json.field("ChildBand", band.ChildBand);
    json.field("Columns", band.Columns);
    json.field("ColumnWidth", band.ColumnWidth);
    json.field("ColumnGap", band.ColumnGap);
    json.field("NewColumnAfter", band.NewColumnAfter);
    json.field("Master", band.Master);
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

void writeObject(JsonWriter& json, TrgView& view) {
    json.beginObject();
    writeCommonFields(json, view);
    if (const auto* memo = dynamic_cast<const TrgMemoView*>(&view)) {
        writeMemoFields(json, *memo);
    } else if (const auto* band = dynamic_cast<const TrgBandView*>(&view)) {
        writeBandFields(json, *band);
    } else if (const auto* subReport = dynamic_cast<const TrgSubReportView*>(&view)) {
        json.field("SubPageIndex", subReport->SubPageIndex);
    } else if (const auto* picture = dynamic_cast<const TrgPictureView*>(&view)) {
        json.key("Picture");
        writePicture(json, picture->Picture);
        json.field("BlobType", picture->BlobType);
    } else if (dynamic_cast<const TrgLineView*>(&view) == nullptr) {
        writeOwnData(json, view);
    }
    json.endObject();
}

void writePage(JsonWriter& json, const TrgPage& page) {
    json.beginObject();
    json.field("Name", page.Name);
    json.field("PageType", page.PageType);
    json.field("PaperSize", page.PaperSize);
    json.field("PaperWidth", page.PaperWidth);
    json.field("PaperHeight", page.PaperHeight);
    json.key("Margins");
    json.beginObject();
    json.field("Left", page.Margins.Left);
    json.field("Top", page.Margins.Top);
    json.field("Right", page.Margins.Right);
    json.field("Bottom", page.Margins.Bottom);
    json.endObject();
    json.field("Orientation", page.Orientation);
    json.field("PaperBin", page.PaperBin);
    json.field("PrintToPrevPage", page.PrintToPrevPage);
    json.field("UseMargins", page.UseMargins);
    json.field("ColumnCount", page.ColumnCount);
    json.field("ColumnGap", page.ColumnGap);
    json.field("BorderStyle", page.BorderStyle);
    json.field("Caption", page.Caption);
    json.field("Color", page.Color);
    json.field("FormLeft", page.FormLeft);
    json.field("FormTop", page.FormTop);
    json.field("FormWidth", page.FormWidth);
    json.field("FormHeight", page.FormHeight);
    json.field("Position", page.Position);
    json.key("Script");
    json.stringArray(page.Script);
    json.key("Objects");
    json.beginArray();
    for (int i = 0; i < page.Objects.Count(); ++i) writeObject(json, page.Objects[i]);
    json.endArray();
    json.endObject();
}

void writeDesign(JsonWriter& json, const std::string& fileName, LoadedDesign& design) {
    const TrgReport& report = design.report;
    const bool isTemplate = design.kind == DesignFileKind::Template;
    json.beginObject();
    json.field("File", fileName);
    json.field("Format", isTemplate ? "template" : "report");
    json.key("Version");
    if (design.version == 0) {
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
    if (!loadDesignFile(fileName, design)) return kExitFailure;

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
