// TrgDataDictionary.cpp: the dictionary's lists, its cache, the lookup of variables and
// fields during a build, and the lists it gives the designer.
//
// Stored forms are in TrgDataDictionaryStream.cpp.
#include "engine/core/dictionary/TrgDataDictionary.h"

#include "engine/core/EngineContext.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueText.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>

namespace orvane {

namespace {

// A category entry in Variables is marked by a leading blank, so " Totals" is the category Totals;
// an empty name is never a category.
bool isCategoryName(const std::string& name) { return !name.empty() && name.front() == ' '; }

// The owner whose components the designer lists: the current report's.
const TrgComponent* currentReportOwner() {
    // Without a current report there is no owner, and every designer list below then comes back
    // empty.
    const TrgReport* report = Engine().CurrentReport;
    return report != nullptr ? report->Owner() : nullptr;
}

void sortIgnoringCase(std::vector<std::string>& names) {
    // stable_sort keeps names that differ only in letter case in the order they arrived, so
    // "table1" listed before "Table1" stays first.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return text::compareIgnoreCase(a, b) < 0;
    });
}

// Every alias comparison and display in this file goes through this text form of the stored Value.
std::string aliasText(const Value& alias) { return valueText(alias); }

// Keeps only the names `aliases` lists, each under its alias when that is not empty. An empty
// alias list keeps every name as it is.
std::vector<std::string> applyAliases(const std::vector<std::string>& names,
                                      const TrgVariables& aliases) {
    // Once aliases exist, the list only lets through the names it holds: names {Table1, Table2}
    // with aliases {Table1 -> "Orders"} give {"Orders"}.
    if (aliases.Count() == 0) return names;
    std::vector<std::string> shown;
    for (const std::string& name : names) {
        const Value* alias = aliases.Find(name);
        if (alias == nullptr) continue;
        std::string text = aliasText(*alias);
        // An empty alias keeps the real name. In GetFieldList, by contrast, an empty field alias
        // hides the field.
        shown.push_back(text.empty() ? name : std::move(text));
    }
    return shown;
}

bool isDisabled(const std::vector<std::string>& disabled, const std::string& name) {
    for (const std::string& entry : disabled) {
        // An exact entry matches ignoring letter case.
        if (text::equalsIgnoreCase(entry, name)) return true;
        // A trailing '*' makes the entry a prefix. This comparison counts letter case, so "Tmp*"
        // hides "TmpOrders" but not "tmpOrders", and "*" alone hides every name.
        if (!entry.empty() && entry.back() == '*') {
            const std::string_view prefix(entry.data(), entry.size() - 1);
            if (std::string_view(name).substr(0, prefix.size()) == prefix) return true;
        }
    }
    return false;
}

}  // namespace

TrgDataDictionary::TrgDataDictionary() = default;

// Each cache entry registered a free notification on its dataset, and the destructor withdraws
// them all.
TrgDataDictionary::~TrgDataDictionary() { ClearCache(); }

void TrgDataDictionary::ClearLists() {
    // The cache is left as it is. Its bindings stay until ClearCache runs or their dataset is
    // destroyed.
    Variables.Clear();
    FieldAliases.Clear();
    BandDatasources.Clear();
}

// --- The cache ---

void TrgDataDictionary::ClearCache() noexcept {
    // Withdraws the FreeNotification that AddCacheItem registered for each entry. A dataset bound
    // under several names gets one call per entry.
    for (const CacheEntry& entry : cache_) entry.item.DataSet->RemoveFreeNotification(*this);
    cache_.clear();
}

std::size_t TrgDataDictionary::locateInCache(const std::string& name, bool& found) const {
    // This binary search needs cache_ to stay sorted in this case-insensitive order. AddCacheItem
    // keeps that order by inserting at the index returned here.
    const auto position = std::lower_bound(cache_.begin(), cache_.end(), name,
                                           [](const CacheEntry& entry, const std::string& key) {
                                               return text::compareIgnoreCase(entry.name, key) < 0;
                                           });
    // lower_bound gives the first entry not less than the name, and it counts as a hit only when
    // equal ignoring case. With cache {"Amount","Sum"}, looking up "SUM" gives position 1, found.
    found = position != cache_.end() && text::compareIgnoreCase(position->name, name) == 0;
    // On a miss this is where the name belongs: "Count" in {"Amount","Sum"} gives 1.
    return static_cast<std::size_t>(position - cache_.begin());
}

