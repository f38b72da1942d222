// OwnStringTable_p.h: the link between OwnStringTable.cpp and the table the build generates.
//
// The build writes OwnStringTableData.cpp from strings.tsv (StringTableCompiler.cpp); it
// defines these two objects with constant initialisation.
#pragma once

#include "resources/OwnStringTable.h"

#include <cstddef>

namespace orvane::resources::detail {

extern const OwnString kOwnStrings[];  // sorted by strictly ascending id
extern const std::size_t kOwnStringCount;

}  // namespace orvane::resources::detail
