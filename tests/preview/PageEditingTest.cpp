// PageEditingTest.cpp: finished pages changed from the preview: a page edited in a registered
// designer (a test's stand-in, and the real designer window) is stored on "Yes" only and reaches
// the prepared report file; the design comes back unchanged however the edit ends (also when the
// designer or the page fails, and when the preview was opened from a designer window, which then
// goes on working); Ctrl+E and a double click; an empty page added on the design's paper; a page
// deleted after the question; the page items offered only with a designer and ModifyPrepared.
// With ORVANE_PREVIEW_PICTURES naming a folder, the window with its pop-up menu open is written
// there (preview-pagemenu.png) to be looked at.
#include "designer/TrgDesignerForm.h"
#include "engine/build/Preparation.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "preview/PreparedPageEditing.h"
#include "tests/preview/PreviewFixture.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

// What the designer stand-in was shown.
struct DesignerVisit {
    TrgDesignMode Mode = TrgDesignMode::Full;
    int PageCount = 0;
    std::vector<std::string> FirstText;  // the Memo of the page's first object
};

class PageEditingTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        // The design: a Letter page in landscape with one text object.
        TrgPage& page = report_.Pages.Add(std::make_unique<TrgPage>(1, 0, 0, -1, 1));
        auto memo = std::make_unique<TrgMemoView>();
        memo->SetName("Memo1");
        memo->Memo = {"Sales"};
        page.Objects.Add(std::move(memo));
        report_.FileName = "sales.rgf";
        designBefore_ = design();
        // Three finished A4 pages, portrait, "Page N" at (40, 40) on each.
        addPages(report_, 3);
    }

    std::string design() const {
        std::ostringstream stream;
        report_.SaveToStream(stream);
        return stream.str();
    }

    // Registers a designer stand-in that moves the page's first object 100 units right and
    // reports the change when `modifies`, then throws `failure` when it is not empty.
    void registerDesigner(bool modifies, std::string failure = {}) {
        Engine().RegisterDesigner([this, modifies, failure](TrgReport& report, TrgDesignMode mode) {
            DesignerVisit visit{mode, report.Pages.Count(), {}};
            TrgView& first = report.Pages[0].Objects[0];
            visit.FirstText = first.Memo;
            visits_.push_back(visit);
            if (modifies) {
                first.Left += 100;
                report.Modified = true;
            }
            if (!failure.empty()) throw std::runtime_error(failure);
            return 1;
        });
    }

    // Answers every message box with `answer`, keeping the requests.
    gui::ScopedMessageBoxHandler answering(int answer) {
        return gui::ScopedMessageBoxHandler([this, answer](const gui::MessageBoxRequest& request) {
            questions_.push_back(request);
            return answer;
        });
    }

    // The Left of the first object finished page `index` holds in its stream, as a prepared
    // report file written now and read back shows it.
    int storedLeft(TrgEMFPages& pages, int index) {
        TrgReport written;
        written.EMFPages.Swap(pages);
        const fs::path file = directory_.path() / "edited.rgp";
        written.SavePreparedFile(file.string());
        written.EMFPages.Swap(pages);
        TrgReport read;
        read.LoadPreparedFile(file.string());
        read.EMFPages.MaterializePage(index);
        return read.EMFPages[index].Page->Objects[0].Left;
    }

    void expectDesignBack() {
        EXPECT_EQ(design(), designBefore_);
        ASSERT_EQ(report_.Pages.Count(), 1);
        EXPECT_EQ(report_.Pages[0].Objects.Count(), 1);
        EXPECT_EQ(report_.Pages[0].Objects[0].Name(), "Memo1");
        EXPECT_EQ(report_.FileName, "sales.rgf");
        EXPECT_FALSE(report_.Modified);
    }

    TrgReport report_;
    std::string designBefore_;
    std::vector<DesignerVisit> visits_;
    std::vector<gui::MessageBoxRequest> questions_;
    TemporaryDirectory directory_{"orvane-pageedit"};
};

