// TrgPreview.h: the preview placed inside a host's own window: a panel that shows a report's
// finished pages with the page area, scroll bars and page label of a preview window (and its
// tool bar when ShowToolbar is set), borrowed from a hidden TrgPreviewForm it owns.
//
//     auto* preview = new TrgPreview(hostWindow);
//     report.SetPreview(preview);
//     report.ShowPrepared();          // connects the preview; nothing else opens
//     preview->OnPageChanged = [](TrgPreview&, int page) { ... };
//
// The mouse wheel turns three times as far as in the window, also over the rest of the host's
// window. The help and close buttons are never shown here, and Escape closes nothing. A
// preview destroyed while it holds a report's pages gives them back to the report.
//
// Not here: the window it borrows from (TrgPreviewForm.h).
#pragma once

#include "engine/core/model/TrgEmbeddedPreview.h"

#include <QFrame>

#include <functional>
#include <memory>

class QMenu;
class QVBoxLayout;

namespace orvane {

class TrgPreviewForm;

// Which scroll bars the embedded preview shows.
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TrgPreview final : public QFrame, public TrgEmbeddedPreview {
public:
    explicit TrgPreview(QWidget* parent = nullptr);
    ~TrgPreview() override;
    TrgPreview(const TrgPreview&) = delete;
    TrgPreview& operator=(const TrgPreview&) = delete;

    // Moves the page area (and the tool bar with ShowToolbar) in, takes `report`'s finished
    // pages and shows them from the first page.
    void Connect(TrgReport& report) override;
    // Gives the pages back to the report.
    void Disconnect();
    // The page shown, from 1; 0 without pages.
    int Page() const;

    // ssBoth by default: the vertical bar and the page buttons show for ssVertical and ssBoth,
    // the page label and the horizontal bar for ssHorizontal and ssBoth.
    TScrollStyle ScrollBars() const noexcept { return scrollBars_; }
    void SetScrollBars(TScrollStyle style);
    // False by default: the tool bar stays in the hidden window.
    bool ShowToolbar() const noexcept { return showToolbar_; }
    void SetShowToolbar(bool show);

    // Raised with the page shown whenever the page label changes.
    std::function<void(TrgPreview& sender, int pageNo)> OnPageChanged;
    // Shown on a right click over the pages instead of the zoom menu, when set (not owned).
    QMenu* PopupMenu = nullptr;

    // The hidden window whose panels are shown here.
    TrgPreviewForm& Form() noexcept { return *form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeToolbar();

    std::unique_ptr<TrgPreviewForm> form_;
    QVBoxLayout* layout_;
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    bool showToolbar_ = false;
    bool connected_ = false;
    QWidget* wheelWindow_ = nullptr;  // the host window whose wheel turns the pages
};

}  // namespace orvane
