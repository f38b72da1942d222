// TrgPictureView.cpp: the picture object's class descriptor and defaults.
#include "engine/core/TrgPictureView.h"

#include <memory>

namespace orvane {

TrgPictureView::TrgPictureView() {
    ObjectKind = kObjectKindPicture;
}

const TrgViewClass& TrgPictureView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgPictureView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgPictureView>(); });
    return descriptor;
}

}  // namespace orvane
