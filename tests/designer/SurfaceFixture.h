// SurfaceFixture.h: what the design surface tests share: a clean engine, a report with one A4
// page, objects placed on it at known rectangles, a surface showing the page with an 8-unit
// grid, and presses, drags and keys sent to the surface.
#pragma once

#include "designer/TrgDesignSurface.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "platform/gui/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <tuple>
#include <vector>

namespace orvane::testing {

// Each test gets a fresh engine, report and surface from SetUp. The helpers place objects directly
// in the page's list and drive the surface only through Qt events sent to the widget.
class SurfaceFixture : public ::testing::Test {
protected:
    // The engine is reset before any report object is created, and the application exists before
    // the surface widget is built. The page is added before SetPage, so the surface shows a page
    // that already belongs to the report.
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        report_ = std::make_unique<TrgReport>();
        page_ = &report_->Pages.Add();
        surface_ = std::make_unique<TrgDesignSurface>();
        surface_->GridSize = 8;
        surface_->SetPage(*page_);
    }
    // The surface is destroyed first because it refers to a page owned by report_. The engine is
    // finalized only after both are gone.
    void TearDown() override {
        surface_.reset();
        report_.reset();
        FinalizeEngine();
    }

    // Creates an object of `kind` with an empty name and appends it to the page. It sets the
    // rectangle afterwards and returns a reference into the page's list.
    TrgView& add(int kind, int left, int top, int width, int height) {
        TrgView& view = page_->Objects.Add(CreateObject(kind, ""));
        view.Left = left;
        view.Top = top;
        view.Width = width;
        view.Height = height;
        return view;
    }
    TrgView& addBand(std::uint16_t type, int top, int height) {
        // A band spans the whole sheet width from left 0, so any point on its row at or beyond
        // left 0 and short of SheetWidth falls within it.
        TrgView& band = add(kObjectKindBand, 0, top, page_->Metrics.SheetWidth, height);
        band.FrameTyp = type;
        return band;
    }

    static std::tuple<int, int, int, int> rectOf(const TrgView& view) {
        return {view.Left, view.Top, view.Width, view.Height};
    }

    std::vector<TrgView*> selected() const { return surface_->Selection()->Objects(); }

    void mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        // A release carries no held buttons. A move reports NoButton as the acting button but
        // `button` as held, so the surface sees a drag with the left button down.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, QPointF(at), QPointF(surface_->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QApplication::sendEvent(surface_.get(), &event);
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, at, modifiers);
        mouse(QEvent::MouseButtonRelease, at, modifiers);
    }
    // Presses at `from`, moves to each of `through` and releases at the last point.
    void drag(QPoint from, std::vector<QPoint> through,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, from, modifiers);
        for (const QPoint& at : through) mouse(QEvent::MouseMove, at, modifiers);
        // When `through` is empty the release lands where the press was, which makes the drag
        // equal to a click.
        mouse(QEvent::MouseButtonRelease, through.empty() ? from : through.back(), modifiers);
    }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Only a key press is sent, with no release, so the surface is expected to act on the
        // press alone.
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(surface_.get(), &event);
    }

    std::unique_ptr<TrgReport> report_;
    // Not owned: it points into report_->Pages and becomes invalid once report_ is reset.
    TrgPage* page_ = nullptr;
    std::unique_ptr<TrgDesignSurface> surface_;
};

}  // namespace orvane::testing
