#pragma once

#include <QObject>

#include <string>

class QSocketNotifier;

// Tells when a mount table changes (a file system mounted, unmounted or mounted again) as
// the kernel reports it on the table's own file, so nothing polls: the process sleeps until
// the table changes. A change made while the watcher is disabled is told once it is enabled
// again. Main thread only.
class MountTableWatcher : public QObject {
    Q_OBJECT
public:
    // `table`: this process's table by default, or another's (/proc/PID/mountinfo).
    explicit MountTableWatcher(const std::string& table, QObject* parent = nullptr);
    ~MountTableWatcher() override;

    // False when the table could not be opened: no change is ever told then.
    bool isWatching() const { return notifier_ != nullptr; }
    void setEnabled(bool enabled);

signals:
    void changed();

private:
    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
