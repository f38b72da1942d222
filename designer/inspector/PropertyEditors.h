// PropertyEditors.h: the designer's editor dialogs put into the Editor slots of an object's
// property records, for the object inspector's "..." buttons.
//
//     object.DefineProperties();
//     InstallPropertyEditors(object, {.Surface = &surface, .Report = &report, .Parent = &window,
//                                     .AfterEdit = [&] { inspector.Refresh(); }});
//     object.FindProperty("Restrictions")->Editor(object);
//
// Filled slots: "Memo" (a band's "OnBeforePrint") the text and script editor; "Picture" the
// picture editor; "Font" the font dialog, applied as the text tool bar's font dialog is;
// "Restrictions" the "Object's restrictions" dialog; "Highlight" the highlight dialog;
// "DataField" (of any kind that has one) the data field chooser; "DataSource" of a band its
// data source dialog; an editor the kind brings itself is kept, its changes recorded. Each
// edits the surface's selected objects, records one change entry before it changes them and
// then calls AfterEdit. The other editor properties ("DisplayFormat", "Tag", a page's script,
// the dialog controls' own) keep an empty slot: their "..." does nothing.
//
// The slots are lost whenever the object's property list is rebuilt (DefineProperties); the
// inspector installs them again each time it lists the object.
//
// Not here: the dialogs themselves (designer/editors, TrgRestrictionsForm.h, TrgHighlightForm.h,
// TrgFieldChooserForm.h).
#pragma once

#include <functional>

class QWidget;

namespace orvane {

class TrgDesignSurface;
class TrgObject;
class TrgReport;

struct TrgPropertyEditorContext {
    TrgDesignSurface* Surface = nullptr;
    TrgReport* Report = nullptr;  // its dictionary lists the data fields
    QWidget* Parent = nullptr;    // the dialogs' parent
    std::function<void()> AfterEdit;
};

void InstallPropertyEditors(TrgObject& object, const TrgPropertyEditorContext& context);

// The font dialog preset with the font of the last selected text object (nothing when it has
// the "Don't edit contents" restriction); on OK the font attributes the user changed go to
// every selected text object as one change entry. True when something was applied.
bool ShowFontDialog(TrgDesignSurface& surface, QWidget* parent);

}  // namespace orvane
