// Tests of the build step that checks strings.tsv and compiles it (orvane_stringtable_compiler):
// a damaged table stops it with the file and line, nothing half-written is left behind, and the
// header of names holds every name.
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class StringTableCompiler : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& contents) {
        const fs::path path = directory() / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // Runs the compiler, writing the names to header(); returns its exit status and fills
    // `output` with what it printed.
    int run(const fs::path& input, const fs::path& generated, std::string& output) {
        const std::string command = std::string("'") + ORVANE_STRINGTABLE_COMPILER + "' '" +
                                    input.string() + "' '" + generated.string() + "' '" +
                                    header().string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return -1;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const fs::path& directory() const { return temporary_.path(); }
    fs::path header() const { return directory() / "Names.h"; }

    orvane::testing::TemporaryDirectory temporary_{"orvane-strtab"};
};

TEST_F(StringTableCompiler, DamagedTableStopsTheBuildNamingFileAndLine) {
    const fs::path input =
        write("damaged.tsv", "# table\n1\tkStrOne\tOne\n2\tkStrTwo\tTwo\n2\tkStrTwo2\tTwo again\n");
    const fs::path generated = directory() / "Data.cpp";
    std::string output;
    EXPECT_EQ(run(input, generated, output), 1);
    EXPECT_NE(output.find("damaged.tsv:4: error: duplicate id 2 (line 3)"), std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(generated));
    EXPECT_FALSE(fs::exists(header()));
    EXPECT_FALSE(fs::exists(directory() / "Data.cpp.tmp"));
}

TEST_F(StringTableCompiler, FailedRunKeepsThePreviousOutput) {
    const fs::path generated = directory() / "Data.cpp";
    std::string output;
    ASSERT_EQ(run(write("good.tsv", "1\tkStrOne\tOne\n"), generated, output), 0) << output;
    const auto before = fs::last_write_time(generated);
    const auto headerBefore = fs::last_write_time(header());

    EXPECT_EQ(run(write("empty.tsv", "# nothing\n"), generated, output), 1);
    EXPECT_NE(output.find("empty.tsv: error: the table holds no entry"), std::string::npos)
        << output;
    EXPECT_EQ(run(directory() / "missing.tsv", generated, output), 1);
    EXPECT_NE(output.find("missing.tsv: error: cannot open the file"), std::string::npos) << output;
    EXPECT_EQ(fs::last_write_time(generated), before);
    EXPECT_EQ(fs::last_write_time(header()), headerBefore);
}

TEST_F(StringTableCompiler, GeneratedSourceHoldsEveryByteOfTheTexts) {
    // Quotes, backslashes, escapes and multi-byte characters must come out as C++ literals
    // that mean the same bytes; a digit after an escaped byte must not join the escape.
    const fs::path generated = directory() / "Data.cpp";
    std::string output;
    ASSERT_EQ(run(write("texts.tsv",
                        "5\tkStrQuote\t\"q\" \\\\ \\t1\n6\tkStrE\t\xC3\xA9"
                        "7\n"),
                  generated, output),
              0)
        << output;
    const std::string text = orvane::testing::readFile(generated);
    EXPECT_NE(text.find("{5, {\"\\\"q\\\" \\\\ \\0111\", 8}}"), std::string::npos) << text;
    EXPECT_NE(text.find("{6, {\"\\303\\2517\", 3}}"), std::string::npos) << text;
    EXPECT_NE(text.find("kOwnStringCount = 2;"), std::string::npos);
}

TEST_F(StringTableCompiler, HeaderNamesEveryIdAndIsRewrittenOnlyWhenANameChanges) {
    const fs::path generated = directory() / "Data.cpp";
    std::string output;
    ASSERT_EQ(
        run(write("names.tsv", "5\tkStrFive\tFive\n70\tkStrSeventy\tSeventy\n"), generated, output),
        0)
        << output;
    const std::string names = orvane::testing::readFile(header());
    EXPECT_NE(names.find("#pragma once"), std::string::npos) << names;
    EXPECT_NE(names.find("inline constexpr int kStrFive = 5;\n"), std::string::npos) << names;
    EXPECT_NE(names.find("inline constexpr int kStrSeventy = 70;\n"), std::string::npos) << names;

    // An edited text leaves the header as it was, so nothing that includes it rebuilds.
    const auto aged = fs::last_write_time(header()) - std::chrono::hours(1);
    fs::last_write_time(header(), aged);
    ASSERT_EQ(run(write("names.tsv", "5\tkStrFive\tFive, edited\n70\tkStrSeventy\tSeventy\n"),
                  generated, output),
              0)
        << output;
    EXPECT_EQ(fs::last_write_time(header()), aged);
    EXPECT_NE(orvane::testing::readFile(generated).find("Five, edited"), std::string::npos);
    // A different name rewrites it.
    ASSERT_EQ(run(write("names.tsv", "5\tkStrFifth\tFive\n"), generated, output), 0) << output;
    EXPECT_NE(orvane::testing::readFile(header()).find("kStrFifth = 5;"), std::string::npos);
}

}  // namespace
