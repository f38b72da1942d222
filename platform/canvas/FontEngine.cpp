// FontEngine.cpp: engine fonts as Qt fonts, and their measurements.
#include "platform/canvas/FontEngine_p.h"

#include "platform/canvas/Rounding_p.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <map>
#include <tuple>

namespace orvane::canvas {
namespace {

QFont baseQtFont(const Font& font)
{
    QFont qfont(QString::fromStdString(font.name));
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setItalic(font.style & kFontItalic);
    qfont.setWeight(font.style & kFontBold ? QFont::Bold : QFont::Normal);
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

// Cell height (ascent + descent) per pixel of character height, per face and style.
double cellPerEmRatio(const Font& font)
{
    static std::map<std::tuple<std::string, bool, bool>, double> cache;
    auto key = std::make_tuple(font.name, bool(font.style & kFontItalic), bool(font.style & kFontBold));
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    QFont reference = baseQtFont(font);
    reference.setPixelSize(1000);
    QFontMetricsF metrics(reference);
    double ratio = (metrics.ascent() + metrics.descent()) / 1000.0;
    if (!(ratio > 0.1 && ratio < 10))
        ratio = 1.0;
    cache.emplace(key, ratio);
    return ratio;
}

QString toQString(char32_t codePoint)
{
    char32_t single[1] = {codePoint};
    return QString::fromUcs4(single, 1);
}

} // namespace

std::int32_t fontEmPixels(const Font& font, std::int32_t dpiY)
{
    double em;
    if (font.height < 0)
        em = -double(font.height);
    else if (font.height > 0)
        em = font.height / cellPerEmRatio(font);
    else
        em = double(font.size) * std::max(dpiY, 1) / 72.0;
    return std::clamp(roundToPixel(em), 1, kMaxFontPixels);
}

QFont makeQtFont(const Font& font, std::int32_t emPixels)
{
    QFont qfont = baseQtFont(font);
    qfont.setPixelSize(std::clamp(emPixels, 1, kMaxFontPixels));
    return qfont;
}

std::vector<double> measureAdvances(const QFont& font, std::u32string_view text)
{
    QFontMetricsF metrics(font);
    std::vector<double> advances;
    advances.reserve(text.size());
    for (char32_t c : text)
        advances.push_back(metrics.horizontalAdvance(toQString(c)));
    return advances;
}

FontMetrics measureMetrics(const QFont& font, std::int32_t emPixels)
{
    QFontMetricsF metrics(font);
    FontMetrics result;
    result.ascent = roundToPixel(metrics.ascent());
    result.descent = roundToPixel(metrics.descent());
    result.height = result.ascent + result.descent;
    result.internalLeading = std::max(0, result.height - emPixels);
    result.externalLeading = std::max(0, roundToPixel(metrics.leading()));
    result.averageCharWidth = roundToPixel(metrics.averageCharWidth());
    result.characterHeight = emPixels;
    return result;
}

std::string familyInUse(const QFont& font)
{
    return QFontInfo(font).family().toStdString();
}

} // namespace orvane::canvas
