// PreviewFixture.h: what the preview tests share: a clean engine with the preview installed,
// a private settings store, the process's last zoom back at 100 %, finished pages that say
// which page they are, a preview window opened at a known size, and keys and clicks sent to it.
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/Application.h"
#include "preview/ReportPreviewer.h"
#include "preview/TrgPreviewForm.h"
#include "tests/output/FinishedPages.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TemporaryRegistry.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <string>

namespace orvane::testing {

class PreviewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        InstallPreview();
        LastZoom() = {};
        gui::ensureApplication();
    }
    void TearDown() override {
        delete window_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui::setForceWidgets(false);
        LastZoom() = {};
        FinalizeEngine();
    }

    // Appends `count` A4 pages showing "Page N" near their top-left corner.
    static void addPages(TrgReport& report, int count) {
        const int first = report.EMFPages.Count();
        AddFinishedPages(report, count);
        for (int i = first; i < first + count; ++i)
            AddFinishedText(report, i, 40, 40, "Page " + std::to_string(i + 1));
    }

    // A preview window of its own showing `report`'s pages, `size` big, not modal.
    TrgPreviewForm& openWindow(TrgReport& report, QSize size = {800, 600}) {
        window_ = new TrgPreviewForm();
        window_->ConnectPreview(report);
        window_->InitButtons();
        window_->RefreshView(true);
        window_->resize(size);
        window_->show();
        QCoreApplication::processEvents();
        return *window_;
    }

    static std::string label(const TrgPreviewForm& window) {
        return window.Label1->text().toStdString();
    }

    static void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    }

    static void mouse(QWidget* target, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    static void click(QWidget* target, QPoint at) {
        mouse(target, QEvent::MouseButtonPress, at);
        mouse(target, QEvent::MouseButtonRelease, at);
    }

    TemporaryRegistry registry_;
    QPointer<TrgPreviewForm> window_;
};

}  // namespace orvane::testing
