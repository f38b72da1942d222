// AggregateFunctionsTest.cpp: aggregate codes, default bands, keys, and the two phases of an
// aggregate call against a band context that records what it is told.
#include "engine/expr/AggregateFunctions.h"

#include "engine/expr/TrgVariables.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace orvane {
namespace {

using namespace aggregate_band;

// Bands as a build would describe them; the aggregate list is a TrgVariables as on a band.
class FakeAggregateContext : public TrgAggregateContext {
public:
    // Collecting chooses between the collection pass and the real pass. Holding is the band whose
    // expression calls the aggregate. Scanned is the band being visited during collection.
    bool Collecting = true;
    std::optional<TrgAggregateBand> Holding;
    std::optional<TrgAggregateBand> Scanned;
    std::optional<TrgAggregateBand> Aggregate;  // recorded at registration
    // The registered aggregates, stored by key the same way as on a band.
    TrgVariables List;
    // The record count that AVG divides by.
    Value RecordCount = Value::integer(0);
    // The column that cross data lookups put in front of the band name.
    std::int32_t Column = 1;

    bool CollectingAggregates() const override { return Collecting; }
    std::optional<TrgAggregateBand> HoldingBand() const override { return Holding; }
    std::optional<TrgAggregateBand> ScannedBand() const override { return Scanned; }
    // Besides storing the initial value under the key, this records the scanned band as the
    // aggregate band, so a later AggregateBand call returns whoever registered.
    void RegisterAggregate(const std::string& key, const Value& initial) override {
        List.SetVariable(key, initial);
        Aggregate = Scanned;
    }
    std::optional<TrgAggregateBand> AggregateBand() const override { return Aggregate; }
    Value StoredAggregate(const std::string& key) const override { return List.GetVariable(key); }
    Value AggregateRecordCount() const override { return RecordCount; }
    std::int32_t CrossColumn() const override { return Column; }
};

// Function names match ignoring case and map to codes 11 to 15. Any other name, such as TOTAL,
// gives 0.
TEST(AggregateFunctionsTest, CodesDefaultBandsAndKeys) {
    EXPECT_EQ(AggregateCode("sum"), 11);
    EXPECT_EQ(AggregateCode("MIN"), 12);
    EXPECT_EQ(AggregateCode("Max"), 13);
    EXPECT_EQ(AggregateCode("AVG"), 14);
    EXPECT_EQ(AggregateCode("COUNT"), 15);
    EXPECT_EQ(AggregateCode("TOTAL"), 0);

    // Each footer or summary maps to the data band it aggregates over by default. A data band, or
    // type 0, has no default.
    const std::map<int, int> defaults = {{kReportSummary, kMasterData},
                                         {kPageFooter, kMasterData},
                                         {kMasterFooter, kMasterData},
                                         {kGroupFooter, kMasterData},
                                         {kDetailFooter, kDetailData},
                                         {kSubdetailFooter, kSubdetailData},
                                         {kCrossFooter, kCrossData},
                                         {kMasterData, kNone},
                                         {0, kNone}};
    for (const auto& [holding, expected] : defaults)
        EXPECT_EQ(DefaultAggregateBandType(holding), expected) << holding;

    // The key is the band part, the function code as one character (11 for SUM), the expression
    // and the flag, each followed by \x01. The literal is split so the "1" is not read as part of
    // the hex escape.
    EXPECT_EQ(AggregateKey("Footer1", 11, "[Qty]", "1"),
              "Footer1\x01\x0b\x01[Qty]\x01"
              "1\x01");
    const TrgAggregateBand plain{"Footer1", kMasterFooter, false};
    const TrgAggregateBand withTemplate{"Footer1", kMasterFooter, true};
    const TrgAggregateBand crossFooter{"CrossFooter1", kCrossFooter, true};
    const TrgAggregateBand crossData{"CrossData1", kCrossData, false};
    EXPECT_EQ(AggregateRegistrationBandPart(plain), "Footer1");
    // With the third field true, a master footer's registration part gets the "0\x01" prefix,
    // while the cross footer with the same field true keeps its plain name.
    EXPECT_EQ(AggregateRegistrationBandPart(withTemplate),
              "0\x01"
              "Footer1");
    EXPECT_EQ(AggregateRegistrationBandPart(crossFooter), "CrossFooter1");
    EXPECT_EQ(AggregateLookupBandPart(plain, 3, "MasterData1"), "Footer1");
    // Lookup for a cross data band puts the column number (3) and the cross name in front, joined
    // by \x01. Other bands use their own name.
    EXPECT_EQ(AggregateLookupBandPart(crossData, 3, "Cross1"),
              "3\x01"
              "Cross1");
    // MIN starts at 1e300 so that any real value is lower. SUM starts at a byte 0.
    EXPECT_EQ(AggregateInitialValue(kAggregateMin), Value::real(1e300));
    EXPECT_EQ(AggregateInitialValue(kAggregateSum), Value::byte(0));
}

TEST(AggregateFunctionsTest, SumInMasterFooterRegistersOnMasterDataAndReadsTheTotal) {
    FakeAggregateContext context;
    context.Holding = TrgAggregateBand{"MasterFooter1", kMasterFooter, false};
    // The key is built from the holding band's name, even though the master data band is what
    // registers it.
    const std::string key = AggregateKey("MasterFooter1", kAggregateSum, "[Qty]", "");

    // Collection pass: a band of another type registers nothing.
    context.Scanned = TrgAggregateBand{"Detail1", kDetailData, false};
    // During collection the call returns the text "0". Detail1 is not a master data band, which is
    // the default for a master footer, so nothing registers.
    EXPECT_EQ(CalculateAggregate(&context, "SUM", "[Qty]", "", ""), Value::string("0"));
    EXPECT_EQ(context.List.Count(), 0);
    // The master data band takes the key.
    context.Scanned = TrgAggregateBand{"MasterData1", kMasterData, false};
    EXPECT_EQ(CalculateAggregate(&context, "SUM", "[Qty]", "", ""), Value::string("0"));
    ASSERT_EQ(context.List.Count(), 1);
    EXPECT_EQ(context.List.GetName(0), key);
    EXPECT_EQ(context.List.GetValue(0), Value::byte(0));
    ASSERT_TRUE(context.Aggregate);
    EXPECT_EQ(context.Aggregate->Name, "MasterData1");

    // Real pass: the band has accumulated 42.
    context.Collecting = false;
    // Writing the list directly stands for what the band accumulates between the passes.
    context.List.SetVariable(key, Value::integer(42));
    EXPECT_EQ(CalculateAggregate(&context, "SUM", "[Qty]", "", ""), Value::integer(42));
    // A call that never registered reads Null.
    EXPECT_EQ(CalculateAggregate(&context, "SUM", "[Price]", "", ""), Value::null());
}

TEST(AggregateFunctionsTest, BandArgumentFlagCountAndAverage) {
    FakeAggregateContext context;
    context.Holding = TrgAggregateBand{"Summary1", kReportSummary, false};
    context.Scanned = TrgAggregateBand{"Detail1", kDetailData, false};
    // Named band, trimmed and compared ignoring case; the flag stays in the key as written.
    CalculateAggregate(&context, "MIN", "[X]", " detail1 ", "1");
    // For COUNT the arguments shift: "Detail1" is the band and "1" the flag. The key therefore
    // carries "Detail1" in the expression slot and "1" as the flag.
    CalculateAggregate(&context, "COUNT", "Detail1", "1", "");
    CalculateAggregate(&context, "AVG", "[X]", "Detail1", "");
    // OtherBand is not the scanned band, so MAX registers nothing and the list stays at three.
    CalculateAggregate(&context, "MAX", "[X]", "OtherBand", "");
    ASSERT_EQ(context.List.Count(), 3);
    EXPECT_EQ(context.List.GetVariable(AggregateKey("Summary1", kAggregateMin, "[X]", "1")),
              Value::real(1e300));
    EXPECT_NE(context.List.Find(AggregateKey("Summary1", kAggregateCount, "Detail1", "1")),
              nullptr);

    context.Collecting = false;
    const std::string avgKey = AggregateKey("Summary1", kAggregateAvg, "[X]", "");
    context.List.SetVariable(avgKey, Value::integer(10));
    context.RecordCount = Value::integer(4);
    // AVG divides the stored 10 by the record count 4, giving 2.5.
    EXPECT_EQ(CalculateAggregate(&context, "AVG", "[X]", "Detail1", ""), Value::real(2.5));
    context.RecordCount = Value::integer(0);  // the evaluator's division: by zero gives 0
    EXPECT_EQ(CalculateAggregate(&context, "AVG", "[X]", "Detail1", ""), Value::byte(0));
}

// The holding band is cross data, so the lookup key starts with column 2 and the aggregate band
// name Cross1.
TEST(AggregateFunctionsTest, CrossDataReadsByColumnAndWithoutBandsTheResultIsZeroText) {
    FakeAggregateContext context;
    context.Collecting = false;
    context.Holding = TrgAggregateBand{"CrossData1", kCrossData, false};
    context.Aggregate = TrgAggregateBand{"Cross1", kCrossData, false};
    context.Column = 2;
    context.List.SetVariable(AggregateKey("2\x01"
                                          "Cross1",
                                          kAggregateSum, "[V]", ""),
                             Value::integer(7));
    EXPECT_EQ(CalculateAggregate(&context, "SUM", "[V]", "", ""), Value::integer(7));

    // With no aggregate band, no holding band, or no context at all, the real pass gives the text
    // "0".
    context.Aggregate.reset();
    EXPECT_EQ(CalculateAggregate(&context, "SUM", "[V]", "", ""), Value::string("0"));
    context.Holding.reset();
    EXPECT_EQ(CalculateAggregate(&context, "SUM", "[V]", "", ""), Value::string("0"));
    EXPECT_EQ(CalculateAggregate(nullptr, "SUM", "[V]", "", ""), Value::string("0"));
}

}  // namespace
}  // namespace orvane
