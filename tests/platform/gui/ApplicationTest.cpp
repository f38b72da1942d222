// Tests of Application.h: the application made on first need and the display test.
#include "platform/gui/Application.h"

#include "GuiTestSupport.h"

#include <QApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::gui {
namespace {

using testing::ScopedEnvironment;

// The environment rule applies only before a Qt application exists (afterwards its platform
// decides), so this runs only in a process that has none yet; ctest gives every test its own.
TEST(Display, EnvironmentDecidesBeforeTheApplicationExists) {
    if (QCoreApplication::instance() != nullptr)
        GTEST_SKIP() << "a Qt application already exists in this process";

    struct Case {
        std::optional<std::string> platform, display, wayland;
        bool expected;
    };
    const Case cases[] = {
        {std::nullopt, ":0", std::nullopt, true},
        {std::nullopt, std::nullopt, "wayland-0", true},
        {std::nullopt, std::nullopt, std::nullopt, false},
        {std::nullopt, "", "", false},  // set but empty counts as unset
        {"offscreen", ":0", "wayland-0", false},
        {"minimal", ":0", std::nullopt, false},
        {"offscreen:fontengine=freetype", ":0", std::nullopt, false},
        {"offscreen;xcb", ":0", std::nullopt, false},  // the first of a list is used
        {"xcb", ":0", std::nullopt, true},
        {"xcb", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        ScopedEnvironment platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnvironment display("DISPLAY", c.display);
        ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(hasDisplay(), c.expected) << "QT_QPA_PLATFORM=" << c.platform.value_or("(unset)")
                                            << " DISPLAY=" << c.display.value_or("(unset)")
                                            << " WAYLAND_DISPLAY=" << c.wayland.value_or("(unset)");
    }
}

// Without QT_QPA_PLATFORM, a display that cannot be reached must not end the process: the
// application falls back to the off-screen platform, and then there is no display.
TEST(Application, UnreachableDisplayFallsBackToOffscreen) {
    if (QCoreApplication::instance() != nullptr)
        GTEST_SKIP() << "a Qt application already exists in this process";
    ScopedEnvironment platform("QT_QPA_PLATFORM", std::nullopt);
    ScopedEnvironment display("DISPLAY", ":4711");
    ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnvironment session("XDG_SESSION_TYPE", std::nullopt);
    EXPECT_TRUE(hasDisplay());
    ASSERT_TRUE(ensureApplication());
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_FALSE(hasDisplay());
}

TEST(Application, IsCreatedOnceAndThenReused) {
    ASSERT_TRUE(ensureApplication());
    QCoreApplication* first = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<QApplication*>(first), nullptr);
    ASSERT_TRUE(ensureApplication());
    EXPECT_EQ(QCoreApplication::instance(), first);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
}

// Once the off-screen application runs, its platform decides, whatever the environment says.
TEST(Application, OffscreenApplicationHasNoDisplay) {
    ASSERT_TRUE(ensureApplication());
    ScopedEnvironment platform("QT_QPA_PLATFORM", std::nullopt);
    ScopedEnvironment display("DISPLAY", ":0");
    EXPECT_FALSE(hasDisplay());
    EXPECT_FALSE(promptsUseWidgets());
    testing::ScopedForceWidgets force;
    EXPECT_TRUE(promptsUseWidgets());
}

TEST(Application, ProcessPendingEventsRunsPostedWork) {
    ASSERT_TRUE(ensureApplication());
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    processPendingEvents();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace orvane::gui
