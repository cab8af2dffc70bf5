#pragma once

#include "Scan/VolumeInfo.h"
#include "UI/WindowModel/WelcomeRowsModel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MountTableWatcher;
class ScanModel;
class WindowActions;

// Where the welcome screen learns about disks: the figures of the root volume (the last
// card's name), the other mounted volumes, and the mount table whose changes list them again.
struct WelcomeSources {
    std::function<std::optional<VolumeInfo>(const std::string& path)> volumeFigures = VolumeInfo::forPath;
    std::function<std::vector<MountedVolume>()> mountedVolumes = [] { return VolumeInfo::mountedVolumes(); };
    std::string mountTable;  // this process's when empty
};

// The welcome screen, as its widgets show it, in the interface language: the question and the
// prompt, eight start targets, the folder button, the other mounted volumes, the recent scans
// and the Full Disk Access card. The two lists are item models whose rows are rebuilt only
// when what they show changes.
//
// The volumes are listed again each time the screen is shown, each time the application
// becomes active while it is, and whenever a disk is mounted or unmounted while it is: the
// mount table is watched (the process sleeps until it changes), and only while the screen is
// shown. `changed` fires whenever something shown may have changed; the widgets then read the
// targets again, since a folder may have appeared or gone.
//
// A target, a volume or a recent scan hands its path to the scan model; forgetting a recent
// scan drops it from the stored list; nothing else here changes the model.
class WelcomeViewModel : public QObject {
    Q_OBJECT
public:
    struct Target {
        QString title;     // translated; the last one is the root volume's own name
        QString symbol;
        std::string path;  // the file system's bytes
        QString shownPath; // the home folder written "~"
        QString accessibleName;
        bool available;    // an existing folder (links followed); otherwise it takes no click
    };

    // The texts of the card that asks for access to the whole disk.
    struct DiskAccessTexts {
        QString title;
        QString explanation;
        QString openSettings;
        QString reveal;
        QString revealToolTip;
    };

    WelcomeViewModel(ScanModel& model, WindowActions& actions, QObject* parent = nullptr);
    ~WelcomeViewModel() override;

    // Tests and pictures hand in their own disks.
    void setSources(WelcomeSources sources);

    QString title() const;
    QString prompt() const;
    QString pickText() const;
    // Home, Documents, Downloads, Desktop, Trash, ~/.local, /usr and "/", as they are now.
    std::vector<Target> targets() const;
    static constexpr int targetCount = 8;

    QString volumesTitle() const;
    QString recentsTitle() const;
    // Sorted by name as file managers sort.
    WelcomeRowsModel& volumes() { return volumes_; }
    // Newest first.
    WelcomeRowsModel& recents() { return recents_; }
    QString forgetToolTip() const;

    // Only while the system withholds access to part of the disk (never on Linux).
    bool showsDiskAccessCard() const;
    DiskAccessTexts diskAccessTexts() const;

    // The screen came into view, or left it.
    void setShown(bool shown);
    bool isShown() const { return shown_; }

    // --- What the screen's controls do
    // An unavailable target does nothing.
    void scanTarget(int index);
    void scanVolume(int row);
    // Scans where the folder is now.
    void scanRecent(int row);
    void forgetRecent(int row);
    void pick();
    void openDiskAccessSettings();
    // Shows the program's own file in the file manager.
    void revealApplication();

signals:
    void changed();

private:
    void scan(const std::string& path);
    void listVolumes();
    void rebuildVolumes();
    void rebuildRecents();

    ScanModel& model_;
    WindowActions& actions_;
    WelcomeSources sources_;
    MountTableWatcher* watcher_ = nullptr;
    bool shown_ = false;
    std::vector<MountedVolume> mounted_;
    WelcomeRowsModel volumes_;
    WelcomeRowsModel recents_;
};
