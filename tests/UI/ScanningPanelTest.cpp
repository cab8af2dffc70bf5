/*
 * Runs real scans in a window and checks what the scanning panel shows meanwhile. The scans are
 * slowed down, or held at a gate, by changing the scan services before open(). From there each
 * tick goes from the scan model to the panel's view model, whose change signal refreshes the
 * widgets, and the tests compare the three. They also check that ticks create no widgets, that the
 * ornament stops with the scan, and that stopping leads back to the idle phase for good.
 */
#include "UI/WindowTesting.h"

#include "Model/Fmt.h"
#include "Platform/Paths.h"
#include "Scan/DiskScanner.h"
#include "UI/Bars/ScanningPanel.h"
#include "UI/Style/DecorativeSunburst.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

using Phase = ScanModel::Phase;

class ScanningPanelTest : public WindowTest {
protected:
    // A folder of many folders, read by one worker a little at a time: the figures move over
    // many ticks.
    void readSlowly(int folders)
    {
        // One file in each folder, so the counts of files and of folders both keep growing.
        for (int i = 0; i < folders; ++i)
            folder.file("many/" + std::to_string(i) + "/f.bin", 4096);
        scanServices.makeScanner = [] {
            DiskScanner::Options options;
            // A single worker takes the pauses below one after the other; several would overlap
            // them and finish sooner. For 300 openings, 2 ms each add up to at least 600 ms.
            options.workers = 1;
            options.beforeOpen = [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
            return std::make_shared<DiskScanner>(options);
        };
    }

    ScanningPanelViewModel& panel() { return view->viewModel().scanning(); }
    ScanningPanel& widget() { return *view->scanningPanel(); }
};

TEST_F(ScanningPanelTest, TheFiguresFollowEachTickOfTheModel)
{
    readSlowly(300);
    open();
    ScanModel& model = view->model();
    std::vector<ScanningPanelViewModel::Figure> files;
    int ticks = 0;
    // Heard after the panel's own refresh: the widgets show what the model published.
    QObject::connect(&panel(), &ScanningPanelViewModel::changed, view.get(), [&] {
        // Changes announced outside the scanning phase are neither checked nor counted as ticks.
        if (model.phase() != Phase::scanning)
            return;
        ++ticks;
        const ScanStats& stats = model.stats();
        const auto figures = panel().figures();
        EXPECT_EQ(figures[0].value, Fmt::count(stats.files));
        EXPECT_EQ(figures[1].value, Fmt::count(stats.dirs));
        EXPECT_EQ(figures[2].value, Fmt::bytes(stats.bytes));
        EXPECT_EQ(figures[3].value, ScanningPanelViewModel::seconds(model.elapsed()));
        for (size_t i = 0; i < figures.size(); ++i)
            EXPECT_EQ(widget().values()[i]->text(), figures[i].value) << i;
        EXPECT_EQ(panel().currentFolder().toStdString(), Paths::abbreviatingHome(stats.current));
        EXPECT_EQ(widget().currentFolder()->text(), panel().currentFolder());
        // Keeps a figure only when it differs from the last one kept: counts of 10, 10 and 25
        // leave two entries. The size of the list thus tells how often the number moved.
        if (files.empty() || files.back() != figures[0])
            files.push_back(figures[0]);
    });
    model.start(folder.root());
    // Checked before events are processed again: start() itself brings the panel up, with its
    // clock at zero.
    EXPECT_EQ(view->phases().currentWidget(), &widget());
    EXPECT_EQ(widget().values()[3]->text(), QStringLiteral("0.0 s"));
    // The ticks counted below arrive during this wait.
    ASSERT_TRUE(chartAtRest());
    EXPECT_GE(ticks, 5);
    EXPECT_GE(files.size(), 3u) << "the count of files grew over the scan";
    const std::vector<QString> labels{QStringLiteral("fichiers"), QStringLiteral("dossiers"), QStringLiteral("cumulés"),
                                      QStringLiteral("écoulées")};
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(widget().labels()[i]->text(), labels[i]);
    EXPECT_EQ(widget().title()->text(), QStringLiteral("Analyse en cours…"));
}

TEST_F(ScanningPanelTest, ATickBuildsNoWidget)
{
    readSlowly(150);
    open();
    // Counted before the scan starts, so a widget added by the start or by a tick would show as a
    // difference.
    const qsizetype widgets = widget().findChildren<QWidget*>().size();
    QSignalSpy ticks(&panel(), &ScanningPanelViewModel::changed);
    view->model().start(folder.root());
    // Five ticks leave the scan of 150 slowed folders still running, which the check of the moving
    // ornament needs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 5; }, 10000));
    EXPECT_EQ(widget().findChildren<QWidget*>().size(), widgets);
    EXPECT_TRUE(widget().ornament()->isAnimating());
    ASSERT_TRUE(chartAtRest());
    EXPECT_FALSE(widget().ornament()->isAnimating()) << "the ornament sleeps once the panel is gone";
}

TEST(ScanningPanelViewModel, SecondsKeepOneDecimalAndAPointInEveryLanguage)
{
    // The language is shared by the whole process, so the settings are put under guard before the
    // loop changes it.
    PreservedSettings preserved;
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {{0, "0.0 s"}, {12.34, "12.3 s"}, {0.06, "0.1 s"}, {125.0, "125.0 s"}};
    // French normally writes a decimal comma, so it would reveal a number formatted by language.
    // The cases also show rounding: 0.06 gives 0.1, not 0.0.
    for (Language language : {Language::french, Language::english}) {
        Localizer::shared().setLanguage(language);
        for (const auto& c : cases)
            EXPECT_EQ(ScanningPanelViewModel::seconds(c.seconds).toStdString(), c.shown);
    }
}

TEST_F(ScanningPanelTest, StoppingTheScanGoesBackToTheWelcomeScreen)
{
    ScanGate gate;
    // Keeps the scan from ending before the click on the stop button.
    gate.hold(scanServices);
    Localizer::shared().setLanguage(Language::english);
    open();
    view->model().start(folder.root());
    EXPECT_EQ(widget().stopButton()->text(), QStringLiteral("Stop the scan"));
    EXPECT_EQ(widget().title()->text(), QStringLiteral("Scanning…"));
    EXPECT_EQ(widget().labels()[2]->text(), QStringLiteral("in total"));
    QTest::mouseClick(widget().stopButton(), Qt::LeftButton);
    EXPECT_EQ(view->model().phase(), Phase::idle);
    // Lets the held scan finish after it was stopped. settle() gives its end time to arrive, and
    // the phase must still be idle.
    gate.open();
    settle();
    EXPECT_EQ(view->model().phase(), Phase::idle) << "the stopped scan's end publishes nothing";
}

} // namespace
