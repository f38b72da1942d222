// DatabaseComponents.cpp: the connection, dataset and data source components.
#include "engine/data/DatabaseComponents.h"

#include "engine/expr/EngineErrors.h"

namespace orvane {

DatabaseConnectionComponent::DatabaseConnectionComponent(
    std::string name, std::unique_ptr<db::DbConnection> connection)
    : TrgComponent(std::move(name)), connection_(std::move(connection)) {
    // A null connection is refused here so that Connection() can dereference without a check.
    if (connection_ == nullptr)
        throw EngineError("Connection component " + Name + " has no connection");
}

DatabaseConnectionComponent::~DatabaseConnectionComponent() = default;

DatabaseDataSetComponent::DatabaseDataSetComponent(std::string name,
                                                   std::unique_ptr<db::DbDataset> dataset)
    : TrgComponent(std::move(name)), dataset_(std::move(dataset)) {
    if (dataset_ == nullptr) throw EngineError("Dataset component " + Name + " has no dataset");
    // The dataset takes the component's name for the database layer's messages.
    dataset_->SetName(Name);
}

DatabaseDataSetComponent::~DatabaseDataSetComponent() = default;

DataSourceComponent::DataSourceComponent(std::string name, DatabaseDataSetComponent* dataSet)
    : TrgComponent(std::move(name)) {
    // The initial dataset goes through SetDataSet so that it gets the free-notification
    // registration too.
    SetDataSet(dataSet);
}

void DataSourceComponent::SetDataSet(DatabaseDataSetComponent* dataSet) {
    // Setting the same dataset again returns early and registers nothing twice.
    if (dataSet == dataSet_) return;
    // The old dataset stops notifying this data source before the pointer moves on.
    if (dataSet_ != nullptr) dataSet_->RemoveFreeNotification(*this);
    dataSet_ = dataSet;
    if (dataSet_ != nullptr) dataSet_->FreeNotification(*this);
}

void DataSourceComponent::Notification(TrgComponent& component, TOperation operation) {
    // When the named dataset component is removed the pointer is cleared, so DataSet() never
    // returns a destroyed component.
    if (operation == TOperation::opRemove && &component == dataSet_) dataSet_ = nullptr;
    TrgComponent::Notification(component, operation);
}

}  // namespace orvane
