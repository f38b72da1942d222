// DesignDeletion.h: deleting the selected objects of the edited page.
//
// Objects with the "Don't delete" restriction stay. Deleting a child band first clears the
// ChildBand of every band on the page that named it, so that no band goes on naming a band
// that is gone.
//
//     DeleteSelection(selection);   // selection is empty afterwards
//
// Not here: recording the delete entry for undo (DesignUndo.h), which comes first.
#pragma once

namespace orvane {

class TrgDesignSelection;
class TrgView;

bool MayDelete(const TrgView& view);

// Removes and frees every selected object that may be deleted, from the end of Objects to the
// start; then nothing is selected. True when an object was deleted.
bool DeleteSelection(TrgDesignSelection& selection);

}  // namespace orvane
