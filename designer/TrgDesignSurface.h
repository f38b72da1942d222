// TrgDesignSurface.h: the design surface, the widget on which one page of a report is edited
// with the mouse and the keyboard, one design unit to a widget pixel.
//
// The left button with the select tool: a press on an object selects it (with Shift its
// selection is toggled; an object already selected keeps a multi-selection, so that it can be
// dragged); a press on empty surface deselects everything and starts a rubber band, as a press
// with Ctrl does wherever it is. Dragging moves the selection, or, from a handle, resizes the
// only selected object (or, from the resize anchor's bottom-right handle, the whole
// selection). With several objects selected, dragging the edge two of them share (the
// splitter) moves that edge between them on release. Drags advance in grid steps while GridAlign is
// set (Alt inverts it). Releasing a rubber band selects every object it touches that is no band;
// when there is none, the bands it touches. The right button selects as a plain press does.
//
// Keys: Ctrl+arrow moves the selection by one unit, Shift+arrow resizes it by one unit; a
// plain arrow selects the nearest object in that direction, Alt+arrow moves the only selected
// object against it; Esc takes the select tool and deselects everything. Delete deletes the
// selection, Shift+Delete cuts it, Ctrl+Insert copies it and Shift+Insert pastes. Enter edits
// the only selected object (Ctrl+Enter its text), as a double click does. Ctrl+1 … Ctrl+9 set
// the frame width, Ctrl+F and Ctrl+D all frame lines or none, Ctrl+B, Ctrl+I and Ctrl+U toggle
// the only selected text's style, Ctrl+G the grid; Page Up and Page Down scroll by 200.
//
//     TrgDesignSurface surface;
//     surface.SetPage(report.Pages[0]);
//     surface.GridSize = 8;
//     surface.OnSelectionChanged = [&] { inspector.Refresh(); };
//
// Every drag step, key move and splitter move that changes objects is recorded in the undo
// history first (one change entry a drag); moving against the nearest object (Alt+arrow) is
// not. The surface's commands (TrgDesignSurfaceCommands.cpp) undo and redo, change the
// stacking order and align the selection, each recording what it changes:
//
//     surface.Align(DesignAlign::Tops);
//     surface.Undo();   // the tops are back where they were, nothing selected
//
// With an insertion tool (SetTool) a click or a drag puts a new object on the page
// (TrgDesignSurfaceInsert.cpp): a text, picture, band or sub-report object in the rectangle,
// on the grid while GridAlign is set; a line from the press to the release point. The new
// object is selected and recorded as one insert entry; unless the tool is sticky the select
// tool is current again. Delete, cut, copy and paste are in TrgDesignSurfaceClipboard.cpp;
// each but copy records one entry:
//
//     surface.SetTool(DesignTool::Text, /*sticky=*/true);
//     surface.CopySelection();
//     surface.Paste();   // the copies, selected
//
// The property tool bars' commands (TrgDesignSurfaceProperties.cpp) each record one change
// entry and change the selected objects they apply to:
//
//     surface.SetFontSize(14);   // every selected text object that may be modified
//     surface.ToolBarState();    // what the tool bars show for the selection
//
// Editing the only selected object opens the editor of its kind (TrgDesignSurfaceEdit.cpp,
// DesignEditors.h); what the editor changed is one change entry.
//
// Not here: the scrolling area that places the surface (TrgDesignScrollArea.h), the designer
// window around it, the editor dialogs (DesignEditorDialogs.h installs them).
#pragma once

#include "designer/DesignAlignment.h"
#include "designer/DesignEditing.h"
#include "designer/DesignEditors.h"
#include "designer/DesignFieldInsertion.h"
#include "designer/DesignGeometry.h"
#include "designer/DesignInsertion.h"
#include "designer/DesignPainting.h"
#include "designer/DesignProperties.h"
#include "designer/DesignSelection.h"
#include "designer/DesignUndo.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class TrgPage;
class TrgReport;

class TrgDesignSurface : public QWidget {
public:
    explicit TrgDesignSurface(QWidget* parent = nullptr);
    ~TrgDesignSurface() override;

    // Shows `page` (not owned; it must outlive the surface or be replaced first), with nothing
    // selected, and takes its size: a report page's sheet (three sheets high with
    // UnlimitedHeight), a dialog page's window. `pageIndex` is the page's index in its report,
    // which undo entries are made for; the histories stay.
    void SetPage(TrgPage& page, int pageIndex = 0);
    TrgPage* Page() const { return page_; }
    int PageIndex() const { return pageIndex_; }

    // The selection of the shown page (none before SetPage).
    TrgDesignSelection* Selection() const { return selection_.get(); }

