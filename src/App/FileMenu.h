#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class WindowActions;

// The menu bar's "Fichier", opened by Alt+F: choose a folder (the window's own action,
// Ctrl+O), close the window (Ctrl+W) and quit (Ctrl+Q), in the interface language.
class FileMenu : public QObject {
    Q_OBJECT
public:
    FileMenu(QMenuBar& bar, QWidget& window, WindowActions& actions, QObject* parent = nullptr);

    QMenu* menu() const { return menu_; }
    QAction* quit() const { return quit_; }

private:
    void retranslate();

    QMenu* menu_;
    QAction* close_;
    QAction* quit_;
};
