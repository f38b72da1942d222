// Tests of the request window TfrmMain, headless: its layout, the design request (caption,
// values, the modal window and its button), the values published as global variables, the
// report request (built, then previewed or printed, or failing openly), and the deferred release.
//
// Modal windows are met and closed through the modal hook; nothing waits for a user.

#include "automation/TfrmMain.h"

#include "engine/build/Preparation.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "output/TrgCSVExport.h"
#include "output/TrgRTFExport.h"
#include "output/TrgTextExport.h"
#include "platform/com/BString.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "platform/text/CodePage.h"
#include "platform/text/LocaleSettings.h"
#include "preview/ReportPreviewer.h"
#include "preview/TrgPreviewForm.h"
#include "tests/support/DispatchArguments.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using com::BString;

using testing::boolean;
using testing::i4;
using testing::null;
using testing::r8;
using testing::ScopedEnvironment;
using testing::TemporaryDirectory;

// Drives TfrmMain without a user through the engine's global state. Each test resets the engine
// before and after, and works in a temporary directory that is also the registry location. A
// scoped hook answers each modal window: it records what it sees and ends the modal loop. Request
// values are built from Argument variants that own what they hold, then RunDesign, ApplyValues or
// RunReport is called. Results are read back from the window's caption, its report component and
// the engine's global variables, while Release is checked through the deferred-delete queue and
// construction against a second thread.
VARIANT emptyVariant() {
    VARIANT variant;
    VariantInit(&variant);
    return variant;
}

// Builds a variant whose type tag names an interface but whose pointer is null; ApplyValues is
// expected to skip a pair with such a side, just as it skips an empty one.
VARIANT noInterface(VARTYPE vt) {
    VARIANT variant = emptyVariant();
    // punkVal shares the union slot with pdispVal, so this one store also nulls the pointer for a
    // VT_DISPATCH variant.
    variant.vt = vt;
    variant.punkVal = nullptr;
    return variant;
}

// A variant argument of a test, owning what it holds: a VARIANT made by i4, r8 and the like, or
// a string given as UTF-8 text.
class Argument {
public:
    // Copies the VARIANT structure as it is and takes over its contents, so whatever it holds is
    // freed by this object's destructor and must not be cleared by anyone else.
    Argument(const VARIANT& variant) : variant_(variant) {}
    Argument(const char* text) : variant_(emptyVariant()) {
        variant_.vt = VT_BSTR;
        // The converted string is detached from its BString so that only VariantClear in the
        // destructor frees it, exactly once.
        variant_.bstrVal = BString::fromUtf8(text).detach();
    }
    ~Argument() { VariantClear(&variant_); }
    // Copying is deleted because two copies would clear the same contents twice.
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;
    const VARIANT& get() const { return variant_; }

private:
    VARIANT variant_;
};

// Value comes before name. String literals and helper variants at the call sites convert through
// Argument's constructors, and those temporaries are cleared when the call ends.
void setPair(RequestValues& values, std::size_t pair, const Argument& value, const Argument& name) {
    values.setPair(pair, value.get(), name.get());
}

// The global variable's value as text, or nullopt when there is no such variable. Every
// variable the window writes is a String.
std::optional<std::string> globalVariable(const std::string& name) {
    const Value* value = Engine().GlobalVariables().Find(name);
    if (value == nullptr) return std::nullopt;
    // A variable that is not a String fails the test here and yields an empty string, so the
    // caller's own comparison reports it as well.
    EXPECT_TRUE(value->isString()) << name << " holds " << value->debugString();
    return value->isString() ? value->asString() : std::string();
}

class TfrmMainTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps global variables, a registered designer and the current report
    // from leaking between tests.
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    // Creates a small file in the test's directory and returns its full name.
    std::string file(const std::string& name) const {
        const fs::path file = directory_.path() / name;
        // The content is not a real report; the file only has to exist for RunDesign and RunReport
        // to treat the name as an existing file.
        std::ofstream(file) << "report";
        return file.string();
    }

    // Writes a report of one empty page into the test's directory; its full name.
    std::string reportFile(const std::string& name) const {
        const fs::path file = directory_.path() / name;
        TrgReport design;
        // One page, so that building the report gives RunReport at least one page to preview or to
        // fail on.
        design.Pages.Add();
        design.SaveToFile(file.string());
        return file.string();
    }

    TemporaryDirectory directory_{"orvane-window"};
    // Declared after directory_ because members are initialised in declaration order and this one
    // reads directory_'s path.
    ScopedEnvironment registry_{"ORVANE_REGISTRY_DIR", directory_.path().string()};
};

