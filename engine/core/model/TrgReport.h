// TrgReport.h: the report: its design (a list of pages), its settings and events, and the
// operations that work on the whole design.
//
// A report owns its pages (Pages), each page owns the objects placed on it. A new report has
// no page, the file name "Untitled" (kStrUntitled) and the defaults listed with each setting
// below. The settings shape previewing, printing and building; the events let a host take
// part in a build, a preview or a print job.
//
//     TrgReport report;
//     TrgPage& page = report.Pages.Add();              // A report page in the startup paper
//     report.FindObject("memo1");                      // first object named Memo1, any case
//     int result = report.Design();                    // 2 when no designer is registered
//
// The report is a component (TrgComponent.h). A host keeps it where it likes and names the
// form it belongs to with SetOwnerReference(form): band data sources and field references are
// looked up among that owner's components. It owns its data dictionary (Dictionary), which is
// also the first source of its value lookup.
//
// Destroying a report frees its pages and objects and clears the engine's CurrentReport and
// MasterReport when they name it.
//
// It owns the store of its finished pages (EMFPages), which prepared report files (.rgp) hold,
// and builds them (Prepare) through the engine's preparer.
//
// It shows them (ShowPrepared) through the engine's previewer, in a preview window or in the
// embedded preview it names (Preview), and prints them (PrintPrepared) through the engine's
// print jobs.
#pragma once

#include "engine/core/components/TrgComponent.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/model/TrgPages.h"
#include "engine/core/model/TrgReportTypes.h"
#include "engine/core/prepared/TrgEMFPages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgDataset;
class TrgDictionaryLookup;
class TrgEmbeddedPreview;
class TrgFieldLookup;
struct TrgPictureData;
class TrgStreamReader;
class TrgStreamWriter;
class TrgView;

class TrgReport : public TrgComponent {
public:
    TrgReport();
    ~TrgReport() override;
    TrgReport(const TrgReport&) = delete;
    TrgReport& operator=(const TrgReport&) = delete;

    // --- The design ---

    TrgPages Pages;                // owned; its owner report is this one
    TrgDataDictionary Dictionary;  // owned: variables, aliases, the field cache
    TrgEMFPages EMFPages{*this};   // owned: the finished pages of the last build or load

    // --- Published settings, with a new report's values ---

    // Name (TrgComponent): the report's component name, e.g. "rgReport1".
    std::int32_t DefaultCopies = 1;  // copies preset in the print dialog
    bool DefaultCollate = true;      // collate preset in the print dialog
    bool GrayedButtons = false;      // preview tool buttons drawn grey
    TrgPreviewZoom InitialZoom = TrgPreviewZoom::pzDefault;
    bool MDIPreview = false;     // preview as a multiple-document child window
    bool ModalPreview = true;    // ShowPrepared shows the preview modally
    bool ModifyPrepared = true;  // finished pages may be edited from the preview
    TrgPreviewButtons PreviewButtons = TrgPreviewButtons::Default();
    bool PrintIfEmpty = true;  // build even when the data is empty
    TrgReportType ReportType = TrgReportType::rtSimple;
    bool ShowPrintDialog = true;
    bool ShowProgress = true;  // progress window while building and printing
    bool StoreInDFM = false;   // the host form's stream carries the whole report
    std::string Title;         // preview caption and print job name

    // The main dataset (the published Dataset property): the dataset against which a bare
    // field name is resolved outside a band. Not owned; cleared when that dataset is
    // destroyed. TrgDataset is a component of engine/data, so setting one needs its header
    // (engine/data/TrgDataset.h); SetDataset(nullptr) clears it.
    TrgDataset* Dataset() const noexcept { return dataset_; }
    template <class DatasetType>
    void SetDataset(DatasetType* dataset) {
        setDataset(dataset, dataset);
    }
    void SetDataset(std::nullptr_t) { setDataset(nullptr, nullptr); }

    // The embedded preview ShowPrepared shows the finished pages in instead of a preview
    // window (the published Preview property), or none. Not owned; cleared when that
    // component is destroyed.
    TrgEmbeddedPreview* Preview() const noexcept { return preview_; }
    void SetPreview(TrgEmbeddedPreview* preview);

    // --- Published events (empty: not assigned) ---

    TBeginDocEvent OnBeginDoc;
    TEndDocEvent OnEndDoc;
    TBeginPageEvent OnBeginPage;
    TEndPageEvent OnEndPage;
    TBeginBandEvent OnBeginBand;
    TEndBandEvent OnEndBand;
    TDetailEvent OnGetValue;
    TEnterRectEvent OnBeforePrint;
    TFunctionEvent OnUserFunction;
    TProgressEvent OnProgress;
    TBeginColumnEvent OnBeginColumn;
    TPrintColumnEvent OnPrintColumn;
    TManualBuildEvent OnManualBuild;
    TObjectClickEvent OnObjectClick;
    TMouseOverObjectEvent OnMouseOverObject;
    TPrintReportEvent OnPrintReport;
    TNotifyEvent OnCustomizeObject;

    // --- Other state ---

