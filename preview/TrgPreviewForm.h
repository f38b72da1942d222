// TrgPreviewForm.h: the preview window: a report's finished pages on screen, side by side and
// row by row at a chosen zoom, with a tool bar to zoom, open, save or export, print, set up the
// page, search and close, scroll bars with page buttons, and the page label ("Page 3/12").
//
// While it shows a report it holds that report's finished pages (HeldPages); the report keeps
// an empty store meanwhile. Printing, saving and exporting hand the pages back to the report
// for their duration and take them again afterwards. A closed window stores its placement,
// frees the pages it holds and releases itself.
//
//     auto* window = new TrgPreviewForm();
//     window->setWindowTitle("Preview - Sales");
//     window->ShowFor(report);          // modal when report.ModalPreview: returns once closed
//
// Controls carry the names the system gives them (ZoomBtn, ScrollBox1, TrgPBox, Label1, ...)
// as their object names, so that a test finds them; so do the zoom menu's items (N1 "Page
// width", N2 "Whole page", N3 "Two pages"; the percentages as "Zoom200" ... "Zoom10").
//
// The pop-up menu's page items (N4 to N7) edit the current finished page in the designer
// (also Ctrl+E and a double click on a page), insert an empty page before it and delete it.
// They are offered only when a designer is registered and the report's ModifyPrepared is set.
//
// Not here: what ShowPrepared does (ReportPreviewer.h), the embedded preview that borrows this
// window's panels (TrgPreview.h), page placement (PageLayout.h), painting (PagePainting.h), the
// keys (PreviewKeys.h), the search (PageSearch.h), the page editing itself
// (PreparedPageEditing.h).
#pragma once

#include "preview/PageLayout.h"
#include "preview/PagePainting.h"
#include "preview/PageSearch.h"
#include "preview/PreviewKeys.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QToolButton;

namespace orvane {

class TrgEMFPages;
class TrgReport;

// The zoom chosen last in any preview of the process (LastZoom, LastZoomMode); every preview
// starts from it.
struct TrgLastZoom {
    double Zoom = 1.0;
    TrgZoomMode Mode = TrgZoomMode::Numeric;
};
TrgLastZoom& LastZoom();

class TrgPreviewForm : public QWidget {
public:
    TrgPreviewForm();
    ~TrgPreviewForm() override;
    TrgPreviewForm(const TrgPreviewForm&) = delete;
    TrgPreviewForm& operator=(const TrgPreviewForm&) = delete;

    // --- Connecting a report ---

    // Takes `report`'s finished pages (freeing pages held before) and gives the report an
    // empty store.
    void ConnectPreview(TrgReport& report);
    // Frees the report's current store and gives it the held pages back.
    void DisconnectPreview();
    // ConnectPreview, InitButtons, RefreshView(true), placement from the settings, then shown:
    // modally when the report's ModalPreview is set (returns once the window is closed), else
    // as a window of its own (returns at once). With `storePlacement` false (a multiple-document
    // child) the window opens in its normal state and stores nothing.
    void ShowFor(TrgReport& report, bool storePlacement = true);

    // --- The view ---

    // Which tool buttons and menu items show, as the report's PreviewButtons and the printers
    // say; the report's InitialZoom becomes the process's last zoom mode.
    void InitButtons();
    // Takes the last zoom; with `reset` the first page, unscrolled. Lays the pages out and
    // releases every page's objects.
    void RefreshView(bool reset);
    // Places the pages for the surface's size and zoom (PageLayout.h), sets the scroll ranges
    // and scrolls to the current page.
    void LayoutPages();
    // "Page 3/12" (empty without pages); raises OnPageChanged.
    void UpdatePageLabel();
    // Scrolls so that the current page's top stands 10 pixels below the surface's top.
    void ScrollToCurrentPage();

    // --- Commands ---

    // The zoom menu's item with `tag`: 1, 2 or 3 chooses that mode, any other tag the zoom
    // tag / 100. Becomes the process's last zoom.
    void SelectZoom(int tag);
    void PreviousPage();
    void NextPage();
    void GoToLastPage();
    // Runs what a key means; false when it means nothing now (and the key goes on).
    bool RunCommand(TrgPreviewCommand command);
    void OpenReport();   // Open: a prepared report file replaces the pages shown
    void SaveReport();   // Save: as a prepared report, or through an export filter
    void PrintReport();  // Print: the print dialog, then a print job
    void PageSetup();    // Page set-up: the printer's sheet, then the report built again
    void FindText();     // Find: the search dialog, then the first find
    void FindNext();     // the next find of the search, framed on screen
    void Exit();         // ends a modal preview with OK, closes another one
    // The page items, when offered (PageEditingOffered): the current page edited in the
    // designer; an empty page inserted before it on the paper of the report's first design
    // page; the current page deleted once "Remove this page?" was answered Yes (never the
    // last page).
    void EditPage();
    void AddPage();
    void DeletePage();
    // True when the page items are offered: a designer is registered and the report's
    // ModifyPrepared is set.
    bool PageEditingOffered() const;

    // --- State ---

