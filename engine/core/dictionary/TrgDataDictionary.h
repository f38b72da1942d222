// TrgDataDictionary.h: the report's data dictionary: its variables (named expressions in
// categories), the aliases under which datasets and fields are offered to the designer, the
// aliases of band data sources, and the cache that binds names to database fields during a
// build.
//
// Every report owns one (TrgReport::Dictionary); it is the report's DictionaryLookup, so the
// value lookup asks it first whether a name is a variable or a field and what its value is.
//
// The five lists:
//   Variables         categories and variables in display order. A category's name is a blank
//                     followed by the category's name, its value the empty String; the
//                     variables up to the next category belong to it. A variable's value is
//                     the String of its defining expression (a field reference such as
//                     Table1."Amount", a constant, any expression, or empty).
//   FieldAliases      real reference (a dataset name, or dataset + "." + field) -> the alias
//                     the designer shows (possibly empty)
//   BandDatasources   TrgDataset component name -> its alias (possibly empty)
//   DisabledDatasets  dataset names, or prefixes ending in "*", hidden from GetDatasetList;
//                     only a host fills it
//   cache             name (case-insensitive, kept sorted) -> database dataset + field name
//
//     report.Dictionary.Variables.SetVariable(" Totals", Value::string(""));
//     report.Dictionary.Variables.SetVariable("Sum", Value::string("Table1.\"Amount\""));
//     report.Dictionary.IsVariable("Sum");   // true; binds Sum to the field when it resolves
//     report.Dictionary.GetValue("SUM");     // the field's value in the current record
//
// Fields, datasets and the owner's components are reached through the engine's installed data
// access (TrgDataAccess.h); without it nothing resolves to a field and the dataset lists are
// empty. A cached dataset that is destroyed leaves the cache.
//
// Stored form (SaveToStream; LoadFromStream reads it first):
//   i16 mark (-2 written; -1 accepted), then Variables, FieldAliases and BandDatasources, each
//   as an i32 count and per entry two strings (current form): the name and the value's text.
// A stream that does not begin with -1 or -2 is the previous format (read only): i32 count n,
// n records of a kind byte, an i32 and three short strings (length byte + bytes), then a
// string list in the stream's version form. Dictionary files (.rgd) are one byte (24) and the
// stream.
//
// Not here: the datasets and field references (engine/data), the dictionary editor.
#pragma once

#include "engine/core/components/TrgComponent.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/scripting/ReportLookupSources.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TrgStreamReader;
class TrgStreamWriter;

// A cache entry's binding: the database dataset component and the field's name.
struct TrgCacheItem {
    TrgComponent* DataSet = nullptr;
    std::string DataField;
};

class TrgDataDictionary : public TrgComponent, public TrgDictionaryLookup {
public:
    // The mark SaveToStream writes, and the older mark LoadFromStream also accepts (a stream
    // with it is cleaned up after reading).
    static constexpr std::int16_t kStreamMark = -2;
    static constexpr std::int16_t kOlderStreamMark = -1;
    // The first byte of a dictionary file: the stream version its lists are written in.
    static constexpr std::uint8_t kFileVersion = kCurrentStreamVersion;

    TrgDataDictionary();
    ~TrgDataDictionary() override;  // ClearCache

    TrgVariables Variables;        // unsorted
    TrgVariables FieldAliases;     // unsorted
    TrgVariables BandDatasources;  // unsorted
    std::vector<std::string> DisabledDatasets;

    // Empties Variables, FieldAliases and BandDatasources; the cache is kept.
    void ClearLists();

    // --- The cache ---

    // Frees every cache item. A build calls it when it starts.
    void ClearCache() noexcept;
    // Adds a cache entry binding `name` to field `fieldName` of `dataSet` (a database dataset
    // component, not null), in its sorted place. A name the cache holds keeps its first entry.
    void AddCacheItem(const std::string& name, TrgComponent& dataSet, const std::string& fieldName);
    // The binding of `name` (any case), or nullptr.
    const TrgCacheItem* FindCacheItem(const std::string& name) const;
    int CacheCount() const noexcept { return static_cast<int>(cache_.size()); }

    // --- Lookup during a build ---

    // True when `name` is in the cache, in Variables, or resolves to a dataset field. A
    // variable whose expression is a field reference, and a name that is one, are bound to the
    // field in the cache on the way, so later lookups read the field directly. Aliases the
    // designer offers (ExtractFieldName, RealDataSetName, FieldAliases) are translated back to
    // the real names first. Throws EClassNotFound "Missing " + name when a form or component
    // that a dotted name passes through does not exist.
    bool IsVariable(const std::string& name);

