// StringIds.h: the names of the string-table identifiers, for code that fetches texts.
//
// Every id has its name in the generated header StringNames.h (written at build time from
// strings.tsv, whose header gives the naming rule). This header adds the first identifiers of
// the rows that code reaches as a first id plus an index.
//
// Not here: the texts themselves (strings.tsv, OwnStringTable.h) and their loader (TrgLocale.h).
#pragma once

#include "resources/StringNames.h"

namespace orvane::resources {

// First identifiers of indexed rows.
// + row of the paper table (0-66)
inline constexpr int kStrFirstPaperName = kStrPaperLetter;
// + band type code (0-22)
inline constexpr int kStrFirstBandTypeName = kStrBandReportTitle;
// + display format category (0-4)
inline constexpr int kStrFirstFormatCategory = kStrFormatCategoryText;
// + category * 5 + sub-format
inline constexpr int kStrFirstFormatSample = kStrFormatSampleText0;
// + boolean pair (0-3): the boolean format samples are the pairs themselves
inline constexpr int kStrFirstBooleanFormat = kStrFormatSampleBoolean0;
// + date mask (0-3)
inline constexpr int kStrFirstDateMask = kStrMaskDate0;
// + time mask (0-3)
inline constexpr int kStrFirstTimeMask = kStrMaskTime0;

}  // namespace orvane::resources
