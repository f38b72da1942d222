// ChartTopGroup.h: keeps the largest values of a single-series chart and, when asked, one more
// point summing the rest.
//
// Each pair becomes the text of its value in 12 characters with 3 decimals, "=" and its label;
// the texts are sorted in the platform's case-insensitive order, an identical text kept once.
// The last `topCount` texts (the largest values, largest first) give the new legend and value
// lists; the values of the others are summed into a point labelled `othersLabel` when that
// label is not empty.
//
//     GroupTopValues(legend, values, 3, "Others");   // "e;d;c;Others;" and their values
//
// Not here: reading the lists (ChartData.h).
#pragma once

#include "platform/text/LocaleSettings.h"

#include <cstdint>
#include <string>

namespace orvane {

// Rewrites the ";"-terminated `legend` and `values` lists when 0 < `topCount` < the number of
// pairs; otherwise leaves them alone.
void GroupTopValues(std::string& legend, std::string& values, std::int32_t topCount,
                    const std::string& othersLabel,
                    const text::LocaleSettings& locale = text::currentLocaleSettings());

}  // namespace orvane
