// DatabaseComponents.h: the database layer's objects as components, so that forms and data
// modules can own them and reports can find them by name.
//
//   DatabaseConnectionComponent   holds a db::DbConnection
//   DatabaseDataSetComponent      holds a db::DbDataset (a table or a query): a "database
//                                 dataset" wherever the engine names one
//   DataSourceComponent           names a DatabaseDataSetComponent; cleared when that
//                                 dataset component is destroyed
//
//     TrgComponent& form = ...;
//     auto& connection = form.InsertComponent(std::make_unique<DatabaseConnectionComponent>(
//         "Connection1", std::make_unique<db::DbConnection>("/data/sales.db")));
//     auto orders = std::make_unique<db::DbTable>(&connection.Connection());
//     orders->SetTableName("Orders");
//     auto& table = form.InsertComponent(
//         std::make_unique<DatabaseDataSetComponent>("Table1", std::move(orders)));
//
// The database objects themselves (opening, navigating, fields) are platform/db's. Not here:
// the band datasets over them (TrgDBDataSet.h).
#pragma once

#include "engine/core/components/TrgComponent.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDataset.h"

#include <memory>
#include <string>

namespace orvane {

class DatabaseConnectionComponent : public TrgComponent {
public:
    // Takes `connection` (not null: EngineError).
    DatabaseConnectionComponent(std::string name, std::unique_ptr<db::DbConnection> connection);
    ~DatabaseConnectionComponent() override;

    db::DbConnection& Connection() const noexcept { return *connection_; }

private:
    std::unique_ptr<db::DbConnection> connection_;
};

class DatabaseDataSetComponent : public TrgComponent {
public:
    // Takes `dataset` (not null: EngineError); the dataset's own Name becomes the component's
    // name, for the database layer's messages.
    DatabaseDataSetComponent(std::string name, std::unique_ptr<db::DbDataset> dataset);
    ~DatabaseDataSetComponent() override;

    db::DbDataset& Dataset() const noexcept { return *dataset_; }

private:
    std::unique_ptr<db::DbDataset> dataset_;
};

class DataSourceComponent : public TrgComponent {
public:
    explicit DataSourceComponent(std::string name, DatabaseDataSetComponent* dataSet = nullptr);

    // The dataset component this data source names, or nullptr.
    DatabaseDataSetComponent* DataSet() const noexcept { return dataSet_; }
    void SetDataSet(DatabaseDataSetComponent* dataSet);

protected:
    void Notification(TrgComponent& component, TOperation operation) override;

private:
    DatabaseDataSetComponent* dataSet_ = nullptr;
};

}  // namespace orvane
