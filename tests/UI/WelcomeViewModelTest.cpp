/*
 * Checks the view model of the welcome screen without opening a window: its start targets, recent
 * scans, other volumes and disk access card. Each test takes welcome() from a ContentViewModel
 * built on test services, so a target or row that starts a scan shows in the phase and root path
 * of that window's scan model. What the screen learns about disks comes through WelcomeSources,
 * which tests replace with setSources(). The interface language is shared by the whole process, so
 * the tests that set it create a PreservedSettings first.
 */
#include "Support/MountingChild.h"
#include "Support/PreservedSettings.h"
#include "Support/PrivateMounts.h"
#include "Support/ScanModelTesting.h"
#include "Support/ScopedHome.h"
#include "UI/WindowModel/ContentViewModel.h"

#include "Model/Fmt.h"
#include "Platform/Mounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Row = WelcomeRowsModel::Row;

std::vector<QString> titles(const std::vector<WelcomeViewModel::Target>& targets)
{
    std::vector<QString> out;
    for (const auto& target : targets)
        out.push_back(target.title);
    return out;
}

std::vector<QString> names(const WelcomeRowsModel& rows)
{
    std::vector<QString> out;
    for (const Row& row : rows.rows())
        out.push_back(row.name);
    return out;
}

// Only the name and the total are filled in; the other fields keep their defaults, as the tests
// using this look at the title alone.
std::optional<VolumeInfo> rootNamed(const QString& name)
{
    VolumeInfo volume;
    volume.name = name;
    volume.total = 1'000'000;
    return volume;
}

// The source ignores the path it is given and calls `root` at each query, so a test can change the
// answer between two readings without setting the sources again.
WelcomeSources withRoot(std::function<std::optional<VolumeInfo>()> root)
{
    WelcomeSources sources;
    sources.volumeFigures = [root = std::move(root)](const std::string&) { return root(); };
    return sources;
}

// ---- The start targets ----

