// TrgADODataSet.cpp: the components of a table or query object, its fix-up list, its fields,
// by-name access and field list.
#include "dialogs/database/TrgADODataSet.h"

#include "dialogs/database/DatabaseErrors.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/data/DataAccess.h"
#include "engine/data/FieldValues.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>
#include <exception>

namespace orvane {

namespace {

using detail::PropBoolean;
using detail::PropName;
using detail::PropText;

// The field tables below belong to this class, so the objects their lambdas receive are data set
// objects.
TrgADODataSet& self(TrgObject& object) { return static_cast<TrgADODataSet&>(object); }

// The report dataset: a build opening it first lets the object prepare (a query computes its
// parameters from their expressions again), and a database failure during a build is the
// engine's error.
class TrgADOReportDataSet final : public TrgDBDataSet {
public:
    // object_ refers back to the data set object, whose destructor removes this component from the
    // form.
    TrgADOReportDataSet(std::string name, TrgADODataSet& object)
        : TrgDBDataSet(std::move(name)), object_(object) {}

    // In print mode BeforeBuildOpen runs before the base Init. Both run inside
    // RunDatabaseOperation, so a DatabaseError from either becomes an EngineError during a build.
    void Init() override {
        RunDatabaseOperation([&] {
            if (Engine().PrintMode) object_.BeforeBuildOpen();
            TrgDBDataSet::Init();
        });
    }

private:
    TrgADODataSet& object_;
};

// Also true for empty text. Any character at or below space (tab, CR, LF) counts as blank.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
}

// The names of the connection components on DialogForm, sorted.
void fillDatabaseNames(TrgObject&, TrgPropRec& record) {
    // Only DialogForm's direct components are scanned, and unnamed connections are skipped.
    const TrgComponent& form = Engine().DialogForm();
    std::vector<std::string> names;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const TrgComponent& component = form.Components(i);
        if (dynamic_cast<const DatabaseConnectionComponent*>(&component) != nullptr &&
            !component.Name.empty())
            names.push_back(component.Name);
    }
    // Sorted ignoring case. Each name's enum value is its place in the sorted list, so "Alpha" and
    // "beta" get 0 and 1.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return text::compareIgnoreCase(a, b) < 0;
    });
    for (std::size_t i = 0; i < names.size(); ++i) {
        record.EnumNames.push_back(names[i]);
        record.EnumValues.push_back(Value::integer(static_cast<std::int32_t>(i)));
    }
}

// Active appears twice. The listed, by-name entry reports whether the dataset is open and lets an
// open failure through. The stored-only entry saves the wish (ActiveWanted) and ignores failures
// while loading. FieldCount, EOF, RecordCount and IsEmpty are read-only and go through Dataset().
const TrgField kDataSetFields[] = {
    {.Name = "Active",
     .Uses = kFieldListed | kFieldByName,
     .PropType = kPropBoolean,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).Active()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetActive(PropBoolean(v)); }},
    {.Name = "Database",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .FillChoices = fillDatabaseNames,
     .Get = [](TrgObject& o) { return Value::string(self(o).DatabaseName()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetDatabaseName(PropText(v)); }},
    {.Name = "Fields", .Uses = kFieldListed, .PropType = kPropEditor | kPropSingleObject},
    {.Name = "FieldCount",
     .Uses = kFieldListed | kFieldByName,
     .Get = [](TrgObject& o) { return Value::integer(self(o).Dataset().FieldCount()); }},
    {.Name = "Filter",
     .Uses = kFieldAll,
     .PropType = kPropText,
     .Get = [](TrgObject& o) { return Value::string(self(o).Filter()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetFilter(PropText(v)); }},
    {.Name = "EOF",
     .Uses = kFieldListed | kFieldByName,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).Dataset().Eof()); }},
    {.Name = "RecordCount",
     .Uses = kFieldListed | kFieldByName,
     .Get = [](TrgObject& o) { return Value::integer(self(o).Dataset().RecordCount()); }},
    {.Name = "IsEmpty",
     .Uses = kFieldListed | kFieldByName,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).Dataset().IsEmpty()); }},
    {.Name = "EnableBCD",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).EnableBCD()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetEnableBCD(PropBoolean(v)); }},
    // Stored as the author left it; composing a report opens nothing that fails.
    {.Name = "Active",
     .Uses = kFieldStored,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).ActiveWanted()); },
     .Set =
         [](TrgObject& o, const Value& v) {
             // SetActive records the wish before it tries to open, so a file whose database is
             // missing still loads, and OpenIfStoredActive tries again later.
             try {
                 self(o).SetActive(PropBoolean(v));
             } catch (const std::exception&) {}
         }},
};

}  // namespace

