#include "UI/Window/MainWindow.h"

#include "Platform/Defaults.h"
#include "UI/Window/ContentView.h"

#include <QCloseEvent>
#include <QLayout>
#include <QShowEvent>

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
    if (!stored.isEmpty())
        sized_ = restoreGeometry(stored) || sized_;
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
    // Sized when first shown, once the menu bar holds its menus: the window is the content's
    // size plus whatever the menu bar takes above it (nothing for a menu bar shown by the
    // desktop).
    if (!sized_ && !event->spontaneous()) {
        sized_ = true;
        resize(defaultContentSize);
        layout()->activate();
        resize(defaultContentSize + (size() - content_->size()));
    }
    QMainWindow::showEvent(event);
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
