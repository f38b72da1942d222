// TrgADOQuery.h: a database query on a dialog page: the records of SQL with ":Name"
// parameters, optionally following a master dataset.
//
// Adds to the dataset base (TrgADODataSet.h) DataSource (another dataset component, by name,
// whose current record gives parameters without a value), Params, SQL and SQL.Count, the list
// methods on SQL (SQL.ADD, SQL.CLEAR, SQL.DELETE, SQL.INDEXOF, and SETINDEXPROPERTY /
// GETINDEXPROPERTY with "SQL"), and EXECSQL.
//
// Parameters: each parameter of the SQL text has a data type and may take its value from an
// expression. Before the query fetches its records and before EXECSQL, each parameter with an
// expression gets, in print mode (a build runs), the expression's value from the engine's
// evaluator, with no current object or band and the query's page as the current page;
// outside print mode a placeholder of its type: "01.01.00" for Date and DateTime, "00:00" for
// Time, "0" for the others. When an expression fails, the query's Memo becomes the failing
// expression, the query becomes the engine's current object and the error passes on. A query
// opened with placeholders (stored active, opened while the report loaded) is run again with
// computed values when a build opens it.
//
// Stored form after the common object data, written with StreamMinor 2: connection name,
// filter, data source name, SQL lines, active, EnableBCD (read only when StreamMinor is above
// 1), field list, parameter list (u16 count; per parameter of the SQL text: data type index
// u16, expression flag u16 whose low byte counts, expression text, written empty when the flag
// is clear).
//
// Not here: the designer's parameters dialog and SQL editor; binding the values
// (platform/db/DbQuery.h).
#pragma once

#include "dialogs/database/TrgADODataSet.h"
#include "platform/db/DbQuery.h"

#include <string>
#include <vector>

namespace orvane {

// How one parameter gets its value.
struct TrgQueryParamSource {
    std::string Name;  // the parameter's name in the SQL text
    bool FromExpression = false;
    std::string Expression;  // used when FromExpression
};

class TrgADOQuery : public TrgADODataSet {
public:
    TrgADOQuery();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Query"; }

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;

    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    void BeforeBuildOpen() override;

    // The platform query; db::EDSError when DialogForm has gone.
    db::DbQuery& Query() const { return static_cast<db::DbQuery&>(Dataset()); }

    const std::vector<std::string>& SQL() const { return Query().SQL(); }
    // Closes the query; parameters keep their types and sources by name.
    void SetSQL(std::vector<std::string> lines);

    // The master's name; while none is found, the name last given (stored as it is).
    std::string DataSourceName() const;
    void SetDataSourceName(const std::string& name);

    // The source of parameter `name` (any case); a new one without expression when absent.
    TrgQueryParamSource& ParamSource(std::string_view name);
    // Sets a parameter's type and makes its value come from `expression`.
    void SetParamExpression(std::string_view name, db::ParamType type, std::string expression);

    // The parameters with expressions as lines NAME:TYPE=EXPRESSION (TYPE as paramTypeName
    // names it), and back: each line sets a parameter's type and expression; a line not of that
    // form or an unknown type throws EngineError.
    std::vector<std::string> ParamExpressionLines() const;
    void SetParamExpressionLines(const std::vector<std::string>& lines);

    // Gives every parameter with an expression its value (see above).
    void ComputeParams();
    // Computes the parameters and runs the SQL without records; the rows changed (-1 unknown).
    int ExecSQL();

protected:
    void ApplyMasterName(const std::string& name) override { SetDataSourceName(name); }
    std::string_view MasterFixUpName() const override { return "DataSource"; }
    std::string WantedMasterName() const override { return wantedMaster_; }

private:
    std::vector<TrgQueryParamSource> sources_;
    std::string wantedMaster_;
    // True when the parameters last computed were placeholders.
    bool placeholders_ = false;
};

}  // namespace orvane
