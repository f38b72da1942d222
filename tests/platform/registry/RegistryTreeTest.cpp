// The in-memory key tree: case-insensitive, case-preserving names, deletion, enumeration order,
// typed reads, and refusal of malformed paths and names.
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryLimits.h"
#include "platform/registry/RegistryTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvane::registry {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three writes spelled three ways reach one key path and one value name. Each name keeps the case
// it was first created with, and a later write replaces the data but not that spelling.
TEST(RegistryTreeTest, NamesMatchIgnoringCaseAndKeepTheirFirstCase) {
    RegistryTree tree;
    tree.writeString("Software\\Tavrix", "Title", "first");
    // Form is created under the existing Software\Tavrix, so only one new key is added. Its
    // "title" is a separate value from the Title one level up.
    tree.writeString("SOFTWARE\\tavrix\\Form", "title", "second");
    // The integer replaces the string "first" in place, so Tavrix still lists one value, spelled
    // Title.
    tree.writeInteger("software\\TAVRIX", "TITLE", 7);

    EXPECT_THAT(tree.subkeyNames(""), ElementsAre("Software"));
    EXPECT_THAT(tree.subkeyNames("software"), ElementsAre("Tavrix"));
    EXPECT_THAT(tree.valueNames("Software\\Tavrix"), ElementsAre("Title"));
    EXPECT_EQ(tree.readInteger("sOfTwArE\\tAvRiX", "tItLe"), 7);
    EXPECT_EQ(tree.readString("Software\\Tavrix\\FORM", "Title"), "second");
    // Software, Software\Tavrix and Software\Tavrix\Form make three; the root "" is not counted,
    // as the empty copy in CopiesAreIndependent shows.
    EXPECT_EQ(tree.keyCount(), 3u);
}

// Only ASCII letters fold. "Straße" and "STRASSE" differ in bytes after upper-casing, so they are
// two keys. "straße" folds its ASCII letters to match "Straße", because the ß bytes are equal. Ä
// and ä are different bytes, so they are different value names.
TEST(RegistryTreeTest, OnlyAsciiLettersFoldAndUtf8NamesStayWhole) {
    RegistryTree tree;
    tree.writeString("Straße", "Ä", "upper");
    tree.writeString("STRASSE", "ä", "lower");
    tree.writeString("straße", "ä", "again");

    // Both names upper-case to "STRAS…" and first differ at byte 4. There 'S' (0x53) comes before
    // 0xC3, the first byte of ß, so STRASSE sorts first.
    EXPECT_THAT(tree.subkeyNames(""), ElementsAre("STRASSE", "Straße"));
    // Ä is the UTF-8 bytes C3 84 and ä is C3 A4, so Ä sorts first.
    EXPECT_THAT(tree.valueNames("STRAßE"), ElementsAre("Ä", "ä"));
    EXPECT_EQ(tree.readString("Straße", "Ä"), "upper");
    EXPECT_EQ(tree.readString("Straße", "ä"), "again");
}

TEST(RegistryTreeTest, SiblingsAndValuesAreSortedByUpperCasedBytesWithDefaultFirst) {
    RegistryTree tree;
    // Upper-cased, the keys compare as "A", "A1", "B", "B0" and "_X". A name that is a prefix of
    // another sorts first.
    for (const char* name : {"b", "_x", "A", "a1", "B0"}) tree.createKey(name);
    // The empty name is the key's default value.
    for (const char* name : {"Width", "alpha", "", "_flag"}) tree.writeInteger("b", name, 1);

    // '_' (0x5F) sorts after the upper-cased letters, as the hive files order keys.
    EXPECT_THAT(tree.subkeyNames(""), ElementsAre("A", "a1", "b", "B0", "_x"));
    // The default value "" sorts first, then "ALPHA", "WIDTH" and "_FLAG" by upper-cased bytes.
    EXPECT_THAT(tree.valueNames("b"), ElementsAre("", "alpha", "Width", "_flag"));
}

