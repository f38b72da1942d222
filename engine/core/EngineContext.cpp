// EngineContext.cpp: creating and destroying the engine's process-wide state.
#include "engine/core/EngineContext.h"

#include "engine/core/components/TrgComponent.h"

#include "engine/core/EngineContext_p.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/core/scripting/TInterpretator.h"
#include "engine/expr/DisplayFormats.h"
#include "engine/expr/GlobalConstantsTable.h"
#include "engine/expr/TrgFunctionLibrary.h"
#include "engine/expr/TrgStdFunctionLibrary.h"
#include "platform/text/Calendar.h"

#include <ctime>

namespace orvane {

namespace {

// A plain pointer, not a static object: the context is destroyed by FinalizeEngine() only,
// never by the order in which static objects of the process happen to be destroyed.
EngineContext* g_engine = nullptr;

}  // namespace

EngineContext::EngineContext()
    : globalPrinter_(std::make_unique<TrgPrinter>()),
      globalInterpreter_(std::make_unique<TInterpretator>()) {
    globalVariables_.SetSorted(true);
    globalConstants_.SetSorted(true);
    RegisterPictureConstants(globalConstants_);
    RegisterGlobalConstants(globalConstants_);
    // The function libraries evaluate their arguments with the engine's evaluator.
    FunctionLibraries().Evaluator = &globalParser_;
    RegisterFunctionLibrary<TrgStdFunctionLibrary>();
    // The predefined display formats are read now, through a host's text callback if any.
    ReloadDisplayFormatTables();
    dialogForm_ = std::make_unique<TrgComponent>("DialogForm");
    RegisterGlobalComponent(*dialogForm_);
}

EngineContext::~EngineContext() {
    // The dialog pages' components go first, while the rest of the engine is still whole.
    dialogForm_.reset();
    UnRegisterFunctionLibrary<TrgStdFunctionLibrary>();
    if (FunctionLibraries().Evaluator == &globalParser_) FunctionLibraries().Evaluator = nullptr;
}

EngineContext& Engine() {
    if (g_engine == nullptr) InitializeEngine();
    return *g_engine;
}

EngineContext* ExistingEngine() noexcept { return g_engine; }

void InitializeEngine() {
    if (g_engine == nullptr) g_engine = new EngineContext();
}

void FinalizeEngine() noexcept {
    EngineContext* engine = g_engine;
    g_engine = nullptr;  // anything destroyed along with it must not find it any more
    delete engine;
}

void ResetEngine() {
    FinalizeEngine();
    InitializeEngine();
}

bool EngineIsRunning() noexcept { return g_engine != nullptr; }

void SetBuildDateAndTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const text::CalendarDate today{local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                   static_cast<unsigned>(local.tm_mday)};
    EngineContext& engine = Engine();
    engine.BuildDate = DateTime{static_cast<double>(text::dayNumberOf(today))};
    engine.BuildTime =
        DateTime{(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0};
}

}  // namespace orvane
