/*
 * Checks that a mailbox keeps posted work until runOne is called, one piece per call and oldest
 * first, and that it carries data safely between threads. Each post comes with a wake-up that the
 * poster's side supplies: a plain counter in the first test, a pool task calling runOne in the
 * second.
 */
#include "Platform/WorkMailbox.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(WorkMailbox, EachWakeUpRunsTheOldestWorkLeft)
{
    WorkMailbox mailbox;
    std::vector<int> ran;
    int wakeUps = 0;
    for (int i = 1; i <= 3; ++i)
        mailbox.post([&ran, i] { ran.push_back(i); }, [&] { ++wakeUps; });
    EXPECT_EQ(wakeUps, 3);
    EXPECT_TRUE(ran.empty()) << "posting runs nothing";

    mailbox.runOne();
    EXPECT_EQ(ran, std::vector<int>{1});
    mailbox.runOne();
    mailbox.runOne();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// Under the thread-checked build this is the point: what a poster wrote before posting is
// read by the pool's thread with only the mailbox between them, the pool carrying the
// wake-up alone.
TEST(WorkMailbox, WorkPostedFromManyThreadsRunsOnceEachOnThePoolAndSeesWhatItsPosterWrote)
{
    constexpr int posters = 4;
    constexpr int perPoster = 200;
    constexpr int total = posters * perPoster;
    std::vector<int> written(total, 0);
    std::vector<int> seen(total, 0);
    std::mutex mutex;
    std::condition_variable allRan;
    int ran = 0;

    WorkMailbox mailbox;
    // Declared after the mailbox and so destroyed before it: the pool's destructor waits for tasks
    // that may still be inside runOne.
    QThreadPool pool;
    pool.setMaxThreadCount(3);
    std::vector<std::thread> threads;
    for (int p = 0; p < posters; ++p) {
        threads.emplace_back([&, p] {
            for (int i = p * perPoster; i < (p + 1) * perPoster; ++i) {
                written[size_t(i)] = i + 1;
                mailbox.post(
                    [&, i] {
                        // Read before the mutex is taken, so the mutex cannot be what orders it
                        // after the poster's write. Adding instead of assigning exposes a second
                        // run: work 4 would leave 10, not 5.
                        seen[size_t(i)] += written[size_t(i)];
                        std::lock_guard lock(mutex);
                        if (++ran == total)
                            allRan.notify_all();
                    },
                    [&] { pool.start([&] { mailbox.runOne(); }); });
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(allRan.wait_for(lock, std::chrono::seconds(30), [&] { return ran == total; }));
    }
    // No lock is needed here: each piece of work fills its slot before it counts itself under the
    // mutex, and the wait saw the full count.
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(seen[size_t(i)], i + 1) << "work " << i;
}

} // namespace
