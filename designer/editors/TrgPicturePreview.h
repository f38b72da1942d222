// TrgPicturePreview.h: a framed white area that shows a picture centred and shrunk to fit with
// its proportions kept (never enlarged), or "No picture"; a picture made into a small pixmap
// for icons; a stored picture decoded for them.
//
// Not here: reading and drawing the image formats (platform/image).
#pragma once

#include "engine/core/model/TrgPictureView.h"
#include "platform/image/Picture.h"

#include <QFrame>
#include <QPixmap>
#include <QSize>

namespace orvane {

class TrgPicturePreview final : public QFrame {
public:
    explicit TrgPicturePreview(QWidget* parent = nullptr);

    void SetPicture(image::Picture picture);
    const image::Picture& Picture() const noexcept { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    image::Picture picture_;
};

// The stored picture decoded, or an empty one when its bytes cannot be (a damaged picture is
// shown as none rather than refused).
image::Picture DecodedOrEmpty(const TrgPictureData& picture);

// `picture` shrunk into a transparent pixmap of `size` as the preview places it; a null
// pixmap for an empty picture or one that cannot be drawn.
QPixmap PictureThumbnail(const image::Picture& picture, QSize size);

}  // namespace orvane