    // --- Settings ---
    std::int32_t GridSize = 8;  // 4, 8 or 18
    bool GridShow = true;
    bool GridAlign = true;
    bool UnlimitedHeight = false;
    // While objects are moved or resized: true, they are drawn where they are at every step;
    // false, only their outlines follow the pointer over the page as it was when the drag began.
    bool ShowContentsWhileDragging = true;
    // Bands show their type and name.
    bool BandTitles = true;
    // The report the page belongs to: sub-report objects add pages to it, and it tells whether
    // the page is a sub-report's page. Not owned.
    TrgReport* Report = nullptr;

    // --- Insertion ---

    // Makes `tool` current; a sticky tool stays current after an insertion. The add-in tool
    // places objects of the registered add-in class `addInClass`.
    void SetTool(DesignTool tool, bool sticky = false, std::string addInClass = {});
    DesignTool Tool() const { return tool_; }
    bool IsToolSticky() const { return sticky_; }
    // Chooses the type of a new band among the allowed ones (at least one, in type order);
    // nullopt cancels the insertion. Unset, the first allowed type is taken.
    std::function<std::optional<std::uint16_t>(const std::vector<std::uint16_t>& allowed)>
        ChooseBandType;
    // With EditAfterInsert set, a new object on a report page (no line) is edited at once.
    bool EditAfterInsert = false;
    // Shows an error message (`text`, with the caption `caption`). Unset, a message box.
    std::function<void(const std::string& text, const std::string& caption)> ShowError;

    // The undo and redo histories (the Undo and Redo commands are enabled exactly when they
    // are not empty).
    TrgDesignUndo& History() { return history_; }

    // --- Database fields (TrgDesignSurfaceInsert.cpp; report pages only) ---

    // Lays out the requested fields (DesignFieldInsertion.h) and selects what was made, as one
    // insert entry.
    void InsertDBFields(const TrgInsertFieldsRequest& request);
    // A field dropped at `at`: a text object "[" + reference + "]" in the default size, its
    // top-left 4 units above and left of the grid point under `at`; no editor opens. Fields
    // dragged from the fields window (kDesignFieldMimeType) arrive here.
    void DropField(const std::string& reference, QPoint at);

    // --- Commands on the shown page (nothing before SetPage) ---

    // Records `action` for the selection (see DesignUndo.h) and reports the page modified.
    void AddUndoAction(UndoAction action);
    // Undoes or redoes the newest entry when it belongs to the shown page; then nothing is
    // selected.
    void Undo();
    void Redo();
    // The selection to the front or the back of the stacking order (DesignStacking.h);
    // nothing without a selection.
    void BringToFront();
    void SendToBack();
    // An alignment palette command on the selection (DesignAlignment.h), centring within the
    // surface's size; nothing when the selection is not one it works on.
    void Align(DesignAlign command);
    // Fits the selection to the grid of GridSize.
    void FitToGrid();
    // Deletes the selection (DesignDeletion.h), recording a delete entry first; nothing
    // without a selection.
    void DeleteSelection();
    // Copies the selection to the clipboards (DesignClipboard.h); nothing without a selection.
    void CopySelection();
    // Copies the selection, then deletes it.
    void CutSelection();
    // Pastes the clipboard's objects and records them as one insert entry; nothing with an
    // empty clipboard.
    void Paste();

    // --- Editing (TrgDesignSurfaceEdit.cpp) ---

    // The editor dialogs; unset ones open nothing.
    TrgDesignEditors Editors;
    // Edits the only selected object, unless it has the "Don't edit contents" restriction: a
    // sub-report shows its page, a data band its data source, a group header its condition,
    // a text object its text editor, a picture its picture editor, an add-in kind its own
    // editor. What changed is recorded as one change entry.
    void EditObject();
    // The text editor on the only selected object's text and script.
    void EditText();

    // --- Property tool bars (TrgDesignSurfaceProperties.cpp, DesignProperties.h) ---
    // Each records one change entry and changes the selected objects that may be modified and
    // are no bands; nothing without a selection or for a value no object can take.
    void SetFrameLine(std::uint16_t side, bool on);
    void SetAllFrameLines();
    void SetNoFrame();
    void SetFrameWidth(float width);
    void SetFrameColor(std::uint32_t color);
    void SetFrameStyle(std::uint16_t style);
    void SetFillColor(std::uint32_t color);
    void SetFontName(const std::string& name);
    void SetFontSize(std::int32_t size);
    void SetFontColor(std::uint32_t color);
    void SetFontStyleBit(std::uint16_t styleBit, bool on);
    void SetHorizontalAlignment(DesignHorizontalAlign align);
    void SetRotated(bool rotated);
    void SetVerticalAlignment(DesignVerticalAlign align);
    // The font dialog's and the highlight dialog's results (DesignProperties.h), each one
    // change entry; the window presets the font dialog from FontDialogObject().
    TrgMemoView* FontDialogObject() const;
    void SetChangedFontAttributes(const TrgFont& preset, const TrgFont& chosen);
    void SetHighlight(const TrgHighlight& highlight, const std::string& condition);
    // What the tool bars show for the selection.
    TrgPropertyToolBarState ToolBarState() const;
    // Called after "All frame lines" and "No frame", for the window to update its tool bars.
    std::function<void()> OnToolBarsChanged;

