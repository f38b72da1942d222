// TrgPictureEditorForm.cpp: the picture editor of a picture object.
#include "designer/editors/TrgPictureEditorForm.h"

#include "designer/editors/EditorTexts_p.h"
#include "designer/editors/TrgPicturePreview.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace orvane {

using editors::qText;
using editors::textOf;
using namespace resources;

// Qt's file dialog splits this filter on ";;": the first entry lists the picture extensions under
// the resource caption for picture files, and the second matches any file.
QString PictureFileFilter() {
    return QStringLiteral("%1 (*.bmp *.dib *.jpg *.jpeg *.jpe *.ico *.wmf *.emf);;%2 (*)")
        .arg(textOf(kStrPictureFiles), textOf(kStrAllFiles));
}

// The preview and the size label stack on the left and take the extra width. The buttons stack on
// the right, where a stretch pushes OK and Cancel to the bottom.
TrgPictureEditorForm::TrgPictureEditorForm(const TrgPictureData& picture, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(textOf(kStrPictureEditor));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout();
    Preview = new TrgPicturePreview(this);
    Preview->setObjectName("PreviewP");
    left->addWidget(Preview, 1);
    SizeLabel = new QLabel(this);
    SizeLabel->setObjectName("SizeL");
    left->addWidget(SizeLabel);
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout();
    LoadButton = new QPushButton(textOf(kStrLoad), this);
    LoadButton->setObjectName("LoadB");
    ClearButton = new QPushButton(textOf(kStrClear), this);
    ClearButton->setObjectName("ClearB");
    OkButton = new QPushButton(textOf(kStrOk), this);
    OkButton->setObjectName("OkB");
    // OK is the default button, so pressing Enter in the dialog accepts it.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(textOf(kStrCancel), this);
    CancelButton->setObjectName("CancelB");
    buttons->addWidget(LoadButton);
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    // Load goes through the file dialog and Clear empties the picture at once. OK and Cancel only
    // end the modal loop; the edited picture is read through Picture() afterwards.
    QObject::connect(LoadButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    QObject::connect(ClearButton, &QPushButton::clicked, this, [this] { ClearPicture(); });
    QObject::connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // A stored picture whose bytes do not decode shows as no picture. picture_ still keeps those
    // bytes, so Clear stays enabled for it.
    showPicture(picture, DecodedOrEmpty(picture));
}

// The picture is read into locals first. A failure anywhere therefore leaves picture_ and decoded_
// as they were, and only a file that both loads and decodes replaces them.
bool TrgPictureEditorForm::LoadFile(const std::string& fileName) {
    TrgPictureData loaded;
    image::Picture decoded;
    try {
        loaded.LoadFromFile(fileName);
        // The kind is told by the first bytes only: decoding now refuses a damaged file here
        // rather than leaving a picture that cannot be drawn.
        decoded = image::Picture::fromBytes(loaded.Bytes);
    } catch (const std::exception& error) {
        // The message resource may hold one "%s", which is replaced with the file name. The
        // exception's own text follows on the next line.
        std::string text = RgLocale().LoadStr(kStrCannotLoadPicture);
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, fileName);
        gui::messageBox(text + "\n" + error.what(), RgLocale().LoadStr(kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
        return false;
    }
    showPicture(std::move(loaded), std::move(decoded));
    return true;
}

// With empty data and an empty decoded picture, the preview shows "No picture", the size label is
// blank and Clear is disabled.
void TrgPictureEditorForm::ClearPicture() { showPicture({}, {}); }

void TrgPictureEditorForm::chooseFile() {
    const QString fileName = QFileDialog::getOpenFileName(this, textOf(kStrPictureEditor),
                                                          QString(), PictureFileFilter());
    // A cancelled dialog gives an empty name and changes nothing. LoadFile's result is ignored
    // here because LoadFile has already shown its own message on failure.
    if (!fileName.isEmpty()) LoadFile(fileName.toStdString());
}

// Every change of the picture comes through here, which keeps picture_, decoded_, the preview, the
// size label and the Clear button in step.
void TrgPictureEditorForm::showPicture(TrgPictureData picture, image::Picture decoded) {
    picture_ = std::move(picture);
    decoded_ = std::move(decoded);
    // Preview is declared as a QWidget but the constructor creates it as a TrgPicturePreview,
    // which is what makes this cast valid.
    static_cast<TrgPicturePreview*>(Preview)->SetPicture(decoded_);
    const canvas::Size size = decoded_.size();
    // For example, a 640 by 480 image shows "640 x 480", while an empty decoded picture leaves the
    // label empty.
    SizeLabel->setText(decoded_.isEmpty()
                           ? QString()
                           : QStringLiteral("%1 x %2").arg(size.width).arg(size.height));
    // Clear follows the stored bytes, not the decoded picture, so bytes that cannot be decoded can
    // still be cleared.
    ClearButton->setEnabled(!picture_.IsEmpty());
}

std::optional<TrgPictureData> EditPicture(QWidget* parent, const TrgPictureView& view) {
    TrgPictureEditorForm form(view.Picture, parent);
    // Cancel yields nullopt, and so does OK when the result equals the object's picture, so an
    // unchanged picture gives nothing to write.
    if (gui::runModal(&form) != gui::mrOk || form.Picture() == view.Picture) return std::nullopt;
    return form.Picture();
}

}  // namespace orvane
