// TrgADOQuery.cpp: the query object: its platform query that computes its parameters before
// each run, fields, list methods and stored form.
#include "dialogs/database/TrgADOQuery.h"

#include "dialogs/database/DatabaseErrors.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/data/FieldValues.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"

#include <exception>
#include <functional>
#include <optional>

namespace orvane {

namespace {

using detail::JoinLines;
using detail::PropName;
using detail::PropText;
using detail::SplitLines;

// Same downcast as for the other objects: these field tables belong only to TrgADOQuery.
TrgADOQuery& self(TrgObject& object) { return static_cast<TrgADOQuery&>(object); }

// The platform query, which asks its object for the parameters' values whenever it is about
// to run its SELECT (opening, or following its master to another record).
class ExpressionQuery final : public db::DbQuery {
public:
    // Set by the TrgADOQuery constructor; when empty, the SELECT runs with whatever values the
    // parameters already hold.
    std::function<void()> BeforeSelect;

protected:
    // The hook runs before the base builds the statement, so the statement carries the freshly
    // computed values; an exception from it propagates out of the select.
    db::DbStatement SelectStatement() override {
        if (BeforeSelect) BeforeSelect();
        return db::DbQuery::SelectStatement();
    }
};

// Fixed text per parameter type, given to expression parameters outside print mode so a query can
// open in the designer without evaluating its expressions.
db::DbValue placeholder(db::ParamType type) {
    switch (type) {
    case db::ParamType::Date:
    case db::ParamType::DateTime: return db::DbValue::fromString("01.01.00");
    case db::ParamType::Time: return db::DbValue::fromString("00:00");
    default: return db::DbValue::fromString("0");
    }
}

// The other dataset components of DialogForm.
void fillDataSourceNames(TrgObject& object, TrgPropRec& record) {
    const TrgComponent& form = Engine().DialogForm();
    // The enum value is the position among the listed names, not the component's index on
    // DialogForm; this query itself and unnamed components are skipped.
    std::int32_t index = 0;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* component = dynamic_cast<const DatabaseDataSetComponent*>(&form.Components(i));
        if (component == nullptr || component == self(object).DataSetComponent() ||
            component->Name.empty())
            continue;
        record.EnumNames.push_back(component->Name);
        record.EnumValues.push_back(Value::integer(index++));
    }
}

const TrgField kQueryFields[] = {
    {.Name = "DataSource",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .FillChoices = fillDataSourceNames,
     .Get = [](TrgObject& o) { return Value::string(self(o).DataSourceName()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetDataSourceName(PropText(v)); }},
    {.Name = "Params", .Uses = kFieldListed, .PropType = kPropEditor},
    {.Name = "SQL",
     .Uses = kFieldListed | kFieldByName,
     .PropType = kPropEditor,
     .Get = [](TrgObject& o) { return Value::string(JoinLines(self(o).SQL())); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetSQL(SplitLines(PropText(v))); }},
    {.Name = "SQL.Count",
     .Uses = kFieldListed | kFieldByName,
     .Get =
         [](TrgObject& o) {
             return Value::integer(static_cast<std::int32_t>(self(o).SQL().size()));
         }},
    {.Name = "SQL",
     .Uses = kFieldStored,
     .Get = [](TrgObject& o) { return Value::string(JoinLines(self(o).SQL())); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetSQL(SplitLines(PropText(v))); }},
    // The parameters whose values come from expressions, a line each: NAME:TYPE=EXPRESSION
    // (after SQL, which names the parameters). The stream keeps them in the query's own data;
    // this is their form in the JSON of dump and compose.
    {.Name = "ParamExpressions",
     .Uses = kFieldStored,
     .Get = [](TrgObject& o) { return Value::string(JoinLines(self(o).ParamExpressionLines())); },
     .Set = [](TrgObject& o,
               const Value& v) { self(o).SetParamExpressionLines(SplitLines(PropText(v))); }},
};

}  // namespace

// The callback captures this, so whenever the platform query builds its SELECT it runs this
// object's ComputeParams.
TrgADOQuery::TrgADOQuery() : TrgADODataSet(std::make_unique<ExpressionQuery>()) {
    static_cast<ExpressionQuery&>(Query()).BeforeSelect = [this] { ComputeParams(); };
}

const TrgViewClass& TrgADOQuery::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgADOQuery", &TrgADODataSet::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgADOQuery>(); });
    return descriptor;
}

const TrgFieldTables& TrgADOQuery::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgADODataSet::FieldTables(), kQueryFields);
    return tables;
}

void TrgADOQuery::DefineProperties() {
    TrgADODataSet::DefineProperties();
    ListFields(*this, kQueryFields);
}

void TrgADOQuery::SetSQL(std::vector<std::string> lines) { Query().SetSQL(std::move(lines)); }

