/*
 * Puts a live ContentView over files really written to disk, and fills a Trash folder for tests
 * that need one. SetUp prepares the files and services, open() builds the view from them, and
 * scan() runs a scan and ends in chartAtRest(). The lookups that turn a path or place into window
 * coordinates need open() first, and segment() also needs a layout to search.
 */
#include "UI/WindowTesting.h"

#include "Access/UserTrash.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/UiFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include <stdexcept>

void WindowTest::SetUp()
{
    folder.file("big/a.bin", 400'000);
    folder.file("big/b.bin", 200'000);
    folder.file("big/sub/c.bin", 100'000);
    folder.file("file.bin", 300'000);
    folder.file("small.txt", 60'000);
    // French texts, the source of every string the tests compare.
    Localizer::shared().setLanguage(Language::french);
    DisplaySettings::shared().setShowFreeSpace(true);
    DisplaySettings::shared().setColorMode(ColorMode::position);
    scanServices = services.make();
    // Answers the same for whatever path is asked: 2,000,000 less 300,000 free gives 1,700,000
    // used, whatever disk the tests run on.
    scanServices.volumeFigures = [](const std::string&) {
        VolumeInfo volume;
        volume.name = QStringLiteral("Test");
        volume.total = volumeTotal;
        volume.free = volumeFree;
        volume.containerUsed = volumeTotal - volumeFree;
        return std::optional<VolumeInfo>(volume);
    };
}

void WindowTest::TearDown()
{
    // Destroyed here and not with the fixture: panelAnswers is declared after view, so it would go
    // first while the folder picker still refers to it.
    view.reset();
    settle();
}

ContentView& WindowTest::open(LaunchArguments arguments)
{
    view = std::make_unique<ContentView>(scanServices, std::move(arguments));
    view->setFolderPicker([this]() -> std::optional<QString> {
        // Counts calls past the last answer too: with one answer, the second call gives nullopt
        // and leaves panelsShown at 2.
        const size_t asked = size_t(panelsShown++);
        return asked < panelAnswers.size() ? panelAnswers[asked] : std::nullopt;
    });
    view->chart()->setDoubleClickInterval(clickInterval);
    view->resize(1240, 760);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function must return a
    // reference.
    EXPECT_TRUE(showOnScreen(*view, 1)) << "the offscreen screen is missing";
    view->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
    return *view;
}

::testing::AssertionResult WindowTest::chartAtRest()
{
    ContentViewModel& model = view->viewModel();
    // The first test keeps two null layouts from counting as a match before a scan has produced
    // one.
    if (!QTest::qWaitFor([&] { return model.layout() && view->chart()->layout() == model.layout(); }, 20000))
        return ::testing::AssertionFailure() << "no chart";
    view->chart()->finishSweep();
    view->phases().finishFade();
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowTest::scan(const std::string& path)
{
    if (!scanToReady(view->model(), path.empty() ? folder.root() : path))
        return ::testing::AssertionFailure() << "the scan never ended";
    return chartAtRest();
}

const Segment& WindowTest::segment(const std::string& relative, Segment::Kind kind) const
{
    // Empty means the folder the model currently shows, which need not be the scanned root.
    const std::string path = relative.empty() ? view->model().currentPath() : folder.path(relative);
    for (const Segment& s : view->viewModel().layout()->segments()) {
        if (s.path == path && s.kind == kind)
            return s;
    }
    // A reference must be returned, so a missing sector throws, which GoogleTest reports as a
    // failure.
    throw std::logic_error("no segment at " + path);
}

QPoint WindowTest::on(const Segment& s) const
{
    const SunburstView& chart = *view->chart();
    return chart.mapTo(view.get(), middleOf(s, *chart.layout(), chart.size()).toPoint());
}

QPoint WindowTest::inMargin() const
{
    const QWidget* area = view->chartArea();
    return area->mapTo(view.get(), QPoint(ContentView::chartMargin / 2, ContentView::chartMargin / 2));
}

QWindow* WindowTest::window() const
{
    return view->windowHandle();
}

void WindowTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
    QCoreApplication::processEvents();
}

FilledTrash::FilledTrash(const std::vector<std::pair<std::string, int>>& items)
{
    const QString trash = QString::fromStdString(folder());
    // Deletes whatever the Trash held, so the home must already point at a test folder.
    QDir(trash).removeRecursively();
    QDir().mkpath(trash + "/files");
    QDir().mkpath(trash + "/info");
    for (const auto& [relative, size] : items) {
        const QString path = trash + "/files/" + QString::fromStdString(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile item(path);
        if (!item.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot fill the Trash: " + path.toStdString());
        item.write(QByteArray(size, 'x'));
        // The record belongs to the top-level item: "dir/a.bin" gives dir.trashinfo, and a second
        // file below dir rewrites the same record.
        const QString top = QString::fromStdString(relative).section(QLatin1Char('/'), 0, 0);
        QFile info(trash + "/info/" + top + ".trashinfo");
        if (info.open(QIODevice::WriteOnly))
            info.write("[Trash Info]\nPath=/x\nDeletionDate=2026-01-01T00:00:00\n");
    }
}

FilledTrash::~FilledTrash()
{
    QDir(QString::fromStdString(folder())).removeRecursively();
}

std::string FilledTrash::folder()
{
    return UserTrash::folder();
}

int FilledTrash::itemsLeft()
{
    const QString files = QString::fromStdString(folder()) + "/files";
    // A folder counts as one item whatever it holds, and a missing files/ gives 0.
    return int(QDir(files).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size());
}

