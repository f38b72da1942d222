// TrgADODataSet.h: what the table and the query of a dialog page share.
//
// The object stands on a dialog page as an icon. What it stands for lives on the engine's
// DialogForm, created with the object, renamed with it and destroyed with it:
//
//   Query1     a DatabaseDataSetComponent holding the platform dataset (a table or a query)
//   SQuery1    a DataSourceComponent naming it
//   _Query1    the report dataset, a TrgDBDataSet over SQuery1: bands name it as their data
//              source
//
// References to other components are kept by name in a fix-up list while a report loads
// ("DataBase", "MasterSource" or "DataSource", "Active", and "." + field name for the lookup
// dataset of each lookup field) and applied again, ignoring errors, once the whole report is
// loaded (ResolveReferences): master or data source, connection, lookup datasets, then the
// active flag; what they name may come later in the file. The master and connection names
// applied then are the last ones read or given by name, so that a report composed object by
// object resolves the same way. A
// dataset stored active is opened after loading its own data; a failure is ignored.
//
// By name: NAME renames the three components too; ACTIVE opens or closes; DATABASE closes and
// connects to the connection component of that name ("Database1", or "Form.Connection" of
// another owner; read back qualified in that case); FILTER sets the filter and turns filtering
// on exactly when the trimmed text is not empty; ENABLEBCD. Read only: EOF, RECORDCOUNT,
// FIELDCOUNT, ISEMPTY. Methods: OPEN, CLOSE, FIRST, NEXT, PRIOR, LAST, and GETINDEXPROPERTY
// with "FIELDS" and a field name, which gives the field's value.
//
// Outside a build a database failure throws the layer's DatabaseError; while a report is
// being formed, EngineError with the database's message (DatabaseErrors.h).
//
// Not here: the designer's fields editor; what is a table's or a query's own (TrgADOTable.h,
// TrgADOQuery.h).
#pragma once

#include "dialogs/database/ComponentWatch.h"
#include "engine/core/model/TrgControl.h"
#include "engine/data/DatabaseComponents.h"
#include "engine/data/TrgDBDataSet.h"
#include "engine/expr/TrgVariables.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane {

class TrgADODataSet : public TrgNonVisualControl {
public:
    ~TrgADODataSet() override;

    static const TrgViewClass& StaticClass();
    void SetName(std::string name) override;

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void ResolveReferences() override;
    std::uint8_t StreamMinorVersion() const override { return 2; }

    // --- The components ---

    // The platform dataset; db::EDSError when DialogForm, which holds it, has gone.
    db::DbDataset& Dataset() const;
    DatabaseDataSetComponent* DataSetComponent() const noexcept { return dataSetComponent_; }
    DataSourceComponent* DataSource() const noexcept { return dataSource_; }
    TrgDBDataSet* ReportDataSet() const noexcept { return reportDataSet_; }

    // --- Properties ---

    bool Active() const;
    // Opens or closes (see above for errors). The wish is kept when opening fails.
    void SetActive(bool active);
    bool ActiveWanted() const noexcept { return activeWanted_; }
    // The connection component's name, qualified by its owner's when that is not DialogForm;
    // while none is found, the name last given (stored as it is).
    std::string DatabaseName() const;
    // Closes the dataset and connects it to the named connection component (none found: no
    // connection).
    void SetDatabaseName(const std::string& name);
    std::string Filter() const;
    void SetFilter(const std::string& filter);
    bool EnableBCD() const;
    void SetEnableBCD(bool enable);

    // The fix-up list of the last load.
    const TrgVariables& FixUps() const noexcept { return fixUps_; }

    // Called when a build opens the report dataset, before it opens the platform dataset.
    virtual void BeforeBuildOpen() {}

protected:
    explicit TrgADODataSet(std::unique_ptr<db::DbDataset> dataset);

    // The name of the dataset component of `dataset` as this object's stored form names it
    // (qualified by its owner's name when that is not DialogForm), or "".
    static std::string DataSetName(const db::DbDataset* dataset);
    // The platform dataset of the dataset component called `name` (dotted or not), other than
    // this one, or nullptr.
    db::DbDataset* FindDataSet(const std::string& name) const;
    // Applies the master source or data source named in the fix-up list.
    virtual void ApplyMasterName(const std::string& name) = 0;
    // The name under which the master source or data source is kept in the fix-up list.
    virtual std::string_view MasterFixUpName() const = 0;
    // The master source or data source name last read or given.
    virtual std::string WantedMasterName() const = 0;

    // Parts of the stored forms.
    void LoadFieldList(TrgStreamReader& stream);
    void SaveFieldList(TrgStreamWriter& stream);
    // Keeps the references read from the stream and applies them at once.
    void KeepReferences(const std::string& databaseName, const std::string& masterName,
                        bool active);
    // Opens the dataset when it was stored active; errors are ignored.
    void OpenIfStoredActive();

private:
    void watchGone(TrgComponent& gone);

    ComponentWatch watch_;
    DatabaseDataSetComponent* dataSetComponent_ = nullptr;
    DataSourceComponent* dataSource_ = nullptr;
    TrgDBDataSet* reportDataSet_ = nullptr;
    DatabaseConnectionComponent* connection_ = nullptr;
    std::string wantedDatabase_;
    TrgVariables fixUps_;
    bool activeWanted_ = false;
};

}  // namespace orvane