// Inserts three chained components on DialogForm: the dataset component (unnamed until SetName),
// the data source "S" over it, and the report dataset "_" fed by that source. All three are
// watched, so if the form destroys one first, watchGone clears its pointer.
TrgADODataSet::TrgADODataSet(std::unique_ptr<db::DbDataset> dataset)
    : watch_([this](TrgComponent& gone) { watchGone(gone); }) {
    Flags |= kFlagNoUndo;
    TrgComponent& form = Engine().DialogForm();
    dataSetComponent_ = &form.InsertComponent(
        std::make_unique<DatabaseDataSetComponent>(std::string(), std::move(dataset)));
    dataSource_ =
        &form.InsertComponent(std::make_unique<DataSourceComponent>("S", dataSetComponent_));
    auto report = std::make_unique<TrgADOReportDataSet>("_", *this);
    report->SetDataSource(dataSource_);
    reportDataSet_ = &form.InsertComponent(std::move(report));
    watch_.Watch(*dataSetComponent_);
    watch_.Watch(*dataSource_);
    watch_.Watch(*reportDataSet_);
}

// The connection is only watched, never owned, so it is just unwatched here. The own components
// are unwatched and then removed by their owner, dependent first. A component already gone (null)
// is skipped, and one without an owner is only unwatched.
TrgADODataSet::~TrgADODataSet() {
    if (connection_ != nullptr) watch_.Unwatch(*connection_);
    connection_ = nullptr;
    // The report dataset first: it names the data source, which names the dataset.
    for (TrgComponent* component :
         {static_cast<TrgComponent*>(reportDataSet_), static_cast<TrgComponent*>(dataSource_),
          static_cast<TrgComponent*>(dataSetComponent_)}) {
        if (component == nullptr) continue;
        watch_.Unwatch(*component);
        if (component->Owner() != nullptr) component->Owner()->RemoveComponent(*component);
    }
}

// Clears whichever pointer matches the gone component. After the dataset component goes, Dataset()
// throws, while Active, Filter and EnableBCD give false or empty.
void TrgADODataSet::watchGone(TrgComponent& gone) {
    if (&gone == dataSetComponent_) dataSetComponent_ = nullptr;
    if (&gone == dataSource_) dataSource_ = nullptr;
    if (&gone == reportDataSet_) reportDataSet_ = nullptr;
    if (&gone == connection_) connection_ = nullptr;
}

const TrgViewClass& TrgADODataSet::StaticClass() {
    static const TrgViewClass descriptor("TrgADODataSet", &TrgNonVisualControl::StaticClass(),
                                         nullptr);
    return descriptor;
}

// Renames the components in step. For "Table1" the dataset component and its dataset take
// "Table1", the data source "STable1" and the report dataset "_Table1". The name is copied into
// them before the base takes it by move.
void TrgADODataSet::SetName(std::string name) {
    if (dataSetComponent_ != nullptr) {
        dataSetComponent_->Name = name;
        dataSetComponent_->Dataset().SetName(name);
    }
    if (dataSource_ != nullptr) dataSource_->Name = "S" + name;
    if (reportDataSet_ != nullptr) reportDataSet_->Name = "_" + name;
    TrgNonVisualControl::SetName(std::move(name));
}

