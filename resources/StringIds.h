// StringIds.h: names for the string-table identifiers the engine uses most.
//
// Only a handful: most code passes the identifier as a number next to the text it stands for,
// and rows of tables are reached from a first identifier plus an index.
#pragma once

namespace orvane::resources {

inline constexpr int kStrOk = 55000;              // "OK"
inline constexpr int kStrCancel = 55001;          // "Cancel"
inline constexpr int kStrPage = 55004;            // "Page"
inline constexpr int kStrConfirm = 55006;         // "Confirm": caption of questions
inline constexpr int kStrVirtualPrinter = 55007;  // "Virtual printer"
inline constexpr int kStrError = 55206;           // "Error": caption of error messages
inline constexpr int kStrUntitled = 55209;        // "Untitled"
inline constexpr int kStrWarning = 55437;         // "Warning": caption of warnings

// First identifiers of indexed rows.
inline constexpr int kStrFirstPaperName = 55008;         // + row of the paper table (0-66)
inline constexpr int kStrFirstBandTypeName = 55077;      // + band type code (0-22)
inline constexpr int kStrFirstFormatCategory = 55130;    // + display format category (0-4)
inline constexpr int kStrFirstFormatSample = 55150;      // + category * 5 + sub-format

}  // namespace orvane::resources
