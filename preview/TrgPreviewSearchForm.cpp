// TrgPreviewSearchForm.cpp: the preview's "Find text" dialog.
#include "preview/TrgPreviewSearchForm.h"

#include "platform/gui/Application.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {
namespace {

// Fetches a text through the locale, so a host's replacement is shown in place of the table's own
// text, and reads the returned std::string as UTF-8 into a QString.
QString stringOf(int id) { return QString::fromStdString(resources::RgLocale().LoadStr(id)); }

}  // namespace

// Builds the layout from top to bottom: the caption and the text field, then the options and
// origin group boxes side by side, then the OK and Cancel row.
TrgPreviewSearchForm::TrgPreviewSearchForm() {
    using namespace resources;
    setWindowTitle(stringOf(kStrFindDlgCaption));
    setMinimumSize(262, 158);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(stringOf(kStrFindDlgTextToFind), this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // Gives the label's mnemonic, if its text has one, to the text field.
    Label1->setBuddy(Edit1);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);

    auto* groups = new QHBoxLayout();
    auto* options = new QGroupBox(stringOf(kStrFindDlgOptions), this);
    options->setObjectName("GroupBox1");
    auto* optionsLayout = new QVBoxLayout(options);
    CB1 = new QCheckBox(stringOf(kStrFindDlgCaseSensitive), options);
    CB1->setObjectName("CB1");
    optionsLayout->addWidget(CB1);
    optionsLayout->addStretch();
    auto* origin = new QGroupBox(stringOf(kStrFindDlgOrigin), this);
    origin->setObjectName("GroupBox2");
    auto* originLayout = new QVBoxLayout(origin);
    RB1 = new QRadioButton(stringOf(kStrFindDlg1stPage), origin);
    RB1->setObjectName("RB1");
    // The two radio buttons share the origin box as parent, so Qt keeps them exclusive: checking
    // either one unchecks the other.
    RB1->setChecked(true);
    RB2 = new QRadioButton(stringOf(kStrFindDlgCurrentPage), origin);
    RB2->setObjectName("RB2");
    originLayout->addWidget(RB1);
    originLayout->addWidget(RB2);
    groups->addWidget(options);
    groups->addWidget(origin);
    layout->addLayout(groups);

    const gui::DialogButtons buttons = gui::addOkCancelRow(
        *this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "Button1", "Button2");
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
    // The text field has the focus, its text selected, whenever the dialog shows.
    QTimer::singleShot(0, Edit1, [this] {
        Edit1->setFocus();
        Edit1->selectAll();
    });
}

bool AskSearch(TrgSearchRequest& request) {
    // A widget may be built only while an application object exists, so this comes before the
    // form.
    gui::ensureApplication();
    TrgPreviewSearchForm form;
    form.Edit1->setText(QString::fromStdString(request.Text));
    form.CB1->setChecked(request.CaseSensitive);
    (request.FromFirstPage ? form.RB1 : form.RB2)->setChecked(true);
    // On Cancel, `request` is returned unchanged.
    if (gui::runModal(&form) != gui::mrOk) return false;
    request.Text = form.Edit1->text().toStdString();
    request.CaseSensitive = form.CB1->isChecked();
    // Only RB1 is read, because the two buttons are exclusive and one of them is always checked.
    request.FromFirstPage = form.RB1->isChecked();
    return true;
}

}  // namespace orvane
