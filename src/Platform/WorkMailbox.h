#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <utility>

// Hands work to another thread through a queue under a standard mutex, while Qt (a thread
// pool, the event loop) carries only a wake-up with no data. Qt's own locks are futexes a
// thread-checked build cannot see, so work stored inside Qt's queues would look
// unsynchronised to it; this mutex it sees. The wake-up is queued under the same lock, so
// what Qt allocates for it is also seen as made before the receiving side frees it.
class WorkMailbox {
public:
    template <class Wake>
    void post(std::function<void()> work, Wake wake)
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        wake();
    }

    // One wake-up per post, so a take always finds work; the oldest goes first.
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