TEST_F(TfrmMainTest, NewWindowHasTheLayoutOfTheRequestWindow) {
    const TfrmMain window;
    EXPECT_EQ(window.Caption(), "Orvane");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(192, 107));
    EXPECT_EQ(window.size(), QSize(278, 91));
    EXPECT_EQ(window.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(window.font().pixelSize(), 11);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    ASSERT_NE(window.Button1(), nullptr);
    EXPECT_EQ(window.Button1()->text().toStdString(), "&Дизайн");
    EXPECT_EQ(window.Button1()->geometry(), QRect(97, 32, 75, 25));

    // The report component is created together with the window and holds no pages until the design
    // button adds one.
    const TrgReport& report = window.rgReport1();
    EXPECT_EQ(report.Name, "rgReport1");
    EXPECT_EQ(report.InitialZoom, TrgPreviewZoom::pzDefault);
    EXPECT_EQ(report.PreviewButtons,
              TrgPreviewButtons({TrgPreviewButton::pbZoom, TrgPreviewButton::pbLoad,
                                 TrgPreviewButton::pbSave, TrgPreviewButton::pbPrint,
                                 TrgPreviewButton::pbFind, TrgPreviewButton::pbHelp,
                                 TrgPreviewButton::pbExit}));
    EXPECT_EQ(report.Pages.Count(), 0);
    EXPECT_TRUE(report.ModalPreview);
    EXPECT_TRUE(report.ShowProgress);
    EXPECT_EQ(report.DefaultCopies, 1);
    EXPECT_TRUE(report.DefaultCollate);
}

TEST_F(TfrmMainTest, TheSaveCommandOffersTheWindowsFiltersWhileItExists) {
    {
        TfrmMain window;
        std::vector<std::string> offered;
        // The filters are read from the global list while the window lives; its three export
        // components carry their own settings.
        for (const TrgExportFilterInfo& info : ExportFilters())
            offered.push_back(info.Description + " | " + info.Mask);
        EXPECT_EQ(offered, (std::vector<std::string>{
                               "ASCII Text file (*.txt) | *.txt", "Rich Text file (*.rtf) | *.rtf",
                               "CSV File (*.csv) | *.csv", "HTML file (*.htm) | *.htm",
                               "PDF document (*.pdf) | *.pdf"}));
        EXPECT_DOUBLE_EQ(window.rgTextExport1().ScaleX, 1.0);
        EXPECT_DOUBLE_EQ(window.rgRTFExport1().ScaleX, 1.3);
        EXPECT_EQ(window.rgCSVExport1().Delimiter, ';');
    }
    // Once the window is destroyed, its filters are gone from the global list.
    EXPECT_TRUE(ExportFilters().empty());
}

