// TrgBuildControl.h: what scripts and report commands ask of a running build.
//
// NEWPAGE, NEWCOLUMN and SHOWBAND, and the script assignments to CURY, MODALRESULT and
// PROGRESS, act on the band being printed, the page being formed, the dialog window being shown
// and the progress window. Those belong to the build engine, the dialog pages and the progress
// window, which the engine's lower layers must not reach. So the engine context holds a
// pointer to this interface (EngineContext::BuildControl); whoever runs a build installs its
// implementation for the build's duration and removes it afterwards. With none installed (no
// build running) the requests do nothing.
//
// Not here: the commands and assignment rules themselves (TrgReport::CallReportCommand,
// TInterpretator::SetValue); the band's counters and the page's position (the build engine).
// The current vertical position of the page is the engine context's CurrentY, which a script
// assignment to CURY writes directly.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The band being printed as the placement of its objects needs it.
struct TrgPrintingBand {
    bool Valid = false;         // false: no band is printing
    std::int32_t Top = 0;       // where it prints on the page
    std::int32_t Height = 0;    // its height as measured for this printing
    std::int32_t Width = 0;     // a cross band's width
    bool IsCross = false;       // a cross band
    bool Stretched = false;     // the band stretches
    bool LooseObjects = false;  // the band of the objects that lie on no band
};

class TrgBuildControl {
public:
    virtual ~TrgBuildControl() = default;

    // The band whose objects are being printed; none here.
    virtual TrgPrintingBand PrintingBand() { return {}; }

    // NEWPAGE: the current band's pending new-page count grows by 1.
    virtual void NewPageRequested() = 0;
    // NEWCOLUMN: the current band's pending new-column count grows by 1.
    virtual void NewColumnRequested() = 0;
    // SHOWBAND(name): the current page prints the band called `name` now.
    virtual void ShowBand(const std::string& name) = 0;

    // True when the current band has a pending new page or new column (either count above 0).
    virtual bool HasPendingBreak() = 0;
    // A script assigned CURY after such a request: the band keeps that position after the
    // break.
    virtual void KeepCurYAfterBreak() = 0;

    // MODALRESULT := value on a dialog page: the page's window takes `result` as its modal
    // result (non-zero closes it).
    virtual void SetModalResult(std::int32_t result) = 0;
    // PROGRESS := value: the progress window shows `text` in its second line and repaints.
    virtual void ShowProgress(const std::string& text) = 0;
};

}  // namespace orvane
