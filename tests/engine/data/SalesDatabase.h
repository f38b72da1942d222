// SalesDatabase.h: what the dataset tests share: a clean engine with data access installed,
// and a small SQLite database made in a temporary directory, with a form "SalesForm" (the
// current report's owner, registered globally) holding its connection and dataset components.
//
//   Customers  CustNo, Name                       1 Acme, 2 Bolt, 3 Crane
//   Orders     OrderNo, CustNo, "Order No", Amount (MONEY), Weight (REAL), Shipped (BOOLEAN),
//              Note (VARCHAR), Big (BIGINT), OrderDate (DATE), Photo (BLOB)
//              10 and 11 of customer 1, 20 of customer 2; order 11 holds Nulls
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/DataAccess.h"
#include "engine/data/DatabaseComponents.h"
#include "platform/db/Db.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane::testing {

class SalesDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        InstallDataAccess();
        const std::string file = (directory_.path() / "sales.db").string();
        form = std::make_unique<TrgComponent>("SalesForm");
        RegisterGlobalComponent(*form);
        auto database = std::make_unique<db::DbConnection>("Provider=SQLite;Data Source=" + file +
                                                           ";Mode=Create");
        auto& connectionComponent = form->InsertComponent(
            std::make_unique<DatabaseConnectionComponent>("Connection1", std::move(database)));
        connection = &connectionComponent.Connection();
        for (const char* sql : {
                 "CREATE TABLE Customers (CustNo INTEGER, Name VARCHAR(30))",
                 "INSERT INTO Customers VALUES (1, 'Acme'), (2, 'Bolt'), (3, 'Crane')",
                 "CREATE TABLE Orders (OrderNo INTEGER, CustNo INTEGER, \"Order No\" VARCHAR(10), "
                 "Amount MONEY, Weight REAL, Shipped BOOLEAN, Note VARCHAR(20), Big BIGINT, "
                 "OrderDate DATE, Photo BLOB)",
                 "INSERT INTO Orders VALUES "
                 "(10, 1, 'A-10', 12.5, 1.25, 1, 'first', 5000000000, '2024-01-31', x'0D0A00FF'), "
                 "(11, 1, 'A-11', 7, NULL, NULL, NULL, NULL, NULL, NULL), "
                 "(20, 2, 'B-20', 100, 3.5, 0, 'third', 1, '2024-02-29', x'41')",
             })
            connection->ExecSQL(sql);

        customers = &addTable("Customers", "Customers");
        orders = &addTable("Orders", "Orders");
        report.SetOwnerReference(form.get());
        Engine().CurrentReport = &report;
    }

    void TearDown() override {
        Engine().CurrentReport = nullptr;
        form.reset();
        FinalizeEngine();
    }

    // A table component named `name` on the form, over table `table`, ordered by its first
    // column.
    DatabaseDataSetComponent& addTable(const std::string& name, const std::string& table) {
        auto dbTable = std::make_unique<db::DbTable>(connection);
        dbTable->SetTableName(table);
        dbTable->SetIndexFieldNames(table == "Customers" ? "CustNo" : "OrderNo");
        return form->InsertComponent(
            std::make_unique<DatabaseDataSetComponent>(name, std::move(dbTable)));
    }

    // A query component named `name` on the form.
    DatabaseDataSetComponent& addQuery(const std::string& name, const std::string& sql) {
        auto query = std::make_unique<db::DbQuery>(connection);
        query->SetSQLText(sql);
        return form->InsertComponent(
            std::make_unique<DatabaseDataSetComponent>(name, std::move(query)));
    }

    TemporaryDirectory directory_{"orvane-data"};
    TrgReport report;  // destroyed after the form: it names the form only as its owner
    std::unique_ptr<TrgComponent> form;
    db::DbConnection* connection = nullptr;
    DatabaseDataSetComponent* customers = nullptr;
    DatabaseDataSetComponent* orders = nullptr;
};

}  // namespace orvane::testing