void TrgDataDictionary::AddCacheItem(const std::string& name, TrgComponent& dataSet,
                                     const std::string& fieldName) {
    bool found = false;
    const std::size_t position = locateInCache(name, found);
    // The first binding of a name wins. A later bind of the same name, in any case, changes
    // nothing and registers no second notification.
    if (found) return;
    cache_.insert(cache_.begin() + static_cast<std::ptrdiff_t>(position),
                  CacheEntry{name, TrgCacheItem{&dataSet, fieldName}});
    // Lets Notification drop the entry when this dataset is destroyed, so GetValue is never handed
    // a destroyed component.
    dataSet.FreeNotification(*this);
}

const TrgCacheItem* TrgDataDictionary::FindCacheItem(const std::string& name) const {
    bool found = false;
    const std::size_t position = locateInCache(name, found);
    // The pointer refers into cache_; the next insert, erase or clear can move or remove what it
    // points at.
    return found ? &cache_[position].item : nullptr;
}

void TrgDataDictionary::Notification(TrgComponent& component, TOperation operation) {
    if (operation == TOperation::opRemove) {
        // Every entry bound to the destroyed dataset goes, whatever name it was cached under.
        std::erase_if(cache_,
                      [&](const CacheEntry& entry) { return entry.item.DataSet == &component; });
    }
    TrgComponent::Notification(component, operation);
}

// --- Lookup during a build ---

bool TrgDataDictionary::bindField(const std::string& name, const std::string& reference) {
    TrgDataAccess* access = Engine().DataAccess;
    // Without installed data access, no name resolves to a field.
    if (access == nullptr) return false;
    // A component missing along a dotted reference throws EClassNotFound, and the exception leaves
    // IsVariable as well.
    const TrgFieldBinding binding = access->FindFieldReference(reference);
    if (!binding.IsField()) return false;
    // Cached under the name as asked, not under the reference, so the next lookup of that name
    // hits the cache before anything else.
    AddCacheItem(name, *binding.DataSet, binding.FieldName);
    return true;
}

bool TrgDataDictionary::IsVariable(const std::string& name) {
    // A cached name skips every resolution step below.
    if (FindCacheItem(name) != nullptr) return true;

    if (const Value* expression = Variables.Find(name); expression != nullptr) {
        // A Null expression still makes the name a variable; it is only never bound to a field.
        if (!expression->isNull()) {
            const std::string text = valueText(*expression);
            // Only a dotted expression is tried as a field reference, and the name is a variable
            // whether or not it binds. Table1."Amount" binds; "Price * 2" is never tried.
            if (text.find('.') != std::string::npos) bindField(name, text);
        }
        return true;
    }

    // A name as the designer offers it: aliases are turned back into the real dataset and
    // field names. A name whose only dots are inside double quotes ("Order.No") is a field
    // name as it stands.
    std::string reference = name;
    std::string datasetPart;
    std::string fieldPart;
    // "Orders.Order No" splits into "Orders" and "Order No". A name without an unquoted dot goes
    // to bindField unchanged.
    if (ExtractFieldName(name, datasetPart, fieldPart)) {
        // Turns the dataset alias back into its real name: alias "Orders" on entry "Table1" gives
        // "Table1".
        const std::string realDataset = RealDataSetName(datasetPart);
        if (realDataset != datasetPart) datasetPart = realDataset;
        std::string realField = fieldPart;
        // The first FieldAliases entry whose alias text equals fieldPart and whose name begins
        // with the real dataset gives the real field, its part after the last dot. Entry
        // "Table1.OrdNo" -> "Order No" turns "Order No" into "OrdNo".
        for (int i = 0; i < FieldAliases.Count(); ++i) {
            const std::string entryName = FieldAliases.GetName(i);
            if (!text::equalsIgnoreCase(aliasText(FieldAliases.GetValue(i)), fieldPart)) continue;
            if (entryName.compare(0, datasetPart.size(), datasetPart) != 0) continue;
            const std::size_t dot = entryName.rfind('.');
            // An entry without a dot ends the search but keeps fieldPart as the field.
            if (dot != std::string::npos) realField = entryName.substr(dot + 1);
            break;
        }
        // The field is always quoted, so blanks and dots in it survive resolution: Table1."OrdNo".
        reference = datasetPart + ".\"" + realField + "\"";
    }
    // The binding is cached under the designer's form of the name, such as "Orders.Order No".
    return bindField(name, reference);
}

