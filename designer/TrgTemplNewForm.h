// TrgTemplNewForm.h: the "New template" dialog, asked when a report is saved as a template:
// the description (Memo1) and the picture (Image1) the template list will show. "Load..."
// takes the picture from a bitmap, JPEG image, icon or metafile; a template keeps pictures as
// bitmaps, so the others are converted. "Clear" removes it.
//
//     if (std::optional<TrgTemplateInfo> info = AskNewTemplate(this))
//         report.SaveTemplate(fileName, info->Description, info->Picture);
//
// Not here: writing the template (TrgReport::SaveTemplate).
#pragma once

#include "engine/core/model/TrgPictureView.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TrgPicturePreview;

struct TrgTemplateInfo {
    std::vector<std::string> Description;  // the memo's lines; none when it is empty
    TrgPictureData Picture;                // a bitmap, or empty
};

// The picture in the file `fileName` as a template keeps it: a bitmap file's bytes as they
// are, any other picture drawn at its natural size and stored as a bitmap. Throws (EStreamError,
// the image layer's ImageError) when the file cannot be read or is no picture.
TrgPictureData LoadTemplatePicture(const std::string& fileName);

class TrgTemplNewForm : public QDialog {
public:
    explicit TrgTemplNewForm(QWidget* parent = nullptr);

    // Loads the picture from `fileName`; a file that is no readable picture gets a message
    // box and leaves the picture as it was (false).
    bool LoadPicture(const std::string& fileName);
    void ClearPicture();

    TrgTemplateInfo Info() const;

    QPlainTextEdit* Memo1;
    TrgPicturePreview* Image1;
    QPushButton* LoadButton;
    QPushButton* ClearButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void choosePictureFile();
    void showPicture(TrgPictureData picture);

    TrgPictureData picture_;
};

// Runs the dialog: the description and picture on OK, else nothing.
std::optional<TrgTemplateInfo> AskNewTemplate(QWidget* parent = nullptr);

}  // namespace orvane