TEST_F(TfrmMainTest, RunDesignNamesTheFileAndAppliesValuesOnlyWhenItExists) {
    // A directory with a report extension checks that an existing path is not enough and a file is
    // needed.
    fs::create_directory(directory_.path() / "folder.rgf");
    struct Case {
        const char* what;
        std::string fileName;
        const char* caption;
        bool valuesApplied;
    };
    const Case cases[] = {
        {"empty name", "", "Orvane -- Новый отчет", false},
        {"missing file", (directory_.path() / "missing.rgf").string(), "Orvane -- Новый отчет",
         false},
        {"a directory", (directory_.path() / "folder.rgf").string(), "Orvane -- Новый отчет",
         false},
        {"existing file", file("a.rgf"), "Orvane -- a.rgf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset inside the loop because the four cases share one test, and each must start without
        // the previous case's Marker variable.
        ResetEngine();
        RequestValues values;
        setPair(values, 0, "seen", "Marker");

        TfrmMain window;
        std::vector<std::string> shownCaptions;
        // The hook runs while the window is modal: it records the caption at that moment and ends
        // the loop with Cancel, which lets RunDesign return.
        const gui::ScopedModalStartedHook hook([&](QWidget* shown) {
            EXPECT_EQ(shown, &window);
            EXPECT_TRUE(shown->isVisible());
            shownCaptions.push_back(window.Caption());
            gui::endModal(shown, gui::mrCancel);
        });
        window.RunDesign(values, c.fileName);

        // Exactly one modal showing per call, with the caption already set before the window
        // appeared.
        EXPECT_EQ(shownCaptions, std::vector<std::string>{c.caption});
        EXPECT_EQ(window.Caption(), c.caption);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(globalVariable("Marker").has_value(), c.valuesApplied);
        EXPECT_EQ(window.rgReport1().Pages.Count(), 0);  // nothing designed, nothing loaded
        // The report was loaded from an existing file, and only then.
        EXPECT_EQ(window.rgReport1().FileName == c.fileName, c.valuesApplied);
    }
}

TEST_F(TfrmMainTest, RunDesignTakesTheFileNameInTheSystemCodePage) {
    const std::string fileName = file("отчет.rgf");
    // With code page 1251 in force, converting the UTF-8 name gives different bytes; the assertion
    // makes sure the case really exercises a conversion.
    const ScopedEnvironment codePage("ORVANE_CODEPAGE", "1251");
    const std::string narrowName = text::toSystemCodePage(fileName);
    ASSERT_NE(narrowName, fileName);

    TfrmMain window;
    const gui::ScopedModalStartedHook hook(
        [](QWidget* shown) { gui::endModal(shown, gui::mrCancel); });
    window.RunDesign(RequestValues(), narrowName);
    // The caption shows the name decoded back correctly, so RunDesign read the narrow name in the
    // system code page.
    EXPECT_EQ(window.Caption(), "Orvane -- отчет.rgf");
}

TEST_F(TfrmMainTest, Button1OpensTheDesignerOnTheWindowsReport) {
    TfrmMain window;
    int designerRuns = 0;
    Engine().RegisterDesigner([&](TrgReport& report, TrgDesignMode) {
        ++designerRuns;
        EXPECT_EQ(&report, &window.rgReport1());
        EXPECT_EQ(report.Pages.Count(), 1);
        return static_cast<int>(gui::mrOk);
    });
    const gui::ScopedModalStartedHook hook([&](QWidget* shown) {
        // Clicks happen while RunDesign's modal loop is running, as they would from a user.
        window.Button1()->click();
        window.Button1()->click();  // as often as the user presses it
        // The designer returning mrOk does not end the request window's modal loop.
        EXPECT_TRUE(gui::isRunningModal(shown));
        gui::endModal(shown, gui::mrCancel);
    });
    window.RunDesign(RequestValues(), "");
    EXPECT_EQ(designerRuns, 2);
    // Both designer runs saw one page and one page remains, so a second click does not add
    // another.
    EXPECT_EQ(window.rgReport1().Pages.Count(), 1);
}

TEST_F(TfrmMainTest, Button1WithoutDesignerAddsThePageAndReturns) {
    TfrmMain window;
    ASSERT_FALSE(Engine().HasDesigner());
    const gui::ScopedModalStartedHook hook([&](QWidget* shown) {
        window.Button1()->click();
        gui::endModal(shown, gui::mrCancel);
    });
    window.RunDesign(RequestValues(), "");
    EXPECT_EQ(window.rgReport1().Pages.Count(), 1);
    // Even without a designer, the click makes the window's report the engine's current report.
    EXPECT_EQ(Engine().CurrentReport, &window.rgReport1());
}

TEST_F(TfrmMainTest, DesignerErrorIsShownAndTheWindowStaysOpen) {
    Engine().RegisterDesigner(
        [](TrgReport&, TrgDesignMode) -> int { throw EStreamError("Disk full"); });
    std::vector<gui::MessageBoxRequest> shownMessages;
    const gui::ScopedMessageBoxHandler messages([&](const gui::MessageBoxRequest& request) {
        shownMessages.push_back(request);
        return gui::IDOK;
    });
    TfrmMain window;
    const gui::ScopedModalStartedHook hook([&](QWidget* shown) {
        window.Button1()->click();
        // After the error the window is still modal, so the error was handled inside the click.
        EXPECT_TRUE(gui::isRunningModal(shown));
        gui::endModal(shown, gui::mrCancel);
    });
    // The designer's exception is shown in a message box and does not reach RunDesign's caller.
    EXPECT_NO_THROW(window.RunDesign(RequestValues(), ""));
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0].text, "Disk full");
    EXPECT_EQ(shownMessages[0].caption, "Error");
    EXPECT_EQ(shownMessages[0].icon, gui::MessageIcon::Error);
}

