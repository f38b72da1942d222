// DatabaseErrors.h: how the database components let a database's failure through.
//
// Outside a build the database layer's DatabaseError passes unchanged (the designer shows it);
// while a report is being formed (print mode) it becomes the engine's EngineError with the
// database's own message, which the build's error report shows as any other.
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/expr/EngineErrors.h"
#include "platform/db/DatabaseError.h"

namespace orvane {

template <class Operation>
decltype(auto) RunDatabaseOperation(Operation&& operation) {
    try {
        return operation();
    } catch (const db::DatabaseError& error) {
        if (Engine().PrintMode) throw EngineError(error.what());
        throw;
    }
}

}  // namespace orvane
