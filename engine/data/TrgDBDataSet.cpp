// TrgDBDataSet.cpp: iterating a database dataset as a band's record source.
#include "engine/data/TrgDBDataSet.h"

#include "engine/data/FieldValues.h"
#include "platform/db/DatabaseError.h"

namespace orvane {

TrgDBDataSet::TrgDBDataSet(std::string name) : TrgDataset(std::move(name)) {}

TrgDBDataSet::~TrgDBDataSet() = default;

void TrgDBDataSet::SetDataSet(DatabaseDataSetComponent* dataSet) {
    SetDataSource(nullptr);
    if (dataSet_ != nullptr) dataSet_->RemoveFreeNotification(*this);
    dataSet_ = dataSet;
    if (dataSet_ != nullptr) dataSet_->FreeNotification(*this);
}

void TrgDBDataSet::SetDataSource(DataSourceComponent* dataSource) {
    if (dataSource != nullptr) SetDataSet(nullptr);
    if (dataSource_ != nullptr) dataSource_->RemoveFreeNotification(*this);
    dataSource_ = dataSource;
    if (dataSource_ != nullptr) dataSource_->FreeNotification(*this);
}

void TrgDBDataSet::Notification(TrgComponent& component, TOperation operation) {
    if (operation == TOperation::opRemove) {
        if (&component == dataSet_) dataSet_ = nullptr;
        if (&component == dataSource_) dataSource_ = nullptr;
    }
    TrgDataset::Notification(component, operation);
}

DatabaseDataSetComponent& TrgDBDataSet::GetDataSet() const {
    if (dataSource_ != nullptr && dataSource_->DataSet() != nullptr) return *dataSource_->DataSet();
    if (dataSet_ != nullptr) return *dataSet_;
    throw db::EDSError("Unable to open dataset " + Name);
}

void TrgDBDataSet::Open() {
    if (OpenDataSource) database().Open();
    if (OnOpen) OnOpen(*this);
}

void TrgDBDataSet::Close() {
    if (OnClose) OnClose(*this);
    if (CloseDataSource) database().Close();
}

void TrgDBDataSet::Init() {
    Open();
    if (RangeBegin == TRangeBegin::rbCurrent || RangeEnd == TRangeEnd::reCurrent) {
        Bookmark = GetBookmark(database());
    } else {
        Bookmark = db::DbBookmark();
    }
    EndFlag = false;
}

void TrgDBDataSet::Exit() {
    if (!Bookmark.IsNull()) {
        GotoBookmark(database(), Bookmark);
        FreeBookmark(database(), Bookmark);
    }
    Close();
}

void TrgDBDataSet::First() {
    if (RangeBegin == TRangeBegin::rbFirst) {
        database().First();
    } else if (!Bookmark.IsNull()) {
        // Without a bookmark the dataset had no current record: it is empty, Eof says so.
        GotoBookmark(database(), Bookmark);
    }
    EndFlag = false;
    TrgDataset::First();
}

void TrgDBDataSet::Next() {
    EndFlag = false;
    if (RangeEnd == TRangeEnd::reCurrent) {
        db::DbBookmark current = GetBookmark(database());
        const bool atBookmark = BookmarksEqual(database(), current, Bookmark);
        FreeBookmark(database(), current);
        if (atBookmark) {
            EndFlag = true;
            return;
        }
        // Only a range that began at the first record gets here: it walks on towards the
        // bookmarked record, which ends it in turn, so the range always terminates.
    }
    database().Next();
    TrgDataset::Next();
}

void TrgDBDataSet::Prior() {
    database().Prior();
    TrgDataset::Prior();
}

bool TrgDBDataSet::Eof() {
    // The base Eof runs first, so OnCheckEOF is called on every test.
    const bool baseEof = TrgDataset::Eof();
    return baseEof || database().Eof() || EndFlag;
}

}  // namespace orvane