Value TrgDataDictionary::GetValue(const std::string& name) {
    if (const TrgCacheItem* item = FindCacheItem(name); item != nullptr) {
        TrgDataAccess* access = Engine().DataAccess;
        // A cached binding without data access throws rather than reading as Null.
        if (access == nullptr)
            throw EngineError("The field " + item->DataField + " cannot be read: no data access");
        // A copy: reading the field may change the cache (a dataset destroyed on the way).
        const TrgCacheItem binding = *item;
        return access->FieldValue(*binding.DataSet, binding.DataField);
    }
    if (const Value* expression = Variables.Find(name); expression != nullptr) {
        // A global variable of the same name overrides the dictionary's expression entirely.
        if (const Value* global = Engine().GlobalVariables().Find(name); global != nullptr)
            return *global;
        // A non-empty String is evaluated afresh by the global parser on each call: "2 + 3" gives
        // 5 each time, and nothing is cached.
        if (expression->isString() && !expression->asString().empty()) {
            const std::string text = expression->asString();
            return Engine().GlobalParser().Calc(text);
        }
        return *expression;
    }
    // A name that is neither bound nor a variable reads as Null.
    return Value::null();
}

bool TrgDataDictionary::LookupVariable(const std::string& name, Value& value) {
    // IsVariable may bind the name to a field on the way, so GetValue then reads the field rather
    // than the expression.
    if (!IsVariable(name)) return false;
    value = GetValue(name);
    return true;
}

bool TrgDataDictionary::AssignVariable(const std::string& name, const Value& value) {
    if (!IsVariable(name)) return false;
    // GetValue consults the cache before Variables, so a name bound to a field keeps reading the
    // field after this assignment.
    Variables.SetVariable(name, value);
    return true;
}

// --- Names and aliases ---

bool TrgDataDictionary::ExtractFieldName(const std::string& reference, std::string& dataset,
                                         std::string& field) {
    std::size_t lastDot = std::string::npos;
    bool quoted = false;
    // Quotes toggle a flag so that dots inside them are skipped: Table1."Order.No" splits at the
    // dot after Table1.
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (reference[i] == '"') {
            quoted = !quoted;
        } else if (reference[i] == '.' && !quoted) {
            lastDot = i;
        }
    }
    // Without a split, dataset and field are left untouched.
    if (lastDot == std::string::npos) return false;
    dataset = reference.substr(0, lastDot);
    field = reference.substr(lastDot + 1);
    // Quotes are stripped only when both ends carry one; a lone quote stays part of the field.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return true;
}

std::string TrgDataDictionary::RealDataSetName(const std::string& alias) const {
    // The first match wins. The search compares alias texts and returns the entry's name, which
    // for a field alias is "dataset.field".
    for (int i = 0; i < FieldAliases.Count(); ++i) {
        if (text::equalsIgnoreCase(aliasText(FieldAliases.GetValue(i)), alias))
            return FieldAliases.GetName(i);
    }
    return alias;
}

std::string TrgDataDictionary::RealFieldName(const std::string& alias) const {
    const std::string real = RealDataSetName(alias);
    const std::size_t dot = real.rfind('.');
    // Alias "Order No" of entry "Table1.OrdNo" gives "OrdNo". An alias that matches nothing comes
    // back whole.
    return dot == std::string::npos ? real : real.substr(dot + 1);
}

std::string TrgDataDictionary::AliasName(const std::string& name) const {
    // FieldAliases is searched first, so a name listed in both lists shows its field alias.
    for (const TrgVariables* list : {&FieldAliases, &BandDatasources}) {
        if (const Value* alias = list->Find(name); alias != nullptr) {
            std::string text = aliasText(*alias);
            // An empty alias falls through to the next list, and then to the name itself.
            if (!text.empty()) return text;
        }
    }
    return name;
}

