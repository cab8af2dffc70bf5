#include "Support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Widget tests (KORVEX_TEST_WIDGETS) run under a QApplication on the offscreen platform
// with two screens: the primary one at one device pixel per point, a second one at two, so
// that tests can place a widget on a high-density screen. The others need only the event loop.
#ifdef KORVEX_TEST_WIDGETS
#include <QApplication>

namespace {

void useOffscreenScreens(const QString& folder)
{
    const QString path = folder + "/screens.json";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(R"({"screens": [
        {"name": "standard", "x": 0, "y": 0, "width": 1600, "height": 1000, "dpr": 1.0},
        {"name": "high-density", "x": 1600, "y": 0, "width": 1600, "height": 1000, "dpr": 2.0}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}

} // namespace
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    TestEnvironment::prepare(root.path());
#ifdef KORVEX_TEST_WIDGETS
    useOffscreenScreens(root.path());
#endif

    // Models hop back to the main thread through the event loop.
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