    std::string FileName;          // "Untitled" (kStrUntitled) for a new report
    bool Modified = false;         // changed in the designer since it was loaded or saved
    std::string PrinterName;       // printer the report was designed for
    std::int16_t KeepPrinter = 0;  // 16-bit Boolean: non-zero keeps the current printer on load
    std::int16_t TwoPass = 0;      // 16-bit Boolean: the report is built in two passes
    bool CanRebuild = false;       // the report has been built (its pages can be built again)
    // Set by the STOPREPORT command, the progress window's Cancel button and the build's error
    // report; every loop of a build tests it and stops.
    bool Terminated = false;
    // Called once per build, before the report pages are made ready (in a two-pass build, in
    // the first pass only), when set: an add-in object that generates bands (the cross-tab)
    // installs itself here. Neither published nor stored.
    std::function<void()> OnBeforeBuild;

    // --- Operations ---

    // Frees every page (and with it every object), empties the dictionary's lists
    // (Dictionary.ClearLists) and sets TwoPass to 0. FileName, PrinterName and KeepPrinter
    // keep their values.
    void ClearReport();

    // The first object, looking through the pages in order and each page's objects in order,
    // whose Name equals `name` ignoring case; nullptr when there is none.
    TrgView* FindObject(std::string_view name) const;

    // Stores `name` as PrinterName and, unless KeepPrinter is set, selects the printer of that
    // name when the engine's printer lists it (a name it does not list changes no selection).
    void SetPrinterName(const std::string& name);

    // Selects printer `newIndex` of the engine's printer, stores its name as PrinterName and
    // re-runs every page's change-paper step with the page's own format; returns true. When
    // any of this fails, tells the user "Printer selected is not valid", goes back to printer
    // `oldIndex` (its name stored, every page re-run) and returns false.
    bool ChangePrinter(std::int32_t oldIndex, std::int32_t newIndex);

    // Opens the design of this report: selects the report's printer (SetPrinterName), adds a
    // page when the report has none, makes this report the engine's current report, and runs
    // the registered designer with "RGuser.hlp" as the application's help file (restored
    // afterwards, also when the designer throws). Returns the designer's modal result, or 2
    // (cancel) without showing anything when no designer is registered.
    int Design();

    // --- Name lookup (ReportLookup.cpp) ---

    // The sources LookupValue asks for dictionary variables and dataset fields (not owned;
    // whoever sets one keeps it alive while the report looks names up). Empty slots answer
    // "not a variable". By default the report's own Dictionary, which also resolves dataset
    // fields (through the engine's installed data access, TrgDataAccess.h), and no separate
    // field source: a host may put its own there.
    TrgDictionaryLookup* DictionaryLookup = &Dictionary;
    TrgFieldLookup* FieldLookup = nullptr;

    // True during the only pass of a one-pass build and the final pass of a two-pass build;
    // false otherwise. FINALPASS reads it from the engine's MasterReport.
    bool FinalPass = false;

    // Resolves any name an expression or a text object's bracket uses: the OnGetValue event,
    // the dictionary and dataset fields, the special names (VALUE, PAGE#, DATE, ...; exact
    // case), GlobalVariables (any case), LookupRuntimeValue, and last the name evaluated as an
    // expression, guarded against self-reference by the engine's EvaluatingName. A name
    // nothing resolves throws EParserError 'Undefined symbol "NAME"', or leaves `value` Empty
    // during the aggregate-collection pass. Exceptions of the event, of a property read or of
    // the evaluation pass through unchanged.
    void LookupValue(const std::string& name, Value& value);

    // Resolves the engine's position names (CURY, FREESPACE, FINALPASS, PAGEHEIGHT,
    // PAGEWIDTH; exact case), then properties of report objects ("Left" of the current object,
    // "Memo1.Left", "Page2.Visible", "Font.Name"), then GlobalConstants. `value` is left as it
    // came (LookupValue passes Empty) when nothing matches.
    void LookupRuntimeValue(const std::string& name, Value& value);

    // The evaluator's function callback (ReportFunctions.cpp): `val` starts as the String "0";
    // the function libraries (the first that knows the name ends the call), else
    // CallReportCommand and then OnUserFunction when assigned.
    void CallFunction(const std::string& name, const Value& p1, const Value& p2, const Value& p3,
                      Value& val);

    // The report commands STOPREPORT, NEWPAGE, NEWCOLUMN, SHOWBAND, INC, DEC, SETARRAY and
    // GETARRAY (exact case); any other name goes to the designated object's DoMethod
    // (ReportCommands.h, ReportCommands.cpp).
    void CallReportCommand(const std::string& name, const Value& p1, const Value& p2,
                           const Value& p3, Value& val);

    // --- The report form stream (ReportForm.h) ---

