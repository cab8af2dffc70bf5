// Renders the window on a made-up folder to PNG files, for people to look at: the chart in
// both schemes and both colourings, a hovered sector, a selection, a folder two levels down
// with an item selected in the detail bar, the context menus, the sidebar's legend with a
// family highlighted, its smaller items unfolded and its insight modes (the changes after a
// second scan), the confirmation, the search with its hits, the scanning panel mid-scan and
// the welcome screen with recent scans and a disk, in French and in English.
//
//   screenshots OUTPUT_FOLDER
//
// Runs on the offscreen platform in a private home, so it needs no display and touches none
// of the user's settings.

#include "PrivateHome.h"

#include "App/ApplicationShell.h"
#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "Scan/DiskScanner.h"
#include "UI/Bars/ScanningPanel.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Search/SearchResultList.h"
#include "UI/Sidebar/InsightPage.h"
#include "UI/Sidebar/InsightRowsView.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/DecorativeSunburst.h"
#include "UI/Style/DecorativeSunburst.h"
#include "UI/Style/EntryMenu.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/Welcome/WelcomeView.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/ContextMenuPopup.h"
#include "UI/Window/MainWindow.h"
#include "UI/Window/PhaseStage.h"
#include "UI/Window/WindowAlerts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr int64_t MB = 1'000'000;

// A file that takes `bytes` on disk without writing them.
void file(const QString& path, int64_t bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    if (bytes > 0 && ::posix_fallocate(fd, 0, bytes) != 0) {
        QFile out;
        if (out.open(fd, QIODevice::WriteOnly))
            out.write(QByteArray(qsizetype(bytes), 'k'));
    }
    ::close(fd);
}

