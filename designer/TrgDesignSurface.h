// TrgDesignSurface.h: the design surface, the widget on which one page of a report is edited
// with the mouse and the keyboard, one design unit to a widget pixel.
//
// The left button with the select tool: a press on an object selects it (with Shift its
// selection is toggled; an object already selected keeps a multi-selection, so that it can be
// dragged); a press on empty surface deselects everything and starts a rubber band, as a press
// with Ctrl does wherever it is. Dragging moves the selection, or, from a handle, resizes the
// only selected object (or, from the resize anchor's bottom-right handle, the whole
// selection). With several objects selected, dragging the edge two of them share (the
// splitter) moves that edge between them on release. Drags advance in grid steps while GridAlign is
// set (Alt inverts it). Releasing a rubber band selects every object it touches that is no band;
// when there is none, the bands it touches. The right button selects as a plain press does.
//
// Keys: Ctrl+arrow moves the selection by one unit, Shift+arrow resizes it by one unit; a
// plain arrow selects the nearest object in that direction, Alt+arrow moves the only selected
// object against it; Esc deselects everything.
//
//     TrgDesignSurface surface;
//     surface.SetPage(report.Pages[0]);
//     surface.GridSize = 8;
//     surface.OnSelectionChanged = [&] { inspector.Refresh(); };
//
// Not here: the designer window around it, undo, insertion tools.
#pragma once

#include "designer/DesignEditing.h"
#include "designer/DesignGeometry.h"
#include "designer/DesignSelection.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace orvane {

class TrgPage;

class TrgDesignSurface : public QWidget {
public:
    explicit TrgDesignSurface(QWidget* parent = nullptr);
    ~TrgDesignSurface() override;

    // Shows `page` (not owned; it must outlive the surface or be replaced first), with nothing
    // selected, and takes its size: a report page's sheet (three sheets high with
    // UnlimitedHeight), a dialog page's window.
    void SetPage(TrgPage& page);
    TrgPage* Page() const { return page_; }

    // The selection of the shown page (none before SetPage).
    TrgDesignSelection* Selection() const { return selection_.get(); }

    // --- Settings ---
    std::int32_t GridSize = 8;  // 4, 8 or 18
    bool GridShow = true;
    bool GridAlign = true;
    bool UnlimitedHeight = false;

    // --- Notifications ---
    std::function<void()> OnSelectionChanged;
    std::function<void()> OnModified;  // objects were moved or resized

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, RubberBand, Move, ResizeOne, ResizeMany, Splitter };

    void pressSelect(TrgView* hit, bool toggle);
    // Starts a resize when `at` is on a handle that resizes, or on the splitter.
    bool startResizeAt(canvas::Point at);
    void dragStep(canvas::Point step, bool alt);
    void finishRubberBand();
    void updateCursor(canvas::Point at);
    void moveByKey(int key, Qt::KeyboardModifiers modifiers);
    void selectionChanged();
    void modified();

    TrgPage* page_ = nullptr;
    std::unique_ptr<TrgDesignSelection> selection_;

    Drag drag_ = Drag::None;
    canvas::Point pressPoint_;
    canvas::Point lastPoint_;  // the point the applied steps reached
    canvas::Point pointer_;
    bool firstStep_ = true;
    TrgView* resized_ = nullptr;
    DesignHandle handle_ = DesignHandle::BottomRight;
    canvas::Point boundsCorner_;  // right and bottom of the selection while it is scaled
    TrgDesignSplitter splitter_;
    std::int32_t splitterMoved_ = 0;  // the splitter's line's distance from the shared edge
};

}  // namespace orvane
