// DesignedReportExportTest.cpp: a report made in the designer from nothing (a title band and a
// text on it, a page header with another), saved as a report file, then built and exported to
// PDF by `orvane export`: the PDF carries what was placed.
#include "designer/TrgDesignerForm.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/Application.h"
#include "tests/support/PdfInspection.h"
#include "tests/support/TemporaryRegistry.h"
#include "tests/tools/orvane/ToolCommandTest.h"

#include <QApplication>
#include <QMouseEvent>

namespace orvane::tool::testing {
namespace {

// Fixture for the test below, which gets path() and run() from ToolCommandTest.
class DesignedReportExport : public ToolCommandTest {
protected:
    DesignedReportExport() : ToolCommandTest("orvane-designed") {}
};

// Presses at `from`, moves to `to` and releases there.
void dragOn(QWidget& surface, QPoint from, QPoint to) {
    // The move and the release both go to `to`, so passing the same point twice gives a plain
    // click with no movement.
    const std::pair<QEvent::Type, QPoint> steps[] = {{QEvent::MouseButtonPress, from},
                                                     {QEvent::MouseMove, to},
                                                     {QEvent::MouseButtonRelease, to}};
    for (const auto& [type, at] : steps) {
        // The local position is `at` and the global one is its mapping through the surface. The
        // changed button is left for press and release and none for the move. The held buttons are
        // left for press and move and none after the release.
        QMouseEvent event(type, QPointF(at), QPointF(surface.mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers the event synchronously, so the surface has handled each step before
        // the next event is built.
        QApplication::sendEvent(&surface, &event);
    }
}

TEST_F(DesignedReportExport, WhatWasPlacedInTheDesignerIsInThePdf) {
    // Declared first so it outlives both the designer window and the export run below.
    const orvane::testing::TemporaryRegistry registry;
    // A QApplication has to exist before any widget, such as the designer form, is built.
    gui::ensureApplication();
    {
        // The inner block destroys the window and the report before the export. The tool therefore
        // sees only what SaveReport wrote to disk.
        TrgReport report;
        TrgDesignerForm window(report, TrgDesignMode::Full);
        window.Settings().EditAfterInsert = false;
        TrgDesignSurface& surface = window.Surface();
        surface.EditAfterInsert = false;
        // Each pair is a band type and the words for the text placed on it. The list order is the
        // top-to-bottom order on the surface.
        const std::vector<std::pair<std::uint16_t, const char*>> bands = {
            {kBandReportTitle, "Quarterly sales"}, {kBandPageHeader, "Designed in Orvane"}};
        // y starts at 40 and grows by 80 per pass. The first band is clicked at y 40 with its text
        // dragged from (80, 48) to (400, 72). The second is clicked at y 120 with its text dragged
        // from (80, 128) to (400, 152).
        int y = 40;
        for (const auto& [type, words] : bands) {
            // Whatever list of types the band tool offers, this hook answers with `type`. The
            // init-capture copies it because a structured binding cannot be captured directly
            // before C++20.
            surface.ChooseBandType = [type = type](const std::vector<std::uint16_t>&) {
                return std::optional<std::uint16_t>(type);
            };
            surface.SetTool(DesignTool::Band);
            dragOn(surface, {0, y}, {0, y});  // a click: a band as wide as the page
            surface.SetTool(DesignTool::Text);
            dragOn(surface, {80, y + 8}, {400, y + 32});
            // The hook gives the band's words as the only text line and leaves the second member
            // of TrgTextEdit empty. The init-capture copies `words` for the same reason as `type`
            // above.
            surface.Editors.EditText = [words = words](const TrgView&) {
                return std::optional<TrgTextEdit>(TrgTextEdit{{words}, {}});
            };
            surface.EditText();
            y += 80;
        }
        // Four objects on the first page, because each pass adds one band and one text.
        ASSERT_EQ(report.Pages[0].Objects.Count(), 4);
        // The save prompt is answered with path("designed") and 0. The export reads
        // path("designed.rgf"), so the test relies on the save adding the .rgf extension.
        window.AskSaveFile = [this](const std::string&, const std::string&) {
            return std::optional<TrgDesignFileAnswer>(TrgDesignFileAnswer{path("designed"), 0});
        };
        ASSERT_TRUE(window.SaveReport());
    }
    const orvane::testing::ToolResult exported =
        run({"export", path("designed.rgf"), "-o", path("designed.pdf")});
    // On failure the tool's standard error is shown with the status.
    ASSERT_EQ(exported.exitStatus, 0) << exported.standardError;
    // Both strings are searched in the extracted PDF text. On a miss the whole text is printed.
    const std::string text = orvane::testing::pdfText(path("designed.pdf"));
    EXPECT_NE(text.find("Quarterly sales"), std::string::npos) << text;
    EXPECT_NE(text.find("Designed in Orvane"), std::string::npos) << text;
}

}  // namespace
}  // namespace orvane::tool::testing
