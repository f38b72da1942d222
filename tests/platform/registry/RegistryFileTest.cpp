// Hive files on disk: missing and damaged files, atomic replacement, and the lock that keeps
// concurrent writers from losing each other's changes.
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryLimits.h"

#include "TemporaryRegistryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace orvane::registry {
namespace {

using test_support::directoryEntries;
using test_support::readFile;
using test_support::TemporaryRegistryDirectory;
using test_support::writeFileBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// directory_ is declared before user_, so it is built first. The tests below show user_'s hive
// file landing inside directory_.path().
class RegistryFileTest : public ::testing::Test {
protected:
    TemporaryRegistryDirectory directory_;
    Registry user_{Hive::CurrentUser};
};

// Both a missing file and a zero-byte file read as an empty hive. The first write then produces
// the header followed by one key section that ends in a blank line.
TEST_F(RegistryFileTest, MissingOrEmptyFileIsAnEmptyHive) {
    EXPECT_TRUE(user_.snapshot().empty());
    writeFileBytes(user_.filePath(), "");
    EXPECT_TRUE(user_.snapshot().empty());
    user_.key("A").writeInteger("v", 1);
    EXPECT_EQ(readFile(user_.filePath()),
              kHeader + "[HKEY_CURRENT_USER\\A]\n\"v\"=dword:00000001\n\n");
}

// Every operation on a damaged hive fails with the file name and line, and no write changes it.
TEST_F(RegistryFileTest, DamagedFileIsReportedAndNeverOverwritten) {
    const struct {
        const char* what;
        std::string bytes;
        std::size_t line;
    } cases[] = {
        {"bad header", "Windows Registry Editor Version 4.00\n\n[HKEY_CURRENT_USER\\A]\n", 1},
        {"value before any key", kHeader + "@=\"orphan\"\n[HKEY_CURRENT_USER\\A]\n", 3},
        {"unterminated string", kHeader + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=\"open\r\n", 4},
        {"bad escape", kHeader + "[HKEY_CURRENT_USER\\A]\n\n\n\"v\"=\"\\t\"\n", 6},
        {"malformed dword", kHeader + "[HKEY_CURRENT_USER\\A]\n\"v\"=dword:0x10\n", 4},
        {"binary data", kHeader + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex:00\n", 4},
        {"over-long line",
         kHeader + "[HKEY_CURRENT_USER\\" + std::string(limits::kMaxLineLength, 'k') + "]\n", 3},
    };
    // The writes target key A, other keys, and the whole tree, so the refusal cannot depend on
    // which key a change touches.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"writeString", [&] { user_.key("A").writeString("v", "new"); }},
        {"writeInteger", [&] { user_.key("B").writeInteger("v", 1); }},
        {"deleteValue", [&] { user_.key("A").deleteValue("v"); }},
        {"createKey", [&] { user_.createKey("C"); }},
        {"deleteKey", [&] { user_.deleteKey("A"); }},
        {"update", [&] { user_.update([](RegistryTree& tree) { tree.clear(); }); }},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        writeFileBytes(user_.filePath(), damaged.bytes);
        const std::string where =
            user_.filePath().string() + ":" + std::to_string(damaged.line) + ": ";

        // readError stays empty if the read does not throw, so the HasSubstr check below also
        // fails in that case.
        std::string readError;
        try {
            (void)user_.key("A").readString("v", "fallback");
            ADD_FAILURE() << "reading a damaged hive must fail";
        } catch (const RegistryError& error) {
            readError = error.what();
            EXPECT_EQ(error.file(), user_.filePath());
            EXPECT_EQ(error.line(), damaged.line);
        }
        EXPECT_THAT(readError, HasSubstr(where));
        // Every write must fail with exactly the read's message and leave the damaged bytes as
        // they were.
        for (const auto& [name, write] : writes) {
            SCOPED_TRACE(name);
            try {
                write();
                ADD_FAILURE() << "writing to a damaged hive must fail";
            } catch (const RegistryError& error) {
                EXPECT_EQ(std::string(error.what()), readError);
            }
            EXPECT_EQ(readFile(user_.filePath()), damaged.bytes);
        }
        // Only the hive and its lock file remain, so a refused write leaves no temporary file
        // behind.
        EXPECT_THAT(directoryEntries(directory_.path()),
                    ElementsAre("HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"));
    }
}

TEST_F(RegistryFileTest, UnreadableLocationsAreClearErrors) {
    // Puts a directory where the hive file belongs. Unlike a missing file, this is not read as an
    // empty hive.
    std::filesystem::create_directories(user_.filePath());  // a directory where the file goes
    EXPECT_THROW((void)user_.snapshot(), RegistryError);
    EXPECT_THROW(user_.createKey("A"), RegistryError);
    // Removes that directory so the rest of the test starts from a usable location.
    std::filesystem::remove(user_.filePath());

    const std::filesystem::path blocker = directory_.path() / "not-a-directory";
    writeFileBytes(blocker, "x");
    // The second argument is the registry directory. It lies below a regular file, so it can never
    // be created.
    const Registry blocked(Hive::CurrentUser, blocker / "registry");
    try {
        blocked.createKey("A");
        FAIL() << "creating the registry directory under a file must fail";
    } catch (const RegistryError& error) {
        EXPECT_THAT(error.what(), HasSubstr("cannot create the registry directory"));
    }
    // A read through the blocked path also throws; it is not treated as a missing, empty hive.
    EXPECT_THROW((void)blocked.keyExists("A"), RegistryError);
}

TEST_F(RegistryFileTest, ChangesReplaceTheFileWholeKeepItsModeAndSkipUnchangedHives) {
    // A different inode number after a write shows the file was replaced by a new one, not
    // rewritten in place.
    const auto inode = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(user_.filePath().c_str(), &status), 0);
        return status.st_ino;
    };
    const RegistryKey key = user_.key("Form");
    key.writeInteger("Width", 10);
    const auto first = inode();

    // The value name differs only in case, so it names the same value. None of these four calls
    // changes content, so the file must keep its inode.
    key.writeInteger("width", 10);  // same value
    key.deleteValue("Missing");     // nothing to delete
    user_.createKey("form");        // exists already
    user_.update([](RegistryTree&) {});
    EXPECT_EQ(inode(), first);

    // Sets the mode to owner read/write only. The check after the next write then shows that the
    // replacement file takes over the old file's mode.
    std::filesystem::permissions(
        user_.filePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    key.writeInteger("Width", 11);
    EXPECT_NE(inode(), first) << "the file must be replaced by rename, not rewritten in place";
    EXPECT_EQ(std::filesystem::status(user_.filePath()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_THAT(directoryEntries(directory_.path()),
                ElementsAre("HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"));
}

// Processes that each increment a shared counter many times must not lose an increment.
TEST_F(RegistryFileTest, ConcurrentWritersLoseNoChanges) {
    // With 4 processes of 25 updates each, the shared counter must end at 100.
    constexpr int kProcesses = 4;
    constexpr int kIncrements = 25;
    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
        // The child inherits the environment, so its own Registry opens the same hive file as
        // user_.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Child branch. Any exception becomes exit status 1. _exit ends the process without
        // running destructors or the test framework's exit handlers.
        if (child == 0) {
            int status = 0;
            try {
                const Registry registry(Hive::CurrentUser);
                for (int i = 0; i < kIncrements; ++i) {
                    // A read-modify-write inside one update. If two processes could both read the
                    // same value, one increment would vanish and the total would fall below 100.
                    registry.update([&](RegistryTree& tree) {
                        tree.writeInteger("Counter", "Value",
                                          tree.readInteger("Counter", "Value", 0) + 1);
                        // Each per-process value reaches kIncrements only if every one of that
                        // process's updates landed.
                        tree.writeInteger("Counter", "Process" + std::to_string(process), i + 1);
                    });
                }
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Exit status 0 means none of that child's updates threw.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const RegistryTree tree = user_.snapshot();
    EXPECT_EQ(tree.readInteger("Counter", "Value"), kProcesses * kIncrements);
    for (int process = 0; process < kProcesses; ++process) {
        EXPECT_EQ(tree.readInteger("Counter", "Process" + std::to_string(process)), kIncrements);
    }
}

}  // namespace
}  // namespace orvane::registry
