// DatabaseControls.cpp: the database components' entries in the add-in registry.
#include "dialogs/database/DatabaseControls.h"

#include "dialogs/database/TrgADODatabase.h"
#include "dialogs/database/TrgADOQuery.h"
#include "dialogs/database/TrgADOTable.h"
#include "engine/core/model/AddInRegistry.h"

namespace orvane {

void RegisterDatabaseControls() {
    RegisterControl(TrgADODatabase::StaticClass(), "RG_ADODBCONTROL", "55470");
    RegisterControl(TrgADOTable::StaticClass(), "RG_ADOTABLECONTROL", "55471");
    RegisterControl(TrgADOQuery::StaticClass(), "RG_ADOQUERYCONTROL", "55472");
}

}  // namespace orvane
