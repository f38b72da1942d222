// PrintFormTest.cpp: the print dialog, driven offscreen over a scripted printing device: the
// printer list and the selection it makes (undone by Cancel), and the print request read from
// the page range, copies, collation and parity controls, or from the report's defaults when no
// dialog is shown.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/TrgPrintForm.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "tests/engine/core/TestPrinterDevice.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// Counts the driver's properties dialogs, or fails them as a printer that cannot be opened.
class PropertiesDevice : public TestPrinterDevice {
public:
    using TestPrinterDevice::TestPrinterDevice;
    // Counts only the calls that succeed. The test that clicks Properties once expects this to be
    // 1.
    int propertiesShown = 0;
    // When set, the override throws before counting. The dialog is expected to show the
    // exception's text in a message box captioned "Error" and to stay open.
    bool propertiesFail = false;
    void ShowDocumentProperties() override {
        if (propertiesFail) throw std::runtime_error("the printer cannot be opened");
        ++propertiesShown;
    }
};

class PrintFormTest : public ::testing::Test {
protected:
    // The engine is reset before its printer is used. The device selects printer 1 before it is
    // attached, so each dialog opens with the second entry (index 1) current.
    void SetUp() override {
        ResetEngine();
        device.SelectPrinter(1);
        printer().AttachPrinter(&device);
    }
    // Pairs with ResetEngine in SetUp, so each test starts from a fresh engine.
    void TearDown() override { FinalizeEngine(); }

    static TrgPrinter& printer() { return Engine().GlobalPrinter(); }

    // Runs AskPrintRequest with `act` working the dialog once it shows; what it returned.
    bool ask(TrgPrintRequest& request, const std::function<void(TrgPrintForm&)>& act,
             std::int32_t currentPage = 1) {
        // The hook runs once the modal dialog has started and stays installed until ask returns. A
        // failed ASSERT in it returns only from the hook, so `act` is skipped.
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgPrintForm*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        // Returns true when the dialog ends with OK, and false when it is cancelled or closed, as
        // the tests below expect.
        return AskPrintRequest(report, currentPage, request);
    }

    // Sends a synthetic left-button event at point (2, 2) inside the label, with the matching
    // global position. It is a press by default; passing MouseButtonDblClick sends a double click.
    static void clickLabel(QLabel* label, QEvent::Type type = QEvent::MouseButtonPress) {
        QMouseEvent event(type, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    }

    // Three system printers. The engine's list holds a fourth entry, the virtual printer, which
    // the dialog does not show.
    PropertiesDevice device{{"Laser", "Inkjet", "Plotter"}};
    TrgReport report;
};

TEST_F(PrintFormTest, ListsTheSystemPrintersAndSelectsTheChosenOne) {
    TrgPrintRequest request;
    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        EXPECT_EQ(form.windowTitle().toStdString(), "Print");
        EXPECT_EQ(form.GroupBox1->title().toStdString(), "Printer");
        EXPECT_EQ(form.PropButton->text().toStdString(), "Properties");
        EXPECT_EQ(form.Button1->text().toStdString(), "OK");
        EXPECT_EQ(form.Button2->text().toStdString(), "Cancel");
        // The dialog is at least 485 by 226 and cannot be resized, since its minimum and maximum
        // sizes are equal.
        EXPECT_GE(form.width(), 485);
        EXPECT_GE(form.height(), 226);
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
        EXPECT_EQ(form.PB1->size(), QSize(92, 53));

        // The virtual printer, last of the engine's list, is not offered.
        ASSERT_EQ(printer().PrinterNames.size(), 4u);
        // Only the three system printers appear, each with a non-null icon and in the engine's
        // order.
        ASSERT_EQ(form.CB1->count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form.CB1->itemText(i).toStdString(), printer().PrinterNames[i]);
            EXPECT_FALSE(form.CB1->itemIcon(i).isNull());
        }
        EXPECT_EQ(form.CB1->currentIndex(), 1);

        // Changing the combo box selects the printer at once, in both the engine and the device,
        // before OK is pressed.
        form.CB1->setCurrentIndex(2);
        EXPECT_EQ(printer().CurrentPrinter, 2);
        EXPECT_EQ(device.SelectedPrinter(), 2);

        form.PropButton->click();
        EXPECT_EQ(device.propertiesShown, 1);
        form.Button1->click();
    }));
    // OK keeps the printer chosen.
    EXPECT_EQ(printer().CurrentPrinter, 2);
    EXPECT_EQ(device.SelectedPrinter(), 2);
}

