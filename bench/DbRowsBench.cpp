// DbRowsBench.cpp: what reading a database through the query component costs: the benchmark's
// orders table (100,000 rows of six columns, made by the benchmark's data generator) opened
// through a TrgADOQuery on a dialog page and iterated through its report dataset "_Query1" as a
// band does, six field values per row read as the engine's Values (target: under 0.5 s, open
// included).
//
//     bench/run.sh db-rows
//     db_rows_bench orders_100000.db [EXPECTED_ROWS]
//
// Prints the figures beside their target and exits with status 1 when it is missed or the rows
// read are not the rows expected. Not a test: the figure depends on the machine.
#include "dialogs/database/DatabaseControls.h"
#include "dialogs/database/TrgADODatabase.h"
#include "dialogs/database/TrgADOQuery.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/DataAccess.h"
#include "engine/data/FieldValues.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

constexpr double kTargetSeconds = 0.5;

int run(const std::string& databaseFile, long expectedRows) {
    InitializeEngine();
    InstallDataAccess();
    RegisterDatabaseControls();
    TrgReport report;
    Engine().CurrentReport = &report;
    TrgPage& page = report.Pages.Add();
    page.PageType = ptDialog;
    TrgView& database = page.Objects.Add(std::make_unique<TrgADODatabase>());
    database.SetPropValue("Name", Value::string("Database1"));
    database.SetPropValue("DatabaseName", Value::string(databaseFile));
    TrgView& query = page.Objects.Add(std::make_unique<TrgADOQuery>());
    query.SetPropValue("Name", Value::string("Query1"));
    query.SetPropValue("Database", Value::string("Database1"));
    query.SetPropValue("SQL", Value::string("SELECT id, customer, city, order_date, qty, amount "
                                            "FROM orders ORDER BY city, id"));

    const Clock::time_point start = Clock::now();
    TrgBandDataset band = ResolveBandDataset("_Query1");  // opens the query
    if (band.Dataset == nullptr) {
        std::printf("_Query1 was not found\n");
        return 1;
    }
    const double openSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    db::DbDataset& rows = static_cast<TrgADOQuery&>(query).Dataset();
    // The fields once, outside the loop: no lookup by name per row.
    std::array<db::DbField*, 6> fields{};
    const char* const names[] = {"id", "customer", "city", "order_date", "qty", "amount"};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = &rows.FieldByName(names[i]);

    long count = 0;
    double amount = 0;
    std::size_t textBytes = 0;
    for (band.Dataset->First(); !band.Dataset->Eof(); band.Dataset->Next()) {
        for (db::DbField* field : fields) {
            const Value value = FieldValue(*field);
            if (value.isString()) textBytes += value.asString().size();
            else if (value.isDouble() && field == fields[5]) amount += value.asDouble();
        }
        ++count;
    }
    band.Dataset->Exit();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf("%ld rows read, six fields each (%zu bytes of text, amounts %.2f)\n", count,
                textBytes, amount);
    const bool rowsRight = expectedRows < 0 || count == expectedRows;
    if (!rowsRight) std::printf("expected %ld rows\n", expectedRows);
    const bool fast = seconds < kTargetSeconds;
    std::printf("%-40s %8.3f s\n", "of which opening (fetching every row)", openSeconds);
    std::printf("%-40s %8.3f s  (target < %.1f s) %s\n", "open and iterate", seconds,
                kTargetSeconds, fast ? "met" : "MISSED");
    Engine().CurrentReport = nullptr;
    return rowsRight && fast ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: db_rows_bench DATABASE.db [EXPECTED_ROWS]\n");
        return 2;
    }
    try {
        return run(argv[1], argc == 3 ? std::atol(argv[2]) : -1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "db_rows_bench: %s\n", error.what());
        return 1;
    }
}