TEST_F(PageEditingTest, AnEditedPageIsStoredOnYesOnlyAndTheDesignComesBack) {
    struct Case {
        bool modifies;
        int answer;
        bool asked;
        int left;
    };
    for (const Case& c : {Case{true, gui::IDYES, true, 140}, Case{true, gui::IDNO, true, 40},
                          Case{false, gui::IDYES, false, 40}}) {
        SCOPED_TRACE(::testing::Message() << "modifies " << c.modifies << ", answer " << c.answer);
        visits_.clear();
        questions_.clear();
        TrgReport report;
        addPages(report, 3);
        report.EMFPages[1].Margins = {30, 40, 50, 60};
        report.Pages.Add();
        registerDesigner(c.modifies);
        const auto handler = answering(c.answer);

        EXPECT_EQ(EditPreparedPage(report, 1), c.asked && c.answer == gui::IDYES);

        ASSERT_EQ(visits_.size(), 1u);
        EXPECT_EQ(visits_[0].Mode, TrgDesignMode::PageEdit);
        EXPECT_EQ(visits_[0].PageCount, 1);
        EXPECT_EQ(visits_[0].FirstText, std::vector<std::string>{"Page 2"});
        ASSERT_EQ(questions_.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(questions_[0].text, "Save changes?");
            EXPECT_EQ(questions_[0].caption, "Confirm");
            EXPECT_EQ(questions_[0].buttonSet, gui::MessageButtons::YesNo);
            EXPECT_EQ(questions_[0].icon, gui::MessageIcon::Question);
        }
        ASSERT_EQ(report.EMFPages.Count(), 3);
        EXPECT_EQ(storedLeft(report.EMFPages, 1), c.left);
        EXPECT_EQ(storedLeft(report.EMFPages, 0), 40);  // the other pages are untouched
        // The page keeps its own format and margins, and no live objects.
        const TrgPreparedPage& edited = report.EMFPages[1];
        EXPECT_EQ(edited.PaperSize, 9);
        EXPECT_EQ(edited.Margins.Top, 40);
        EXPECT_EQ(edited.Margins.Bottom, 60);
        EXPECT_EQ(edited.Page, nullptr);
        EXPECT_EQ(report.Pages.Count(), 1);
        EXPECT_FALSE(report.Modified);
    }
}

TEST_F(PageEditingTest, TheDesignComesBackWhenTheEditFails) {
    {
        SCOPED_TRACE("the designer throws");
        registerDesigner(true, "designer failed");
        const auto handler = answering(gui::IDYES);
        EXPECT_THROW(EditPreparedPage(report_, 0), std::runtime_error);
        EXPECT_TRUE(questions_.empty());
        EXPECT_EQ(storedLeft(report_.EMFPages, 0), 40);
        expectDesignBack();
    }
    {
        SCOPED_TRACE("the page cannot be read");
        registerDesigner(true);
        report_.EMFPages[2].Stream += '\xC8';  // no object kind 200
        EXPECT_THROW(EditPreparedPage(report_, 2), EStreamError);
        EXPECT_EQ(report_.EMFPages[2].Page, nullptr);
        expectDesignBack();
    }
    {
        SCOPED_TRACE("no such page");
        const std::size_t visits = visits_.size();
        EXPECT_THROW(EditPreparedPage(report_, 3), EListError);
        EXPECT_EQ(visits_.size(), visits);
        expectDesignBack();
    }
    {
        SCOPED_TRACE("no designer");
        Engine().RegisterDesigner({});
        EXPECT_FALSE(EditPreparedPage(report_, 0));
        expectDesignBack();
    }
}

TEST_F(PageEditingTest, CtrlEAndDoubleClickEditTheCurrentPageInThePreview) {
    registerDesigner(true);
    const auto handler = answering(gui::IDYES);
    TrgPreviewForm& window = openWindow(report_);
    window.SelectZoom(25);  // the three pages side by side
    press(window.ScrollBox1, Qt::Key_PageDown, Qt::ControlModifier);
    press(window.ScrollBox1, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(visits_.size(), 1u);
    EXPECT_EQ(visits_[0].FirstText, std::vector<std::string>{"Page 2"});
    // The pages are shown again, the edited one among them.
    EXPECT_EQ(report_.EMFPages.Count(), 0);
    ASSERT_EQ(window.HeldPages()->Count(), 3);
    EXPECT_EQ(label(window), "Page 2/3");
    EXPECT_EQ(storedLeft(*window.HeldPages(), 1), 140);
    expectDesignBack();

    // A double click on page 3 makes it current and edits it.
    const canvas::Rect& third = (*window.HeldPages())[2].PreviewRect;
    const QPoint inside(third.left + window.OffsetLeft + 20, third.top + window.OffsetTop + 20);
    ASSERT_TRUE(window.TrgPBox->rect().contains(inside));
    mouse(window.TrgPBox, QEvent::MouseButtonDblClick, inside);
    ASSERT_EQ(visits_.size(), 2u);
    EXPECT_EQ(visits_[1].FirstText, std::vector<std::string>{"Page 3"});
    EXPECT_EQ(label(window), "Page 3/3");
    EXPECT_EQ(storedLeft(*window.HeldPages(), 2), 140);

    // A designer that fails: told to the user, the pages shown again, the design back.
    registerDesigner(true, "designer failed");
    questions_.clear();
    press(window.ScrollBox1, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].text, "designer failed");
    EXPECT_EQ(questions_[0].caption, "Error");
    EXPECT_EQ(window.HeldPages()->Count(), 3);
    EXPECT_EQ(storedLeft(*window.HeldPages(), 2), 140);
    expectDesignBack();
}

