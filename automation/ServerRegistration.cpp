// ServerRegistration.cpp: the registry entries of the in-process server.
#include "automation/ServerRegistration.h"

#include "automation/AutomationErrors.h"
#include "platform/registry/Registry.h"
#include "platform/text/Utf8.h"

#include <cstdio>

namespace orvane {

namespace {

// The type library's attributes, copied out of the library.
TLIBATTR libraryAttributes(ITypeLib& library) {
    TLIBATTR* attributes = nullptr;
    oleCheck(library.GetLibAttr(&attributes));
    const TLIBATTR copy = *attributes;
    library.ReleaseTLibAttr(attributes);
    return copy;
}

std::string clsidKey(const BrenloClassFactory& factory) {
    return "CLSID\\" + registryGuidText(factory.classId());
}

}  // namespace

std::string registryGuidText(const GUID& guid) {
    OLECHAR text[39];
    if (StringFromGUID2(guid, text, 39) != 39) oleCheck(E_UNEXPECTED);
    return text::utf16ToUtf8(std::u16string_view(text, 38));
}

void registerServer(const BrenloClassFactory& factory, const std::filesystem::path& libraryPath) {
    ITypeLib& library = *factory.typeLibrary();
    const TLIBATTR attributes = libraryAttributes(library);
    // On Windows a path with a blank is written in its short 8.3 form; Linux file systems have
    // no short names, so the full path is written as it is.
    const std::filesystem::path fullPath =
        std::filesystem::absolute(libraryPath).lexically_normal();
    const std::u16string fullPathText = text::utf8ToUtf16(fullPath.string());
    const std::u16string helpDirectory = text::utf8ToUtf16(fullPath.parent_path().string());

    SetErrorInfo(0, nullptr);
    oleCheckWithErrorInfo(RegisterTypeLib(&library, fullPathText.c_str(), helpDirectory.c_str()));

    char version[16];
    std::snprintf(version, sizeof version, "%d.%d", attributes.wMajorVerNum,
                  attributes.wMinorVerNum);
    const std::string classKey = clsidKey(factory);
    const std::string clsidText = registryGuidText(factory.classId());
    const std::string& progId = factory.progId();
    const std::string& description = factory.description();

    registry::Registry(registry::Hive::ClassesRoot).update([&](registry::RegistryTree& tree) {
        tree.writeString(classKey, "", description);
        tree.writeString(classKey + "\\InprocServer32", "", fullPath.string());
        tree.writeString(classKey + "\\InprocServer32", "ThreadingModel", factory.threadingModel());
        tree.writeString(progId, "", description);
        tree.writeString(progId + "\\Clsid", "", clsidText);
        tree.writeString(classKey + "\\ProgID", "", progId);
        tree.writeString(classKey + "\\Version", "", version);
        tree.writeString(classKey + "\\TypeLib", "", registryGuidText(attributes.guid));
    });
}

void unregisterServer(const BrenloClassFactory& factory) {
    const TLIBATTR attributes = libraryAttributes(*factory.typeLibrary());
    // Its result is not checked: a type library that is not registered (any more) is no reason
    // to keep the class's own keys.
    UnRegisterTypeLib(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum,
                      attributes.lcid, attributes.syskind);
    SetErrorInfo(0, nullptr);

    const std::string classKey = clsidKey(factory);
    const std::string& progId = factory.progId();
    registry::Registry(registry::Hive::ClassesRoot).update([&](registry::RegistryTree& tree) {
        tree.deleteKey(classKey + "\\TypeLib");
        tree.deleteKey(classKey + "\\Version");
        tree.deleteKey(classKey + "\\ProgID");
        tree.deleteKey(progId + "\\Clsid");
        tree.deleteKey(progId);
        tree.deleteKey(classKey + "\\InprocServer32");
        tree.deleteKey(classKey);
    });
}

}  // namespace orvane
