// TrgFunctionLibrary.cpp: the function library base and the registry of libraries.
#include "engine/expr/TrgFunctionLibrary.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgInstalledFunctions.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/ValueText.h"
#include "platform/text/CaseMapping.h"

namespace orvane {

TrgFunctionLibrary::~TrgFunctionLibrary() = default;

bool TrgFunctionLibrary::OnFunction(const std::string& name, const Value& p1, const Value& p2,
                                    const Value& p3, Value& val) {
    for (std::size_t i = 0; i < List.size(); ++i) {
        if (text::equalsIgnoreCase(List[i], name)) {
            DoFunction(static_cast<int>(i), p1, p2, p3, val);
            return true;
        }
    }
    return false;
}

void TrgFunctionLibrary::AddFunctionDesc(std::string_view name, std::string_view category,
                                         std::string_view description) {
    InstalledFunctions().Add(this, name, category, description);
}

Value TrgFunctionLibrary::Calc(const Value& argumentText) {
    TrgParser* evaluator = FunctionLibraries().Evaluator;
    if (evaluator == nullptr)
        throw EngineError("No expression evaluator is installed for the function libraries");
    return evaluator->Calc(argumentText.isString() ? argumentText.asString()
                                                   : valueText(argumentText));
}

std::string TrgFunctionLibrary::CalcText(const Value& argumentText) {
    return valueText(Calc(argumentText));
}

// The process-wide registry outlives the catalogue at exit, so it drops its libraries without
// touching the catalogue; the engine unregisters its libraries properly when it stops.
TrgFunctionLibraries::~TrgFunctionLibraries() = default;

bool TrgFunctionLibraries::Register(std::string_view className,
                                    const TrgFunctionLibraryFactory& create) {
    if (Find(className) != nullptr) return false;
    if (Count() >= kMaxLibraries) throw EListError("Too many function libraries (at most 32)");
    std::unique_ptr<TrgFunctionLibrary> library = create();
    if (library == nullptr)
        throw EngineError("Function library " + std::string(className) + " could not be created");
    libraries_.push_back(std::move(library));
    return true;
}

bool TrgFunctionLibraries::Unregister(std::string_view className) {
    for (auto it = libraries_.begin(); it != libraries_.end(); ++it) {
        if ((*it)->ClassName() == className) {
            InstalledFunctions().RemoveLibraryClass(className);
            libraries_.erase(it);
            return true;
        }
    }
    return false;
}

void TrgFunctionLibraries::Clear() {
    while (!libraries_.empty()) Unregister(std::string(libraries_.back()->ClassName()));
}

TrgFunctionLibrary* TrgFunctionLibraries::Find(std::string_view className) const {
    for (const auto& library : libraries_)
        if (library->ClassName() == className) return library.get();
    return nullptr;
}

bool TrgFunctionLibraries::CallLibraries(const std::string& name, const Value& p1, const Value& p2,
                                         const Value& p3, Value& val) const {
    // By index: a library may register or unregister others while it computes.
    for (std::size_t i = 0; i < libraries_.size(); ++i)
        if (libraries_[i]->OnFunction(name, p1, p2, p3, val)) return true;
    return false;
}

TrgFunctionLibraries& FunctionLibraries() {
    // Never destroyed: the engine context unregisters its libraries when the library unloads,
    // which may be after the process's static objects are gone.
    static TrgFunctionLibraries* const registry = new TrgFunctionLibraries();
    return *registry;
}

}  // namespace orvane
