// PreviewIcons.h: the pictures of the preview's tool buttons, and their greyed form.
//
// Open, save and close come from the widget style; print, page set-up, find and help are drawn
// here, so that they look alike on every style.
//
// Not here: the buttons (TrgPreviewForm.h).
#pragma once

#include <QIcon>

namespace orvane {

enum class TrgPreviewIcon { Open, Save, Print, PageSetup, Find, Help, Exit };

QIcon PreviewIcon(TrgPreviewIcon icon);

// `icon` grey while the pointer is not on its button, in colour under the pointer.
QIcon GreyedUntilHovered(const QIcon& icon);

}  // namespace orvane
