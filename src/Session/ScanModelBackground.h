#pragma once

#include "Platform/WorkMailbox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

// The two hops of the model's background work. Jobs run on the global thread pool, which
// the application waits for when it ends; results come back through the main event loop;
// both carry their work through a mailbox that a thread-checked build sees. A hop holds the
// model weakly (QPointer), so it does nothing once the model is gone.
namespace ScanModelBackground {

// Never destroyed: a pooled job may still hand over while statics are torn down.
inline WorkMailbox& toPool()
{
    static auto* const mailbox = new WorkMailbox;
    return *mailbox;
}

inline WorkMailbox& toMainThread()
{
    static auto* const mailbox = new WorkMailbox;
    return *mailbox;
}

inline void run(std::function<void()> job)
{
    toPool().post(std::move(job), [] { QThreadPool::globalInstance()->start([] { toPool().runOne(); }); });
}

// Background work whose effect outlives the window (a digest written, the Trash emptied),
// counted so that a process ending can wait for it alone: a cancelled scan has nothing
// left to give.
class LastingWork {
public:
    void begin()
    {
        std::lock_guard lock(mutex_);
        ++pending_;
    }

    void end()
    {
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        ended_.notify_all();
    }

    bool waitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        return ended_.wait_for(lock, timeout, [this] { return pending_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int pending_ = 0;
};

inline LastingWork& lastingWork()
{
    static auto* const work = new LastingWork;
    return *work;
}

inline void runLasting(std::function<void()> job)
{
    lastingWork().begin();
    run([job = std::move(job)] {
        const struct Ended {
            ~Ended() { lastingWork().end(); }
        } ended;
        job();
    });
}

inline void onMainThread(std::function<void()> work)
{
    toMainThread().post(std::move(work), [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { toMainThread().runOne(); }, Qt::QueuedConnection);
    });
}

} // namespace ScanModelBackground
