// PageFormationBench.cpp: what forming a large report costs: 100,000 records of a data band with
// six fields, grouped by city (a group header and a footer with a sum and a count), with a page
// header and a page footer, formed into finished pages (targets: under 3 s, under 150 MB peak
// memory). The records come from a dataset whose fields are the report's variables, so the
// figure is the building engine's own, not a database's.
//
//     bench/run.sh page-formation [RECORDS]
//
// Prints the figures beside their targets and exits with status 1 when one is missed. Not a
// test: the figures depend on the machine; they are measured here, never asserted in CI.
#include "engine/build/Preparation.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/DataAccess.h"
#include "engine/data/TrgDataset.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

const char* const kCities[] = {"Amsterdam", "Berlin",  "Cairo",   "Dublin", "Lisbon",
                               "Madrid",    "Nairobi", "Oslo",    "Prague", "Quito",
                               "Riga",      "Seoul",   "Tallinn", "Vienna", "Warsaw"};
constexpr int kCityCount = sizeof kCities / sizeof kCities[0];

// Orders sorted by city; each field a variable of the engine, set as the dataset moves.
class Orders : public TrgUserDataset {
public:
    explicit Orders(int records) : TrgUserDataset("Orders"), records_(records) {
        RangeEnd = TRangeEnd::reCount;
        RangeEndCount = records;
        const auto publish = [this](TrgDataset&) { publish_(); };
        OnFirst = publish;
        OnNext = publish;
        OnPrior = publish;
    }

private:
    void publish_() {
        if (RecNo >= records_) return;
        TrgVariables& variables = Engine().GlobalVariables();
        const int perCity = (records_ + kCityCount - 1) / kCityCount;
        variables.SetVariable("OrderNo", Value::integer(10000 + RecNo));
        variables.SetVariable("Company", Value::string("Company " + std::to_string(RecNo % 997)));
        variables.SetVariable("City", Value::string(kCities[RecNo / perCity]));
        variables.SetVariable("Qty", Value::integer(1 + RecNo % 17));
        variables.SetVariable("Price", Value::real(0.25 * (RecNo % 400)));
        variables.SetVariable("Amount", Value::real(0.25 * (RecNo % 400) * (1 + RecNo % 17)));
    }
    int records_;
};

TrgBandView& addBand(TrgPage& page, const char* name, std::uint16_t type, int top, int height,
                     const std::string& source = {}) {
    auto band = std::make_unique<TrgBandView>();
    band->SetName(name);
    band->FrameTyp = type;
    band->Top = top;
    band->Height = height;
    band->Width = 720;
    band->CustomFormat = source;
    return static_cast<TrgBandView&>(page.Objects.Add(std::move(band)));
}

void addText(TrgPage& page, int left, int top, int width, const std::string& text,
             std::int32_t alignment = kAlignLeft) {
    auto memo = std::make_unique<TrgMemoView>();
    memo->Left = left;
    memo->Top = top;
    memo->Width = width;
    memo->Height = 16;
    memo->Memo = {text};
    memo->Alignment = alignment;
    page.Objects.Add(std::move(memo));
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    InitializeEngine();
    InstallReportBuilding();
    bool met = true;
    {
        TrgComponent form("Form1");
        form.InsertComponent(std::make_unique<Orders>(records));
        TrgReport report;
        report.SetOwnerReference(&form);
        TrgPage& page = report.Pages.Add();
        addBand(page, "PageHeader", kBandPageHeader, 0, 30);
        addText(page, 20, 4, 300, "Orders by city");
        addText(page, 560, 4, 140, "Page [PAGE#]", kAlignRight);
        addBand(page, "CityHeader", kBandGroupHeader, 40, 20, "City");
        addText(page, 20, 42, 300, "[City]");
        addBand(page, "Order", kBandMasterData, 70, 18, "Orders");
        addText(page, 20, 70, 60, "[OrderNo]", kAlignRight);
        addText(page, 90, 70, 200, "[Company]");
        addText(page, 300, 70, 100, "[City]");
        addText(page, 410, 70, 50, "[Qty]", kAlignRight);
        addText(page, 470, 70, 80, "[Price]", kAlignRight);
        addText(page, 560, 70, 140, "[Amount]", kAlignRight);
        addBand(page, "CityFooter", kBandGroupFooter, 100, 20);
        addText(page, 20, 102, 680, "Total [City]: [SUM([Amount])] in [COUNT(Order)] orders",
                kAlignRight);
        addBand(page, "PageFooter", kBandPageFooter, 140, 20);
        addText(page, 20, 142, 300, "Page [PAGE#]");

        const auto start = Clock::now();
        report.Prepare();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (Engine().ErrorOccurred) {
            std::printf("the build failed: %s\n", Engine().ErrorMessage.c_str());
            return 1;
        }
        const long megabytes = peakMegabytes();
        std::printf("%d records formed into %d finished pages\n", records, report.EMFPages.Count());
        std::printf("%-40s %8.2f s  (target < 3 s) %s\n", "time", seconds,
                    seconds < 3.0 ? "met" : "MISSED");
        std::printf("%-40s %8ld MB (target < 150 MB) %s\n", "peak memory", megabytes,
                    megabytes < 150 ? "met" : "MISSED");
        met = seconds < 3.0 && megabytes < 150;
    }
    FinalizeEngine();
    return met ? 0 : 1;
}
