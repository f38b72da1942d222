// TrgFunctionLibrary.h: function libraries and their registry.
//
// A function that an expression calls by name (SUM, FORMATFLOAT, UPPERCASE, ...) is computed
// by a function library: an object that knows a list of names and computes the result for a
// name it knows. Libraries receive the argument TEXTS, not their values: a library evaluates
// an argument when and if it needs it, with Calc (the registry's evaluator).
//
// The registry holds at most 32 libraries, in registration order, one per class name. The
// report's CallFunction asks them in that order; the first that answers true ends the call.
//
//     class TrgMyLibrary : public TrgFunctionLibrary {
//     public:
//         static constexpr const char* kClassName = "TrgMyLibrary";
//         TrgMyLibrary() : TrgFunctionLibrary(kClassName) {
//             List = {"DOUBLE"};
//             AddFunctionDesc("DOUBLE", "Math", "DOUBLE(<X>)/Returns twice <X>.");
//         }
//         void DoFunction(int, const Value& p1, const Value&, const Value&, Value& val) override {
//             val = multiplyValues(Calc(p1), Value::integer(2));
//         }
//     };
//     RegisterFunctionLibrary<TrgMyLibrary>();
//
// Not here: the standard library (TrgStdFunctionLibrary.h), the catalogue of descriptions
// (TrgInstalledFunctions.h), the report's CallFunction (engine/core).
#pragma once

#include "engine/expr/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgAggregateContext;
class TrgParser;

class TrgFunctionLibrary {
public:
    explicit TrgFunctionLibrary(std::string className) : className_(std::move(className)) {}
    virtual ~TrgFunctionLibrary();
    TrgFunctionLibrary(const TrgFunctionLibrary&) = delete;
    TrgFunctionLibrary& operator=(const TrgFunctionLibrary&) = delete;

    // The names the library handles; a name's index is the index DoFunction receives. Looked
    // up ignoring case (the evaluator passes names upper-cased).
    std::vector<std::string> List;

    // The class name the library was registered under.
    const std::string& ClassName() const noexcept { return className_; }

    // Looks `name` up in List: absent, answers false; else calls DoFunction with its index and
    // the arguments and answers true. p1..p3 are argument texts (Strings).
    virtual bool OnFunction(const std::string& name, const Value& p1, const Value& p2,
                            const Value& p3, Value& val);
    // Computes function List[index] into `val`.
    virtual void DoFunction(int index, const Value& p1, const Value& p2, const Value& p3,
                            Value& val) = 0;

    // Adds a description of one of this library's functions to InstalledFunctions().
    void AddFunctionDesc(std::string_view name, std::string_view category,
                         std::string_view description);

protected:
    // The value of an argument text, by the registry's evaluator (an empty text is Byte 0).
    // Throws EngineError when no evaluator is installed.
    static Value Calc(const Value& argumentText);
    // The argument evaluated and turned into text (the evaluator's text form).
    static std::string CalcText(const Value& argumentText);

private:
    std::string className_;
};

using TrgFunctionLibraryFactory = std::function<std::unique_ptr<TrgFunctionLibrary>()>;

class TrgFunctionLibraries {
public:
    static constexpr int kMaxLibraries = 32;

    TrgFunctionLibraries() = default;
    ~TrgFunctionLibraries();
    TrgFunctionLibraries(const TrgFunctionLibraries&) = delete;
    TrgFunctionLibraries& operator=(const TrgFunctionLibraries&) = delete;

    // Creates a library with `create` and appends it, unless one of that class name is
    // registered already (then nothing happens and the answer is false). A 33rd library is
    // refused with EListError "Too many function libraries (at most 32)".
    bool Register(std::string_view className, const TrgFunctionLibraryFactory& create);
    // Removes the library of that class name and its catalogue entries; false when none.
    bool Unregister(std::string_view className);
    // Unregisters every library, last first.
    void Clear();

    int Count() const noexcept { return static_cast<int>(libraries_.size()); }
    TrgFunctionLibrary& operator[](int index) const { return *libraries_.at(index); }
    // The library of that class name, or nullptr.
    TrgFunctionLibrary* Find(std::string_view className) const;

    // Asks each library in registration order; true when one handled the name.
    bool CallLibraries(const std::string& name, const Value& p1, const Value& p2, const Value& p3,
                       Value& val) const;

    // What the libraries compute with (not owned; the engine installs its own at start-up).
    TrgParser* Evaluator = nullptr;             // evaluates argument texts
    TrgAggregateContext* Aggregates = nullptr;  // the bands of a build, for SUM & co.

private:
    std::vector<std::unique_ptr<TrgFunctionLibrary>> libraries_;
};

// The process-wide registry.
TrgFunctionLibraries& FunctionLibraries();

template <class Library>
bool RegisterFunctionLibrary() {
    return FunctionLibraries().Register(Library::kClassName,
                                        [] { return std::make_unique<Library>(); });
}

template <class Library>
bool UnRegisterFunctionLibrary() {
    return FunctionLibraries().Unregister(Library::kClassName);
}

}  // namespace orvane
