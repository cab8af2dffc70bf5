/*
 * Drives a scan model through idle, scanning and ready, and compares the signals it publishes with
 * exact, ordered lists. Tests replace single services, such as the scanner, the volume figures or
 * the digest store, to hold work at a chosen point or to count calls. A scan ends on a later event
 * loop turn, so what is checked right after a call is the model's immediate effect, and what
 * follows a wait or settle() is the effect of the completion. The last test covers the sentence
 * that tells how long a scan took.
 */
#include "Access/UserTrash.h"
#include "Session/ScanModel.h"
#include "Session/ScanHeadStart.h"
#include "Support/PreservedSettings.h"
#include "Support/ScanModelTesting.h"

#include "Scan/DiskScanner.h"

#include "Model/Localization.h"

#include <QDateTime>
#include <QLocale>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

using Phase = ScanModel::Phase;
using Log = std::vector<std::string>;

namespace {

// The two folders hold two files and one file, so a file count of 2 or 1 tells which of them a
// model has scanned.
class ScanModelLifecycle : public ::testing::Test {
protected:
    ScanModelLifecycle()
    {
        folder.file("docs/report.pdf", 9000);
        folder.file("top.txt", 10);
        other.file("song.mp3", 3000);
    }

    TestServices services;
    HomeFolder folder;
    HomeFolder other;
};

} // namespace

TEST_F(ScanModelLifecycle, StartAndCompletionPublishInTheirOrder)
{
    ScanModel model(services.make());
    // Connected before the start, because start() publishes its signals before it returns.
    SignalLog log(model);

    model.start(folder.root());
    EXPECT_EQ(log.entries, (Log{"rootPath", "root", "crumbs", "nodeStack", "selectedPath", "selectedNode", "stats",
                                "volume", "phase", "elapsed"}));
    EXPECT_EQ(model.phase(), Phase::scanning);

    log.entries.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == Phase::ready; }, 20000));
    // Progress ticks may come first; the completion ends with the phase and then asks for
    // the comparison, which starts by clearing it.
    const Log completion{"stats", "elapsed", "root", "crumbs", "nodeStack", "lastScanDuration",
                         "recents", "hasFullDiskAccess", "version", "phase", "comparison"};
    ASSERT_GE(log.entries.size(), completion.size());
    // Cuts a window around the phase entry: the nine names before it, the phase itself and the one
    // after, eleven in all like the expected list. Any progress ticks lie before that window.
    const auto phase = std::find(log.entries.begin(), log.entries.end(), "phase");
    // Guards the step back by nine, which must not go past the beginning of the log.
    ASSERT_GE(phase - log.entries.begin(), 9);
    EXPECT_EQ(Log(phase - 9, std::min(phase + 2, log.entries.end())), completion);

    EXPECT_EQ(model.version(), 1);
    ASSERT_EQ(model.crumbs().size(), 1u);
    ASSERT_EQ(model.nodeStack().size(), 1u);
    EXPECT_EQ(model.nodeStack()[0], model.root());
    EXPECT_EQ(model.crumbs()[0].path, folder.root());
    // The crumb is named by the last path component: "/a/b" gives "b".
    EXPECT_EQ(model.crumbs()[0].name.toStdString(), folder.root().substr(folder.root().rfind('/') + 1));
    EXPECT_EQ(model.stats().files, 2);
    EXPECT_EQ(model.root()->fileCount, 2);
    EXPECT_GT(model.lastScanDuration(), 0);
    // The duration kept for the summary is the last elapsed value, not a second measurement.
    EXPECT_EQ(model.lastScanDuration(), model.elapsed());
    ASSERT_FALSE(model.recents().empty());
    EXPECT_EQ(model.recents().front().path, folder.root());
    EXPECT_EQ(model.recents().front().size, model.root()->size);
    settle();
}

TEST_F(ScanModelLifecycle, ProgressIsPublishedWhileTheScanRunsAndTheChartComesWhenItEnds)
{
    ScanServices held = services.make();
    ScanGate gate;
    // The gate changes the services' scanner, so this has to come before they are moved into the
    // model.
    gate.hold(held);
    ScanModel model(std::move(held));
    model.start(folder.root());
    // Connected after the start, so the stats entry that start() publishes is not counted among
    // the ticks.
    SignalLog log(model);

    // Ticks keep coming while the scanner waits at the gate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::count(log.entries.begin(), log.entries.end(), "stats") >= 3; },
                                5000));
    EXPECT_EQ(model.phase(), Phase::scanning);
    EXPECT_FALSE(model.root());
    EXPECT_GT(model.elapsed(), 0);

    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == Phase::ready; }, 20000));
    EXPECT_EQ(model.stats().files, 2);
    settle();
}

