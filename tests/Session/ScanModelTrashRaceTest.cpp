#include "Session/ScanModel.h"
#include "Support/ScanModelTesting.h"

#include "Platform/Descriptor.h"
#include "Platform/TrashFolder.h"
#include "Support/CaseName.h"
#include "Support/FixtureTree.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr uid_t otherAccount = 65534; // nobody
constexpr int maxTries = 400;
constexpr std::chrono::milliseconds timeAllowed{1500};

// Another account owns "shared" and, while the user asks again and again for one of its
// files to go to the Trash, exchanges at full speed an entry on the way there (or the
// scanned folder itself) with a link that makes the same path lead to the user's own
// "Documents/thesis.txt".
struct Race {
    const char* what;
    const char* scanned;  // below the fixture
    const char* item;     // below the fixture: the other account's file
    const char* swapped;  // the entry of "shared" exchanged with the link
    const char* linkedTo; // below the fixture: where the link leads
};

void PrintTo(const Race& r, std::ostream* out) { *out << r.what; }

const Race races[] = {
    {"a folder on the way", "", "shared/dir/thesis.txt", "dir", "Documents"},
    {"the scanned folder itself", "shared/proj", "shared/proj/Documents/thesis.txt", "proj", ""},
};

// How one request of the user's ended.
enum class Ending { refusedAtRequest, refusedAtConfirmation, refusedByTheMove, moved };

struct Figures {
    int tries = 0;
    int refusedAtRequest = 0;
    int refusedAtConfirmation = 0;
    int refusedByTheMove = 0;
    int moved = 0;
    int movedOutside = 0; // anything but the other account's file: must stay 0

    void count(Ending ending)
    {
        ++tries;
        switch (ending) {
        case Ending::refusedAtRequest:
            ++refusedAtRequest;
            break;
        case Ending::refusedAtConfirmation:
            ++refusedAtConfirmation;
            break;
        case Ending::refusedByTheMove:
            ++refusedByTheMove;
            break;
        case Ending::moved:
            ++moved;
            break;
        }
    }
};

// A child that becomes `otherAccount` and exchanges entries `a` and `b` of the folder open at
// `folder` until it goes with this object. Only async-signal-safe calls in the child: the
// parent has threads.
class Swapper {
public:
    Swapper(int folder, const char* a, const char* b)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const char became = ::setgroups(0, nullptr) == 0 && ::setgid(otherAccount) == 0
                && ::setuid(otherAccount) == 0 && ::geteuid() == otherAccount;
            if (::write(ready[1], &became, 1) != 1 || !became)
                ::_exit(1);
            for (;;)
                ::renameat2(folder, a, folder, b, RENAME_EXCHANGE);
        }
        ::close(ready[1]);
        char became = 0;
        running_ = pid_ > 0 && ::read(ready[0], &became, 1) == 1 && became;
        ::close(ready[0]);
    }
    ~Swapper()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;

    bool running() const { return running_; }
    // Holds the exchanges while the test sets the folder back as it was scanned, and lets
    // them go on. Each exchange is one call: a stopped child leaves none half done.
    void pause() const
    {
        ::kill(pid_, SIGSTOP);
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);
    }
    void resume() const { ::kill(pid_, SIGCONT); }

private:
    pid_t pid_ = -1;
    bool running_ = false;
};

// The user's side of a race: a window's model moving items for real, asked again and again.
class TrashRace {
protected:
    ~TrashRace() { removeTree(TrashFolder::homePath()); }

    void write(const std::string& relative, const std::string& text) const
    {
        folder.dir(fs::path(relative).parent_path().string());
        std::ofstream(folder.path(relative)) << text;
    }

    // One request for `item`, confirmed and carried out as the window does; `identified`
    // receives the object the request was bound to.
    Ending attempt(const std::string& item, ItemIdentity* identified = nullptr)
    {
        model.setErrorMessage(std::nullopt);
        model.requestTrash(item);
        if (!model.trashRequest())
            return Ending::refusedAtRequest;
        if (identified)
            *identified = model.trashRequest()->identity;
        const size_t finished = services.workspace.movesFinished;
        model.confirmTrash();
        if (model.errorMessage())
            return Ending::refusedAtConfirmation;
        EXPECT_TRUE(QTest::qWaitFor([&] { return services.workspace.movesFinished > finished; }, 10000));
        return model.errorMessage() ? Ending::refusedByTheMove : Ending::moved;
    }

    TestServices services;
    HomeFolder folder;
    ScanModel model{services.make()};
};

