// AutomationTestSupport.h: shared pieces of the automation tests: Invoke by member name,
// readable descriptions of variants and of the value array, the thread's error information,
// and a listing of a registry hive. Directories, argument VARIANTs and DISPPARAMS come from the
// shared test support.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneAutomation.h"
#include "tests/support/DispatchArguments.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TemporaryRegistry.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

// Every key of the HKEY_CLASSES_ROOT hive with its values: key path -> value name -> data
// (strings as they are, dwords as "dword:N"); the default value is named "@".
using HiveListing = std::map<std::string, std::map<std::string, std::string>>;
HiveListing listClassesRoot();
// What registering the Brenlo server at `libraryPath` leaves in an empty hive: the type
// library's keys and the class's own.
HiveListing brenloRegistration(const std::string& libraryPath);
// What unregistering it leaves: the parent keys CLSID, Interface and TypeLib, empty.
HiveListing brenloUnregistered();

// Owns one VARIANT (cleared at the end), for calls that take a VARIANT by value.
class ScopedVariant {
public:
    explicit ScopedVariant(VARIANT value) : value_(value) {}
    ~ScopedVariant() { VariantClear(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    operator const VARIANT&() const { return value_; }

private:
    VARIANT value_;
};

// "EMPTY", "NULL", "I4:3", "UI2:3", "R8:12.5", "BOOL:True", "BSTR:'x'", "UNKNOWN", ...
std::string describeVariant(const VARIANT& value);
// The twenty slots of an object's value array, described.
std::vector<std::string> describeSlots(SAFEARRAY* array);
// Twenty "EMPTY"s, with the given slots replaced.
std::vector<std::string> slotsWith(std::initializer_list<std::pair<int, std::string>> slots);

// The DISPID of a member, by GetIDsOfNames (the test fails when it is unknown).
DISPID dispidOf(IDispatch* object, std::u16string_view name);

// object->Invoke(GetIDsOfNames(name), IID_NULL, LOCALE_USER_DEFAULT, flags, ...), with a
// result and an EXCEPINFO.
void invoke(IDispatch* object, std::u16string_view name, WORD flags, Arguments& arguments,
            InvokeOutcome& outcome);
// Shorter forms: a method call and a property put, giving the HRESULT; a property get that is
// to succeed.
HRESULT callMethod(IDispatch* object, std::u16string_view name, Arguments&& arguments = {});
HRESULT putProperty(IDispatch* object, std::u16string_view name, VARIANT value);
// The property's value as UTF-8 text (the test fails when it is not a BSTR).
std::string getTextProperty(IDispatch* object, std::u16string_view name);

// The thread's error information, taken; all fields empty when there is none.
struct ThreadError {
    bool present = false;
    GUID guid{};
    std::string source;
    std::string description;
    std::string helpFile;
    DWORD helpContext = 0;
};
ThreadError takeThreadError();

}  // namespace orvane::testing
