// TrgPictureView.h: the picture object: a bitmap, metafile, icon or JPEG image, fixed or
// from a data field.
//
// ObjectKind 1 (picture), base name "Picture", stored class name "TrgPictureView".
//
// Not here yet: the image, its stored type and drawing.
#pragma once

#include "engine/core/TrgView.h"

namespace orvane {

class TrgPictureView : public TrgView {
public:
    TrgPictureView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Picture"; }
};

}  // namespace orvane
