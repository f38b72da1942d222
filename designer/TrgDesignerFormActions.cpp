// TrgDesignerFormActions.cpp: the window's actions, menus and tool bars, what they enable,
// and the property tool bars showing the selection.
#include "designer/TrgDesignerForm.h"

#include "designer/DesignClipboard.h"
#include "designer/DesignerIcons.h"
#include "designer/TrgDesigner.h"
#include "designer/TrgInsertFieldsForm.h"
#include "designer/inspector/TrgHighlightForm.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>

#include <filesystem>

namespace orvane {
namespace {

using resources::RgLocale;
using I = TrgDesignerIcon;

// Turns a string id into the locale's text; the std::string is taken as UTF-8, as
// QString::fromStdString does. Every caption, hint and tool bar title below goes through it.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// The caption of a menu item without its access key, as a hint.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Engine colours keep red in the lowest byte.
std::uint32_t engineColor(const QColor& color) {
    // Packs red into bits 0–7, green into 8–15 and blue into 16–23, and drops alpha. For example
    // QColor(0, 128, 255) gives 0x80 << 8 | 0xFF << 16 = 0xFF8000, and pure red gives 0x0000FF.
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
           std::uint32_t(color.blue()) << 16;
}

// A number typed into a tool bar box, with a comma or a full stop as the decimal separator.
std::optional<double> boxNumber(const QString& text) {
    // Surrounding blanks are dropped, so " 2 " is read as 2.
    QString typed = text.trimmed();
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = typed.toDouble(&ok);
    // Empty or non-numeric text such as "" or "abc" sets ok to false and yields no value, so the
    // box's caller leaves the selection unchanged.
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

// Callers in this file dereference the result directly, so every name they pass must have been
// registered through addAction before they run.
QAction* TrgDesignerForm::Action(const std::string& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

// Creates an action owned by the window and registers it in actions_ under `name`, which is also
// its object name, so Action() and findChild both reach it. If a name is registered again, the
// later action replaces the earlier one in the lookup.
QAction* TrgDesignerForm::addAction(const std::string& name, const QString& text,
                                    const QString& hint, const QIcon& icon,
                                    std::function<void()> run) {
    auto* action = new QAction(icon, text, this);
    action->setObjectName(QString::fromStdString(name));
    // With no hint given, the caption stands in for it: "&Open" becomes "Open". The same text then
    // serves as status tip and What's This text.
    action->setToolTip(hint.isEmpty() ? plain(text) : hint);
    action->setStatusTip(action->toolTip());
    action->setWhatsThis(action->toolTip());
    // An empty `run` connects nothing. HlB1, StB1 and the tool actions rely on this: they get
    // their behaviour from a menu or from their own connection.
    if (run) QObject::connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_[name] = action;
    return action;
}

// Needs scrollArea_ to exist already, because Surface() dereferences it. The edit lambdas keep
// `s`, the surface, for as long as the actions live.
void TrgDesignerForm::createActions() {
    TrgDesignSurface& s = Surface();
    using namespace resources;
    // Files and pages
    addAction("FileBtn1", stringOf(kStrHintNewReport), {}, DesignerIcon(I::New),
              [this] { NewReport(); });
    // The menu's New creates from a template with Ctrl+N. The tool bar's FileBtn1 calls NewReport
    // instead, so the two "new" commands differ.
    addAction("FileNew", stringOf(kStrMenuNew), {}, DesignerIcon(I::New), [this] {
        NewFromTemplate();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addAction("FileBtn2", stringOf(kStrMenuOpen), stringOf(kStrHintOpenReport),
              DesignerIcon(I::Open), [this] { OpenReport(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addAction("FileBtn3", stringOf(kStrMenuSave), stringOf(kStrHintSaveReport),
              DesignerIcon(I::Save), [this] { SaveReport(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction("FileSaveAs", stringOf(kStrMenuSaveAs), {}, {}, [this] { SaveReportAs(); });
    addAction("FileDictionary", stringOf(kStrMenuDataDictionary), {}, DesignerIcon(I::Dictionary),
              [this] { EditDictionary(); });
    addAction("FileReportOptions", stringOf(kStrMenuReportOptions), {}, {},
              [this] { ReportOptions(); });
    addAction("PgB3", stringOf(kStrMenuPageOptions), stringOf(kStrHintPageOptions),
              DesignerIcon(I::PageOptions), [this] { PageOptions(); });
    addAction("FileBtn4", stringOf(kStrMenuPreview), stringOf(kStrHintPreviewReport),
              DesignerIcon(I::Preview), [this] { PreviewReport(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction("ExitB", stringOf(kStrMenuExit), stringOf(kStrHintCloseDesigner),
              DesignerIcon(I::Exit), [this] { Exit(); });
    addAction("PgB1", stringOf(kStrMenuAddPage), stringOf(kStrHintAddPage),
              DesignerIcon(I::AddPage), [this] { AddPage(); });
    addAction("PgB4", stringOf(kStrMenuAddDialogForm), stringOf(kStrHintAddDialogForm),
              DesignerIcon(I::AddDialogForm), [this] { AddDialogPage(); });
    addAction("PgB2", stringOf(kStrMenuRemovePage), stringOf(kStrHintRemovePage),
              DesignerIcon(I::RemovePage), [this] { RemovePageAsked(); });

    // Editing
    addAction("UndoB", stringOf(kStrMenuUndo), stringOf(kStrHintUndoLastAction),
              DesignerIcon(I::Undo), [&s] { s.Undo(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    addAction("RedoB", stringOf(kStrMenuRedo), stringOf(kStrHintRedoCancelledAction),
              DesignerIcon(I::Redo), [&s] { s.Redo(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    addAction("CutB", stringOf(kStrMenuCut), stringOf(kStrHintCut), DesignerIcon(I::Cut), [&s] {
        s.CutSelection();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    addAction("CopyB", stringOf(kStrMenuCopy), stringOf(kStrHintCopy), DesignerIcon(I::Copy), [&s] {
        s.CopySelection();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    addAction("PstB", stringOf(kStrMenuPaste), stringOf(kStrHintPaste), DesignerIcon(I::Paste),
              [&s] { s.Paste(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    addAction("EditDelete", stringOf(kStrMenuDelete), {}, {}, [&s] { s.DeleteSelection(); });
    addAction("SelAllB", stringOf(kStrMenuSelectAll), stringOf(kStrHintSelectAll),
              DesignerIcon(I::SelectAll),
              [&s] {
                  // Does nothing when the surface has no selection object. Otherwise every object
                  // is selected, the surface repaints, and the surface's selection listener is
                  // called by hand so the tool bars and inspector follow.
                  if (s.Selection() == nullptr) return;
                  s.Selection()->SelectAll();
                  s.update();
                  if (s.OnSelectionChanged) s.OnSelectionChanged();
              })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    addAction("EditEdit", stringOf(kStrMenuEdit53166), {}, {}, [&s] { s.EditObject(); });
    addAction("ZB1", stringOf(kStrMenuBringToFront), stringOf(kStrHintBringToFront),
              DesignerIcon(I::BringToFront), [&s] { s.BringToFront(); });
    addAction("ZB2", stringOf(kStrMenuSendToBack), stringOf(kStrHintSendToBack),
              DesignerIcon(I::SendToBack), [&s] { s.SendToBack(); });
    // A checkable action has already flipped its check when triggered fires. The handler reads
    // that new state into the settings and reapplies them. updateCommands later sets the check
    // back from settings_.
    addAction("GB1", stringOf(kStrHintGrid), {}, DesignerIcon(I::Grid), [this] {
        settings_.GridShow = Action("GB1")->isChecked();
        applySettings();
    })->setCheckable(true);
    addAction("GB2", stringOf(kStrHintGridAlign), {}, DesignerIcon(I::GridAlign), [this] {
        settings_.GridAlign = Action("GB2")->isChecked();
        applySettings();
    })->setCheckable(true);
    // Unlike GB1 and GB2, fitting to the grid is a one-shot command on the selection, so it is not
    // checkable. updateCommands enables it only while something is selected.
    addAction("GB3", stringOf(kStrHintFitToGrid), {}, DesignerIcon(I::FitToGrid),
              [&s] { s.FitToGrid(); });
    addAction("ToolsOptions", stringOf(kStrMenuOptions), {}, {}, [this] { DesignerOptions(); });
    // Help: the help file's contents when there is one; the context-help pointer, whose next
    // click shows what the control under it does.
    addAction("HelpContents", stringOf(kStrMenuHelpContents), {}, DesignerIcon(I::Help), [] {
        // Opens the help file through the desktop's handler for local files. When the file is
        // missing the action is already disabled on the line below.
        const std::string& file = Engine().ApplicationHelpFile;
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
    })->setShortcut(QKeySequence(Qt::Key_F1));
    // The file is checked only once, when the actions are created. A help file that appears later
    // does not enable the item.
    Action("HelpContents")->setEnabled(std::filesystem::exists(Engine().ApplicationHelpFile));
    // Enters Qt's What's This mode: the next click shows the What's This text that addAction gave
    // each action.
    addAction("HelpBtn", stringOf(kStrMenuHelpTool), stringOf(kStrPreviewShowHelp),
              DesignerIcon(I::Help), [] { QWhatsThis::enterWhatsThisMode(); })
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    addAction("InsertDBFields", stringOf(kStrInsertDbFields), {}, DesignerIcon(I::InsertFields),
              [this] {
                  // Fields cannot be dropped onto a dialog page, so the command silently does
                  // nothing there.
                  if (report_.Pages[pageIndex_].PageType == ptDialog) return;
                  // An empty answer from the fields dialog leaves the surface untouched. Otherwise
                  // the chosen request goes to the surface to create the field objects.
                  if (std::optional<TrgInsertFieldsRequest> request =
                          AskInsertFields(report_.Dictionary, this))
                      Surface().InsertDBFields(*request);
              });

    // Text tool bar
    auto style = [this, &s](const char* name, std::uint16_t bit) {
        // Builds one handler per style button. It reads the button's already-toggled check and
        // sets or clears that single bit on the selection, leaving the other style bits alone.
        return [this, &s, name, bit] { s.SetFontStyleBit(bit, Action(name)->isChecked()); };
    };
    addAction("FnB1", stringOf(kStrHintBold), {}, DesignerIcon(I::Bold), style("FnB1", fsBold))
        ->setCheckable(true);
    addAction("FnB2", stringOf(kStrHintItalic), {}, DesignerIcon(I::Italic),
              style("FnB2", fsItalic))
        ->setCheckable(true);
    addAction("FnB3", stringOf(kStrHintUnderline), {}, DesignerIcon(I::Underline),
              style("FnB3", fsUnderline))
        ->setCheckable(true);
    // A QActionGroup is exclusive by default, so checking one horizontal alignment unchecks the
    // other three.
    auto* horizontal = new QActionGroup(this);
    // These three arrays run in parallel by index. Their order Left, Right, Center, Width (AlB1,
    // AlB2, AlB3, AlB8) matches the `names` table in updateToolBars, which indexes it with the low
    // two bits of the alignment.
    const std::pair<const char*, DesignHorizontalAlign> horizontals[] = {
        {"AlB1", DesignHorizontalAlign::Left},
        {"AlB2", DesignHorizontalAlign::Right},
        {"AlB3", DesignHorizontalAlign::Center},
        {"AlB8", DesignHorizontalAlign::Width}};
    const int horizontalHints[] = {kStrHintLeftAlign, kStrHintRightAlign, kStrHintCenterAlign,
                                   kStrHintWidthAlign};
    const I horizontalIcons[] = {I::AlignLeft, I::AlignRight, I::AlignCenter, I::AlignWidth};
    for (int i = 0; i < 4; ++i) {
        const DesignHorizontalAlign align = horizontals[i].second;
        QAction* action = addAction(horizontals[i].first, stringOf(horizontalHints[i]), {},
                                    DesignerIcon(horizontalIcons[i]),
                                    [&s, align] { s.SetHorizontalAlignment(align); });
        action->setCheckable(true);
        horizontal->addAction(action);
    }
    // Rotation is a separate checkable flag outside both groups, so it combines with any
    // alignment. updateToolBars mirrors it from bit 4 of the alignment.
    addAction("AlB4", stringOf(kStrHintNormalText90Degrees), {}, DesignerIcon(I::Rotate90),
              [this, &s] { s.SetRotated(Action("AlB4")->isChecked()); })
        ->setCheckable(true);
    // Exclusive in the same way as the horizontal group. Top, Center and Bottom map to AlB6, AlB5
    // and AlB7, the names updateToolBars checks from bits 8 and 16.
    auto* vertical = new QActionGroup(this);
    const std::pair<const char*, DesignVerticalAlign> verticals[] = {
        {"AlB6", DesignVerticalAlign::Top},
        {"AlB5", DesignVerticalAlign::Center},
        {"AlB7", DesignVerticalAlign::Bottom}};
    const int verticalHints[] = {kStrHintTopAlign, kStrHintVerticalCenter, kStrHintBottomAlign};
    const I verticalIcons[] = {I::AlignTop, I::VerticalCenter, I::AlignBottom};
    for (int i = 0; i < 3; ++i) {
        const DesignVerticalAlign align = verticals[i].second;
        QAction* action = addAction(verticals[i].first, stringOf(verticalHints[i]), {},
                                    DesignerIcon(verticalIcons[i]),
                                    [&s, align] { s.SetVerticalAlignment(align); });
        action->setCheckable(true);
        vertical->addAction(action);
    }
    addAction("ClB2", stringOf(kStrHintFontColor), {}, ColorSwatchIcon(0, I::FontColor),
              [this, &s] {
                  const QColor color = QColorDialog::getColor(Qt::black, this);
                  // A cancelled colour dialog returns an invalid colour, which leaves the
                  // selection unchanged. A chosen colour is converted to the engine's byte order
                  // first.
                  if (color.isValid()) s.SetFontColor(engineColor(color));
              });
    // Has no handler here, so triggering it does nothing in this file. updateToolBars still
    // enables it with the text controls.
    addAction("HlB1", stringOf(kStrHintConditionalHighlightning), {}, DesignerIcon(I::Highlight),
              {});

    // Rectangle tool bar
    const std::tuple<const char*, std::uint16_t, int, I> sides[] = {
        {"FrB1", kFrameTop, kStrHintTopFrameLine, I::FrameTop},
        {"FrB2", kFrameLeft, kStrHintLeftFrameLine, I::FrameLeft},
        {"FrB3", kFrameBottom, kStrHintBottomFrameLine, I::FrameBottom},
        {"FrB4", kFrameRight, kStrHintRightFrameLine, I::FrameRight}};
    // Each frame side gets its own checkable button. The key is copied into the lambda as a
    // std::string so that the handler can look its action up again and read the toggled check.
    for (const auto& [name, side, hint, icon] : sides) {
        const std::string key = name;
        addAction(key, stringOf(hint), {}, DesignerIcon(icon), [this, &s, key, side = side] {
            s.SetFrameLine(side, Action(key)->isChecked());
        })->setCheckable(true);
    }
    addAction("FrB5", stringOf(kStrHintAllFrameLines), {}, DesignerIcon(I::FrameAll),
              [&s] { s.SetAllFrameLines(); });
    addAction("FrB6", stringOf(kStrHintNoFrame), {}, DesignerIcon(I::FrameNone),
              [&s] { s.SetNoFrame(); });
    // The swatch starts with the same default colour that updateToolBars falls back to when the
    // selection has no common fill colour.
    addAction("ClB1", stringOf(kStrHintBackgroundColor), {},
              ColorSwatchIcon(0x1FFFFFFF, I::FillColor), [this, &s] {
                  const QColor color = QColorDialog::getColor(Qt::white, this);
                  if (color.isValid()) s.SetFillColor(engineColor(color));
              });
    addAction("ClB3", stringOf(kStrHintFrameColor), {}, ColorSwatchIcon(0, I::FrameColor),
              [this, &s] {
                  const QColor color = QColorDialog::getColor(Qt::black, this);
                  if (color.isValid()) s.SetFrameColor(engineColor(color));
              });
    // StB1 has no handler of its own: clicking it only opens the style menu attached below.
    // createToolBars makes that menu open on the first click.
    QAction* lineStyle =
        addAction("StB1", stringOf(kStrLineStyle), {}, DesignerIcon(I::LineStyle), {});
    auto* styles = new QMenu(this);
    // Menu entry i sends i to SetFrameStyle, so the order here fixes the style numbers 0 to 5.
    // Entry 5 repeats a solid pen because its sample is drawn twice.
    const Qt::PenStyle pens[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                 Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    for (int i = 0; i < 6; ++i) {
        QPixmap sample(48, 12);
        sample.fill(Qt::white);
        {
            QPainter p(&sample);
            p.setPen(QPen(Qt::black, 1, pens[i]));
            p.drawLine(2, 5, 46, 5);
            // The sixth sample gets a second line, three pixels lower, to show a double frame.
            if (i == 5) p.drawLine(2, 8, 46, 8);  // double
        }
        QAction* item = styles->addAction(QIcon(sample), QString());
        // The six items are named StyleTag25 to StyleTag30, counting up with i.
        item->setObjectName(QStringLiteral("StyleTag%1").arg(25 + i));
        QObject::connect(item, &QAction::triggered, this,
                         [&s, i] { s.SetFrameStyle(std::uint16_t(i)); });
    }
    lineStyle->setMenu(styles);

    // Objects tool bar
    toolGroup_ = new QActionGroup(this);
    const std::tuple<const char*, DesignTool, int, I> tools[] = {
        {"OB1", DesignTool::Select, kStrHintSelectObject, I::Select},
        {"OB2", DesignTool::Text, kStrHintInsertTextObject, I::Text},
        {"OB3", DesignTool::Band, kStrHintInsertBand, I::Band},
        {"OB4", DesignTool::Picture, kStrHintInsertPictureObject, I::Picture},
        {"OB5", DesignTool::SubReport, kStrHintInsertSubreportObject, I::SubReport},
        {"OB6", DesignTool::Line, kStrHintDrawLines, I::Line}};
    for (const auto& [name, tool, hint, icon] : tools) {
        QAction* action = addAction(name, stringOf(hint), {}, DesignerIcon(icon), {});
        action->setCheckable(true);
        toolGroup_->addAction(action);
        QObject::connect(action, &QAction::triggered, this, [&s, tool = tool] {
            // Holding Shift while picking a tool passes sticky=true to the surface. Without Shift,
            // sticky is false.
            const bool sticky = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
            s.SetTool(tool, sticky);
        });
    }
    // The Select tool starts checked. The exclusive group then keeps exactly one tool checked.
    Action("OB1")->setChecked(true);
    const TrgAddInRegistry& addIns = Engine().AddInObjects();
    for (int i = 0; i < addIns.Count(); ++i) {
        const TrgAddInObjectInfo& info = addIns[i];
        // Registry entries without an object class are skipped, but they still use up their index
        // i. The tag values of later add-ins therefore keep their registry position.
        if (info.ObjectClass == nullptr) continue;
        const std::string className(info.ObjectClass->ClassName());
        std::string hint = info.ButtonHint;
        // A hint made only of digits is treated as a locale string id and replaced by that string.
        // For example "123" loads string 123. An empty hint falls back to the class name on the
        // next line.
        if (!hint.empty() && hint.find_first_not_of("0123456789") == std::string::npos)
            hint = RgLocale().LoadStr(std::stoi(hint));
        // Controls and other add-ins are told apart by the name prefix, for example "Control_"
        // plus the class name. Two entries of the same kind and class would share a name, and the
        // later one wins in the lookup.
        QAction* action = addAction((info.IsControl ? "Control_" : "AddIn_") + className,
                                    QString::fromStdString(hint.empty() ? className : hint), {},
                                    DesignerIcon(I::AddIn), {});
        action->setCheckable(true);
        // The tag is 10 plus the registry index, so the first registry entry gets 10 even if it is
        // the only one shown.
        action->setProperty("tag", 10 + i);
        action->setProperty("isControl", info.IsControl);
        toolGroup_->addAction(action);
        QObject::connect(action, &QAction::triggered, this, [&s, className] {
            const bool sticky = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
            s.SetTool(DesignTool::AddIn, sticky, className);
        });
    }

    // Alignment palette
    const std::tuple<const char*, DesignAlign, int, I> aligns[] = {
        {"Align1", DesignAlign::LeftEdges, kStrHintAlignLeftEdges, I::AlignLeftEdges},
        {"Align2", DesignAlign::HorizontalCenters, kStrHintAlignHorizontalCenters,
         I::AlignHorizontalCenters},
        {"Align3", DesignAlign::CenterHorizontally, kStrHintCenterHorizontallyInWindow,
         I::CenterHorizontally},
        {"Align4", DesignAlign::SpaceHorizontally, kStrHintSpaceEquallyHorizontally,
         I::SpaceHorizontally},
        {"Align5", DesignAlign::RightEdges, kStrHintAlignRightEdges, I::AlignRightEdges},
        {"Align6", DesignAlign::Tops, kStrHintAlignTops, I::AlignTops},
        {"Align7", DesignAlign::VerticalCenters, kStrHintAlignVerticalCenters,
         I::AlignVerticalCenters},
        {"Align8", DesignAlign::CenterVertically, kStrHintCenterVerticallyInWindow,
         I::CenterVertically},
        {"Align9", DesignAlign::SpaceVertically, kStrHintSpaceEquallyVertically,
         I::SpaceVertically},
        {"Align10", DesignAlign::Bottoms, kStrHintAlignBottoms, I::AlignBottoms}};
    // Registers Align1 to Align10 in this order. createToolBars rebuilds the palette by counting
    // from 1 to 10, so the numbering must stay continuous.
    for (const auto& [name, command, hint, icon] : aligns)
        addAction(name, stringOf(hint), {}, DesignerIcon(icon),
                  [&s, command = command] { s.Align(command); });

    // The boxes of the text and rectangle tool bars.
    fontNameBox_ = new QComboBox(this);
    fontNameBox_->setObjectName("C2");
    fontNameBox_->setToolTip(stringOf(kStrHintFontName));
    fontNameBox_->setEditable(true);
    // Lists every font family the system reports. Because the box is editable, a name that is not
    // in the list can also be typed.
    fontNameBox_->addItems(QFontDatabase::families());
    fontNameBox_->setMinimumContentsLength(14);
    // The guard keeps text that updateToolBars writes into the box from being applied back to the
    // selection as if the user had chosen it.
    QObject::connect(fontNameBox_, &QComboBox::activated, this, [this, &s] {
        if (!updatingToolBars_) s.SetFontName(fontNameBox_->currentText().toStdString());
    });
    // Events of the box's line edit are routed through this form's eventFilter.
    fontNameBox_->lineEdit()->installEventFilter(this);
    fontSizeBox_ = new QComboBox(this);
    fontSizeBox_->setObjectName("C3");
    fontSizeBox_->setToolTip(stringOf(kStrHintFontSize));
    fontSizeBox_->setEditable(true);
    // A typed size is applied only once it parses. It is truncated to a whole number, so "10,7"
    // sets 10.
    for (int size : {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        fontSizeBox_->addItem(QString::number(size));
    fontSizeBox_->setMinimumContentsLength(3);
    auto applySize = [this, &s] {
        if (updatingToolBars_) return;
        if (const std::optional<double> size = boxNumber(fontSizeBox_->currentText()))
            s.SetFontSize(static_cast<std::int32_t>(*size));
    };
    QObject::connect(fontSizeBox_, &QComboBox::activated, this, applySize);
    // Listens to both the list choice and Enter in the line edit, so a typed size takes effect
    // without picking an entry.
    QObject::connect(fontSizeBox_->lineEdit(), &QLineEdit::returnPressed, this, applySize);
    frameWidthBox_ = new QComboBox(this);
    frameWidthBox_->setObjectName("C4");
    frameWidthBox_->setToolTip(stringOf(kStrHintFrameWidth));
    frameWidthBox_->setEditable(true);
    // The entries are written with a decimal comma, the same form updateToolBars uses when it
    // shows a width. boxNumber accepts either separator.
    for (const char* width :
         {"0,1", "0,5", "1", "1,5", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
        frameWidthBox_->addItem(QString::fromLatin1(width));
    frameWidthBox_->setMinimumContentsLength(3);
    auto applyWidth = [this, &s] {
        if (updatingToolBars_) return;
        if (const std::optional<double> width = boxNumber(frameWidthBox_->currentText()))
            s.SetFrameWidth(static_cast<float>(*width));
    };
    QObject::connect(frameWidthBox_, &QComboBox::activated, this, applyWidth);
    QObject::connect(frameWidthBox_->lineEdit(), &QLineEdit::returnPressed, this, applyWidth);
}

void TrgDesignerForm::createMenus() {
    using namespace resources;
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(stringOf(kStrMenuFile));
    // An empty name in these lists stands for a separator. Every other name must already be
    // registered by createActions.
    for (const char* name : {"FileNew", "FileBtn2", "FileBtn3", "FileSaveAs", "", "FileDictionary",
                             "FileReportOptions", "PgB3", "", "FileBtn4", "", "ExitB"})
        if (*name == 0) file->addSeparator();
        else file->addAction(Action(name));
    QMenu* edit = bar->addMenu(stringOf(kStrMenuEdit));
    for (const char* name : {"UndoB", "RedoB", "", "CutB", "CopyB", "PstB", "EditDelete", "SelAllB",
                             "", "EditEdit", "", "PgB1", "PgB4", "PgB2", "", "ZB1", "ZB2"})
        if (*name == 0) edit->addSeparator();
        else edit->addAction(Action(name));
    QMenu* tools = bar->addMenu(stringOf(kStrMenuTools));
    QMenu* toolBars = tools->addMenu(stringOf(kStrMenuToolbars));
    // The object name is how createToolBars finds this submenu again, so createMenus must run
    // before createToolBars.
    toolBars->setObjectName("ToolbarsMenu");
    QMenu* extra = tools->addMenu(stringOf(kStrMenuTools53181));
    extra->addAction(Action("InsertDBFields"));
    tools->addSeparator();
    tools->addAction(Action("ToolsOptions"));
    QMenu* help = bar->addMenu(stringOf(kStrMenuHelp));
    help->setObjectName("HelpMenu");
    help->addAction(Action("HelpContents"));
    help->addAction(Action("HelpBtn"));

    // One context menu is created here and reused: showContextMenu clears and refills it each
    // time.
    objectMenu_ = new QMenu(this);
    objectMenu_->setObjectName("ObjectMenu");
}

void TrgDesignerForm::createToolBars() {
    using namespace resources;
    // Every tool bar is registered in toolBars_ under its object name (Panel1 to Panel6).
    // applyModeEnabling and the Toolbars menu look bars up by these names.
    auto bar = [this](const char* name, int title, Qt::ToolBarArea area) {
        auto* toolBar = new QToolBar(stringOf(title), this);
        toolBar->setObjectName(name);
        toolBar->setIconSize(QSize(16, 16));
        addToolBar(area, toolBar);
        toolBars_[name] = toolBar;
        return toolBar;
    };
    QToolBar* standard = bar("Panel2", kStrToolbarStandard, Qt::TopToolBarArea);
    for (const char* name :
         {"FileBtn1", "FileBtn2", "FileBtn3", "FileBtn4", "",     "CutB", "CopyB",
          "PstB",     "",         "UndoB",    "RedoB",    "",     "ZB1",  "ZB2",
          "",         "SelAllB",  "",         "PgB1",     "PgB4", "PgB2", "PgB3",
          "",         "GB1",      "GB2",      "GB3",      "",     "ExitB"})
        if (*name == 0) standard->addSeparator();
        else standard->addAction(Action(name));
    addToolBarBreak(Qt::TopToolBarArea);  // the text and frame tool bars on a row of their own
    QToolBar* text = bar("Panel3", kStrToolbarText, Qt::TopToolBarArea);
    text->addWidget(fontNameBox_);
    text->addWidget(fontSizeBox_);
    for (const char* name : {"", "FnB1", "FnB2", "FnB3", "", "AlB1", "AlB3", "AlB2", "AlB8", "",
                             "AlB6", "AlB5", "AlB7", "AlB4", "", "ClB2", "HlB1"})
        if (*name == 0) text->addSeparator();
        else text->addAction(Action(name));
    QToolBar* rectangle = bar("Panel1", kStrToolbarRectangle, Qt::TopToolBarArea);
    for (const char* name : {"FrB1", "FrB2", "FrB3", "FrB4", "FrB5", "FrB6", "", "ClB1", "ClB3"})
        if (*name == 0) rectangle->addSeparator();
        else rectangle->addAction(Action(name));
    rectangle->addWidget(frameWidthBox_);
    rectangle->addAction(Action("StB1"));
    // Instant popup makes a click on the line style button open its menu at once, because the
    // action itself has no handler.
    if (auto* button = qobject_cast<QToolButton*>(rectangle->widgetForAction(Action("StB1"))))
        button->setPopupMode(QToolButton::InstantPopup);
    QToolBar* tools = bar("Panel6", kStrToolbarTools, Qt::TopToolBarArea);
    tools->addAction(Action("InsertDBFields"));
    QToolBar* objects = bar("Panel4", kStrToolbarObjects, Qt::LeftToolBarArea);
    // Takes every action of the tool group in the order it was added: the six fixed tools, then
    // each add-in and control.
    for (QAction* action : toolGroup_->actions()) objects->addAction(action);
    QToolBar* alignment = bar("Panel5", kStrToolbarAlignment, Qt::RightToolBarArea);
    for (int i = 1; i <= 10; ++i) alignment->addAction(Action("Align" + std::to_string(i)));

    // Tools > Toolbars: one check item per tool bar.
    QMenu* toolBarsMenu = menuBar()->findChild<QMenu*>("ToolbarsMenu");
    // Each entry's toggleViewAction is a check item that shows or hides its tool bar and follows
    // the bar's visibility. Only its caption is replaced here.
    const std::pair<const char*, int> entries[] = {
        {"Panel2", kStrMenuStandard},         {"Panel3", kStrMenuText},
        {"Panel1", kStrMenuRectangle},        {"Panel4", kStrMenuObjects},
        {"Panel5", kStrMenuAlignmentPalette}, {"Panel6", kStrMenuTools53179}};
    for (const auto& [name, caption] : entries) {
        QAction* toggle = toolBars_[name]->toggleViewAction();
        toggle->setText(stringOf(caption));
        toolBarsMenu->addAction(toggle);
    }
}

void TrgDesignerForm::applyModeEnabling() {
    const bool full = mode_ == TrgDesignMode::Full;
    TrgDesigner* designer = TrgDesigner::Instance();
    // Buttons are hidden as well as disabled when there is no designer component, or when the
    // component asks for it. Otherwise, in page-edit mode, they stay visible but greyed.
    const bool hide = designer == nullptr || designer->HideDisabledButtons;
    for (const char* name : {"FileBtn1", "FileNew", "FileBtn2", "FileBtn4", "OB3", "OB5", "PgB1",
                             "PgB4", "PgB2", "PgB3", "FileDictionary", "FileReportOptions"}) {
        QAction* action = Action(name);
        // In Full mode this enables and, when hiding, shows again every listed action. In PageEdit
        // it turns off new, open, preview, band and sub-report tools, page commands, dictionary
        // and report options.
        action->setEnabled(full);
        if (hide) action->setVisible(full);
    }
    // The tools bar is hidden while it holds fewer than two buttons; the fields window is
    // for whole reports only.
    toolBars_["Panel6"]->setVisible(false);
    // fieldsDock_ is still null if the tool windows have not been created yet, and then nothing is
    // hidden.
    if (!full && fieldsDock_ != nullptr) fieldsDock_->setVisible(false);
}

void TrgDesignerForm::updateCommands() {
    TrgDesignSurface& s = Surface();
    TrgDesignSelection* selection = s.Selection();
    // No selection object counts as zero selected objects, so all the selection commands below are
    // disabled.
    const int count = selection != nullptr ? selection->Count() : 0;
    const bool any = count > 0;
    for (const char* name : {"ZB1", "ZB2", "CutB", "CopyB", "EditDelete", "GB3"})
        Action(name)->setEnabled(any);
    // Paste depends only on the design clipboard holding something, not on the selection.
    Action("PstB")->setEnabled(!DesignClipboard().IsEmpty());
    // Editing an object needs exactly one selected object: with two or none the item is disabled.
    Action("EditEdit")->setEnabled(count == 1);
    Action("UndoB")->setEnabled(!s.History().UndoHistory.IsEmpty());
    Action("RedoB")->setEnabled(!s.History().RedoHistory.IsEmpty());
    Action("GB1")->setChecked(settings_.GridShow);
    Action("GB2")->setChecked(settings_.GridAlign);
    // Removing a page needs at least two pages: with one page PgB2 is disabled, so the last page
    // cannot be removed. In page-edit mode the disabling from applyModeEnabling is left alone.
    if (mode_ == TrgDesignMode::Full) Action("PgB2")->setEnabled(report_.Pages.Count() > 1);
    Action("FileBtn3")->setEnabled(IsModified());
    // Re-checks the Select button whenever the surface reports the Select tool, so the exclusive
    // group shows the tool really in use.
    if (s.Tool() == DesignTool::Select) Action("OB1")->setChecked(true);
}

void TrgDesignerForm::updateToolBars() {
    // Set for the whole update, so the box handlers ignore any signal raised while the boxes are
    // refilled from the selection.
    updatingToolBars_ = true;
    const TrgPropertyToolBarState state = Surface().ToolBarState();
    // On a dialog page the frame controls stay disabled even when the selection itself would allow
    // them.
    const bool dialogPage = report_.Pages[pageIndex_].PageType == ptDialog;
    for (const char* name :
         {"FrB1", "FrB2", "FrB3", "FrB4", "FrB5", "FrB6", "ClB1", "ClB3", "StB1"})
        Action(name)->setEnabled(state.FrameControlsEnabled && !dialogPage);
    frameWidthBox_->setEnabled(state.FrameControlsEnabled && !dialogPage);
    for (const char* name : {"FnB1", "FnB2", "FnB3", "AlB1", "AlB2", "AlB3", "AlB4", "AlB5", "AlB6",
                             "AlB7", "AlB8", "ClB2", "HlB1"})
        Action(name)->setEnabled(state.TextControlsEnabled);
    fontNameBox_->setEnabled(state.TextControlsEnabled);
    fontSizeBox_->setEnabled(state.TextControlsEnabled);

    // A selection without one common value gets an empty optional. That shows unchecked sides,
    // empty boxes and the default swatches from createActions.
    const std::uint16_t lines = state.FrameLines.value_or(0);
    Action("FrB1")->setChecked(lines & kFrameTop);
    Action("FrB2")->setChecked(lines & kFrameLeft);
    Action("FrB3")->setChecked(lines & kFrameBottom);
    Action("FrB4")->setChecked(lines & kFrameRight);
    // A width such as 0.5 is shown as "0,5", the same form as the entries of the box.
    frameWidthBox_->setEditText(
        state.FrameWidth
            ? QString::number(*state.FrameWidth).replace(QLatin1Char('.'), QLatin1Char(','))
            : QString());
    Action("ClB1")->setIcon(ColorSwatchIcon(state.FillColor.value_or(0x1FFFFFFF), I::FillColor));
    Action("ClB3")->setIcon(ColorSwatchIcon(state.FrameColor.value_or(0), I::FrameColor));
    Action("ClB2")->setIcon(ColorSwatchIcon(state.FontColor.value_or(0), I::FontColor));
    fontNameBox_->setEditText(state.FontName ? QString::fromStdString(*state.FontName) : QString());
    fontSizeBox_->setEditText(state.FontSize ? QString::number(*state.FontSize) : QString());
    const std::uint16_t style = state.FontStyle.value_or(0);
    Action("FnB1")->setChecked(style & fsBold);
    Action("FnB2")->setChecked(style & fsItalic);
    Action("FnB3")->setChecked(style & fsUnderline);
    // Without a common alignment the previous checks stay as they were, because nothing in the
    // groups is changed.
    if (state.Alignment) {
        // Bits 0–1 pick the horizontal button, bit 4 the rotation, and bits 8 and 16 the vertical
        // one. For example 9 gives 9 & 3 = 1, so AlB2 (Right); 9 & 4 = 0, so not rotated; and 9 &
        // 24 = 8, so AlB5 (vertical center).
        const int horizontal = *state.Alignment & 3;
        const char* names[] = {"AlB1", "AlB2", "AlB3", "AlB8"};
        Action(names[horizontal])->setChecked(true);
        Action("AlB4")->setChecked(*state.Alignment & 4);
        const int vertical = *state.Alignment & 24;
        Action(vertical == 8 ? "AlB5" : vertical == 16 ? "AlB7" : "AlB6")->setChecked(true);
    }
    // Cleared only after every box and button has been set, so no handler acts on the intermediate
    // states.
    updatingToolBars_ = false;
}

void TrgDesignerForm::showContextMenu(QPoint global) {
    // The common edit items come first on each opening. The object's own items are then appended
    // below them.
    objectMenu_->clear();
    for (const char* name : {"CutB", "CopyB", "PstB", "EditDelete", "SelAllB", "", "EditEdit"})
        if (*name == 0) objectMenu_->addSeparator();
        else objectMenu_->addAction(Action(name));
    // The object's own items: of the only selected object, or of the last selected when all
    // the selected objects are of one kind (and no band).
    TrgDesignSelection* selection = Surface().Selection();
    const std::vector<TrgView*> selected =
        selection != nullptr ? selection->Objects() : std::vector<TrgView*>();
    // With several objects selected, the last one builds the items only if every selected object
    // has its kind and class and none is a band. Two text objects of one class use the last one; a
    // text object and a picture use nobody. A single selected band still builds its own items.
    TrgView* builder = selected.empty() ? nullptr : selected.back();
    for (const TrgView* view : selected) {
        if (selected.size() > 1 &&
            (view->ObjectKind != builder->ObjectKind || view->ClassName() != builder->ClassName() ||
             view->ObjectKind == kObjectKindBand))
            builder = nullptr;
    }
    if (builder != nullptr) {
        TrgPopupMenu items;
        builder->BuildPopupMenu(items);
        for (TrgPopupItem& item : items) {
            // An item with an empty caption stands for a separator line.
            if (item.Caption.empty()) {
                objectMenu_->addSeparator();
                continue;
            }
            QAction* action = objectMenu_->addAction(QString::fromStdString(item.Caption));
            action->setCheckable(item.Checkable);
            action->setChecked(item.Checked);
            QObject::connect(action, &QAction::triggered, this,
                             [this, apply = item.Apply](bool checked) {
                                 TrgDesignSurface& surface = Surface();
                                 // One undo step is recorded before the item is applied, so a
                                 // single Undo reverts it on all the selected objects.
                                 surface.AddUndoAction(UndoAction::Change);
                                 // Applied to every object selected when the item is clicked,
                                 // skipping objects restricted against modification. An item
                                 // without an Apply function changes nothing but still records the
                                 // undo step.
                                 for (TrgView* view : surface.Selection()->Objects())
                                     if ((view->Restrictions & kRestrictModify) == 0 && apply)
                                         apply(*view, checked);
                                 surface.update();
                                 pageModified();
                                 // The inspector is refreshed through selectionChanged only once
                                 // it exists.
                                 if (inspector_ != nullptr) selectionChanged();
                             });
        }
    }
    // popup does not block: the items run later through their connections.
    objectMenu_->popup(global);
}

void TrgDesignerForm::showTabMenu(QPoint global) {
    // A fresh menu is built for each right click on the tabs and deleted once it closes, so menus
    // do not pile up.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName("TabMenu");
    const std::pair<int, std::function<void()>> items[] = {
        {resources::kStrMenuAddPage53187, [this] { AddPage(); }},
        {resources::kStrMenuAddDialogForm53188, [this] { AddDialogPage(); }},
        {resources::kStrMenuRemovePage53189, [this] { RemovePageAsked(); }},
        {resources::kStrMenuPageOptions53190, [this] { PageOptions(); }}};
    // Each caption id is paired with the same page command that the tool bar and Edit menu use.
    for (const auto& [caption, run] : items)
        QObject::connect(menu->addAction(stringOf(caption)), &QAction::triggered, this, run);
    menu->popup(global);
}

}  // namespace orvane
