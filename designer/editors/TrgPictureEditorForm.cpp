// TrgPictureEditorForm.cpp: the picture editor of a picture object.
#include "designer/editors/TrgPictureEditorForm.h"

#include "designer/editors/EditorTexts_p.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace orvane {

using editors::qText;
using editors::textOf;
using namespace resources;

namespace {

// The preview area: the picture centred, shrunk to fit with its proportions kept.
class PicturePreview final : public QFrame {
public:
    explicit PicturePreview(QWidget* parent) : QFrame(parent) {
        setObjectName("PreviewP");
        setFrameStyle(QFrame::Sunken | QFrame::StyledPanel);
        setMinimumSize(320, 240);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
    }

    void SetPicture(image::Picture picture) {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect area = contentsRect().adjusted(4, 4, -4, -4);
        const canvas::Size natural = picture_.size();
        if (picture_.isEmpty() || natural.width <= 0 || natural.height <= 0) {
            painter.setPen(Qt::gray);
            painter.drawText(area, Qt::AlignCenter, textOf(kStrNoPicture));
            return;
        }
        const double scale = std::min({1.0, static_cast<double>(area.width()) / natural.width,
                                       static_cast<double>(area.height()) / natural.height});
        const int width = std::max(1, static_cast<int>(natural.width * scale));
        const int height = std::max(1, static_cast<int>(natural.height * scale));
        const int left = area.left() + (area.width() - width) / 2;
        const int top = area.top() + (area.height() - height) / 2;
        canvas::QtCanvas target(painter, canvas::CanvasKind::Screen,
                                {this->width(), this->height()}, 96, 96);
        try {
            picture_.draw(target, canvas::Rect::fromSize(left, top, width, height));
        } catch (const std::exception&) {
            // A picture that cannot be drawn leaves the preview blank.
        }
    }

private:
    image::Picture picture_;
};

// The picture decoded, or an empty one when its bytes cannot be (a damaged stored picture).
image::Picture decodedOrEmpty(const TrgPictureData& picture) {
    if (picture.IsEmpty()) return {};
    try {
        return image::Picture::fromBytes(picture.Bytes);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

QString PictureFileFilter() {
    return QStringLiteral("%1 (*.bmp *.dib *.jpg *.jpeg *.jpe *.ico *.wmf *.emf);;%2 (*)")
        .arg(textOf(kStrPictureFiles), textOf(kStrAllFiles));
}

TrgPictureEditorForm::TrgPictureEditorForm(const TrgPictureData& picture, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(textOf(kStrPictureEditor));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout();
    auto* preview = new PicturePreview(this);
    Preview = preview;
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
    OkButton->setDefault(true);
    CancelButton = new QPushButton(textOf(kStrCancel), this);
    CancelButton->setObjectName("CancelB");
    buttons->addWidget(LoadButton);
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    QObject::connect(LoadButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    QObject::connect(ClearButton, &QPushButton::clicked, this, [this] { ClearPicture(); });
    QObject::connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    showPicture(picture, decodedOrEmpty(picture));
}

bool TrgPictureEditorForm::LoadFile(const std::string& fileName) {
    TrgPictureData loaded;
    image::Picture decoded;
    try {
        loaded.LoadFromFile(fileName);
        // The kind is told by the first bytes only: decoding now refuses a damaged file here
        // rather than leaving a picture that cannot be drawn.
        decoded = image::Picture::fromBytes(loaded.Bytes);
    } catch (const std::exception& error) {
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

void TrgPictureEditorForm::ClearPicture() { showPicture({}, {}); }

void TrgPictureEditorForm::chooseFile() {
    const QString fileName = QFileDialog::getOpenFileName(this, textOf(kStrPictureEditor),
                                                          QString(), PictureFileFilter());
    if (!fileName.isEmpty()) LoadFile(fileName.toStdString());
}

void TrgPictureEditorForm::showPicture(TrgPictureData picture, image::Picture decoded) {
    picture_ = std::move(picture);
    decoded_ = std::move(decoded);
    static_cast<PicturePreview*>(Preview)->SetPicture(decoded_);
    const canvas::Size size = decoded_.size();
    SizeLabel->setText(decoded_.isEmpty()
                           ? QString()
                           : QStringLiteral("%1 x %2").arg(size.width).arg(size.height));
    ClearButton->setEnabled(!picture_.IsEmpty());
}

std::optional<TrgPictureData> EditPicture(QWidget* parent, const TrgPictureView& view) {
    TrgPictureEditorForm form(view.Picture, parent);
    if (gui::runModal(&form) != gui::mrOk || form.Picture() == view.Picture) return std::nullopt;
    return form.Picture();
}

}  // namespace orvane
