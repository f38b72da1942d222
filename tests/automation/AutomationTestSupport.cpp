// AutomationTestSupport.cpp: Invoke by name, variant descriptions and the hive listing of the
// automation tests.
#include "tests/automation/AutomationTestSupport.h"

#include "platform/com/BString.h"
#include "platform/registry/Registry.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace orvane::testing {

// Takes one snapshot of the hive and walks it depth first from the root key "", so the whole
// listing comes from that one snapshot. Each key gets an entry through listing[path] even when it
// has no values, which is why empty parents such as "CLSID" appear with an empty map.
HiveListing listClassesRoot() {
    const registry::RegistryTree tree = registry::Registry(registry::Hive::ClassesRoot).snapshot();
    HiveListing listing;
    std::function<void(const std::string&)> visit = [&](const std::string& key) {
        for (const std::string& name : tree.subkeyNames(key)) {
            // Top-level names stand alone and deeper ones are joined with one backslash: "CLSID"
            // under "" stays "CLSID", and a subkey "X" under it becomes "CLSID\X".
            const std::string path = key.empty() ? name : key + "\\" + name;
            auto& values = listing[path];
            for (const std::string& valueName : tree.valueNames(path)) {
                const registry::RegistryValue* value = tree.findValue(path, valueName);
                // The unnamed default value is stored as "@"; any value that is not a string goes
                // through asDword, so a dword 5 becomes "dword:5".
                values[valueName.empty() ? "@" : valueName] =
                    value->isString() ? value->asString()
                                      : "dword:" + std::to_string(value->asDword());
            }
            // The key's own values are recorded before its subkeys are visited; the std::function
            // wrapper is what lets the lambda call itself.
            visit(path);
        }
    };
    visit("");
    return listing;
}

// Every key appears, intermediate ones included, each with its values, because listClassesRoot
// lists empty keys too and the two maps are compared whole; std::map ordering makes that
// comparison independent of the order written here.
HiveListing brenloRegistration(const std::string& libraryPath) {
    const std::string clsidText = "{7F157868-4DA6-4827-AFE3-BED693710E18}";
    const std::string libidText = "{D74F5E20-43A5-45DF-B576-5F4B22E7727D}";
    const std::string clsid = "CLSID\\" + clsidText;
    const std::string typeLib = "TypeLib\\" + libidText;
    const std::string brenlo = "Interface\\{02EDF438-37E1-4FD3-AFE5-958A596DAC0A}";
    const std::string events = "Interface\\{95D1FFF7-EEC6-488F-90F8-41652F7B9CB5}";
    const std::string dualMarshaler = "{00020424-0000-0000-C000-000000000046}";
    const std::string dispatchMarshaler = "{00020420-0000-0000-C000-000000000046}";
    // HELPDIR is the library's directory: "/opt/x/liborvane.so" gives "/opt/x".
    const std::string directory = std::filesystem::path(libraryPath).parent_path().string();
    return {
        {"CLSID", {}},
        {clsid, {{"@", "Brenlo Object"}}},
        {clsid + "\\InprocServer32", {{"@", libraryPath}, {"ThreadingModel", "Apartment"}}},
        {clsid + "\\ProgID", {{"@", "Orvane.Brenlo"}}},
        {clsid + "\\TypeLib", {{"@", libidText}}},
        {clsid + "\\Version", {{"@", "1.0"}}},
        {"Interface", {}},
        {brenlo, {{"@", "IBrenlo"}}},
        {brenlo + "\\ProxyStubClsid", {{"@", dualMarshaler}}},
        {brenlo + "\\ProxyStubClsid32", {{"@", dualMarshaler}}},
        {brenlo + "\\TypeLib", {{"@", libidText}, {"Version", "1.0"}}},
        {events, {{"@", "IBrenloEvents"}}},
        {events + "\\ProxyStubClsid", {{"@", dispatchMarshaler}}},
        {events + "\\ProxyStubClsid32", {{"@", dispatchMarshaler}}},
        {events + "\\TypeLib", {{"@", libidText}, {"Version", "1.0"}}},
        {"Orvane.Brenlo", {{"@", "Brenlo Object"}}},
        {"Orvane.Brenlo\\Clsid", {{"@", clsidText}}},
        {"TypeLib", {}},
        {typeLib, {}},
        {typeLib + "\\1.0", {{"@", "Orvane Library"}}},
        {typeLib + "\\1.0\\409", {}},
        {typeLib + "\\1.0\\409\\win32", {{"@", libraryPath}}},
        {typeLib + "\\1.0\\FLAGS", {{"@", "0"}}},
        {typeLib + "\\1.0\\HELPDIR", {{"@", directory}}},
    };
}

HiveListing brenloUnregistered() { return {{"CLSID", {}}, {"Interface", {}}, {"TypeLib", {}}}; }

// --- variants -----------------------------------------------------------------------------------