TEST_F(PrintFormTest, ClosedWithoutOkSelectsThePrinterSelectedBefore) {
    // Cancel and the close box must both undo the selection made in the dialog.
    const std::function<void(TrgPrintForm&)> closings[] = {
        [](TrgPrintForm& form) { form.Button2->click(); },
        [](TrgPrintForm& form) { form.close(); },  // the close box
    };
    for (const auto& close : closings) {
        // The printer is reselected on each pass, so both closings start from the same state.
        printer().SelectPrinter(1);
        TrgPrintRequest request;
        // A sentinel value: it must survive the closing, showing that a dialog ended without OK
        // writes nothing to the request.
        request.PageList = "untouched";
        EXPECT_FALSE(ask(request, [&](TrgPrintForm& form) {
            form.CB1->setCurrentIndex(0);
            EXPECT_EQ(printer().CurrentPrinter, 0);
            close(form);
        }));
        EXPECT_EQ(request.PageList, "untouched");
        EXPECT_EQ(printer().CurrentPrinter, 1);
        EXPECT_EQ(device.SelectedPrinter(), 1);
    }

    // With the virtual printer selected the list shows the system's selected printer, which
    // a print job would use; Cancel leaves both as they were.
    printer().SelectPrinter(printer().VirtualPrinter);
    ASSERT_EQ(device.SelectedPrinter(), 1);
    TrgPrintRequest request;
    EXPECT_FALSE(ask(request, [&](TrgPrintForm& form) {
        EXPECT_EQ(form.CB1->currentIndex(), 1);
        form.CB1->setCurrentIndex(2);
        EXPECT_EQ(device.SelectedPrinter(), 2);
        form.Button2->click();
    }));
    // After Cancel the engine still has the virtual printer selected, and the device is back on 1.
    EXPECT_TRUE(printer().IsVirtualPrinterSelected());
    EXPECT_EQ(device.SelectedPrinter(), 1);
}

TEST_F(PrintFormTest, PageRangeGivesAllPagesTheCurrentPageOrThePagesTyped) {
    // `choice` is a pointer to a radio-button member, so a single loop can click each of the three
    // buttons.
    const struct {
        QRadioButton* TrgPrintForm::*choice;
        const char* typed;
        const char* pageList;
    } cases[] = {
        {&TrgPrintForm::RB1, "2-4", ""},
        {&TrgPrintForm::RB2, "2-4", "7"},
        {&TrgPrintForm::RB3, "1,3,5-12", "1,3,5-12"},
    };
    for (const auto& c : cases) {
        TrgPrintRequest request;
        EXPECT_TRUE(ask(
            request,
            [&](TrgPrintForm& form) {
                // RB1 is checked by default whenever the dialog opens.
                EXPECT_TRUE(form.RB1->isChecked());
                form.E2->setText(c.typed);
                (form.*c.choice)->click();
                form.Button1->click();
            },
            7));
        EXPECT_EQ(request.PageList, c.pageList) << c.typed;
    }
}

TEST_F(PrintFormTest, EnteringOrTypingPagesChoosesThem) {
    TrgPrintRequest request;
    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        // Off screen a window gets focus once it is activated.
        form.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(form.isActiveWindow());
        // E1, the copies field, takes focus first. Clicking RB3 moves focus to E2, the page field.
        EXPECT_TRUE(form.E1->hasFocus());
        form.RB3->click();
        EXPECT_TRUE(form.E2->hasFocus());

        // Giving E2 focus checks RB3, even after RB2 was clicked.
        form.RB2->click();
        form.E1->setFocus();
        form.E2->setFocus();
        EXPECT_TRUE(form.RB3->isChecked());

        form.RB1->click();
        // Typing into E2 also checks RB3. The field was empty, so the request's list becomes "5".
        QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
        QApplication::sendEvent(form.E2, &key);
        EXPECT_TRUE(form.RB3->isChecked());
        form.Button1->click();
    }));
    EXPECT_EQ(request.PageList, "5");
}

TEST_F(PrintFormTest, CopiesStepByOneAndNeverBelowOne) {
    report.DefaultCopies = 3;
    TrgPrintRequest request;
    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        // The field starts from the report's DefaultCopies. Five steps down from 4 stop at 1, not
        // at -1.
        EXPECT_EQ(form.E1->text().toStdString(), "3");
        form.rgSpeedButton1->click();
        EXPECT_EQ(form.E1->text().toStdString(), "4");
        for (int i = 0; i < 5; ++i) form.rgSpeedButton2->click();
        EXPECT_EQ(form.E1->text().toStdString(), "1");
        // What is no copy count steps from one.
        form.E1->setText("many");
        form.rgSpeedButton1->click();
        EXPECT_EQ(form.E1->text().toStdString(), "2");
        // At the int32 maximum a step up leaves the value unchanged instead of overflowing.
        form.E1->setText("2147483647");
        form.rgSpeedButton1->click();
        EXPECT_EQ(form.E1->text().toStdString(), "2147483647");
        form.E1->setText("5");
        form.Button1->click();
    }));
    EXPECT_EQ(request.Copies, 5);

    // A copy count the dialog cannot print counts as one copy.
    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        // "0" is not a valid copy count, so the request gets 1.
        form.E1->setText("0");
        form.Button1->click();
    }));
    EXPECT_EQ(request.Copies, 1);

    // A report asking for no copies shows one.
    report.DefaultCopies = 0;
    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        EXPECT_EQ(form.E1->text().toStdString(), "1");
        form.Button1->click();
    }));
}