// A home folder's worth of everything: films, photos, music, code, archives, documents.
void makeFolder(const QString& root)
{
    file(root + "/Vidéos/vacances-2023.mkv", 38 * MB);
    file(root + "/Vidéos/conférence.mp4", 22 * MB);
    file(root + "/Vidéos/clips/plage.mov", 6 * MB);
    file(root + "/Vidéos/clips/montagne.mov", 4 * MB);
    for (int i = 0; i < 30; ++i)
        file(root + QStringLiteral("/Photos/2022/IMG_%1.jpg").arg(2200 + i), 400'000 + i * 9'000);
    for (int i = 0; i < 40; ++i)
        file(root + QStringLiteral("/Photos/2023/IMG_%1.jpg").arg(3100 + i), 500'000 + i * 7'000);
    file(root + "/Photos/2023/panorama.dng", 8 * MB);
    file(root + "/Photos/Scans/passeport.pdf", 3 * MB);
    for (int i = 0; i < 10; ++i)
        file(root + QStringLiteral("/Musique/Nocturnes/%1 - Nocturne.flac").arg(i + 1, 2, 10, QLatin1Char('0')),
             6 * MB + i * 400'000);
    for (int i = 0; i < 12; ++i)
        file(root + QStringLiteral("/Musique/Route/%1 - Piste.mp3").arg(i + 1, 2, 10, QLatin1Char('0')), 4 * MB);
    for (int i = 0; i < 60; ++i)
        file(root + QStringLiteral("/Projets/korvex/src/module%1.%2").arg(i).arg(i % 3 ? "cpp" : "h"), 20'000 + i * 900);
    file(root + "/Projets/korvex/build/korvex", 9 * MB);
    file(root + "/Projets/korvex/build/objets.a", 15 * MB);
    file(root + "/Projets/korvex/.git/objects/pack/pack-1.pack", 12 * MB);
    file(root + "/Projets/korvex/docs/guide.md", 60'000);
    file(root + "/Projets/site/index.html", 30'000);
    file(root + "/Projets/site/style.css", 12'000);
    file(root + "/Projets/site/images/fond.png", 2 * MB);
    for (int i = 0; i < 12; ++i)
        file(root + QStringLiteral("/Projets/site/node_modules/paquet-%1/index.js").arg(i), 300'000 + i * 20'000);
    file(root + "/Projets/korvex/outils/__pycache__/rapport.cpython-311.pyc", 900'000);
    file(root + "/Archives/sauvegarde.tar.gz", 25 * MB);
    file(root + "/Archives/photos-2019.zip", 14 * MB);
    file(root + "/Documents/rapport annuel.pdf", 2 * MB);
    file(root + "/Documents/budget.xlsx", 300'000);
    file(root + "/Documents/thèse.docx", 1'500'000);
    file(root + "/Applications/Outil.AppImage", 18 * MB);
    for (int i = 0; i < 50; ++i)
        file(root + QStringLiteral("/note-%1.txt").arg(i), 4'000);
}

// What changes between two scans of the folder, for the changes since the previous one: a file
// gone, a file added, a file grown.
void changeFolder(const QString& root)
{
    QFile::remove(root + "/Archives/photos-2019.zip");
    file(root + "/Vidéos/clips/cascade.mov", 9 * MB);
    file(root + "/Documents/thèse.docx", 2'600'000);
}

// A folder of many small folders, for a scan to stop in the middle of.
void makeLargeFolder(const QString& root)
{
    for (int i = 0; i < 400; ++i) {
        for (int f = 0; f < 6; ++f)
            file(root + QStringLiteral("/lot-%1/fichier-%2.dat").arg(i).arg(f), 60'000 + 1'000 * f);
    }
}

// Holds the scan it is armed for once that scan has opened `folders` folders, until released;
// scans made while it is not armed run freely.
struct ScanHold {
    std::mutex lock;
    std::condition_variable released;
    bool armed = false;
    bool isReleased = false;
    int opened = 0;
    static constexpr int folders = 300;

    void release()
    {
        {
            std::lock_guard guard(lock);
            isReleased = true;
        }
        released.notify_all();
    }
    bool holding()
    {
        std::lock_guard guard(lock);
        return opened >= folders;
    }
};

// Says what did not come, and goes on: a missing picture is better than none at all.
void expect(bool came, const char* what)
{
    if (!came)
        std::fprintf(stderr, "screenshots: %s never came\n", what);
}

// The window as a person sees it, with any popup drawn over it where it stands.
QImage picture(MainWindow& window, QWidget* popup = nullptr)
{
    QCoreApplication::processEvents();
    QImage image = window.grab().toImage();
    if (popup && popup->isVisible()) {
        QPainter painter(&image);
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), popup->grab());
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    PrivateHome home;
    QApplication application(argc, argv);
    QDir().mkpath(output);

    const QString folder = home.path(QStringLiteral("home/Exemple"));
    makeFolder(folder);
    // The user's usual folders, so that every start target leads somewhere.
    for (const char* usual : {"home/Documents", "home/Downloads", "home/Desktop", "home/.local/share/Trash/files"})
        QDir().mkpath(home.path(QString::fromLatin1(usual)));
    const QString large = home.path(QStringLiteral("home/Archives de projets"));
    makeLargeFolder(large);
    auto hold = std::make_shared<ScanHold>();

    ApplicationShell::Options options;
    options.arguments = {"korvex"};
    options.bus = QDBusConnection(QStringLiteral("none"));
    // A small volume, so that its free space is a band one can see beside the folder.
    // One worker reads the held scan, so that its figures are those of its first folders.
    options.services.makeScanner = [hold] {
        DiskScanner::Options scanning;
        std::lock_guard guard(hold->lock);
        if (hold->armed) {
            scanning.workers = 1;
            scanning.beforeOpen = [hold](const std::string&) {
                std::unique_lock lock(hold->lock);
                if (++hold->opened >= ScanHold::folders)
                    hold->released.wait(lock, [&] { return hold->isReleased; });
            };
        }
        return std::make_shared<DiskScanner>(scanning);
    };
    options.services.volumeFigures = [](const std::string&) {
        VolumeInfo volume;
        volume.name = QStringLiteral("Disque");
        volume.total = 600 * MB;
        volume.free = 180 * MB;
        volume.containerUsed = volume.total - volume.free;
        return std::optional<VolumeInfo>(volume);
    };
    ApplicationShell shell(std::move(options));
    MainWindow& window = shell.window();
    ContentView& content = window.content();
    DisplaySettings& display = DisplaySettings::shared();
    Localizer& localizer = Localizer::shared();
    localizer.setLanguage(Language::french);
    display.setThemeMode(ThemeMode::dark);
    window.show();
    shell.finishLaunching();
    expect(QTest::qWaitForWindowExposed(&window), "the window");

    int written = 0;
    const auto save = [&](const QString& name, const QImage& image) {
        const QString path = output + "/" + name + ".png";
        if (image.save(path))
            ++written;
        else
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
    };
    const auto atRest = [&] {
        expect(QTest::qWaitFor(
                   [&] {
                       return content.viewModel().layout() && content.chart()->layout() == content.viewModel().layout();
                   },
                   20000),
               "the chart");
        content.chart()->finishSweep();
        content.phases().finishFade();
        QCoreApplication::processEvents();
    };
    const auto segment = [&](const QString& name) -> const Segment* {
        for (const Segment& s : content.viewModel().layout()->segments()) {
            if (s.name == name && s.node)
                return &s;
        }
        return nullptr;
    };
    const auto pointOn = [&](const Segment& s) {
        SunburstView& chart = *content.chart();
        const ChartGeometry geometry = chart.viewModel().geometry();
        const SunburstLayout::Radii ring =
            SunburstLayout::radii(geometry.outerRadius, s.depth, chart.layout()->ringCount());
        const double angle = (s.start + s.end) / 2;
        const double radius = (ring.inner + ring.outer) / 2;
        const QPoint local = (geometry.centre + QPointF(radius * std::cos(angle), radius * std::sin(angle))).toPoint();
        return chart.mapTo(&window, local);
    };
    const auto hover = [&](const QPoint& at) {
        QTest::mouseMove(window.windowHandle(), at);
        // The hub fades to its new content.
        QTest::qWait(250);
    };

    // The scanning panel, held in the middle of a scan.
    {
        std::lock_guard guard(hold->lock);
        hold->armed = true;
    }
    content.scanningPanel()->ornament()->setClock([] { return 14.0; });
    content.model().start(QFile::encodeName(large).toStdString());
    expect(QTest::qWaitFor([&] { return hold->holding() && content.model().stats().files > 0; }, 20000),
           "the scan's figures");
    QTest::qWait(300);
    content.phases().finishFade();
    for (ThemeMode theme : {ThemeMode::dark, ThemeMode::light}) {
        display.setThemeMode(theme);
        QCoreApplication::processEvents();
        save(theme == ThemeMode::dark ? "scanning-dark" : "scanning-light", picture(window));
    }
    display.setThemeMode(ThemeMode::dark);
    content.model().cancel();
    {
        std::lock_guard guard(hold->lock);
        hold->armed = false;
    }
    hold->release();

    content.model().start(QFile::encodeName(folder).toStdString());
    atRest();
    // Scanned again after a few changes, so that the changes since the previous scan show.
    changeFolder(folder);
    content.model().rescan();
    expect(QTest::qWaitFor([&] { return content.model().comparison().has_value(); }, 20000), "the comparison");
    atRest();

    for (ThemeMode theme : {ThemeMode::dark, ThemeMode::light}) {
        display.setThemeMode(theme);
        const QString scheme = theme == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (ColorMode mode : {ColorMode::position, ColorMode::type}) {
            display.setColorMode(mode);
            atRest();
            save("window-" + scheme + (mode == ColorMode::type ? "-type" : "-position"), picture(window));
        }
        display.setColorMode(ColorMode::position);
        atRest();
        if (const Segment* films = segment(QStringLiteral("Vidéos"))) {
            hover(pointOn(*films));
            save("window-" + scheme + "-hover", picture(window));
        }
        if (const Segment* album = segment(QStringLiteral("Nocturnes"))) {
            content.viewModel().chart().select(*album);
            hover(QPoint(5, window.height() / 2));
            save("window-" + scheme + "-selection", picture(window));
            content.viewModel().chart().select(Segment{});
        }
        // Two levels down, with an item selected: the crumbs and the detail bar.
        if (const Segment* korvex = segment(QStringLiteral("korvex"))) {
            const std::string path = korvex->path;
            content.model().open(korvex->node, path);
            atRest();
            if (const Segment* build = segment(QStringLiteral("build"))) {
                content.viewModel().chart().select(*build);
                hover(QPoint(5, window.height() / 2));
                save("window-" + scheme + "-detail", picture(window));
            }
            content.model().goTo(0);
            atRest();
        }
        if (const Segment* projects = segment(QStringLiteral("Projets"))) {
            // A right click on the sector, as a person opens its menu.
            hover(pointOn(*projects));
            SunburstView& chart = *content.chart();
            const QPoint at = chart.mapFrom(&window, pointOn(*projects));
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, chart.mapToGlobal(at));
            QApplication::sendEvent(&chart, &click);
            QWidget* menu = QApplication::activePopupWidget();
            expect(menu && QTest::qWaitForWindowExposed(menu), "the menu");
            save("window-" + scheme + "-menu", picture(window, menu));
            if (menu)
                menu->close();
        }

        // The sidebar: the legend with one family highlighted, a row pointed at.
        display.setColorMode(ColorMode::type);
        display.setHighlighted(FileCategory::image);
        atRest();
        SidebarRowsModel& rows = content.viewModel().sidebar().contents();
        SidebarRowsView& list = *content.sidebar()->rowsView();
        const auto onRow = [&](int row) { return list.viewport()->mapTo(&window, list.rowRect(row).center()); };
        if (const Segment* photos = segment(QStringLiteral("Photos"))) {
            hover(onRow(rows.rowOfSegment(photos->id)));
            list.finishFades();
        }
        save("sidebar-" + scheme + "-legend", picture(window));
        display.setHighlighted(std::nullopt);
        display.setColorMode(ColorMode::position);
        atRest();

        // The smaller items unfolded under their summary, one of them pointed at.
        rows.toggleSmallItems();
        const int summary = rows.sectorRows();
        list.scrollTo(rows.index(summary), QAbstractItemView::PositionAtTop);
        hover(onRow(summary + 3));
        save("sidebar-" + scheme + "-smaller-items", picture(window));
        rows.toggleSmallItems();
        hover(QPoint(5, window.height() / 2));

        // The search with folders and files among its hits, the pointer on the second one.
        content.viewModel().actions().search()->trigger();
        QTest::keyClicks(content.searchPanel()->field(), QStringLiteral("2023"));
        expect(QTest::qWaitFor([&] { return content.searchPanel()->results()->isVisible(); }, 5000), "the hits");
        content.phases().finishFade();
        QTest::qWait(200);
        SearchResultList* hits = content.searchPanel()->results();
        hover(hits->viewport()->mapTo(&window, hits->rowRect(1).center()));
        save("window-" + scheme + "-search", picture(window));
        content.viewModel().actions().search()->trigger();
        QTest::qWait(200);

        // The insight modes, the pointer on a row of each.
        for (const auto& [mode, name] : {std::pair(SidebarMode::largest, "largest"), std::pair(SidebarMode::cleanup, "cleanup"),
                                         std::pair(SidebarMode::changes, "changes")}) {
            content.model().setSidebarMode(mode);
            QCoreApplication::processEvents();
            if (auto* page = qobject_cast<InsightPage*>(content.sidebar()->page()); page && page->list()->isVisible()) {
                hover(page->list()->viewport()->mapTo(&window, page->list()->rowRect(1).center()));
                page->list()->finishFades();
            }
            save("sidebar-" + scheme + "-" + name, picture(window));
        }
        content.model().setSidebarMode(SidebarMode::contents);
        hover(QPoint(5, window.height() / 2));
    }

    // English, with the menu over empty space and the search open.
    localizer.setLanguage(Language::english);
    display.setThemeMode(ThemeMode::dark);
    atRest();
    hover(QPoint(5, window.height() / 2));
    EntryMenu* areaMenu = content.contextMenu().open(window.mapToGlobal(QPoint(60, 120)));
    expect(QTest::qWaitForWindowExposed(areaMenu), "the menu");
    save("window-dark-menu-english", picture(window, areaMenu));
    areaMenu->close();
    content.viewModel().actions().search()->trigger();
    QTest::keyClicks(content.searchPanel()->field(), QStringLiteral("img_31"));
    QTest::qWait(400);
    save("window-dark-search-english", picture(window));
    content.viewModel().actions().search()->trigger();

    // The confirmation of a move to the Trash, over the window.
    localizer.setLanguage(Language::french);
    atRest();
    if (const Segment* archive = segment(QStringLiteral("Archives"))) {
        content.model().requestTrash(archive->path);
        QMessageBox* box = content.alerts().trashDialog();
        expect(QTest::qWaitForWindowExposed(box), "the confirmation");
        QImage image = picture(window);
        QPainter painter(&image);
        painter.drawPixmap((image.width() - box->width()) / 2, 120, box->grab());
        painter.end();
        save("window-dark-confirmation", image);
        content.model().setTrashRequest(std::nullopt);
    }

    // The welcome screen, with the scans made above and one more disk plugged in.
    for (const char* part : {"/Musique", "/Photos"}) {
        content.model().start(QFile::encodeName(folder + part).toStdString());
        atRest();
    }
    content.model().goHome();
    WelcomeSources disks;
    disks.mountedVolumes = [] {
        return std::vector<MountedVolume>{{QStringLiteral("Sauvegardes"), "/media/exemple/Sauvegardes",
                                           2'000'000'000'000, 1'240'000'000'000, false}};
    };
    content.viewModel().welcome().setSources(disks);
    content.welcome()->ornament()->setClock([] { return 4000.0; });
    content.phases().finishFade();
    // Tall enough for the whole screen.
    window.resize(window.width(), 1020);
    for (ThemeMode theme : {ThemeMode::dark, ThemeMode::light}) {
        display.setThemeMode(theme);
        save(theme == ThemeMode::dark ? QStringLiteral("welcome-dark") : QStringLiteral("welcome-light"),
             picture(window));
    }

    std::printf("%d pictures in %s\n", written, qPrintable(QDir(output).absolutePath()));
    return written > 0 ? 0 : 1;
}
