// CrossTabBench.cpp: what building a cross-tab's pivot table costs: a SQLite table of RECORDS
// records (default 1,000,000) grouped into 1,000 rows (20 regions with subtotals, 50 cities
// each) by 50 week columns (a number, so its keys are formatted numbers), with three cell fields (a
// sum, an average and a count), read through a query and built into the table (targets at 1,000,000
// records: the build under 2 s; the table's memory set by its cells, not by the records, i.e. about
// the same as at 100,000).
//
//     bench/run.sh crosstab
//     crosstab_bench DATA_FOLDER [RECORDS]
//
// The database is made once in DATA_FOLDER (crosstab_RECORDS.db). Opening the query fetches
// every record into the dataset, as every dataset of the database layer does; that time and
// memory are the database layer's and are shown apart. Prints the figures beside their
// targets and exits with status 1 when the time is missed or a total is wrong. Not a test: the
// figures depend on the machine.
#include "addins/crosstab/TrgCross.h"
#include "platform/db/Db.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "ResidentMemory.h"

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

constexpr double kTargetSeconds = 2.0;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::int64_t heapInUse() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void makeDatabase(db::DbConnection& connection, long records) {
    connection.ExecSQL(
        "CREATE TABLE Sales (Region VARCHAR(20), City VARCHAR(20), Week INTEGER, "
        "Amount REAL, Qty INTEGER)");
    // Every region and city pair (i mod 1000) meets every week; each tenth Qty is Null.
    connection.ExecSQL(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(records - 1) +
        ") INSERT INTO Sales SELECT 'Region ' || (i % 20), 'City ' || ((i / 20) % 50), "
        "(i / 1000) % 50 + 1, (i % 997) * 0.25, "
        "CASE WHEN i % 10 = 0 THEN NULL ELSE i % 7 END FROM n");
}

int run(const std::filesystem::path& folder, long records) {
    const std::filesystem::path file = folder / ("crosstab_" + std::to_string(records) + ".db");
    const bool exists = std::filesystem::exists(file);
    db::DbConnection connection("Provider=SQLite;Data Source=" + file.string() + ";Mode=Create");
    if (!exists) {
        std::filesystem::create_directories(folder);
        makeDatabase(connection, records);
    }

    db::DbQuery query(&connection);
    query.SetSQLText("SELECT Region, City, Week, Amount, Qty FROM Sales");
    const Clock::time_point openStart = Clock::now();
    query.Open();
    const double openSeconds = secondsSince(openStart);
    const std::int64_t residentBefore = bench::ResidentBytes();
    const std::int64_t heapBefore = heapInUse();

    TrgCross table(query, "Region+;City;", "Week;", "Amount+;Amount+avg;Qty+count;");
    table.RowTotalCaption = "Total";
    table.GrandRowTotalCaption = "Grand total";
    table.GrandColumnTotalCaption = "Grand total";
    const Clock::time_point buildStart = Clock::now();
    table.Build();
    const double buildSeconds = secondsSince(buildStart);
    const std::int64_t heapGrowth = heapInUse() - heapBefore;
    const std::int64_t residentGrowth = bench::ResidentBytes() - residentBefore;

    // The grand totals against the records themselves.
    const int grandRow = table.RowCount() - 1;
    const int grandColumn = table.ColumnCount() - 1;
    double amount = 0;
    long quantities = 0;
    for (long i = 0; i < records; ++i) {
        amount += static_cast<double>(i % 997) * 0.25;
        quantities += i % 10 == 0 ? 0 : 1;
    }
    const Value& sum = table.GetCell(grandRow, grandColumn, 0);
    const Value& count = table.GetCell(grandRow, grandColumn, 2);
    const bool right = sum.isDouble() && std::fabs(sum.asDouble() - amount) < 1e-6 * amount &&
                       count.isInteger() && count.asInteger() == quantities;

    const int dataRows = table.RowCount() - table.ColumnLevels() - 1;
    const int dataColumns = table.ColumnCount() - table.HeaderColumns();
    std::printf("%ld records into %d rows x %d columns (totals and headers included)\n", records,
                dataRows, dataColumns);
    std::printf("%-44s %8.2f s\n", "opening the query (fetching every record)", openSeconds);
    std::printf("%-44s %8.2f s  (target < %.0f s at 1,000,000) %s\n", "building the table",
                buildSeconds, kTargetSeconds, buildSeconds < kTargetSeconds ? "met" : "MISSED");
    std::printf("%-44s %8.1f MB (heap), %.1f MB (resident)\n", "memory the table holds",
                megabytes(heapGrowth), megabytes(residentGrowth));
    std::printf("%-44s %8ld MB\n", "peak memory of the process", peakMegabytes());
    std::printf("%-44s %s\n", "grand totals", right ? "right" : "WRONG");
    return buildSeconds < kTargetSeconds && right ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: crosstab_bench DATA_FOLDER [RECORDS]\n");
        return 2;
    }
    try {
        return run(argv[1], argc == 3 ? std::atol(argv[2]) : 1000000);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crosstab_bench: %s\n", error.what());
        return 1;
    }
}
