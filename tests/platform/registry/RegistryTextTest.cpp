// The `.reg` text of a hive: the exact bytes written, what the reader accepts besides, and a
// table of damaged inputs, each reported with the file and line.
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryLimits.h"
#include "platform/registry/RegistryText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orvane::registry {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::string_literals;

// Used only in error messages, since parseHiveText reads from a string.
const std::filesystem::path kFile = "/reg/HKEY_CURRENT_USER.reg";

// Every ancestor key gets its own section, each section ends with a blank line, and values follow
// "@" first and then the other names in sorted order. 640 is written as dword:00000280. -1 is
// written as its 32-bit two's complement, ffffffff. Quotes and backslashes in names and data are
// escaped with a backslash.
TEST(RegistryTextTest, WritesTheExactExportSyntax) {
    RegistryTree tree;
    const std::string form = "Software\\Tavrix\\Designer\\Form\\TrgDesignerForm";
    tree.writeInteger(form, "Width", 640);
    tree.writeInteger(form, "XPosition", -1);
    tree.writeString(form, "", "C:\\Path \"quoted\" — ü");
    tree.writeString(form, "DockName", "");
    tree.writeString(form, "Say \"hi\"\\", "x");
    tree.createKey("Software\\Tavrix\\Designer\\ToolBar\\Panel1");
    tree.createKey("Software\\Tavrix\\Designer\\_Last");
    // "form" is found as "Form", and the first spelling is the one written.
    tree.createKey("Software\\Tavrix\\Designer\\form\\Other");  // joins the existing "Form"

    EXPECT_EQ(formatHiveText(tree, Hive::CurrentUser),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix\\Designer]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix\\Designer\\Form]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix\\Designer\\Form\\Other]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix\\Designer\\Form\\TrgDesignerForm]\n"
              "@=\"C:\\\\Path \\\"quoted\\\" — ü\"\n"
              "\"DockName\"=\"\"\n"
              "\"Say \\\"hi\\\"\\\\\"=\"x\"\n"
              "\"Width\"=dword:00000280\n"
              "\"XPosition\"=dword:ffffffff\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix\\Designer\\ToolBar]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix\\Designer\\ToolBar\\Panel1]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tavrix\\Designer\\_Last]\n"
              "\n");
}

// An empty tree writes only the header and a blank line. A zero-byte text parses to an empty tree,
// unlike a text that holds only a byte-order mark.
TEST(RegistryTextTest, EmptyHiveAndHiveRootValues) {
    RegistryTree tree;
    EXPECT_EQ(formatHiveText(tree, Hive::ClassesRoot), "Windows Registry Editor Version 5.00\n\n");
    EXPECT_TRUE(parseHiveText("", Hive::ClassesRoot, kFile).empty());

    tree.writeString("", "", "root");
    tree.createKey("A");
    const std::string text = formatHiveText(tree, Hive::ClassesRoot);
    // Values of the hive root go in a section named by the bare hive name, with no backslash.
    EXPECT_EQ(text,
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CLASSES_ROOT]\n@=\"root\"\n\n"
              "[HKEY_CLASSES_ROOT\\A]\n\n");
    EXPECT_EQ(parseHiveText(text, Hive::ClassesRoot, kFile).readString("", ""), "root");
}

