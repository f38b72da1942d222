// TrgDBLookupControl.h: a combo box that lists the records of a dataset on a dialog page (a
// QComboBox over a database dataset component of the hidden host window DialogForm).
//
// Base name "DBLookupComboBox", 145 x 21. ListSource names a dataset component of DialogForm;
// the list shows each record's ListField and picks its KeyField. By name: LISTSOURCE (written:
// the component is looked up by name and must be a dataset, else "Invalid class typecast"; a
// name no component has leaves no list source; read: the name of the dataset behind the list
// source), KEYFIELD, LISTFIELD, TEXT (the picked record's key; written: picks the record with
// that key). The property list offers the dataset components of DialogForm (sorted) for
// "ListSource" and the dataset's field names for "KeyField" and "ListField".
//
// Own stream data: ListSource, KeyField, ListField (three strings). A dataset component that
// comes later in the report than the control is found once the whole report is loaded
// (ResolveReferences). Its answer is a key.
#pragma once

#include "dialogs/TrgStdControl.h"
#include "engine/data/DatabaseComponents.h"

namespace orvane {

class TrgDBLookupControl : public TrgStdControl {
public:
    TrgDBLookupControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "DBLookupComboBox"; }

    std::string ListSource;  // the name as written or loaded
    std::string KeyField;
    std::string ListField;
    std::string Text;  // the picked key

    // LISTSOURCE written by name (see above).
    void SetListSource(const std::string& name);
    // The dataset behind the list source, or nullptr.
    DatabaseDataSetComponent* ListDataSet() const { return dataSource_.DataSet(); }
    // Fills the list from the dataset's records again (it must be open; otherwise the list is
    // empty).
    void RefreshList();

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    void ResolveReferences() override;
    void SetAnswer(const std::string& answer) override;

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;

private:
    // Connects to the dataset component `name` of DialogForm when there is one; false when the
    // component is there but is no dataset.
    bool attach(const std::string& name);

    DataSourceComponent dataSource_{"DataSource"};
};

}  // namespace orvane
