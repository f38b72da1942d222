// DbDataSource.cpp: a dataset reference that clears itself when the dataset is destroyed.
#include "platform/db/DbDataSource.h"

namespace orvane::db {

DbDataSource::DbDataSource(DbDataset* dataset) { SetDataSet(dataset); }

DbDataSource::~DbDataSource() { SetDataSet(nullptr); }

void DbDataSource::SetDataSet(DbDataset* dataset) {
    if (dataset == dataset_) return;
    if (dataset_) dataset_->RemoveListener(this);
    dataset_ = dataset;
    if (dataset_) dataset_->AddListener(this);
}

void DbDataSource::DatasetNotify(DbDataset& dataset, DbDatasetEvent event) {
    if (event == DbDatasetEvent::Destroying && &dataset == dataset_) {
        dataset.RemoveListener(this);
        dataset_ = nullptr;
    }
}

}  // namespace orvane::db
