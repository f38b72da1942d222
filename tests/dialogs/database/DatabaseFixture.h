// DatabaseFixture.h: what the database component tests share: a clean engine with the data
// access installed and the database components registered, a temporary folder with a small
// SQLite database in it, and a report whose first page is a dialog page holding the
// components the test places.
//
//   Customers  CustNo, Company              1 Acme, 2 Bolt, 3 Crane
//   Orders     OrderNo, CustNo, OrderDate   10, 11 of 1 (2024-01-15, 2024-03-01), 20 of 2
//                                           (2024-02-29)
#pragma once

#include "dialogs/database/DatabaseControls.h"
#include "dialogs/database/TrgADODatabase.h"
#include "dialogs/database/TrgADOQuery.h"
#include "dialogs/database/TrgADOTable.h"
#include "engine/build/Preparation.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/DataAccess.h"
#include "platform/db/Db.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane::testing {

// Where a build of `report` stands while it runs: print mode, the report answering the
// evaluator, the build's services installed; for the life of the object.
class WhileBuilding {
public:
    explicit WhileBuilding(TrgReport& report)
        : state_{&report}, build_(report, state_), services_(build_) {}

private:
    TrgBuildState state_;
    TrgReportBuild build_;
    TrgReportBuild::Services services_;
};

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        InstallReportBuilding();
        RegisterDatabaseControls();
        databaseFile = (directory.path() / "sales.db").string();
        db::DbConnection connection("Provider=SQLite;Mode=Create;Data Source=" + databaseFile);
        for (const char* sql : {
                 "CREATE TABLE Customers (CustNo INTEGER PRIMARY KEY, Company VARCHAR(30))",
                 "INSERT INTO Customers VALUES (1, 'Acme'), (2, 'Bolt'), (3, 'Crane')",
                 "CREATE TABLE Orders (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER, "
                 "OrderDate DATE)",
                 "INSERT INTO Orders VALUES (10, 1, '2024-01-15'), (11, 1, '2024-03-01'), "
                 "(20, 2, '2024-02-29')",
             })
            connection.ExecSQL(sql);
        newReport();
    }

    void TearDown() override {
        Engine().CurrentReport = nullptr;
        report.reset();
        FinalizeEngine();
    }

    // A new report with an empty dialog page; the components of the old one go with it.
    void newReport() {
        report.reset();
        report = std::make_unique<TrgReport>();
        Engine().CurrentReport = report.get();
        TrgPage& page = report->Pages.Add();
        page.PageType = ptDialog;
        dialogPage = &page;
    }

    template <class Kind>
    Kind& place(const std::string& name) {
        auto& object = static_cast<Kind&>(dialogPage->Objects.Add(std::make_unique<Kind>()));
        object.SetPropValue("Name", Value::string(name));
        return object;
    }

    TrgADODatabase& placeDatabase(const std::string& name = "Database1") {
        auto& database = place<TrgADODatabase>(name);
        database.SetPropValue("DatabaseName", Value::string("Data Source=" + databaseFile));
        return database;
    }

    TrgADOQuery& placeQuery(const std::string& name, const std::string& sql,
                            const std::string& database = "Database1") {
        auto& query = place<TrgADOQuery>(name);
        query.SetPropValue("Database", Value::string(database));
        query.SetPropValue("SQL", Value::string(sql));
        return query;
    }

    static TrgComponent* onDialogForm(const std::string& name) {
        return Engine().DialogForm().FindComponent(name);
    }

    TemporaryDirectory directory;
    std::string databaseFile;
    std::unique_ptr<TrgReport> report;
    TrgPage* dialogPage = nullptr;
};

}  // namespace orvane::testing
