// ReportJson.cpp: the report document: its header, pages and dictionary read into the
// engine's model; the objects are ObjectJson's.
#include "tools/orvane/ReportJson.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "tools/orvane/FieldJson.h"
#include "tools/orvane/ObjectJson.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvane::tool {
namespace {

// JSON files larger than this are refused before they are read; a report's JSON of the loader's
// largest size is far below it.
constexpr std::uintmax_t kMaxReportJsonBytes = 256u * 1024u * 1024u;

// Objects of one page, created by kind and then given their members, in z-order.
void composeObjects(const JsonNode& node, const std::string& path, TrgPage& page,
                    int& objectCount) {
    const JsonArray& objects = jsonArray(node, path);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string objectPath = itemPath(path, i);
        if (++objectCount > kMaxLoadedObjects) {
            throw JsonInputError(objectPath, "a report holds at most " +
                                                 std::to_string(kMaxLoadedObjects) + " objects");
        }
        JsonMembers members(objects[i], objectPath);
        // On its page before its fields are set, as a load places it.
        TrgView& view = page.Objects.Add(createObject(members));
        readObject(members, view);
    }
}

void composePage(const JsonNode& node, const std::string& path, TrgReport& report,
                 int& objectCount) {
    TrgPage& page = report.Pages.Add();
    JsonMembers members(node, path);
    readStoredFields(members, page);
    const JsonNode* objects = members.take("Objects");
    members.rejectUnread();
    // The page's paper goes through the printer, as a loaded page record's does.
    page.ChangePaper(page.PaperSize, page.PaperWidth, page.PaperHeight, page.PaperBin,
                     page.Orientation);
    if (objects != nullptr)
        composeObjects(*objects, memberPath(path, "Objects"), page, objectCount);
}

// One list of the dictionary: entries {Name, Value}, in order. A name may stand once (compared
// ignoring case, as the list looks names up); the Variables list begins with a category (a
// name beginning with a blank) when its first name is not empty, since a list that begins
// with a variable reads back as the older marking, with every category and variable swapped.
void composeDictionaryList(const JsonNode& node, const std::string& path, TrgVariables& list,
                           bool isVariables) {
    const JsonArray& entries = jsonArray(node, path);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        JsonMembers members(entries[i], itemPath(path, i));
        const JsonNode* nameNode = members.take("Name");
        const JsonNode* valueNode = members.take("Value");
        members.rejectUnread();
        if (nameNode == nullptr) throw JsonInputError(members.path(), "expected a Name");
        const std::string& name = jsonString(*nameNode, members.pathOf("Name"));
        if (list.IndexOf(name) >= 0) {
            throw JsonInputError(members.pathOf("Name"),
                                 "\"" + name +
                                     "\" stands in the list already (names are "
                                     "compared ignoring case)");
        }
        if (isVariables && i == 0 && !name.empty() && name.front() != ' ') {
            throw JsonInputError(members.pathOf("Name"),
                                 "the first entry must be a category, a name beginning with "
                                 "a blank");
        }
        Value value = Value::string("");
        if (valueNode != nullptr) {
            value = valueNode->isNull()
                        ? Value::null()
                        : Value::string(jsonString(*valueNode, members.pathOf("Value")));
        }
        list.SetVariable(name, value);
    }
}

void composeDictionary(const JsonNode& node, TrgDataDictionary& dictionary) {
    JsonMembers members(node, "Dictionary");
    if (const JsonNode* list = members.take("Variables"))
        composeDictionaryList(*list, members.pathOf("Variables"), dictionary.Variables, true);
    if (const JsonNode* list = members.take("FieldAliases"))
        composeDictionaryList(*list, members.pathOf("FieldAliases"), dictionary.FieldAliases,
                              false);
    if (const JsonNode* list = members.take("BandDatasources"))
        composeDictionaryList(*list, members.pathOf("BandDatasources"), dictionary.BandDatasources,
                              false);
    members.rejectUnread();
}

// File, Format and Version describe the file the JSON came from: checked for their type, and
// Format for the one kind of file this builds.
void checkDescription(JsonMembers& members) {
    if (const JsonNode* file = members.take("File")) jsonString(*file, "File");
    if (const JsonNode* format = members.take("Format")) {
        const std::string& name = jsonString(*format, "Format");
        if (name != "report") {
            throw JsonInputError("Format",
                                 "expected \"report\": only reports can be composed, "
                                 "not \"" +
                                     name + "\"");
        }
    }
    if (const JsonNode* version = members.take("Version"); version && !version->isNull())
        jsonInteger<std::uint8_t>(*version, "Version");
}

}  // namespace

void composeReport(const JsonNode& document, TrgReport& report) {
    JsonMembers members(document, "");
    checkDescription(members);

    // As a load starts: the report is the engine's current one while it is built.
    Engine().CurrentReport = &report;
    if (const JsonNode* keep = members.take("KeepPrinter"))
        report.KeepPrinter = jsonInteger<std::int16_t>(*keep, "KeepPrinter");
    if (const JsonNode* twoPass = members.take("TwoPass"))
        report.TwoPass = jsonInteger<std::int16_t>(*twoPass, "TwoPass");
    std::string printerName;
    if (const JsonNode* name = members.take("PrinterName"))
        printerName = jsonString(*name, "PrinterName");
    // Selected before the pages are given their paper, as a load does.
    report.SetPrinterName(printerName);

    const JsonNode* pages = members.take("Pages");
    const JsonNode* dictionary = members.take("Dictionary");
    members.rejectUnread();

    if (pages != nullptr) {
        const JsonArray& list = jsonArray(*pages, "Pages");
        if (list.size() > static_cast<std::size_t>(kMaxLoadedPages)) {
            throw JsonInputError(
                "Pages", "a report holds at most " + std::to_string(kMaxLoadedPages) + " pages");
        }
        int objectCount = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            composePage(list[i], itemPath("Pages", i), report, objectCount);
    }
    if (dictionary != nullptr) composeDictionary(*dictionary, report.Dictionary);

    // Every object is placed: each may now find the others by name, as after a load.
    for (int i = 0; i < report.Pages.Count(); ++i) {
        TrgPage& page = report.Pages[i];
        for (int j = 0; j < page.Objects.Count(); ++j) page.Objects[j].ResolveReferences();
    }
}

void composeReportFile(const std::filesystem::path& jsonFile, TrgReport& report) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(jsonFile, error);
    if (error) throw std::runtime_error("cannot read the file: " + error.message());
    if (size > kMaxReportJsonBytes) {
        throw std::runtime_error("the file is larger than " +
                                 std::to_string(kMaxReportJsonBytes >> 20) + " MiB");
    }
    std::ifstream stream(jsonFile, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream) throw std::runtime_error("cannot read the file");
    composeReport(parseJson(text.str()), report);
}

}  // namespace orvane::tool
