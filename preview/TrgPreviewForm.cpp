// TrgPreviewForm.cpp: the preview window's controls, the view (zoom, layout, page label,
// scrolling), the keys and the mouse on the page area.
//
// Not here: the commands that reach beyond the view: open, save and export, print, page set-up,
// search, and editing, adding and deleting pages (TrgPreviewFormCommands.cpp).
#include "preview/TrgPreviewForm.h"

#include "engine/core/EngineContext.h"
#include "engine/core/components/TrgComponent.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "preview/FormPlacement.h"
#include "preview/PreviewIcons.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace orvane {

using namespace resources;

namespace {

// The class name the window's placement is stored under.
constexpr const char* kFormClassName = "TrgPreviewForm";
// The application's help file while a preview is active.
constexpr const char* kPreviewHelpFile = "RGuser.hlp";

// The zoom menu's percentages, as their tags.
constexpr int kZoomPercentages[] = {200, 150, 100, 75, 50, 25, 10};

// A locale string by its id, as a QString for the widgets.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// The shape of a cursor as a host names it in OnMouseOverObject (0 the default cursor; the
// standard cursors are the negative numbers -1 to -22).
Qt::CursorShape cursorShape(std::int32_t cursor) {
    // Numbers not listed here, including 0 and -2, give the arrow. -11 and -17 both give the wait
    // cursor, -13 and -18 the forbidden cursor, and -5 and -22 the size-all cursor.
    switch (cursor) {
    case -1: return Qt::BlankCursor;
    case -3: return Qt::CrossCursor;
    case -4: return Qt::IBeamCursor;
    case -6: return Qt::SizeBDiagCursor;
    case -7: return Qt::SizeVerCursor;
    case -8: return Qt::SizeFDiagCursor;
    case -9: return Qt::SizeHorCursor;
    case -10: return Qt::UpArrowCursor;
    case -11: return Qt::WaitCursor;
    case -12: return Qt::DragMoveCursor;
    case -13:
    case -18: return Qt::ForbiddenCursor;
    case -14: return Qt::SplitHCursor;
    case -15: return Qt::SplitVCursor;
    case -16: return Qt::DragCopyCursor;
    case -17: return Qt::WaitCursor;
    case -19: return Qt::BusyCursor;
    case -20: return Qt::WhatsThisCursor;
    case -21: return Qt::PointingHandCursor;
    case -5:
    case -22: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// 24 pixels high, as the tool buttons are, so that the row keeps one height.
QFrame* newSeparator(const char* name, QWidget* parent) {
    auto* separator = new QFrame(parent);
    separator->setObjectName(name);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedSize(8, 24);
    return separator;
}

}  // namespace

// A function-local static, made on the first call. Every preview window in the process shares it,
// so a window opens at the zoom last chosen in any of them.
TrgLastZoom& LastZoom() {
    static TrgLastZoom last;
    return last;
}

// The drawing surface (TrgPBox): its events are the window's.
class TrgPreviewForm::Surface final : public QWidget {
public:
    // Mouse tracking lets moves without a button reach surfaceMouseMove, which sets the cursor
    // over objects. The opaque-paint attribute tells Qt that paintSurface covers the whole area
    // itself.
    Surface(TrgPreviewForm& form, QWidget* parent) : QWidget(parent), form_(form) {
        setObjectName("TrgPBox");
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setProperty("HelpContext", 207);
    }

protected:
    void paintEvent(QPaintEvent* event) override { form_.paintSurface(event); }
    void mousePressEvent(QMouseEvent* event) override { form_.surfaceMousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { form_.surfaceMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { form_.surfaceMouseRelease(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { form_.surfaceDoubleClick(event); }
    void wheelEvent(QWheelEvent* event) override { form_.surfaceWheel(event); }
    // A new size lays the pages out again, so that the page-width and whole-page modes fit the new
    // area.
    void resizeEvent(QResizeEvent*) override { form_.LayoutPages(); }

private:
    TrgPreviewForm& form_;
};

// Told when the shown report is destroyed, so that the window lets go of its pages.
class TrgPreviewForm::ReportWatch final : public TrgComponent {
public:
    ReportWatch(TrgPreviewForm& form, TrgReport& report) : form_(form), report_(&report) {
        // Asks the report to send opRemove to this watcher when it is destroyed.
        report.FreeNotification(*this);
    }

protected:
    void Notification(TrgComponent& component, TOperation operation) override {
        // Compared by address. report_ is cleared before reportDestroyed runs, so a second
        // opRemove for the same report does nothing.
        if (operation == TOperation::opRemove && report_ != nullptr &&
            &component == static_cast<TrgComponent*>(report_)) {
            report_ = nullptr;
            form_.reportDestroyed();
        }
        TrgComponent::Notification(component, operation);
    }

private:
    TrgPreviewForm& form_;
    TrgReport* report_;
};

TrgPreviewForm::TrgPreviewForm() {
    setObjectName(kFormClassName);
    setWindowTitle(stringOf(kStrPreview));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tool bar.
    TopPanel = new QFrame(this);
    TopPanel->setObjectName("TopPanel");
    TopPanel->setFrameShape(QFrame::StyledPanel);
    TopPanel->setFixedHeight(33);
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(2, 0, 2, 0);
    Panel1 = new QWidget(TopPanel);
    Panel1->setObjectName("Panel1");
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(1);
    // Each button goes into Panel1 in the order made. A hint of 0 leaves the button without a tool
    // tip or What's This text.
    auto newButton = [&](const char* name, int hint, int helpContext) {
        auto* button = new QToolButton(Panel1);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(24, 24);
        button->setIconSize(QSize(16, 16));
        if (hint != 0) {
            button->setToolTip(stringOf(hint));
            button->setWhatsThis(stringOf(hint));
        }
        button->setProperty("HelpContext", helpContext);
        buttons->addWidget(button);
        return button;
    };
    ZoomBtn = newButton("ZoomBtn", kStrPreviewScale, 200);
    // Wider than the other buttons, to hold a percentage such as "100%".
    ZoomBtn->setFixedWidth(53);
    ZoomBtn->setText(QStringLiteral("100%"));
    Separator1 = newSeparator("Separator1", Panel1);
    buttons->addWidget(Separator1);
    LoadBtn = newButton("LoadBtn", kStrPreviewOpenReport, 201);
    SaveBtn = newButton("SaveBtn", kStrPreviewSaveReport, 202);
    PrintBtn = newButton("PrintBtn", kStrPreviewPrintReport, 203);
    // Has no hint, and shares the print button's help context 203.
    PageSetupBtn = newButton("PageSetupBtn", 0, 203);
    Separator2 = newSeparator("Separator2", Panel1);
    buttons->addWidget(Separator2);
    FindBtn = newButton("FindBtn", kStrPreviewFindText, 204);
    HelpBtn = newButton("HelpBtn", kStrPreviewShowHelp, 0);
    Separator3 = newSeparator("Separator3", Panel1);
    buttons->addWidget(Separator3);
    ExitBtn = newButton("ExitBtn", kStrPreviewClose, 205);
    top->addWidget(Panel1);
    // The stretch keeps the buttons at the left edge.
    top->addStretch();
    layout->addWidget(TopPanel);

    // The page area: the surface, the right panel and the bottom panel.
    PreviewPanel = new QWidget(this);
    PreviewPanel->setObjectName("PreviewPanel");
    auto* area = new QGridLayout(PreviewPanel);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    ScrollBox1 = new QFrame(PreviewPanel);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    auto* box = new QVBoxLayout(ScrollBox1);
    box->setContentsMargins(0, 0, 0, 0);
    TrgPBox = new Surface(*this, ScrollBox1);
    box->addWidget(TrgPBox);
    area->addWidget(ScrollBox1, 0, 0);

    RPanel = new QWidget(PreviewPanel);
    RPanel->setObjectName("RPanel");
    RPanel->setFixedWidth(16);
    auto* right = new QVBoxLayout(RPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    VScrollBar = new QScrollBar(Qt::Vertical, RPanel);
    VScrollBar->setObjectName("VScrollBar");
    PgUp = new QToolButton(RPanel);
    PgUp->setObjectName("PgUp");
    PgUp->setArrowType(Qt::UpArrow);
    PgDown = new QToolButton(RPanel);
    PgDown->setObjectName("PgDown");
    PgDown->setArrowType(Qt::DownArrow);
    right->addWidget(VScrollBar, 1);
    right->addSpacing(1);
    // Auto-repeat lets a held PgUp or PgDown keep stepping pages.
    for (QToolButton* button : {PgUp, PgDown}) {
        button->setFixedSize(16, 16);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        right->addWidget(button);
    }
    area->addWidget(RPanel, 0, 1);

    BPanel = new QWidget(PreviewPanel);
    BPanel->setObjectName("BPanel");
    BPanel->setFixedHeight(18);
    auto* bottom = new QHBoxLayout(BPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    Bevel1 = new QFrame(BPanel);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setFixedWidth(77);
    Bevel1->setProperty("HelpContext", 206);
    auto* bevel = new QHBoxLayout(Bevel1);
    bevel->setContentsMargins(2, 0, 2, 0);
    Label1 = new QLabel(Bevel1);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setProperty("HelpContext", 206);
    bevel->addWidget(Label1);
    HScrollBar = new QScrollBar(Qt::Horizontal, BPanel);
    HScrollBar->setObjectName("HScrollBar");
    ScrollCorner = new QWidget(BPanel);
    ScrollCorner->setObjectName("ScrollCorner");
    ScrollCorner->setFixedWidth(16);
    bottom->addWidget(Bevel1);
    bottom->addWidget(HScrollBar, 1);
    bottom->addWidget(ScrollCorner);
    // The bottom panel spans both columns. The scroll corner then lines up under the right panel's
    // 16-pixel column.
    area->addWidget(BPanel, 1, 0, 1, 2);
    layout->addWidget(PreviewPanel, 1);

    for (QScrollBar* bar : {VScrollBar, HScrollBar}) {
        // Steps of 10 and 200 match LineUp/LineDown and ScreenUp/ScreenDown in RunCommand.
        bar->setSingleStep(10);
        bar->setPageStep(200);
        bar->setFocusPolicy(Qt::NoFocus);
        // The range stays 0 until LayoutPages sets it from the pages.
        bar->setRange(0, 0);
    }

    // The zoom menu.
    ProcMenu = new QMenu(this);
    ProcMenu->setObjectName("ProcMenu");
    zoomItems_ = new QActionGroup(ProcMenu);
    // At most one item is checked, and none may be. checkZoomItem unchecks every item when the
    // zoom, such as 80%, has no item.
    zoomItems_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto addZoomItem = [&](const QString& text, int tag, const QString& name) {
        QAction* item = ProcMenu->addAction(text);
        item->setObjectName(name);
        item->setCheckable(true);
        item->setData(tag);
        zoomItems_->addAction(item);
        QObject::connect(item, &QAction::triggered, this, [this, tag] { SelectZoom(tag); });
        return item;
    };
    // The percentage items carry their percentage as the tag, e.g. 75 for "75%". None of them is 1
    // to 3, so SelectZoom can tell them from the mode items.
    for (int percent : kZoomPercentages)
        addZoomItem(QString("%1%").arg(percent), percent, QString("Zoom%1").arg(percent));
    // Tags 1 to 3 are cast to TrgZoomMode in SelectZoom and compared with int(ZoomMode) in
    // checkZoomItem. They must equal the integer values of PageWidth, WholePage and TwoPages.
    N1 = addZoomItem(stringOf(kStrPreviewPageWidth), 1, "N1");
    N2 = addZoomItem(stringOf(kStrPreviewWholePage), 2, "N2");
    N3 = addZoomItem(stringOf(kStrPreviewTwoPages), 3, "N3");
    N4 = ProcMenu->addSeparator();
    N4->setObjectName("N4");
    N5 = ProcMenu->addAction(stringOf(kStrPreviewEditPage));
    N5->setObjectName("N5");
    N6 = ProcMenu->addAction(stringOf(kStrPreviewAddPage));
    N6->setObjectName("N6");
    N7 = ProcMenu->addAction(stringOf(kStrPreviewDeletePage));
    N7->setObjectName("N7");
    // The page-editing items stay hidden until InitButtons or a right click shows them.
    for (QAction* item : {N4, N5, N6, N7}) item->setVisible(false);
    QObject::connect(N5, &QAction::triggered, this, [this] { EditPage(); });
    QObject::connect(N6, &QAction::triggered, this, [this] { AddPage(); });
    QObject::connect(N7, &QAction::triggered, this, [this] { DeletePage(); });

    // Every button has its picture before any report is connected.
    setButtonIcons(false);

    QObject::connect(ZoomBtn, &QToolButton::clicked, this, [this] { showZoomMenu(); });
    QObject::connect(LoadBtn, &QToolButton::clicked, this, [this] { OpenReport(); });
    QObject::connect(SaveBtn, &QToolButton::clicked, this, [this] { SaveReport(); });
    QObject::connect(PrintBtn, &QToolButton::clicked, this, [this] { PrintReport(); });
    QObject::connect(PageSetupBtn, &QToolButton::clicked, this, [this] { PageSetup(); });
    QObject::connect(FindBtn, &QToolButton::clicked, this, [this] { FindText(); });
    QObject::connect(HelpBtn, &QToolButton::clicked, this, [this] { showHelpPointer(); });
    QObject::connect(ExitBtn, &QToolButton::clicked, this, [this] { Exit(); });
    QObject::connect(PgUp, &QToolButton::clicked, this, [this] { PreviousPage(); });
    QObject::connect(PgDown, &QToolButton::clicked, this, [this] { NextPage(); });
    QObject::connect(VScrollBar, &QScrollBar::valueChanged, this,
                     [this](int position) { verticalScrolled(position); });
    QObject::connect(HScrollBar, &QScrollBar::valueChanged, this,
                     [this](int position) { horizontalScrolled(position); });

    // With these filters the window gets the page area's key presses before the focused control
    // does.
    ScrollBox1->installEventFilter(this);
    TrgPBox->installEventFilter(this);
    ScrollBox1->setFocus();
    // With no pages yet, the label starts empty.
    UpdatePageLabel();
}

// A window destroyed while active puts the application's help file back.
TrgPreviewForm::~TrgPreviewForm() { restoreHelpFile(); }

void TrgPreviewForm::restoreHelpFile() {
    // A window outliving the engine leaves no help file to put back (and starts no engine).
    if (helpFileTaken_ && EngineIsRunning() && Engine().ApplicationHelpFile == kPreviewHelpFile)
        Engine().ApplicationHelpFile = SavedHelpFile;
    // The flag is cleared whether or not the file was put back. A help file changed meanwhile by
    // someone else is left as it is.
    helpFileTaken_ = false;
}

// --- Connecting -------------------------------------------------------------------------------

void TrgPreviewForm::ConnectPreview(TrgReport& report) {
    // A new holder and watcher only for another report, or after the pages were dropped.
    // Reconnecting the same report empties the holder first; the swap below then leaves that
    // emptied store with the report.
    if (ShownReport != &report || heldPages_ == nullptr) {
        heldPages_ = std::make_unique<TrgEMFPages>(report);
        watch_ = std::make_unique<ReportWatch>(*this, report);
        ShownReport = &report;
    } else {
        heldPages_->Clear();
    }
    // The window now holds the report's pages, and the report's own store holds what the holder
    // had. That is why pages must be handed back before the report's store is used.
    heldPages_->Swap(report.EMFPages);
}

void TrgPreviewForm::DisconnectPreview() {
    // With nothing held there is nothing to give back.
    if (ShownReport == nullptr || heldPages_ == nullptr) return;
    // Pages the report gained meanwhile are cleared first, then the held pages go back. The holder
    // is left empty but still set.
    ShownReport->EMFPages.Clear();
    ShownReport->EMFPages.Swap(*heldPages_);
}

void TrgPreviewForm::ShowFor(TrgReport& report, bool storePlacement) {
    ConnectPreview(report);
    InitButtons();
    RefreshView(true);
    storePlacement_ = storePlacement;
    // Without storePlacement, RestoreFormPlacement is not called and the window is not maximized.
    // With it, the window is maximized when RestoreFormPlacement returns true.
    const bool maximized = !storePlacement || RestoreFormPlacement(*this, kFormClassName);
    if (maximized && storePlacement) setWindowState(windowState() | Qt::WindowMaximized);
    // runModal returns only once the window's loop has ended; show() returns at once.
    if (report.ModalPreview) {
        gui::runModal(this);
    } else {
        show();
    }
}

void TrgPreviewForm::reportDestroyed() {
    // The report is gone, so its pages are dropped rather than swapped back.
    heldPages_.reset();
    ShownReport = nullptr;
    ShownPageNo = 0;
    Found.reset();
    UpdatePageLabel();
    LayoutPages();
    // The hidden window of an embedded preview stays. A modal one ends with Cancel, and a shown
    // one closes on the next turn of the event loop rather than inside the notification.
    if (PanelsEmbedded) return;
    if (gui::isRunningModal(this)) gui::endModal(this, gui::mrCancel);
    else if (isVisible()) QTimer::singleShot(0, this, [this] { close(); });
}

// A holder that is gone (after a close or the report's end) counts as no pages.
bool TrgPreviewForm::hasPages() const { return heldPages_ != nullptr && heldPages_->Count() > 0; }

// --- The view -----------------------------------------------------------------------------------

void TrgPreviewForm::InitButtons() {
    // Without a report, the buttons stay as they are.
    if (ShownReport == nullptr) return;
    TrgReport& report = *ShownReport;
    const TrgPreviewButtons shown = report.PreviewButtons;
    using enum TrgPreviewButton;
    ZoomBtn->setVisible(shown.Contains(pbZoom));
    Separator1->setVisible(shown.Contains(pbZoom));
    LoadBtn->setVisible(shown.Contains(pbLoad));
    SaveBtn->setVisible(shown.Contains(pbSave));
    PrintBtn->setVisible(shown.Contains(pbPrint));
    PageSetupBtn->setVisible(shown.Contains(pbPageSetup));
    FindBtn->setVisible(shown.Contains(pbFind));
    // Help and Exit never show while the tool bar is embedded in a host's window.
    HelpBtn->setVisible(!ToolbarEmbedded && shown.Contains(pbHelp));
    ExitBtn->setVisible(!ToolbarEmbedded && shown.Contains(pbExit));
    // isVisibleTo(Panel1) reads each button's own setting, so it works while the window is still
    // hidden.
    Separator3->setVisible(FindBtn->isVisibleTo(Panel1) || HelpBtn->isVisibleTo(Panel1));

    // Print and page set-up are enabled only when VirtualPrinter is above 0. The Print key checks
    // the same enabled state.
    const bool printers = Engine().GlobalPrinter().VirtualPrinter > 0;
    PrintBtn->setEnabled(printers);
    PageSetupBtn->setEnabled(printers);

    const bool pageEditing = PageEditingOffered();
    for (QAction* item : {N4, N5, N6, N7}) item->setVisible(pageEditing);

    // The report's initial zoom replaces the mode shared by all windows; pzDefault keeps the last
    // one. RefreshView reads the shared zoom next.
    switch (report.InitialZoom) {
    case TrgPreviewZoom::pzPageWidth: LastZoom().Mode = TrgZoomMode::PageWidth; break;
    case TrgPreviewZoom::pzOnePage: LastZoom().Mode = TrgZoomMode::WholePage; break;
    case TrgPreviewZoom::pzTwoPages: LastZoom().Mode = TrgZoomMode::TwoPages; break;
    case TrgPreviewZoom::pzDefault: break;
    }

    setButtonIcons(report.GrayedButtons);
}

void TrgPreviewForm::RefreshView(bool reset) {
    // The view starts from the shared zoom, not from this window's previous one.
    Zoom = LastZoom().Zoom;
    ZoomMode = LastZoom().Mode;
    checkZoomItem();
    const int count = hasPages() ? heldPages_->Count() : 0;
    if (reset) {
        // A reset goes to page 1 (0 without pages) at the top-left, with no found text marked.
        // keepPage_ stops verticalScrolled from deriving the page from the bars' new value.
        ShownPageNo = count > 0 ? 1 : 0;
        OffsetLeft = 0;
        OffsetTop = 0;
        Found.reset();
        keepPage_ = true;
        HScrollBar->setValue(0);
        VScrollBar->setValue(0);
        keepPage_ = false;
    } else {
        // Without a reset the page is kept but clamped. With 5 pages, page 7 becomes 5; with no
        // pages, it becomes 0.
        ShownPageNo = std::clamp(ShownPageNo, count > 0 ? 1 : 0, count);
    }
    UpdatePageLabel();
    LayoutPages();
    // Each page's loaded Page is released and its KeepObjects flag cleared.
    for (int i = 0; i < count; ++i) {
        TrgPreparedPage& page = (*heldPages_)[i];
        page.KeepObjects = false;
        page.Page.reset();
    }
    // Delete is offered only while more than one page remains.
    N7->setEnabled(count > 1);
    TrgPBox->update();
}

void TrgPreviewForm::LayoutPages() {
    if (!hasPages()) {
        // keepPage_ keeps the emptied bars' value changes from moving the shown page.
        keepPage_ = true;
        for (QScrollBar* bar : {HScrollBar, VScrollBar}) {
            bar->setRange(0, 0);
            bar->setEnabled(false);
        }
        keepPage_ = false;
        TrgPBox->update();
        return;
    }
    std::vector<canvas::Size> sheets;
    sheets.reserve(std::size_t(heldPages_->Count()));
    for (int i = 0; i < heldPages_->Count(); ++i) {
        const TrgPageMetrics& metrics = (*heldPages_)[i].Metrics;
        sheets.push_back({metrics.SheetWidth, metrics.SheetHeight});
    }
    // Qualified so that the free layout function is called and not this member. The index is
    // ShownPageNo - 1, which is -1 without a shown page.
    const PageLayout layout = orvane::LayoutPages(sheets, {TrgPBox->width(), TrgPBox->height()},
                                                  Zoom, ZoomMode, ShownPageNo - 1);
    // The zoom is taken from the layout. In numeric mode the check mark follows the value the
    // layout returned.
    Zoom = layout.Zoom;
    if (ZoomMode == TrgZoomMode::Numeric) checkZoomItem();
    ZoomBtn->setText(QString("%1%").arg(ZoomPercent(Zoom)));
    for (int i = 0; i < heldPages_->Count(); ++i)
        (*heldPages_)[i].PreviewRect = layout.Pages[std::size_t(i)];

    // setRange can clamp the value and emit valueChanged. keepPage_ stops that from changing the
    // page, which is then scrolled to on purpose.
    keepPage_ = true;
    HScrollBar->setRange(0, layout.HorizontalRange);
    HScrollBar->setEnabled(layout.HorizontalRange > 0);
    VScrollBar->setRange(0, layout.VerticalRange);
    VScrollBar->setEnabled(layout.VerticalRange > 0);
    keepPage_ = false;
    ScrollToCurrentPage();
    TrgPBox->update();
}

void TrgPreviewForm::UpdatePageLabel() {
    // An embedded preview hears of every update, with 0 when there are no pages, before the label
    // changes.
    if (PanelsEmbedded && OnPageChanged) OnPageChanged(ShownPageNo);
    if (!hasPages()) {
        Label1->clear();
        return;
    }
    // The locale's word for page, then the shown page and the count, e.g. 3/12.
    Label1->setText(
        QString("%1 %2/%3").arg(stringOf(kStrPage)).arg(ShownPageNo).arg(heldPages_->Count()));
}

void TrgPreviewForm::ScrollToCurrentPage() {
    if (!hasPages() || ShownPageNo < 1) return;
    keepPage_ = true;
    // The page's top less kPageGap, so the gap above the page stays in view.
    setVerticalPosition((*heldPages_)[ShownPageNo - 1].PreviewRect.top - kPageGap);
    keepPage_ = false;
}

void TrgPreviewForm::checkZoomItem() {
    // A numeric zoom of 0.75 gives tag 75 and checks "75%", while 0.8 gives 80 and checks nothing.
    // Modes give their integer value, 1 to 3.
    const int tag = ZoomMode == TrgZoomMode::Numeric ? ZoomPercent(Zoom) : int(ZoomMode);
    for (QAction* item : zoomItems_->actions()) item->setChecked(item->data().toInt() == tag);
}

// --- Scrolling ----------------------------------------------------------------------------------

void TrgPreviewForm::setVerticalPosition(int position) {
    // valueChanged fires only when the value changes, so the call below brings the offset and
    // label up to date either way. A second call with the same value moves nothing.
    VScrollBar->setValue(position);
    // The bar keeps its position when it cannot move; the offset follows it all the same.
    verticalScrolled(VScrollBar->value());
}

void TrgPreviewForm::setHorizontalPosition(int position) {
    HScrollBar->setValue(position);
    horizontalScrolled(HScrollBar->value());
}

void TrgPreviewForm::verticalScrolled(int position) {
    // For example, with OffsetTop at -100 and a new position of 150, moved is -50: the painted
    // content shifts up 50 pixels and only the exposed strip is repainted.
    const std::int32_t moved = -position - OffsetTop;
    OffsetTop = -position;
    if (moved != 0) TrgPBox->scroll(0, moved);
    if (!keepPage_ && hasPages()) {
        std::vector<canvas::Rect> pages;
        for (int i = 0; i < heldPages_->Count(); ++i) pages.push_back((*heldPages_)[i].PreviewRect);
        // The page whose rectangle covers the line just below the gap under the view's top. -1 (no
        // page there) keeps the shown page.
        const int page = PageAtLine(pages, position + kPageGap + 1);
        if (page >= 0) ShownPageNo = page + 1;
    }
    UpdatePageLabel();
}

void TrgPreviewForm::horizontalScrolled(int position) {
    const std::int32_t moved = -position - OffsetLeft;
    OffsetLeft = -position;
    if (moved != 0) TrgPBox->scroll(moved, 0);
}

// --- Commands of the view -----------------------------------------------------------------------

void TrgPreviewForm::SelectZoom(int tag) {
    // Tag 75 gives numeric mode at 0.75, and tag 2 gives WholePage. Either way the view returns to
    // its left edge.
    OffsetLeft = 0;
    if (tag >= 1 && tag <= 3) {
        ZoomMode = static_cast<TrgZoomMode>(tag);
    } else {
        ZoomMode = TrgZoomMode::Numeric;
        Zoom = tag / 100.0;
    }
    checkZoomItem();
    setHorizontalPosition(0);
    LayoutPages();
    // Stored for every window, so the next refresh or preview uses this zoom.
    LastZoom() = {Zoom, ZoomMode};
    TrgPBox->update();
}

void TrgPreviewForm::PreviousPage() {
    // Does nothing on the first page or without pages; NextPage does likewise on the last.
    if (!hasPages() || ShownPageNo <= 1) return;
    --ShownPageNo;
    UpdatePageLabel();
    ScrollToCurrentPage();
}

void TrgPreviewForm::NextPage() {
    if (!hasPages() || ShownPageNo >= heldPages_->Count()) return;
    ++ShownPageNo;
    UpdatePageLabel();
    ScrollToCurrentPage();
}

void TrgPreviewForm::GoToLastPage() {
    if (!hasPages()) return;
    ShownPageNo = heldPages_->Count();
    UpdatePageLabel();
    ScrollToCurrentPage();
}

bool TrgPreviewForm::RunCommand(TrgPreviewCommand command) {
    using enum TrgPreviewCommand;
    switch (command) {
    case None: return false;
    // setValue clamps to the bar's range, so scrolling past either end stops there.
    case LineUp: setVerticalPosition(VScrollBar->value() - 10); return true;
    case LineDown: setVerticalPosition(VScrollBar->value() + 10); return true;
    case ColumnLeft: setHorizontalPosition(HScrollBar->value() - 10); return true;
    case ColumnRight: setHorizontalPosition(HScrollBar->value() + 10); return true;
    case ScreenUp: setVerticalPosition(VScrollBar->value() - 200); return true;
    case ScreenDown: setVerticalPosition(VScrollBar->value() + 200); return true;
    case TrgPreviewCommand::PreviousPage: this->PreviousPage(); return true;
    case TrgPreviewCommand::NextPage: this->NextPage(); return true;
    case Top: setVerticalPosition(0); return true;
    case LastPage: GoToLastPage(); return true;
    case ZoomMenu: showZoomMenu(); return true;
    case Close:
        // The hidden window of an embedded preview is never closed by a key.
        if (PanelsEmbedded) return false;
        Exit();
        return true;
    case TrgPreviewCommand::FindNext:
        if (Search.Text.empty()) return false;
        // When the user has moved to another page, the search continues from that page's first
        // record. Search.Page counts from 0.
        if (ShownPageNo != Search.Page + 1) {
            Search.Page = ShownPageNo - 1;
            Search.Record = 0;
        }
        this->FindNext();
        return true;
    case Open: OpenReport(); return true;
    case Save: SaveReport(); return true;
    case Print:
        // With printing disabled the key is not taken.
        if (!PrintBtn->isEnabled()) return false;
        PrintReport();
        return true;
    case Find: FindText(); return true;
    case TrgPreviewCommand::EditPage:
        // Offered or not as the menu item is, also after the zoom button's menu hid it.
        if (!PageEditingOffered() || !hasPages()) return false;
        this->EditPage();
        return true;
    }
    return false;
}

void TrgPreviewForm::Exit() {
    // A modal window ends its loop with Ok; a shown window is closed.
    if (gui::isRunningModal(this)) gui::endModal(this, gui::mrOk);
    else close();
}

void TrgPreviewForm::showZoomMenu() {
    // The zoom button's menu offers zoom items only. A right click may also show the page-editing
    // items.
    for (QAction* item : {N4, N5, N6, N7}) item->setVisible(false);
    // Pops up under the zoom button, or at the page area's top-left when that button is hidden.
    const QPoint at = ZoomBtn->isVisible() ? ZoomBtn->mapToGlobal(QPoint(0, ZoomBtn->height()))
                                           : ScrollBox1->mapToGlobal(QPoint(0, 0));
    ProcMenu->popup(at);
}

// The pictures are made anew on each call; greyed set to false puts the coloured ones back.
void TrgPreviewForm::setButtonIcons(bool greyed) {
    const std::pair<QToolButton*, TrgPreviewIcon> pictures[] = {
        {LoadBtn, TrgPreviewIcon::Open},   {SaveBtn, TrgPreviewIcon::Save},
        {PrintBtn, TrgPreviewIcon::Print}, {PageSetupBtn, TrgPreviewIcon::PageSetup},
        {FindBtn, TrgPreviewIcon::Find},   {HelpBtn, TrgPreviewIcon::Help},
        {ExitBtn, TrgPreviewIcon::Exit}};
    for (const auto& [button, picture] : pictures) {
        const QIcon icon = PreviewIcon(picture);
        button->setIcon(greyed ? GreyedUntilHovered(icon) : icon);
    }
}

void TrgPreviewForm::showHelpPointer() { QWhatsThis::enterWhatsThisMode(); }

void TrgPreviewForm::showError(const std::string& message) {
    gui::messageBox(message, RgLocale().LoadStr(kStrError), gui::MB_ICONERROR);
}

// --- Window events ------------------------------------------------------------------------------

bool TrgPreviewForm::event(QEvent* event) {
    // While the window is active, the application's help is the user's guide.
    if (event->type() == QEvent::WindowActivate && !helpFileTaken_) {
        // Saved once per activation, as helpFileTaken_ stops a second save. Deactivation or
        // closing puts it back.
        SavedHelpFile = Engine().ApplicationHelpFile;
        Engine().ApplicationHelpFile = kPreviewHelpFile;
        helpFileTaken_ = true;
    } else if (event->type() == QEvent::WindowDeactivate) {
        restoreHelpFile();
    }
    return QWidget::event(event);
}

void TrgPreviewForm::closeEvent(QCloseEvent* event) {
    // The placement is stored before anything is dropped. A multiple-document child stores none.
    if (storePlacement_) StoreFormPlacement(*this, kFormClassName);
    restoreHelpFile();
    // Closing frees the held pages without giving them back to the report.
    heldPages_.reset();
    ShownPageNo = 0;
    Found.reset();
    event->accept();
    // A closed window frees itself (a modal one once its loop has ended).
    if (!PanelsEmbedded) gui::releaseLater(this);
}

void TrgPreviewForm::keyPressEvent(QKeyEvent* event) {
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    // Keys that mean nothing here go to the base handler.
    if (RunCommand(PreviewKeyCommand(event->key(), control))) event->accept();
    else QWidget::keyPressEvent(event);
}

bool TrgPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the page area's keys before the area does.
    if ((watched == ScrollBox1 || watched == TrgPBox) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool control = (key->modifiers() & Qt::ControlModifier) != 0;
        // true takes the key, so the page area never sees it.
        if (RunCommand(PreviewKeyCommand(key->key(), control))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- The page area ------------------------------------------------------------------------------

void TrgPreviewForm::paintSurface(QPaintEvent* event) {
    if (!PaintEnabled) return;
    QPainter painter(TrgPBox);
    if (!hasPages()) {
        // With no pages, the area is filled with the button colour.
        painter.fillRect(event->rect(), palette().button());
        return;
    }
    // The view combines the held pages, the scroll offsets, the zoom and the found text.
    const TrgPageAreaView view{heldPages_.get(), {OffsetLeft, OffsetTop}, Zoom, Found};
    const std::vector<std::string> failures = PaintPageArea(
        painter, event->region(), TrgPBox->size(), view, TrgPBox->devicePixelRatioF());
    // Each failure is told once, after the painting.
    for (const std::string& failure : failures) {
        // reportedFailures_ keeps each message once, so repaints do not repeat it. The message box
        // opens after painting ends, not inside the paint event.
        if (std::find(reportedFailures_.begin(), reportedFailures_.end(), failure) !=
            reportedFailures_.end())
            continue;
        reportedFailures_.push_back(failure);
        QTimer::singleShot(0, this, [this, failure] { showError(failure); });
    }
}

int TrgPreviewForm::pageAt(QPoint surfacePoint, canvas::Point* pageUnits) const {
    if (!hasPages()) return -1;
    // The offsets are the negated scroll positions. With OffsetTop at -300, a click at y 50 lies
    // at 350 in the layout.
    const canvas::Point point{surfacePoint.x() - OffsetLeft, surfacePoint.y() - OffsetTop};
    std::vector<canvas::Rect> pages;
    for (int i = 0; i < heldPages_->Count(); ++i) pages.push_back((*heldPages_)[i].PreviewRect);
    const int page = PageAtPoint(pages, point);
    if (page >= 0 && pageUnits != nullptr) {
        const canvas::Rect& r = pages[std::size_t(page)];
        // Page units are the distance into the page divided by the zoom. For example, with top
        // 320, y 350 and zoom 0.5, this gives 60.
        pageUnits->x = static_cast<std::int32_t>(RoundHalfEven((point.x - r.left) / Zoom));
        pageUnits->y = static_cast<std::int32_t>(RoundHalfEven((point.y - r.top) / Zoom));
    }
    return page;
}

void TrgPreviewForm::surfaceMousePress(QMouseEvent* event) {
    if (!hasPages()) return;
    const QPoint position = event->position().toPoint();
    // A right click opens the host's menu when one is set, otherwise the zoom menu with the
    // page-editing items shown or hidden as offered.
    if (event->button() == Qt::RightButton) {
        const QPoint at = event->globalPosition().toPoint();
        if (PopupMenu != nullptr) {
            PopupMenu->popup(at);
        } else {
            const bool pageEditing = PageEditingOffered();
            for (QAction* item : {N4, N5, N6, N7}) item->setVisible(pageEditing);
            ProcMenu->popup(at);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    canvas::Point units;
    const int page = pageAt(position, &units);
    if (page >= 0 && ShownReport != nullptr && ShownReport->OnObjectClick) {
        try {
            std::int32_t cursor = 0;
            // A click that HitObject reports as taken (last argument true) starts no drag and
            // leaves the page as it is. A failure to read the page is shown instead.
            if (heldPages_->HitObject(page, units, cursor, true)) return;
        } catch (const std::exception& error) {
            showError(error.what());
            return;
        }
    }
    // Any other left click starts hand scrolling, and makes the clicked page the shown one.
    dragging_ = true;
    dragFrom_ = position;
    if (page >= 0) ShownPageNo = page + 1;
    UpdatePageLabel();
}

void TrgPreviewForm::surfaceMouseMove(QMouseEvent* event) {
    if (!hasPages()) return;
    const QPoint position = event->position().toPoint();
    if (dragging_ && (event->buttons() & Qt::LeftButton) != 0) {
        // Hand scrolling: the pages follow the pointer.
        const QPoint moved = position - dragFrom_;
        dragFrom_ = position;
        // The value moves against the pointer: a pointer moved 20 down lowers the vertical value
        // by 20, and the pages follow it down.
        setHorizontalPosition(HScrollBar->value() - moved.x());
        setVerticalPosition(VScrollBar->value() - moved.y());
        return;
    }
    // Objects are asked for a cursor only when the report handles OnMouseOverObject.
    if (ShownReport == nullptr || !ShownReport->OnMouseOverObject) return;
    canvas::Point units;
    const int page = pageAt(position, &units);
    std::int32_t cursor = 0;
    bool hit = false;
    try {
        hit = page >= 0 && heldPages_->HitObject(page, units, cursor, false);
    } catch (const std::exception&) {
        hit = false;  // a page that cannot be read was told about when it was drawn
    }
    // Outside a hit object the cursor is the arrow.
    TrgPBox->setCursor(hit ? cursorShape(cursor) : Qt::ArrowCursor);
}

void TrgPreviewForm::surfaceMouseRelease(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void TrgPreviewForm::surfaceDoubleClick(QMouseEvent* event) {
    // A double click ends any drag its first press started.
    dragging_ = false;
    if (event->button() != Qt::LeftButton) return;
    const int page = pageAt(event->position().toPoint());
    if (page < 0) return;
    ShownPageNo = page + 1;
    UpdatePageLabel();
    // The double-clicked page becomes the shown one, and it is edited when page editing is
    // offered.
    if (PageEditingOffered()) EditPage();
}

void TrgPreviewForm::surfaceWheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Each notch moves 10 times WheelStep: 10 in the window, 30 in an embedded preview. The event
    // is taken either way.
    if (delta > 0) setVerticalPosition(VScrollBar->value() - 10 * WheelStep);
    else if (delta < 0) setVerticalPosition(VScrollBar->value() + 10 * WheelStep);
    event->accept();
}

}  // namespace orvane
