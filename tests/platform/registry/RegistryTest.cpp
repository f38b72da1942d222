// The public registry API over real hive files: values and keys round trip through the file,
// deletion, enumeration, typed reads, and batch updates that land in one write.
#include "platform/registry/Registry.h"

#include "TemporaryRegistryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvane::registry {
namespace {

using test_support::readFile;
using test_support::TemporaryRegistryDirectory;
using test_support::writeFileBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two handles of different hives over the same temporary directory, each backed by its own file.
class RegistryTest : public ::testing::Test {
protected:
    TemporaryRegistryDirectory directory_;
    Registry user_{Hive::CurrentUser};
    Registry classes_{Hive::ClassesRoot};
};

// Quotes, trailing backslashes, non-ASCII text and the empty (default) value name all check that
// the file's escaping round trips.
TEST_F(RegistryTest, ValuesRoundTripThroughTheFile) {
    const RegistryKey form = user_.key("Software\\Tavrix\\Preview\\Form\\TrgPreviewForm");
    form.writeString("", "default \"value\"");
    form.writeString("DockName", "C:\\Docks\\\"Top\"\\");
    form.writeString("Caption", "Aperçu — プレビュー");
    form.writeInteger("XPosition", -20);
    form.writeInteger("Width", 1024);
    // A dword with its high bit set, compared as a RegistryValue rather than through readInteger.
    form.writeValue("Flags", RegistryValue::fromDword(0x80000000u));

    // A second handle, made from a fresh Registry, sees only what the file holds.
    const RegistryKey again =
        Registry(Hive::CurrentUser).key("SOFTWARE\\tavrix\\preview\\FORM\\trgpreviewform");
    EXPECT_EQ(again.readString(""), "default \"value\"");
    EXPECT_EQ(again.readString("dockname"), "C:\\Docks\\\"Top\"\\");
    EXPECT_EQ(again.readString("CAPTION"), "Aperçu — プレビュー");
    EXPECT_EQ(again.readInteger("xposition"), -20);
    EXPECT_EQ(again.readInteger("Width", 0), 1024);
    EXPECT_EQ(again.value("flags"), RegistryValue::fromDword(0x80000000u));
    // Names are listed sorted, with the empty default name first, in the spelling used when each
    // was written.
    EXPECT_THAT(again.valueNames(),
                ElementsAre("", "Caption", "DockName", "Flags", "Width", "XPosition"));
    EXPECT_EQ(again.path(), "SOFTWARE\\tavrix\\preview\\FORM\\trgpreviewform");

    // The two hives keep separate files.
    EXPECT_FALSE(classes_.keyExists("Software"));
    EXPECT_FALSE(std::filesystem::exists(classes_.filePath()));
}

// The handle exists before the file is rewritten by hand. Reading 2 rather than 0 shows the value
// comes from the file, not from a copy held by the handle.
TEST_F(RegistryTest, EveryReadSeesTheFileAsItIsNow) {
    const RegistryKey key = user_.key("Settings");
    key.writeInteger("Units", 0);
    const std::string edited =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Settings]\n\"Units\"=dword:00000002\n";
    writeFileBytes(user_.filePath(), edited);
    EXPECT_EQ(key.readInteger("Units", 0), 2);
}

// Without a fallback, a value of the other type throws. With a fallback, the fallback is returned
// instead. A missing value without a fallback is std::nullopt, not an error.
TEST_F(RegistryTest, TypedReadsReportTheOtherTypeOrFallBack) {
    const RegistryKey key = user_.key("Form");
    key.writeInteger("GridSize", 4);
    key.writeString("TextFontSize", "10");

    EXPECT_THROW((void)key.readString("GridSize"), RegistryError);
    EXPECT_THROW((void)key.readInteger("TextFontSize"), RegistryError);
    EXPECT_EQ(key.readString("GridSize", "none"), "none");
    EXPECT_EQ(key.readInteger("TextFontSize", 8), 8);
    EXPECT_EQ(key.readInteger("Missing"), std::nullopt);
    EXPECT_FALSE(key.hasValue("Missing"));
    EXPECT_TRUE(key.hasValue("gridsize"));
}

TEST_F(RegistryTest, KeysAreCreatedEnumeratedAndDeletedWithTheirSubkeys) {
    // createKey also creates the missing ancestors, so CLSID exists from here on.
    classes_.createKey("CLSID\\{B}\\InprocServer32");
    classes_.key("CLSID\\{A}").writeString("", "A Object");
    classes_.key("CLSID\\{A}\\ProgID").writeString("", "A.Object");
    // "{a}" matches the existing "{A}". The listing below keeps the first spelling and sorts, so
    // "{B}" comes second even though it was created first.
    classes_.key("CLSID").subkey("{a}\\Version").writeString("", "1.0");

    EXPECT_THAT(classes_.key("CLSID").subkeyNames(), ElementsAre("{A}", "{B}"));
    EXPECT_THAT(classes_.key("clsid\\{a}").subkeyNames(), ElementsAre("ProgID", "Version"));
    // The empty path is the hive root.
    EXPECT_THAT(classes_.key("").subkeyNames(), ElementsAre("CLSID"));
    EXPECT_THAT(classes_.key("Nothing").subkeyNames(), IsEmpty());
    EXPECT_TRUE(classes_.key("CLSID\\{B}").exists());

    // deleteKey returns true only if the key existed, and its subkeys go with it. A second delete
    // returns false.
    EXPECT_TRUE(classes_.deleteKey("CLSID\\{A}"));
    EXPECT_FALSE(classes_.keyExists("CLSID\\{A}\\ProgID"));
    EXPECT_FALSE(classes_.deleteKey("CLSID\\{A}"));
    EXPECT_THAT(classes_.key("CLSID").subkeyNames(), ElementsAre("{B}"));
    EXPECT_TRUE(classes_.key("CLSID\\{B}").remove());
    // CLSID survives as an empty key, written as a section header with no values.
    EXPECT_EQ(readFile(classes_.filePath()),
              "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\CLSID]\n\n");
}

