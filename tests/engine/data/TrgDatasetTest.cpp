// Tests of the user dataset in every range mode with its events, of turning a band's data
// source text into a dataset, and of finding components by dotted name.
#include "engine/data/TrgDataset.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/DataAccess.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Each test starts from a fresh engine with data access installed and a global component "Form1"
// that owns the report, which is then made current. The datasets and components that tests insert
// into `form` are the ones that ResolveBandDataset and FindComponentByName search.
class TrgDatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is reset before Form1 is registered, so the registration lands in the new
        // engine and nothing is left over from an earlier test.
        ResetEngine();
        InstallDataAccess();
        form = std::make_unique<TrgComponent>("Form1");
        // Registering Form1 globally lets dotted names that start with "Form1." resolve from a
        // null root in ComponentsByDottedName.
        RegisterGlobalComponent(*form);
        report.SetOwnerReference(form.get());
        Engine().CurrentReport = &report;
    }
    void TearDown() override {
        // The form, and every component inserted under it, is destroyed while the engine still
        // exists; only then is the engine finalized.
        form.reset();
        FinalizeEngine();
    }

    // The report lives for the whole test, so ReportDatasetIsClearedWhenTheDatasetGoes can watch
    // it outlive the datasets it points at.
    TrgReport report;
    std::unique_ptr<TrgComponent> form;
};

// Runs a band's loop over `dataset` (at most 20 steps) and tells which RecNo values printed.
std::vector<int> iterate(TrgDataset& dataset) {
    std::vector<int> printed;
    // Init comes before the loop and Exit after it, in the same order a band uses around
    // First/Eof/Next.
    dataset.Init();
    // The cap of 20 stops a dataset whose end never comes. A result of exactly 20 values shows
    // that case.
    for (dataset.First(); !dataset.Eof() && printed.size() < 20; dataset.Next())
        printed.push_back(dataset.RecNo);
    dataset.Exit();
    return printed;
}

