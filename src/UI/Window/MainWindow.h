#pragma once

#include "Session/ScanServices.h"
#include "UI/WindowModel/ContentViewModel.h"

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QTimer>

class ContentView;

// The one window: titled "Korvex", its content 1240 × 800 at first (the menu bar comes on
// top of it) and never smaller than 980 × 660. Once given an autosave name, its frame is
// restored from the preferences and stored there whenever it moves or changes size, and when
// it closes.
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

    ContentView* content_;
    QString autosaveName_;
    bool sized_ = false;
    // Moves and resizes come in bursts; the frame is stored once they settle.
    QTimer saveSoon_;
};
