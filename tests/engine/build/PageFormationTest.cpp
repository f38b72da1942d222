// PageFormationTest.cpp: reports designed in code built into finished pages: sheets filled
// with records, headers and footers; groups over the report's own dataset.
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/MemoWrapping.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/data/DataAccess.h"
#include "engine/data/TrgDataset.h"
#include "tests/engine/build/BuildFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

class PageFormationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        InstallReportBuilding();
        page_ = &report_.Pages.Add();
    }
    void TearDown() override { FinalizeEngine(); }

    TrgBandView& band(std::uint16_t type, std::int32_t top, std::int32_t height,
                      const std::string& source = {}) {
        auto view = std::make_unique<TrgBandView>();
        view->FrameTyp = type;
        view->Top = top;
        view->Height = height;
        view->Width = 500;
        view->Flags = static_cast<std::uint16_t>(view->Flags & ~kFlagStretched);
        view->CustomFormat = source;
        view->SetName("Band" + std::to_string(++bands_));
        return static_cast<TrgBandView&>(page_->Objects.Add(std::move(view)));
    }
    TrgMemoView& text(std::int32_t top, const std::string& line, std::int32_t left = 40) {
        auto view = std::make_unique<TrgMemoView>();
        view->Top = top;
        view->Left = left;
        view->Width = 300;
        view->Height = 16;
        view->Memo = {line};
        view->SetName("Memo" + std::to_string(++texts_));
        return static_cast<TrgMemoView&>(page_->Objects.Add(std::move(view)));
    }

    // Builds the report (the design is restored afterwards: pages and objects are new).
    std::vector<Sheet> build() {
        EXPECT_TRUE(report_.Prepare());
        EXPECT_FALSE(Engine().ErrorOccurred) << Engine().ErrorMessage;
        return finishedSheets(report_);
    }

    TrgReport report_;
    TrgPage* page_ = nullptr;
    int bands_ = 0;
    int texts_ = 0;
};

TEST_F(PageFormationTest, TitleRecordsAndSummaryFillSheetsWithHeadersAndFooters) {
    const std::int32_t top = page_->UsableTop();
    const std::int32_t bottom = page_->UsableBottom();
    band(kBandReportTitle, 0, 30);
    text(5, "Title");
    band(kBandPageHeader, 40, 20).Flags = 0;  // not on the first sheet
    text(42, "Header");
    band(kBandMasterData, 80, 20, "60");
    text(82, "Row [LINE#]");
    band(kBandReportSummary, 120, 20);
    text(122, "Count [COUNT(Band3)]");
    band(kBandPageFooter, 160, 20);
    text(162, "Page [PAGE#]");

    const auto sheets = build();
    ASSERT_GE(sheets.size(), 2u);
    // First sheet: the title at the usable top, no page header, records below it.
    EXPECT_EQ(sheets[0][0], (Printed{40, top + 5, "Title"}));
    EXPECT_EQ(sheets[0][1], (Printed{40, top + 30 + 2, "Row 1"}));
    // Every record once, in order; each sheet ends with its footer at the bottom.
    int expected = 1;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE(s);
        for (const Printed& printed : sheets[s])
            if (printed.text.rfind("Row ", 0) == 0) {
                EXPECT_EQ(printed.text, "Row " + std::to_string(expected++));
            }
        EXPECT_EQ(sheets[s].back().text, "Page " + std::to_string(s + 1));
        EXPECT_EQ(sheets[s].back().top, bottom - 20 + 2);
        if (s > 0) {
            EXPECT_EQ(sheets[s][0], (Printed{40, top + 2, "Header"}));
        }
    }
    EXPECT_EQ(expected, 61);
    // The summary follows the last record on the last sheet, before its footer.
    const auto& last = sheets.back();
    EXPECT_EQ(last[last.size() - 2].text, "Count 60");
}

TEST_F(PageFormationTest, APageHeaderTallerThanTheSheetPrintsWithoutEndlessPages) {
    band(kBandPageHeader, 0, 5000);
    text(2, "Header");
    band(kBandMasterData, 5000, 20, "3");
    text(5002, "Row [LINE#]");
    const auto sheets = build();
    // The header fills each sheet it starts, so each row overflows onto sheets of its own; what
    // matters is that the build ends with every row printed.
    ASSERT_GE(sheets.size(), 2u);
    ASSERT_LE(sheets.size(), 10u);
    int rows = 0;
    for (const Sheet& sheet : sheets)
        for (const Printed& printed : sheet) rows += printed.text.rfind("Row ", 0) == 0;
    EXPECT_EQ(rows, 3);
}

// Records of cities, reached as the global variable City through the report's dataset.
class GroupedRecords {
public:
    GroupedRecords(TrgReport& report, std::vector<std::string> cities)
        : cities_(std::move(cities)) {
        dataset_.RangeEnd = TRangeEnd::reCount;
        dataset_.RangeEndCount = static_cast<std::int32_t>(cities_.size());
        const auto publish = [this](TrgDataset& dataset) {
            const auto index = static_cast<std::size_t>(dataset.RecNo);
            if (index < cities_.size())
                Engine().GlobalVariables().SetVariable("City", Value::string(cities_[index]));
        };
        dataset_.OnFirst = publish;
        dataset_.OnNext = publish;
        dataset_.OnPrior = publish;
        report.SetDataset(&dataset_);
    }

private:
    std::vector<std::string> cities_;
    TrgUserDataset dataset_;
};

TEST_F(PageFormationTest, GroupFootersSeeTheLastRecordOfTheirGroup) {
    GroupedRecords records(report_, {"Oslo", "Oslo", "Rome", "Rome", "Rome", "Turin"});
    band(kBandGroupHeader, 0, 20, "City");
    text(2, "City [City]");
    band(kBandMasterData, 30, 20);
    text(32, "[City] [LINE#]");
    band(kBandGroupFooter, 60, 20);
    text(62, "Count [COUNT(Band2)] last [City]");

    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    std::vector<std::string> texts;
    for (const Printed& printed : sheets[0]) texts.push_back(printed.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "City Oslo", "Oslo 1", "Oslo 2", "Count 2 last Oslo",            //
                         "City Rome", "Rome 1", "Rome 2", "Rome 3", "Count 3 last Rome",  //
                         "City Turin", "Turin 1", "Count 1 last Turin"}));
    // Each band below the one before it.
    for (std::size_t i = 1; i < sheets[0].size(); ++i)
        EXPECT_EQ(sheets[0][i].top - sheets[0][i - 1].top, 20) << i;
}

}  // namespace
}  // namespace orvane::testing