// For each range mode, the test checks the RecNo values the loop prints, that OnFirst fires once,
// and how many times OnNext fires.
TEST_F(TrgDatasetTest, UserDatasetRangesAndEvents) {
    const struct {
        const char* name;
        TRangeEnd rangeEnd;
        int count;
        int checkEofEndsAt;  // OnCheckEOF answers true from this RecNo on (-1: no handler)
        std::vector<int> printed;
        // The table expects fewer OnNext calls than Next calls. In the extended case, Next runs
        // four times but OnNext is expected once: only the step from 0 to 1 stays inside
        // RangeEndCount 2.
        int onNextCalls;
    } cases[] = {
        {"counted", TRangeEnd::reCount, 3, -1, {0, 1, 2}, 2},
        {"counted, zero", TRangeEnd::reCount, 0, -1, {}, 0},
        {"counted, extended by OnCheckEOF", TRangeEnd::reCount, 2, 4, {0, 1, 2, 3}, 1},
        {"last, ended by OnCheckEOF", TRangeEnd::reLast, 0, 2, {0, 1}, 2},
        {"current, ended by OnCheckEOF", TRangeEnd::reCurrent, 0, 1, {0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dataset and fresh counters per case keep the handlers and counts of one case out
        // of the next.
        TrgUserDataset dataset("Dataset1");
        dataset.RangeEnd = c.rangeEnd;
        dataset.RangeEndCount = c.count;
        int firstCalls = 0;
        int nextCalls = 0;
        dataset.OnFirst = [&](TrgDataset& sender) {
            EXPECT_EQ(&sender, &dataset);
            EXPECT_EQ(sender.RecNo, 0);
            ++firstCalls;
        };
        dataset.OnNext = [&](TrgDataset&) { ++nextCalls; };
        // Without a handler, the two counted cases end on RangeEndCount alone. With one, the
        // handler's answer decides. With count 2 and an end at 4, RecNo 2 and 3 still print.
        if (c.checkEofEndsAt >= 0) {
            dataset.OnCheckEOF = [&](TrgDataset& sender, bool& eof) {
                eof = sender.RecNo >= c.checkEofEndsAt;
            };
        }
        EXPECT_EQ(iterate(dataset), c.printed);
        // OnFirst is expected once even for the zero count, where nothing prints.
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(nextCalls, c.onNextCalls);
    }
}

TEST_F(TrgDatasetTest, PriorStepsBackAndCallsOnPrior) {
    TrgUserDataset dataset;
    int priorCalls = 0;
    dataset.OnPrior = [&](TrgDataset&) { ++priorCalls; };
    // First gives RecNo 0, the two Next calls give 1 and 2, and Prior steps back to 1 with one
    // OnPrior call.
    dataset.First();
    dataset.Next();
    dataset.Next();
    dataset.Prior();
    EXPECT_EQ(dataset.RecNo, 1);
    EXPECT_EQ(priorCalls, 1);
}

// A band's data source text resolves as follows. A number makes an owned counted dataset. Other
// text is matched, ignoring case, against the form's components. An unknown or empty name gives
// null. A bad number or a found component that is not a dataset throws.
TEST_F(TrgDatasetTest, BandDataSourceTexts) {
    auto& named = form->InsertComponent(std::make_unique<TrgUserDataset>("Dataset1"));
    form->InsertComponent(std::make_unique<TrgComponent>("NotADataset"));
    auto& zero = form->InsertComponent(std::make_unique<TrgUserDataset>("0"));
    int initCalls = 0;
    named.OnFirst = [&](TrgDataset&) { ++initCalls; };

    // A number: a counted dataset the band owns.
    TrgBandDataset five = ResolveBandDataset("5");
    ASSERT_TRUE(five.OwnedByBand());
    EXPECT_EQ(five.Dataset, five.Owned.get());
    // "5" gives a counted dataset of five records, RecNo 0 to 4.
    EXPECT_EQ(iterate(*five.Dataset), (std::vector<int>{0, 1, 2, 3, 4}));

    // 0 does not count: it is a component name.
    TrgBandDataset byZero = ResolveBandDataset("0");
    EXPECT_FALSE(byZero.OwnedByBand());
    EXPECT_EQ(byZero.Dataset, &zero);

    TrgBandDataset byName = ResolveBandDataset("DATASET1");
    EXPECT_EQ(byName.Dataset, &named);
    EXPECT_FALSE(byName.OwnedByBand());

    EXPECT_EQ(ResolveBandDataset("Unknown").Dataset, nullptr);
    EXPECT_EQ(ResolveBandDataset("").Dataset, nullptr);

    // Unlike "Unknown", "5x" is not looked up by name: it is read as a number and fails with the
    // conversion error.
    try {
        ResolveBandDataset("5x");
        ADD_FAILURE() << "expected EConvertError";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'5x' is not a valid integer value");
    }
    // A component that exists but is not a dataset throws rather than giving null.
    try {
        ResolveBandDataset("NotADataset");
        ADD_FAILURE() << "expected the invalid cast error";
    } catch (const EngineError& error) {
        EXPECT_STREQ(error.what(), "Invalid class typecast");
    }
}

// Resolving a dataset by name calls Init on it once.
TEST_F(TrgDatasetTest, InitIsCalledOnTheResolvedDataset) {
    class CountingDataset : public TrgUserDataset {
    public:
        using TrgUserDataset::TrgUserDataset;
        void Init() override { ++inits; }
        int inits = 0;
    };
    auto& counting = form->InsertComponent(std::make_unique<CountingDataset>("Counting"));
    ResolveBandDataset("Counting");
    EXPECT_EQ(counting.inits, 1);
}

TEST_F(TrgDatasetTest, ComponentsByDottedName) {
    TrgComponent& module = form->InsertComponent(std::make_unique<TrgComponent>("Module"));
    TrgComponent& table = module.InsertComponent(std::make_unique<TrgComponent>("Table1"));
    TrgComponent& direct = form->InsertComponent(std::make_unique<TrgComponent>("Table2"));

    // With a root and a single part, only the root's direct children are searched, ignoring case.
    EXPECT_EQ(FindComponentByName(form.get(), "table2"), &direct);
    EXPECT_EQ(FindComponentByName(form.get(), "Table1"), nullptr);  // direct children only
    EXPECT_EQ(FindComponentByName(nullptr, "Table2"), nullptr);
    // With a null root, the first part names a global component, here Form1 from SetUp.
    EXPECT_EQ(FindComponentByName(nullptr, "Form1.Module"), &module);
    EXPECT_EQ(FindComponentByName(nullptr, "FORM1.module.TABLE1"), &table);
    // A missing last part is none; a missing part on the way is an error.
    EXPECT_EQ(FindComponentByName(nullptr, "Form1.Missing"), nullptr);
    EXPECT_EQ(FindComponentByName(nullptr, "Form1.Module.Missing"), nullptr);
    for (const char* name : {"NoForm.Table1", "Form1.NoModule.Table1", "NoForm.Module.Table1"}) {
        SCOPED_TRACE(name);
        try {
            FindComponentByName(form.get(), name);
            ADD_FAILURE() << "expected EClassNotFound";
        } catch (const EClassNotFound& error) {
            // The message holds the whole dotted name as it was passed, not just the part that was
            // missing.
            EXPECT_EQ(error.what(), std::string("Missing ") + name);
        }
    }
}

// The report drops its dataset pointer when that dataset is destroyed, but only while the pointer
// is still set.
TEST_F(TrgDatasetTest, ReportDatasetIsClearedWhenTheDatasetGoes) {
    auto dataset = std::make_unique<TrgUserDataset>("Main");
    report.SetDataset(dataset.get());
    EXPECT_EQ(report.Dataset(), dataset.get());
    dataset.reset();
    EXPECT_EQ(report.Dataset(), nullptr);

    auto other = std::make_unique<TrgUserDataset>("Other");
    report.SetDataset(other.get());
    report.SetDataset(nullptr);
    other.reset();  // no longer referenced: nothing to clear
    EXPECT_EQ(report.Dataset(), nullptr);
}

}  // namespace
}  // namespace orvane
