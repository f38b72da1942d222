// TrgADOTable.h: a database table on a dialog page: all records of one table, optionally the
// details of a master dataset.
//
// Adds to the dataset base (TrgADODataSet.h) the properties IndexName (the table's indexes),
// MasterFields ("CustNo;Region"), MasterSource (another dataset component, by name) and
// TableName (the tables the connection reports). Stored form after the common object data,
// written with StreamMinor 2: connection name, filter, index name, master fields, master source
// name, table name, active, EnableBCD (read only when StreamMinor is above 1), field list.
//
// Not here: the designer's master-detail link dialog; the link itself (platform/db/DbTable.h).
#pragma once

#include "dialogs/database/TrgADODataSet.h"
#include "platform/db/DbTable.h"

namespace orvane {

class TrgADOTable : public TrgADODataSet {
public:
    TrgADOTable();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Table"; }

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;

    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // The platform table; db::EDSError when DialogForm has gone.
    db::DbTable& Table() const { return static_cast<db::DbTable&>(Dataset()); }

    // The master's name; while none is found, the name last given (stored as it is).
    std::string MasterSourceName() const;
    // None found: no master.
    void SetMasterSourceName(const std::string& name);

protected:
    void ApplyMasterName(const std::string& name) override { SetMasterSourceName(name); }
    std::string_view MasterFixUpName() const override { return "MasterSource"; }
    std::string WantedMasterName() const override { return wantedMaster_; }

private:
    std::string wantedMaster_;
};

}  // namespace orvane
