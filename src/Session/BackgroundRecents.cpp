#include "Session/BackgroundRecents.h"

#include "Platform/Defaults.h"
#include "Session/ScanModelBackground.h"

#include <QDateTime>
#include <QSettings>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace {

using Change = std::function<RecentFolders(RecentFolders)>;

struct Changes {
    std::mutex lock;
    std::deque<Change> waiting;
    // The list after the last change, until every change is written: what the next one
    // starts from, since the store shows a change only once it is being written.
    std::optional<RecentFolders> newest;
    // One write at a time, so that changes land in the order they were made.
    std::mutex writing;
};

// Never destroyed: a write may still run while statics are torn down.
Changes& changes()
{
    static auto* const state = new Changes;
    return *state;
}

RecentFolders apply(Change change)
{
    RecentFolders folders;
    {
        std::lock_guard hold(changes().lock);
        folders = change(changes().newest ? *changes().newest : RecentsStore::load());
        changes().newest = folders;
        changes().waiting.push_back(std::move(change));
    }
    // Another object on the same file, made and used on the writing thread alone: Qt lets
    // distinct settings objects share a file across threads.
    ScanModelBackground::runLasting([file = Defaults::store().fileName()] {
        std::lock_guard writing(changes().writing);
        std::deque<Change> waiting;
        {
            std::lock_guard hold(changes().lock);
            waiting.swap(changes().waiting);
        }
        if (waiting.empty())
            return;
        QSettings store(file, QSettings::IniFormat);
        RecentFolders stored = RecentsStore::load(store);
        for (Change& change : waiting)
            stored = change(std::move(stored));
        RecentsStore::save(store, stored);
        store.sync();
        std::lock_guard hold(changes().lock);
        if (changes().waiting.empty())
            changes().newest.reset();
    });
    return folders;
}

} // namespace

namespace BackgroundRecents {

RecentFolders record(const QString& path, const QString& name, int64_t size)
{
    return apply([path, name, size, at = QDateTime::currentDateTimeUtc()](RecentFolders folders) {
        return RecentsStore::recorded(std::move(folders), path, name, size, at);
    });
}

RecentFolders remove(const QString& path)
{
    return apply([path](RecentFolders folders) { return RecentsStore::without(std::move(folders), path); });
}

} // namespace BackgroundRecents
