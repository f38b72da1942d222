// EngineContext.h: the engine's process-wide state, in one object.
//
// Everything the engine keeps once per process lives here: the current report, page, band and
// object of a build, the page counters, the error report of a build, the global variable and
// constant lists, the add-in object registry, the registered designer, the object id counter
// and the printer object. Nothing else in the engine holds process-wide state of its own.
//
// One style of access, everywhere:
//   - Engine() is the context. State the context merely records is a public field, named as
//     the engine names it:  Engine().CurrentReport = &report;  ++Engine().PageNo;
//   - Objects the context owns and never replaces are reached through member functions:
//     Engine().GlobalVariables().SetVariable("Total", v);  Engine().GlobalPrinter().SheetCode;
//   - Operations on that state that the engine names (RegisterObject, CreateObject,
//     CreateUniqueName, ...) are free functions in their own headers.
//
// Life: InitializeEngine() creates the context; the library's load hook calls it, and Engine()
// calls it on first use, so tests and tools need not. Creating it also registers the standard
// function library and reads the predefined display formats (DisplayFormats.h) again.
// FinalizeEngine() destroys it (the library's unload hook). Reports, pages and objects alive at
// that moment may still be destroyed safely; anything that needs the engine afterwards gets a fresh
// context. To start a test from a clean engine, call ResetEngine() (FinalizeEngine(), then
// InitializeEngine()).
//
// The context holds plain pointers to the current report, page, band and object; it owns none
// of them. A report, page or object that is destroyed clears the pointers that name it.
//
// Threads: the engine runs on the host's one user-interface thread; nothing here is locked.
// Not here: the printer itself (TrgPrinter.h), the registry's operations (AddInRegistry.h).
#pragma once

#include "engine/core/format/ReportForm.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace orvane {

class TInterpretator;
class TrgBand;
class TrgComponent;
class TrgBuildControl;
class TrgDataAccess;
class TrgPage;
class TrgPrinter;
class TrgReport;
class TrgReportPreparer;
class TrgReportPreviewer;
class TrgReportPrinter;
class TrgView;

// Where the page being formed stands: the vertical position where the next band prints, the
// lowest position bands may reach, the current cross column and the record counter.
struct TrgPagePosition {
    std::int32_t CurrentY = 0;
    std::int32_t BottomLimit = 0;
    std::int32_t CrossColumn = 1;    // from 1
    std::int32_t RecordCounter = 1;  // data records printed on the page so far, from 1
};

// How the designer edits: a whole report (Design), or one finished page that the preview made
// the report's only page (page editing).
enum class TrgDesignMode { Full, PageEdit };

