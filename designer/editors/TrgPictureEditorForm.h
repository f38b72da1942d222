// TrgPictureEditorForm.h: the picture editor of a picture object: the picture scaled into a
// preview (never enlarged) with its size in pixels below, "Load..." to take a bitmap, JPEG
// image, icon or metafile from a file, "Clear" to empty it, OK and Cancel. A file that is no
// readable picture is refused with a message and the picture stays as it was.
//
// The editor never changes the object: EditPicture returns the new picture (an empty one when
// it was cleared), and the design surface records its undo entry before it writes it.
//
//     if (std::optional<TrgPictureData> picture = EditPicture(this, view))
//         view.Picture = std::move(*picture);
//
// Not here: reading and drawing the image formats (platform/image).
#pragma once

#include "engine/core/model/TrgPictureView.h"
#include "platform/image/Picture.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace orvane {

class TrgPictureEditorForm : public QDialog {
public:
    explicit TrgPictureEditorForm(const TrgPictureData& picture, QWidget* parent = nullptr);

    // Loads the picture from `fileName`. A file that cannot be read or is no picture of a kind
    // the object keeps gets a message box; the picture is then left as it was (false).
    bool LoadFile(const std::string& fileName);
    // Empties the picture.
    void ClearPicture();

    const TrgPictureData& Picture() const noexcept { return picture_; }

    QWidget* Preview;
    QLabel* SizeLabel;
    QPushButton* LoadButton;
    QPushButton* ClearButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void chooseFile();
    void showPicture(TrgPictureData picture, image::Picture decoded);

    TrgPictureData picture_;
    image::Picture decoded_;
};

// The name filter of the editor's file dialog: the picture files the object keeps, then all
// files.
QString PictureFileFilter();

// Runs the picture editor of `view` modally: the new picture on OK when it differs from the
// object's (an empty one when cleared), else nullopt. `view` is left as it is.
std::optional<TrgPictureData> EditPicture(QWidget* parent, const TrgPictureView& view);

}  // namespace orvane
