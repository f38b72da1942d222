// ControlWidgets.h: what the control kinds share in dealing with their Qt widgets: engine
// colours and fonts as Qt's, texts between UTF-8 and QString, the display part of an item
// ("Paris;PAR" shows "Paris"), hooks on a widget's events, and engine dates as QDate.
//
// Not here: the controls themselves (TrgStdControl.h).
#pragma once

#include "engine/core/model/TrgMemoView.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QEvent;
class QWidget;

namespace orvane {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

// Makes sure the process has a widget application; throws std::runtime_error when its Qt
// application cannot show widgets.
void RequireWidgetApplication();

// A new widget of type `Widget` for a control, made once the widget application exists.
template <class Widget>
std::unique_ptr<QWidget> NewControlWidget() {
    RequireWidgetApplication();
    return std::make_unique<Widget>();
}

// The real colour of an engine colour; nothing for "no colour".
std::optional<QColor> QtColorOf(std::uint32_t color);

// The font at the engine's scale: a height of Size x 96 / 72 pixels, whatever the screen.
QFont QtFontOf(const TrgFont& font);

// Gives `widget` the background `color` and the font and text colour of `font`.
void ApplyLook(QWidget& widget, std::uint32_t color, const TrgFont& font, bool fillBackground);

// The part of an item shown to the user: the text before the first ";", or all of it.
std::string_view DisplayPartOf(std::string_view item);
// The value part of an item: the text after the first ";" with blanks around it removed, at
// most 255 characters (code points); nothing when there is no ";".
std::optional<std::string> ValuePartOf(std::string_view item);

// Calls `hook` with each event `target` receives, before the target sees it; a hook that returns
// true keeps the event from the target. The hook lives as long as the target.
void InstallEventHook(QWidget& target, std::function<bool(QEvent& event)> hook);

// Engine dates (days since 30 December 1899) and Qt's dates; the time of day is dropped.
QDate QtDateOf(double days);
double EngineDateOf(const QDate& date);

}  // namespace orvane