const TrgFieldTables& TrgADODataSet::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgNonVisualControl::FieldTables(), kDataSetFields);
    return tables;
}

void TrgADODataSet::DefineProperties() {
    TrgNonVisualControl::DefineProperties();
    ListFields(*this, kDataSetFields);
}

// Every member going through Dataset() fails with this EDSError, naming the object, once the
// dataset component has been destroyed.
db::DbDataset& TrgADODataSet::Dataset() const {
    if (dataSetComponent_ == nullptr) throw db::EDSError("Unable to open dataset " + Name());
    return dataSetComponent_->Dataset();
}

// Gives false rather than throwing when the component is gone.
bool TrgADODataSet::Active() const {
    return dataSetComponent_ != nullptr && dataSetComponent_->Dataset().IsOpen();
}

// The wish is recorded before the attempt, so it survives an open that throws.
void TrgADODataSet::SetActive(bool active) {
    activeWanted_ = active;
    RunDatabaseOperation([&] { Dataset().SetActive(active); });
}

// Before a connection is found, gives the name as last given. Otherwise gives the connection's
// name, prefixed by its owner's name when the owner is another form, as in "Form2.Database1".
std::string TrgADODataSet::DatabaseName() const {
    if (connection_ == nullptr) return wantedDatabase_;
    const TrgComponent* owner = connection_->Owner();
    if (owner == nullptr || owner == &Engine().DialogForm()) return connection_->Name;
    return owner->Name + "." + connection_->Name;
}

// Dataset() throws before anything changes if the component is gone. Otherwise the dataset is
// closed first. A name that finds nothing, or a component that is no connection, leaves the
// dataset without a connection, but wantedDatabase_ keeps the name for ResolveReferences to try
// again. The watch moves from the old connection to the new one.
void TrgADODataSet::SetDatabaseName(const std::string& name) {
    db::DbDataset& dataset = Dataset();
    dataset.Close();
    wantedDatabase_ = name;
    DatabaseConnectionComponent* found = nullptr;
    try {
        found = dynamic_cast<DatabaseConnectionComponent*>(
            FindComponentByName(&Engine().DialogForm(), name));
    } catch (const EClassNotFound&) {
        found = nullptr;  // "Form.Database1" of a form that is not there
    }
    if (connection_ != nullptr) watch_.Unwatch(*connection_);
    connection_ = found;
    if (connection_ != nullptr) watch_.Watch(*connection_);
    dataset.SetConnection(found != nullptr ? &found->Connection() : nullptr);
}

std::string TrgADODataSet::Filter() const {
    return dataSetComponent_ != nullptr ? dataSetComponent_->Dataset().Filter() : std::string();
}

// Filtering is switched on only for non-blank text, so "" or spaces turn it off.
void TrgADODataSet::SetFilter(const std::string& filter) {
    RunDatabaseOperation([&] {
        db::DbDataset& dataset = Dataset();
        dataset.SetFilter(filter);
        dataset.SetFiltered(!isBlank(filter));
    });
}

bool TrgADODataSet::EnableBCD() const {
    return dataSetComponent_ != nullptr && dataSetComponent_->Dataset().EnableBCD();
}

void TrgADODataSet::SetEnableBCD(bool enable) { Dataset().SetEnableBCD(enable); }