class ScanModelTrashRace : public TrashRace, public testing::TestWithParam<Race> {
protected:
    // What the Trash holds is counted, then emptied for the next try.
    void countTrashed(Figures& figures) const
    {
        for (const std::string part : {"/files", "/info"}) {
            const std::string trashed = TrashFolder::homePath() + part;
            if (!fs::exists(trashed))
                continue;
            for (const auto& entry : fs::directory_iterator(trashed)) {
                if (part == "/files" && fileContents(entry.path().string()) != "theirs")
                    ++figures.movedOutside;
                fs::remove(entry.path());
            }
        }
    }

    // The swapped entry back under its own name, as the scan is to see it.
    static void setBack(int shared, const char* swapped, ino_t original)
    {
        struct stat st;
        if (::fstatat(shared, swapped, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_ino != original) {
            ASSERT_EQ(::renameat2(shared, swapped, shared, "link", RENAME_EXCHANGE), 0);
        }
    }
};

TEST_P(ScanModelTrashRace, AnotherAccountSwappingLinksNeverGetsTheUsersFileMoved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second account needs root; running as uid " << ::geteuid();
    const Race& r = GetParam();
    write(r.item, "theirs");
    write("Documents/thesis.txt", "own");
    fs::create_directory_symlink(folder.path(r.linkedTo), folder.path("shared/link"));
    for (const auto& entry : fs::recursive_directory_iterator(folder.path("shared")))
        ASSERT_EQ(::lchown(entry.path().c_str(), otherAccount, otherAccount), 0);
    ASSERT_EQ(::chown(folder.path("shared").c_str(), otherAccount, otherAccount), 0);
    const Descriptor shared(::open(folder.path("shared").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string theirFolder = fs::path(folder.path(r.item)).parent_path().string();
    const Descriptor theirs(::open(theirFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(shared && theirs);
    services.workspace.movesForReal = true;
    ASSERT_TRUE(scanToReady(model, folder.path(r.scanned)));
    settle();

    struct stat swapped;
    ASSERT_EQ(::fstatat(shared.get(), r.swapped, &swapped, AT_SYMLINK_NOFOLLOW), 0);
    const ino_t swappedIdentity = swapped.st_ino;
    std::optional<Swapper> swapper(std::in_place, shared.get(), r.swapped, "link");
    if (!swapper->running())
        GTEST_SKIP() << "this process cannot become uid " << otherAccount;

    Figures figures;
    const auto deadline = std::chrono::steady_clock::now() + timeAllowed;
    const std::string item = folder.path(r.item);
    bool rescan = false;
    while (figures.tries < maxTries && std::chrono::steady_clock::now() < deadline) {
        // Their file, made again once it went, in their folder whatever its name is now, and
        // scanned again with the swaps held, so that the scan holds it where the path says.
        if (rescan) {
            swapper->pause();
            const int file = ::openat(theirs.get(), "thesis.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (file >= 0) {
                ASSERT_EQ(::write(file, "theirs", 6), 6);
                ASSERT_EQ(::fchown(file, otherAccount, otherAccount), 0);
                ::close(file);
            }
            setBack(shared.get(), r.swapped, swappedIdentity);
            ASSERT_TRUE(scanToReady(model, folder.path(r.scanned)));
            swapper->resume();
            rescan = false;
        }
        const Ending ending = attempt(item);
        figures.count(ending);
        rescan = ending == Ending::moved;
        countTrashed(figures);
    }
    swapper.reset();

    EXPECT_EQ(fileContents(folder.path("Documents/thesis.txt")), "own");
    EXPECT_EQ(figures.movedOutside, 0);
    EXPECT_EQ(figures.refusedAtRequest + figures.refusedAtConfirmation + figures.refusedByTheMove + figures.moved,
              figures.tries);
    std::printf("race, %s: %d tries, refused %d at the request, %d at the confirmation, %d by the move; "
                "%d of their files moved, %d items moved outside\n",
                r.what, figures.tries, figures.refusedAtRequest, figures.refusedAtConfirmation,
                figures.refusedByTheMove, figures.moved, figures.movedOutside);
}

INSTANTIATE_TEST_SUITE_P(Races, ScanModelTrashRace, testing::ValuesIn(races),
                         [](const auto& info) { return caseName(info.param.what); });

// Another account that may write in "shared" exchanges, at full speed, two real objects of
// the user's there: two folders on the way, or two files of one size in one folder. The
// user asks again and again for the same item to go. Whatever goes must be the object the
// request identified, which for a folder or through folders is the one the scan recorded.
struct Exchange {
    const char* what;
    const char* item;      // below the fixture: the item asked for
    const char* folder;    // below the fixture: where the exchanges happen
    const char* exchanged; // the two entries of `folder` that trade places
    const char* with;
};

void PrintTo(const Exchange& e, std::ostream* out) { *out << e.what; }

const Exchange exchanges[] = {
    {"folders on the way exchanged", "shared/vieux/data.bin", "shared", "vieux", "these"},
    {"the folder asked for exchanged", "shared/vieux", "shared", "vieux", "these"},
    {"two files of one size exchanged", "shared/dir/data.bin", "shared/dir", "data.bin", "these.bin"},
};

class ScanModelTrashExchangeRace : public TrashRace, public testing::TestWithParam<Exchange> {
protected:
    // The two entries as the scan saw them, the exchanges held: a pair traded back, and an
    // item that went to the Trash put back where it was.
    void setBack(const ItemIdentity& first, const std::string& trashed) const
    {
        const Exchange& e = GetParam();
        const std::string a = folder.path(e.folder) + "/" + e.exchanged;
        const std::string b = folder.path(e.folder) + "/" + e.with;
        struct stat st;
        if (::lstat(a.c_str(), &st) == 0 && st.st_ino != first.inode) {
            ASSERT_EQ(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE), 0);
        }
        if (!trashed.empty()) {
            ASSERT_EQ(std::rename((TrashFolder::homePath() + "/files/" + trashed).c_str(), folder.path(e.item).c_str()),
                      0);
            fs::remove(TrashFolder::homePath() + "/info/" + trashed + ".trashinfo");
        }
    }
};

TEST_P(ScanModelTrashExchangeRace, WhatGoesIsAlwaysTheObjectTheRequestIdentified)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second account needs root; running as uid " << ::geteuid();
    const Exchange& e = GetParam();
    // One size for every file, so that only their identity tells them apart.
    write("shared/vieux/data.bin", std::string(4096, 'v'));
    write("shared/these/data.bin", std::string(4096, 't'));
    write("shared/dir/data.bin", std::string(4096, 'v'));
    write("shared/dir/these.bin", std::string(4096, 't'));
    ASSERT_EQ(::chown(folder.path("shared").c_str(), otherAccount, otherAccount), 0);
    ASSERT_EQ(::chown(folder.path("shared/dir").c_str(), otherAccount, otherAccount), 0);
    const Descriptor exchanging(::open(folder.path(e.folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(exchanging);
    struct stat first;
    ASSERT_EQ(::lstat((folder.path(e.folder) + "/" + e.exchanged).c_str(), &first), 0);
    const ItemIdentity firstIdentity{first.st_dev, first.st_ino, mode_t(first.st_mode & S_IFMT)};
    services.workspace.movesForReal = true;

    std::optional<Swapper> swapper(std::in_place, exchanging.get(), e.exchanged, e.with);
    if (!swapper->running())
        GTEST_SKIP() << "this process cannot become uid " << otherAccount;

    Figures figures;
    int wrongMoves = 0;
    std::string trashed;
    bool rescan = true;
    const auto deadline = std::chrono::steady_clock::now() + timeAllowed;
    const std::string item = folder.path(e.item);
    while (figures.tries < maxTries && std::chrono::steady_clock::now() < deadline) {
        if (rescan) {
            swapper->pause();
            setBack(firstIdentity, trashed);
            ASSERT_TRUE(scanToReady(model, folder.root()));
            swapper->resume();
            trashed.clear();
            rescan = false;
        }
        ItemIdentity identified;
        const Ending ending = attempt(item, &identified);
        figures.count(ending);
        if (ending != Ending::moved)
            continue;
        rescan = true;
        for (const auto& entry : fs::directory_iterator(TrashFolder::homePath() + "/files")) {
            struct stat st;
            ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
            wrongMoves += ItemIdentity{st.st_dev, st.st_ino, mode_t(st.st_mode & S_IFMT)} != identified;
            // Through folders, and for a folder, that is the very object the scan recorded.
            const std::string file = S_ISDIR(st.st_mode) ? entry.path().string() + "/data.bin" : entry.path().string();
            wrongMoves += std::string(e.item) != "shared/dir/data.bin" && fileContents(file) != std::string(4096, 'v');
            trashed = entry.path().filename().string();
        }
    }
    swapper.reset();

    EXPECT_EQ(wrongMoves, 0);
    EXPECT_GT(figures.moved + figures.refusedByTheMove + figures.refusedAtConfirmation, 0) << "the race never ran";
    EXPECT_EQ(figures.refusedAtRequest + figures.refusedAtConfirmation + figures.refusedByTheMove + figures.moved,
              figures.tries);
    std::printf("exchange race, %s: %d tries, refused %d at the request, %d at the confirmation, %d by the move; "
                "%d moved, %d wrong moves\n",
                e.what, figures.tries, figures.refusedAtRequest, figures.refusedAtConfirmation,
                figures.refusedByTheMove, figures.moved, wrongMoves);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, ScanModelTrashExchangeRace, testing::ValuesIn(exchanges),
                         [](const auto& info) { return caseName(info.param.what); });

} // namespace
