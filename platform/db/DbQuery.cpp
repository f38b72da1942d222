// DbQuery.cpp: SQL text with :Name parameters, bound in order as "?" placeholders, and the
// query that follows a master dataset.
#include "platform/db/DbQuery.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbConnection_p.h"
#include "platform/db/MasterLink_p.h"
#include "platform/text/CaseMapping.h"

#include <QSqlQuery>

namespace orvane::db {

namespace {

// Limits on what scanParameters accepts: longer SQL text, or more marks than this, throws
// DatabaseError instead of being scanned.
constexpr std::size_t kMaxSqlLength = 1024 * 1024;
constexpr std::size_t kMaxParamMarks = 4096;

// Bytes at or above 0x80 count as name characters, so a UTF-8 encoded letter inside a mark such as
// ":Größe" stays part of the name.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// Walks `sql`, copying it to `rewritten` with each parameter mark replaced by "?", and lists the
// marks' names in order (repeats included).
void scanParameters(std::string_view sql, std::string* rewritten, std::vector<std::string>& marks) {
    // Checked before anything is appended, so this throw leaves `rewritten` and `marks` untouched.
    if (sql.size() > kMaxSqlLength) throw DatabaseError("The SQL text is too long");
    // With a null `rewritten` the scan only collects marks, which is all ParseParamNames needs.
    const auto copy = [&](std::size_t from, std::size_t to) {
        if (rewritten) rewritten->append(sql.substr(from, to - from));
    };
    std::size_t pos = 0;
    while (pos < sql.size()) {
        const char c = sql[pos];
        std::size_t end = pos + 1;
        // Each branch moves `end` past one whole token, which is then copied unchanged; a quote
        // with no closing partner runs to the end of the text.
        if (c == '\'' || c == '"') {
            // A literal or quoted identifier; a doubled quote stays inside.
            while (end < sql.size()) {
                if (sql[end] == c) {
                    // In 'it''s :x' the doubled quote is skipped as a pair, so the scan stays
                    // inside the literal and ":x" is not a mark.
                    if (end + 1 < sql.size() && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == '-' && end < sql.size() && sql[end] == '-') {
            // `end` stops at the line break itself, so the break is copied as the next token; a
            // comment on the last line runs to the end of the text.
            end = sql.find('\n', pos);
            end = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && end < sql.size() && sql[end] == '*') {
            end = sql.find("*/", pos + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '$' && end < sql.size() &&
                   (sql[end] == '$' || isNameStart(static_cast<unsigned char>(sql[end])))) {
            // A PostgreSQL dollar-quoted string $tag$…$tag$ (but not a $1 placeholder).
            std::size_t tagEnd = end;
            while (tagEnd < sql.size() && sql[tagEnd] != '$' &&
                   isNameChar(static_cast<unsigned char>(sql[tagEnd])))
                ++tagEnd;
            // When no '$' closes the tag, as in "$a b", `end` stays one past the '$' and only the
            // '$' is copied.
            if (tagEnd < sql.size() && sql[tagEnd] == '$') {
                const std::string_view tag = sql.substr(pos, tagEnd - pos + 1);
                // The closing tag must equal the opening one: in "$fn$ :x $fn$" the tag is "$fn$",
                // so ":x" is skipped as text; an unclosed string runs to the end.
                const std::size_t close = sql.find(tag, tagEnd + 1);
                end = close == std::string_view::npos ? sql.size() : close + tag.size();
            }
        } else if (c == ':') {
            // The whole "::" is taken as one token so that in "a::text" the second colon is not
            // read as the start of a mark ":text".
            if (end < sql.size() && sql[end] == ':') {
                end += 1;  // a "::" cast
            } else if (end < sql.size() && isNameStart(static_cast<unsigned char>(sql[end]))) {
                std::size_t nameEnd = end;
                while (nameEnd < sql.size() && isNameChar(static_cast<unsigned char>(sql[nameEnd])))
                    ++nameEnd;
                if (marks.size() >= kMaxParamMarks)
                    throw DatabaseError("The SQL text has too many parameters");
                // The name is kept without its colon and in the text's own case; repeats are all
                // listed because each mark gets its own "?".
                marks.emplace_back(sql.substr(end, nameEnd - end));
                if (rewritten) *rewritten += '?';
                // Continuing skips the copy below, so the mark itself never reaches `rewritten`.
                pos = nameEnd;
                continue;
            }
        }
        copy(pos, end);
        pos = end;
    }
}

// The bind type for a value taken from the master: a Date binds as DateTime so its time of day is
// kept, and every other kind not listed falls to String.
ParamType paramTypeOfValue(const DbValue& value) {
    switch (value.kind()) {
    case DbValue::Kind::Boolean: return ParamType::Boolean;
    case DbValue::Kind::Integer: return ParamType::Integer;
    case DbValue::Kind::Float: return ParamType::Float;
    case DbValue::Kind::Currency: return ParamType::Currency;
    case DbValue::Kind::Date: return ParamType::DateTime;
    default: return ParamType::String;
    }
}

}  // namespace

DbQuery::DbQuery(DbConnection* connection) { SetConnection(connection); }

DbQuery::~DbQuery() {
    // Unregistering keeps the master from notifying a destroyed query; if the master goes first,
    // DatasetNotify has already cleared master_.
    if (master_) master_->RemoveListener(this);
}

std::vector<std::string> DbQuery::ParseParamNames(std::string_view sql) {
    std::vector<std::string> marks;
    scanParameters(sql, nullptr, marks);
    std::vector<std::string> names;
    for (std::string& mark : marks) {
        bool seen = false;
        // The comparison ignores case, so ":Id" and ":ID" are one parameter, named as it first
        // appears.
        for (const std::string& name : names) seen = seen || text::equalsIgnoreCase(name, mark);
        if (!seen) names.push_back(std::move(mark));
    }
    return names;
}

void DbQuery::SetSQL(std::vector<std::string> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    // Joined the same way as SQLText, so the names parsed here match the marks BoundStatement will
    // find.
    const std::vector<std::string> names = ParseParamNames(text);  // throws before anything changes
    Close();
    sql_ = std::move(lines);
    std::vector<DbParam> params;
    for (const std::string& name : names) {
        DbParam param;
        param.Name = name;
        // params_ is still the old list here, so a name that remains keeps its type and value but
        // takes the new text's case: an old Integer "ID" holding 5 becomes "id", still an Integer
        // holding 5.
        if (const DbParam* old = FindParam(name)) {
            param.DataType = old->DataType;
            param.Value = old->Value;
        }
        params.push_back(std::move(param));
    }
    // Parameters whose names no longer appear in the text are dropped.
    params_ = std::move(params);
}

std::string DbQuery::SQLText() const {
    std::string text;
    for (std::size_t i = 0; i < sql_.size(); ++i) text += (i ? "\n" : "") + sql_[i];
    return text;
}

void DbQuery::SetSQLText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The `<=` lets a text ending in "\n" yield a final empty line, removed below: "a\r\nb\n"
    // gives "a", "b". An empty text gives one empty line, which is kept.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Removes the CR of a CRLF line break.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    if (!lines.empty() && lines.back().empty() && !text.empty())
        lines.pop_back();  // a final line break ends the last line, it does not start one
    SetSQL(std::move(lines));
}

DbParam* DbQuery::FindParam(std::string_view name) {
    for (DbParam& param : params_)
        if (text::equalsIgnoreCase(param.Name, name)) return &param;
    return nullptr;
}

DbParam& DbQuery::ParamByName(std::string_view name) {
    if (DbParam* param = FindParam(name)) return *param;
    throw DatabaseError("Parameter '" + std::string(name) + "' not found");
}

void DbQuery::SetDataSource(DbDataset* master) {
    if (relinkMaster(*this, *this, master_, master)) Requery();
}

DbStatement DbQuery::BoundStatement() {
    const std::string text = SQLText();
    // Text made only of blanks counts as empty; text holding only a comment does not.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw DatabaseError("The SQL text of " +
                            (Name().empty() ? std::string("the query") : Name()) + " is empty");
    DbStatement statement;
    std::vector<std::string> marks;
    // The text is scanned again at every run; marks come in text order with repeats, so ":a … :a"
    // binds the same parameter twice.
    scanParameters(text, &statement.Sql, marks);
    // Evaluated once for all marks of this run.
    const bool masterHasRecord = master_ && master_->IsOpen() && !master_->IsEmpty();
    for (const std::string& mark : marks) {
        // A copy, so a value taken from the master goes only into this statement and the parameter
        // stays Null, ready for the master's next record.
        DbParam param = ParamByName(mark);
        // Only a Null parameter takes the master's value; a given value wins. When the master has
        // no field of that name, the parameter stays Null.
        if (param.Value.isNull() && masterHasRecord) {
            if (DbField* field = master_->FindField(param.Name)) {
                param.Value = field->Value();
                // The type follows the master's value, not the parameter's own DataType.
                param.DataType = paramTypeOfValue(param.Value);
            }
        }
        statement.Params.push_back(std::move(param));
    }
    return statement;
}

DbStatement DbQuery::SelectStatement() { return BoundStatement(); }

int DbQuery::ExecSQL() {
    if (!Connection())
        throw DatabaseError(Name().empty() ? std::string("The query has no connection")
                                           : "Query " + Name() + " has no connection");
    Connection()->Open();
    const DbStatement statement = BoundStatement();
    QSqlQuery query = DbConnectionPrivate::of(*Connection()).run(statement);
    // Qt's numRowsAffected gives -1 when the driver cannot tell.
    return query.numRowsAffected();
}

void DbQuery::DatasetNotify(DbDataset& dataset, DbDatasetEvent event) {
    // Notifications from any dataset other than the current master are ignored.
    if (&dataset != master_) return;
    if (event == DbDatasetEvent::Destroying) {
        // After unlinking the query returns without running again.
        dataset.RemoveListener(this);
        master_ = nullptr;
        return;
    }
    // Every other event from the master reruns the query.
    Requery();
}

}  // namespace orvane::db
