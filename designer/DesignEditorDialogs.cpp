// DesignEditorDialogs.cpp: the surface's editor hooks filled with the designer's dialogs.
#include "designer/DesignEditorDialogs.h"

#include "designer/TrgBandSourceForm.h"
#include "designer/TrgDesignSurface.h"
#include "designer/editors/TrgMemoEditorForm.h"
#include "designer/editors/TrgPictureEditorForm.h"
#include "engine/core/model/TrgReport.h"

#include <utility>

namespace orvane {

void InstallEditorDialogs(TrgDesignSurface& surface, QWidget* parent,
                          std::function<TrgEditorFonts()> fonts) {
    // The surface pointer is kept so that the dictionary is looked up from the surface's Report
    // each time a dialog opens, not once at install.
    TrgDesignSurface* owner = &surface;
    // Gives nullptr when the surface has no report.
    auto dictionary = [owner]() -> const TrgDataDictionary* {
        return owner->Report != nullptr ? &owner->Report->Dictionary : nullptr;
    };
    // `fonts` is moved into the text hook; an empty function gives default TrgEditorFonts.
    surface.Editors.EditText = [parent, dictionary, fonts = std::move(fonts)](const TrgView& view) {
        return EditText(parent, view, dictionary(), fonts ? fonts() : TrgEditorFonts{});
    };
    surface.Editors.EditPicture = [parent](const TrgPictureView& view) {
        return EditPicture(parent, view);
    };
    // The band source dialog gets the same per-call dictionary lookup.
    surface.Editors.EditBandSource = [parent, dictionary](const TrgView& band,
                                                          DesignBandSource source) {
        return AskBandSource(band, source, dictionary(), parent);
    };
}

}  // namespace orvane
