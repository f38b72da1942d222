// PreparedPageEditing.h: changing a report's finished pages by hand: one page edited in the
// designer, an empty page inserted.
//
// A finished page is edited in the registered designer's page-edit mode: for the time of the
// edit its objects stand in for the report's design, which is kept in memory and put back
// afterwards, however the edit ends. The report's FileName and Modified flag are kept too: the
// page's edit is no change of the design.
//
//     if (EditPreparedPage(report, 2))   // the designer on finished page 3, then "Save changes?"
//         report.SavePreparedFile("sales.rgp");
//
// Both work on the report's own store (EMFPages): a preview hands its pages back first.
//
// Not here: the preview's menu items, keys and questions around them (TrgPreviewForm.h), the
// designer window (designer/TrgDesignerForm.h).
#pragma once

namespace orvane {

class TrgEMFPages;
class TrgReport;

// Opens the registered designer in page-edit mode on finished page `index` of `report`, made
// the report's only design page. When the designer leaves the report modified, asks "Save
// changes?" (Yes, No); on Yes the page's objects are written back into the finished page,
// whose format and margins stay as they were. True when they were written.
//
// False, changing nothing, without a registered designer. An index outside the store throws
// EListError before anything changes; an error of saving the design, of reading the page or
// of the designer passes on once the design has been put back.
bool EditPreparedPage(TrgReport& report, int index);

// Inserts an empty finished page into `pages` before `index` (appended when `index` is not
// below the count), on the paper of `report`'s first design page; a report without design
// pages gives the sheet a new design page would get. The design is not changed.
void InsertEmptyPreparedPage(TrgEMFPages& pages, const TrgReport& report, int index);

}  // namespace orvane
