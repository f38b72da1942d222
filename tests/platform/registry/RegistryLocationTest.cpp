// The directory rule of the hive files and when the directory comes into being.
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryLocation.h"

#include "TemporaryRegistryDirectory.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace orvane::registry {
namespace {

using test_support::setEnvironment;
using test_support::TemporaryRegistryDirectory;

// The rows encode this order: a non-empty ORVANE_REGISTRY_DIR, resolved against the current
// directory when relative. Then an absolute XDG_DATA_HOME plus "orvane". Then HOME plus
// ".local/share/orvane". A std::nullopt column is an absent variable.
TEST(RegistryLocationTest, DirectoryFollowsTheEnvironmentInOrderOfPreference) {
    const TemporaryRegistryDirectory scope;  // restores the environment afterwards
    // Captured once so the relative-override row can be resolved against the same directory the
    // code uses.
    const std::filesystem::path cwd = std::filesystem::current_path();
    const struct {
        const char* what;
        std::optional<std::string> registryDir, dataHome, home;
        std::filesystem::path expected;
    } cases[] = {
        {"override wins", "/srv/reg", "/data", "/home/u", "/srv/reg"},
        {"relative override is taken from the current directory", "rel/reg", "/data", "/home/u",
         cwd / "rel/reg"},
        {"empty override is ignored", "", "/data", "/home/u", "/data/orvane"},
        {"data home", std::nullopt, "/data", "/home/u", "/data/orvane"},
        {"relative data home is ignored", std::nullopt, "data", "/home/u",
         "/home/u/.local/share/orvane"},
        {"empty data home is ignored", std::nullopt, "", "/home/u", "/home/u/.local/share/orvane"},
        {"home", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/orvane"},
    };
    for (const auto& rule : cases) {
        SCOPED_TRACE(rule.what);
        setEnvironment("ORVANE_REGISTRY_DIR", rule.registryDir);
        setEnvironment("XDG_DATA_HOME", rule.dataHome);
        setEnvironment("HOME", rule.home);
        EXPECT_EQ(registryDirectory(), rule.expected);
    }

    // Without HOME the user's password entry gives the home directory; without one either, the
    // directory cannot be found.
    setEnvironment("ORVANE_REGISTRY_DIR", std::nullopt);
    setEnvironment("XDG_DATA_HOME", std::nullopt);
    setEnvironment("HOME", std::nullopt);
    // The expected value comes from the same password lookup, so the check holds whether or not
    // the machine has a home entry for the user.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0') {
        EXPECT_EQ(registryDirectory(),
                  std::filesystem::path(entry->pw_dir) / ".local/share/orvane");
    } else {
        EXPECT_THROW((void)registryDirectory(), RegistryError);
    }
}

// The file name is the hive's root name plus ".reg", directly under the given directory.
TEST(RegistryLocationTest, HiveFilesAreNamedAfterTheirHives) {
    EXPECT_EQ(hiveFilePath("/r", Hive::ClassesRoot), "/r/HKEY_CLASSES_ROOT.reg");
    EXPECT_EQ(hiveFilePath("/r", Hive::CurrentUser), "/r/HKEY_CURRENT_USER.reg");
}

// XDG_DATA_HOME points at a directory that does not exist yet. A key check and a fallback read
// must both leave it uncreated.
TEST(RegistryLocationTest, DirectoryIsCreatedByTheFirstWriteNotByReads) {
    const TemporaryRegistryDirectory scope;
    const std::filesystem::path dataHome = scope.path() / "data";
    setEnvironment("ORVANE_REGISTRY_DIR", std::nullopt);
    setEnvironment("XDG_DATA_HOME", dataHome.string());

    const Registry user(Hive::CurrentUser);
    EXPECT_EQ(user.filePath(), dataHome / "orvane" / "HKEY_CURRENT_USER.reg");
    EXPECT_FALSE(user.keyExists("Software"));
    EXPECT_EQ(user.key("Software").readInteger("Width", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(dataHome));

    user.key("Software").writeInteger("Width", 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(user.filePath()));
    // A fresh Registry finds the value through lower-case key and value names, so the lookup is
    // case-insensitive through the file.
    EXPECT_EQ(Registry(Hive::CurrentUser).key("software").readInteger("width"), 4);
    // Writing one hive creates only that hive's file.
    EXPECT_FALSE(std::filesystem::exists(dataHome / "orvane" / "HKEY_CLASSES_ROOT.reg"));
}

}  // namespace
}  // namespace orvane::registry
