// TrgDataAccess.h: what the report and its data dictionary ask of the datasets.
//
// The datasets live in a layer above the report model (engine/data), so the report reaches
// them through this interface. engine/data implements it and installs it in the engine context
// (EngineContext::DataAccess, set by its InstallDataAccess()); the automation server, the
// orvane tool and tests install it before they load reports. Without it no name resolves to a
// dataset field and no dataset is listed: a dictionary variable's expression is then simply
// evaluated.
//
// Datasets are named by the components that hold them (TrgComponent.h): a database dataset
// here is the component wrapping one dataset of the database layer; a band dataset is a
// TrgDataset component (engine/data/TrgDataset.h).
//
// Not here: the datasets, the field reference syntax and the current data source (described
// with their implementation in engine/data/DataAccess.h).
#pragma once

#include "engine/expr/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class TrgComponent;

// A name resolved to a database field: the database dataset component and the field's name.
// An empty FieldName means "not a field".
struct TrgFieldBinding {
    TrgComponent* DataSet = nullptr;
    std::string FieldName;

    bool IsField() const noexcept { return DataSet != nullptr && !FieldName.empty(); }
};

// The content of a large-object field (blob, memo, graphic, ...) in the current record.
struct TrgBlobContent {
    bool IsNull = false;
    std::vector<std::uint8_t> Bytes;
};

class TrgDataAccess {
public:
    virtual ~TrgDataAccess() = default;

    // The content of field `fieldName` of the database dataset component `dataSet` when it is
    // a large-object field; nothing for any other field, dataset or name. Errors of the
    // database layer pass on.
    virtual std::optional<TrgBlobContent> BlobFieldContent(TrgComponent& /*dataSet*/,
                                                           const std::string& /*fieldName*/) {
        return std::nullopt;
    }

    // Resolves a field reference (Table1.Amount, Table1."Order No", Form1.Table1.Amount, a
    // bare field name against the current data source, ...). A reference that names no field
    // gives an empty binding; a component missing on the way throws EClassNotFound
    // "Missing " + name.
    virtual TrgFieldBinding FindFieldReference(const std::string& reference) = 0;

    // The value of field `fieldName` of the database dataset component `dataSet` in its
    // current record, the dataset opened first when it is closed. Throws when `dataSet` is no
    // database dataset or has no such field, and passes the database layer's errors on.
    virtual Value FieldValue(TrgComponent& dataSet, const std::string& fieldName) = 0;

    // The names of the database dataset components among the components `owner` holds, in
    // their order.
    virtual std::vector<std::string> DatabaseDatasetNames(const TrgComponent& owner) = 0;

    // The names of the band dataset components (TrgDataset) among the components `owner`
    // holds, in their order.
    virtual std::vector<std::string> BandDatasetNames(const TrgComponent& owner) = 0;

    // The field names of the database dataset component named `datasetName` among the
    // components `owner` holds; nothing when `owner` holds no such database dataset. Errors
    // while reading the names are swallowed (an empty list).
    virtual std::optional<std::vector<std::string>> FieldNames(const TrgComponent& owner,
                                                               const std::string& datasetName) = 0;
    // How many characters field `fieldName` of the database dataset component `datasetName`
    // among the components `owner` holds shows (a text field's size, a number's usual width);
    // 0 when it is not known: no such dataset or field, or a dataset neither open nor given
    // its fields.
    virtual int FieldDisplayWidth(const TrgComponent& /*owner*/, const std::string& /*datasetName*/,
                                  const std::string& /*fieldName*/) {
        return 0;
    }
};

}  // namespace orvane
