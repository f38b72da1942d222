// TrgInspForm.h: the object inspector, the window the designer docks beside the design
// surface: a title line and a grid of the properties (name, value) of the selected objects, or
// of the edited page when nothing is selected.
//
//     TrgInspForm inspector;
//     inspector.Link(surface, [&] { return settings.Units; }, &report);
//     surface.OnSelectionChanged = [&] { inspector.Refresh(); };
//     inspector.OnEdited = [&] { window.RefreshTabs(); };
//
// The title is "Page" + the page's number with nothing selected, the object's Name with one
// object selected, empty with several. The rows are InspectorRows (InspectorProperties.h).
// Each row's value is edited by its type: a line edit applied with Enter (text, numbers,
// lengths in the designer's units, colours typed as "$" and hexadecimal digits or a colour
// name), a choice box for Booleans and enumerations, a "..." button beside a colour (the
// colour dialog) and beside a property with an editor (the editor in its record's slot,
// PropertyEditors.h). Each edit goes through ApplyInspectorEdit (InspectorEdit.h); afterwards
// the inspector refreshes itself and calls OnEdited, also when the edit failed.
//
// Property names are shown as the records name them (the localised names setting is not
// followed).
//
// Not here: which rows are listed (InspectorProperties.h), what an edit does (InspectorEdit.h).
#pragma once

#include "designer/inspector/PropertyEditors.h"

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QLabel;
class QTableWidget;

namespace orvane {

class TrgDesignSurface;
class TrgObject;
class TrgReport;
struct TrgPropRec;

class TrgInspForm : public QWidget {
public:
    explicit TrgInspForm(QWidget* parent = nullptr);

    // The surface whose selection and page are shown, the designer's current units (asked at
    // each refresh and edit) and the report the page belongs to (names must be unique in it;
    // its dictionary lists data fields). Refreshes.
    void Link(TrgDesignSurface& surface, std::function<int()> units, TrgReport* report);

    // Lists the properties of the selection (or the page) again.
    void Refresh();

    // The row of the property `name` (any case), or -1.
    int RowOf(std::string_view name) const;
    // Applies `text` to the property `name`, as Enter in its row does.
    void Edit(std::string_view name, const std::string& text);
    // Runs the editor of the property `name`, as its "..." button does.
    void RunEditor(std::string_view name);

    // Called after each edit and each editor, once the inspector has refreshed.
    std::function<void()> OnEdited;

    QLabel* TitleL;
    QTableWidget* Grid;  // column 0 the names, column 1 the value widgets

private:
    std::vector<TrgObject*> inspected() const;
    int units() const;
    bool plainLengths() const;
    void addRow(int row, const TrgPropRec& record, const std::string& text);
    QWidget* valueWidget(const TrgPropRec& record, const std::string& text);
    void pickColor(const std::string& name, const std::string& text);
    void edited();

    TrgDesignSurface* surface_ = nullptr;
    TrgReport* report_ = nullptr;
    std::function<int()> units_;
};

}  // namespace orvane
