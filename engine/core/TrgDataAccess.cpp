// TrgDataAccess.cpp: the report's field source over the engine's installed data access.
#include "engine/core/TrgDataAccess.h"

#include "engine/core/EngineContext.h"

namespace orvane {

bool TrgDataAccessFieldLookup::LookupField(const std::string& name, Value& value) {
    TrgDataAccess* access = Engine().DataAccess;
    if (access == nullptr) return false;
    const TrgFieldBinding binding = access->FindFieldReference(name);
    if (!binding.IsField()) return false;
    value = access->FieldValue(*binding.DataSet, binding.FieldName);
    return true;
}

}  // namespace orvane