// A resolved master is named from its dataset; while none is set, the name last given is returned
// so that saving keeps it.
std::string TrgADOQuery::DataSourceName() const {
    const db::DbDataset* master = Query().DataSource();
    return master != nullptr ? DataSetName(master) : wantedMaster_;
}

// The wish is kept first; an unknown name makes FindDataSet return nullptr, which clears the
// query's data source.
void TrgADOQuery::SetDataSourceName(const std::string& name) {
    wantedMaster_ = name;
    RunDatabaseOperation([&] { Query().SetDataSource(FindDataSet(name)); });
}

// Case-insensitive lookup; a missing name gets a new entry with FromExpression false and no
// expression, so each name appears once.
TrgQueryParamSource& TrgADOQuery::ParamSource(std::string_view name) {
    for (TrgQueryParamSource& source : sources_) {
        if (text::equalsIgnoreCase(source.Name, name)) return source;
    }
    return sources_.emplace_back(TrgQueryParamSource{std::string(name), false, {}});
}

void TrgADOQuery::SetParamExpression(std::string_view name, db::ParamType type,
                                     std::string expression) {
    db::DbParam& param = Query().ParamByName(name);
    param.DataType = type;
    // The entry is keyed by the parameter's own spelling from the query, not by the spelling
    // passed in.
    TrgQueryParamSource& source = ParamSource(param.Name);
    source.FromExpression = true;
    source.Expression = std::move(expression);
}

// Only expression parameters produce lines; a source whose parameter the SQL no longer has is
// written with the String type.
std::vector<std::string> TrgADOQuery::ParamExpressionLines() const {
    std::vector<std::string> lines;
    for (const TrgQueryParamSource& source : sources_) {
        if (!source.FromExpression) continue;
        const db::DbParam* param = Query().FindParam(source.Name);
        const db::ParamType type = param != nullptr ? param->DataType : db::ParamType::String;
        lines.push_back(source.Name + ":" + std::string(db::paramTypeName(type)) + "=" +
                        source.Expression);
    }
    return lines;
}

void TrgADOQuery::SetParamExpressionLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // The '=' is searched from the colon on, so an '=' inside the expression survives:
        // "P:T=a=b" gives name "P", type text "T" and expression "a=b"; a line starting with ':'
        // is rejected as having no name.
        const std::size_t colon = line.find(':');
        const std::size_t equals = line.find('=', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || equals == std::string::npos || colon == 0)
            throw EngineError("'" + line + "' is not NAME:TYPE=EXPRESSION");
        const std::string typeName = line.substr(colon + 1, equals - colon - 1);
        std::optional<db::ParamType> type;
        // Walks the type indices until paramTypeFromIndex gives none; the type text must match a
        // type's name exactly, including case.
        for (int index = 0; !type && db::paramTypeFromIndex(index); ++index)
            if (db::paramTypeName(*db::paramTypeFromIndex(index)) == typeName)
                type = db::paramTypeFromIndex(index);
        if (!type) throw EngineError("'" + typeName + "' is no parameter type");
        SetParamExpression(line.substr(0, colon), *type, line.substr(equals + 1));
    }
}

// Outside print mode each expression parameter gets a placeholder; in print mode the expression is
// evaluated with no current view or band and with the query's own page, and the engine's previous
// context is put back afterwards.
void TrgADOQuery::ComputeParams() {
    EngineContext& engine = Engine();
    const bool printMode = engine.PrintMode;
    bool anyExpression = false;
    for (db::DbParam& param : Query().Params()) {
        const TrgQueryParamSource* source = nullptr;
        for (const TrgQueryParamSource& candidate : sources_) {
            if (text::equalsIgnoreCase(candidate.Name, param.Name)) source = &candidate;
        }
        if (source == nullptr || !source->FromExpression) continue;
        anyExpression = true;
        if (!printMode) {
            param.Value = placeholder(param.DataType);
            continue;
        }
        // The expression sees no current object or band, and the query's page.
        TrgView* const view = engine.CurrentView;
        TrgBand* const band = engine.CurrentBand;
        TrgPage* const page = engine.CurrentPage;
        engine.CurrentView = nullptr;
        engine.CurrentBand = nullptr;
        engine.CurrentPage = Page();
        try {
            param.Value = ToDbValue(engine.GlobalParser().Calc(source->Expression));
        } catch (...) {
            engine.CurrentBand = band;
            engine.CurrentPage = page;
            // The build's error report names the query and shows the failing expression.
            Memo = {source->Expression};
            engine.CurrentView = this;
            throw;
        }
        engine.CurrentView = view;
        engine.CurrentBand = band;
        engine.CurrentPage = page;
    }
    // Records whether the current values are placeholders, which BeforeBuildOpen uses to decide on
    // closing.
    placeholders_ = anyExpression && !printMode;
}

// Parameters are computed explicitly before the statement runs, inside the same database error
// handling as the execution.
int TrgADOQuery::ExecSQL() {
    return RunDatabaseOperation([&] {
        ComputeParams();
        return Query().ExecSQL();
    });
}

