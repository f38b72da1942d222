// QtPrinting.cpp: conversions between Qt page sizes and tenths of a millimetre or device
// pixels, from each size's exact definition (A4 is 210 x 297 mm, not Qt's rounded points).
#include "platform/printing/QtPrinting_p.h"

#include "platform/gui/Application.h"
#include "platform/printing/PrintingError.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>
#include <limits>

namespace orvane::printing {

void requireGuiApplication() {
    orvane::gui::ensureApplication();
    // qobject_cast gives null when the application instance is not a QGuiApplication or a subclass
    // of it, as with a plain QCoreApplication.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw PrintingError(
            "Printing needs a graphical application, and this process has a "
            "Qt application without graphics");
}

QSizeF exactSizeInInches(const QPageSize& pageSize) {
    const QSizeF size = pageSize.definitionSize();
    double inchesPerUnit = 1.0;
    // Each unit is scaled to inches: a Didot point is 0.375 mm, a Cicero 4.5 mm and a Pica 1/6
    // inch. A4, defined as 210 x 297 mm, gives about 8.268 x 11.693 inches.
    switch (pageSize.definitionUnits()) {
    case QPageSize::Millimeter: inchesPerUnit = 1.0 / 25.4; break;
    case QPageSize::Point: inchesPerUnit = 1.0 / 72.0; break;
    case QPageSize::Inch: inchesPerUnit = 1.0; break;
    case QPageSize::Pica: inchesPerUnit = 1.0 / 6.0; break;
    case QPageSize::Didot: inchesPerUnit = 0.375 / 25.4; break;
    case QPageSize::Cicero: inchesPerUnit = 4.5 / 25.4; break;
    }
    return size * inchesPerUnit;
}

namespace {

std::int32_t roundToInt32(double value) {
    const double rounded = std::round(value);
    // Written negated so that NaN, which fails both comparisons, is refused along with negatives
    // and values above the int32 maximum.
    if (!(rounded >= 0.0 && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw PrintingError("A page size is out of range");
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

// An inch is 254 tenths of a millimetre, so A4's 8.2677-inch width gives 2100.
std::int32_t tenthsOfMillimetre(double inches) { return roundToInt32(inches * 254.0); }

// Example: 8.2677 inches at 300 dots per inch rounds to 2480 pixels.
std::int32_t pixelsOf(double inches, int dotsPerInch) { return roundToInt32(inches * dotsPerInch); }

}  // namespace orvane::printing
