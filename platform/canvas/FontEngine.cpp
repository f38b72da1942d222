// FontEngine.cpp: engine fonts as Qt fonts, and their measurements.
#include "platform/canvas/FontEngine_p.h"

#include "platform/canvas/Rounding_p.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace orvane::canvas {
namespace {

// The settings every size shares: kerning off and no hinting, so advances grow in proportion to
// the pixel size. The sans-serif style hint steers Qt's fallback when the face is missing. Bold
// maps to QFont::Bold and anything else to Normal. No size is set here.
QFont baseQtFont(const Font& font) {
    QFont qfont(QString::fromStdString(font.name));
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setItalic(font.style & kFontItalic);
    qfont.setWeight(font.style & kFontBold ? QFont::Bold : QFont::Normal);
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

// Cell height (ascent + descent) per pixel of character height, per face and style.
double cellPerEmRatio(const Font& font) {
    // Keyed by face and the two style bits, never cleared, so it grows by one entry for each
    // distinct face and style asked for.
    static std::map<std::tuple<std::string, bool, bool>, double> cache;
    auto key =
        std::make_tuple(font.name, bool(font.style & kFontItalic), bool(font.style & kFontBold));
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    QFont reference = baseQtFont(font);
    // Measuring at 1000 pixels keeps Qt's rounding of the metrics from skewing the ratio; for
    // example, ascent 905 and descent 212 give 1.117.
    reference.setPixelSize(1000);
    QFontMetricsF metrics(reference);
    double ratio = (metrics.ascent() + metrics.descent()) / 1000.0;
    // Written as a negated range test so that a NaN ratio also falls back to 1.0, which keeps the
    // division in fontEmPixels finite.
    if (!(ratio > 0.1 && ratio < 10)) ratio = 1.0;
    cache.emplace(key, ratio);
    return ratio;
}

QString toQString(char32_t codePoint) {
    char32_t single[1] = {codePoint};
    return QString::fromUcs4(single, 1);
}

}  // namespace

// A negative height is the em height itself. A positive height is a cell height, divided by the
// face's ratio (20 at ratio 1.25 gives 16). Zero uses the point size (12 at 96 dpi gives 16), with
// a dpiY below 1 taken as 1.
std::int32_t fontEmPixels(const Font& font, std::int32_t dpiY) {
    double em;
    if (font.height < 0) em = -double(font.height);
    else if (font.height > 0) em = font.height / cellPerEmRatio(font);
    else em = double(font.size) * std::max(dpiY, 1) / 72.0;
    return std::clamp(roundToPixel(em), 1, kMaxFontPixels);
}

QFont makeQtFont(const Font& font, std::int32_t emPixels) {
    QFont qfont = baseQtFont(font);
    // Clamped again because callers may pass any em size, not only one from fontEmPixels.
    qfont.setPixelSize(std::clamp(emPixels, 1, kMaxFontPixels));
    return qfont;
}

namespace {

// One font at one size, as measured so far.
struct MeasuredFont {
    QFont font;
    FontMetrics metrics;
    // -1 marks a slot as not yet measured, so a measured advance of 0 is still cached.
    std::array<double, 256> latin{};  // advances of U+0000..U+00FF; -1 until measured
    std::unordered_map<char32_t, double> others;
    // The face itself, for drawing runs of glyphs at given positions.
    bool rawChecked = false;
    bool rawUsable = false;
    QRawFont raw;
    std::unordered_map<char32_t, quint32> glyphs;

    MeasuredFont(QFont qfont, std::int32_t emPixels) : font(std::move(qfont)) {
        QFontMetricsF measured(font);
        metrics.ascent = roundToPixel(measured.ascent());
        metrics.descent = roundToPixel(measured.descent());
        metrics.height = metrics.ascent + metrics.descent;
        // The part of the cell above the em height, never negative; ascent 15 plus descent 4 at em
        // 16 gives 3.
        metrics.internalLeading = std::max(0, metrics.height - emPixels);
        metrics.externalLeading = std::max(0, roundToPixel(measured.leading()));
        metrics.averageCharWidth = roundToPixel(measured.averageCharWidth());
        metrics.characterHeight = emPixels;
        latin.fill(-1.0);
    }

