#pragma once

#include "Session/ScanModel.h"
#include "Support/RecordingWorkspace.h"
#include "Support/TreeChecks.h"

#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Records, in order, every ...Changed signal of a scan model, by property name ("phase").
class SignalLog : public QObject {
    Q_OBJECT
public:
    explicit SignalLog(const ScanModel& model);

    std::vector<std::string> entries;

private slots:
    void record();
};

// What a model under test works with: recent folders and scan digests in stores of its own
// (never the test home's preferences or data folder), a recording workspace, and intervals
// short enough that tests wait on signals, not on the clock. Lives longer than its models.
class TestServices {
public:
    TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // Every call gives services bound to this object's stores and workspace.
    ScanServices make();

    RecentFolders storedRecents() { return RecentsStore::load(*recents_); }
    // Whether a digest of a scan of `rootPath` was stored.
    bool holdsDigestOf(const std::string& rootPath) const;

    RecordingWorkspace workspace;

private:
    QTemporaryDir folder_;
    std::shared_ptr<SettingsFile> recents_;
};

// Holds every scan a model starts at its first folder until open() is called, so that a
// test sees the scanning phase for as long as it needs. Install it with hold().
class ScanGate {
public:
    // Makes `services` build scanners that wait on this gate.
    void hold(ScanServices& services);
    void open();
    ~ScanGate() { open(); }

private:
    struct State {
        std::mutex lock;
        std::condition_variable opened;
        bool isOpen = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A folder made by the test below the test home (the Trash guard allows only what lies
// there), removed afterwards.
class HomeFolder {
public:
    HomeFolder();
    ~HomeFolder();
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;
    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const { return root_ + "/" + std::string(relative); }
    void file(std::string_view relative, size_t bytes = 1) const;
    void dir(std::string_view relative) const;

private:
    QTemporaryDir dir_;
    std::string root_;
};

// Lets every background job end and every hop back run (the search's timer of a model made
// with TestServices too).
void settle();

// Starts a scan of `path` and waits for its chart; false when it never came.
bool scanToReady(ScanModel& model, const std::string& path);