TEST(RegistryTreeTest, DeletingAKeyRemovesItsWholeSubtree) {
    RegistryTree tree;
    // Three writes create CLSID, {A}, {A}\InprocServer32, {A}\ProgID and {B}, which is five keys.
    tree.writeString("CLSID\\{A}\\InprocServer32", "", "/lib/a.so");
    tree.writeString("CLSID\\{A}\\ProgID", "", "A.B");
    tree.writeString("CLSID\\{B}", "", "other");
    ASSERT_EQ(tree.keyCount(), 5u);

    // The path is matched ignoring case, and {A} goes together with its two children. CLSID and
    // {B} remain, so the count is 2.
    EXPECT_TRUE(tree.deleteKey("clsid\\{a}"));
    EXPECT_FALSE(tree.keyExists("CLSID\\{A}"));
    EXPECT_FALSE(tree.keyExists("CLSID\\{A}\\InprocServer32"));
    EXPECT_THAT(tree.subkeyNames("CLSID"), ElementsAre("{B}"));
    EXPECT_EQ(tree.keyCount(), 2u);

    // A key that is already gone, or a path whose parent does not exist, returns false. Only the
    // root, which cannot be deleted, throws.
    EXPECT_FALSE(tree.deleteKey("CLSID\\{A}"));
    EXPECT_FALSE(tree.deleteKey("Nowhere\\Deep"));
    EXPECT_THROW(tree.deleteKey(""), std::invalid_argument);
}

TEST(RegistryTreeTest, DeleteValueLeavesKeyAndOtherValues) {
    RegistryTree tree;
    tree.writeString("Key", "", "default");
    tree.writeInteger("Key", "Count", 3);

    // Value names match ignoring case too. A second delete of the same value, or a delete under a
    // missing key, returns false.
    EXPECT_TRUE(tree.deleteValue("KEY", "count"));
    EXPECT_FALSE(tree.deleteValue("Key", "Count"));
    EXPECT_FALSE(tree.deleteValue("Missing", "Count"));
    EXPECT_THAT(tree.valueNames("Key"), ElementsAre(""));
    // The default value is deleted like any other, and the key stays behind with no values.
    EXPECT_TRUE(tree.deleteValue("Key", ""));
    EXPECT_TRUE(tree.keyExists("Key"));
    EXPECT_THAT(tree.valueNames("Key"), IsEmpty());
}

TEST(RegistryTreeTest, MissingKeysFindNothing) {
    // A const tree shows that lookups never create keys. The root exists even in an empty tree.
    const RegistryTree tree;
    EXPECT_TRUE(tree.keyExists(""));
    EXPECT_FALSE(tree.keyExists("A"));
    EXPECT_THAT(tree.subkeyNames("A\\B"), IsEmpty());
    EXPECT_THAT(tree.valueNames("A"), IsEmpty());
    EXPECT_EQ(tree.findValue("A", "x"), nullptr);
    EXPECT_EQ(tree.readString("A", "x"), std::nullopt);
    // With a fallback, a missing value gives the fallback instead of nullopt or a throw.
    EXPECT_EQ(tree.readInteger("A", "x", 42), 42);
    EXPECT_TRUE(tree.empty());
}

TEST(RegistryTreeTest, TypedReadsOfTheOtherTypeThrowWithoutFallbackAndFallBackWithOne) {
    RegistryTree tree;
    // -1 is stored as the dword 0xFFFFFFFF. readInteger gives it back as signed, and asDword gives
    // the raw unsigned bits.
    tree.writeInteger("Form", "Width", -1);
    tree.writeString("Form", "Name", "Designer");

    EXPECT_EQ(tree.readInteger("Form", "Width"), -1);
    EXPECT_EQ(tree.findValue("Form", "Width")->asDword(), 0xFFFFFFFFu);
    // The type-mismatch error names the value, its key and its stored type.
    try {
        (void)tree.readString("Form", "Width");
        FAIL() << "reading a dword as a string must throw";
    } catch (const RegistryError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'Width' of key 'Form' is a dword"));
    }
    EXPECT_THROW((void)tree.readInteger("Form", "Name"), RegistryError);
    // With a fallback given, a value of the other type returns the fallback instead of throwing.
    EXPECT_EQ(tree.readString("Form", "Width", "fallback"), "fallback");
    EXPECT_EQ(tree.readInteger("Form", "Name", 5), 5);

    // Writing the other type replaces the value, keeping the name's case.
    tree.writeString("form", "WIDTH", "wide");
    // The replaced value keeps the spelling Width, so the order stays Name, Width.
    EXPECT_THAT(tree.valueNames("Form"), ElementsAre("Name", "Width"));
    EXPECT_EQ(tree.readString("Form", "Width"), "wide");
}

