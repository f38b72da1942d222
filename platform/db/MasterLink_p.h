// MasterLink_p.h: what tables and queries share about following a master dataset.
// Internal to platform/db.
#pragma once

#include "platform/db/DbDataset.h"

namespace orvane::db {

// The master a table or query follows (nullptr for other datasets).
DbDataset* masterOf(const DbDataset* dataset);

// Throws DatabaseError when making `master` the master of `detail` would make a cycle.
void checkMasterCycle(const DbDataset* detail, const DbDataset* master);

}  // namespace orvane::db