TEST_F(ScanModelLifecycle, FiguresAndRecentFoldersComeFromTheModelsServices)
{
    ScanServices fakes = services.make();
    // Declared before the model because the fake service writes to it by reference and may be
    // called as long as the model lives.
    std::vector<std::string> asked;
    fakes.volumeFigures = [&](const std::string& path) {
        asked.push_back(path);
        VolumeInfo volume;
        volume.name = QStringLiteral("Fake");
        volume.total = 1000;
        return std::optional<VolumeInfo>(volume);
    };
    const RecentFolder stored{other.root(), QStringLiteral("other"), QDateTime(), 7, {}};
    fakes.loadRecents = [&] { return RecentFolders{stored}; };
    ScanModel model(std::move(fakes));
    // Construction alone asks for the figures of "/", once, before any folder is chosen.
    EXPECT_EQ(asked, std::vector<std::string>{"/"});
    EXPECT_EQ(model.recents(), RecentFolders{stored});

    ASSERT_TRUE(scanToReady(model, folder.root()));
    // Looks at the last request, leaving open how many others the scan made.
    EXPECT_EQ(asked.back(), folder.root());
    EXPECT_EQ(model.volume()->name, QStringLiteral("Fake"));
    // The entry handed out by loadRecents is gone: after the scan the list is the one in the
    // store, which never held that entry.
    ASSERT_EQ(model.recents().size(), 1u); // recorded in the test's own store
    EXPECT_EQ(model.recents(), services.storedRecents());

    SignalLog log(model);
    model.forgetRecent(folder.root());
    EXPECT_EQ(log.entries, Log{"recents"});
    EXPECT_TRUE(model.recents().empty());
    EXPECT_TRUE(services.storedRecents().empty());
    settle();
    // Forgetting a folder takes it off the recent list but leaves its digest in the store.
    EXPECT_TRUE(services.holdsDigestOf(folder.root()));
}

// Scanned from its card, the Trash is its "files" folder: the crumb and the recent folder
// name it the Trash.
TEST_F(ScanModelLifecycle, TheTrashIsNamedTheTrashInTheCrumbsAndTheRecents)
{
    const std::string files = UserTrash::folder() + "/files";
    // Creates missing parents too and accepts a folder that already exists, so the scan finds
    // something to open.
    std::filesystem::create_directories(files);
    ScanModel model(services.make());
    ASSERT_TRUE(scanToReady(model, files));
    ASSERT_EQ(model.crumbs().size(), 1u);
    // The last component of the path is "files", so this name cannot have been cut from the path.
    EXPECT_EQ(model.crumbs()[0].name, QStringLiteral("Trash"));
    ASSERT_FALSE(model.recents().empty());
    EXPECT_EQ(model.recents().front().name, QStringLiteral("Trash"));
    settle();
}

// A disk without a label is named by the interface, "Disque" or "Disk": the crumb of a scan
// of "/" follows the language. The scan is cancelled before it starts: "/" alone is enough.
TEST_F(ScanModelLifecycle, TheDiskWithoutALabelIsNamedInTheLanguageOfTheMoment)
{
    const std::optional<VolumeInfo> root = VolumeInfo::forPath("/");
    // With no volume information, or with an empty name, the test goes on, since the interface
    // then has to supply the name.
    if (root && !root->name.isEmpty())
        GTEST_SKIP() << "the root file system has a label, the same in every language";
    PreservedSettings preserved;
    ScanServices fakes = services.make();
    fakes.makeScanner = [] {
        auto scanner = std::make_shared<DiskScanner>();
        scanner->cancel();
        return scanner;
    };
    Localizer::shared().setLanguage(Language::french);
    ScanModel model(std::move(fakes));
    ASSERT_TRUE(scanToReady(model, "/"));
    ASSERT_EQ(model.crumbs().size(), 1u);
    EXPECT_EQ(model.crumbs()[0].name, QStringLiteral("Disque"));

    // Connected before the switch to English, to show that a language change publishes the crumbs
    // and nothing else, without a new scan.
    SignalLog log(model);
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(model.crumbs()[0].name, QStringLiteral("Disk"));
    EXPECT_EQ(log.entries, Log{"crumbs"});
    settle();
}

