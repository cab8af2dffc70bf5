#include "UI/Window/MainWindow.h"

#include "Platform/Defaults.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/ScreenFit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

MainWindow::MainWindow(ScanServices services, LaunchArguments launchArguments, QWidget* parent)
    : QMainWindow(parent)
    , content_(new ContentView(std::move(services), std::move(launchArguments), this))
{
    setWindowTitle(QStringLiteral("Korvex"));
    setCentralWidget(content_);
    saveSoon_.setSingleShot(true);
    saveSoon_.setInterval(400);
    connect(&saveSoon_, &QTimer::timeout, this, &MainWindow::saveFrame);
}

void MainWindow::setFrameAutosaveName(const QString& name)
{
    autosaveName_ = name;
    const QByteArray stored = Defaults::store().value(name).toByteArray();
    if (stored.isEmpty() || !restoreGeometry(stored))
        return;
    // A frame stored on a larger screen, or at another scale, may not fit this one.
    restored_ = true;
    if (placed_)
        keepOnScreen();
}

void MainWindow::saveFrame()
{
    if (autosaveName_.isEmpty())
        return;
    // A value written makes the preferences file be written again, and that waits for the
    // disk (at quit too): an unmoved window writes nothing.
    const QByteArray frame = saveGeometry();
    if (Defaults::store().value(autosaveName_).toByteArray() != frame)
        Defaults::store().setValue(autosaveName_, frame);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // Placed when first shown, once the menu bar holds its menus and the screen is known.
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        if (restored_)
            keepOnScreen();
        else
            placeAtDefaultSize();
    }
    QMainWindow::showEvent(event);
}

// The window is the content's size plus whatever the menu bar takes above it (nothing for a
// menu bar shown by the desktop), centred on its screen, and smaller where the screen is.
void MainWindow::placeAtDefaultSize()
{
    resize(defaultContentSize);
    const QRect available = screen()->availableGeometry();
    const QMargins frame = expectedFrame();
    const QSize size = fitted(defaultContentSize + chrome(), ScreenFit::room(frame, available));
    placeFrame(ScreenFit::centred(size, frame, available), size, frame);
}

void MainWindow::keepOnScreen()
{
    // The desktop sizes a maximised or full-screen window itself; a geometry set would undo it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QMargins frame = expectedFrame();
    const QRect outer = geometry().marginsAdded(frame);
    // The screen that holds most of the window, as the user last saw it.
    QList<QRect> areas;
    for (const QScreen* each : QGuiApplication::screens())
        areas << each->availableGeometry();
    const qsizetype under = ScreenFit::mostCovered(outer, areas);
    const QRect available = under >= 0 ? areas[under] : screen()->availableGeometry();
    const QSize size = fitted(this->size(), ScreenFit::room(frame, available));
    placeFrame(ScreenFit::keptInside(outer.topLeft(), size, frame, available), size, frame);
}

// Placed by its client area: before the desktop has framed the window, a position given for
// the frame would be taken for the client area's, and the title bar would lie above it.
void MainWindow::placeFrame(QPoint frameTopLeft, QSize size, QMargins frame)
{
    setGeometry(QRect(frameTopLeft, size.grownBy(frame)).marginsRemoved(frame));
}

QSize MainWindow::fitted(QSize wanted, QSize room)
{
    const QSize content = ContentView::minimumContentSize.boundedTo(room - chrome());
    content_->setMinimumSize(content.expandedTo(QSize(0, 0)));
    layout()->activate();
    return wanted.boundedTo(room).expandedTo(minimumSize());
}

QSize MainWindow::chrome()
{
    layout()->activate();
    return size() - content_->size();
}

QMargins MainWindow::expectedFrame() const
{
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return known.isNull() ? unknownFrame : known;
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (!autosaveName_.isEmpty() && isVisible())
        saveSoon_.start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!autosaveName_.isEmpty() && isVisible())
        saveSoon_.start();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveSoon_.stop();
    saveFrame();
    QMainWindow::closeEvent(event);
}
