// TfrmMain.h: the request window. Each request of the automation object creates one, runs one
// operation in it and releases it.
//
//   auto* window = new TfrmMain();                        // no owner
//   window->RunDesign(values, "/reports/sales.rgf");      // modal until the user closes it
//   window->Release();                                    // destroyed when events next run
//
// The window owns one report component, rgReport1, and the export filters the preview's Save
// command offers while the window exists, created (and so registered) in this order: text
// (scales 1 and 1), RTF (ScaleX 1.3), CSV (delimiter ";"), HTML, and PDF. It offers three
// operations:
//  - RunReport: load the named report, publish the request's values as global variables,
//    build it and preview it (a modal preview window) or print it. The window itself stays
//    hidden.
//  - RunDesign: read the named report, show this small window modally with its caption naming
//    the report; its one button, Button1 ("&Дизайн"), opens the report designer on rgReport1
//    as often as pressed (the designer the engine has registered; this version registers
//    none, so the button does nothing).
//  - ApplyValues: copy the request's ten value/name pairs into the engine's global variables,
//    every value as a string.
// Everything runs on the caller's thread (the user-interface thread).
//
// Not here: the automation object that creates the window and turns exceptions into error
// results; the report itself (engine/core/model/TrgReport.h).
#pragma once

#include "automation/RequestValues.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QPushButton;

namespace orvane {

class TrgCSVExport;
class TrgHTMExport;
class TrgPDFExport;
class TrgReport;
class TrgRTFExport;
class TrgTextExport;

class TfrmMain : public QWidget {
public:
    // A hidden top-level window with caption "Orvane", Button1 and an empty rgReport1.
    TfrmMain();
    ~TfrmMain() override;
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // Builds the named report and previews it (preview true) or prints `copies` copies.
    // An empty name or a name of no existing file does nothing. Errors that escape the engine
    // propagate to the caller (orvane::EngineError and its kinds, EConvertError from the
    // values). `fileName` is narrow text in the system code page (platform/text/CodePage.h),
    // as RunDesign's.
    //
    // For an existing file: loads the report, sets its Title to the file name without its
    // directory, applies the values, builds the report (Prepare) and then previews it or
    // prints `copies` copies of all pages, collated, on the selected printer (an error of the
    // print job propagates). The preview is the engine's previewer (preview/ReportPreviewer.h):
    // a modal window, from which the call returns once the user closes it. Where nothing could
    // be shown, ShowPrepared throws EngineError (TrgReport.h): a process without a display ("No
    // display to show the preview on"), an engine without a previewer installed; nothing
    // pretends to have previewed.
    void RunReport(const RequestValues& values, const std::string& fileName, std::uint16_t copies,
                   bool preview);

    // For an existing file, reads it into rgReport1 (TrgReport::LoadFromFile: problems with
    // its content are shown to the user, and the report keeps what could be read) and applies
    // the values. Composes the caption ("Orvane -- " and the file name without its directory,
    // or "Новый отчет" when there is no such file), then shows the window modally and returns
    // when the user closes it. A directory is not a file.
    void RunDesign(const RequestValues& values, const std::string& fileName);

    // For each pair 0 to 9 in order: skips it when the value or the name is clear (Empty, or
    // VT_UNKNOWN/VT_DISPATCH holding no interface; Null is not clear); otherwise converts both
    // to text by the standard variant conversion (current locale) and sets the global variable
    // of that name to the value's text, as a String. Throws orvane::EConvertError when a value
    // or a name cannot be converted; the pairs before it stay applied.
    void ApplyValues(const RequestValues& values);

    // Releases the window: it is destroyed when the event loop next gets control, never during
    // this call. Only for a window created with new.
    void Release();

    // The report component of this request.
    TrgReport& rgReport1() noexcept { return *report_; }
    const TrgReport& rgReport1() const noexcept { return *report_; }

    // The export filters.
    TrgTextExport& rgTextExport1() noexcept { return *textExport_; }
    TrgRTFExport& rgRTFExport1() noexcept { return *rtfExport_; }
    TrgCSVExport& rgCSVExport1() noexcept { return *csvExport_; }
    TrgHTMExport& rgHTMExport1() noexcept { return *htmExport_; }
    TrgPDFExport& rgPDFExport1() noexcept { return *pdfExport_; }

    // The "&Дизайн" button.
    QPushButton* Button1() const noexcept { return button1_; }

    // The window's caption, UTF-8.
    std::string Caption() const;

    // What Button1 does: opens the designer on rgReport1 (TrgReport::Design) and ignores its
    // result. An error is shown in a message box and does not leave the handler.
    void Button1Click();

private:
    std::unique_ptr<TrgReport> report_;
    std::unique_ptr<TrgTextExport> textExport_;
    std::unique_ptr<TrgRTFExport> rtfExport_;
    std::unique_ptr<TrgCSVExport> csvExport_;
    std::unique_ptr<TrgHTMExport> htmExport_;
    std::unique_ptr<TrgPDFExport> pdfExport_;
    QPushButton* button1_ = nullptr;
};

}  // namespace orvane
