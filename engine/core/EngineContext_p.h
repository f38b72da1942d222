// EngineContext_p.h: engine-internal access to the context without creating it.
//
// Destructors of reports, pages and objects clear the context's pointers to themselves; they
// must not create a context while the process shuts down or after FinalizeEngine().
#pragma once

#include "engine/core/EngineContext.h"

namespace orvane {

// The context when one exists, else nullptr. Never creates one.
EngineContext* ExistingEngine() noexcept;

}  // namespace orvane
