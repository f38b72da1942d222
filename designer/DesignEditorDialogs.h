// DesignEditorDialogs.h: the designer's dialogs as the surface's editors: the text and script
// editor for text objects (and Ctrl+Enter on any object), the picture editor for pictures, and
// the data source and group condition dialog for bands; each modal over `parent`, with the
// dictionary of the surface's report.
//
//     InstallEditorDialogs(surface, &window, [&] { return settings.EditorFonts(); });
//
// Not here: the page a sub-report object opens (the window's), the dialogs themselves
// (designer/editors, TrgBandSourceForm.h).
#pragma once

#include "designer/editors/TrgEditorFonts.h"

#include <functional>

class QWidget;

namespace orvane {

class TrgDesignSurface;

// `fonts` is asked each time the text editor opens (the settings may have changed).
void InstallEditorDialogs(TrgDesignSurface& surface, QWidget* parent,
                          std::function<TrgEditorFonts()> fonts);

}  // namespace orvane
