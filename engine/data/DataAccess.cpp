// DataAccess.cpp: components by dotted name, band data sources, field references, the current
// data source and the engine's data access over them.
#include "engine/data/DataAccess.h"

#include "engine/core/EngineContext.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/FieldValues.h"
#include "engine/data/TrgDBDataSet.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace orvane {

namespace {

// The band engine's hook; none until it installs one.
TrgBandDatasetHook* g_bandHook = nullptr;

// The parts of a field reference: split at "." until the first double quote.
std::vector<std::string> splitReference(const std::string& reference) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const char c = reference[i];
        // Once a double quote is met, everything from it to the end becomes the last part, dots
        // and blanks included. For example, Table1."Order No" gives Table1 and "Order No" with its
        // quotes.
        if (c == '"') {
            part.append(reference, i, std::string::npos);
            break;
        }
        if (c == '.') {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is pushed even when empty, so the result never is empty: "" gives one empty
    // part and "A." gives A and an empty part.
    parts.push_back(std::move(part));
    return parts;
}

std::string unquoted(const std::string& name) {
    // Quotes are removed only when something lies between them; a lone pair of quotes is returned
    // unchanged.
    if (name.size() > 2 && name.front() == '"' && name.back() == '"')
        return name.substr(1, name.size() - 2);
    return name;
}

bool listsField(const db::DbDataset& dataset, const std::string& fieldName) {
    std::vector<std::string> names;
    // GetFieldNames leaves the list untouched when the names cannot be read, so an unreadable
    // dataset lists no field.
    GetFieldNames(dataset, names);
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        // Field names match ignoring case.
        return text::equalsIgnoreCase(name, fieldName);
    });
}

// The band of the page whose dataset a band of type `bandType` reads bare field names from,
// or -1 when the report's Dataset stays.
int dataLevelBand(int bandType) {
    // Every band code from 0 up to kBandMasterFooter, and the group header and footer, read from
    // the master data band.
    if ((bandType >= 0 && bandType <= kBandMasterFooter) || bandType == kBandGroupHeader ||
        bandType == kBandGroupFooter)
        return kBandMasterData;
    if (bandType == kBandDetailData || bandType == kBandDetailFooter) return kBandDetailData;
    if (bandType == kBandSubdetailData || bandType == kBandSubdetailFooter)
        return kBandSubdetailData;
    if (bandType == kBandCrossData || bandType == kBandCrossFooter) return kBandCrossData;
    // Any other band type keeps the report's Dataset as the current data source.
    return -1;
}

// The engine's data access: the report's and the dictionary's way to the datasets.
class EngineDataAccess final : public TrgDataAccess {
public:
    TrgFieldBinding FindFieldReference(const std::string& reference) override {
        // Only a bare field name needs the current data source; a dotted reference names its
        // dataset itself, so an unusable current data source does not stand in its way.
        DatabaseDataSetComponent* dataset =
            splitReference(reference).size() == 1 ? CurrentDataSource() : nullptr;
        std::string field;
        try {
            field = orvane::FindFieldReference(reference, dataset);
        } catch (const EClassNotFound&) {
            // A dotted name whose first parts name no form or component is not a field: it
            // may be an object property such as Memo1.Font.Name, which the report's lookup
            // resolves after the dictionary.
            return {};
        }
        // A null dataset here means the reference named no database dataset component, or a bare
        // name found no current data source.
        if (field.empty() || dataset == nullptr) return {};
        return TrgFieldBinding{dataset, std::move(field)};
    }

    Value FieldValue(TrgComponent& dataSet, const std::string& fieldName) override {
        auto* component = dynamic_cast<DatabaseDataSetComponent*>(&dataSet);
        // Unlike BlobFieldContent, a component that is not a database dataset is an error here,
        // not an empty answer.
        if (component == nullptr)
            throw EngineError("Component " + dataSet.Name + " is not a database dataset");
        db::DbDataset& dataset = component->Dataset();
        // The dataset is opened on first use so that its fields can be read.
        if (!dataset.IsOpen()) dataset.Open();
        return orvane::FieldValue(dataset.FieldByName(fieldName));
    }

