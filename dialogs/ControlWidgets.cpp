// ControlWidgets.cpp: colours, fonts, texts and dates between the engine and Qt's widgets.
#include "dialogs/ControlWidgets.h"

#include "platform/canvas/Color.h"
#include "platform/gui/Application.h"
#include "platform/text/Utf8.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace orvane {

namespace {

// Day 0 of the engine's dates; 1.0 is 31 December 1899 and -1.0 is 29 December 1899.
const QDate kEngineEpoch(1899, 12, 30);

// The largest day count a QDate is asked to add; beyond it the date is clamped.
constexpr double kMaxDayOffset = 3'000'000.0;

// Hands the events of the object it watches to a hook.
class EventHook : public QObject {
public:
    // The hook's parent is the watched object, so Qt deletes the hook along with it.
    EventHook(QObject* parent, std::function<bool(QEvent&)> hook)
        : QObject(parent), hook_(std::move(hook)) {}

protected:
    // The hook's return value is the filter's answer, so true stops the event before the target
    // gets it.
    bool eventFilter(QObject*, QEvent* event) override { return hook_(*event); }

private:
    std::function<bool(QEvent&)> hook_;
};

}  // namespace

void InstallEventHook(QWidget& target, std::function<bool(QEvent& event)> hook) {
    // The hook object is created here and owned by the target through its parent, so the caller
    // keeps no pointer to it.
    target.installEventFilter(new EventHook(&target, std::move(hook)));
}

void RequireWidgetApplication() {
    // ensureApplication either makes or finds the widget application; when it fails, building a
    // control cannot go on.
    if (!gui::ensureApplication())
        throw std::runtime_error("Dialog controls need a widget application");
}

std::optional<QColor> QtColorOf(std::uint32_t color) {
    const std::optional<std::uint32_t> argb = canvas::resolveColor(color);
    // A colour that resolveColor cannot turn into ARGB (the engine's "no colour") gives nothing,
    // so the caller leaves its own colour.
    if (!argb) return std::nullopt;
    return QColor::fromRgba(*argb);
}

QFont QtFontOf(const TrgFont& font) {
    QFont qt(ToQString(font.Name));
    // The engine's rule for a font's height in pixels, so that controls measure alike anywhere.
    const long pixels = std::lround(std::clamp(font.Size, 1, 1000) * 96.0 / 72.0);
    // For example, Size 10 gives 10 x 96 / 72 = 13.3, rounded to 13 pixels; Size 0 is first
    // clamped to 1, giving 1 pixel.
    qt.setPixelSize(static_cast<int>(std::max(1L, pixels)));
    qt.setItalic((font.Style & fsItalic) != 0);
    qt.setBold((font.Style & fsBold) != 0);
    qt.setUnderline((font.Style & fsUnderline) != 0);
    qt.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return qt;
}

void ApplyLook(QWidget& widget, std::uint32_t color, const TrgFont& font, bool fillBackground) {
    QPalette palette = widget.palette();
    // With no colour the widget keeps the background roles of its current palette; otherwise
    // window, base and button all take it, so every widget kind shows it.
    if (const std::optional<QColor> background = QtColorOf(color)) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, *background);
    }
    if (const std::optional<QColor> text = QtColorOf(font.Color)) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, *text);
    }
    widget.setPalette(palette);
    // Without auto-fill the background roles are set but only drawn where the widget's style
    // paints them itself.
    widget.setAutoFillBackground(fillBackground);
    widget.setFont(QtFontOf(font));
}

std::string_view DisplayPartOf(std::string_view item) { return item.substr(0, item.find(';')); }

std::optional<std::string> ValuePartOf(std::string_view item) {
    const std::size_t separator = item.find(';');
    if (separator == std::string_view::npos) return std::nullopt;
    std::string_view value = item.substr(separator + 1);
    // Bytes up to the space are trimmed, including control characters; UTF-8 bytes of non-ASCII
    // characters are all above it and stay.
    while (!value.empty() && static_cast<unsigned char>(value.front()) <= ' ')
        value.remove_prefix(1);
    while (!value.empty() && static_cast<unsigned char>(value.back()) <= ' ')
        value.remove_suffix(1);
    constexpr std::size_t kMaxValueLength = 255;
    // "Paris; PAR " gives "PAR"; "Paris;" gives an empty string rather than nothing; longer values
    // are cut at whole code points.
    return text::truncateToCodePoints(value, kMaxValueLength);
}

QDate QtDateOf(double days) {
    // NaN and infinities fall back to day 0, the epoch itself.
    if (!std::isfinite(days)) days = 0;
    // Clamping first keeps addDays within a range QDate handles; floor then drops the time of day
    // toward the earlier day, so -0.5 is 29 December 1899.
    const double whole = std::floor(std::clamp(days, -kMaxDayOffset, kMaxDayOffset));
    return kEngineEpoch.addDays(static_cast<qint64>(whole));
}

double EngineDateOf(const QDate& date) {
    // An invalid (null) QDate reads as 0, the epoch, rather than failing.
    return date.isValid() ? static_cast<double>(kEngineEpoch.daysTo(date)) : 0.0;
}

}  // namespace orvane
