// TrgADOTable.cpp: the table object's fields, choices and stored form.
#include "dialogs/database/TrgADOTable.h"

#include "dialogs/database/DatabaseErrors.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "platform/db/DbConnection.h"

#include <exception>

namespace orvane {

namespace {

using detail::PropText;

// The cast assumes a TrgADOTable; these helpers are reached only through kTableFields, which only
// TrgADOTable's FieldTables and DefineProperties register.
TrgADOTable& self(TrgObject& object) { return static_cast<TrgADOTable&>(object); }

// Each name becomes a choice whose value is its position in the list, so the choices are 0 to n-1
// in the order the connection returned them; an empty list adds none.
void fillNames(TrgPropRec& record, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        record.EnumNames.push_back(names[i]);
        record.EnumValues.push_back(Value::integer(static_cast<std::int32_t>(i)));
    }
}

// The choices ask the database; one that cannot be reached offers none.
void fillIndexNames(TrgObject& object, TrgPropRec& record) {
    // Any std::exception raised while reaching the table or asking the connection leaves the
    // choices empty rather than failing the property editor.
    try {
        db::DbTable& table = self(object).Table();
        // Without a table name there are no indexes to list, and without a connection there is
        // nothing to ask.
        if (table.TableName().empty() || table.Connection() == nullptr) return;
        fillNames(record, table.Connection()->IndexNames(table.TableName()));
    } catch (const std::exception&) {}
}

void fillTableNames(TrgObject& object, TrgPropRec& record) {
    try {
        db::DbTable& table = self(object).Table();
        if (table.Connection() != nullptr) fillNames(record, table.Connection()->TableNames());
    } catch (const std::exception&) {}
}

// The other dataset components of DialogForm.
void fillMasterNames(TrgObject& object, TrgPropRec& record) {
    const TrgComponent& form = Engine().DialogForm();
    std::vector<std::string> names;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        // The table's own component is left out so it cannot be offered as its own master, and
        // unnamed components are left out because the choice is stored by name.
        const auto* component = dynamic_cast<const DatabaseDataSetComponent*>(&form.Components(i));
        if (component != nullptr && component != self(object).DataSetComponent() &&
            !component->Name.empty())
            names.push_back(component->Name);
    }
    fillNames(record, names);
}

const TrgField kTableFields[] = {
    {.Name = "IndexName",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .FillChoices = fillIndexNames,
     .Get = [](TrgObject& o) { return Value::string(self(o).Table().IndexName()); },
     .Set =
         [](TrgObject& o, const Value& v) {
             // IndexName and MasterFields are set through RunDatabaseOperation, while TableName
             // below is set on the table directly.
             RunDatabaseOperation([&] { self(o).Table().SetIndexName(PropText(v)); });
         }},
    {.Name = "MasterFields",
     .Uses = kFieldAll,
     .PropType = kPropEditor | kPropSingleObject,
     .Get = [](TrgObject& o) { return Value::string(self(o).Table().MasterFields()); },
     .Set =
         [](TrgObject& o, const Value& v) {
             RunDatabaseOperation([&] { self(o).Table().SetMasterFields(PropText(v)); });
         }},
    {.Name = "MasterSource",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .FillChoices = fillMasterNames,
     .Get = [](TrgObject& o) { return Value::string(self(o).MasterSourceName()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetMasterSourceName(PropText(v)); }},
    {.Name = "TableName",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .FillChoices = fillTableNames,
     .Get = [](TrgObject& o) { return Value::string(self(o).Table().TableName()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).Table().SetTableName(PropText(v)); }},
};

}  // namespace

// The dataset base holds a DbTable, which Table() casts back to.
TrgADOTable::TrgADOTable() : TrgADODataSet(std::make_unique<db::DbTable>()) {}

const TrgViewClass& TrgADOTable::StaticClass() {
    // Built once on first call; the factory gives each new view a fresh table.
    static const TrgViewClass descriptor(
        "TrgADOTable", &TrgADODataSet::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgADOTable>(); });
    return descriptor;
}

const TrgFieldTables& TrgADOTable::FieldTables() const {
    // Combined once, base fields first, and shared by every table object.
    static const TrgFieldTables tables = WithOwnFields(TrgADODataSet::FieldTables(), kTableFields);
    return tables;
}

void TrgADOTable::DefineProperties() {
    TrgADODataSet::DefineProperties();
    ListFields(*this, kTableFields);
}

std::string TrgADOTable::MasterSourceName() const {
    const db::DbDataset* master = Table().MasterSource();
    // A resolved master reports its current name; otherwise the name last given is returned, even
    // if no dataset has it.
    return master != nullptr ? DataSetName(master) : wantedMaster_;
}

void TrgADOTable::SetMasterSourceName(const std::string& name) {
    // Stored before the lookup, so it survives when FindDataSet finds none and the table is left
    // without a master.
    wantedMaster_ = name;
    RunDatabaseOperation([&] { Table().SetMasterSource(FindDataSet(name)); });
}

void TrgADOTable::LoadFromStream(TrgStreamReader& stream) {
    TrgADODataSet::LoadFromStream(stream);
    // The read order must match SaveToStream field for field.
    const std::string databaseName = stream.ReadString();
    const std::string filter = stream.ReadString();
    const std::string indexName = stream.ReadString();
    const std::string masterFields = stream.ReadString();
    const std::string masterSource = stream.ReadString();
    const std::string tableName = stream.ReadString();
    const bool active = stream.ReadBoolean();
    // Streams with StreamMinor 1 or below carry no EnableBCD flag; such tables load with it off.
    const bool enableBCD = StreamMinor > 1 ? stream.ReadBoolean() : false;

    db::DbTable& table = Table();
    // Closed before the stored properties are applied so they are never changed on an open table.
    table.Close();
    table.SetTableName(tableName);
    table.SetIndexName(indexName);
    table.SetMasterFields(masterFields);
    table.SetEnableBCD(enableBCD);
    table.SetFilter(filter);
    // Filtering is on only when the filter holds a character other than space, tab, CR or LF; for
    // example " \t" keeps the text but leaves Filtered off.
    table.SetFiltered(!filter.empty() && filter.find_first_not_of(" \t\r\n") != std::string::npos);
    try {
        KeepReferences(databaseName, masterSource, active);
    } catch (const std::exception&) {
        // Applied again once the whole report is loaded.
    }
    // The field list is read even when the references failed, so the stream stays in step for the
    // objects after this one.
    LoadFieldList(stream);
    // Opening comes last, after table, filter and field list are in place.
    OpenIfStoredActive();
}

void TrgADOTable::SaveToStream(TrgStreamWriter& stream) {
    TrgADODataSet::SaveToStream(stream);
    db::DbTable& table = Table();
    stream.WriteString(DatabaseName());
    stream.WriteString(table.Filter());
    stream.WriteString(table.IndexName());
    stream.WriteString(table.MasterFields());
    // Written through MasterSourceName, so an unresolved master name given earlier is kept in the
    // stored form.
    stream.WriteString(MasterSourceName());
    stream.WriteString(table.TableName());
    // A table meant to be open but not open yet is still stored as active.
    stream.WriteBoolean(Active() || ActiveWanted());
    stream.WriteBoolean(table.EnableBCD());
    SaveFieldList(stream);
}

}  // namespace orvane
