#include "UI/Window/MainWindow.h"

#include "Platform/Defaults.h"
#include "UI/Window/ContentView.h"

#include <QCloseEvent>

MainWindow::MainWindow(ScanServices services, LaunchArguments launchArguments, QWidget* parent)
    : QMainWindow(parent)
    , content_(new ContentView(std::move(services), std::move(launchArguments), this))
{
    setWindowTitle(QStringLiteral("Korvex"));
    setCentralWidget(content_);
    resize(defaultWidth, defaultHeight);
    saveSoon_.setSingleShot(true);
    saveSoon_.setInterval(400);
    connect(&saveSoon_, &QTimer::timeout, this, &MainWindow::saveFrame);
}

void MainWindow::setFrameAutosaveName(const QString& name)
{
    autosaveName_ = name;
    const QByteArray stored = Defaults::store().value(name).toByteArray();
    if (!stored.isEmpty())
        restoreGeometry(stored);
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
