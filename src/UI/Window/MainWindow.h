#pragma once

#include "Session/ScanServices.h"
#include "UI/WindowModel/ContentViewModel.h"

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

class ContentView;

// The one window: titled "Korvex", its content 1240 × 800 at first (the menu bar comes on
// top of it), centred, and never smaller than 980 × 660; on a screen too small for these it
// opens as large as the screen allows, and its smallest size follows. Once given an autosave
// name, its frame is restored from the preferences (brought within the screen) and stored
// there whenever it moves or changes size, and when it closes.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ScanServices services = {}, LaunchArguments launchArguments = {}, QWidget* parent = nullptr);

    ContentView& content() const { return *content_; }

    // Restores the frame stored under `name`, if any, and keeps storing it there.
    void setFrameAutosaveName(const QString& name);
    const QString& frameAutosaveName() const { return autosaveName_; }

    // The content's size at first.
    static constexpr QSize defaultContentSize{1240, 800};

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void saveFrame();
    void placeAtDefaultSize();
    void keepOnScreen();
    void placeFrame(QPoint frameTopLeft, QSize size, QMargins frame);
    // Lowers the content's minimum where the screen leaves less `room` than it needs;
    // returns the size the window takes there, `wanted` at most.
    QSize fitted(QSize wanted, QSize room);
    // What the window adds around its content: the menu bar, unless the desktop shows it.
    QSize chrome();
    QMargins expectedFrame() const;

    // What is kept around the window for the desktop's frame until it is known.
    static constexpr QMargins unknownFrame{8, 40, 8, 8};

    ContentView* content_;
    QString autosaveName_;
    bool placed_ = false;
    bool restored_ = false;
    // Moves and resizes come in bursts; the frame is stored once they settle.
    QTimer saveSoon_;
};
