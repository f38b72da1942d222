// DictionaryAliases.h: the dictionary's alias lists as the dictionary editor shows them: one
// row per dataset (with a row per field) or per band data source, each either shown or hidden
// in the designer and optionally given an alias.
//
// What an alias list means to the designer (TrgDataDictionary):
//   - an empty list shows every dataset and field under its own name;
//   - a list that is not empty shows only the datasets it has an entry for, each under its
//     alias when that is not empty;
//   - a field without an entry is shown under its own name, one with an alias under the alias,
//     one with an empty alias not at all.
// So hiding one field makes the list non-empty, and the datasets must then get entries of
// their own to stay visible: WriteDatasetAliases takes care of that.
//
//     std::vector<TrgAliasRow> rows = ReadDatasetAliases(dictionary.FieldAliases, datasets);
//     rows[0].Fields[1].Shown = false;
//     WriteDatasetAliases(rows, dictionary.FieldAliases);
//
// Entries for names the rows do not cover (a dataset not present while the report is
// designed) are kept as they are.
//
// Not here: the dialog (TrgDictForm.h), listing the datasets (DictionaryDatasets in the same
// dialog's source, through the engine's data access).
#pragma once

#include <string>
#include <vector>

namespace orvane {

class TrgVariables;

struct TrgAliasRow {
    std::string Name;   // the real name: a dataset, a field or a band data source
    std::string Alias;  // empty: shown under its own name
    bool Shown = true;
    std::vector<TrgAliasRow> Fields;  // a dataset's fields, in the dataset's order
};

// A dataset as the data access lists it: its name and its fields.
struct TrgDatasetFields {
    std::string Name;
    std::vector<std::string> Fields;
};

// The rows of `datasets` as `aliases` (a FieldAliases list) shows them.
std::vector<TrgAliasRow> ReadDatasetAliases(const TrgVariables& aliases,
                                            const std::vector<TrgDatasetFields>& datasets);
// Replaces `aliases` by the entries that make the designer show `rows` as they are set, after
// the entries of names the rows do not cover.
void WriteDatasetAliases(const std::vector<TrgAliasRow>& rows, TrgVariables& aliases);

// The same for band data sources (a BandDatasources list): rows without fields.
std::vector<TrgAliasRow> ReadSourceAliases(const TrgVariables& aliases,
                                           const std::vector<std::string>& sources);
void WriteSourceAliases(const std::vector<TrgAliasRow>& rows, TrgVariables& aliases);

// Whether a host's DisabledDatasets list hides `dataset`: an entry equal to it ignoring case,
// or an entry "Prefix*" whose prefix begins it (letter case counting).
bool IsDatasetDisabled(const std::vector<std::string>& disabled, const std::string& dataset);

}  // namespace orvane
