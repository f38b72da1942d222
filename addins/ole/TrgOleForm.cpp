// TrgOleForm.cpp: the embedded-document object's editor window.
#include "addins/ole/TrgOleForm.h"

#include "addins/ole/OlePackage.h"
#include "addins/ole/OlePresentation.h"
#include "designer/editors/TrgPicturePreview.h"
#include "platform/compound/CompoundFileError.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace orvane {
namespace {

using namespace resources;

QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// Fixed size of the picture label; the state text below wraps at the same width, and the thumbnail
// is made 8 pixels smaller each way (232 by 180 minus 8 is 232 by 172) so it sits inside the
// label's frame.
constexpr QSize kPictureSize(240, 180);

}  // namespace

// Works on its own copy of the document, so the caller's value changes only when EditOleDocument
// copies the result back; showDocument at the end makes the first view match the document it was
// given.
TrgOleForm::TrgOleForm(std::optional<TrgOleDocument> document, QWidget* parent)
    : QDialog(parent), document_(std::move(document)) {
    setWindowTitle(stringOf(kStrOleCaption));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout();
    PictureLabel = new QLabel(this);
    PictureLabel->setObjectName("PictureL");
    PictureLabel->setFixedSize(kPictureSize);
    PictureLabel->setAlignment(Qt::AlignCenter);
    PictureLabel->setFrameShape(QFrame::Box);
    // Grey around the picture, so that a white page shows its edges.
    PictureLabel->setStyleSheet(QStringLiteral("background: #e4e4e4"));
    left->addWidget(PictureLabel);
    StateLabel = new QLabel(this);
    StateLabel->setObjectName("StateL");
    StateLabel->setWordWrap(true);
    StateLabel->setMaximumWidth(kPictureSize.width());
    left->addWidget(StateLabel);
    left->addStretch();
    layout->addLayout(left);

    auto* buttons = new QVBoxLayout();
    InsertButton = new QPushButton(stringOf(kStrOleInsert), this);
    InsertButton->setObjectName("InsertB");
    EditButton = new QPushButton(stringOf(kStrOleEdit), this);
    EditButton->setObjectName("EditB");
    CloseButton = new QPushButton(stringOf(kStrOleClose), this);
    CloseButton->setObjectName("CloseB");
    // As the default button, Close is what Enter presses, so Enter accepts the window with
    // whatever it shows.
    CloseButton->setDefault(true);
    buttons->addWidget(InsertButton);
    buttons->addWidget(EditButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    // Insert goes through the file dialog, Edit only shows a message, and only Close accepts;
    // Escape or the close box reject, which EditOleDocument reads as no change.
    QObject::connect(InsertButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    QObject::connect(EditButton, &QPushButton::clicked, this, [this] { EditDocument(); });
    QObject::connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    showDocument();
}

bool TrgOleForm::InsertFile(const std::string& fileName) {
    try {
        // The assignment happens only if PackageDocumentOfFile returns, so a throw leaves
        // document_ as it was and the view is not refreshed.
        document_ = PackageDocumentOfFile(fileName);
    } catch (const std::exception& error) {
        gui::messageBox(error.what(), RgLocale().LoadStr(kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
        return false;
    }
    showDocument();
    return true;
}

void TrgOleForm::EditDocument() {
    gui::messageBox(RgLocale().LoadStr(kStrOleEditingAnEmbeddedDocument),
                    RgLocale().LoadStr(kStrOleCaption), gui::MB_OK | gui::MB_ICONINFORMATION);
}

// The filter shows every file; an empty name means the dialog was cancelled, and nothing happens.
void TrgOleForm::chooseFile() {
    const QString fileName =
        QFileDialog::getOpenFileName(this, stringOf(kStrOleInsertAFileAs), QString(),
                                     QStringLiteral("%1 (*)").arg(stringOf(kStrAllFiles)));
    if (!fileName.isEmpty()) InsertFile(fileName.toStdString());
}

// Clears the old picture first, so no document or a damaged one never leaves a previous thumbnail
// shown. The state text is then one of four: no document, no presentation, the package's label, or
// empty for a document that is not a package.
void TrgOleForm::showDocument() {
    EditButton->setEnabled(document_.has_value());
    PictureLabel->clear();
    if (!document_) {
        StateLabel->setText(stringOf(kStrOleNoEmbeddedDocument));
        return;
    }
    try {
        const image::Picture picture =
            ReadOlePresentation(document_->Storage, document_->DrawAspect);
        // The thumbnail is set even for an empty picture; only the state text tells that case
        // apart.
        PictureLabel->setPixmap(PictureThumbnail(picture, kPictureSize - QSize(8, 8)));
        if (picture.isEmpty()) StateLabel->setText(stringOf(kStrOleTheDocumentHasNo));
        else if (const auto package = PackageOfStorage(document_->Storage))
            StateLabel->setText(QString::fromStdString(package->Label));
        else StateLabel->setText(QString());
    } catch (const compound::CompoundFileError& error) {
        // A storage error turns into the localized message with every "%s" replaced by the error's
        // text; other exception types are not caught here.
        QString text = stringOf(kStrOleTheEmbeddedDocumentIs);
        text.replace(QStringLiteral("%s"), QString::fromUtf8(error.what()));
        StateLabel->setText(text);
    }
}

bool EditOleDocument(QWidget* parent, std::optional<TrgOleDocument>& document) {
    TrgOleForm form(document, parent);
    // Returns false unless the window was accepted and its document differs from the one passed
    // in, so accepting unchanged leaves `document` untouched.
    if (gui::runModal(&form) != gui::mrOk || form.Document() == document) return false;
    document = form.Document();
    return true;
}

}  // namespace orvane
