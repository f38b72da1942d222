// MasterLink.cpp: walking chains of master datasets.
#include "platform/db/MasterLink_p.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTable.h"

namespace orvane::db {

DbDataset* masterOf(const DbDataset* dataset) {
    if (const auto* table = dynamic_cast<const DbTable*>(dataset)) return table->MasterSource();
    if (const auto* query = dynamic_cast<const DbQuery*>(dataset)) return query->DataSource();
    return nullptr;
}

void checkMasterCycle(const DbDataset* detail, const DbDataset* master) {
    // A chain longer than this is a cycle that does not pass through `detail` itself.
    constexpr int kMaxChain = 1000;
    int steps = 0;
    for (const DbDataset* current = master; current; current = masterOf(current)) {
        if (current == detail || ++steps > kMaxChain)
            throw DatabaseError("Circular master-detail link");
    }
}

bool relinkMaster(DbDataset& detail, DbDatasetListener& listener, DbDataset*& slot,
                  DbDataset* master) {
    if (master == slot) return false;
    checkMasterCycle(&detail, master);
    if (slot) slot->RemoveListener(&listener);
    slot = master;
    if (slot) slot->AddListener(&listener);
    return true;
}

}  // namespace orvane::db
