#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

// The two hops of the model's background work. Jobs run on the global thread pool, which
// the application waits for when it ends; results come back through the main event loop.
// A hop holds the model weakly (QPointer), so it does nothing once the model is gone.
namespace ScanModelBackground {

// The work itself travels through a queue under a standard mutex; Qt carries only a
// wake-up with no data. Qt's own locks are futexes a thread-checked build cannot see, so
// work stored inside Qt's queues would look unsynchronised to it; this mutex it sees.
// The wake-up is queued under the same lock, so what Qt allocates for it is also seen
// as made before the receiving side frees it.
class Mailbox {
public:
    template <class Wake>
    void post(std::function<void()> work, Wake wake)
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        wake();
    }

    // One wake-up per post, so a take always finds work.
    void runOne()
    {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// Never destroyed: a pooled job may still hand over while statics are torn down.
inline Mailbox& toPool()
{
    static auto* const mailbox = new Mailbox;
    return *mailbox;
}

inline Mailbox& toMainThread()
{
    static auto* const mailbox = new Mailbox;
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