    // The name's value: the cached field's value; else, for a variable, the value of the global
    // variable of that name when there is one, otherwise the variable's expression evaluated
    // by the engine's evaluator (a value that is no String, or the empty String, as it is);
    // else Null. Evaluation errors pass on.
    Value GetValue(const std::string& name);

    // --- Names and aliases ---

    // Splits `reference` at its last "." outside double quotes: `dataset` receives the part
    // before, `field` the part after without surrounding double quotes. Without such a dot
    // both are left as they are; returns whether it split.
    static bool ExtractFieldName(const std::string& reference, std::string& dataset,
                                 std::string& field);

    // The name of the first FieldAliases entry whose alias equals `alias` ignoring case; the
    // alias itself when none does.
    std::string RealDataSetName(const std::string& alias) const;
    // RealDataSetName, then its part after the last "." when it has one.
    std::string RealFieldName(const std::string& alias) const;
    // The alias of `name` in FieldAliases, else in BandDatasources, else `name` (an entry with
    // an empty alias counts as absent).
    std::string AliasName(const std::string& name) const;

    // --- Lists for the designer ---

    // The names of the categories, without their leading blank.
    std::vector<std::string> GetCategoryList() const;
    // The variables of `category` (found ignoring case): the names after its entry up to the
    // next category or an empty name. Empty when there is no such category.
    std::vector<std::string> GetVariablesList(const std::string& category) const;
    // The database datasets among the components of the current report's owner, without those
    // DisabledDatasets names (an equal name ignoring case, or an entry "Prefix*" whose prefix
    // begins the name, letter case counting); when FieldAliases is not empty, only those it
    // lists, each under its alias when that is not empty. Sorted ignoring case.
    std::vector<std::string> GetDatasetList() const;
    // The fields of dataset `dataset` (found by name, else by RealDataSetName of it) in the
    // dataset's order: a field whose dataset + "." + field entry in FieldAliases has an alias
    // shows the alias, an entry with an empty alias hides the field.
    std::vector<std::string> GetFieldList(const std::string& dataset) const;
    // The display width in characters of `field` of `dataset`, both as the lists give them
    // (aliases are translated back to the real names); 0 when it is not known.
    int GetFieldDisplayWidth(const std::string& dataset, const std::string& field) const;
    // The TrgDataset components among the components of the current report's owner; when
    // BandDatasources is not empty, only those it lists, each under its alias when that is not
    // empty. Sorted ignoring case.
    std::vector<std::string> GetBandDatasourceList() const;

    // --- Stored forms ---

    // Reads a dictionary stream (ClearLists first). After reading, a Variables list whose first
    // name is a variable (no leading blank) has its marking flipped: every name beginning with
    // a blank loses it, every other non-empty name gets one. A stream marked -1 is cleaned up:
    // FieldAliases entries with an empty alias whose name no longer resolves to a field, and
    // BandDatasources entries with an empty alias, are removed. Throws EStreamError for a
    // short or damaged stream; what was read before stays (for the previous format, whose
    // records are collected in FieldAliases until its lines are read, that includes them).
    void LoadFromStream(TrgStreamReader& stream);
    // Writes the current form (mark -2), every value as its text.
    void SaveToStream(TrgStreamWriter& stream) const;

    // Reads a dictionary file: its first byte is skipped, the rest read as a dictionary
    // stream, with the engine's CurrentStreamVersion set to 24. Throws EStreamError when the
    // file cannot be opened or read.
    void LoadFromFile(const std::string& fileName);
    // Writes a dictionary file (the byte 24 and the stream), replacing the file whole so that a
    // failure never leaves it half-written. Throws EStreamError.
    void SaveToFile(const std::string& fileName) const;

    // --- The report's value lookup (TrgDictionaryLookup) ---

    // IsVariable, then GetValue.
    bool LookupVariable(const std::string& name, Value& value) override;
    // A script's assignment: when IsVariable(name), the value replaces the variable's
    // expression in Variables (SetVariable: a field name becomes a variable of its own).
    bool AssignVariable(const std::string& name, const Value& value) override;

protected:
    // A cached dataset that is destroyed leaves the cache.
    void Notification(TrgComponent& component, TOperation operation) override;

private:
    struct CacheEntry {
        std::string name;
        TrgCacheItem item;
    };

    // Index of `name` in the sorted cache, or of where it would go; `found` tells which.
    std::size_t locateInCache(const std::string& name, bool& found) const;
    bool bindField(const std::string& name, const std::string& reference);
    void readCurrentFormat(TrgStreamReader& stream);
    void readPreviousFormat(TrgStreamReader& stream);
    void normaliseCategoryMarking();
    void cleanUpOlderFormat();

    std::vector<CacheEntry> cache_;
};

}  // namespace orvane