    // The glyph of `c` in the font's own face, 0 when the face has none (another face must
    // draw it) or when the face cannot be drawn glyph by glyph (a style Qt would synthesize).
    quint32 glyph(char32_t c) {
        // The raw face is loaded on the first glyph request only, which is why cachedRawFont is
        // valid only after a glyph was asked for. It is usable only if its own bold and italic
        // match the request; otherwise Qt would be synthesizing the style.
        if (!rawChecked) {
            rawChecked = true;
            raw = QRawFont::fromFont(font);
            const bool bold = font.weight() >= QFont::DemiBold;
            const bool italic = font.style() != QFont::StyleNormal;
            rawUsable = raw.isValid() && (raw.weight() >= QFont::DemiBold) == bold &&
                        (raw.style() != QFont::StyleNormal) == italic;
        }
        if (!rawUsable) return 0;
        const auto found = glyphs.find(c);
        if (found != glyphs.end()) return found->second;
        quint32 index = 0;
        if (raw.supportsCharacter(c)) {
            const QString text = toQString(c);
            int count = 1;
            // A failed lookup, or one that does not give exactly one glyph, counts as missing.
            if (!raw.glyphIndexesForChars(text.constData(), text.size(), &index, &count) ||
                count != 1)
                index = 0;
        }
        // At most 65536 entries are kept, including misses (0). Past the cap, results are still
        // computed but not stored.
        if (glyphs.size() < 65536) glyphs.emplace(c, index);
        return index;
    }

    double advance(char32_t c) {
        if (c < latin.size()) {
            double& known = latin[c];
            if (known < 0.0) known = QFontMetricsF(font).horizontalAdvance(toQString(c));
            return known;
        }
        const auto found = others.find(c);
        if (found != others.end()) return found->second;
        const double measured = QFontMetricsF(font).horizontalAdvance(toQString(c));
        if (others.size() < 65536) others.emplace(c, measured);
        return measured;
    }
};

// The face, the two styles that change the glyphs, and the size.
using FontKey = std::tuple<std::string, bool, bool, std::int32_t>;

// The em size is clamped before it goes into the key, so out-of-range sizes share an entry. At 64
// fonts the whole map is cleared, so references returned earlier stay valid only until a call that
// clears it.
MeasuredFont& measuredFont(const Font& font, std::int32_t emPixels) {
    constexpr std::size_t kMaxFonts = 64;
    static std::map<FontKey, std::unique_ptr<MeasuredFont>> fonts;
    const std::int32_t em = std::clamp(emPixels, 1, kMaxFontPixels);
    FontKey key{font.name, (font.style & kFontItalic) != 0, (font.style & kFontBold) != 0, em};
    auto found = fonts.find(key);
    if (found != fonts.end()) return *found->second;
    if (fonts.size() >= kMaxFonts) fonts.clear();
    auto measured = std::make_unique<MeasuredFont>(makeQtFont(font, em), em);
    return *fonts.emplace(std::move(key), std::move(measured)).first->second;
}

}  // namespace

const QFont& cachedQtFont(const Font& font, std::int32_t emPixels) {
    return measuredFont(font, emPixels).font;
}

const QRawFont& cachedRawFont(const Font& font, std::int32_t emPixels) {
    return measuredFont(font, emPixels).raw;
}

quint32 glyphInFace(const Font& font, std::int32_t emPixels, char32_t c) {
    return measuredFont(font, emPixels).glyph(c);
}

std::vector<double> measureAdvances(const Font& font, std::int32_t emPixels,
                                    std::u32string_view text) {
    MeasuredFont& measured = measuredFont(font, emPixels);
    std::vector<double> advances;
    advances.reserve(text.size());
    for (char32_t c : text) advances.push_back(measured.advance(c));
    return advances;
}

FontMetrics measureMetrics(const Font& font, std::int32_t emPixels) {
    return measuredFont(font, emPixels).metrics;
}

// QFontInfo reports the family Qt actually matched, not the name that was asked for.
std::string familyInUse(const QFont& font) { return QFontInfo(font).family().toStdString(); }

}  // namespace orvane::canvas
