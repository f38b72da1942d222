// TrgEditorFonts.h: the fonts of the text editor's panes, as the designer's settings give
// them: a fixed font for text, one for scripts, and whether a text object's text is shown in
// the object's own font instead of the fixed one.
#pragma once

#include <string>

namespace orvane {

struct TrgEditorFonts {
    std::string TextFontName = "Arial";
    int TextFontSize = 10;
    std::string ScriptFontName = "Courier New";
    int ScriptFontSize = 10;
    bool UseDefaultFont = true;  // a text object's text in the object's font
};

}  // namespace orvane