TEST_F(ScanModelLifecycle, StartWhileScanningIsIgnored)
{
    ScanModel model(services.make());
    model.start(folder.root());
    SignalLog log(model);
    model.start(other.root());
    // A missing path would normally set the error. That none appears shows the running scan is
    // considered before the path is.
    model.start(folder.path("missing"));
    model.rescan();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(model.errorMessage());

    settle();
    EXPECT_EQ(model.phase(), Phase::ready);
    EXPECT_EQ(model.crumbs().at(0).path, folder.root());
}

TEST_F(ScanModelLifecycle, StartOnAFileOrAMissingPathOnlySetsTheErrorAndKeepsTheChart)
{
    ScanModel model(services.make());
    ASSERT_TRUE(scanToReady(model, folder.root()));
    // Compared after each failed start, to prove that the very same tree stays on display and not
    // an equal one.
    const NodeRef shown = model.root();

    // Three ways to fail with one message: a file, a name that does not exist and an empty path.
    for (const std::string& path : {folder.path("top.txt"), folder.path("gone"), std::string()}) {
        SCOPED_TRACE(path);
        // Clears the message of the previous pass before the log is connected, so the one entry
        // expected below belongs to this start.
        model.setErrorMessage(std::nullopt);
        SignalLog log(model);
        model.start(path);
        EXPECT_EQ(log.entries, Log{"errorMessage"});
        EXPECT_EQ(model.errorMessage(), translated(QStringLiteral("Ce dossier est introuvable.")));
        EXPECT_EQ(model.phase(), Phase::ready);
        EXPECT_EQ(model.root(), shown);
        EXPECT_EQ(model.rootPath(), folder.root());
    }
    settle();
}

TEST_F(ScanModelLifecycle, CancelledScanReturnsHomeAndItsLateResultIsDropped)
{
    ScanModel model(services.make());
    model.start(folder.root());
    // Cancelled in the same turn as the start, so the result cannot have been applied yet. The
    // phase is idle as soon as cancel() returns, while the root path stays.
    model.cancel();
    EXPECT_EQ(model.phase(), Phase::idle);
    EXPECT_EQ(model.rootPath(), folder.root());

    SignalLog log(model);
    // Gives the abandoned scan time to deliver its result. An empty log then means the result was
    // dropped, not merely late.
    settle();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(model.phase(), Phase::idle);
    EXPECT_FALSE(model.root());
    // The version still has its initial value, since a cancelled scan does not count as a change
    // of the chart.
    EXPECT_EQ(model.version(), 0);
}

TEST_F(ScanModelLifecycle, OnlyTheScanStartedAfterACancelIsApplied)
{
    ScanModel model(services.make());
    model.start(folder.root());
    model.cancel();
    model.start(other.root());
    // Connected after both starts, so a "root" entry stands for an applied result. Two of them
    // would mean that the cancelled scan got through as well.
    SignalLog log(model);

    settle();
    EXPECT_EQ(model.phase(), Phase::ready);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "root"), 1);
    EXPECT_EQ(model.version(), 1);
    EXPECT_EQ(model.crumbs().at(0).path, other.root());
    EXPECT_EQ(model.root()->fileCount, 1);
}

TEST_F(ScanModelLifecycle, GoHomePublishesInOrderAndRescanScansTheSameFolderAgain)
{
    ScanModel model(services.make());
    model.rescan(); // nothing scanned yet
    EXPECT_EQ(model.phase(), Phase::idle);
    model.goHome(); // only from ready
    EXPECT_EQ(model.version(), 0);

    ASSERT_TRUE(scanToReady(model, folder.root()));
    // A copy taken before going home, to show that the file count outlives the tree.
    const ScanStats stats = model.stats();
    SignalLog log(model);
    model.goHome();
    // Here the version comes after the phase, the reverse of a scan's completion. The stats and
    // the root path are not published, because they stay as they were.
    EXPECT_EQ(log.entries, (Log{"root", "crumbs", "nodeStack", "selectedPath", "selectedNode", "lastScanDuration",
                                "phase", "version"}));
    EXPECT_EQ(model.phase(), Phase::idle);
    // The scan made version 1 and going home makes 2; the rescan below ends at 3.
    EXPECT_EQ(model.version(), 2);
    EXPECT_EQ(model.rootPath(), folder.root());
    EXPECT_EQ(model.stats().files, stats.files);
    EXPECT_EQ(model.lastScanSummary(), QString());

    log.entries.clear();
    model.goHome();
    EXPECT_TRUE(log.entries.empty());

    // Works from idle because going home kept the root path.
    model.rescan();
    EXPECT_EQ(model.phase(), Phase::scanning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == Phase::ready; }, 20000));
    EXPECT_EQ(model.crumbs().at(0).path, folder.root());
    EXPECT_EQ(model.version(), 3);
    settle();
}

