// Preparation.h: building a report into finished pages from end to end (TrgReport::Prepare).
//
// The preparation selects the report's printer, saves the design and restores it afterwards,
// raises the report's OnBeginDoc and OnEndDoc, runs one pass or two (the first counting the
// pages, so that TOTALPAGES is known in the final pass), repeats a report of type rtMultiple
// per record of its Dataset, chains the reports of a composite report into one sequence of
// sheets, reports progress (the report's OnProgress, else the progress window), and shows the
// first error of the build once, leaving no finished pages. Its result is false when a dialog
// page or the progress window was cancelled, or the build failed.
//
//     InstallReportBuilding();   // once, after the engine starts
//     report.Prepare();          // finished pages in report.EMFPages
//
// Not here: one pass over a report's pages (TrgReportBuild.h), the progress window
// (TrgProgressWindow.h).
#pragma once

namespace orvane {

// Makes the building engine the engine's preparer (TrgReportPreparer.h) and the data layer its
// data access (InstallDataAccess). Safe to call again.
void InstallReportBuilding();

}  // namespace orvane
