// Tests of dialog pages shown as modal windows, answered off screen by a hook that types into
// the widgets and presses buttons: OK with the entered values readable by name, Cancel and the
// other ways of cancelling, the page's activation script and its modal result, pages that show
// nothing, control scripts, and pages answered beforehand where nobody can see a window.
#include "DialogTestSupport.h"
#include "dialogs/DialogHostWindow.h"
#include "dialogs/DialogPageRunner.h"
#include "dialogs/TrgButtonControl.h"
#include "dialogs/TrgStdControl.h"
#include "engine/build/Preparation.h"
#include "engine/build/TrgProgressWindow.h"
#include "engine/core/model/TrgControl.h"
#include "platform/gui/ModalWindow.h"
#include "platform/gui/PromptRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

namespace orvane {
namespace {

using testing::DialogTest;

// A database component as it stands on a dialog page: an icon, no widget.
class TestTableComponent : public TrgNonVisualControl {
public:
    // Builds the descriptor once, on the first call, as a function-local static. Its parent is the
    // non-visual control class, and its factory makes a fresh TestTableComponent. Because of this,
    // a page holding only this object has no widget to show. The Data page in the scripts-only
    // test relies on that.
    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgTestTable", &TrgNonVisualControl::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestTableComponent>(); });
        return descriptor;
    }
    // Returning the static descriptor makes every instance report the same class. Code that holds
    // a TrgView therefore sees this object as a non-visual control kind.
    const TrgViewClass& Class() const override { return StaticClass(); }
};

// A page "Options" with an edit box, a check box, a combo box, and OK and Cancel buttons.
class DialogPageRunnerTest : public DialogTest {
protected:
    // Forcing widgets makes the runner open a real modal window that the hook can answer.
    // DialogTest's TearDown switches this back off after each test. The off-screen test below also
    // switches it off itself, to reach the case where no window can be shown.
    void SetUp() override {
        DialogTest::SetUp();
        gui::setForceWidgets(true);
        page_ = &AddDialogPage(report_, "Options");
        page_->Caption = "Report options";
        edit_ = &AddControl<TrgStdControl>(*page_, "TrgEditControl", "Edit1", 8, 8);
        check_ = &AddControl<TrgStdControl>(*page_, "TrgCheckBoxControl", "CheckBox1", 8, 40);
        combo_ = &AddControl<TrgStdControl>(*page_, "TrgComboBoxControl", "ComboBox1", 8, 70);
        // Each item is a script string literal with a shown part and a value part, split by ';'.
        // With STYLE set to 3, TEXT reads back the value part. Choosing index 1 therefore gives
        // 'PAR', and the answer 'mow' matches 'MOW'.
        combo_->DoMethod("ITEMS.ADD", Value::string("'Moscow;MOW'"));
        combo_->DoMethod("ITEMS.ADD", Value::string("'Paris;PAR'"));
        combo_->SetPropValue("STYLE", Value::integer(3));
        ok_ = &AddControl<TrgButtonControl>(*page_, "TrgButtonControl", "OkButton", 8, 100);
        // A button with MODALRESULT 1 ends the page as Completed. The Cancel button below carries
        // 2, which ends it as Cancelled. The tests check both outcomes.
        ok_->SetPropValue("MODALRESULT", Value::integer(1));
        cancel_ =
            &AddControl<TrgButtonControl>(*page_, "TrgButtonControl", "CancelButton", 90, 100);
        cancel_->SetPropValue("MODALRESULT", Value::integer(2));
    }