TEST_F(ScanModelLifecycle, ASecondScanOfTheSameFolderIsComparedWithTheFirst)
{
    ScanModel model(services.make());
    ASSERT_TRUE(scanToReady(model, folder.root()));
    // The comparison is asked for once the phase is ready, so reaching that phase is not enough:
    // the first digest must be stored before the second scan.
    settle();
    EXPECT_FALSE(model.comparison()); // nothing to compare with yet
    // Read now, because the rescan replaces the tree.
    const int64_t firstTotal = model.root()->size;

    folder.file("docs/new.bin", 40000);
    model.rescan();
    settle();
    ASSERT_TRUE(model.comparison());
    EXPECT_EQ(model.comparison()->previousTotal, firstTotal);
    EXPECT_EQ(model.comparison()->currentTotal, model.root()->size);
    EXPECT_FALSE(model.comparison()->changes.empty());
}

TEST_F(ScanModelLifecycle, AComparisonIsDroppedOnceAnotherScanStartedOrTheModelWentHome)
{
    // Each pass makes a new model, but both share the fixture's services and therefore the stored
    // digests.
    for (const bool goHome : {false, true}) {
        SCOPED_TRACE(goHome ? "home" : "new scan");
        ScanModel model(services.make());
        // A stored digest, so that an applied comparison would be a value.
        ASSERT_TRUE(scanToReady(model, folder.root()));
        settle();

        // Leaves the new tree from inside its own completion, before its comparison is sent.
        bool left = false;
        // Connected after the first scan, so it is the completion of the rescan that triggers it.
        QObject::connect(&model, &ScanModel::phaseChanged, &model, [&] {
            if (model.phase() != Phase::ready || left)
                return;
            // The scan of the other folder also ends in the ready phase. Without this flag the
            // handler would then start yet another one, again and again.
            left = true;
            if (goHome)
                model.goHome();
            else
                model.start(other.root());
        });
        // Notes, at each signal, whether a comparison was present. A value that appeared and was
        // cleared again would be missed by a look at the final state.
        std::vector<bool> published;
        QObject::connect(&model, &ScanModel::comparisonChanged, &model,
                         [&] { published.push_back(model.comparison().has_value()); });

        model.rescan();
        settle();
        ASSERT_TRUE(left);
        EXPECT_FALSE(published.empty());
        // No value may ever show. The other folder is scanned here for the first time, so its own
        // comparison has nothing to offer either.
        EXPECT_TRUE(std::none_of(published.begin(), published.end(), [](bool value) { return value; }));
    }
}

TEST_F(ScanModelLifecycle, AModelGoneBeforeItsScanEndsIgnoresTheResult)
{
    {
        ScanModel model(services.make());
        model.start(folder.root());
    }
    settle(); // the hop back finds nobody (also checked under the sanitizers)

    // Nothing was completed: no recent folder recorded, no digest stored.
    EXPECT_TRUE(services.storedRecents().empty());
    EXPECT_FALSE(services.holdsDigestOf(folder.root()));
}

// The launch folder's scan, begun before the window, is the model's first scan of it; a
// head start of another folder is cancelled. Neither is kept once done with.
TEST_F(ScanModelLifecycle, AHeadStartOfTheSameFolderIsTakenOverAndAnotherIsLetGo)
{
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "same folder" : "another folder");
        ScanServices given = services.make();
        int made = 0;
        // The capture copies the original factory before the member is overwritten, so the wrapper
        // calls that one and not itself.
        given.makeScanner = [&made, make = given.makeScanner] {
            ++made;
            return make();
        };
        auto headStart = std::make_shared<ScanHeadStart>(folder.root(), std::make_shared<DiskScanner>());
        // Observes without owning. The pointer is moved into the services just below, so the test
        // keeps no reference that would hold the head start alive.
        const std::weak_ptr<ScanHeadStart> watched = headStart;
        given.headStart = std::move(headStart);
        ScanModel model(std::move(given));

        const std::string scanned = same ? folder.root() : other.root();
        ASSERT_TRUE(scanToReady(model, scanned));
        // Zero scanners made means that the model used the one already running; another folder
        // needs one of its own.
        EXPECT_EQ(made, same ? 0 : 1);
        EXPECT_EQ(model.rootPath(), scanned);
        EXPECT_EQ(model.stats().files, same ? 2 : 1); // the tree of the folder asked for
        settle();
        EXPECT_TRUE(watched.expired());
    }
}

