// TrgStdControl.cpp: the visible controls' common fields, their access by name, their stream
// data, and keeping the widget in step with the fields.
#include "dialogs/TrgStdControl.h"

#include "dialogs/ControlWidgets.h"
#include "dialogs/DialogHostWindow.h"
#include "dialogs/DialogPageRunner.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/expr/EngineErrors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvane {

using detail::PropName;

namespace {

constexpr std::uint16_t kPropScriptEditor = kPropEditor | kPropSingleObject;  // 0x140

// The fields every visible control adds, in the order of its property list.
const TrgField kStdControlFields[] = {
    {.Name = "Color",
     .Uses = kFieldAll,
     .PropType = kPropColor,
     .Member = ORVANE_FIELD(TrgStdControl, Color)},
    {.Name = "Enabled",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgStdControl, Enabled)},
    {.Name = "Font", .Uses = kFieldListed, .PropType = kPropEditor},
    {.Name = "Font.Name", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgStdControl, Font.Name)},
    {.Name = "Font.Size", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgStdControl, Font.Size)},
    {.Name = "Font.Style",
     .Uses = kFieldAll,
     .Member = ORVANE_FIELD(TrgStdControl, Font.Style),
     .Bit = fsItalic | fsBold | fsUnderline | fsStrikeOut},
    {.Name = "Font.Color", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgStdControl, Font.Color)},
    {.Name = "Font.Charset",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgStdControl, Font.Charset)},
    {.Name = "OnClick", .Uses = kFieldListed, .PropType = kPropScriptEditor},
};

// The names whose writes move or size the widget while a dialog page is shown.
bool isGeometryName(std::string_view upperName) {
    return upperName == "LEFT" || upperName == "TOP" || upperName == "WIDTH" ||
           upperName == "HEIGHT";
}

}  // namespace

TrgStdControl::TrgStdControl(std::unique_ptr<QWidget> widget, std::uint32_t color) : Color(color) {
    if (widget == nullptr) throw std::invalid_argument("A control needs a widget");
    // The platform's dialog font at the engine's sizes.
    Font.Size = 8;
    widget_ = widget.release();
    widget_->setParent(&DialogHostWindow());
}

TrgStdControl::~TrgStdControl() {
    // Without the application (a host's, ended before the report) a widget cannot be destroyed.
    if (QCoreApplication::instance() != nullptr) delete widget_.data();
}

const TrgViewClass& TrgStdControl::StaticClass() {
    static const TrgViewClass descriptor("TrgStdControl", &TrgControl::StaticClass(), nullptr);
    return descriptor;
}

const TrgFieldTables& TrgStdControl::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgControl::FieldTables(), kStdControlFields);
    return tables;
}

void TrgStdControl::DefineProperties() {
    TrgControl::DefineProperties();
    ListFields(*this, kStdControlFields);
}

void TrgStdControl::SetPropValue(std::string_view name, const Value& value) {
    TrgControl::SetPropValue(name, value);
    const std::string upper = PropName(name);
    // Outside print mode the position and size are only the object's; the widget takes them
    // when it is painted or placed on a page's window.
    if (isGeometryName(upper) && !Engine().PrintMode) return;
    UpdateWidget();
}

Value TrgStdControl::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                              const Value& par3) {
    if (PropName(name) == "SETFOCUS") {
        if (QWidget* widget = Widget(); widget != nullptr && widget->focusPolicy() != Qt::NoFocus)
            widget->setFocus(Qt::OtherFocusReason);
        return Value::null();
    }
    return TrgControl::DoMethod(name, par1, par2, par3);
}

void TrgStdControl::UpdateWidget() {
    QWidget* widget = Widget();
    if (widget == nullptr) return;
    const QSignalBlocker blocker(widget);
    // Labels, check boxes and radio buttons paint their own background; the others' colour is
    // the colour of the area they edit.
    ApplyLook(*widget, Color, Font, true);
    widget->setEnabled(Enabled);
    if (Engine().PrintMode && !IsDialogHostWindow(widget->parentWidget()))
        widget->setGeometry(Left, Top, std::max(Width, 0), std::max(Height, 0));
    UpdateOwnWidget();
    widget->setVisible(Visible != 0);
}

void TrgStdControl::PlaceOnWindow(QWidget& window) {
    QWidget* widget = Widget();
    widget->setParent(&window);
    widget->setGeometry(Left, Top, std::max(Width, 0), std::max(Height, 0));
    WidgetReparented();
    UpdateWidget();
}

void TrgStdControl::ReturnToHostWindow() {
    QWidget* widget = Widget();
    QWidget& host = DialogHostWindow();
    if (widget->parentWidget() != &host) {
        widget->setParent(&host);
        WidgetReparented();
    }
    widget->setVisible(Visible != 0);
}

void TrgStdControl::HandleClick() { ControlClicked(*this); }

void TrgStdControl::WatchMouseClicks(QWidget* target) {
    InstallEventHook(*target, [this, target](QEvent& event) {
        if (event.type() != QEvent::MouseButtonRelease) return false;
        const auto& mouse = static_cast<QMouseEvent&>(event);
        if (mouse.button() == Qt::LeftButton && target->rect().contains(mouse.position().toPoint()))
            HandleClick();
        return false;
    });
}

void TrgStdControl::FailAnswer(const std::string& text) const {
    throw EngineError(Name() + ": " + text);
}

void TrgStdControl::LoadFromStream(TrgStreamReader& stream) {
    TrgControl::LoadFromStream(stream);
    Color = stream.ReadU32();
    Enabled = stream.ReadBoolean();
    Font = stream.ReadFont();
    LoadOwnData(stream);
    UpdateWidget();
}

void TrgStdControl::SaveToStream(TrgStreamWriter& stream) {
    TrgControl::SaveToStream(stream);
    stream.WriteU32(Color);
    stream.WriteBoolean(Enabled);
    stream.WriteFont(Font);
    SaveOwnData(stream);
}

}  // namespace orvane
