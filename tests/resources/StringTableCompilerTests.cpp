// Tests of the build step that checks strings.tsv and compiles it (orvane_stringtable_compiler):
// a damaged table stops it with the file and line, and nothing half-written is left behind.
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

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

    // Runs the compiler; returns its exit status and fills `output` with what it printed.
    int run(const fs::path& input, const fs::path& generated, std::string& output) {
        const std::string command = std::string("'") + ORVANE_STRINGTABLE_COMPILER + "' '" +
                                    input.string() + "' '" + generated.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return -1;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const fs::path& directory() const { return temporary_.path(); }

    orvane::testing::TemporaryDirectory temporary_{"orvane-strtab"};
};

TEST_F(StringTableCompiler, DamagedTableStopsTheBuildNamingFileAndLine) {
    const fs::path input = write("damaged.tsv", "# table\n1\tOne\n2\tTwo\n2\tTwo again\n");
    const fs::path generated = directory() / "Data.cpp";
    std::string output;
    EXPECT_EQ(run(input, generated, output), 1);
    EXPECT_NE(output.find("damaged.tsv:4: error: duplicate id 2 (line 3)"), std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(generated));
    EXPECT_FALSE(fs::exists(directory() / "Data.cpp.tmp"));
}

TEST_F(StringTableCompiler, FailedRunKeepsThePreviousOutput) {
    const fs::path generated = directory() / "Data.cpp";
    std::string output;
    ASSERT_EQ(run(write("good.tsv", "1\tOne\n"), generated, output), 0) << output;
    const auto before = fs::last_write_time(generated);

    EXPECT_EQ(run(write("empty.tsv", "# nothing\n"), generated, output), 1);
    EXPECT_NE(output.find("empty.tsv: error: the table holds no entry"), std::string::npos)
        << output;
    EXPECT_EQ(run(directory() / "missing.tsv", generated, output), 1);
    EXPECT_NE(output.find("missing.tsv: error: cannot open the file"), std::string::npos)
        << output;
    EXPECT_EQ(fs::last_write_time(generated), before);
}

TEST_F(StringTableCompiler, GeneratedSourceHoldsEveryByteOfTheTexts) {
    // Quotes, backslashes, escapes and multi-byte characters must come out as C++ literals
    // that mean the same bytes; a digit after an escaped byte must not join the escape.
    const fs::path generated = directory() / "Data.cpp";
    std::string output;
    ASSERT_EQ(run(write("texts.tsv", "5\t\"q\" \\\\ \\t1\n6\t\xC3\xA9" "7\n"), generated,
                  output),
              0)
        << output;
    const std::string text = orvane::testing::readFile(generated);
    EXPECT_NE(text.find("{5, {\"\\\"q\\\" \\\\ \\0111\", 8}}"), std::string::npos) << text;
    EXPECT_NE(text.find("{6, {\"\\303\\2517\", 3}}"), std::string::npos) << text;
    EXPECT_NE(text.find("kOwnStringCount = 2;"), std::string::npos);
}

}  // namespace