// A process ending waits for the digest of a finished scan to be stored, not for a scan
// that nobody will see.
TEST_F(ScanModelLifecycle, LastingWorkIsTheDigestNotACancelledScan)
{
    // Blocks the storing of a digest until the test opens it. The flag is changed under the lock
    // and tested by the wait's predicate, so opening early is not missed and a spurious wake-up
    // does not let the work through.
    struct Gate {
        std::mutex lock;
        std::condition_variable opened;
        bool isOpen = false;
        void open()
        {
            {
                std::lock_guard hold(lock);
                isOpen = true;
            }
            opened.notify_all();
        }
    };
    // Shared with the service below, so the gate lives as long as any copy of that function does.
    const auto digestGate = std::make_shared<Gate>();
    ScanServices held = services.make();
    held.compareAndStore = [digestGate, store = held.compareAndStore](const ScanDigest& digest) {
        std::unique_lock hold(digestGate->lock);
        digestGate->opened.wait(hold, [&] { return digestGate->isOpen; });
        return store(digest);
    };
    ScanModel finished(held);
    ASSERT_TRUE(scanToReady(finished, folder.root()));
    // The scan is over but its digest waits at the gate, so the short wait must run out and say
    // so.
    EXPECT_FALSE(ScanModel::waitForLastingWork(std::chrono::milliseconds(20)));

    ScanServices slow = services.make();
    ScanGate scanGate;
    scanGate.hold(slow);
    {
        // A second model whose scanner is held at its own gate, so that a running scan is present
        // during the next wait.
        ScanModel scanning(slow);
        scanning.start(other.root());
        ASSERT_EQ(scanning.phase(), Phase::scanning);
        digestGate->open();
        // Succeeds while that scan is still held, which proves that it is not waited for. The long
        // limit leaves room for the first model's digest.
        EXPECT_TRUE(ScanModel::waitForLastingWork(std::chrono::seconds(30)));
    }
    EXPECT_TRUE(services.holdsDigestOf(folder.root()));
    // The model is gone, but its scanner is still held and has to be released before things can
    // settle.
    scanGate.open();
    settle();
}

// The decimal sign and the words must follow the interface language even when the default locale
// says otherwise.
TEST(ScanModelSummary, FollowsTheInterfaceLanguageNotTheSystemRegion)
{
    struct Case {
        double seconds;
        const char* french;
        const char* english;
    };
    // The rows sit at the edges of the rules: nothing for zero or less, a fixed phrase below 0.1,
    // one decimal up to 9.94 with a trailing zero left out, and whole seconds from 10.4 on.
    const Case cases[] = {
        {0, "", ""},
        {-1, "", ""},
        {0.05, "analysé en moins de 0,1 s", "scanned in under 0.1 s"},
        {0.1, "analysé en 0,1 s", "scanned in 0.1 s"},
        {2.0, "analysé en 2 s", "scanned in 2 s"},
        {2.25, "analysé en 2,2 s", "scanned in 2.2 s"}, // a half goes to the even digit
        {2.46, "analysé en 2,5 s", "scanned in 2.5 s"},
        {9.94, "analysé en 9,9 s", "scanned in 9.9 s"},
        {10.4, "analysé en 10 s", "scanned in 10 s"},
        {12.7, "analysé en 13 s", "scanned in 13 s"},
    };
    // A default-constructed QLocale is the current default locale, kept here so that it can be put
    // back.
    const QLocale system;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The system's region is set against the interface language each time.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        EXPECT_EQ(Localizer::shared().withTemporaryLanguage(
                      Language::french, [&] { return ScanModel::scanDurationSummary(c.seconds); }),
                  QString::fromUtf8(c.french));
        // The opposite pairing, English text under a French region: 2.46 must give "2.5" and not
        // "2,5".
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        EXPECT_EQ(Localizer::shared().withTemporaryLanguage(
                      Language::english, [&] { return ScanModel::scanDurationSummary(c.seconds); }),
                  QString::fromUtf8(c.english));
    }
    // The default locale belongs to the whole process. The checks above do not stop the test when
    // they fail, so this line is reached after a wrong text too.
    QLocale::setDefault(system);
}
