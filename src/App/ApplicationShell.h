#pragma once

#include "Desktop/DesktopAppearance.h"
#include "Desktop/DesktopWorkspace.h"
#include "Session/ScanServices.h"
#include "UI/WindowModel/ContentViewModel.h"

#include <QDBusConnection>
#include <QObject>

#include <chrono>
#include <memory>

class FileMenu;
class MainWindow;
class ViewMenu;
class WindowRecovery;

// The application of a window run: the desktop's appearance and workspace, the one main
// window with its menus "Fichier" and "Affichage", the launch set-up and the recovery of a
// window that failed to appear. Needs a QApplication.
class ApplicationShell : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The process's arguments: the window scans the first folder among them.
        LaunchArguments arguments;
        // Where the desktop portal is asked for the dark preference.
        QDBusConnection bus = QDBusConnection::sessionBus();
        std::chrono::milliseconds recoveryDelay{900};
        // What the window's scan model works with; its workspace, when none is given, is
        // the desktop's.
        ScanServices services;
    };

    explicit ApplicationShell(Options options);
    ~ApplicationShell() override;

    // In this order: applies the stored appearance, follows the desktop's theme changes,
    // brings the window forward, schedules the recovery, and gives the window its stored
    // frame and keeps it stored.
    void finishLaunching();

    MainWindow& window() const { return *window_; }
    FileMenu& fileMenu() const { return *fileMenu_; }
    ViewMenu& viewMenu() const { return *viewMenu_; }
    WindowRecovery& recovery() const { return *recovery_; }

    static constexpr const char* frameAutosaveName = "KorvexMainWindow";

private:
    Options options_;
    DesktopAppearance appearance_;
    DesktopWorkspace workspace_;
    // Destroyed with the shell, so the window goes before the appearance and workspace.
    std::unique_ptr<MainWindow> window_;
    FileMenu* fileMenu_;
    ViewMenu* viewMenu_;
    WindowRecovery* recovery_;
};
