// BandsTest.cpp: reports kept as JSON (tests/fixtures/reports) built into finished pages and
// checked object by object: which band printed on which sheet, where, with which text.
#include "engine/core/model/TrgPage.h"
#include "tests/engine/build/BuildFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

class BandsTest : public BuildFixture {
protected:
    std::int32_t usableTop() { return report_->Pages[0].UsableTop(); }
    std::int32_t usableLeft() { return report_->Pages[0].UsableLeft(); }
};

TEST_F(BandsTest, ObjectsOnBoundariesChainedBandsAndTouchingHeaders) {
    compose("band-membership.json");
    const std::int32_t top = usableTop();
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    // The text on the boundary of title and page header belongs to the title (the lower type);
    // the header touching the first data band is not its header, and goes to the second band,
    // which prints with the first for every record and starts no loop of its own.
    EXPECT_THAT(sheets[0],
                ElementsAre(Printed{20, top + 10, "Title"}, Printed{20, top + 40, "Boundary"},
                            Printed{20, top + 45, "Header"}, Printed{20, top + 62, "First 1"},
                            Printed{20, top + 82, "Second"}, Printed{20, top + 102, "First 2"},
                            Printed{20, top + 122, "Second"}, Printed{20, top + 142, "First 3"},
                            Printed{20, top + 162, "Second"}));
}

TEST_F(BandsTest, NestedGroupsCloseInnermostFirstSeeingTheirLastRecord) {
    addSource("Sales", [] {
        return std::vector<Row>{
            {{"Region", "North"}, {"City", "Oslo"}, {"Street", "A"}, {"Amount", "1"}},
            {{"Region", "North"}, {"City", "Oslo"}, {"Street", "A"}, {"Amount", "2"}},
            {{"Region", "North"}, {"City", "Oslo"}, {"Street", "B"}, {"Amount", "4"}},
            {{"Region", "North"}, {"City", "Bergen"}, {"Street", "C"}, {"Amount", "8"}},
            {{"Region", "South"}, {"City", "Rome"}, {"Street", "D"}, {"Amount", "16"}}};
    });
    compose("nested-groups.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(textsOf(sheets[0]),
                ElementsAre("Region North", "City Oslo", "Street A", "Sale A 1", "Sale A 2",
                            "End A 3",  // a street change closes the street only
                            "Street B", "Sale B 4", "End B 4",
                            "End Oslo 7",  // a city change closes street, then city
                            "City Bergen", "Street C", "Sale C 8", "End C 8", "End Bergen 8",
                            "End North 15 of 4",  // a region change closes all three
                            "Region South", "City Rome", "Street D", "Sale D 16", "End D 16",
                            "End Rome 16", "End South 16 of 1"));
}

