// TrgOleForm.h: the "OLE object" window of an embedded-document object: the document's
// picture, what it is, and the buttons "&Insert...", "&Edit..." and "&Close".
//
// Insert chooses a file and embeds it as a package (OlePackage.h) with a picture of its own: a
// picture file as itself, a PDF document as its first page. Editing a document in the program
// that made it is not available on this system: Edit says so. Close keeps what the window
// shows; closing it any other way (Escape, the close box) keeps the object as it was.
//
//     if (EditOleDocument(window, view.Document)) { /* the document was replaced */ }
//
// Not here: the object (TrgOLEView.h), the document's picture (OlePresentation.h).
#pragma once

#include "addins/ole/OleDocument.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace orvane {

class TrgOleForm : public QDialog {
public:
    explicit TrgOleForm(std::optional<TrgOleDocument> document, QWidget* parent = nullptr);

    // Embeds the file at `fileName` in place of the document. A file that cannot be read gets
    // a message box and the document stays as it was (false).
    bool InsertFile(const std::string& fileName);
    // Says that the document cannot be edited here.
    void EditDocument();

    const std::optional<TrgOleDocument>& Document() const noexcept { return document_; }

    QLabel* PictureLabel;
    QLabel* StateLabel;
    QPushButton* InsertButton;
    QPushButton* EditButton;
    QPushButton* CloseButton;

private:
    void chooseFile();
    void showDocument();

    std::optional<TrgOleDocument> document_;
};

// Runs the window modally on `document`: true when it was closed with Close and the document
// changed, `document` then holding the new one.
bool EditOleDocument(QWidget* parent, std::optional<TrgOleDocument>& document);

}  // namespace orvane