TEST(RegistryTextTest, WrittenTextReadsBackToTheSameTree) {
    RegistryTree tree;
    // These strings look like the file's own syntax: key headers, value lines, comments, dword
    // data, and bare or doubled backslashes. Each is used both as a value name and as its data.
    const std::string strings[] = {
        "",
        "plain",
        "\\",
        "\\\\server\\share\\",
        "\"",
        "\\\"",
        "a\"b\\c\"",
        "tab\there",
        "Zürich — 東京 🙂",
        "  padded  ",
        "[not a key]",
        "@=\"x\"",
        ";",
        "dword:00000001",
    };
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        tree.writeString("Strings\\" + std::to_string(i), strings[i], strings[i]);
    }
    // Zero, small numbers and both 32-bit extremes check the signed-to-hex conversion in both
    // directions.
    const std::int32_t numbers[] = {0, 1, 42, -1, INT32_MIN, INT32_MAX};
    for (std::int32_t number : numbers) {
        tree.writeInteger("Numbers", "n" + std::to_string(number), number);
    }
    tree.createKey("Key ]with] brackets \"and\" quotes\\ end ");

    const std::string text = formatHiveText(tree, Hive::CurrentUser);
    const RegistryTree reread = parseHiveText(text, Hive::CurrentUser, kFile);
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        SCOPED_TRACE(strings[i]);
        EXPECT_EQ(reread.readString("Strings\\" + std::to_string(i), strings[i]), strings[i]);
    }
    for (std::int32_t number : numbers) {
        EXPECT_EQ(reread.readInteger("Numbers", "n" + std::to_string(number)), number);
    }
    EXPECT_TRUE(reread.keyExists("Key ]with] brackets \"and\" quotes\\ end "));
    // Formatting the re-read tree must give identical bytes, so write and read together change
    // nothing.
    EXPECT_EQ(formatHiveText(reread, Hive::CurrentUser), text);
}

TEST(RegistryTextTest, ReaderAcceptsCrlfBomCommentsLooseSpacingAndRepeatedKeys) {
    // A byte-order mark, CRLF endings, a ';' comment, a lower-case hive name, spaces after ']',
    // indentation and a trailing tab, upper-case DWORD, and short hex digits. The same key also
    // appears three times in different case.
    const std::string text =
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
        "; written by hand\r\n"
        "[hkey_current_user\\A\\B\\C]  \r\n"
        "\"Short\"=dword:2A\r\n"
        "   @=\"default\"\t\r\n"
        "[HKEY_CURRENT_USER\\a]\r\n"
        "\"upper\"=DWORD:FFFFFFFF\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\A\\b\\c]\r\n"
        "\"short\"=dword:0\r\n";
    const RegistryTree tree = parseHiveText(text, Hive::CurrentUser, kFile);

    EXPECT_THAT(tree.subkeyNames(""), ElementsAre("A"));
    EXPECT_THAT(tree.subkeyNames("A"), ElementsAre("B"));
    // Repeated sections merge into one key. The later "short" overwrites the earlier "Short"
    // (0x2A) with 0 but keeps the first spelling, as the name list shows.
    EXPECT_EQ(tree.readInteger("A\\B\\C", "Short"), 0);
    EXPECT_THAT(tree.valueNames("A\\B\\C"), ElementsAre("", "Short"));
    EXPECT_EQ(tree.readString("A\\B\\C", ""), "default");
    EXPECT_EQ(tree.readInteger("A", "upper"), -1);
}

// One damaged input: its label, the text, the 1-based line the error must name, and a piece of the
// expected detail().
struct DamagedText {
    const char* what;
    std::string text;
    std::size_t line;
    const char* message;
};

std::string withHeader(const std::string& body) {
    return "Windows Registry Editor Version 5.00\n\n" + body;
}

