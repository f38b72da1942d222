// ConnectionPath.h: a stored connection string made usable where the report is.
//
// Report files travel with their databases: an SQLite file named by a relative path in a
// stored connection string is looked for beside the report, not in the working directory of
// whatever program loads it. So is a data-link file named by "FILE NAME=".
//
//   ResolveConnectionPath("sales.db", "/reports")                  → "/reports/sales.db"
//   ResolveConnectionPath("Data Source=db/s.db", "/reports")       → "Data Source=/reports/db/s.db"
//   ResolveConnectionPath("Provider=PostgreSQL;Host=x", "/reports") → unchanged
//
// Absolute paths, ":memory:" and "file:" URIs, texts that do not parse, other providers and an
// empty folder leave the text as it is. Not here: what the keys mean (platform/db).
#pragma once

#include <string>

namespace orvane {

std::string ResolveConnectionPath(const std::string& connectionString, const std::string& folder);

// The folder of the file of the engine's current report, or "" when it was not loaded from a
// file.
std::string CurrentReportFolder();

}  // namespace orvane
