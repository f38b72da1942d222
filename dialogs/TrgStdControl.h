// TrgStdControl.h: the base of the controls the user sees on a dialog page (label, edit box,
// memo, button, check box, radio button, list box, combo box, date picker, lookup combo box).
//
// Each control object owns one Qt widget, made by its kind's constructor. While the design is
// edited the widget lives on the hidden host window (DialogHostWindow.h), where the designer
// paints it from (Draw); while a dialog page is shown the page's window holds it
// (PlaceOnWindow). The object's fields are what files store and scripts read; the widget shows
// them. Writes by name (and the kinds' setters) push the fields to the widget (UpdateWidget);
// what the user changes in the widget comes back into the fields through the widget's signals,
// so a script reading EDIT1.TEXT after the window closed reads what was typed.
//
// Beyond TrgControl: Color (the widget's background), Enabled, Font (with "Font.Name",
// "Font.Size", "Font.Style", "Font.Color", reachable by name) and "OnClick", the script editor
// of the object's Script. In print mode (a dialog page being shown) writing LEFT, TOP, WIDTH,
// HEIGHT moves and sizes the widget; VISIBLE always shows or hides it. DoMethod SETFOCUS gives
// the widget the keyboard focus.
//
// A click on the widget in print mode makes the control the current object and runs its Script;
// outside print mode a click does nothing.
//
// Stream data after every object's: Color (i32), Enabled (Boolean byte), the font record, then
// the kind's own data (LoadOwnData / SaveOwnData).
//
// Not here: the kinds (their own headers), painting (ControlPainting.cpp), the dialog page's
// window (DialogPageWindow.h).
#pragma once

#include "engine/core/model/TrgControl.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

// The system's window colour: the background of the controls that take text.
inline constexpr std::uint32_t kColorWindow = 0x80000005;

class TrgStdControl : public TrgControl {
public:
    ~TrgStdControl() override;

    static const TrgViewClass& StaticClass();

    std::uint32_t Color = kColorButtonFace;
    bool Enabled = true;
    TrgFont Font;

    // The widget this object shows; never null while the object lives.
    QWidget* Widget() const noexcept { return widget_.data(); }

    // --- Property access by name ---

    void SetPropValue(std::string_view name, const Value& value) override;
    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;

    // --- Streaming ---

    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // --- Drawing (ControlPainting.cpp) ---

    // The widget as it looks at the object's size, drawn at the object's place.
    void Draw(canvas::Canvas& canvas) override;

    // --- The widget ---

    // Pushes the fields to the widget: colour, enabled state, font, visibility and the kind's
    // own state; in print mode also the position and size.
    void UpdateWidget();
    // Moves the widget onto `window` at the object's position and size (a dialog page being
    // shown) and makes it show the fields.
    void PlaceOnWindow(QWidget& window);
    // Moves the widget back onto the hidden host window.
    void ReturnToHostWindow();

    // --- Answers given without a window (DialogAnswers.h) ---

    // True for kinds whose widget collects a value from the user (not labels and buttons).
    virtual bool CollectsValue() const { return true; }
    // Sets the value the user would have entered from its text; throws EngineError naming the
    // control when the text is no value the control can take.
    virtual void SetAnswer(const std::string& answer) = 0;

    // The modal result a click of the control gives its dialog window: a button's ModalResult;
    // 0 (none) here.
    virtual std::int32_t ClickModalResult() const { return 0; }

protected:
    // Takes `widget` (not null) and parents it to the hidden host window.
    TrgStdControl(std::unique_ptr<QWidget> widget, std::uint32_t color);

    // Shows the kind's own fields in the widget; called with the widget's signals blocked.
    virtual void UpdateOwnWidget() = 0;
    // The kind's own stream data, after the common part of every control.
    virtual void LoadOwnData(TrgStreamReader& stream) = 0;
    virtual void SaveOwnData(TrgStreamWriter& stream) = 0;
    // Called after the widget moved onto a window (a page's, or the host); radio buttons use
    // it to group themselves per window.
    virtual void WidgetReparented() {}

    // The widget was clicked: in print mode the Script runs (ControlClicked, DialogPageRunner.h).
    void HandleClick();
    // Reports the clicks of a widget that is no button: a left mouse button released over
    // `target` (the widget, or the part of it that takes the mouse, such as a viewport).
    void WatchMouseClicks(QWidget* target);

    // An EngineError naming the control: "Edit1: <text>".
    [[noreturn]] void FailAnswer(const std::string& text) const;

private:
    QPointer<QWidget> widget_;
};

}  // namespace orvane