    // Shows the page with `answer` run on its window once it is up; counts the windows.
    DialogPageResult show(const std::function<void(QWidget&)>& answer,
                          const DialogAnswers& answers = DialogAnswers()) {
        // The hook lives only for this call. For each modal window that starts, it raises the
        // counter and runs the caller's answer on that window. A page decided without a window
        // never fires it, so windowsShown_ stays the same.
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            ++windowsShown_;
            answer(*window);
        });
        return ShowDialogPage(report_, *page_, answers);
    }

    // Casts the control's widget, without any check, to the Qt class the caller names. The caller
    // must know which widget the kind makes, for example QLineEdit for an edit box or QCheckBox
    // for a check box.
    template <class Widget>
    static Widget& widgetOf(TrgStdControl& control) {
        return *static_cast<Widget*>(control.Widget());
    }

    TrgReport report_;
    TrgPage* page_ = nullptr;
    TrgStdControl* edit_ = nullptr;
    TrgStdControl* check_ = nullptr;
    TrgStdControl* combo_ = nullptr;
    TrgButtonControl* ok_ = nullptr;
    TrgButtonControl* cancel_ = nullptr;
    int windowsShown_ = 0;
};

// The activation script fills the edit box before the window appears, so the hook reads 'preset'.
// Then it types, checks, picks and presses OK. OK's click script copies the typed 'Smith' into a
// global, which is read back after the page closes.
TEST_F(DialogPageRunnerTest, OkLeavesTheEnteredValuesReadableByName) {
    page_->Script = {"Edit1.Text := 'preset'"};
    ok_->Script = {"Pressed := Edit1.Text"};
    QString shownText;
    QString title;
    const DialogPageResult result = show([&](QWidget& window) {
        title = window.windowTitle();
        shownText = widgetOf<QLineEdit>(*edit_).text();
        widgetOf<QLineEdit>(*edit_).setText("Smith");
        widgetOf<QCheckBox>(*check_).click();
        widgetOf<QComboBox>(*combo_).setCurrentIndex(1);
        widgetOf<QPushButton>(*ok_).click();
    });
    EXPECT_EQ(result, DialogPageResult::Completed);
    EXPECT_EQ(windowsShown_, 1);
    EXPECT_EQ(title, QString("Report options"));
    EXPECT_EQ(shownText, QString("preset"));  // the activation script ran before the window
    EXPECT_EQ(edit_->GetPropValue("TEXT"), Value::string("Smith"));
    EXPECT_EQ(check_->GetPropValue("CHECKED"), Value::boolean(true));
    EXPECT_EQ(combo_->GetPropValue("TEXT"), Value::string("PAR"));
    EXPECT_EQ(Engine().GlobalVariables().GetVariable("Pressed"), Value::string("Smith"));
    // The widgets are back on the hidden host window; the engine is out of print mode.
    EXPECT_TRUE(IsDialogHostWindow(edit_->Widget()->parentWidget()));
    // Both are checked after the run: a page shown on its own leaves the engine out of print mode
    // and with no build control set.
    EXPECT_FALSE(Engine().PrintMode);
    EXPECT_EQ(Engine().BuildControl, nullptr);
}

// Each of the four ways ends one showing, and each call to show installs a fresh hook. The counter
// totalling four therefore means the four showings opened four windows between them.
TEST_F(DialogPageRunnerTest, EveryWayOfCancellingReportsACancelledPage) {
    const std::pair<const char*, std::function<void(QWidget&)>> ways[] = {
        {"Cancel button", [&](QWidget&) { widgetOf<QPushButton>(*cancel_).click(); }},
        {"Escape",
         [&](QWidget& window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&window, &escape);
         }},
        {"close box", [&](QWidget& window) { window.close(); }},
        {"MODALRESULT := 2 in a click script",
         [&](QWidget&) {
             // A new script with ScriptPrepared cleared makes the edit box prepare and run it on
             // its next click. Here the click is a left-button release sent straight to the
             // widget, and setting ModalResult to 2 ends the page as cancelled.
             edit_->Script = {"ModalResult := 2"};
             edit_->ScriptPrepared = false;
             QMouseEvent click(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3),
                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(edit_->Widget(), &click);
         }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        EXPECT_EQ(show(way), DialogPageResult::Cancelled);
    }
    EXPECT_EQ(windowsShown_, 4);
}

