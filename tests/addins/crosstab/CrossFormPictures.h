// CrossFormPictures.h: keeps a dialog's picture, for a look at its layout, in the directory
// ORVANE_KEEP_CROSSTAB_EDITOR_PICTURES names; without it nothing is written.
#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace orvane::testing {

inline void KeepPicture(const QImage& image, const char* name) {
    const char* directory = std::getenv("ORVANE_KEEP_CROSSTAB_EDITOR_PICTURES");
    if (directory == nullptr || *directory == '\0') return;
    QDir().mkpath(directory);
    image.save(QDir(directory).filePath(name));
}

inline void KeepPicture(QWidget& widget, const char* name) {
    KeepPicture(widget.grab().toImage(), name);
}

}  // namespace orvane::testing