TEST_F(TfrmMainTest, ApplyValuesWritesNumbersWithTheLocalesDecimalSeparator) {
    struct Case {
        const char* what;
        text::LocaleSettings locale;
        const char* expected;
    };
    const Case cases[] = {
        {"English", text::LocaleSettings::englishUS(), "12.5"},
        {"Russian", text::LocaleSettings::russian(), "12,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEngine();
        // The locale applies for this iteration only and is restored when the scope ends.
        const text::ScopedLocaleSettings locale(c.locale);
        RequestValues values;
        setPair(values, 0, r8(12.5), "Total");
        TfrmMain window;
        window.ApplyValues(values);
        EXPECT_EQ(globalVariable("Total"), c.expected);
        // Only the one pair's variable exists, since the engine was reset for this case.
        EXPECT_EQ(Engine().GlobalVariables().Count(), 1);
    }
}

TEST_F(TfrmMainTest, ApplyValuesSkipsClearPairsAndLetsLaterPairsWin) {
    RequestValues values;
    setPair(values, 0, emptyVariant(), "EmptyValue");
    setPair(values, 1, "orphan value", emptyVariant());
    // An interface variant with a null pointer counts as clear on the value side; pair 3 shows the
    // same on the name side.
    setPair(values, 2, noInterface(VT_UNKNOWN), "NoUnknown");
    setPair(values, 3, "no name", noInterface(VT_DISPATCH));
    setPair(values, 4, i4(7), "total");
    setPair(values, 5, boolean(true), "Flag");
    setPair(values, 6, "Итог", "Caption");
    // TOTAL replaces total from pair 4: names compare regardless of case and the later pair wins,
    // so the result is 8, not 7.
    setPair(values, 7, i4(8), "TOTAL");
    setPair(values, 8, i4(42), i4(5));  // a number names a variable too

    TfrmMain window;
    window.ApplyValues(values);

    EXPECT_EQ(globalVariable("Total"), "8");
    // A true boolean is written as the text -1.
    EXPECT_EQ(globalVariable("Flag"), "-1");
    EXPECT_EQ(globalVariable("Caption"), "Итог");
    EXPECT_EQ(globalVariable("5"), "42");
    EXPECT_EQ(globalVariable("EmptyValue"), std::nullopt);
    EXPECT_EQ(globalVariable("NoUnknown"), std::nullopt);
    // Four variables: Total, Flag, Caption and 5; the four pairs with an empty side or a null
    // interface add none.
    EXPECT_EQ(Engine().GlobalVariables().Count(), 4);
}

TEST_F(TfrmMainTest, NullIsNotClearAndFailsTheConversion) {
    struct Case {
        const char* what;
        bool nullIsTheName;
    };
    for (const Case& c : {Case{"Null value", false}, Case{"Null name", true}}) {
        SCOPED_TRACE(c.what);
        ResetEngine();
        RequestValues values;
        setPair(values, 0, "first", "First");
        // Null is a value in its own right, not an empty side, so instead of being skipped it
        // fails the conversion to String.
        if (c.nullIsTheName) setPair(values, 1, i4(2), null());
        else setPair(values, 1, null(), "Second");
        setPair(values, 2, "third", "Third");

        TfrmMain window;
        try {
            window.ApplyValues(values);
            // Reaching this line means ApplyValues returned without throwing.
            ADD_FAILURE() << "ApplyValues accepted a Null";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(),
                         "Could not convert variant of type (Null) into type (String)");
        }
        EXPECT_EQ(globalVariable("First"), "first");  // pairs before the failure stay applied
        // Nothing after the failing pair is applied, including the valid third pair.
        EXPECT_EQ(globalVariable("Second"), std::nullopt);
        EXPECT_EQ(globalVariable("Third"), std::nullopt);
    }
}

TEST_F(TfrmMainTest, RunReportWithoutAnExistingFileDoesNothing) {
    fs::create_directory(directory_.path() / "folder.rgf");
    const std::string names[] = {"", (directory_.path() / "missing.rgf").string(),
                                 (directory_.path() / "folder.rgf").string()};
    // Any modal window here fails the test, and the hook still closes it so the test cannot hang.
    const gui::ScopedModalStartedHook hook([](QWidget* shown) {
        ADD_FAILURE() << "a window was shown";
        gui::endModal(shown, gui::mrCancel);
    });
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        RequestValues values;
        setPair(values, 0, "seen", "Marker");
        TfrmMain window;
        // Asks for one copy, previewed.
        EXPECT_NO_THROW(window.RunReport(values, name, 1, true));
        EXPECT_EQ(window.rgReport1().Title, "");
        // Values are applied only for an existing file, so Marker is never written here.
        EXPECT_EQ(globalVariable("Marker"), std::nullopt);
        EXPECT_FALSE(window.isVisible());
    }
}

