/*
 * Checks how the outcome of a background move reaches its caller: through the event loop, on the
 * main thread, once, and within its time. The tests start a move, spin the event loop with
 * qWaitFor and look at what the completion recorded. Where timing matters, a gate placed in a hook
 * holds the worker between the verdict and the rename, so the context can be destroyed or the
 * timeout can pass at a known moment. The last two tests use child processes, to give up root's
 * privileges and to watch a whole process quit.
 */
#include "Platform/TrashMove.h"

#include "Platform/TrashFolder.h"
#include "Platform/TrashMoveTesting.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TrashMove::Status;
using TrashMoveTesting::confirm;

namespace {

// A hook that holds the worker until the test lets it go.
class Gate {
public:
    // Marks the gate as reached and then sleeps until it is opened. The predicate covers spurious
    // wake-ups and a gate opened beforehand, in which case the wait returns at once.
    void wait()
    {
        std::unique_lock lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // Opening is final: nothing sets the flag back, so later waits pass straight through.
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool reached()
    {
        std::lock_guard lock(mutex_);
        return reached_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

// Collects what the completions deliver. The function made by record() captures this object's
// address, so the object must outlive each move that was given it. The thread flag stays false
// once a single outcome has arrived on another thread.
struct Outcomes {
    std::vector<TrashMove::Outcome> received;
    bool onMainThread = true;

    TrashMove::Completion record()
    {
        return [this](const TrashMove::Outcome& outcome) {
            received.push_back(outcome);
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        };
    }
};

// An empty optional means no objection; a string would be the reason for a refusal.
TrashMove::Judge allowAll()
{
    return [](const std::string&) { return std::optional<QString>(); };
}

// The worker holds its hook, and with it the gate, until it has handed its outcome over.
bool workerDone(const std::shared_ptr<Gate>& gate)
{
    // The hook's lambda holds its own reference to the gate, so the count falls to 1 when the hook
    // is destroyed. This is why the tests move their Options into start: a copy left in the test
    // would hold a second reference and the wait would run out.
    return QTest::qWaitFor([&] { return gate.use_count() == 1; }, 10000);
}

class TrashMoveDeliveryTest : public ::testing::Test {
protected:
    void TearDown() override { removeTree(TrashFolder::homePath()); }

    FixtureTree tree;
    QObject context;
    Outcomes outcomes;
};

TEST_F(TrashMoveDeliveryTest, ReturnsAtOnceAndCompletesOnceOnTheMainThread)
{
    tree.file("item");
    TrashMove::start(confirm(tree.path("item")), allowAll(), &context, outcomes.record());
    EXPECT_TRUE(outcomes.received.empty()); // the outcome comes through the event loop
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.received.empty(); }, 10000));
    EXPECT_EQ(outcomes.received.size(), 1u);
    EXPECT_EQ(outcomes.received.front().status, Status::moved);
    EXPECT_TRUE(outcomes.onMainThread);
    EXPECT_FALSE(fs::exists(tree.path("item")));

    // A failure comes the same way.
    TrashMove::start(confirm(tree.path("none")), allowAll(), &context, outcomes.record());
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.received.size() == 2; }, 10000));
    EXPECT_EQ(outcomes.received.back().status, Status::missing);
    EXPECT_TRUE(outcomes.onMainThread);
}

TEST_F(TrashMoveDeliveryTest, NothingComesOnceTheContextIsGone)
{
    tree.file("item");
    auto gate = std::make_shared<Gate>();
    auto owner = std::make_unique<QObject>();
    TrashMove::Options options;
    options.hooks.betweenVerdictAndRename = [gate] { gate->wait(); };
    TrashMove::start(confirm(tree.path("item")), allowAll(), owner.get(), outcomes.record(), std::move(options));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->reached(); }, 10000));
    // The order matters: the worker is known to be held in the hook, the context goes, and only
    // then may the worker finish. The outcome is therefore produced after its receiver has gone.
    owner.reset();
    gate->open();

    // The move itself still ends; its outcome finds nobody.
    ASSERT_TRUE(workerDone(gate));
    // Delivers whatever is still queued, so an empty list means that the outcome was dropped and
    // not merely that it was pending.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(outcomes.received.empty());
    EXPECT_TRUE(fs::exists(TrashFolder::homePath() + "/files/item"));
}