TEST_F(PageEditingTest, TheRealDesignerEditsThePageInPageEditMode) {
    InstallDesigner();
    const auto handler = answering(gui::IDYES);
    bool sawPageEdit = false;
    const gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* designer = dynamic_cast<TrgDesignerForm*>(window);
        ASSERT_NE(designer, nullptr);
        // The page's tools only: no new report, no pages.
        auto* newReport = designer->findChild<QAction*>("FileBtn1");
        auto* addPage = designer->findChild<QAction*>("PgB1");
        ASSERT_NE(newReport, nullptr);
        ASSERT_NE(addPage, nullptr);
        sawPageEdit = !newReport->isEnabled() && !addPage->isEnabled();
        report_.Pages[0].Objects[0].Left = 300;
        designer->SetModified(true);
        designer->findChild<QAction*>("ExitB")->trigger();
    });
    TrgPreviewForm& window = openWindow(report_);
    window.N5->trigger();
    EXPECT_TRUE(sawPageEdit);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].text, "Save changes?");
    EXPECT_EQ(storedLeft(*window.HeldPages(), 0), 300);
    expectDesignBack();
}

TEST_F(PageEditingTest, APageEditedFromThePreviewOfTheDesignerLeavesThatDesignerWhole) {
    InstallDesigner();
    InstallReportBuilding();
    report_.ShowProgress = false;
    gui::setForceWidgets(true);  // the preview window without a display
    const auto handler = answering(gui::IDYES);
    TrgDesignerForm full(report_, TrgDesignMode::Full);
    full.show();
    full.Surface().Selection()->SelectAll();
    std::vector<std::string> shown;
    const gui::ScopedModalStartedHook hook([&](QWidget* window) {
        shown.push_back(window->objectName().toStdString());
        if (auto* preview = dynamic_cast<TrgPreviewForm*>(window)) {
            preview->N5->trigger();
            preview->Exit();
        } else if (auto* designer = dynamic_cast<TrgDesignerForm*>(window)) {
            report_.Pages[0].Objects.Clear();
            designer->SetModified(true);
            designer->findChild<QAction*>("ExitB")->trigger();
        }
    });
    full.PreviewReport();
    EXPECT_EQ(shown, (std::vector<std::string>{"TrgPreviewForm", "TrgDesignerForm"}));
    expectDesignBack();
    // The designer shows the design read back, and goes on working on it.
    full.findChild<QAction*>("SelAllB")->trigger();
    full.repaint();
    EXPECT_EQ(full.Surface().Page(), &report_.Pages[0]);
}

TEST_F(PageEditingTest, AddPageInsertsAnEmptyPageOnTheDesignPaperBeforeTheCurrentOne) {
    registerDesigner(false);
    TrgPreviewForm& window = openWindow(report_);
    press(window.ScrollBox1, Qt::Key_PageDown, Qt::ControlModifier);
    const std::string secondStream = (*window.HeldPages())[1].Stream;
    window.N6->trigger();
    TrgEMFPages& pages = *window.HeldPages();
    ASSERT_EQ(pages.Count(), 4);
    EXPECT_EQ(label(window), "Page 2/4");
    const TrgPage& designPage = report_.Pages[0];
    const TrgPreparedPage& added = pages[1];
    EXPECT_EQ(added.PaperSize, 1);
    EXPECT_EQ(added.Orientation, 1);
    EXPECT_EQ(added.PaperWidth, designPage.PaperWidth);
    EXPECT_EQ(added.PaperHeight, designPage.PaperHeight);
    EXPECT_EQ(added.Metrics.SheetWidth, designPage.Metrics.SheetWidth);
    EXPECT_EQ(added.Stream, std::string(1, '\x18'));
    EXPECT_EQ(pages[2].Stream, secondStream);
    EXPECT_EQ(design(), designBefore_);

    // Without a design page the new page takes the sheet a new design page would get.
    report_.Pages.Clear();
    window.N6->trigger();
    ASSERT_EQ(pages.Count(), 5);
    EXPECT_EQ(pages[1].PaperSize, Engine().GlobalPrinter().StartupPaperCode);
    EXPECT_EQ(report_.Pages.Count(), 0);
}