    TrgReport* ShownReport = nullptr;  // the report whose pages are shown
    // The pages held; none before the first connection and after the window was closed.
    TrgEMFPages* HeldPages() const noexcept { return heldPages_.get(); }
    int ShownPageNo = 0;  // current page, from 1; 0 without pages
    double Zoom = 1.0;    // screen pixels per page unit
    TrgZoomMode ZoomMode = TrgZoomMode::Numeric;
    std::int32_t OffsetLeft = 0;  // minus the horizontal scroll position
    std::int32_t OffsetTop = 0;   // minus the vertical scroll position
    bool PaintEnabled = true;     // false: the page area is not painted
    int WheelStep = 1;            // mouse-wheel multiplier: 3 when embedded
    // The search: the text as entered, case sensitivity, and where the next search starts
    // (SearchPage, SearchRecord).
    TrgPageSearch Search;
    std::optional<TrgPageHighlight> Found;  // the last find (FoundRect), framed on screen
    std::string SavedHelpFile;              // the application's help file while active

    // --- Embedding (TrgPreview) ---

    // Set while the tool bar has been moved into an embedding component: the help and exit
    // buttons are not shown there, and Escape does not close the hidden window.
    bool ToolbarEmbedded = false;
    bool PanelsEmbedded = false;
    // Raised with ShownPageNo whenever the page label changes, while embedded.
    std::function<void(int pageNo)> OnPageChanged;
    // The embedding component's pop-up menu, shown on a right click instead of ProcMenu.
    QMenu* PopupMenu = nullptr;

    // --- Controls ---

    QFrame* TopPanel;  // the tool bar panel, 33 high
    QWidget* Panel1;   // the tool buttons
    QToolButton* ZoomBtn;
    QFrame* Separator1;
    QToolButton* LoadBtn;
    QToolButton* SaveBtn;
    QToolButton* PrintBtn;
    QToolButton* PageSetupBtn;
    QFrame* Separator2;
    QToolButton* FindBtn;
    QToolButton* HelpBtn;
    QFrame* Separator3;
    QToolButton* ExitBtn;
    QWidget* PreviewPanel;  // the page area with its scroll bars
    QFrame* ScrollBox1;     // holds the drawing surface and the keyboard focus
    QWidget* TrgPBox;       // the drawing surface
    QWidget* RPanel;        // right: the vertical scroll bar and the page buttons
    QScrollBar* VScrollBar;
    QToolButton* PgUp;
    QToolButton* PgDown;
    QWidget* BPanel;  // bottom: the page label and the horizontal scroll bar
    QFrame* Bevel1;
    QLabel* Label1;  // the page label
    QScrollBar* HScrollBar;
    QWidget* ScrollCorner;  // beside the horizontal bar, under the vertical one
    QMenu* ProcMenu;        // zoom and page editing
    QAction* N1;            // "&Page width"
    QAction* N2;            // "&Whole page"
    QAction* N3;            // "&Two pages"
    QAction* N4;            // the separator before the page-editing items
    QAction* N5;            // "Edit page"
    QAction* N6;            // "Add page"
    QAction* N7;            // "Delete page"

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Surface;
    class ReportWatch;
    friend class Surface;

    // The surface's events.
    void paintSurface(QPaintEvent* event);
    void surfaceMousePress(QMouseEvent* event);
    void surfaceMouseMove(QMouseEvent* event);
    void surfaceMouseRelease(QMouseEvent* event);
    void surfaceDoubleClick(QMouseEvent* event);
    void surfaceWheel(QWheelEvent* event);

    void verticalScrolled(int position);
    void horizontalScrolled(int position);
    void setVerticalPosition(int position);
    void setHorizontalPosition(int position);
    void showZoomMenu();
    void checkZoomItem();
    void showHelpPointer();
    // The tool buttons' pictures, grey until hovered when `greyed`.
    void setButtonIcons(bool greyed);
    bool hasPages() const;
    // The page (from 0) under a point of the surface, and that point in the page's units.
    int pageAt(QPoint surfacePoint, canvas::Point* pageUnits = nullptr) const;
    // The report's pages are gone (the report was destroyed): nothing is shown any more.
    void reportDestroyed();
    // Tells the user what went wrong with a command.
    void showError(const std::string& message);
    // Runs `action` with the pages handed back to the report, takes them again afterwards
    // (also when it throws) and refreshes the view.
    void withPagesHandedBack(const std::function<void()>& action);
    // Scrolls the last find into view.
    void scrollToFound();
    // Gives the application its own help file back, when the window took it.
    void restoreHelpFile();

    std::unique_ptr<TrgEMFPages> heldPages_;
    std::unique_ptr<ReportWatch> watch_;
    QActionGroup* zoomItems_ = nullptr;
    bool storePlacement_ = true;
    bool helpFileTaken_ = false;  // the application's help file is the preview's
    bool keepPage_ = false;       // a scroll that must not change the current page
    bool dragging_ = false;
    QPoint dragFrom_;
    std::vector<std::string> reportedFailures_;  // page drawing errors told already
};

}  // namespace orvane