    // Reads a report form stream: switches the engine to design mode, makes this report the
    // current report and empties its dictionary. An empty stream changes nothing more.
    // Otherwise reads the version byte (below 21: no version byte, read from the start as
    // version 21), clears the engine's ErrorOccurred and ErrorMessage, and:
    //  - version above 24: shows "Unsupported RGF format" (Error caption, error icon) and
    //    reads nothing; the pages stay as they were;
    //  - else reads the pages part (TrgPages::LoadFromStream). A missing add-in class shows
    //    "Report contains the following non-plugged components:", the class names and "You
    //    must include these components into your project." (everything else read stays, no
    //    ResolveReferences); any other failure shows "Unsupported RGF format", frees every
    //    page and adds one empty page (the dictionary keeps what was read).
    // Nothing is passed on to the caller. The std::istream form reads the rest of the stream
    // (at most kMaxReportFormBytes; a longer one is damaged) and leaves it after the last
    // byte read.
    void LoadFromStream(TrgStreamReader& stream);
    void LoadFromStream(std::istream& stream);

    // Writes the current version: sets the engine's CurrentStreamVersion to 24, writes the
    // version byte 24, then the pages part (TrgPages::SaveToStream, whose errors pass on; the
    // std::ostream form then has written nothing, as its bytes are built in memory first).
    void SaveToStream(TrgStreamWriter& stream) const;
    void SaveToStream(std::ostream& stream) const;

    // --- Loading, building and output ---
    // The request window calls these in this order. Each does what the engine can do so far
    // and fails openly where the engine cannot yet: never a success that did not happen.

    // Reads the report from the file `fileName`: false, doing nothing else, when there is no
    // such file; otherwise true, whether or not the content could be read (problems are shown
    // to the user, not passed on; a file that cannot be opened is reported in the same way).
    // FileName becomes `fileName`, already while the content loads (objects find files named
    // relative to the report's folder).
    bool LoadFromFile(const std::string& fileName);

    // Writes the report form stream to the file `fileName`. FileName is not changed. The
    // stream goes to a new file beside the target, which then replaces it, so a failure never
    // leaves a half-written file (an existing file keeps its permissions). Throws EStreamError
    // when the design cannot be stored or the file cannot be written.
    void SaveToFile(const std::string& fileName) const;

    // --- Templates (ReportTemplate.h) ---

    // Writes a template file: `description`, the picture (none when `picture` is empty; else a
    // bitmap) and this report's pages part. The file is replaced whole, never half-written.
    // Throws EStreamError when the design or the picture cannot be stored or the file cannot
    // be written.
    void SaveTemplate(const std::string& fileName, const std::vector<std::string>& description,
                      const TrgPictureData& picture) const;
    // Reads a template file with the engine's CurrentStreamVersion set to 24. With `loadReport`
    // false: `description` and `picture` (cleared when the file has none) receive the
    // template's, and the report is not touched. With `loadReport` true: the report reads the
    // template's design (TrgPages::LoadFromStream, which clears it first) and `description`
    // and `picture` are left as they are. Errors pass on to the caller (EStreamError,
    // EClassNotFound for a missing add-in class).
    void LoadTemplate(const std::string& fileName, std::vector<std::string>& description,
                      TrgPictureData& picture, bool loadReport);

    // --- Prepared report files (TrgEMFPages.h) ---

    // Reads a prepared report file into EMFPages and sets CanRebuild to false. Throws
    // EStreamError when the file cannot be opened or is damaged (the pages read before stay)
    // or is compressed.
    void LoadPreparedFile(const std::string& fileName);
    // Writes EMFPages to a prepared report file, replaced whole, never half-written. Throws
    // EStreamError when it cannot be written.
    void SavePreparedFile(const std::string& fileName);

    // Builds the report into finished pages (EMFPages) through the engine's preparer
    // (TrgReportPreparer.h); false when a dialog page or the progress window was cancelled or
    // the build failed. An error of the build is shown to the user once and leaves EMFPages
    // empty. Without a preparer installed: throws EngineError.
    bool Prepare();

    // Shows the finished pages through the engine's previewer (TrgReportPreviewer.h): in the
    // embedded Preview, or in a preview window, modal when ModalPreview is set. Nothing is
    // shown when there are no finished pages. Throws EngineError when no previewer is
    // installed (EngineContext::Previewer), and what the previewer throws (a process that
    // cannot show windows).
    void ShowPrepared();

    // Prints the finished pages on the selected printer: `pageList` empty for all pages, else
    // page numbers and ranges ("1,3,5-12", "4-"); `copies` below 1 prints one; `collate` makes
    // the copies inside one document, else the device repeats each sheet; `parity` keeps odd or
    // even page numbers. Returns when the job has ended; Terminated tells whether it was
    // cancelled. Throws what the job throws (a page list that is none: EConvertError; a printer
    // that fails: its error), and EngineError when no print jobs are installed
    // (EngineContext::PrintJobs).
    void PrintPrepared(const std::string& pageList, std::int32_t copies, bool collate,
                       TrgPageParity parity);

protected:
    // Clears Dataset when that dataset is destroyed.
    void Notification(TrgComponent& component, TOperation operation) override;

private:
    void setDataset(TrgDataset* dataset, TrgComponent* datasetComponent);

    TrgDataset* dataset_ = nullptr;
    TrgComponent* datasetComponent_ = nullptr;  // the same object, as a component
    TrgEmbeddedPreview* preview_ = nullptr;
};

}  // namespace orvane