class MasterDetailTest : public BandsTest {
protected:
    void SetUp() override {
        BandsTest::SetUp();
        addSource("Customers", [this] {
            std::vector<Row> rows;
            for (const auto& [customer, items] : customers_)
                rows.push_back({{"Customer", customer}});
            return rows;
        });
        addSource("Items", [this] {
            std::vector<Row> rows;
            const std::string customer =
                Engine().GlobalVariables().GetVariable("Customer").asString();
            for (const auto& [name, items] : customers_)
                if (name == customer)
                    for (const std::string& item : items) rows.push_back({{"Item", item}});
            return rows;
        });
        compose("master-detail.json");
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> customers_{
        {"Ann", {"pen", "ink"}}, {"Bob", {}}, {"Cid", {"cap"}}};
};

TEST_F(MasterDetailTest, AMasterWithoutDetailsIsLeftOutWithItsHeaders) {
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(
        textsOf(sheets[0]),
        ElementsAre("Customers", "Customer Ann", "Items of Ann", "Item pen", "Item ink", "Items 2",
                    "Customer Cid", "Items of Cid", "Item cap", "Items 1", "Customers 2"));
}

TEST_F(MasterDetailTest, PrintIfSubsetEmptyKeepsTheMaster) {
    report_->Pages[0].FindObject("Customer")->Flags |= kBandPrintIfSubsetEmpty;
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    const auto texts = textsOf(sheets[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Customer Bob"), texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Items of Bob"), 0);
    EXPECT_EQ(texts.back(), "Customers 3");
}

TEST_F(MasterDetailTest, AnEmptyMasterSetSkipsThePageUnlessPrintIfEmpty) {
    customers_.clear();
    EXPECT_THAT(build(), ElementsAre(ElementsAre(Printed{20, usableTop() + 2, "Customers"},
                                                 Printed{20, usableTop() + 22, "Customers 0"})));
    report_->PrintIfEmpty = false;
    EXPECT_TRUE(build().empty());
}

TEST_F(BandsTest, ColumnFootersEndEveryColumnButNotTheSummary) {
    compose("page-columns.json");
    const auto sheets = build();
    ASSERT_GE(sheets.size(), 2u);
    int record = 1;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE("sheet " + std::to_string(s + 1));
        const auto texts = textsOf(sheets[s]);
        const auto count = [&texts](const char* text) {
            return std::count(texts.begin(), texts.end(), text);
        };
        const bool last = s + 1 == sheets.size();
        // The page header from the second sheet on, first of all; no footer on the last.
        EXPECT_EQ(count("Page header"), s == 0 ? 0 : 1);
        if (s > 0) {
            EXPECT_EQ(texts.front(), "Page header");
        }
        EXPECT_EQ(count(("Footer " + std::to_string(s + 1)).c_str()), last ? 0 : 1);
        // Two columns: two column headers, and a column footer at the end of each column.
        const auto columnsUsed = count("Column header");
        EXPECT_EQ(count("Column footer"), columnsUsed);
        EXPECT_EQ(count("Summary"), last ? 1 : 0);
        for (const Printed& printed : sheets[s]) {
            if (printed.text.rfind("Record ", 0) == 0) {
                EXPECT_EQ(printed.text, "Record " + std::to_string(record));
                ++record;
            }
        }
        // The second column starts at the column offset, at the top of the columns.
        std::set<std::int32_t> lefts;
        for (const Printed& printed : sheets[s])
            if (printed.text == "Column header") lefts.insert(printed.left);
        EXPECT_EQ(static_cast<std::int64_t>(lefts.size()), columnsUsed);
    }
    EXPECT_EQ(record, 21);
    EXPECT_EQ(textsOf(sheets.back()).back(), "Summary");
}

TEST_F(BandsTest, ABreakedBandTallerThanAPageGoesOnOverSheetsInWholeLines) {
    std::string lines;
    for (int i = 1; i <= 150; ++i)
        lines += (i > 1 ? "\r\n" : "") + std::string("Line ") + std::to_string(i);
    Engine().GlobalVariables().SetVariable("Lines", Value::string(lines));
    compose("breaked-band.json");
    const auto sheets = build();
    ASSERT_GE(sheets.size(), 3u);
    int expected = 1;
    for (const Sheet& sheet : sheets) {
        ASSERT_EQ(sheet.size(), 1u);
        std::string text = sheet[0].text + "|";
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('|', at);
            EXPECT_EQ(text.substr(at, end - at), "Line " + std::to_string(expected++));
            at = end + 1;
        }
    }
    EXPECT_EQ(expected, 151);
}

TEST_F(BandsTest, RecordColumnsPrintThreeRecordsSideBySide) {
    compose("record-columns.json");
    const std::int32_t top = usableTop();
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(sheets[0],
                ElementsAre(Printed{20, top + 2, "Card 1"}, Printed{180, top + 2, "Card 2"},
                            Printed{340, top + 2, "Card 3"}, Printed{20, top + 32, "Card 4"},
                            Printed{180, top + 32, "Card 5"}, Printed{340, top + 32, "Card 6"},
                            Printed{20, top + 62, "Card 7"}, Printed{20, top + 92, "After"}));
}