// An activation script that sets ModalResult decides the page before any window appears. 2 gives
// Cancelled and 1 gives Completed, and the hook must never fire.
TEST_F(DialogPageRunnerTest, ActivationScriptModalResultDecidesWithoutAWindow) {
    page_->Script = {"ModalResult := 2"};
    EXPECT_EQ(show([](QWidget&) { ADD_FAILURE() << "no window expected"; }),
              DialogPageResult::Cancelled);
    page_->Script = {"ModalResult := 1"};
    EXPECT_EQ(show([](QWidget&) { ADD_FAILURE() << "no window expected"; }),
              DialogPageResult::Completed);
    EXPECT_EQ(windowsShown_, 0);
}

// There are two pages that show nothing. One holds only the non-visual test component; the other
// is marked not visible. Each still runs its activation script and reports Completed without
// starting a window. The script's integer literal comes back from the globals as a real.
TEST_F(DialogPageRunnerTest, PagesWithoutVisibleControlsOrHiddenRunTheirScriptOnly) {
    TrgReport report;
    TrgPage& components = AddDialogPage(report, "Data");
    components.Objects.Add(std::make_unique<TestTableComponent>()).SetName("Table1");
    components.Script = {"DataRan := 1"};
    page_->Visible = false;
    page_->Script = {"HiddenRan := 1"};
    gui::ScopedModalStartedHook hook([&](QWidget*) { ADD_FAILURE() << "no window expected"; });
    EXPECT_EQ(ShowDialogPage(report, components), DialogPageResult::Completed);
    EXPECT_EQ(ShowDialogPage(report_, *page_), DialogPageResult::Completed);
    EXPECT_EQ(Engine().GlobalVariables().GetVariable("DataRan"), Value::real(1));
    EXPECT_EQ(Engine().GlobalVariables().GetVariable("HiddenRan"), Value::real(1));
}

// Script errors come out as DialogPageError whose message starts with the page name. A control's
// error adds the control name as well, giving 'Options: OkButton: '. The first case fails before
// any window opens; the second opens one and fails on the click. Afterwards the OK widget is back
// on the host window even though the click threw.
TEST_F(DialogPageRunnerTest, ScriptErrorsNameThePageOrTheControl) {
    page_->Script = {"begin x := end"};
    try {
        show([](QWidget&) { ADD_FAILURE() << "no window expected"; });
        ADD_FAILURE() << "no error";
    } catch (const DialogPageError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Options: ", 0), 0u) << error.what();
    }
    page_->Script.clear();
    ok_->Script = {"begin y := end"};
    try {
        show([&](QWidget&) { widgetOf<QPushButton>(*ok_).click(); });
        ADD_FAILURE() << "no error";
    } catch (const DialogPageError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Options: OkButton: ", 0), 0u) << error.what();
    }
    EXPECT_EQ(windowsShown_, 1);
    EXPECT_TRUE(IsDialogHostWindow(ok_->Widget()->parentWidget()));
}