    std::optional<TrgBlobContent> BlobFieldContent(TrgComponent& dataSet,
                                                   const std::string& fieldName) override {
        auto* component = dynamic_cast<DatabaseDataSetComponent*>(&dataSet);
        if (component == nullptr) return std::nullopt;
        db::DbDataset& dataset = component->Dataset();
        if (!dataset.IsOpen()) dataset.Open();
        db::DbField* field = dataset.FindField(fieldName);
        // A missing field and a non-blob field both give no content, the same as a wrong component
        // type.
        if (field == nullptr || !IsBlobField(*field)) return std::nullopt;
        TrgBlobContent content;
        content.IsNull = field->IsNull();
        // A Null blob is reported with IsNull set and no bytes.
        if (!content.IsNull) {
            std::stringstream bytes;
            AssignBlob(*field, bytes);
            const std::string data = bytes.str();
            content.Bytes.assign(data.begin(), data.end());
        }
        return content;
    }

    std::vector<std::string> DatabaseDatasetNames(const TrgComponent& owner) override {
        return namesOf<DatabaseDataSetComponent>(owner);
    }

    std::vector<std::string> BandDatasetNames(const TrgComponent& owner) override {
        return namesOf<TrgDataset>(owner);
    }

    std::optional<std::vector<std::string>> FieldNames(const TrgComponent& owner,
                                                       const std::string& datasetName) override {
        // FindComponent may find nothing; dynamic_cast of a null pointer is null, so a missing
        // name and a wrong component type both give no list.
        auto* component = dynamic_cast<DatabaseDataSetComponent*>(owner.FindComponent(datasetName));
        if (component == nullptr) return std::nullopt;
        std::vector<std::string> names;
        GetFieldNames(component->Dataset(), names);
        return names;
    }

    int FieldDisplayWidth(const TrgComponent& owner, const std::string& datasetName,
                          const std::string& fieldName) override {
        auto* component = dynamic_cast<DatabaseDataSetComponent*>(owner.FindComponent(datasetName));
        // An unknown dataset gives width 0, as an unknown field or type does in
        // orvane::FieldDisplayWidth.
        if (component == nullptr) return 0;
        return orvane::FieldDisplayWidth(component->Dataset(), fieldName);
    }

private:
    template <class Kind>
    static std::vector<std::string> namesOf(const TrgComponent& owner) {
        std::vector<std::string> names;
        // Only the owner's direct components are listed, not components they own in turn.
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            const TrgComponent& component = owner.Components(i);
            if (dynamic_cast<const Kind*>(&component) != nullptr) names.push_back(component.Name);
        }
        return names;
    }
};

// The single instance whose address InstallDataAccess stores in the engine context.
EngineDataAccess g_dataAccess;

}  // namespace

