// DataAccess.h: how names in a report reach datasets: components by dotted name, a band's data
// source text, field references, the current data source, and the engine's data access.
//
// Component lookup by name (FindComponentByName): a name without "." is one of the components
// the given owner holds; A.B is the component B of the registered form or data module A
// (FindGlobalComponent); A.B.C goes one level further. A part missing on the way (A, or B of
// A.B.C) throws EClassNotFound "Missing " + the whole name; a missing last part gives none.
//
// Field references (FindFieldReference), split at "." from the left until the first double
// quote (the rest, quoted, is one part and may hold dots and blanks):
//     Amount, "Order No"              a field of the candidate dataset
//     Table1.Amount, Table1."Order No"  a field of Table1, a component of the current
//                                     report's owner or else of DialogForm
//     Form1.Table1.Amount             Table1 of the form or module Form1
//     Form1.Module.Table1.Amount      Table1 of the component Module of Form1
// The field name is returned only when the database dataset lists a field of that name.
//
// The current data source (CurrentDataSource) is the report's Dataset; while a band prints on a
// report page, the dataset of the page's first band of the data level of the printing band
// instead (title to master footer and group bands: master data; detail data and footer: detail
// data; subdetail data and footer: subdetail data; cross data and footer: cross data). It
// counts only when it is a TrgDBDataSet: the result is its database dataset, or none. The band
// engine tells band types and a page's bands through a TrgBandDatasetHook.
//
// InstallDataAccess() puts this layer behind the report's lookups (EngineContext::DataAccess);
// the automation server, the orvane tool and tests call it after the engine starts.
//
// Not here: the datasets (TrgDataset.h, TrgDBDataSet.h), field values (FieldValues.h).
#pragma once

#include "engine/core/model/TrgBandView.h"
#include "engine/data/DatabaseComponents.h"
#include "engine/data/TrgDataset.h"

#include <memory>
#include <string>

namespace orvane {

class TrgBand;
class TrgPage;

// --- Components by name ---

// The component named `name` (dotted or not) as described above; `owner` may be nullptr (then
// an undotted name finds nothing).
TrgComponent* FindComponentByName(const TrgComponent* owner, const std::string& name);

// The owner of the engine's CurrentReport, where names of a report are looked up; nullptr
// when there is no current report or it names no owner.
TrgComponent* CurrentReportOwner();

// The component a report names by `name`: FindComponentByName with the current report's owner,
// and for an undotted name that finds nothing there, the component of that name on the
// engine's DialogForm, where the components of dialog pages live ("_Query1", "Query1").
TrgComponent* FindReportComponent(const std::string& name);

// --- A band's data source ---

struct TrgBandDataset {
    TrgDataset* Dataset = nullptr;      // the band's dataset, or none
    std::unique_ptr<TrgDataset> Owned;  // set when the band owns it (a record count)

    bool OwnedByBand() const noexcept { return Owned != nullptr; }
};

// The dataset of a band's data source text, Init already called on it:
//  - a text beginning with a digit 1-9 is a record count: a new TrgUserDataset with reCount and
//    that RangeEndCount, owned by the band ("5x" throws EConvertError "'5x' is not a valid
//    integer value");
//  - any other text names a component of the report (FindReportComponent), which must be a
//    TrgDataset (else EngineError "Invalid class typecast"); a name that finds
//    nothing gives no dataset.
TrgBandDataset ResolveBandDataset(const std::string& dataSourceText);

// --- Field references ---

// The field name `reference` names (quotes removed), or "" when it names no field. A reference
// with dots sets `candidate` to the dataset it names; a bare field name is looked for in
// `candidate` (none: no field). EClassNotFound as FindComponentByName throws it.
std::string FindFieldReference(const std::string& reference, DatabaseDataSetComponent*& candidate);

// --- The current data source ---

// Band type codes: the kBand* constants of TrgBandView.h.

// What the band engine tells this layer about its run-time bands.
class TrgBandDatasetHook {
public:
    virtual ~TrgBandDatasetHook() = default;
    // The band type code of `band`.
    virtual int BandType(const TrgBand& band) = 0;
    // The dataset of the first band of type `bandType` on `page`; nullptr when the page has no
    // such band or it has no dataset.
    virtual TrgDataset* FirstBandDataset(const TrgPage& page, int bandType) = 0;
};

// Installs the band engine's hook (not owned; nullptr removes it). Without one, a current band
// changes nothing: the report's Dataset is the current data source.
void SetBandDatasetHook(TrgBandDatasetHook* hook) noexcept;

// The database dataset a bare field name is resolved against (above), or nullptr. Throws
// db::EDSError when the chosen TrgDBDataSet has no database dataset behind it.
DatabaseDataSetComponent* CurrentDataSource();

// --- The engine's data access ---

// Makes this layer the engine's data access (EngineContext::DataAccess) in the current engine
// context. Safe to call again.
void InstallDataAccess();

}  // namespace orvane