TEST(WelcomeViewModel, TheEightTargetsTheirSymbolsPlacesAndWhichLeadSomewhere)
{
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    ScopedHome home;
    home.dir("home/Documents");
    home.dir("home/Desktop");
    home.dir("data/Trash/files");
    TestServices services;
    ContentViewModel window(services.make());
    WelcomeViewModel& welcome = window.welcome();
    welcome.setSources(withRoot([] { return rootNamed(QStringLiteral("Système")); }));

    const QString h = QString::fromStdString(home.path("home"));
    const QString trash = QString::fromStdString(home.path("data/Trash/files"));
    // `available` follows from the folders created above: Documents, Desktop and the Trash were
    // made, while Downloads and .local were not. "/usr" and "/" are the machine's own. The order
    // matters as much as the content, because scanTarget() takes a position in this list.
    const struct {
        const char* title;
        const char* symbol;
        QString path;
        QString shownPath;
        bool available;
    } expected[] = {
        {"Dossier de départ", "house.fill", h, "~", true},
        {"Documents", "doc.fill", h + "/Documents", "~/Documents", true},
        {"Téléchargements", "arrow.down.circle.fill", h + "/Downloads", "~/Downloads", false},
        {"Bureau", "menubar.dock.rectangle", h + "/Desktop", "~/Desktop", true},
        {"Corbeille", "trash.fill", trash, trash, true},
        {"Bibliothèque", "books.vertical.fill", h + "/.local", "~/.local", false},
        {"Applications", "square.grid.2x2.fill", "/usr", "/usr", true},
        {"Système", "internaldrive.fill", "/", "/", true},
    };
    const std::vector<WelcomeViewModel::Target> targets = welcome.targets();
    ASSERT_EQ(targets.size(), std::size(expected));
    for (size_t i = 0; i < targets.size(); ++i) {
        // Names the target in a failure message, which would otherwise give only the line inside
        // the loop.
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(targets[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(targets[i].symbol, QString::fromUtf8(expected[i].symbol));
        EXPECT_EQ(QString::fromStdString(targets[i].path), expected[i].path);
        EXPECT_EQ(targets[i].shownPath, expected[i].shownPath);
        EXPECT_EQ(targets[i].available, expected[i].available);
        EXPECT_EQ(targets[i].accessibleName, "Analyser " + QString::fromUtf8(expected[i].title));
    }

    // The desktop's own folder names, and a folder that appears, count at once.
    std::ofstream(home.path("config/user-dirs.dirs")) << "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n";
    home.dir("home/Téléchargements");
    // The targets are asked for again on the same view model. The third one moves from ~/Downloads
    // to the folder named in the file, and becomes available because that folder now exists.
    const WelcomeViewModel::Target downloads = welcome.targets()[2];
    EXPECT_EQ(QString::fromStdString(downloads.path), h + QStringLiteral("/Téléchargements"));
    EXPECT_EQ(downloads.shownPath, QStringLiteral("~/Téléchargements"));
    EXPECT_TRUE(downloads.available);
}

TEST(WelcomeViewModel, TitlesFollowTheLanguageButTheVolumesOwnName)
{
    PreservedSettings preserved;
    TestServices services;
    ContentViewModel window(services.make());
    WelcomeViewModel& welcome = window.welcome();
    std::optional<VolumeInfo> root = rootNamed(QStringLiteral("Données"));
    // `root` is captured by reference, so the reset further down reaches the view model without
    // another setSources().
    welcome.setSources(withRoot([&] { return root; }));

    Localizer::shared().setLanguage(Language::english);
    // Seven titles are translated. The eighth is the volume's own name and stays "Données" in
    // English.
    EXPECT_EQ(titles(welcome.targets()),
              (std::vector<QString>{"Home folder", "Documents", "Downloads", "Desktop", "Trash", "Library",
                                    "Applications", QStringLiteral("Données")}));
    EXPECT_EQ(welcome.targets()[0].accessibleName, QStringLiteral("Scan Home folder"));
    EXPECT_EQ(welcome.title(), QStringLiteral("Where is your disk space going?"));
    EXPECT_EQ(welcome.prompt(), QStringLiteral("Choose a starting point."));
    EXPECT_EQ(welcome.pickText(), QStringLiteral("Choose another folder…"));

    // Figures that cannot be read: the unlabelled disk's name, in the interface language.
    root.reset();
    // With no volume information the last target keeps its place and its path "/"; only its title
    // falls back to a translated word.
    EXPECT_EQ(welcome.targets()[7].title, QStringLiteral("Disk"));
    EXPECT_EQ(welcome.targets()[7].path, "/");
    Localizer::shared().setLanguage(Language::french);
    EXPECT_EQ(welcome.targets()[7].title, QStringLiteral("Disque"));
    EXPECT_EQ(welcome.title(), QStringLiteral("Où passe votre espace disque ?"));
}

TEST(WelcomeViewModel, ATargetScansItsFolderAndOneThatLeadsNowhereDoesNothing)
{
    ScopedHome home;
    home.dir("home/Documents");
    TestServices services;
    ScanServices scanServices = services.make();
    ScanGate gate;
    // The gate has to be set on the services before they are moved into the window. It holds the
    // scan back so that the scanning phase can be observed rather than raced.
    gate.hold(scanServices);
    ContentViewModel window(std::move(scanServices));
    WelcomeViewModel& welcome = window.welcome();

    welcome.scanTarget(2); // no Downloads folder here
    EXPECT_EQ(window.model().phase(), ScanModel::Phase::idle);
    EXPECT_FALSE(window.model().errorMessage());
    // Position 1 is Documents, the folder created above.
    welcome.scanTarget(1);
    EXPECT_EQ(window.model().phase(), ScanModel::Phase::scanning);
    EXPECT_EQ(window.model().rootPath(), home.path("home/Documents"));
    // Opened only once the phase and the root path have been read.
    gate.open();
    settle();
}

// ---- The recent scans ----

TEST(WelcomeViewModel, RecentRowsShowTheScansNewestFirstInTheInterfaceLanguage)
{
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    TestServices services;
    ContentViewModel window(services.make());
    WelcomeViewModel& welcome = window.welcome();
    // The spy is attached before the list is set, to check that two scans arriving together cause
    // one model reset and not one for each row.
    QSignalSpy resets(&welcome.recents(), &QAbstractItemModel::modelReset);
    const std::string home = QDir::homePath().toStdString();
    window.model().setRecents({
        {home + "/Projets/site", QStringLiteral("site"), QDateTime(QDate(2026, 12, 17), QTime(16, 48)), 1'500'000, {}},
        {"/srv/partage", QStringLiteral("partage"), QDateTime(QDate(2026, 3, 5), QTime(4, 7)), 2'000'000'000, {}},
    });
    EXPECT_EQ(resets.count(), 1);
    // Sizes are decimal, so 1,500,000 bytes read as 1,5 Mo, with a no-break space before the unit.
    // A path under the home folder is shortened to "~", while /srv/partage is shown whole.
    const std::vector<Row> french = {
        {"clock.arrow.circlepath", "site", "~/Projets/site", QString::fromUtf8("1,5\u00A0Mo"),
         QString::fromUtf8("17 déc. 2026 à 16:48"), QString::fromUtf8("Réanalyser site"),
         QString::fromUtf8("Retirer site des analyses précédentes")},
        {"clock.arrow.circlepath", "partage", "/srv/partage", QString::fromUtf8("2\u00A0Go"),
         QString::fromUtf8("5 mars 2026 à 04:07"), QString::fromUtf8("Réanalyser partage"),
         QString::fromUtf8("Retirer partage des analyses précédentes")},
    };
    EXPECT_EQ(welcome.recents().rows(), french);
    EXPECT_EQ(welcome.recentsTitle(), QString::fromUtf8("Analyses précédentes"));
    EXPECT_EQ(welcome.forgetToolTip(), QStringLiteral("Retirer de la liste"));

    Localizer::shared().setLanguage(Language::english);
    // The row is fetched after the language change, since a reference taken earlier could point at
    // a row the change replaced. The scans are not set again: the texts have to follow the
    // language by themselves, down to the clock, where 16:48 becomes 4:48 PM.
    const Row& first = welcome.recents().rows()[0];
    EXPECT_EQ(first.size, QStringLiteral("1.5 MB"));
    EXPECT_EQ(first.note, QStringLiteral("Dec 17, 2026 at 4:48 PM"));
    EXPECT_EQ(first.accessibleName, QStringLiteral("Scan site again"));
    EXPECT_EQ(first.forgetName, QStringLiteral("Remove site from previous scans"));
    EXPECT_EQ(welcome.recentsTitle(), QStringLiteral("Previous scans"));
    EXPECT_EQ(welcome.forgetToolTip(), QStringLiteral("Remove from the list"));
}

TEST(WelcomeViewModel, NineScansLeaveTheEightNewestNewestFirst)
{
    TestServices services;
    ContentViewModel window(services.make());
    HomeFolder folder;
    for (int i = 1; i <= 9; ++i) {
        const std::string path = folder.path("scan" + std::to_string(i));
        // Creating a file inside makes the folder exist before it is scanned.
        folder.file("scan" + std::to_string(i) + "/f");
        ASSERT_TRUE(scanToReady(window.model(), path));
        window.model().goHome();
    }
    // Nine scans against a limit of eight: scan1, the oldest, has dropped out.
    EXPECT_EQ(names(window.welcome().recents()),
              (std::vector<QString>{"scan9", "scan8", "scan7", "scan6", "scan5", "scan4", "scan3", "scan2"}));
    // A folder scanned again moves to the head, once.
    ASSERT_TRUE(scanToReady(window.model(), folder.path("scan5")));
    // The list is full here, yet scan2 stays at the end: scan5 is moved from the middle, not added
    // as a ninth entry that would push the oldest out.
    EXPECT_EQ(names(window.welcome().recents()),
              (std::vector<QString>{"scan5", "scan9", "scan8", "scan7", "scan6", "scan4", "scan3", "scan2"}));
}

TEST(WelcomeViewModel, ForgettingARecentScanDropsItFromTheListAndTheStoreWithoutScanningIt)
{
    TestServices services;
    ContentViewModel window(services.make());
    HomeFolder folder;
    for (const char* name : {"a", "b"}) {
        folder.file(std::string(name) + "/f");
        ASSERT_TRUE(scanToReady(window.model(), folder.path(name)));
    }
    // The last scan leaves the model on its result. Going home first makes the idle phase checked
    // below mean that forgetting started nothing.
    window.model().goHome();
    WelcomeViewModel& welcome = window.welcome();
    ASSERT_EQ(names(welcome.recents()), (std::vector<QString>{"b", "a"}));

    // The rows are b, a, so position 0 is b. Once it is gone a moves up, which is why
    // scanRecent(0) further down scans a.
    welcome.forgetRecent(0);
    EXPECT_EQ(names(welcome.recents()), std::vector<QString>{"a"});
    // The stored list is checked as well as the rows, because a scan dropped from the screen alone
    // would come back when the store is next loaded.
    ASSERT_EQ(services.storedRecents().size(), 1u);
    EXPECT_EQ(services.storedRecents()[0].name, QStringLiteral("a"));
    EXPECT_EQ(window.model().phase(), ScanModel::Phase::idle);

    welcome.scanRecent(0);
    EXPECT_EQ(window.model().phase(), ScanModel::Phase::scanning);
    EXPECT_EQ(window.model().rootPath(), folder.path("a"));
    settle();
}

// ---- The other volumes ----

// The volume list of a child's own mount table, its volumes reached through the child, and
// that table watched: what a volume mounted while the screen is shown brings.
WelcomeSources childsDisks(MountingChild& child)
{
    WelcomeSources sources;
    // The child is captured by reference and has to outlive the view model using these sources, so
    // the tests declare it before the window. The paths in its table are meaningful in its own
    // mount namespace, and reach() turns each into one that can be queried from this process.
    sources.mountedVolumes = [&child] {
        const auto throughChild = [&child](const std::string& path) { return Mounts::stats(child.reach(path)); };
        return VolumeInfo::mountedVolumes(Mounts::read(child.table()), throughChild);
    };
    // The table being watched has to be the one the list is read from; otherwise a change would
    // not bring a new listing, or would bring the wrong one.
    sources.mountTable = child.table();
    return sources;
}

TEST(WelcomeViewModel, AVolumeMountedWhileTheScreenIsShownAddsItsRowInNameOrder)
{
    std::string why;
    // Not every machine lets a process have private mounts, so the test is skipped with the reason
    // instead of failing.
    if (!PrivateMounts::available(why))
        GTEST_SKIP() << why;
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    MountingChild child;
    ASSERT_TRUE(child.started());
    TestServices services;
    ContentViewModel window(services.make());
    WelcomeViewModel& welcome = window.welcome();
    welcome.setSources(childsDisks(child));
    welcome.setShown(true);
    EXPECT_TRUE(welcome.volumes().rows().empty()) << "tmpfs over /mnt and /media are no disks";

    ASSERT_TRUE(child.mount("/dev/sdz1", "/mnt/Disk 10"));
    // The change arrives through the event loop, so the test polls for up to five seconds instead
    // of reading the rows at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return welcome.volumes().rowCount() == 1; }, 5000));
    ASSERT_TRUE(child.mount("/dev/sdz2", "/media/Disk 9", true));
    ASSERT_TRUE(child.mount("/dev/sdz3", "/mnt/archives"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return welcome.volumes().rowCount() == 3; }, 5000));
    // Mounted as Disk 10, Disk 9, archives. Comparing characters would put "Disk 10" before "Disk
    // 9", and capitals before "archives"; the expected order compares numbers by value and ignores
    // case.
    EXPECT_EQ(names(welcome.volumes()), (std::vector<QString>{"archives", "Disk 9", "Disk 10"}));

    // Row 1 is Disk 9, the volume mounted with the extra `true`. It gets another symbol and a
    // read-only mention after its place.
    const Row& readOnly = welcome.volumes().rows()[1];
    EXPECT_EQ(readOnly.symbol, QStringLiteral("opticaldiscdrive"));
    EXPECT_EQ(readOnly.place, QString::fromUtf8("/media/Disk 9 · lecture seule"));
    EXPECT_EQ(readOnly.accessibleName, QStringLiteral("Analyser le volume Disk 9"));
    // An empty forget name goes with volumes: unlike recent scans, they cannot be removed from
    // their list.
    EXPECT_TRUE(readOnly.forgetName.isEmpty());
    const Row& writable = welcome.volumes().rows()[2];
    EXPECT_EQ(writable.symbol, QStringLiteral("externaldrive"));
    EXPECT_EQ(writable.place, QStringLiteral("/mnt/Disk 10"));
    // The expected figures are read from the same mount, since its capacity depends on the machine
    // running the test.
    const std::optional<FileSystemStats> stats = Mounts::stats(child.reach("/mnt/Disk 10"));
    ASSERT_TRUE(stats);
    EXPECT_EQ(writable.size, Fmt::bytes(stats->capacity()));
    EXPECT_EQ(writable.note, Fmt::bytes(stats->availableBytes()) + QStringLiteral(" libres"));

    ASSERT_TRUE(child.unmount("/mnt/archives"));
    // The row leaves by the watched table alone; the screen is not shown again in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return welcome.volumes().rowCount() == 2; }, 5000));
    EXPECT_EQ(names(welcome.volumes()), (std::vector<QString>{"Disk 9", "Disk 10"}));
}

TEST(WelcomeViewModel, VolumesAreListedAgainOnlyWhenTheScreenComesIntoViewOrTheApplicationIsActive)
{
    std::string why;
    if (!PrivateMounts::available(why))
        GTEST_SKIP() << why;
    MountingChild child;
    ASSERT_TRUE(child.started());
    TestServices services;
    ContentViewModel window(services.make());
    WelcomeViewModel& welcome = window.welcome();
    int listings = 0;
    WelcomeSources sources = childsDisks(child);
    // Wraps the listing with a counter. The previous function is copied into the closure because
    // the assignment replaces it.
    sources.mountedVolumes = [list = sources.mountedVolumes, &listings] {
        ++listings;
        return list();
    };
    welcome.setSources(sources);

    ASSERT_TRUE(child.mount("/dev/sdz1", "/mnt/usb"));
    // That nothing happens can only be checked by waiting: 100 ms give a watcher time to react, if
    // there were one.
    QTest::qWait(100);
    EXPECT_EQ(listings, 0) << "not shown: the table is not even watched";
    welcome.setShown(true);
    // Showing the screen lists at once, without the event loop, and finds the volume mounted
    // earlier.
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(names(welcome.volumes()), std::vector<QString>{"usb"});

    // Emits the application's signal by name, as if the user had come back to it. The direct
    // connection runs the slots before the call returns, so the count can be read on the next
    // line.
    QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
    EXPECT_EQ(listings, 2);
    welcome.setShown(false);
    // The same signal while hidden, followed by an unmount: neither may cause a listing, so the
    // count stays at 2.
    QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
    ASSERT_TRUE(child.unmount("/mnt/usb"));
    QTest::qWait(100);
    EXPECT_EQ(listings, 2);
    EXPECT_EQ(names(welcome.volumes()), std::vector<QString>{"usb"}) << "kept until shown again";
    welcome.setShown(true);
    // Showing the screen again reads the table anew, and the unmounted volume disappears.
    EXPECT_TRUE(welcome.volumes().rows().empty());
}

TEST(WelcomeViewModel, AVolumeRowScansItsMountPoint)
{
    HomeFolder folder;
    folder.file("disk/f");
    TestServices services;
    ContentViewModel window(services.make());
    WelcomeViewModel& welcome = window.welcome();
    WelcomeSources sources;
    // An ordinary folder plays the mount point, so this test needs no private mounts and runs on
    // machines where the two above are skipped.
    sources.mountedVolumes = [&] {
        return std::vector<MountedVolume>{{QStringLiteral("disk"), folder.path("disk"), 1'000'000, 500'000, false}};
    };
    welcome.setSources(sources);
    // Volumes are listed when the screen is shown, so the row would not be there without this
    // call.
    welcome.setShown(true);
    ASSERT_EQ(welcome.volumes().rowCount(), 1);
    welcome.scanVolume(0);
    EXPECT_EQ(window.model().phase(), ScanModel::Phase::scanning);
    EXPECT_EQ(window.model().rootPath(), folder.path("disk"));
    settle();
}

// ---- Full Disk Access ----

TEST(WelcomeViewModel, TheDiskAccessCardShowsWhileTheProbeSaysNoAndRevealsTheProgram)
{
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    TestServices services;
    ScanServices withoutAccess = services.make();
    // Replaced before the window is built, so that the model starts without access.
    withoutAccess.hasFullDiskAccess = [] { return false; };
    ContentViewModel window(std::move(withoutAccess));
    WelcomeViewModel& welcome = window.welcome();
    ASSERT_TRUE(welcome.showsDiskAccessCard());
    WelcomeViewModel::DiskAccessTexts card = welcome.diskAccessTexts();
    EXPECT_EQ(card.title, QStringLiteral("Autoriser Korvex une fois pour toutes"));
    EXPECT_TRUE(card.explanation.startsWith(QString::fromUtf8("Sans accès complet au disque")));
    EXPECT_EQ(card.openSettings, QString::fromUtf8("Ouvrir les réglages"));
    EXPECT_EQ(card.reveal, QString::fromUtf8("Révéler Korvex.app"));
    EXPECT_EQ(card.revealToolTip,
              QString::fromUtf8("À glisser dans la liste des réglages si Korvex n'y figure pas encore"));
    Localizer::shared().setLanguage(Language::english);
    // The texts are a copy taken at the time of the call, so they have to be fetched again after
    // the language change.
    card = welcome.diskAccessTexts();
    EXPECT_EQ(card.title, QStringLiteral("Allow Korvex once and for all"));
    EXPECT_EQ(card.explanation, QStringLiteral("Without Full Disk Access, macOS asks folder by folder and some "
                                               "folders stay invisible. Grant it once and Korvex will stop asking."));
    EXPECT_EQ(card.openSettings, QStringLiteral("Open the settings"));
    EXPECT_EQ(card.revealToolTip, QStringLiteral("Drag it into the settings list if Korvex is not there yet"));

    welcome.revealApplication();
    // The path is compared as the bytes the file system uses, hence encodeName rather than a
    // conversion to UTF-8.
    EXPECT_EQ(services.workspace.revealed, std::vector<std::string>{QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()});

    QSignalSpy changes(&welcome, &WelcomeViewModel::changed);
    // The probe still answers no. The card goes because it follows the value held by the model,
    // and a single change signal announces it.
    window.model().setHasFullDiskAccess(true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(welcome.showsDiskAccessCard());
}

} // namespace
