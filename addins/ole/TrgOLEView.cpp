// TrgOLEView.cpp: the embedded-document object's fields, stored data, drawing and registration.
#include "addins/ole/TrgOLEView.h"

#include "addins/ole/OlePresentation.h"
#include "addins/ole/TrgOleForm.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/drawing/EmptyContent.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgFields.h"
#include "platform/canvas/Canvas.h"
#include "platform/compound/CompoundFileError.h"
#include "resources/StringIds.h"

#include <QApplication>

namespace orvane {
namespace {

// The cast relies on this editor being reached only through kOleFields, the fields of TrgOLEView.
void openEditor(TrgObject& object) { static_cast<TrgOLEView&>(object).ShowEditor(); }

// The object's fields, in the order of its property list (after every object's). The document
// itself is stored by the kind's own stream code and changed by its editor.
const TrgField kOleFields[] = {
    {.Name = "OLE",
     .Uses = kFieldListed,
     .PropType = kPropEditor | kPropSingleObject,
     .Editor = openEditor},
    {.Name = "Stretched", .Uses = kFieldListed, .PropType = kPropBoolean},
    {.Name = "DataField",
     .Uses = kFieldListed,
     .PropType = kPropText | kPropEditor | kPropSingleObject},
};

}  // namespace

TrgOLEView::TrgOLEView() {
    ObjectKind = kObjectKindAddIn;
    // New objects start stretched to their rectangle.
    Flags = kFlagStretched;
}

const TrgViewClass& TrgOLEView::StaticClass() {
    // Built once on first call; the factory makes TrgOLEView objects for the class registry.
    static const TrgViewClass descriptor(
        "TrgOLEView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgOLEView>(); });
    return descriptor;
}

const TrgFieldTables& TrgOLEView::FieldTables() const {
    // The base fields and this kind's are joined once, on first call.
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kOleFields);
    return tables;
}

void TrgOLEView::DefineProperties() {
    TrgView::DefineProperties();
    // Own fields are listed after the base's, giving the order kOleFields describes.
    ListFields(*this, kOleFields);
}

void TrgOLEView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    // Reset first so that if ReadStoredOleDocument throws, the object holds no document rather
    // than the one loaded before.
    Document.reset();
    Document = ReadStoredOleDocument(stream);
}

void TrgOLEView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    WriteStoredOleDocument(stream, Document);
}

void TrgOLEView::LoadFromField(const std::vector<std::uint8_t>& bytes, bool isNull) {
    if (isNull) {
        Document.reset();
        return;
    }
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    TrgStreamReader stream(data);
    // No "has document" byte here, unlike LoadFromStream; if ReadOleDocument throws, the
    // assignment does not happen and Document keeps its earlier value.
    Document = ReadOleDocument(stream);
}

void TrgOLEView::readPresentation() {
    // The cached result is reused only while Document equals the copy taken at the last read,
    // storage bytes compared in full; any change through LoadFromField, LoadFromStream or the
    // editor makes the next call reread.
    if (presentationRead_ && presentedDocument_ == Document) return;
    presentation_ = {};
    presentationProblem_.clear();
    if (Document) {
        try {
            presentation_ = ReadOlePresentation(Document->Storage, Document->DrawAspect);
        } catch (const compound::CompoundFileError& error) {
            presentationProblem_ = error.what();
        }
    }
    // Kept as a copy so later changes to Document can be detected.
    presentedDocument_ = Document;
    presentationRead_ = true;
}

const image::Picture& TrgOLEView::Presentation() {
    readPresentation();
    return presentation_;
}

const std::string& TrgOLEView::PresentationProblem() {
    readPresentation();
    return presentationProblem_;
}

void TrgOLEView::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    ApplyDrawScale();
    PaintFill();
    // Nothing is drawn inside a zero or negative size, but the fill and frame still are.
    if (Width > 0 && Height > 0) {
        const image::Picture& picture = Presentation();
        if (!picture.isEmpty()) {
            // AddSaturated keeps the right and bottom edges from overflowing for extreme
            // positions.
            picture.draw(canvas, canvas::Rect{Left, Top, AddSaturated(Left, Width),
                                              AddSaturated(Top, Height)});
        } else {
            // The placeholder also covers a storage that could not be read.
            DrawEmptyContent(canvas, *this, "[OLE]");
        }
    }
    PaintFrame();
    RestoreDesignCoords();
}

void TrgOLEView::ShowEditor() { EditOleDocument(QApplication::activeWindow(), Document); }

void RegisterOleObject() {
    // The string resource id is passed as its decimal text.
    RegisterObject(TrgOLEView::StaticClass(), "RG_OLEVIEW",
                   std::to_string(resources::kStrInsertOleObject));
}

void UnregisterOleObject() { UnregisterObject(TrgOLEView::StaticClass()); }

}  // namespace orvane
