// DesignPages.h: what the designer does to a report's pages as a whole: the captions of the
// page tabs, moving a page to another place, deleting one; sub-report objects follow the
// pages they print.
//
//     PageTabCaption(report, 2);   // "Page3", or the name of the sub-report printing it
//     MoveDesignPage(report, 0, 2);  // the first page becomes the third
//
// Not here: the tabs themselves and the current page (TrgDesignerForm.h).
#pragma once

#include <string>

namespace orvane {

class TrgReport;

// "Page" + the page's number from 1, or the Name of a sub-report object (on any page) that
// prints it.
std::string PageTabCaption(const TrgReport& report, int index);

// Moves page `from` to position `to`. Sub-report objects that printed the moved page print it
// at `to`; those that printed a page between the two positions follow it by one towards `from`.
void MoveDesignPage(TrgReport& report, int from, int to);

// Deletes page `index`: every sub-report object printing it is deleted, those printing later
// pages are renumbered. A report's only page is not deleted: its objects are.
void DeleteDesignPage(TrgReport& report, int index);

}  // namespace orvane
