// QtPrinting_p.h: small conversions between Qt's page sizes and the layer's values, shared by
// the printer and the document. Internal to the printing layer.
#pragma once

#include "platform/printing/PrinterForms.h"

#include <QPageSize>
#include <QSizeF>

namespace orvane::printing {

// Makes sure a Qt application that can paint exists (creating the widget application when the
// process has none); throws PrintingError when the process has one that cannot paint.
void requireGuiApplication();

// A page size's width and height, portrait, in inches, from its exact definition.
QSizeF exactSizeInInches(const QPageSize& pageSize);
// `inches` in tenths of a millimetre, rounded.
std::int32_t tenthsOfMillimetre(double inches);

// `inches` at `dotsPerInch`, rounded to whole pixels.
std::int32_t pixelsOf(double inches, int dotsPerInch);

}  // namespace orvane::printing