// Where nobody could see a preview, and without print jobs, the request fails openly after the
// build instead of waiting for a window nobody sees, or pretending to have printed.
TEST_F(TfrmMainTest, RunReportOfAnExistingFileSetsTitleAppliesValuesThenFailsHonestly) {
    const std::string fileName = reportFile("sales.rgf");
    const gui::ScopedModalStartedHook hook([](QWidget* shown) {
        ADD_FAILURE() << "a window was shown";
        gui::endModal(shown, gui::mrCancel);
    });
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "print");
        ResetEngine();
        // Building and preview are installed again after each reset, so every pass runs with the
        // same engine setup.
        InstallReportBuilding();
        InstallPreview();
        RequestValues values;
        setPair(values, 0, "north", "Region");
        TfrmMain window;
        try {
            // Three copies; the last argument chooses preview over printing.
            window.RunReport(values, fileName, 3, preview);
            ADD_FAILURE() << "RunReport reported success";
        } catch (const EngineError& error) {
            EXPECT_STREQ(error.what(), preview
                                           ? "No display to show the preview on"
                                           : "Printing reports is not available in this version");
        }
        // The title is the file's base name, and together with the values it is set before the
        // failing step.
        EXPECT_EQ(window.rgReport1().Title, "sales.rgf");
        EXPECT_EQ(window.rgReport1().FileName.ends_with("sales.rgf"), true);
        EXPECT_EQ(globalVariable("Region"), "north");
        EXPECT_GT(window.rgReport1().EMFPages.Count(), 0);  // built, and not lost
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(TfrmMainTest, RunReportShowsTheBuiltReportInAModalPreview) {
    const std::string fileName = reportFile("sales.rgf");
    InstallReportBuilding();
    InstallPreview();
    // Forcing widgets lets the preview window be created here, which the previous test shows fails
    // without it.
    gui::setForceWidgets(true);
    int previews = 0;
    const gui::ScopedModalStartedHook hook([&](QWidget* shown) {
        auto* preview = dynamic_cast<TrgPreviewForm*>(shown);
        ASSERT_NE(preview, nullptr) << "not the preview";
        ++previews;
        // The title joins the report title, taken from the file name, to the preview's caption.
        EXPECT_EQ(preview->windowTitle().toStdString(), "Preview - sales.rgf");
        ASSERT_NE(preview->HeldPages(), nullptr);
        EXPECT_EQ(preview->HeldPages()->Count(), 1);
        // SaveBtn is visible because pbSave is among the report's preview buttons; PageSetupBtn is
        // hidden.
        EXPECT_TRUE(preview->SaveBtn->isVisibleTo(preview->Panel1));
        EXPECT_FALSE(preview->PageSetupBtn->isVisibleTo(preview->Panel1));
        // Exit closes the preview and ends its modal loop, which lets RunReport return.
        preview->ExitBtn->click();
    });
    TfrmMain window;
    RequestValues values;
    EXPECT_NO_THROW(window.RunReport(values, fileName, 1, true));
    gui::setForceWidgets(false);
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.rgReport1().EMFPages.Count(), 0);  // the closed preview freed them
}

TEST_F(TfrmMainTest, ReleaseDestroysTheWindowOnlyWhenEventsRun) {
    // QPointer becomes null when the QObject it watches is deleted, which makes the deletion
    // observable.
    QPointer<TfrmMain> window = new TfrmMain();
    window->Release();
    EXPECT_FALSE(window.isNull());
    // Release only posted a deferred delete; dispatching DeferredDelete events is what destroys
    // the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(TfrmMainTest, WindowIsRefusedOnAnotherThread) {
    { const TfrmMain first; }  // the application now belongs to this thread
    std::exception_ptr failure;
    // Any exception is caught on the other thread and carried back through exception_ptr for
    // checking after join.
    std::thread other([&] {
        try {
            const TfrmMain window;
        } catch (...) {
            failure = std::current_exception();
        }
    });
    other.join();
    ASSERT_TRUE(failure);
    // A window built on a thread other than the one that owns the application throws logic_error.
    EXPECT_THROW(std::rethrow_exception(failure), std::logic_error);
}

}  // namespace
}  // namespace orvane