TEST_F(DialogPageRunnerTest, WithoutADisplayThePageNeedsItsAnswersBeforehand) {
    // Without forced widgets no window can be shown, so the page must be answered ahead. The error
    // names the page and lists the controls still lacking answers, in page order and separated by
    // commas.
    gui::setForceWidgets(false);  // the off-screen platform: nobody sees a window
    try {
        ShowDialogPage(report_, *page_);
        ADD_FAILURE() << "no error";
    } catch (const DialogPageError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Options"), std::string::npos) << message;
        EXPECT_NE(message.find("Edit1, CheckBox1, ComboBox1"), std::string::npos) << message;
    }

    DialogAnswers answers;
    // Names match case-insensitively: 'edit1' answers Edit1. The check box takes 'yes'. The combo
    // takes an item's value part in any case and stores the item's own spelling, 'MOW'.
    answers.Set("edit1", "Jones");
    answers.Set("CheckBox1", "yes");
    answers.Set("ComboBox1", "mow");  // a lookup item by its value part
    EXPECT_EQ(ShowDialogPage(report_, *page_, answers), DialogPageResult::Completed);
    EXPECT_EQ(edit_->GetPropValue("TEXT"), Value::string("Jones"));
    EXPECT_EQ(check_->GetPropValue("CHECKED"), Value::boolean(true));
    EXPECT_EQ(combo_->GetPropValue("TEXT"), Value::string("MOW"));

    // An answer the control cannot take throws. Here that is 'maybe' for the check box, and
    // 'Berlin', which matches no combo item.
    answers.Set("CheckBox1", "maybe");
    EXPECT_THROW(ShowDialogPage(report_, *page_, answers), DialogPageError);
    answers.Set("CheckBox1", "no");
    answers.Set("ComboBox1", "Berlin");
    EXPECT_THROW(ShowDialogPage(report_, *page_, answers), DialogPageError);
}

// With a display available, answers given ahead fill their widgets before the window is shown. The
// hook then sees 'given' already in the edit box and only has to press OK.
TEST_F(DialogPageRunnerTest, PartialAnswersFillTheWindowThatIsShown) {
    DialogAnswers answers;
    answers.Set("Edit1", "given");
    QString shownText;
    EXPECT_EQ(show(
                  [&](QWidget&) {
                      shownText = widgetOf<QLineEdit>(*edit_).text();
                      widgetOf<QPushButton>(*ok_).click();
                  },
                  answers),
              DialogPageResult::Completed);
    EXPECT_EQ(shownText, QString("given"));
}

// Inside the shown page, the activation script's Left and Width move the real widget, to 150 and
// 60. After the page closes, SetPropValue changes only the object's field and leaves the widget's
// geometry where it was.
TEST_F(DialogPageRunnerTest, ScriptsMoveWidgetsOnlyWhileThePageIsShown) {
    page_->Script = {"begin Edit1.Left := 150; Edit1.Width := 60 end"};
    QRect shownAt;
    show([&](QWidget&) {
        shownAt = edit_->Widget()->geometry();
        widgetOf<QPushButton>(*ok_).click();
    });
    EXPECT_EQ(shownAt.left(), 150);
    EXPECT_EQ(shownAt.width(), 60);
    // Outside print mode the object's fields change, the widget stays where it was.
    const QRect before = edit_->Widget()->geometry();
    edit_->SetPropValue("LEFT", Value::integer(5));
    EXPECT_EQ(edit_->Left, 5);
    EXPECT_EQ(edit_->Widget()->geometry(), before);
}

// The two radio buttons are added to the same page. On the shared host window both can be checked
// at once. Once the page is shown they exclude each other, and OK writes the new states back to
// the objects.
TEST_F(DialogPageRunnerTest, RadioButtonsExcludeEachOtherOnTheirPageOnly) {
    auto& first = AddControl<TrgStdControl>(*page_, "TrgRadioButtonControl", "Radio1", 200, 8);
    auto& second = AddControl<TrgStdControl>(*page_, "TrgRadioButtonControl", "Radio2", 200, 30);
    // On the hidden host window, where every page's controls stand, both stay checked.
    first.SetPropValue("CHECKED", Value::boolean(true));
    second.SetPropValue("CHECKED", Value::boolean(true));
    EXPECT_EQ(first.GetPropValue("CHECKED"), Value::boolean(true));
    show([&](QWidget&) {
        // Unchecking the second first means the click below checks it, which in turn unchecks the
        // first.
        second.SetPropValue("CHECKED", Value::boolean(false));
        static_cast<QAbstractButton*>(second.Widget())->click();  // the user picks the second
        widgetOf<QPushButton>(*ok_).click();
    });
    EXPECT_EQ(first.GetPropValue("CHECKED"), Value::boolean(false));
    EXPECT_EQ(second.GetPropValue("CHECKED"), Value::boolean(true));
}

