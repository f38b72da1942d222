// PropertyEditors.cpp: the editor slots of the designer's properties.
#include "designer/inspector/PropertyEditors.h"

#include "designer/DesignClipboard.h"
#include "designer/TrgDesignSurface.h"
#include "designer/inspector/TrgFieldChooserForm.h"
#include "designer/inspector/TrgHighlightForm.h"
#include "designer/inspector/TrgRestrictionsForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "platform/gui/ModalWindow.h"

#include <QFont>
#include <QFontDialog>

#include <utility>

namespace orvane {
namespace {

// The selected objects, after one change entry recording them; none without a selection.
std::vector<TrgView*> recordSelection(TrgDesignSurface& surface) {
    // Returns no objects when the surface has no selection, so the caller's loop then changes
    // nothing. The selection is pruned before its objects are read.
    TrgDesignSelection* selection = surface.Selection();
    if (selection == nullptr) return {};
    selection->Prune();
    std::vector<TrgView*> objects = selection->Objects();
    // The change entry is added only when something is selected. Callers call this after their
    // dialog returned an answer and before they write to the objects, so the entry comes before
    // the change.
    if (!objects.empty()) surface.AddUndoAction(UndoAction::Change);
    return objects;
}

// Repaints the surface first, then runs AfterEdit when one is set. The inspector's AfterEdit
// rebuilds its grid, so editors call this only when something was applied.
void finished(const TrgPropertyEditorContext& context) {
    context.Surface->update();
    if (context.AfterEdit) context.AfterEdit();
}

// The family and the size go to QFont's family-and-point-size constructor. Each of the four style
// bits sets one QFont flag; colour and character set are not carried.
QFont qFontOf(const TrgFont& font) {
    QFont qfont(QString::fromStdString(font.Name), font.Size);
    qfont.setBold((font.Style & fsBold) != 0);
    qfont.setItalic((font.Style & fsItalic) != 0);
    qfont.setUnderline((font.Style & fsUnderline) != 0);
    qfont.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return qfont;
}

// Only the four bits qFontOf maps come back. Any other bit of a TrgFont style is never produced
// here, and chosenFont keeps those bits from the preset.
std::uint16_t styleOf(const QFont& qfont) {
    std::uint16_t style = 0;
    if (qfont.bold()) style |= fsBold;
    if (qfont.italic()) style |= fsItalic;
    if (qfont.underline()) style |= fsUnderline;
    if (qfont.strikeOut()) style |= fsStrikeOut;
    return style;
}

// `preset` with what the user changed in the font dialog: what the dialog showed at first
// (`shown`, which may name another family when the preset's is not installed) against what it
// ended with (`selected`). Its colour and character set are not the dialog's to change.
TrgFont chosenFont(const TrgFont& preset, const QFont& shown, const QFont& selected) {
    TrgFont font = preset;
    // Comparing with `shown` and not with the preset matters when the preset's family is not
    // installed. The dialog then shows a substitute, and copying the selected family without this
    // check would store that substitute even though the user never touched it.
    if (selected.family() != shown.family()) font.Name = selected.family().toStdString();
    // QFont reports a point size of -1 for a font sized in pixels. The second test keeps the
    // preset's size in that case.
    if (selected.pointSize() != shown.pointSize() && selected.pointSize() > 0)
        font.Size = selected.pointSize();
    // Only the style bits the user toggled are taken from the dialog. For example, with a preset
    // of Bold|Underline, unticking bold and ticking italic gives changedBits = Bold|Italic. The
    // result is (Bold|Underline & ~(Bold|Italic)) | (Italic|Underline & (Bold|Italic)) =
    // Underline|Italic.
    const std::uint16_t changedBits = styleOf(selected) ^ styleOf(shown);
    font.Style = static_cast<std::uint16_t>((preset.Style & ~changedBits) |
                                            (styleOf(selected) & changedBits));
    return font;
}

void editText(const TrgPropertyEditorContext& context) {
    // EditText returns nothing, so the surface is repainted and AfterEdit runs whatever the text
    // editor did.
    context.Surface->EditText();
    finished(context);
}

void editPicture(const TrgPropertyEditorContext& context, TrgPictureView& picture) {
    TrgDesignSurface& surface = *context.Surface;
    // With no EditPicture hook installed, the "..." does nothing.
    if (!surface.Editors.EditPicture) return;
    std::optional<TrgPictureData> chosen = surface.Editors.EditPicture(picture);
    if (!chosen) return;
    // The picture passed in only presets the editor. The chosen picture goes to every selected
    // picture, and this kind test is what makes the static_cast below valid.
    for (TrgView* view : recordSelection(surface))
        if (view->ObjectKind == kObjectKindPicture)
            static_cast<TrgPictureView&>(*view).Picture = *chosen;
    finished(context);
}

void editFont(const TrgPropertyEditorContext& context) {
    // ShowFontDialog takes its object from the surface, not from the edited object. The grid is
    // refreshed only when a change was applied.
    if (ShowFontDialog(*context.Surface, context.Parent)) finished(context);
}

void editRestrictions(const TrgPropertyEditorContext& context, const TrgView& view) {
    // The dialog is preset from `view`, which is the last selected object, and its answer is
    // written to every selected object.
    const std::optional<std::uint16_t> bits = AskRestrictions(view.Restrictions, context.Parent);
    if (!bits) return;
    for (TrgView* selected : recordSelection(*context.Surface)) selected->Restrictions = *bits;
    finished(context);
}

void editHighlight(const TrgPropertyEditorContext& context, const TrgMemoView& memo) {
    // No change entry is recorded here; the answer goes straight to the surface's SetHighlight.
    const std::optional<TrgHighlightAnswer> answer =
        AskHighlight(memo.Highlight, memo.HighlightCondition, context.Parent);
    if (!answer) return;
    context.Surface->SetHighlight(answer->Highlight, answer->Condition);
    finished(context);
}

void editDataField(const TrgPropertyEditorContext& context, TrgView& view) {
    const TrgDictionaryItems items =
        TrgDictionaryItems::From(context.Report != nullptr ? &context.Report->Dictionary : nullptr);
    const std::string current = view.Memo.empty() ? std::string() : view.Memo.front();
    const std::optional<std::string> field = ChooseDataField(items, current, context.Parent);
    if (!field) return;
    // The result is discarded: the call is made only to record the change entry. Only `view` gets
    // the new field, not the rest of the selection.
    recordSelection(*context.Surface);
    view.SetPropValue("DataField", Value::string(*field));
    finished(context);
}

void editBandSource(const TrgPropertyEditorContext& context) {
    context.Surface->EditObject();
    finished(context);
}

void install(TrgObject& object, std::string_view name, TrgPropEditor editor) {
    // A name the object does not list is skipped. Installing, say, "Highlight" on a kind without
    // it therefore does nothing.
    if (TrgPropRec* record = object.FindProperty(name)) record->Editor = std::move(editor);
}

}  // namespace

void InstallPropertyEditors(TrgObject& object, const TrgPropertyEditorContext& context) {
    auto* view = dynamic_cast<TrgView*>(&object);
    // Objects that are not views, such as a page, and a context without a surface get no editors.
    if (view == nullptr || context.Surface == nullptr) return;  // a page's editors stay empty
    // A copy is taken because the lambdas are stored in the records and outlive the `context`
    // reference.
    const auto ctx = context;
    // An editor of the kind's own (an add-in's dialog) changes the object itself: what it
    // changed is recorded as one change entry, nothing when it was cancelled.
    for (const TrgPropRec& record : object.PropList()) {
        if (!record.Editor) continue;
        // `own` is captured from the record before install replaces that same record's Editor with
        // this wrapper. The designer's editors installed after this loop replace the wrapper for
        // their names, so for those names the kind's own editor is dropped.
        install(object, record.PropName, [ctx, own = record.Editor](TrgObject& edited) {
            TrgDesignSurface& surface = *ctx.Surface;
            auto& changed = static_cast<TrgView&>(edited);
            // The entry is made before `own` runs, so that it holds the objects as they were.
            // Without a selection there is no entry, but the change is still reported.
            std::optional<UndoEntry> before =
                surface.Selection() != nullptr
                    ? surface.History().MakeEntry(UndoAction::Change, *surface.Selection(),
                                                  surface.PageIndex())
                    : std::nullopt;
            const std::string form = DesignFormOf(changed);
            own(edited);
            // An unchanged form (the add-in's dialog was cancelled or changed nothing) returns
            // here. Nothing is then recorded and the grid is not refreshed.
            if (DesignFormOf(changed) == form) return;
            if (before) surface.History().Record(std::move(*before));
            if (surface.OnModified) surface.OnModified();
            finished(ctx);
        });
    }
    if (object.FindProperty("DataField") != nullptr)
        install(object, "DataField",
                [ctx](TrgObject& o) { editDataField(ctx, static_cast<TrgView&>(o)); });
    // A band's script text sits in OnBeforePrint. Every other kind edits its text through Memo.
    install(object, view->ObjectKind == kObjectKindBand ? "OnBeforePrint" : "Memo",
            [ctx](TrgObject&) { editText(ctx); });
    install(object, "Restrictions",
            [ctx](TrgObject& o) { editRestrictions(ctx, static_cast<TrgView&>(o)); });
    switch (view->ObjectKind) {
    case kObjectKindMemo:
        install(object, "Font", [ctx](TrgObject&) { editFont(ctx); });
        install(object, "Highlight",
                [ctx](TrgObject& o) { editHighlight(ctx, static_cast<TrgMemoView&>(o)); });
        break;
    case kObjectKindPicture:
        install(object, "Picture",
                [ctx](TrgObject& o) { editPicture(ctx, static_cast<TrgPictureView&>(o)); });
        break;
    case kObjectKindBand:
        install(object, "DataSource", [ctx](TrgObject&) { editBandSource(ctx); });
        break;
    default: break;
    }
}

bool ShowFontDialog(TrgDesignSurface& surface, QWidget* parent) {
    const TrgMemoView* memo = surface.FontDialogObject();
    // Returns false without showing a dialog when the surface has no text object for the dialog,
    // or when that object may not have its contents edited.
    if (memo == nullptr || (memo->Restrictions & kRestrictContentsEdit) != 0) return false;
    const TrgFont preset = memo->Font;
    QFontDialog dialog(qFontOf(preset), parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // Read before the dialog runs, so it is the font Qt actually shows for the preset, possibly
    // with a substitute family. chosenFont compares the answer against it.
    const QFont shown = dialog.currentFont();
    if (gui::runModal(&dialog) != gui::mrOk) return false;
    const TrgFont chosen = chosenFont(preset, shown, dialog.selectedFont());
    // An OK with nothing changed applies nothing and returns false, so editFont does not refresh.
    if (chosen == preset) return false;
    surface.SetChangedFontAttributes(preset, chosen);
    return true;
}

}  // namespace orvane
