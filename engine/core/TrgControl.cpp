// TrgControl.cpp: the class descriptors of the dialog-page control bases.
#include "engine/core/TrgControl.h"

namespace orvane {

const TrgViewClass& TrgControl::StaticClass() {
    static const TrgViewClass descriptor("TrgControl", &TrgView::StaticClass(), nullptr);
    return descriptor;
}

const TrgViewClass& TrgNonVisualControl::StaticClass() {
    static const TrgViewClass descriptor("TrgNonVisualControl", &TrgControl::StaticClass(),
                                         nullptr);
    return descriptor;
}

}  // namespace orvane