TrgComponent* FindComponentByName(const TrgComponent* owner, const std::string& name) {
    // An undotted name is looked up only among the owner's components; a dotted name ignores
    // `owner`.
    if (name.find('.') == std::string::npos)
        return owner != nullptr ? owner->FindComponent(name) : nullptr;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Unlike splitReference, every dot splits, quotes included: "A.B.C" gives A, B and C.
    for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', start)) {
        parts.push_back(name.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(name.substr(start));

    // The first part is looked up as a registered form or data module.
    TrgComponent* component = FindGlobalComponent(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // The check comes before each further step, so only a missing part before the last throws.
        // For "Form1.Table9", Form1 is found, Table9 is not, the loop ends and nullptr is
        // returned.
        if (component == nullptr) throw EClassNotFound("Missing " + name);
        component = component->FindComponent(parts[i]);
    }
    return component;
}

TrgComponent* CurrentReportOwner() {
    TrgReport* report = Engine().CurrentReport;
    return report != nullptr ? report->Owner() : nullptr;
}

TrgComponent* FindReportComponent(const std::string& name) {
    if (TrgComponent* found = FindComponentByName(CurrentReportOwner(), name)) return found;
    // Dotted names do not fall back to DialogForm.
    if (name.find('.') != std::string::npos) return nullptr;
    return FindComponentByName(&Engine().DialogForm(), name);
}

TrgBandDataset ResolveBandDataset(const std::string& dataSourceText) {
    TrgBandDataset result;
    // Only a first character 1 to 9 makes a record count; "0" or "05" is looked up as a component
    // name. For "12", RangeEndCount is 12.
    if (!dataSourceText.empty() && dataSourceText.front() >= '1' && dataSourceText.front() <= '9') {
        auto counted = std::make_unique<TrgUserDataset>();
        counted->RangeEnd = TRangeEnd::reCount;
        counted->RangeEndCount = textToInteger(dataSourceText);
        // Dataset points at the object Owned holds; moving the unique_ptr into the result keeps
        // that object where it is.
        result.Dataset = counted.get();
        result.Owned = std::move(counted);
    } else if (TrgComponent* named = FindReportComponent(dataSourceText)) {
        result.Dataset = dynamic_cast<TrgDataset*>(named);
        // A name that finds nothing leaves Dataset null without an error; only a found component
        // of the wrong type throws.
        if (result.Dataset == nullptr) throw EngineError("Invalid class typecast");
    }
    // Init runs on the counted and the named dataset alike.
    if (result.Dataset != nullptr) result.Dataset->Init();
    return result;
}

std::string FindFieldReference(const std::string& reference, DatabaseDataSetComponent*& candidate) {
    const std::vector<std::string> parts = splitReference(reference);
    const std::size_t dots = parts.size() - 1;
    // More than three dots (five or more parts) is no field reference.
    if (dots > 3) return {};
    if (dots > 0) {
        std::string datasetName = parts[0];
        // All parts but the last name the dataset: "Form1.Table1.Amount" gives "Form1.Table1" and
        // field Amount.
        for (std::size_t i = 1; i < dots; ++i) datasetName += "." + parts[i];
        // The candidate is overwritten, with nullptr when the named component is missing or no
        // database dataset; FindReportComponent may throw EClassNotFound.
        candidate = dynamic_cast<DatabaseDataSetComponent*>(FindReportComponent(datasetName));
    }
    const std::string field = unquoted(parts.back());
    if (candidate == nullptr || field.empty()) return {};
    // The name is returned as written (unquoted), not as the dataset spells it.
    return listsField(candidate->Dataset(), field) ? field : std::string();
}

void SetBandDatasetHook(TrgBandDatasetHook* hook) noexcept { g_bandHook = hook; }

DatabaseDataSetComponent* CurrentDataSource() {
    EngineContext& engine = Engine();
    TrgDataset* dataset =
        engine.CurrentReport != nullptr ? engine.CurrentReport->Dataset() : nullptr;
    // The band hook is consulted only while a band prints on a report page and a hook is
    // installed.
    if (engine.CurrentBand != nullptr && engine.CurrentPage != nullptr &&
        engine.CurrentPage->PageType == ptReport && g_bandHook != nullptr) {
        const int level = dataLevelBand(g_bandHook->BandType(*engine.CurrentBand));
        // When the page has no band of that level or it has no dataset, the null result replaces
        // the report's Dataset, so there is no current data source.
        if (level >= 0) dataset = g_bandHook->FirstBandDataset(*engine.CurrentPage, level);
    }
    // A dataset that is not a TrgDBDataSet gives no current data source.
    auto* database = dynamic_cast<TrgDBDataSet*>(dataset);
    return database != nullptr ? &database->GetDataSet() : nullptr;
}

// Each call stores the same address, so a repeated call changes nothing.
void InstallDataAccess() { Engine().DataAccess = &g_dataAccess; }

}  // namespace orvane
