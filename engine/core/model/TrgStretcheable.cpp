// TrgStretcheable.cpp: the class descriptor of the stretchable objects' base.
#include "engine/core/model/TrgStretcheable.h"

namespace orvane {

const TrgViewClass& TrgStretcheable::StaticClass() {
    static const TrgViewClass descriptor("TrgStretcheable", &TrgView::StaticClass(), nullptr);
    return descriptor;
}

}  // namespace orvane