std::string describeVariant(const VARIANT& value) {
    // Buffer for "%g", which prints 12.5 as "12.5" rather than std::to_string's "12.500000" and
    // uses exponent form for large values such as 1e+20.
    char number[64];
    switch (value.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    case VT_I2: return "I2:" + std::to_string(value.iVal);
    case VT_I4: return "I4:" + std::to_string(value.lVal);
    case VT_UI2: return "UI2:" + std::to_string(value.uiVal);
    case VT_R8:
        std::snprintf(number, sizeof number, "%g", value.dblVal);
        return std::string("R8:") + number;
    // Any nonzero boolVal reads as True.
    case VT_BOOL: return value.boolVal ? "BOOL:True" : "BOOL:False";
    case VT_BSTR: return "BSTR:'" + utf8(value.bstrVal) + "'";
    case VT_UNKNOWN: return "UNKNOWN";
    case VT_DISPATCH: return "DISPATCH";
    // Types without a case show their numeric vt: VT_DATE gives "VT:7".
    default: return "VT:" + std::to_string(value.vt);
    }
}

std::vector<std::string> describeSlots(SAFEARRAY* array) {
    std::vector<std::string> slots;
    // Reads indices 0 through 19 whatever the array's bounds, so the result always has twenty
    // entries to compare against slotsWith.
    for (LONG index = 0; index < 20; ++index) {
        VARIANT slot;
        VariantInit(&slot);
        // A failed read still takes its place as "<unreadable>", so later slots keep their
        // positions.
        if (FAILED(SafeArrayGetElement(array, &index, &slot))) {
            slots.push_back("<unreadable>");
            continue;
        }
        slots.push_back(describeVariant(slot));
        // Releases whatever the copy owns, such as a BSTR, before the next element is read into
        // the same VARIANT.
        VariantClear(&slot);
    }
    return slots;
}

std::vector<std::string> slotsWith(std::initializer_list<std::pair<int, std::string>> slots) {
    std::vector<std::string> described(20, "EMPTY");
    // at throws std::out_of_range for an index outside 0 to 19; a repeated index keeps the last
    // description.
    for (const auto& [index, description] : slots) described.at(index) = description;
    return described;
}

// --- Invoke -------------------------------------------------------------------------------------

DISPID dispidOf(IDispatch* object, std::u16string_view name) {
    // GetIDsOfNames takes a non-const, null-terminated name array, which a string_view need not
    // give, so the name is copied first.
    std::u16string nameText(name);
    LPOLESTR names[] = {nameText.data()};
    DISPID id = DISPID_UNKNOWN;
    // On failure the test is marked failed and DISPID_UNKNOWN is returned, so the caller's Invoke
    // still runs and reports its own error.
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK)
        << text::utf16ToUtf8(name);
    return id;
}

void invoke(IDispatch* object, std::u16string_view name, WORD flags, Arguments& arguments,
            InvokeOutcome& outcome) {
    // Resolves the name on every call and forwards to the invoke overload that takes a DISPID.
    invoke(object, dispidOf(object, name), flags, arguments, outcome);
}

HRESULT callMethod(IDispatch* object, std::u16string_view name, Arguments&& arguments) {
    InvokeOutcome outcome;
    // The outcome's result and exception information are dropped; only the HRESULT reaches the
    // caller.
    invoke(object, name, DISPATCH_METHOD, arguments, outcome);
    return outcome.hr;
}

HRESULT putProperty(IDispatch* object, std::u16string_view name, VARIANT value) {
    Arguments arguments;
    // A property put carries its value as the single named argument DISPID_PROPERTYPUT, which is
    // how IDispatch tells the new value apart from other arguments.
    arguments.named(DISPID_PROPERTYPUT, value);
    InvokeOutcome outcome;
    invoke(object, name, DISPATCH_PROPERTYPUT, arguments, outcome);
    return outcome.hr;
}

std::string getTextProperty(IDispatch* object, std::u16string_view name) {
    Arguments none;
    InvokeOutcome outcome;
    invoke(object, name, DISPATCH_PROPERTYGET, none, outcome);
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.result.vt, VT_BSTR);
    // A result that is not a BSTR gives an empty string, so the union member bstrVal is read only
    // when vt says it holds one.
    return outcome.result.vt == VT_BSTR ? utf8(outcome.result.bstrVal) : std::string();
}

// GetErrorInfo hands over the thread's error object and clears it, so a second call in a row finds
// nothing.
ThreadError takeThreadError() {
    ThreadError error;
    com::ComPtr<IErrorInfo> info;
    // With no error information GetErrorInfo answers S_FALSE and a null pointer, and every field
    // keeps its default.
    if (GetErrorInfo(0, info.put()) != S_OK || !info) return error;
    error.present = true;
    com::BString source, description, helpFile;
    info->GetGUID(&error.guid);
    info->GetSource(source.put());
    info->GetDescription(description.put());
    info->GetHelpFile(helpFile.put());
    info->GetHelpContext(&error.helpContext);
    error.source = source.toUtf8();
    error.description = description.toUtf8();
    error.helpFile = helpFile.toUtf8();
    return error;
}

}  // namespace orvane::testing