// OPEN and CLOSE also record the wish that is stored as Active; FIRST, NEXT, PRIOR and LAST leave
// it alone. Each runs through RunDatabaseOperation and gives an empty Value. GETINDEXPROPERTY with
// "FIELDS" gives the value of the field named by par2, and other names go to the base.
Value TrgADODataSet::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                              const Value& par3) {
    const std::string n = PropName(name);
    const auto move = [&](auto step) {
        RunDatabaseOperation([&] { step(Dataset()); });
        return Value();
    };
    if (n == "OPEN") {
        activeWanted_ = true;
        return move([](db::DbDataset& d) { d.Open(); });
    }
    if (n == "CLOSE") {
        activeWanted_ = false;
        return move([](db::DbDataset& d) { d.Close(); });
    }
    if (n == "FIRST") return move([](db::DbDataset& d) { d.First(); });
    if (n == "NEXT") return move([](db::DbDataset& d) { d.Next(); });
    if (n == "PRIOR") return move([](db::DbDataset& d) { d.Prior(); });
    if (n == "LAST") return move([](db::DbDataset& d) { d.Last(); });
    if (n == "GETINDEXPROPERTY" && PropName(PropText(par1)) == "FIELDS") {
        return RunDatabaseOperation(
            [&] { return FieldValue(Dataset().FieldByName(PropText(par2))); });
    }
    return TrgNonVisualControl::DoMethod(name, par1, par2, par3);
}

// Prefers the name of the DialogForm component holding this dataset and falls back to the
// dataset's own name. Null gives "", which SaveFieldList treats as unresolved.
std::string TrgADODataSet::DataSetName(const db::DbDataset* dataset) {
    if (dataset == nullptr) return {};
    // The dataset components the engine keeps: DialogForm's, then those of the global forms
    // the name of the dataset itself points to.
    const TrgComponent& form = Engine().DialogForm();
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* component = dynamic_cast<const DatabaseDataSetComponent*>(&form.Components(i));
        if (component != nullptr && &component->Dataset() == dataset) return component->Name;
    }
    return dataset->Name();
}

// Null for an empty name, a name that finds no dataset component, a form that is not there, or
// this object's own dataset, so a lookup field never points at its own dataset.
db::DbDataset* TrgADODataSet::FindDataSet(const std::string& name) const {
    if (name.empty()) return nullptr;
    DatabaseDataSetComponent* found = nullptr;
    try {
        found = dynamic_cast<DatabaseDataSetComponent*>(
            FindComponentByName(&Engine().DialogForm(), name));
    } catch (const EClassNotFound&) {
        return nullptr;
    }
    if (found == nullptr || found == dataSetComponent_) return nullptr;
    return &found->Dataset();
}

// Replaces the fix-up list with the names read from a file and applies them at once. A database
// that is not loaded yet stays in wantedDatabase_ for ResolveReferences.
void TrgADODataSet::KeepReferences(const std::string& databaseName, const std::string& masterName,
                                   bool active) {
    fixUps_.Clear();
    fixUps_.SetVariable("DataBase", Value::string(databaseName));
    fixUps_.SetVariable(MasterFixUpName(), Value::string(masterName));
    fixUps_.SetVariable("Active", Value::boolean(active));
    activeWanted_ = active;
    SetDatabaseName(databaseName);
    ApplyMasterName(masterName);
}

// Opens only when the stored Active was true; a failure is left for a later try.
void TrgADODataSet::OpenIfStoredActive() {
    if (!activeWanted_) return;
    try {
        Dataset().Open();
    } catch (const std::exception&) {
        // Opened again after the whole report is loaded, or when a build needs it.
    }
}

// Reapplies the master and database names, then points each lookup field at the dataset the fix-up
// list names under "." plus its field name, as ".Customer" for a field Customer. Each step ignores
// its own errors, so one missing name does not stop the rest, and the stored Active is tried last.
void TrgADODataSet::ResolveReferences() {
    // Empty when the fix-up is missing or is not a string.
    const auto text = [&](std::string_view name) {
        const Value* value = fixUps_.Find(name);
        return value != nullptr && value->isString() ? value->asString() : std::string();
    };
    const auto ignoringErrors = [](auto step) {
        try {
            step();
        } catch (const std::exception&) {}
    };
    // The names as read, or as given since (a composed report gives them by name, in any
    // order of its objects).
    const std::string master = WantedMasterName();
    const std::string database = wantedDatabase_;
    ignoringErrors([&] { ApplyMasterName(master); });
    ignoringErrors([&] { SetDatabaseName(database); });
    ignoringErrors([&] {
        std::vector<db::DbFieldDef> definitions = Dataset().FieldDefs();
        bool changed = false;
        for (db::DbFieldDef& definition : definitions) {
            if (!definition.Lookup) continue;
            db::DbDataset* lookup = FindDataSet(text("." + definition.FieldName));
            if (lookup == nullptr) continue;
            definition.LookupDataSet = lookup;
            changed = true;
        }
        // The definitions are replaced only when a lookup resolved, so an open dataset stays open
        // otherwise.
        if (changed) {
            Dataset().Close();
            Dataset().SetFieldDefs(std::move(definitions));
        }
    });
    OpenIfStoredActive();
}

