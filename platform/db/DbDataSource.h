// DbDataSource.h: a reference to a dataset, as a report's data-aware components hold one.
//
// The reference is cleared when the dataset is destroyed, so a data source never dangles.
#pragma once

#include "platform/db/DbDataset.h"

namespace orvane::db {

class DbDataSource : private DbDatasetListener {
public:
    explicit DbDataSource(DbDataset* dataset = nullptr);
    ~DbDataSource();
    DbDataSource(const DbDataSource&) = delete;
    DbDataSource& operator=(const DbDataSource&) = delete;

    DbDataset* DataSet() const { return dataset_; }
    void SetDataSet(DbDataset* dataset);

private:
    void DatasetNotify(DbDataset& dataset, DbDatasetEvent event) override;

    DbDataset* dataset_ = nullptr;
};

}  // namespace orvane::db