TEST_F(TrashMoveDeliveryTest, AStuckMoveCompletesWithinItsTimeAndOnlyOnce)
{
    tree.file("item");
    auto gate = std::make_shared<Gate>();
    TrashMove::Options options;
    // The gate stays shut far beyond these 200 ms, so the first outcome can only come from the
    // timeout and not from the move.
    options.timeout = 200ms;
    options.hooks.betweenVerdictAndRename = [gate] { gate->wait(); };
    TrashMove::start(confirm(tree.path("item")), allowAll(), &context, outcomes.record(), std::move(options));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.received.empty(); }, 10000));
    EXPECT_EQ(outcomes.received.front().status, Status::timedOut);
    gate->open();
    ASSERT_TRUE(workerDone(gate));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(outcomes.received.size(), 1u); // the late outcome is dropped
    // A timeout reports on the wait and does not cancel the move: once released, the worker still
    // puts the item in the Trash.
    EXPECT_TRUE(fs::exists(TrashFolder::homePath() + "/files/item"));
}

TEST_F(TrashMoveDeliveryTest, AHomeTrashThatCannotBeMadeGivesAnErrorInTime)
{
    const struct {
        const char* what;
        const char* data;     // the data folder
        const char* readOnly; // the folder the user may not write in
        const char* trash;    // what exists of the Trash
    } cases[] = {
        {"read-only data folder, no Trash", "data1", "data1", ""},
        {"no data folder, read-only parent", "closed/data2", "closed", ""},
        {"read-only Trash without its folders", "data3", "data3/Trash", "data3/Trash"},
    };
    tree.file("items/item");
    ::chmod(tree.root().c_str(), 0755);
    for (const auto& c : cases) {
        tree.dir(c.readOnly);
        if (*c.trash) { // the user's own, but closed to writing
            tree.dir(c.trash);
            ASSERT_EQ(::chown(tree.path(c.trash).c_str(), 65534, 65534), 0);
        }
        ::chmod(tree.path(c.readOnly).c_str(), 0555);
    }
    // Root writes in any folder: the moves run in a child that gives up its privileges.
    const bool ok = runInChild([&] {
        // The group goes first, because after setuid the process no longer has the privilege to
        // change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return false;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ::setenv("XDG_DATA_HOME", tree.path(c.data).c_str(), 1);
            outcomes.received.clear();
            TrashMove::start(confirm(tree.path("items/item")), allowAll(), &context, outcomes.record());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !outcomes.received.empty(); }, 10000));
            // The failed expectation above does not stop the loop, and front() on an empty vector
            // would be undefined.
            if (outcomes.received.empty())
                continue;
            EXPECT_EQ(outcomes.received.front().status, Status::noTrash);
            // The error of the failed system call is passed on, and the Trash is named even where
            // it could not be created.
            EXPECT_EQ(outcomes.received.front().error, EACCES);
            EXPECT_EQ(outcomes.received.front().trash, tree.path(c.data) + "/Trash");
        }
        EXPECT_TRUE(fs::exists(tree.path("items/item")));
        return true;
    });
    EXPECT_TRUE(ok);
}

// The application waits for the global thread pool when it ends; a move stuck on a file
// system must not be there. The child starts one that never ends, then quits.
TEST_F(TrashMoveDeliveryTest, QuittingWhileAMoveIsStuckDoesNotWaitForIt)
{
    tree.file("item");
    // The child inherits a copy of the unwritten stdio buffers and would print them a second time
    // when it exits.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        TrashMove::Options options;
        options.hooks.betweenVerdictAndRename = [] {
            for (;;)
                ::pause();
        };
        TrashMove::start(confirm(tree.path("item")), allowAll(), nullptr, [](const TrashMove::Outcome&) {},
                         options);
        // Does what the application does at its end. It would block for good if the stuck move
        // occupied a thread of this pool.
        QThreadPool::globalInstance()->waitForDone();
        std::exit(0);
    }
    int status = -1;
    // With WNOHANG, waitpid gives 0 while the child still runs, so any other result ends the wait.
    const bool quit = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) != 0; }, 20000);
    if (!quit || !WIFEXITED(status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the child did not quit";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
