// TrgOLEView.h: the embedded-document object: shows a document of another program inside its
// rectangle, as the picture that program saved with it (OlePresentation.h). Its document is
// kept byte for byte as it was read (OleDocument.h), so reports made on other systems keep
// their documents; in the designer a file can be embedded in its place (TrgOleForm.h). Its
// content may also come from a binary database field holding the document's stored form.
//
// ObjectKind 10 (an add-in kind), base name "Ole", class name "TrgOLEView"; Flags 1
// (stretched). Without a document, or when its presentation cannot be drawn, it shows "[OLE]"
// and the empty-content mark. By name: STRETCHED (bit 0 of Flags) and what every object has.
//
//     RegisterOleObject();   // the designer's tool button, report files that use it
#pragma once

#include "addins/ole/OleDocument.h"
#include "engine/core/model/TrgView.h"
#include "platform/image/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class TrgOLEView : public TrgView {
public:
    TrgOLEView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Ole"; }

    // The embedded document; nullopt for none.
    std::optional<TrgOleDocument> Document;

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;

    // The presentation stretched into the object's rectangle, or the "[OLE]" look.
    void Draw(canvas::Canvas& canvas) override;
    // Reads the field's bytes as the stored document (signature, aspect, size, storage); a
    // null field leaves the object without a document. Throws EStreamError as reading does.
    void LoadFromField(const std::vector<std::uint8_t>& bytes, bool isNull) override;
    // Opens the editor window (TrgOleForm.h) on the object's document.
    void ShowEditor() override;
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // The picture of the document's presentation, read again only after the document changed;
    // empty without a document or without a usable presentation.
    const image::Picture& Presentation();
    // Why a document's presentation could not be read (a damaged storage), or empty.
    const std::string& PresentationProblem();

private:
    void readPresentation();

    std::optional<TrgOleDocument> presentedDocument_;
    bool presentationRead_ = false;
    image::Picture presentation_;
    std::string presentationProblem_;
};

void RegisterOleObject();
void UnregisterOleObject();

}  // namespace orvane