TEST_F(BandsTest, NewPageFromABandScriptComesBeforeTheBand) {
    compose("script-new-page.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(textsOf(sheets[0]), ElementsAre("Row 1", "Row 2"));
    EXPECT_THAT(textsOf(sheets[1]), ElementsAre("Row 3", "Row 4", "Row 5"));
    EXPECT_EQ(sheets[1][0].top, usableTop() + 2);
}

TEST_F(BandsTest, InvisibleBandsAccumulateOnlyWhereAskedButCountEveryRecord) {
    compose("invisible-aggregates.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    // SUM of LINE# over the 4 shown records; COUNT of the hidden band's 3 records 0 without
    // the flag, 3 with it.
    EXPECT_THAT(textsOf(sheets[0]),
                ElementsAre("Shown 1", "Shown 2", "Shown 3", "Shown 4", "Sum 10", "Counts 0 3"));
}

TEST_F(BandsTest, ASubReportGoesOnToTheNextSheetAndTheNextPageAppends) {
    compose("sub-report.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 2u);
    const auto first = textsOf(sheets[0]);
    const auto second = textsOf(sheets[1]);
    EXPECT_EQ(first[0], "Intro");
    EXPECT_EQ(first[1], "Holder");
    EXPECT_EQ(first[2], "Sub 1");
    // The sub-report's rows lie beside the holder's text, at the sub-report's left.
    EXPECT_EQ(sheets[0][2].left, 300 + 20);
    EXPECT_EQ(sheets[0][2].top, sheets[0][1].top + 2);
    // The rest goes on at the top of the next sheet; every row once, in order.
    std::vector<std::string> rows;
    for (const auto* texts : {&first, &second})
        for (const std::string& text : *texts)
            if (text.rfind("Sub ", 0) == 0) rows.push_back(text);
    ASSERT_EQ(rows.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)], "Sub " + std::to_string(i + 1));
    EXPECT_EQ(sheets[1][0].top, usableTop() + 2);
    // The third report page continues on the second sheet, below the sub-report.
    EXPECT_EQ(second.back(), "Next page");
    EXPECT_GT(sheets[1].back().top, sheets[1][sheets[1].size() - 2].top);
}

TEST_F(BandsTest, ShowBandPrintsFromTheScriptOfAReplayedSubReportBand) {
    compose("show-band.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    // The script runs before its band prints; the band it shows prints at once, in place.
    EXPECT_THAT(textsOf(sheets[0]), ElementsAre("Holder", "Extra", "Sub 1", "Extra", "Sub 2"));
}

TEST_F(BandsTest, StopReportEndsTheBuildWherePrintingGot) {
    compose("stop-report.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(textsOf(sheets[0]), ElementsAre("Row 1", "Row 2"));
    EXPECT_TRUE(report_->Terminated);
}

TEST_F(BandsTest, OverlaysRepeatedHeadersAndChildBandsOnEverySheet) {
    compose("repeat-and-child.json");
    const std::int32_t top = usableTop();
    std::vector<std::string> events;
    report_->OnBeginPage = [&](std::int32_t page) {
        events.push_back("begin " + std::to_string(page));
    };
    report_->OnEndPage = [&](std::int32_t page) {
        events.push_back("end " + std::to_string(page));
    };
    const auto sheets = build();
    ASSERT_GE(sheets.size(), 2u);
    std::vector<std::string> records;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE("sheet " + std::to_string(s + 1));
        // The overlay at its place on the page, then the header at the top of every sheet,
        // also when a child band started the sheet.
        ASSERT_GE(sheets[s].size(), 3u);
        EXPECT_EQ(sheets[s][0], (Printed{400, 600, "Overlay"}));
        EXPECT_EQ(sheets[s][1], (Printed{20, top + 2, "Header"}));
        for (std::size_t i = 2; i < sheets[s].size(); ++i) records.push_back(sheets[s][i].text);
    }
    // Each record followed by its child band.
    ASSERT_EQ(records.size(), 120u);
    for (std::size_t i = 0; i < 60; ++i) {
        EXPECT_EQ(records[2 * i], "Row " + std::to_string(i + 1));
        EXPECT_EQ(records[2 * i + 1], "child");
    }
    // Every sheet begins and ends once, in order.
    ASSERT_EQ(events.size(), 2 * sheets.size()) << ::testing::PrintToString(events);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_EQ(events[2 * s], "begin " + std::to_string(s));
        EXPECT_EQ(events[2 * s + 1], "end " + std::to_string(s));
    }
}

TEST_F(BandsTest, AStretchedBandGrowsWithItsTextAndStretchesOnlyStretchedObjects) {
    Engine().GlobalVariables().SetVariable("Lines", Value::string("one\r\ntwo\r\nthree\r\nfour"));
    compose("stretched-band.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& sheet = sheets[0];
    ASSERT_EQ(sheet.size(), 7u);  // two records of three objects, then the footer
    const Printed& text = sheet[0];
    const Printed& frame = sheet[1];
    const Printed& fixed = sheet[2];
    EXPECT_EQ(text.text, "one|two|three|four");
    EXPECT_GT(text.height, 16);  // four lines need more than the designed height
    // The band is as tall as the text: the frame reaches its bottom, the text that does not
    // stretch keeps its height, and the next record starts below.
    EXPECT_EQ(frame.top + frame.height, text.top + text.height);
    EXPECT_EQ(fixed.height, 16);
    EXPECT_EQ(sheet[3].top, frame.top + frame.height + 2);
    EXPECT_EQ(sheet.back().text, "After");
}

TEST_F(BandsTest, AGroupThatAsksForANewPageStartsEach) {
    addSource("Sales", [] {
        return std::vector<Row>{{{"City", "Oslo"}, {"Amount", "1"}},
                                {{"City", "Oslo"}, {"Amount", "2"}},
                                {{"City", "Rome"}, {"Amount", "3"}}};
    });
    compose("group-new-page.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(textsOf(sheets[0]), ElementsAre("City Oslo", "Sale 1", "Sale 2"));
    EXPECT_THAT(textsOf(sheets[1]), ElementsAre("City Rome", "Sale 3"));
    EXPECT_EQ(sheets[1][0].top, usableTop() + 2);
}

TEST_F(BandsTest, CrossBandCellsPrintOncePerColumn) {
    compose("cross-bands.json");
    const std::int32_t top = usableTop();
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(sheets[0],
                ElementsAre(Printed{20, top + 2, "Row 1"}, Printed{200, top + 2, "1.1"},
                            Printed{260, top + 2, "1.2"}, Printed{320, top + 2, "1.3"},
                            Printed{20, top + 22, "Row 2"}, Printed{200, top + 22, "2.1"},
                            Printed{260, top + 22, "2.2"}, Printed{320, top + 22, "2.3"}));
}

TEST_F(BandsTest, CrossColumnsThatDoNotFitGoOnToTheNextSheetAfterTheRepeatedHeader) {
    compose("cross-overflow.json");
    const std::int32_t right = report_->Pages[0].UsableRight();
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 2u);
    for (const Sheet& sheet : sheets) {
        // No cell runs past the usable right edge.
        for (const Printed& printed : sheet)
            if (printed.text != "head" && printed.text.rfind("Row ", 0) != 0) {
                EXPECT_LE(printed.left + 100, right) << printed;
            }
    }
    // Every cell of both rows once, over the two sheets, at its row's height.
    std::vector<std::string> cells;
    for (const Sheet& sheet : sheets)
        for (const Printed& printed : sheet)
            if (printed.text.find('.') != std::string::npos) cells.push_back(printed.text);
    ASSERT_EQ(cells.size(), 20u);
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 10; ++column)
            EXPECT_NE(std::find(cells.begin(), cells.end(),
                                std::to_string(row) + "." + std::to_string(column)),
                      cells.end());
    // The second sheet starts with the repeated cross header at the left edge.
    const auto second = textsOf(sheets[1]);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "head");
    EXPECT_EQ(sheets[1][0].left, usableLeft());
}

TEST_F(BandsTest, AnInvisibleBandPrintsItsChildWhenAskedTo) {
    compose("invisible-with-child.json");
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(textsOf(sheets[0]), ElementsAre("child of 1", "child of 2"));
}

TEST_F(BandsTest, ScriptsMoveTheNextBandToANewColumnOrFurtherDown) {
    compose("script-column-and-cury.json");
    const std::int32_t top = usableTop();
    const TrgPage& page = report_->Pages[0];
    const std::int32_t columnWidth = (page.UsableRight() - page.UsableLeft() - 20) / 2;
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    // Record 2 opens the second column at the top; record 3 prints 100 units lower than it
    // would.
    EXPECT_THAT(sheets[0], ElementsAre(Printed{20, top + 2, "Row 1"},
                                       Printed{20 + columnWidth + 20, top + 2, "Row 2"},
                                       Printed{20 + columnWidth + 20, top + 122, "Row 3"}));
}

}  // namespace
}  // namespace orvane::testing