void TrgADOQuery::BeforeBuildOpen() {
    // Values computed for the designer are no values for a build: fetch again.
    if (placeholders_ && Query().IsOpen()) Query().Close();
}

Value TrgADOQuery::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                            const Value& par3) {
    // EXECSQL is handled first; any other name is tried as a list method on a copy of the SQL
    // lines, which is written back only when it changed, so reading methods leave the query's SQL
    // untouched.
    const std::string n = PropName(name);
    if (n == "EXECSQL") {
        ExecSQL();
        return Value();
    }
    std::vector<std::string> lines = SQL();
    Value result = Value::null();
    if (DoListMethod(n, "SQL", lines, par1, par2, par3, result)) {
        if (lines != SQL()) SetSQL(std::move(lines));
        return result;
    }
    return TrgADODataSet::DoMethod(name, par1, par2, par3);
}

void TrgADOQuery::LoadFromStream(TrgStreamReader& stream) {
    TrgADODataSet::LoadFromStream(stream);
    const std::string databaseName = stream.ReadString();
    const std::string filter = stream.ReadString();
    const std::string dataSourceName = stream.ReadString();
    std::vector<std::string> sql = stream.ReadStringList();
    const bool active = stream.ReadBoolean();
    // EnableBCD exists only from stream minor version 2 on; older streams load with it off.
    const bool enableBCD = StreamMinor > 1 ? stream.ReadBoolean() : false;

    db::DbQuery& query = Query();
    query.Close();
    query.SetSQL(std::move(sql));
    query.SetEnableBCD(enableBCD);
    query.SetFilter(filter);
    // Filtering is on only when the filter has a character other than space, tab, CR or LF: "  "
    // leaves it off.
    query.SetFiltered(filter.find_first_not_of(" \t\r\n") != std::string::npos);
    try {
        KeepReferences(databaseName, dataSourceName, active);
    } catch (const std::exception&) {
        // Applied again once the whole report is loaded.
    }
    LoadFieldList(stream);

    // The parameter records follow the field list and are matched by position to the parameters
    // the SQL set above produced; an unknown type index throws even for a record beyond them.
    const std::uint16_t count = stream.ReadU16();
    sources_.clear();
    std::vector<db::DbParam>& params = query.Params();
    for (std::uint16_t i = 0; i < count; ++i) {
        const int typeIndex = stream.ReadU16();
        // Only the low byte of the flag counts.
        const bool fromExpression = (stream.ReadU16() & 0xFF) != 0;
        std::string expression = stream.ReadString();
        const std::optional<db::ParamType> type = db::paramTypeFromIndex(typeIndex);
        if (!type) {
            throw EStreamError("Parameter list of " + Name() + ": unknown data type " +
                               std::to_string(typeIndex));
        }
        // A parameter the SQL text no longer has is passed over.
        if (i >= params.size()) continue;
        params[i].DataType = *type;
        TrgQueryParamSource& source = ParamSource(params[i].Name);
        source.FromExpression = fromExpression;
        // The stored text of a parameter not fed by an expression is dropped.
        source.Expression = fromExpression ? std::move(expression) : std::string();
    }
    // Opening comes last, after the parameter types and sources are known, so the first SELECT
    // computes them correctly.
    OpenIfStoredActive();
}

void TrgADOQuery::SaveToStream(TrgStreamWriter& stream) {
    TrgADODataSet::SaveToStream(stream);
    db::DbQuery& query = Query();
    stream.WriteString(DatabaseName());
    stream.WriteString(query.Filter());
    stream.WriteString(DataSourceName());
    stream.WriteStringList(query.SQL());
    stream.WriteBoolean(Active() || ActiveWanted());
    stream.WriteBoolean(query.EnableBCD());
    SaveFieldList(stream);

    const std::vector<db::DbParam>& params = query.Params();
    // The count is written as 16 bits, so more parameters than that cannot be stored.
    if (params.size() > 0xFFFF) throw EStreamError("Too many parameters in " + Name());
    stream.WriteU16(static_cast<std::uint16_t>(params.size()));
    for (const db::DbParam& param : params) {
        const TrgQueryParamSource* source = nullptr;
        for (const TrgQueryParamSource& candidate : sources_) {
            if (text::equalsIgnoreCase(candidate.Name, param.Name)) source = &candidate;
        }
        const bool fromExpression = source != nullptr && source->FromExpression;
        // The type is written as its enum value and read back through paramTypeFromIndex on load;
        // the flag is 1 or 0, and the expression is empty for other parameters.
        stream.WriteU16(static_cast<std::uint16_t>(param.DataType));
        stream.WriteU16(fromExpression ? 1 : 0);
        stream.WriteString(fromExpression ? source->Expression : std::string());
    }
}

}  // namespace orvane
