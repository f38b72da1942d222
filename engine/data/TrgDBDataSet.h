// TrgDBDataSet.h: a band's record source over a database dataset.
//
// The dataset iterated is the one of DataSource when that is set and names one, else DataSet;
// with neither, every operation that needs it throws db::EDSError "Unable to open dataset " +
// the component's name. At most one of the two references is set: assigning DataSet always
// clears DataSource, assigning a DataSource clears DataSet (assigning none leaves DataSet).
// Both are cleared when the component they name is destroyed.
//
// The operations:
//   Init   Open (the database dataset when OpenDataSource, then OnOpen); for rbCurrent or
//          reCurrent a bookmark of the current record is taken; EndFlag := false
//   First  rbFirst: the first record; rbCurrent: the bookmarked record; then the base First
//   Next   reCurrent: on the bookmarked record the range ends (EndFlag) without moving;
//          otherwise the database dataset moves to its next record and the base Next runs
//   Prior  the previous record, then the base Prior
//   Eof    the base Eof, the database dataset's end, or EndFlag
//   Exit   back to the bookmarked record (the bookmark is freed), then Close (OnClose, then
//          the database dataset is closed when CloseDataSource)
// So rbCurrent with reCurrent gives exactly the record current at Init, and rbFirst with
// reCurrent runs from the first record up to and including that record (the database
// dataset's end stops it too, should the record lie before the first one reached).
//
// Errors of the database layer pass on unchanged.
#pragma once

#include "engine/data/DatabaseComponents.h"
#include "engine/data/TrgDataset.h"
#include "platform/db/DbDataset.h"

namespace orvane {

class TrgDBDataSet : public TrgDataset {
public:
    explicit TrgDBDataSet(std::string name = {});
    ~TrgDBDataSet() override;

    // --- Published properties, with their defaults ---

    bool CloseDataSource = false;  // close the database dataset when the band finishes
    bool OpenDataSource = true;    // open it when the band starts
    TDatasetNotifyEvent OnClose;   // when the band finishes, before closing
    TDatasetNotifyEvent OnOpen;    // when the band starts, after opening

    DatabaseDataSetComponent* DataSet() const noexcept { return dataSet_; }
    void SetDataSet(DatabaseDataSetComponent* dataSet);
    DataSourceComponent* DataSource() const noexcept { return dataSource_; }
    void SetDataSource(DataSourceComponent* dataSource);

    // --- Run-time state ---

    db::DbBookmark Bookmark;  // a null bookmark when none is kept
    bool EndFlag = false;

    // --- Operations ---

    // The database dataset component to iterate (see above); EDSError when there is none.
    DatabaseDataSetComponent& GetDataSet() const;
    void Open();
    void Close();

    void Init() override;
    void Exit() override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() override;

protected:
    void Notification(TrgComponent& component, TOperation operation) override;

private:
    db::DbDataset& database() const { return GetDataSet().Dataset(); }

    DatabaseDataSetComponent* dataSet_ = nullptr;
    DataSourceComponent* dataSource_ = nullptr;
};

}  // namespace orvane