void TrgADODataSet::LoadFieldList(TrgStreamReader& stream) {
    // Reads a 16-bit count, then for each field its type code byte, name, lookup flag and 16-bit
    // size. A lookup field adds its key fields, the lookup dataset's name (kept only in the fix-up
    // list), its lookup key fields and its result field. The reserve is capped by the bytes left
    // in the stream.
    const std::uint16_t count = stream.ReadU16();
    std::vector<db::DbFieldDef> definitions;
    definitions.reserve(std::min<std::size_t>(count, stream.Remaining()));
    for (std::uint16_t i = 0; i < count; ++i) {
        db::DbFieldDef definition;
        const int code = stream.ReadByte();
        const std::optional<db::FieldType> type = db::fieldTypeFromCode(code);
        // An unknown type code stops the load with an EStreamError naming the object and the code.
        if (!type) {
            throw EStreamError("Field list of " + Name() + ": unknown field type " +
                               std::to_string(code));
        }
        definition.DataType = *type;
        definition.FieldName = stream.ReadString();
        definition.Lookup = stream.ReadBoolean();
        definition.Size = stream.ReadU16();
        if (definition.Lookup) {
            definition.KeyFields = stream.ReadString();
            fixUps_.SetVariable("." + definition.FieldName, Value::string(stream.ReadString()));
            definition.LookupKeyFields = stream.ReadString();
            definition.LookupResultField = stream.ReadString();
        }
        definitions.push_back(std::move(definition));
    }
    // The definitions are installed only after every one was read, so a failing read leaves the
    // old ones in place.
    db::DbDataset& dataset = Dataset();
    dataset.Close();
    dataset.SetFieldDefs(std::move(definitions));
}

void TrgADODataSet::SaveFieldList(TrgStreamWriter& stream) {
    // The field list is read from the definitions, which an open dataset keeps as they are:
    // saving neither closes nor moves the dataset.
    const std::vector<db::DbFieldDef>& definitions = Dataset().FieldDefs();
    // The count is written in 16 bits, so more than 65535 definitions cannot be stored.
    if (definitions.size() > 0xFFFF)
        throw EStreamError("Field list of " + Name() + " is too long to store");
    stream.WriteU16(static_cast<std::uint16_t>(definitions.size()));
    for (const db::DbFieldDef& definition : definitions) {
        stream.WriteByte(static_cast<std::uint8_t>(definition.DataType));
        stream.WriteString(definition.FieldName);
        stream.WriteBoolean(definition.Lookup);
        // Sizes are clamped into 0..65535, so -1 writes 0 and 70000 writes 65535.
        stream.WriteU16(static_cast<std::uint16_t>(std::clamp(definition.Size, 0, 0xFFFF)));
        if (!definition.Lookup) continue;
        // The fields are written in LoadFieldList's order, with the lookup dataset's name between
        // the key fields and the lookup key fields.
        std::string lookupName = DataSetName(definition.LookupDataSet);
        if (lookupName.empty()) {
            // Not resolved (yet): the name the file gave.
            const Value* kept = fixUps_.Find("." + definition.FieldName);
            if (kept != nullptr && kept->isString()) lookupName = kept->asString();
        }
        stream.WriteString(definition.KeyFields);
        stream.WriteString(lookupName);
        stream.WriteString(definition.LookupKeyFields);
        stream.WriteString(definition.LookupResultField);
    }
}

}  // namespace orvane