// The designer window class: opens the designer on `report` (the engine's current report) in
// `mode`, shows it modally, frees it and returns its modal result.
using TrgDesignerClass = std::function<int(TrgReport& report, TrgDesignMode mode)>;

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // --- Evaluation state of a build (none when no build runs) ---

    TrgReport* CurrentReport = nullptr;  // the report whose pages are being built or shown
    TrgReport* MasterReport = nullptr;   // the report that runs the current build
    TrgPage* CurrentPage = nullptr;      // the report page being built
    TrgBand* CurrentBand = nullptr;      // the run-time band being printed
    TrgView* CurrentView = nullptr;      // the report object being processed
    std::int32_t PageNo = 0;             // zero-based number of the page being built
    std::int32_t TotalPages = 0;         // page count as known from the previous pass
    Value CurrentValue;                  // value most recently produced by a bracket lookup
    DateTime BuildDate;                  // today's date (no time part), captured as a build starts
    DateTime BuildTime;                  // the time of day (no date part), captured likewise

    // --- Run-time position of the page and band being built ---
    // Page formation and the bands keep these while a build runs; the report's name lookup
    // reads them (CURY, FREESPACE, PAGEHEIGHT, COLUMN#, CURRENT#, LINE#, LINETHROUGH#).

    // The position of the page being formed: each report page of a build keeps its own (a
    // sub-report's page moves independently of its parent's), and the build points the engine
    // at the current one with SetPosition. Without a build, the engine's own.
    TrgPagePosition& Position() noexcept { return *position_; }
    // Makes `position` (not owned; nullptr: the engine's own) the current position.
    void SetPosition(TrgPagePosition* position) noexcept {
        position_ = position != nullptr ? position : &ownPosition_;
    }
    // Record counters of the counting band: CurrentBand when it has a data source of its own,
    // else the first band of the chain of same-type bands CurrentBand belongs to. Both from 1.
    std::int32_t LineNo = 1;
    std::int32_t LineThrough = 1;

    // --- Name lookup ---

    // The recursion guard of the report's LookupValue: the name being evaluated as an
    // expression, or empty. One string, not a stack: a nested evaluation clears it on its way
    // out, and bracket substitution clears it before each bracket.
    std::string EvaluatingName;
    // True while the engine runs its aggregate-collection pass: an unresolved name then yields
    // Empty instead of raising the undefined-symbol error.
    bool CollectingAggregates = false;
    // The datasets as the report and its dictionary reach them (TrgDataAccess.h); installed by
    // engine/data's InstallDataAccess(), not owned. None: no name resolves to a dataset field.
    TrgDataAccess* DataAccess = nullptr;

    // What builds reports (TrgReport::Prepare hands its work over): installed by engine/build's
    // InstallReportBuilding(), not owned. None: reports cannot be built.
    TrgReportPreparer* Preparer = nullptr;
    // What prints reports (TrgReport::PrintPrepared hands its work over): installed by output's
    // InstallPrintJobs(), not owned. None: reports cannot be printed.
    TrgReportPrinter* PrintJobs = nullptr;
    // What shows finished pages on screen (TrgReport::ShowPrepared hands its work over):
    // installed by preview's InstallPreview(), not owned. None: reports cannot be previewed.
    TrgReportPreviewer* Previewer = nullptr;

    // The running build's handling of NEWPAGE, NEWCOLUMN, SHOWBAND and of the script
    // assignments to CURY, MODALRESULT and PROGRESS (TrgBuildControl.h); installed by whoever
    // runs a build, not owned. None: those requests do nothing.
    TrgBuildControl* BuildControl = nullptr;

    // --- Engine modes and stored formats ---

    // True while a build runs or finished pages are drawn; false in design mode.
    bool PrintMode = false;
    // True during the first pass of a two-pass build: objects run their scripts and are
    // measured, but nothing is painted.
    bool FirstPass = false;
    // The version of the report form stream read or written last; every record reader
    // consults it (ReportForm.h). Writers set it to kCurrentStreamVersion.
    std::uint8_t CurrentStreamVersion = kCurrentStreamVersion;

    // --- Error report of a build or a load ---

    bool ErrorOccurred = false;
    std::string ErrorMessage;      // lines separated by a carriage return alone
    bool DialogCancelled = false;  // a dialog page of the build was cancelled

    // --- Application ---

    // The help file the application's help commands open; Design() sets "RGuser.hlp" while
    // the designer runs.
    std::string ApplicationHelpFile;

    // --- Owned process-wide objects ---

    TrgVariables& GlobalVariables() noexcept { return globalVariables_; }  // sorted
    // Sorted; holds the picture object's btBMP, btJPG, btICO, btWMF from creation on.
    TrgVariables& GlobalConstants() noexcept { return globalConstants_; }
    TrgAddInRegistry& AddInObjects() noexcept { return addInObjects_; }
    TrgPrinter& GlobalPrinter() noexcept { return *globalPrinter_; }
    // The expression evaluator: the one entry for evaluating expression text.
    TrgParser& GlobalParser() noexcept { return globalParser_; }
    // The script interpreter (TInterpretator.h).
    TInterpretator& GlobalInterpreter() noexcept { return *globalInterpreter_; }
    // The hidden host of dialog pages, "DialogForm": the owner of the components that objects
    // of dialog pages stand for (database connections, tables, queries), registered as a global
    // form, so that "DialogForm.Query1" and a band's "_Query1" reach them. Its window, which
    // holds the controls' widgets, belongs to dialogs/.
    TrgComponent& DialogForm() noexcept { return *dialogForm_; }

    // --- Designer registration ---

    // Registers the designer window class (an empty function removes it); Design() uses it.
    void RegisterDesigner(TrgDesignerClass designer) { designer_ = std::move(designer); }
    const TrgDesignerClass& DesignerClass() const noexcept { return designer_; }
    bool HasDesigner() const noexcept { return static_cast<bool>(designer_); }

    // --- Object ids ---

    // The next value of the object id counter: 1, 2, 3, ...; it only grows.
    std::int32_t NextObjectId() noexcept { return ++lastObjectId_; }
    std::int32_t LastObjectId() const noexcept { return lastObjectId_; }

private:
    TrgVariables globalVariables_;
    TrgVariables globalConstants_;
    TrgAddInRegistry addInObjects_;
    std::unique_ptr<TrgPrinter> globalPrinter_;
    TrgParser globalParser_;
    std::unique_ptr<TInterpretator> globalInterpreter_;
    std::unique_ptr<TrgComponent> dialogForm_;
    TrgDesignerClass designer_;
    std::int32_t lastObjectId_ = 0;
    TrgPagePosition ownPosition_;
    TrgPagePosition* position_ = &ownPosition_;
};

// The engine context, created on first use.
EngineContext& Engine();

// Creates the context if there is none yet (the library's load hook). Safe to call again.
void InitializeEngine();

// Destroys the context (the library's unload hook); the next Engine() creates a fresh one.
void FinalizeEngine() noexcept;

// FinalizeEngine(), then InitializeEngine(): a clean engine, for tests.
void ResetEngine();

// True while a context exists.
bool EngineIsRunning() noexcept;

// Sets the engine's BuildDate to today and BuildTime to the time of day, in local time, as a
// build starts (DATE and TIME read them).
void SetBuildDateAndTime();

}  // namespace orvane
