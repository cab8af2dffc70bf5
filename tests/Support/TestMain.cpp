#include "Platform/Defaults.h"
#include "Support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Widget tests (KORVEX_TEST_WIDGETS) run under a QApplication on the offscreen platform
// with three screens of their own pixel ratio: the primary one, 1600 × 1000 points at one
// device pixel per point; a second one as large at two, so that tests can place a widget on
// a high-density screen; a third one at one and a half, 1024 × 600 points, smaller than the
// window's first size. The others need only the event loop.
#ifdef KORVEX_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

#ifdef KORVEX_TEST_WIDGETS
void useOffscreenScreens(const QString& folder)
{
    const QString path = folder + "/screens.json";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(R"({"screens": [
        {"name": "standard", "x": 0, "y": 0, "width": 1600, "height": 1000, "dpr": 1.0},
        {"name": "high-density", "x": 1600, "y": 0, "width": 1600, "height": 1000, "dpr": 2.0},
        {"name": "small", "x": 3200, "y": 0, "width": 1024, "height": 600, "dpr": 1.5}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}
#endif

QVariantMap preferences()
{
    QVariantMap values;
    for (const QString& key : Defaults::store().allKeys())
        values.insert(key, Defaults::store().value(key));
    return values;
}

// Every test must leave the preferences as it found them, since tests run shuffled and
// repeated in one process. A test that does not is named at the end and fails the run;
// the preferences are put back so that the next test starts clean.
class PreferencesKeeper : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { before_ = preferences(); }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (preferences() == before_)
            return;
        leakers_.push_back(std::string(test.test_suite_name()) + "." + test.name());
        SettingsFile& store = Defaults::store();
        store.clear();
        for (auto i = before_.cbegin(); i != before_.cend(); ++i)
            store.setValue(i.key(), i.value());
        store.sync();
    }

    bool reportLeaks() const
    {
        for (const std::string& name : leakers_)
            std::fprintf(stderr, "%s left the preferences changed\n", name.c_str());
        return !leakers_.empty();
    }

private:
    QVariantMap before_;
    std::vector<std::string> leakers_;
};

} // namespace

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
    auto* keeper = new PreferencesKeeper; // owned by gtest
    ::testing::UnitTest::GetInstance()->listeners().Append(keeper);
    const int failed = RUN_ALL_TESTS();
    const bool leaked = keeper->reportLeaks();
    // Written now, while the private folder still exists: the settings' writing thread would
    // otherwise make it anew.
    Defaults::store().sync();
    return leaked ? 1 : failed;
}