std::vector<DamagedText> damagedTexts() {
    std::string deepKey = "[HKEY_CURRENT_USER";
    // The loop adds kMaxKeyDepth + 1 components, one more than the limit.
    for (std::size_t depth = 0; depth <= limits::kMaxKeyDepth; ++depth) deepKey += "\\k";
    deepKey += "]\n";
    return {
        {"no header", "[HKEY_CURRENT_USER\\A]\n", 1, "missing header line"},
        {"blank first line", "\nWindows Registry Editor Version 5.00\n", 1, "missing header line"},
        {"old header", "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n", 1, "missing header line"},
        {"only a byte-order mark", "\xEF\xBB\xBF", 1, "missing header line"},
        {"UTF-16 text", "\xFF\xFEW\0i\0"s, 1, "UTF-16"},
        {"value before any key", withHeader("\"a\"=\"b\"\n"), 3, "value line before any key"},
        {"unterminated string", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=\"b\n"), 4,
         "unterminated string"},
        {"unterminated name", withHeader("[HKEY_CURRENT_USER\\A]\n\"a=\"b\"\n"), 4, "expected '='"},
        {"backslash at line end", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=\"b\\\n"), 4,
         "unterminated string"},
        {"bad escape", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=\"b\\n\"\n"), 4,
         "bad escape sequence '\\n'"},
        {"text after the string", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=\"b\"c\n"), 4,
         "unexpected text 'c'"},
        {"no equals sign", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\" \"b\"\n"), 4, "expected '='"},
        {"dword not hex", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=dword:12g4\n"), 4,
         "malformed dword"},
        {"dword too long", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=dword:123456789\n"), 4,
         "malformed dword"},
        {"dword empty", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=dword:\n"), 4, "malformed dword"},
        {"dword with sign", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=dword:-1\n"), 4,
         "malformed dword"},
        {"binary value", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,02\n"), 4,
         "unsupported value type 'hex'"},
        {"expandable string", withHeader("[HKEY_CURRENT_USER\\A]\n@=hex(2):41,00\n"), 4,
         "unsupported value type 'hex(2)'"},
        {"value deletion", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=-\n"), 4, "value deletion"},
        {"unknown data", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=42\n"), 4,
         "unrecognised value data"},
        {"unknown line", withHeader("[HKEY_CURRENT_USER\\A]\nGarbage\n"), 4, "unrecognised line"},
        {"key deletion", withHeader("[-HKEY_CURRENT_USER\\A]\n"), 3, "key deletion"},
        {"unclosed key", withHeader("[HKEY_CURRENT_USER\\A\n"), 3, "no closing ']'"},
        {"other hive", withHeader("[HKEY_CLASSES_ROOT\\A]\n"), 3, "is not under HKEY_CURRENT_USER"},
        {"hive name prefix only", withHeader("[HKEY_CURRENT_USERS\\A]\n"), 3, "is not under"},
        {"empty key name", withHeader("[HKEY_CURRENT_USER\\A\\\\B]\n"), 3, "empty key name"},
        {"key path too deep", withHeader(deepKey), 3, "deeper than"},
        {"NUL in a string", withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=\"x\0y\"\n"s), 4, "NUL"},
        {"line too long",
         withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=\"" + std::string(limits::kMaxLineLength, 'x') +
                    "\"\n"),
         4, "longer than"},
        {"string too long",
         withHeader("[HKEY_CURRENT_USER\\A]\n\"a\"=\"" +
                    std::string(limits::kMaxStringLength + 1, 'x') + "\"\n"),
         4, "longer than"},
    };
}

TEST(RegistryTextTest, DamagedTextNamesTheFileAndLine) {
    // Each row must throw a RegistryError naming kFile and the expected line, with the "file:line:
    // " prefix in what() and the specific message in detail().
    for (const DamagedText& damaged : damagedTexts()) {
        SCOPED_TRACE(damaged.what);
        try {
            (void)parseHiveText(damaged.text, Hive::CurrentUser, kFile);
            ADD_FAILURE() << "no error";
        } catch (const RegistryError& error) {
            EXPECT_EQ(error.file(), kFile);
            EXPECT_EQ(error.line(), damaged.line);
            EXPECT_THAT(error.what(),
                        HasSubstr(kFile.string() + ":" + std::to_string(damaged.line) + ": "));
            EXPECT_THAT(error.detail(), HasSubstr(damaged.message));
        }
    }
}

TEST(RegistryTextTest, TooManyKeysIsAnErrorAtTheFirstKeyOverTheLimit) {
    std::string text = withHeader("");
    for (std::size_t i = 0; i <= limits::kMaxKeyCount; ++i) {
        text += "[HKEY_CURRENT_USER\\" + std::to_string(i) + "]\n";
    }
    try {
        (void)parseHiveText(text, Hive::CurrentUser, kFile);
        FAIL() << "no error";
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.line(), 3 + limits::kMaxKeyCount);
        EXPECT_THAT(error.detail(), HasSubstr("at most"));
    }
}

}  // namespace
}  // namespace orvane::registry