TEST_F(RegistryTest, DeleteValueRemovesOnlyThatValue) {
    const RegistryKey key = user_.key("ToolBar\\Panel1");
    key.writeInteger("isFloat", 0);
    key.writeInteger("isVisible", 1);

    // Value lookup ignores case. Deleting the same value again, or a value of an absent key,
    // returns false without throwing.
    EXPECT_TRUE(key.deleteValue("ISFLOAT"));
    EXPECT_FALSE(key.deleteValue("isFloat"));
    EXPECT_FALSE(user_.key("Elsewhere").deleteValue("isFloat"));
    EXPECT_THAT(key.valueNames(), ElementsAre("isVisible"));
    // Removing one value leaves the key and its other values in place.
    EXPECT_TRUE(key.exists());
}

// An empty path component, a leading backslash, a newline in a name or in data, and deleting the
// root all throw std::invalid_argument. The hive file is never created.
TEST_F(RegistryTest, BadNamesAreRefusedBeforeTheFileIsTouched) {
    EXPECT_THROW(user_.key("A\\\\B"), std::invalid_argument);
    EXPECT_THROW(user_.key("A").subkey("\\B"), std::invalid_argument);
    EXPECT_THROW(user_.key("A").writeString("two\nlines", "x"), std::invalid_argument);
    EXPECT_THROW(user_.key("A").writeString("v", "two\nlines"), std::invalid_argument);
    EXPECT_THROW(user_.deleteKey(""), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(user_.filePath()));
}

// Registration writes its keys in one batch: none is visible until all are written, and a batch
// that fails half way writes nothing.
TEST_F(RegistryTest, BatchUpdateIsOneAtomicWrite) {
    // The identifier is only a key name here. "Other" is written first so the batch must keep
    // existing keys.
    const std::string clsid = "{6C3D1E2A-0B7F-4E55-9A10-3F2B8C4D5E6F}";
    classes_.key("Other").writeString("", "kept");
    const std::string before = readFile(classes_.filePath());

    classes_.update([&](RegistryTree& tree) {
        tree.writeString("CLSID\\" + clsid, "", "Brenlo Object");
        tree.writeString("CLSID\\" + clsid + "\\InprocServer32", "", "/opt/orvane/liborvane.so");
        tree.writeString("CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel", "Apartment");
        tree.writeString("Orvane.Brenlo", "", "Brenlo Object");
        tree.writeString("Orvane.Brenlo\\Clsid", "", clsid);
        tree.writeString("CLSID\\" + clsid + "\\ProgID", "", "Orvane.Brenlo");
        tree.writeString("CLSID\\" + clsid + "\\Version", "", "1.0");
        tree.writeString("CLSID\\" + clsid + "\\TypeLib", "",
                         "{00000000-0000-0000-0000-000000000001}");
        // While the callback runs, the file still holds its earlier bytes, but the tree already
        // shows the existing keys.
        EXPECT_EQ(readFile(classes_.filePath()), before) << "written before the batch ended";
        EXPECT_EQ(tree.readString("Other", ""), "kept");
    });
    const RegistryTree after = classes_.snapshot();
    EXPECT_EQ(after.readString("CLSID\\" + clsid + "\\InprocServer32", ""),
              "/opt/orvane/liborvane.so");
    EXPECT_EQ(after.readString("orvane.brenlo\\CLSID", ""), clsid);
    EXPECT_EQ(after.readString("Other", ""), "kept");
    // 9 keys: Other, CLSID, the identifier key, its InprocServer32, ProgID, Version and TypeLib
    // subkeys, Orvane.Brenlo, and its Clsid subkey. The hive root is not counted.
    EXPECT_EQ(after.keyCount(), 9u);

    const std::string registered = readFile(classes_.filePath());
    // The callback's exception comes out of update unchanged, and neither the deletion nor "Half"
    // reaches the file.
    EXPECT_THROW(classes_.update([&](RegistryTree& tree) {
        tree.deleteKey("CLSID");
        tree.writeString("Half", "", "done");
        throw std::runtime_error("registration failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(readFile(classes_.filePath()), registered);
}

}  // namespace
}  // namespace orvane::registry
