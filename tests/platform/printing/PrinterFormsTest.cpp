// PrinterFormsTest.cpp: the bin codes a spooler's input slots get, and the resolutions read
// from a queue's description.
#include "platform/printing/CupsQueueDescription_p.h"
#include "platform/printing/PrinterForms.h"

#include <gtest/gtest.h>

namespace orvane::printing {
namespace {

// Slot keywords match well-known codes regardless of case, as "lower" gives 2 and "AUTO" gives 7,
// but only whole keywords match, so "Uppers" does not. Each well-known code goes to one slot only:
// "Top" takes 1, so a later "Upper" gets 257. Other slots are numbered in order from 257.
TEST(BinCodesTest, WellKnownSlotsGetTheirCodesAndOthersCountFrom257) {
    struct Case {
        std::vector<std::string> keywords;
        std::vector<std::int32_t> codes;
    };
    const Case cases[] = {
        {{"Upper", "Manual", "BigTray"}, {1, 4, 257}},
        {{"Tray1", "lower", "Tray2", "AUTO", "Envelope"}, {257, 2, 258, 7, 5}},
        {{"Top", "Upper", "OnlyOne"}, {1, 257, 258}},  // one slot per well-known code
        {{"EnvManual", "ManualFeed", "Tractor", "LargeCapacity", "Cassette", "FormSource"},
         {6, 4, 8, 11, 14, 15}},
        {{"Uppers", ""}, {257, 258}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keywords));
        EXPECT_EQ(binCodesForSlots(c.keywords), c.codes);
    }
}

// "600x300dpi" yields its first number, and "118dpcm" converts 118 x 2.54 = 299.72 to 300. A
// missing number or unit, zero, 9601, an overflowing number, a minus sign or trailing text all
// yield 0.
TEST(QueueDescriptionTest, ResolutionChoices) {
    const std::pair<const char*, int> cases[] = {
        {"300dpi", 300}, {"600x300dpi", 600}, {"118dpcm", 300},      {"1200x1200dpi", 1200},
        {"dpi", 0},      {"300", 0},          {"300x", 0},           {"300xdpi", 0},
        {"0dpi", 0},     {"9601dpi", 0},      {"99999999999dpi", 0}, {"300dpi ", 0},
        {"", 0},         {"-300dpi", 0},
    };
    for (const auto& [choice, resolution] : cases)
        EXPECT_EQ(resolutionFromChoice(choice), resolution) << choice;
}

}  // namespace
}  // namespace orvane::printing
