// AutomationTestSupport.h: shared pieces of the automation tests: a private registry directory
// and scratch directory per test, Invoke arguments and outcomes, readable descriptions of
// variants and of the value array, and a listing of a registry hive.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneAutomation.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

// A fresh empty directory, removed with its contents at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Points ORVANE_REGISTRY_DIR at a fresh empty directory for its lifetime.
class TemporaryRegistry {
public:
    TemporaryRegistry();
    ~TemporaryRegistry();
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    const std::filesystem::path& directory() const { return directory_.path(); }

private:
    TemporaryDirectory directory_;
    std::optional<std::string> previous_;
};

// Every key of the HKEY_CLASSES_ROOT hive with its values: key path -> value name -> data
// (strings as they are, dwords as "dword:N"); the default value is named "@".
using HiveListing = std::map<std::string, std::map<std::string, std::string>>;
HiveListing listClassesRoot();
// What registering the Brenlo server at `libraryPath` leaves in an empty hive: the type
// library's keys and the class's own.
HiveListing brenloRegistration(const std::string& libraryPath);
// What unregistering it leaves: the parent keys CLSID, Interface and TypeLib, empty.
HiveListing brenloUnregistered();

// VARIANTs for arguments; the caller (or Arguments) owns them.
VARIANT i4(LONG value);
VARIANT ui2(USHORT value);
VARIANT r8(double value);
VARIANT boolean(bool value);
VARIANT bstr(std::u16string_view value);
VARIANT null();
// VT_ERROR / DISP_E_PARAMNOTFOUND: a left-out argument.
VARIANT missing();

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

// The arguments of one Invoke, written in call order; they own their VARIANTs and lay them out
// as DISPPARAMS wants (named ones first, then the positional ones last to first).
class Arguments {
public:
    Arguments() = default;
    Arguments(std::initializer_list<VARIANT> positional);
    ~Arguments();
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    Arguments& named(DISPID id, VARIANT value);
    DISPPARAMS* params();

private:
    std::vector<VARIANT> positional_;
    std::vector<VARIANT> named_;
    std::vector<DISPID> namedIds_;
    std::vector<VARIANT> laidOut_;
    DISPPARAMS params_{};
};

// What an Invoke gave back; owns the result and the EXCEPINFO strings.
struct InvokeOutcome {
    HRESULT hr = S_OK;
    VARIANT result;
    EXCEPINFO exception{};

    InvokeOutcome();
    ~InvokeOutcome();
    InvokeOutcome(const InvokeOutcome&) = delete;
    InvokeOutcome& operator=(const InvokeOutcome&) = delete;

    std::string source() const;
    std::string description() const;
};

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

// The text of a BSTR as UTF-8 (null reads as "").
std::string utf8(BSTR text);

}  // namespace orvane::testing
