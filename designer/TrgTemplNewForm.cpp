// TrgTemplNewForm.cpp: the "New template" dialog.
#include "designer/TrgTemplNewForm.h"

#include "designer/editors/EditorTexts_p.h"
#include "designer/editors/TrgPictureEditorForm.h"
#include "designer/editors/TrgPicturePreview.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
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

// A metafile is drawn into a bitmap of its natural size, kept within this many pixels a side.
constexpr int kMaxMetafileSide = 2048;

// Scales down to fit kMaxMetafileSide, never up. E.g. 4096×1024 gives scale 0.5 and 2048×512,
// while 300×200 stays as it is. The max with 1 avoids dividing by zero, and each side is at least
// one pixel.
canvas::RasterImage rasterOfMetafile(const image::Picture& picture) {
    const canvas::Size natural = picture.size();
    const double scale =
        std::min(1.0, static_cast<double>(kMaxMetafileSide) /
                          std::max({natural.width, natural.height, std::int32_t{1}}));
    const int width = std::max(1, static_cast<int>(natural.width * scale));
    const int height = std::max(1, static_cast<int>(natural.height * scale));
    QImage image(width, height, QImage::Format_ARGB32);
    // Filled white first, so areas the metafile does not draw come out white.
    image.fill(Qt::white);
    {
        // Scoped so the canvas is gone before the pixels are read back.
        canvas::QtCanvas target(image);
        picture.draw(target, canvas::Rect::fromSize(0, 0, width, height));
    }
    canvas::RasterImage raster(width, height);
    for (int y = 0; y < height; ++y) {
        // Format_ARGB32 stores one QRgb per pixel, so each scanline is read as a QRgb array and
        // copied pixel by pixel into the raster.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) raster.setPixel(x, y, row[x]);
    }
    return raster;
}

}  // namespace

// Bitmaps are returned as loaded. Every other kind is turned into bitmap bytes. A std::exception
// raised while loading or decoding reaches LoadPicture, which reports it.
TrgPictureData LoadTemplatePicture(const std::string& fileName) {
    TrgPictureData loaded;
    loaded.LoadFromFile(fileName);
    // Decoding now refuses a damaged file here rather than writing it into the template.
    const image::Picture decoded = image::Picture::fromBytes(loaded.Bytes);
    if (decoded.kind() == image::PictureKind::Bitmap) return loaded;
    // Uses the raster the picture carries when there is one; otherwise renders the metafile.
    const canvas::RasterImage raster =
        decoded.raster() != nullptr ? *decoded.raster() : rasterOfMetafile(decoded);
    // A fresh TrgPictureData, so only the bitmap's kind and bytes are set.
    TrgPictureData bitmap;
    bitmap.Kind = TrgPictureKind::Bitmap;
    bitmap.Bytes = image::Picture::fromRaster(raster, image::PictureKind::Bitmap).bytes();
    return bitmap;
}

TrgTemplNewForm::TrgTemplNewForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(textOf(kStrNewTemplate));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(textOf(kStrDescription), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setMaximumHeight(100);
    layout->addWidget(Memo1);

    layout->addWidget(new QLabel(textOf(kStrPicture56520), this));
    auto* pictureRow = new QHBoxLayout();
    Image1 = new TrgPicturePreview(this);
    Image1->setObjectName("Image1");
    pictureRow->addWidget(Image1, 1);
    auto* pictureButtons = new QVBoxLayout();
    LoadButton = new QPushButton(textOf(kStrLoad), this);
    LoadButton->setObjectName("LoadB");
    // With auto-default off, Enter does not press Load or Clear when they have focus.
    LoadButton->setAutoDefault(false);
    ClearButton = new QPushButton(textOf(kStrClear), this);
    ClearButton->setObjectName("ClearB");
    ClearButton->setAutoDefault(false);
    pictureButtons->addWidget(LoadButton);
    pictureButtons->addWidget(ClearButton);
    pictureButtons->addStretch();
    pictureRow->addLayout(pictureButtons);
    layout->addLayout(pictureRow, 1);

    const gui::DialogButtons buttons =
        gui::addOkCancelRow(*this, *layout, textOf(kStrOk), textOf(kStrCancel));
    OkButton = buttons.Ok;
    CancelButton = buttons.Cancel;

    QObject::connect(LoadButton, &QPushButton::clicked, this, [this] { choosePictureFile(); });
    QObject::connect(ClearButton, &QPushButton::clicked, this, [this] { ClearPicture(); });
    // Starts with no picture, which also disables Clear.
    showPicture({});
}

bool TrgTemplNewForm::LoadPicture(const std::string& fileName) {
    TrgPictureData picture;
    try {
        picture = LoadTemplatePicture(fileName);
    } catch (const std::exception& error) {
        std::string text = RgLocale().LoadStr(kStrCannotLoadPicture);
        // Only the first "%s" is replaced with the file name.
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, fileName);
        // Shows the message with the exception's text on a new line. The previous picture stays,
        // since showPicture is not reached.
        gui::messageBox(text + "\n" + error.what(), RgLocale().LoadStr(kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
        return false;
    }
    showPicture(std::move(picture));
    return true;
}

void TrgTemplNewForm::ClearPicture() { showPicture({}); }

TrgTemplateInfo TrgTemplNewForm::Info() const {
    TrgTemplateInfo info;
    const QString text = Memo1->toPlainText();
    // An empty memo gives no description lines, where split would give one empty line.
    if (!text.isEmpty()) {
        // Every line is kept, empty ones included, such as the empty last line after a final
        // newline.
        for (const QString& line : text.split(QLatin1Char('\n')))
            info.Description.push_back(line.toStdString());
    }
    // The picture as loaded or converted by LoadTemplatePicture.
    info.Picture = picture_;
    return info;
}

void TrgTemplNewForm::choosePictureFile() {
    const QString fileName =
        QFileDialog::getOpenFileName(this, textOf(kStrNewTemplate), QString(), PictureFileFilter());
    // A cancelled file dialog gives an empty name and nothing happens. LoadPicture's result is not
    // needed, since it reports failures itself.
    if (!fileName.isEmpty()) LoadPicture(fileName.toStdString());
}

// Every change of picture goes through here, keeping picture_, the preview and Clear's enabled
// state in step.
void TrgTemplNewForm::showPicture(TrgPictureData picture) {
    picture_ = std::move(picture);
    Image1->SetPicture(DecodedOrEmpty(picture_));
    ClearButton->setEnabled(!picture_.IsEmpty());
}

std::optional<TrgTemplateInfo> AskNewTemplate(QWidget* parent) {
    TrgTemplNewForm form(parent);
    // OK always returns an info, even with no description and no picture.
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    return form.Info();
}

}  // namespace orvane