    // --- Notifications and requests to the window ---
    std::function<void()> OnSelectionChanged;
    std::function<void()> OnModified;  // objects were changed: moved, resized, aligned, undone
    std::function<void()> OnSettingsChanged;   // Ctrl+G changed GridShow
    std::function<void()> OnEditPage;          // a double click on no object: the page's options
    std::function<void()> OnShowInspector;     // F11
    std::function<void()> OnShowFieldsWindow;  // Insert on a report page
    // The right button selected (as a plain press does): the object pop-up menu at `global`.
    std::function<void(QPoint global)> OnContextMenu;
    // Set by the scrolling area that holds the surface: scroll by `dy`; make the surface's
    // point `at` visible (the pointer left the visible part during a drag).
    std::function<void(int dy)> ScrollVertically;
    std::function<void(QPoint at)> KeepVisible;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, RubberBand, Move, ResizeOne, ResizeMany, Splitter, Insert, Line };

    void pressSelect(TrgView* hit, bool toggle);
    // Starts a resize when `at` is on a handle that resizes, or on the splitter.
    bool startResizeAt(canvas::Point at);
    void dragStep(canvas::Point step, bool alt);
    void finishRubberBand();
    void updateCursor(canvas::Point at);
    void moveByKey(int key, Qt::KeyboardModifiers modifiers);
    // Enter, the frame, style and grid shortcuts, the window's keys (TrgDesignSurfaceKeys.cpp);
    // true when `event` was one.
    bool shortcutKey(const QKeyEvent& event);
    TrgView* onlySelected() const;
    // Makes `view` the only selected object, records a change entry, then changes it.
    void changeOnly(TrgView& view, const std::function<void()>& change);
    // The page as it was when a drag began, under the outlines that follow the pointer while
    // the contents are not shown during drags.
    bool drawsOutlines() const;
    void rememberDragBackground();
    TrgDesignPaintOptions paintOptions() const;
    // Insertion (TrgDesignSurfaceInsert.cpp).
    void pressInsert(canvas::Point at);
    void finishInsert();
    void finishLine();
    void inserted(TrgView& view, bool mayEdit);
    void showError(const std::string& text);
    canvas::Point onGrid(canvas::Point at) const;
    canvas::Point lineStart(canvas::Point at) const;
    canvas::Rect previewRect(canvas::Point at) const;
    canvas::Rect fieldDropRect(QPoint at) const;
    // What shows where the next object will go: the rectangle under the pointer before a
    // press on a report page, the line while the line tool drags.
    std::optional<canvas::Rect> insertionPreview() const;
    // Records a change entry and applies a property tool bar command to the selection.
    void applyProperty(const std::function<void(const TrgDesignSelection&)>& apply);
    // Clipboard and delete keys (TrgDesignSurfaceClipboard.cpp); true when `event` was one.
    bool clipboardKey(const QKeyEvent& event);
    void selectionChanged();
    void modified();
    // Records a change entry without reporting the page modified: the caller does once the
    // objects changed.
    void recordChange();
    // Deselects everything and ends any drag, before objects may be freed.
    void forgetObjects();

    TrgPage* page_ = nullptr;
    int pageIndex_ = 0;
    std::unique_ptr<TrgDesignSelection> selection_;
    TrgDesignUndo history_;

    Drag drag_ = Drag::None;
    canvas::Point pressPoint_;
    canvas::Point lastPoint_;  // the point the applied steps reached
    canvas::Point pointer_;
    bool firstStep_ = true;
    TrgView* resized_ = nullptr;
    DesignHandle handle_ = DesignHandle::BottomRight;
    canvas::Point boundsCorner_;  // right and bottom of the selection while it is scaled
    TrgDesignSplitter splitter_;
    std::int32_t splitterMoved_ = 0;  // the splitter's line's distance from the shared edge
    DesignTool tool_ = DesignTool::Select;
    bool sticky_ = false;
    std::string addInClass_;
    std::optional<canvas::Rect> fieldDrop_;  // where a field dragged over the page would go
    QPixmap dragBackground_;  // outline drags: the page without the moved objects' new places
};

}  // namespace orvane
