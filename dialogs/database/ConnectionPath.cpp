// ConnectionPath.cpp: relative database paths taken relative to the report's folder.
#include "dialogs/database/ConnectionPath.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/CaseMapping.h"

#include <filesystem>

namespace orvane {

namespace {

// Empty text, anything starting with ':' (such as ":memory:") and "file:" URIs count as no file.
// Otherwise std::filesystem decides, so "db/s.db" is relative and "/data/s.db" is not.
bool isRelativeFile(const std::string& path) {
    if (path.empty() || path.front() == ':' || path.rfind("file:", 0) == 0) return false;
    return std::filesystem::path(path).is_relative();
}

// Joins the two and drops "." and ".." without touching the disk: "../d.db" in "/reports/x" gives
// "/reports/d.db".
std::string inFolder(const std::string& path, const std::string& folder) {
    return (std::filesystem::path(folder) / path).lexically_normal().string();
}

// With no Provider, a string naming neither a DSN nor a Driver counts as SQLite. A given Provider
// must be "SQLite" or "SQLite3", ignoring case.
bool isSQLiteProvider(const db::ConnectionString& entries) {
    const std::string provider = entries.value("Provider");
    if (provider.empty()) return !entries.contains("DSN") && !entries.contains("Driver");
    return text::equalsIgnoreCase(provider, "SQLite") ||
           text::equalsIgnoreCase(provider, "SQLite3");
}

}  // namespace

// Text with no '=' is a bare file path. Otherwise FILE NAME is rebased for any provider, and Data
// Source and Database only for SQLite. The string is rebuilt only when something changed, so
// untouched text keeps its own spelling.
std::string ResolveConnectionPath(const std::string& connectionString, const std::string& folder) {
    if (folder.empty()) return connectionString;
    if (connectionString.find('=') == std::string::npos)
        return isRelativeFile(connectionString) ? inFolder(connectionString, folder)
                                                : connectionString;
    db::ConnectionString entries;
    try {
        entries = db::ConnectionString::parse(connectionString);
    } catch (const db::DatabaseError&) {
        return connectionString;  // the connection reports it when it opens
    }
    bool changed = false;
    const std::string link = entries.value("FILE NAME");
    if (isRelativeFile(link)) {
        entries.set("FILE NAME", inFolder(link, folder));
        changed = true;
    }
    if (isSQLiteProvider(entries)) {
        for (const char* key : {"Data Source", "Database"}) {
            const std::string file = entries.value(key);
            if (!isRelativeFile(file)) continue;
            entries.set(key, inFolder(file, folder));
            changed = true;
        }
    }
    return changed ? entries.toString() : connectionString;
}

std::string CurrentReportFolder() {
    const TrgReport* report = Engine().CurrentReport;
    // Empty when there is no current report or it has no file name. It is also empty when the name
    // has no folder part, such as "r.trg", and ResolveConnectionPath then leaves texts as they
    // are.
    if (report == nullptr || report->FileName.empty()) return {};
    const std::filesystem::path file(report->FileName);
    return file.has_parent_path() ? file.parent_path().string() : std::string();
}

}  // namespace orvane
