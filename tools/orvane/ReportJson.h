// ReportJson.h: a report made from JSON of the shape `orvane dump` prints for a report file, so
// that reports can be kept and written as text and turned into report files (`orvane compose`)
// by the engine's own model and writer.
//
// The document is an object with the members the dump prints: File (any text, ignored), Format
// ("report"; may be left out), Version (of the file the JSON was dumped from: a number or null,
// ignored, as a report is always written in the current version), KeepPrinter, TwoPass,
// PrinterName, Pages and Dictionary. Each page holds its stored fields and Objects, each object
// Class and/or ObjectKind and its kind's fields (ObjectJson.h); the dictionary holds Variables,
// FieldAliases and BandDatasources, lists of {Name, Value}. Every member may be left out and then
// keeps the value of a new report, page or object; a member that is not one of these is an
// error, at every level, and so is a value of the wrong type or range. Errors are
// JsonInputError, whose path names the member ("Pages[1].Objects[3].Flags").
//
// The report is built the way loading its file would build it: pages are added as the loader
// adds them and given their paper through the printer (ChangePaper), objects are created by the
// object factory and resolve their references once all are placed, and the report's printer is
// selected by name (SetPrinterName) as a load selects it.
//
//     TrgReport report;
//     composeReportFile("tests/fixtures/reports/minimal.json", report);
//     report.SaveToFile(directory / "minimal.rgf");
//
// Not here: writing the JSON (DumpCommand.cpp), templates, prepared reports and dictionary
// files, the command line (ComposeCommand.cpp).
#pragma once

#include "tools/orvane/JsonInput.h"
#include "tools/orvane/JsonReader.h"

#include <filesystem>

namespace orvane {
class TrgReport;
}

namespace orvane::tool {

// Fills `report`, a new report without pages, from `document`. The engine must be running.
// Throws JsonInputError; `report` then holds part of the document and is best discarded.
void composeReport(const JsonNode& document, TrgReport& report);

// Reads, parses and composes the JSON file `jsonFile` into `report`. Throws std::runtime_error
// when the file cannot be read or is not JSON (the parser's message, with line and column),
// and JsonInputError as composeReport does.
void composeReportFile(const std::filesystem::path& jsonFile, TrgReport& report);

}  // namespace orvane::tool
