// DictionaryAliases.cpp: the dictionary's alias lists as rows of the dictionary editor.
#include "designer/DictionaryAliases.h"

#include "engine/expr/TrgVariables.h"
#include "engine/expr/ValueText.h"
#include "platform/text/CaseMapping.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace orvane {
namespace {

std::string fieldKey(const std::string& dataset, const std::string& field) {
    return dataset + "." + field;
}

// A dataset's or band data source's row from its entry (nullptr: none): with an entry it is
// shown, under the entry's alias; without one only when the list is empty.
void readRow(TrgAliasRow& row, const Value* entry, bool listIsEmpty) {
    row.Alias = entry != nullptr ? valueText(*entry) : std::string();
    row.Shown = entry != nullptr || listIsEmpty;
}

// An alias equal to the name says nothing more than no alias.
std::string aliasOf(const TrgAliasRow& row) { return row.Alias == row.Name ? "" : row.Alias; }

// The entries of `aliases` whose names `covered` does not hold, in their order.
std::vector<std::pair<std::string, Value>> uncoveredEntries(const TrgVariables& aliases,
                                                            const TrgVariables& covered) {
    std::vector<std::pair<std::string, Value>> kept;
    for (int i = 0; i < aliases.Count(); ++i) {
        const std::string name = aliases.GetName(i);
        if (covered.IndexOf(name) < 0) kept.emplace_back(name, aliases.GetValue(i));
    }
    return kept;
}

// Writes `rows` (their fields too when `withFields`) into `aliases` after the entries the rows
// do not cover. A row gets an entry of its own only when the list would otherwise not be
// empty, or when a row is hidden or aliased: an empty list is what shows every row.
void writeRows(const std::vector<TrgAliasRow>& rows, TrgVariables& aliases, bool withFields) {
    TrgVariables covered;
    // Per row, the entries its fields need: hidden ones with an empty alias, aliased ones.
    std::vector<std::vector<std::pair<std::string, std::string>>> fieldEntries(rows.size());
    bool rowNeedsEntry = false;
    bool anyFieldEntry = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TrgAliasRow& row = rows[i];
        covered.SetVariable(row.Name, Value());
        rowNeedsEntry = rowNeedsEntry || !row.Shown || !aliasOf(row).empty();
        if (!withFields) continue;
        for (const TrgAliasRow& field : row.Fields) {
            const std::string key = fieldKey(row.Name, field.Name);
            covered.SetVariable(key, Value());
            if (!field.Shown) fieldEntries[i].emplace_back(key, "");
            else if (!aliasOf(field).empty()) fieldEntries[i].emplace_back(key, aliasOf(field));
        }
        anyFieldEntry = anyFieldEntry || !fieldEntries[i].empty();
    }
    const std::vector<std::pair<std::string, Value>> kept = uncoveredEntries(aliases, covered);
    rowNeedsEntry = rowNeedsEntry || !kept.empty() || anyFieldEntry;

    aliases.Clear();
    for (const auto& [name, value] : kept) aliases.SetVariable(name, value);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rowNeedsEntry && rows[i].Shown)
            aliases.SetVariable(rows[i].Name, Value::string(aliasOf(rows[i])));
        for (const auto& [key, alias] : fieldEntries[i])
            aliases.SetVariable(key, Value::string(alias));
    }
}

}  // namespace

std::vector<TrgAliasRow> ReadDatasetAliases(const TrgVariables& aliases,
                                            const std::vector<TrgDatasetFields>& datasets) {
    std::vector<TrgAliasRow> rows;
    for (const TrgDatasetFields& dataset : datasets) {
        TrgAliasRow row{dataset.Name, {}, true, {}};
        readRow(row, aliases.Find(dataset.Name), aliases.Count() == 0);
        for (const std::string& field : dataset.Fields) {
            TrgAliasRow fieldRow{field, {}, true, {}};
            if (const Value* entry = aliases.Find(fieldKey(dataset.Name, field))) {
                // An entry with an empty alias is what hides a field.
                fieldRow.Alias = valueText(*entry);
                fieldRow.Shown = !fieldRow.Alias.empty();
            }
            row.Fields.push_back(std::move(fieldRow));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void WriteDatasetAliases(const std::vector<TrgAliasRow>& rows, TrgVariables& aliases) {
    writeRows(rows, aliases, true);
}

std::vector<TrgAliasRow> ReadSourceAliases(const TrgVariables& aliases,
                                           const std::vector<std::string>& sources) {
    std::vector<TrgAliasRow> rows;
    for (const std::string& source : sources) {
        TrgAliasRow row{source, {}, true, {}};
        readRow(row, aliases.Find(source), aliases.Count() == 0);
        rows.push_back(std::move(row));
    }
    return rows;
}

void WriteSourceAliases(const std::vector<TrgAliasRow>& rows, TrgVariables& aliases) {
    writeRows(rows, aliases, false);
}

bool IsDatasetDisabled(const std::vector<std::string>& disabled, const std::string& dataset) {
    for (const std::string& entry : disabled) {
        if (text::equalsIgnoreCase(entry, dataset)) return true;
        if (!entry.empty() && entry.back() == '*') {
            const std::string_view prefix(entry.data(), entry.size() - 1);
            if (std::string_view(dataset).substr(0, prefix.size()) == prefix) return true;
        }
    }
    return false;
}

}  // namespace orvane