// --- Lists for the designer ---

std::vector<std::string> TrgDataDictionary::GetCategoryList() const {
    std::vector<std::string> categories;
    for (int i = 0; i < Variables.Count(); ++i) {
        const std::string name = Variables.GetName(i);
        // The marking blank is dropped: " Totals" is listed as "Totals".
        if (isCategoryName(name)) categories.push_back(name.substr(1));
    }
    return categories;
}

std::vector<std::string> TrgDataDictionary::GetVariablesList(const std::string& category) const {
    std::vector<std::string> variables;
    // The category is looked up in its stored form, with the leading blank.
    const int start = Variables.IndexOf(" " + category);
    if (start < 0) return variables;
    for (int i = start + 1; i < Variables.Count(); ++i) {
        const std::string name = Variables.GetName(i);
        // An empty name ends the category just as the next category does.
        if (name.empty() || isCategoryName(name)) break;
        variables.push_back(name);
    }
    return variables;
}

std::vector<std::string> TrgDataDictionary::GetDatasetList() const {
    TrgDataAccess* access = Engine().DataAccess;
    const TrgComponent* owner = currentReportOwner();
    if (access == nullptr || owner == nullptr) return {};
    std::vector<std::string> names;
    for (std::string& name : access->DatabaseDatasetNames(*owner)) {
        // Filtering happens before aliasing, so DisabledDatasets has to hold real dataset names,
        // not aliases.
        if (!isDisabled(DisabledDatasets, name)) names.push_back(std::move(name));
    }
    // Sorting comes after aliasing, so the list is ordered by the names the designer sees.
    names = applyAliases(names, FieldAliases);
    sortIgnoringCase(names);
    return names;
}

std::vector<std::string> TrgDataDictionary::GetFieldList(const std::string& dataset) const {
    TrgDataAccess* access = Engine().DataAccess;
    const TrgComponent* owner = currentReportOwner();
    if (access == nullptr || owner == nullptr) return {};
    std::string datasetName = dataset;
    std::optional<std::vector<std::string>> fields = access->FieldNames(*owner, datasetName);
    // The designer may pass an alias, so the real name is tried second: "Orders" becomes "Table1".
    if (!fields) {
        datasetName = RealDataSetName(dataset);
        fields = access->FieldNames(*owner, datasetName);
        if (!fields) return {};
    }
    std::vector<std::string> shown;
    for (std::string& field : *fields) {
        // Alias keys use the dataset name that was found, such as "Table1.Amount".
        const Value* alias = FieldAliases.Find(datasetName + "." + field);
        if (alias == nullptr) {
            shown.push_back(std::move(field));
            continue;
        }
        std::string text = aliasText(*alias);
        // An entry whose alias text is empty hides the field.
        if (!text.empty()) shown.push_back(std::move(text));
    }
    return shown;
}

int TrgDataDictionary::GetFieldDisplayWidth(const std::string& dataset,
                                            const std::string& field) const {
    TrgDataAccess* access = Engine().DataAccess;
    const TrgComponent* owner = currentReportOwner();
    if (access == nullptr || owner == nullptr) return 0;
    // The names are tried as given first, which works when they are already real.
    if (const int width = access->FieldDisplayWidth(*owner, dataset, field); width > 0)
        return width;
    // Then the aliases are turned back into real names: ("Orders", "Order No") becomes ("Table1",
    // "OrdNo"). A result of 0 means the width is unknown.
    return access->FieldDisplayWidth(*owner, RealDataSetName(dataset), RealFieldName(field));
}

std::vector<std::string> TrgDataDictionary::GetBandDatasourceList() const {
    TrgDataAccess* access = Engine().DataAccess;
    const TrgComponent* owner = currentReportOwner();
    if (access == nullptr || owner == nullptr) return {};
    // Band data sources use BandDatasources with the same rules as GetDatasetList;
    // DisabledDatasets plays no part here.
    std::vector<std::string> names =
        applyAliases(access->BandDatasetNames(*owner), BandDatasources);
    sortIgnoringCase(names);
    return names;
}

}  // namespace orvane