// With STYLE set to 2 and item 0 chosen, a Delete key press sent to the combo clears the choice.
// OK then stores index -1 and empty text.
TEST_F(DialogPageRunnerTest, DeleteClearsTheSelectionOfADropDownList) {
    combo_->SetPropValue("STYLE", Value::integer(2));
    combo_->SetPropValue("ITEMINDEX", Value::integer(0));
    show([&](QWidget&) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(combo_->Widget(), &del);
        widgetOf<QPushButton>(*ok_).click();
    });
    EXPECT_EQ(combo_->GetPropValue("ITEMINDEX"), Value::integer(-1));
    EXPECT_EQ(combo_->GetPropValue("TEXT"), Value::string(""));
}

// A second, printable page gets a title band and a memo that reads Edit1.Text. With building and
// dialog pages installed, Prepare asks the dialog page first. Cancelling makes Prepare return
// false with no pages built; OK gives one built page. Afterwards the design's Edit1 still holds
// its default text.
TEST_F(DialogPageRunnerTest, ABuildAsksItsDialogPagesFirstAndACancelBuildsNothing) {
    TrgPage& sheet = report_.Pages.Add();
    sheet.Name = "Page2";
    auto& title = sheet.Objects.Add(CreateObject(kObjectKindBand, ""));
    title.SetName("Title");
    title.FrameTyp = 0;  // a title band
    title.Width = 700;
    title.Height = 20;
    auto& text = sheet.Objects.Add(CreateObject(kObjectKindMemo, ""));
    text.SetName("Customer");
    text.Width = 300;
    text.Height = 16;
    text.Memo = {"Customer: [Edit1.Text]"};
    page_->Script = {"Edit1.Text := ''"};
    InstallReportBuilding();
    InstallDialogPages();
    gui::PromptRecorder user;  // a message box would be a failed build

    // The build's own copy of the design shows the window: its controls are found by name.
    const auto press = [](QWidget& window, const char* button) {
        // The window belongs to the build's copy of the design, so widgets are found through the
        // window rather than through edit_ and ok_. That means the first line edit, and the push
        // buttons whose caption matches.
        window.findChild<QLineEdit*>()->setText("Smith");
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == button) candidate->click();
    };
    // The captions are set so that press can tell the two buttons apart by their text.
    cancel_->SetPropValue("CAPTION", Value::string("Cancel"));
    ok_->SetPropValue("CAPTION", Value::string("OK"));
    {
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            ++windowsShown_;
            press(*window, "Cancel");
        });
        EXPECT_FALSE(report_.Prepare());
        EXPECT_EQ(report_.EMFPages.Count(), 0);
    }
    {
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            ++windowsShown_;
            press(*window, "OK");
        });
        EXPECT_TRUE(report_.Prepare());
        EXPECT_EQ(report_.EMFPages.Count(), 1);
    }
    EXPECT_EQ(windowsShown_, 2);
    // The recorder stays empty, which means neither build raised a message box.
    EXPECT_TRUE(user.messageBoxes().empty());
    // The design is as it was before the builds.
    EXPECT_EQ(report_.Pages[0].FindObject("Edit1")->GetPropValue("TEXT"), Value::string("Edit"));
    // Sets an empty runner, taking back what InstallDialogPages put in place for the builds above.
    SetDialogPageRunner({});
}

// Clicking a control while no page is shown runs none of its script. The global is never created,
// so IndexOf returns -1.
TEST_F(DialogPageRunnerTest, ClicksOutsideADialogRunNoScript) {
    ok_->Script = {"Clicked := 1"};
    widgetOf<QPushButton>(*ok_).click();
    EXPECT_EQ(Engine().GlobalVariables().IndexOf("Clicked"), -1);
}

}  // namespace
}  // namespace orvane
