// FieldInsertionTest.cpp: database fields put on a report page: the layouts of "Insert DB
// fields" (horizontal, vertical, headers, bands, a row too wide for the page) and a field
// dropped on the surface.
#include "tests/designer/SurfaceFixture.h"

#include "designer/DesignFieldInsertion.h"
#include "designer/DesignInsertion.h"
#include "engine/core/model/TrgMemoView.h"

#include <map>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

class FieldInsertionTest : public SurfaceFixture {
protected:
    void SetUp() override {
        SurfaceFixture::SetUp();
        DesignLastUsed() = {};
        Engine().CurrentReport = report_.get();
        surface_->Report = report_.get();
        measures_.GridSize = 8;
        measures_.TextWidth = [](const std::string& text) { return int(text.size()) * 7; };
        measures_.DisplayWidth = [this](const std::string&, const std::string& field) {
            return widths_.count(field) ? widths_.at(field) : 0;
        };
    }
    std::vector<TrgView*> insert(TrgInsertFieldsRequest request) {
        return InsertDBFields(*page_, report_.get(), request, measures_);
    }

    TrgFieldMeasures measures_;
    std::map<std::string, int> widths_{{"Name", 20}, {"Id", 300}};
};

TEST_F(FieldInsertionTest, HorizontalRowWithHeadersAndBands) {
    const int left = page_->UsableLeft();
    const int top = page_->UsableTop();
    const std::vector<TrgView*> made = insert({"Orders", {"Name", "Id"}, true, true, true});
    ASSERT_EQ(made.size(), 6u);  // two headers, two data objects, page header, master data
    const auto& nameHeader = dynamic_cast<TrgMemoView&>(*made[0]);
    EXPECT_THAT(nameHeader.Memo, ElementsAre("Name"));
    EXPECT_EQ(nameHeader.Font.Style, fsBold);
    EXPECT_EQ(rectOf(nameHeader), std::make_tuple(left, top, 49 / 8 * 8, 18));  // "Name   "
    // 20 "=" of 7 units cut to the grid; below its header by 72.
    EXPECT_THAT(made[1]->Memo, ElementsAre("[Orders.\"Name\"]"));
    EXPECT_EQ(rectOf(*made[1]), std::make_tuple(left, top + 72, 136, 18));
    // Id's display width 300 is unknown: 6 characters. The next column starts a grid step on.
    EXPECT_EQ(made[2]->Left, left + 8 + 136);
    EXPECT_EQ(made[3]->Width, 40);
    EXPECT_EQ(made[4]->FrameTyp, kBandPageHeader);
    const TrgView& data = *made[5];
    EXPECT_EQ(data.FrameTyp, kBandMasterData);
    EXPECT_EQ(data.CustomFormat, "Orders");
    EXPECT_EQ(data.Top, top + 72);
    EXPECT_EQ(data.Top + data.Height, top + 72 + 18);
    EXPECT_EQ(page_->Objects[0].ObjectKind, kObjectKindBand);  // bands first
}

TEST_F(FieldInsertionTest, VerticalColumnAndARowScaledToThePrintableWidth) {
    const int left = page_->UsableLeft();
    const int top = page_->UsableTop();
    std::vector<TrgView*> made = insert({"Orders", {"Name", "Id"}, false, true, false});
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(rectOf(*made[1]), std::make_tuple(left + 16 + 48, top, 136, 18));
    EXPECT_EQ(made[2]->Top, top + 18 + 8);

    page_->Objects.Clear();
    widths_ = {{"A", 200}, {"B", 200}};  // 2 × 1400 units, wider than the page
    made = insert({"Orders", {"A", "B"}, true, false, false});
    const int printable = page_->UsableRight() - left;
    EXPECT_EQ(made[1]->Left + made[1]->Width - left, printable);
    EXPECT_EQ(made[0]->Left, left);
}

TEST_F(FieldInsertionTest, SurfaceRecordsOneInsertAndDropsAFieldOnTheGrid) {
    surface_->InsertDBFields({"Orders", {"Name", "Id"}, true, false, false});
    EXPECT_EQ(page_->Objects.Count(), 2);
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 1);
    surface_->Undo();
    EXPECT_EQ(page_->Objects.Count(), 0);

    surface_->DropField("Orders.\"Total\"", {101, 203});
    ASSERT_EQ(page_->Objects.Count(), 1);
    const TrgView& dropped = page_->Objects[0];
    EXPECT_THAT(dropped.Memo, ElementsAre("[Orders.\"Total\"]"));
    EXPECT_EQ(rectOf(dropped), std::make_tuple(96 - 4, 200 - 4, 96, 18));
    EXPECT_THAT(selected(), ElementsAre(&page_->Objects[0]));
}

}  // namespace
}  // namespace orvane::testing