TEST_F(PageEditingTest, DeletePageAsksAndNeverDeletesTheLastPage) {
    registerDesigner(false);
    TrgPreviewForm& window = openWindow(report_);
    press(window.ScrollBox1, Qt::Key_PageDown, Qt::ControlModifier);
    const std::string thirdStream = (*window.HeldPages())[2].Stream;
    {
        const auto handler = answering(gui::IDNO);
        window.N7->trigger();
    }
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].text, "Remove this page?");
    EXPECT_EQ(questions_[0].caption, "Confirm");
    EXPECT_EQ(questions_[0].buttonSet, gui::MessageButtons::YesNo);
    EXPECT_EQ(questions_[0].icon, gui::MessageIcon::Question);
    EXPECT_EQ(window.HeldPages()->Count(), 3);

    const auto handler = answering(gui::IDYES);
    window.N7->trigger();
    ASSERT_EQ(window.HeldPages()->Count(), 2);
    EXPECT_EQ((*window.HeldPages())[1].Stream, thirdStream);
    EXPECT_EQ(label(window), "Page 1/2");  // back at the first page
    window.N7->trigger();
    ASSERT_EQ(window.HeldPages()->Count(), 1);
    EXPECT_FALSE(window.N7->isEnabled());
    questions_.clear();
    window.DeletePage();
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(window.HeldPages()->Count(), 1);
}

TEST_F(PageEditingTest, ThePageItemsNeedADesignerAndModifyPrepared) {
    struct Case {
        bool designer;
        bool modifyPrepared;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "designer " << c.designer << ", ModifyPrepared " << c.modifyPrepared);
        if (c.designer) registerDesigner(false);
        else Engine().RegisterDesigner({});
        report_.ModifyPrepared = c.modifyPrepared;
        visits_.clear();
        TrgPreviewForm& window = openWindow(report_);
        const bool offered = c.designer && c.modifyPrepared;
        for (QAction* item : {window.N4, window.N5, window.N6, window.N7})
            EXPECT_EQ(item->isVisible(), offered) << item->objectName().toStdString();
        press(window.ScrollBox1, Qt::Key_E, Qt::ControlModifier);
        mouse(window.TrgPBox, QEvent::MouseButtonDblClick, QPoint(window.TrgPBox->width() / 2, 60));
        EXPECT_EQ(visits_.size(), offered ? 2u : 0u);
        // Commands called directly do nothing either when not offered.
        window.AddPage();
        EXPECT_EQ(window.HeldPages()->Count(), offered ? 4 : 3);
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        addPages(report_, 3);
    }
}

TEST_F(PageEditingTest, PictureOfThePopUpMenuWithThePageItems) {
    registerDesigner(false);
    TrgPreviewForm& window = openWindow(report_, {640, 480});
    QPoint at = window.TrgPBox->rect().center();
    mouse(window.TrgPBox, QEvent::MouseButtonPress, at, Qt::RightButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.ProcMenu->isVisible());
    for (QAction* item : {window.N5, window.N6, window.N7}) EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(window.N7->isEnabled());

    // The window with the menu over it; the menu may reach beyond the window.
    const QImage shown = window.grab().toImage();
    const QImage menu = window.ProcMenu->grab().toImage();
    const QRect menuRect(window.mapFromGlobal(window.ProcMenu->pos()), menu.size());
    QImage picture(shown.rect().united(menuRect).size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, shown);
        painter.drawImage(menuRect.topLeft(), menu);
    }
    window.ProcMenu->hide();
    EXPECT_GT(menu.height(), 200);  // the zoom items and the page items
    if (const char* folder = std::getenv("ORVANE_PREVIEW_PICTURES"); folder && *folder)
        picture.save(QString::fromStdString((fs::path(folder) / "preview-pagemenu.png").string()));
}

}  // namespace
}  // namespace orvane::testing
