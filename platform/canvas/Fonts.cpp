// Fonts.cpp: face names to installed families, through the same Qt fonts the canvases use.
#include "platform/canvas/Fonts.h"

#include "platform/canvas/FontEngine_p.h"
#include "platform/gui/Application.h"

namespace orvane::canvas {

std::string resolveFontFamily(std::string_view faceName, std::uint16_t style) {
    gui::ensureApplication();
    Font font;
    font.name = std::string(faceName);
    font.style = style;
    return familyInUse(makeQtFont(font, 13));
}

}  // namespace orvane::canvas
