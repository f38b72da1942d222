// TrgPreview.cpp: the embedded preview: borrowing the hidden window's panels, connecting a
// report, the scroll bars shown and the host window's mouse wheel.
#include "preview/TrgPreview.h"

#include "preview/TrgPreviewForm.h"

#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orvane {

// The owned window is never shown. Connect moves its panels into this frame, and the destructor
// hands them back.
TrgPreview::TrgPreview(QWidget* parent)
    : QFrame(parent), form_(std::make_unique<TrgPreviewForm>()) {
    setObjectName("TrgPreview");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(1, 1, 1, 1);
    layout_->setSpacing(0);
    // Forwards the hidden window's page changes with this preview as the sender. The window calls
    // it only while its panels are embedded.
    form_->OnPageChanged = [this](int pageNo) {
        if (OnPageChanged) OnPageChanged(*this, pageNo);
    };
}

TrgPreview::~TrgPreview() {
    // The host window's filter goes first, so that no wheel event reaches a preview that is being
    // destroyed.
    if (wheelWindow_ != nullptr) wheelWindow_->removeEventFilter(this);
    Disconnect();
    // The borrowed panels go back to the hidden window, which frees them with itself.
    form_->PreviewPanel->setParent(form_.get());
    form_->TopPanel->setParent(form_.get());
}

void TrgPreview::Connect(TrgReport& report) {
    TrgPreviewForm& form = *form_;
    // Only the first connection moves the page area in. A WheelStep of 3 makes each wheel notch
    // scroll 30 instead of 10.
    if (!form.PanelsEmbedded) {
        layout_->addWidget(form.PreviewPanel, 1);
        form.PanelsEmbedded = true;
        form.WheelStep = 3;
    }
    placeToolbar();
    form.PopupMenu = PopupMenu;
    form.PreviewPanel->show();
    // The stored choice is applied again to the borrowed bars on each connection.
    SetScrollBars(scrollBars_);
    // The order matters. ConnectPreview sets the shown report that InitButtons reads, and
    // RefreshView(true) lays the taken pages out from page 1.
    form.ConnectPreview(report);
    form.InitButtons();
    form.RefreshView(true);
    connected_ = true;
    // The host window's wheel turns the pages.
    if (QWidget* host = window(); host != this && host != wheelWindow_) {
        if (wheelWindow_ != nullptr) wheelWindow_->removeEventFilter(this);
        wheelWindow_ = host;
        wheelWindow_->installEventFilter(this);
    }
}

void TrgPreview::Disconnect() {
    // The pages go back to the report once; a second call does nothing until Connect runs again.
    if (!connected_) return;
    form_->DisconnectPreview();
    connected_ = false;
}

int TrgPreview::Page() const { return form_->ShownPageNo; }

void TrgPreview::SetScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    form_->RPanel->setVisible(vertical);
    form_->BPanel->setVisible(horizontal);
    // The corner square sits under the vertical bar's column, so it shows and hides with that bar.
    form_->ScrollCorner->setVisible(vertical);
}

void TrgPreview::SetShowToolbar(bool show) {
    showToolbar_ = show;
    // Before the first Connect only the flag is kept; Connect places the tool bar by it.
    if (form_->PanelsEmbedded) {
        placeToolbar();
        form_->InitButtons();
    }
}

void TrgPreview::placeToolbar() {
    TrgPreviewForm& form = *form_;
    if (showToolbar_ && !form.ToolbarEmbedded) {
        layout_->insertWidget(0, form.TopPanel);
        form.TopPanel->show();
        form.ToolbarEmbedded = true;
    } else if (!showToolbar_ && form.ToolbarEmbedded) {
        layout_->removeWidget(form.TopPanel);
        // Back into the hidden window's layout at the top, where the constructor put it. A later
        // SetShowToolbar(true) can then move it in again.
        form.TopPanel->setParent(&form);
        if (auto* formLayout = qobject_cast<QVBoxLayout*>(form.layout()))
            formLayout->insertWidget(0, form.TopPanel);
        form.ToolbarEmbedded = false;
    }
}

bool TrgPreview::eventFilter(QObject* watched, QEvent* event) {
    // Acts only while connected; other events pass on. A positive delta (wheel turned away)
    // subtracts 30 at WheelStep 3. The event is taken even when the delta is 0.
    if (watched == wheelWindow_ && event->type() == QEvent::Wheel && connected_) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* bar = form_->VScrollBar;
        if (delta > 0) bar->setValue(bar->value() - 10 * form_->WheelStep);
        else if (delta < 0) bar->setValue(bar->value() + 10 * form_->WheelStep);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace orvane