TEST(PrintFormCopies, WholeNumbersFromOneCountOthersAreOneCopy) {
    const struct {
        const char* text;
        std::int32_t copies;
    } cases[] = {{"1", 1},   {" 12 ", 12},     {"2147483647", 2147483647},
                 {"", 1},    {"0", 1},         {"-3", 1},
                 {"2.5", 1}, {"3x", 1},        {"+4", 1},
                 {"abc", 1}, {"2147483648", 1}};
    // Only optionally spaced, unsigned decimal digits from 1 to 2147483647 are taken as the count.
    // For example, " 12 " gives 12, while "+4", "2.5" and "2147483648" each give 1.
    for (const auto& c : cases) EXPECT_EQ(CopiesFromText(c.text), c.copies) << c.text;
}

TEST_F(PrintFormTest, CollationAndParityAreRead) {
    report.DefaultCollate = false;
    TrgPrintRequest request;
    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        EXPECT_FALSE(form.CollateCB->isChecked());
        // The PB1 image must change with collation. Its appearance before and after the toggle is
        // compared.
        const QImage uncollated = form.PB1->grab().toImage();
        // Clicking Label3 toggles CollateCB, just as clicking the box itself would.
        clickLabel(form.Label3);
        EXPECT_TRUE(form.CollateCB->isChecked());
        const QImage collated = form.PB1->grab().toImage();
        EXPECT_NE(collated, uncollated);
        // A double click is two clicks.
        clickLabel(form.Label3);
        // A press followed by a double-click event toggles twice, so the box ends up checked
        // again.
        clickLabel(form.Label3, QEvent::MouseButtonDblClick);
        EXPECT_TRUE(form.CollateCB->isChecked());

        // Index 0 prints all pages, index 1 odd pages and index 2 even pages, as the two requests
        // below show.
        ASSERT_EQ(form.CB2->count(), 3);
        EXPECT_EQ(form.CB2->currentIndex(), 0);
        EXPECT_EQ(form.CB2->itemText(1).toStdString(), "Odd pages");
        form.CB2->setCurrentIndex(2);
        form.Button1->click();
    }));
    EXPECT_TRUE(request.Collate);
    EXPECT_EQ(request.Parity, TrgPageParity::PrintEven);

    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        form.CollateCB->setChecked(false);
        form.CB2->setCurrentIndex(1);
        form.Button1->click();
    }));
    EXPECT_FALSE(request.Collate);
    EXPECT_EQ(request.Parity, TrgPageParity::PrintOdd);
}

TEST_F(PrintFormTest, WithoutThePrintDialogTheDefaultsArePrinted) {
    report.ShowPrintDialog = false;
    report.DefaultCopies = 4;
    report.DefaultCollate = false;
    TrgPrintRequest request;
    request.PageList = "2";
    request.Parity = TrgPageParity::PrintOdd;
    int shown = 0;
    // Any dialog that did appear would be cancelled, making the call return false. `shown` proves
    // that none started.
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        ++shown;
        gui::endModal(window, gui::mrCancel);
    });
    EXPECT_TRUE(AskPrintRequest(report, 3, request));
    EXPECT_EQ(shown, 0);
    // Fields set before the call are overwritten from the report: all pages, all parities, and its
    // default copies and collation.
    EXPECT_EQ(request.PageList, "");
    EXPECT_EQ(request.Copies, 4);
    EXPECT_FALSE(request.Collate);
    EXPECT_EQ(request.Parity, TrgPageParity::PrintAll);

    // A negative default is printed as one copy.
    report.DefaultCopies = -2;
    EXPECT_TRUE(AskPrintRequest(report, 3, request));
    EXPECT_EQ(request.Copies, 1);
}

TEST_F(PrintFormTest, APrinterThatFailsIsReportedAndTheDialogStays) {
    device.propertiesFail = true;
    std::vector<std::string> messages;
    // Records each message box as "caption: text" and answers OK, so no real box blocks the test.
    gui::ScopedMessageBoxHandler messageBoxes([&](const gui::MessageBoxRequest& box) {
        messages.push_back(box.caption + ": " + box.text);
        return gui::IDOK;
    });
    TrgPrintRequest request;
    EXPECT_TRUE(ask(request, [&](TrgPrintForm& form) {
        form.PropButton->click();
        // The exception from the properties dialog is reported, but the print dialog stays open,
        // and OK still returns true.
        EXPECT_TRUE(form.isVisible());
        form.Button1->click();
    }));
    EXPECT_EQ(messages, std::vector<std::string>{"Error: the printer cannot be opened"});
}

}  // namespace
}  // namespace orvane::testing
