// DesignFile.h: reading a report, template or prepared report file for the tool's `dump`,
// `upgrade` and `export` commands, with everything the engine would tell the user turned into
// lines on standard error and a failed load.
//
// The file's kind comes from its extension, as the designer picks its loader: ".rgt" is a
// template, ".rgp" a prepared report, ".rgd" a data dictionary, anything else a report form
// file (".rgf"). A prepared report is not a design (loadPreparedFile reads it), nor is a
// dictionary file (`dump` reads it through the dictionary itself): loading either as a design
// says so and fails.
//
// Not here: writing files (the engine's SaveToFile / SaveTemplate), the commands' output.
#pragma once

#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::tool {

enum class DesignFileKind { Report, Template, PreparedReport, Dictionary };

// The kind a file name's extension names (compared ignoring case).
DesignFileKind designFileKindOf(const std::string& fileName);

// The version of a file that has none: an empty report file.
inline constexpr std::uint8_t kNoStreamVersion = 0;

// A report or template as read from its file.
struct LoadedDesign {
    DesignFileKind kind = DesignFileKind::Report;
    std::uint8_t version = kNoStreamVersion;  // stream version read (templates: the current)
    TrgReport report;
    std::vector<std::string> description;  // templates only
    TrgPictureData picture;                // templates only; Kind None when there is none
};

// What reading a design file came to.
enum class DesignLoadResult {
    Complete,           // read without a single message or error
    MissingComponents,  // read, but objects of add-in kinds this program lacks were left out
    Failed,             // not read, or read with other messages or errors
};

// Reads `fileName` into `design`. Every message box the engine raised and every error is
// written to standard error as "orvane: FILE: ..."; with MissingComponents that is the list of
// the missing kinds, and `design` holds everything else the file held. Message boxes are
// answered with their default button while this runs, so it never waits for a user.
DesignLoadResult loadDesignFile(const std::string& fileName, LoadedDesign& design);

// Reads the prepared report file `fileName` into `report`'s finished pages (EMFPages). Every
// message box the engine raised and every error is written to standard error as
// "orvane: FILE: ..."; false then, and the pages read before the failure stay in the store.
bool loadPreparedFile(const std::string& fileName, TrgReport& report);

// Keeps the engine's process-wide state for the life of a command and frees it afterwards.
class EngineSession {
public:
    EngineSession();
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
};

}  // namespace orvane::tool
