/*
 * Surrounds a ScanModel with what a test needs to drive and watch it. TestServices builds services
 * over a temporary folder, SignalLog notes the model's signals, and ScanGate replaces the scanner
 * factory in those services, so hold() comes before a model takes them. The workspace is passed as
 * a plain pointer, which is why TestServices must outlive the model. Results arrive through the
 * event loop, which settle() and scanToReady() run.
 */
#include "Support/ScanModelTesting.h"

#include "Scan/DiskScanner.h"
#include "Support/FixtureTree.h"
#include "Support/TreeChecks.h"
#include "Support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QThreadPool>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>

SignalLog::SignalLog(const ScanModel& model)
{
    // Starting at methodOffset() leaves out the signals inherited from QObject, such as
    // destroyed().
    const QMetaObject& meta = ScanModel::staticMetaObject;
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            connect(&model, meta.method(i), this, slot);
    }
}

void SignalLog::record()
{
    // One slot serves all the signals; sender() and senderSignalIndex() tell which one fired, and
    // are valid only while the slot runs for a signal.
    std::string name = sender()->metaObject()->method(senderSignalIndex()).name().toStdString();
    // Cuts seven characters, so "phaseChanged" (12) becomes "phase" (5). This relies on each
    // signal's name ending in "Changed".
    name.resize(name.size() - std::string_view("Changed").size());
    entries.push_back(std::move(name));
}

TestServices::TestServices()
    : recents_(std::make_shared<SettingsFile>(folder_.filePath("recents.conf")))
{
}

ScanServices TestServices::make()
{
    ScanServices services;
    services.loadRecents = [store = recents_] { return RecentsStore::load(*store); };
    services.recordRecent = [store = recents_](const std::string& path, const QString& name, int64_t size) {
        return RecentsStore::record(*store, path, name, size);
    };
    services.forgetRecent = [store = recents_](const std::string& path) {
        return RecentsStore::remove(*store, path);
    };
    services.compareAndStore = [folder = folder_.filePath("digests")](const ScanDigest& digest) {
        return DigestStore::compareAndStore(digest, folder);
    };
    services.hasFullDiskAccess = [] { return true; };
    services.workspace = &workspace;
    services.progressInterval = std::chrono::milliseconds(5);
    services.searchDelay = std::chrono::milliseconds(0);
    return services;
}

bool TestServices::holdsDigestOf(const std::string& rootPath) const
{
    // Must name the same "digests" folder that make() gives to compareAndStore.
    return QFileInfo::exists(folder_.filePath("digests/" + QString::fromStdString(DigestStore::fileName(rootPath))));
}

void ScanGate::hold(ScanServices& services)
{
    // The closures share the gate's state, so a scan still waiting keeps the mutex and condition
    // alive after the gate itself is gone.
    services.makeScanner = [state = state_] {
        DiskScanner::Options options;
        options.bulkCall = [state](int, std::span<std::byte>) {
            std::unique_lock lock(state->lock);
            // The predicate lets a call pass at once when the gate is already open, and ignores
            // spurious wakeups.
            state->opened.wait(lock, [&] { return state->isOpen; });
            errno = ENOTSUP; // then the plain listing reads the folder
            return -1;
        };
        return std::make_shared<DiskScanner>(options);
    };
}

void ScanGate::open()
{
    {
        std::lock_guard lock(state_->lock);
        state_->isOpen = true;
    }
    // Wakes all waiters, as several scanner threads may be held. The gate never closes again.
    state_->opened.notify_all();
}

HomeFolder::HomeFolder()
    : dir_(TestEnvironment::home() + "/scan-XXXXXX")
    , root_(dir_.path().toStdString())
{
}

// Before the temporary folder's own removal, which goes by QString and so misses names that
// are not UTF-8.
HomeFolder::~HomeFolder() { removeTree(root_); }

// By the bytes of the name: a QString could not hold a name that is not UTF-8.
void HomeFolder::dir(std::string_view relative) const
{
    std::filesystem::create_directories(path(relative));
}

void HomeFolder::file(std::string_view relative, size_t bytes) const
{
    const std::filesystem::path file = path(relative);
    // An ofstream creates the file but not its missing parent folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'k');
}

void settle()
{
    // A hop may send more work (a finished scan starts its comparison); a zero-interval
    // timer fires at the next pass of the event loop.
    for (int round = 0; round < 5; ++round) {
        // The pool is drained first, so that whatever its jobs posted is already queued when the
        // events are delivered.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool scanToReady(ScanModel& model, const std::string& path)
{
    model.start(path);
    // qWaitFor runs the event loop while it waits, at most 20 seconds.
    return QTest::qWaitFor([&] { return model.phase() == ScanModel::Phase::ready; }, 20000);
}
