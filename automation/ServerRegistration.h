// ServerRegistration.h: what DllRegisterServer writes under HKEY_CLASSES_ROOT and
// DllUnregisterServer removes, through the registry layer (platform/registry).
//
// Registration, in this order:
//   1. the type library, from the library's full path, with the library's directory as help
//      directory (RegisterTypeLib: TypeLib\{LIBID}\... and Interface\{IID}\... keys);
//   2. CLSID\{CLSID}                 = the class description ("Brenlo Object")
//   3. CLSID\{CLSID}\InprocServer32  = the library's full path; ThreadingModel = "Apartment"
//   4. <ProgID>                      = the class description
//   5. <ProgID>\Clsid                = {CLSID}
//   6. CLSID\{CLSID}\ProgID          = <ProgID>
//   7. CLSID\{CLSID}\Version         = the type library's version, "major.minor"
//   8. CLSID\{CLSID}\TypeLib         = {LIBID}
// Steps 2 to 8 are one atomic update of the hive. GUIDs are written upper case in braces.
// Unregistration removes the type library's registration, then the keys of steps 8 and 7, of
// 6, 5 and 4, of 3, and of 2, in this order, again in one update.
//
// Not here: the entry points that call these with the library's own path (InprocServer.h).
#pragma once

#include "automation/BrenloClassFactory.h"

#include <filesystem>
#include <string>

namespace orvane {

// "{7F157868-4DA6-4827-AFE3-BED693710E18}": a GUID as the registry writes it.
std::string registryGuidText(const GUID& guid);

// Writes the registration of `factory`'s class and type library for the server library at
// `libraryPath` (made absolute). Throws EOleSysError when the type library cannot be
// registered, registry::RegistryError (or another std::exception) when the hive cannot be
// written.
void registerServer(const BrenloClassFactory& factory, const std::filesystem::path& libraryPath);

// Removes that registration. A type library or key that is not registered is passed over, so
// unregistering twice succeeds. Throws when the hive cannot be read or written.
void unregisterServer(const BrenloClassFactory& factory);

}  // namespace orvane
