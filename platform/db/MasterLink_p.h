// MasterLink_p.h: what tables and queries share about following a master dataset.
// Internal to platform/db.
#pragma once

#include "platform/db/DbDataset.h"

namespace orvane::db {

// The master a table or query follows (nullptr for other datasets).
DbDataset* masterOf(const DbDataset* dataset);

// Throws DatabaseError when making `master` the master of `detail` would make a cycle.
void checkMasterCycle(const DbDataset* detail, const DbDataset* master);

// Makes `master` the master `detail` keeps in `slot`: checks for a cycle, then moves the
// detail's listening from the old master to the new one. Returns false, changing nothing, when
// `master` already is the master.
bool relinkMaster(DbDataset& detail, DbDatasetListener& listener, DbDataset*& slot,
                  DbDataset* master);

}  // namespace orvane::db
