// Orvane's registry: the keys and values of HKEY_CLASSES_ROOT (COM class registrations) and
// HKEY_CURRENT_USER (per-user settings), each kept in a `.reg` text file in the registry
// directory (RegistryLocation.h).
//
//   Registry classes(Hive::ClassesRoot);
//   std::optional<std::string> server =
//       classes.key("CLSID\\{...}\\InprocServer32").readString("");
//
//   Registry user(Hive::CurrentUser);
//   RegistryKey form = user.key("Software\\Vendor\\Title\\Form\\TrgDesignerForm");
//   int width = form.readInteger("Width", 640);
//   form.writeInteger("Width", 800);
//
//   classes.update([&](RegistryTree& tree) {          // several changes, one write
//       tree.writeString("Orvane.Brenlo", "", "Brenlo Object");
//       tree.writeString("Orvane.Brenlo\\Clsid", "", clsid);
//   });
//
// Every operation reads the hive file afresh, so several copies of this library and several
// processes can share the files; every change is one locked read-modify-write that replaces the
// file atomically (RegistryFile.h). Key paths, names and typed reads behave as RegistryTree
// describes: names ignore ASCII case and keep their case, "" is the default value, reading from
// a missing key finds nothing, writing creates missing keys. A damaged hive file makes every
// operation on that hive throw RegistryError naming the file and line, and is left unchanged.
#pragma once

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryTree.h"
#include "platform/registry/RegistryValue.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::registry {

class Registry {
public:
    // The hive in the registry directory the environment names now (registryDirectory()).
    explicit Registry(Hive hive);
    // The hive in `directory`.
    Registry(Hive hive, const std::filesystem::path& directory);

    Hive hive() const noexcept { return file_.hive(); }
    // The hive's file.
    const std::filesystem::path& filePath() const noexcept { return file_.path(); }

    // The whole hive as the file says now; for reading many values with one read.
    RegistryTree snapshot() const;
    // Applies all the changes `change` makes to the tree in one locked, atomic write.
    void update(const std::function<void(RegistryTree&)>& change) const;

    // A handle on one key; nothing is read or created until it is used.
    RegistryKey key(std::string_view keyPath) const;

    bool keyExists(std::string_view keyPath) const;
    void createKey(std::string_view keyPath) const;
    // Deletes the key with all its subkeys; false when there was no such key.
    bool deleteKey(std::string_view keyPath) const;

private:
    RegistryFile file_;
};

}  // namespace orvane::registry
