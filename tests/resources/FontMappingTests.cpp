// The project's fontconfig file maps the faces reports name onto metric-compatible faces, so
// that text measures as it was designed. Checked through Qt's font matching, which the drawing
// layer uses.
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(FontMapping, ReportFacesResolveToLiberationFaces) {
    int argc = 1;
    char name[] = "resources_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);

    struct Case {
        const char* requested;
        const char* resolved;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& c : cases) {
        const QFont font(QString::fromUtf8(c.requested), 10);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.resolved) << c.requested;
    }
}

}  // namespace