TEST(RegistryTreeTest, CopiesAreIndependent) {
    RegistryTree original;
    original.writeString("A\\B", "v", "1");
    // The copy is deep: its changes below must not reach the original.
    RegistryTree copy = original;
    copy.writeString("A\\B", "v", "2");
    // Deleting A also takes A\B, so the copy is left with no keys. The original still has A and
    // A\B.
    copy.deleteKey("A");
    EXPECT_EQ(original.readString("A\\B", "v"), "1");
    EXPECT_EQ(original.keyCount(), 2u);
    EXPECT_EQ(copy.keyCount(), 0u);
}

TEST(RegistryTreeTest, MalformedPathsAndNamesAreRefused) {
    // Each limit is tried at exactly its size, which must be accepted, and one past it, which must
    // be refused.
    const std::string longestName(limits::kMaxKeyNameLength, 'k');
    std::string deepest;
    // This joins kMaxKeyDepth components, "k\k\…\k", the deepest path allowed.
    for (std::size_t depth = 0; depth < limits::kMaxKeyDepth; ++depth) {
        deepest += depth == 0 ? "k" : "\\k";
    }
    std::string multiByteName;  // 255 two-byte characters: counted as characters, not bytes
    for (std::size_t i = 0; i < limits::kMaxKeyNameLength; ++i) multiByteName += "é";

    RegistryTree tree;
    EXPECT_NO_THROW(tree.createKey(longestName));
    EXPECT_NO_THROW(tree.createKey(deepest));
    EXPECT_NO_THROW(tree.createKey(multiByteName));
    // Key "k" already exists as the first component of deepest.
    EXPECT_NO_THROW(tree.writeString("k", std::string(limits::kMaxValueNameLength, 'v'), "x"));
    EXPECT_NO_THROW(tree.writeString("k", "v", std::string(limits::kMaxStringLength, 's')));

    // Every bad case must throw std::invalid_argument and leave a fresh tree empty. Checking
    // empty() shows the checks run before any key of the path is created.
    const struct {
        const char* what;
        std::string path;
        std::string valueName;
        std::string text;
    } cases[] = {
        {"leading backslash", "\\A", "v", "x"},
        {"trailing backslash", "A\\", "v", "x"},
        {"doubled backslash", "A\\\\B", "v", "x"},
        {"key name too long", longestName + "k", "v", "x"},
        {"path too deep", deepest + "\\k", "v", "x"},
        {"line feed in key name", "A\nB", "v", "x"},
        {"NUL in key name", std::string("A\0B", 3), "v", "x"},
        {"value name too long", "A", std::string(limits::kMaxValueNameLength + 1, 'v'), "x"},
        {"carriage return in value name", "A", "v\r", "x"},
        {"line feed in string", "A", "v", "two\nlines"},
        {"NUL in string", "A", "v", std::string("a\0b", 3)},
        {"string too long", "A", "v", std::string(limits::kMaxStringLength + 1, 's')},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        RegistryTree target;
        EXPECT_THROW(target.writeString(bad.path, bad.valueName, bad.text), std::invalid_argument);
        EXPECT_TRUE(target.empty());
    }
}

TEST(RegistryTreeTest, KeyCountLimitIsEnforcedBeforeAnythingIsCreated) {
    RegistryTree tree;
    // The keys "0", "1", … fill the tree to one below kMaxKeyCount.
    for (std::size_t i = 0; i + 1 < limits::kMaxKeyCount; ++i) tree.createKey(std::to_string(i));
    ASSERT_EQ(tree.keyCount(), limits::kMaxKeyCount - 1);

    // "new\child" needs two keys but only one is free. The whole call is refused, and not even
    // "new" is left behind.
    EXPECT_THROW(tree.createKey("new\\child"), RegistryError);
    EXPECT_FALSE(tree.keyExists("new"));
    EXPECT_NO_THROW(tree.createKey("last"));
    // The tree is now full, so a write that would create a key fails, and the count stays at the
    // cap.
    EXPECT_THROW(tree.writeInteger("one more", "v", 1), RegistryError);
    EXPECT_EQ(tree.keyCount(), limits::kMaxKeyCount);
}

}  // namespace
}  // namespace orvane::registry
