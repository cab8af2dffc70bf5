/*
 * Builds throwaway folder trees for tests, inspects what lies on disk and runs code in forked
 * children. A FixtureTree creates its root on construction, resolves the names it is given beneath
 * that root and hands the root to removeTree on destruction. killWhenReady and childReady work as
 * a pair across a fork: the child's copy of readyPipe holds the write end on which childReady
 * reports to the waiting parent.
 */
#include "Support/FixtureTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

FixtureTree::FixtureTree()
{
    // mkdtemp replaces the X's in place, so it needs a writable string, and root_ can be set only
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "korvex-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

FixtureTree::~FixtureTree()
{
    removeTree(root_);
}

std::string FixtureTree::path(std::string_view relative) const
{
    // An empty name means the root itself, without a trailing slash.
    return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void FixtureTree::dir(std::string_view relative) const
{
    fs::create_directories(path(relative));
}

void FixtureTree::file(std::string_view relative, size_t bytes) const
{
    const std::string p = path(relative);
    fs::create_directories(fs::path(p).parent_path());
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + p);
    const std::string data(bytes, 'k');
    // Real bytes are written, then synced, because a file system may put off allocating blocks;
    // allocated() could otherwise read too small a figure.
    if (::write(fd, data.data(), data.size()) != ssize_t(data.size()))
        throw std::runtime_error("cannot write " + p);
    ::fsync(fd);
    ::close(fd);
}

void FixtureTree::symlink(std::string_view target, std::string_view relative) const
{
    fs::create_symlink(std::string(target), path(relative));
}

void FixtureTree::hardlink(std::string_view existing, std::string_view relative) const
{
    fs::create_hard_link(path(existing), path(relative));
}

int64_t FixtureTree::allocated(std::string_view relative) const
{
    struct stat st;
    // lstat measures a symbolic link itself, not its target.
    if (::lstat(path(relative).c_str(), &st) != 0)
        return -1;
    // st_blocks counts units of 512 bytes whatever the file system's own block size: 8 blocks give
    // 4096.
    return int64_t(st.st_blocks) * 512;
}

namespace {

// Takes a full list before the caller changes the folder. The mode is set to 0700 first, so that a
// folder the test left unreadable can still be listed and emptied; one that cannot be opened gives
// an empty list.
std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    ::chmod(folder.c_str(), 0700);
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(d);
    }
    return names;
}

bool isFolder(const std::string& path)
{
    // With lstat a link to a folder is no folder, so removeTree unlinks it instead of emptying its
    // target.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string fileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned fileKind(const std::string& path)
{
    struct stat info {};
    // S_IFMT drops the permission bits: mode 0100644 gives 0100000, which is S_IFREG.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

std::string linkTarget(const std::string& path)
{
    char target[4096];
    // readlink adds no terminating zero, so the returned length bounds the string.
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, size_t(length));
}

bool hasUnnamedFiles(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string makeChain(const std::string& folder, std::string_view name, int levels)
{
    const std::string entry(name);
    std::string relative;
    // Each level is made and opened relative to its parent's descriptor, so no call receives the
    // whole path, which may outgrow PATH_MAX. Only one level stays open between steps.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < levels && fd >= 0; ++level) {
        ::mkdirat(fd, entry.c_str(), 0755);
        const int next = ::openat(fd, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
        // No slash before the first level: "d" with 3 levels gives "d/d/d".
        relative += (level ? "/" : "") + entry;
    }
    EXPECT_GE(fd, 0) << "the chain stopped early";
    if (fd >= 0)
        ::close(fd);
    return relative;
}

void removeTree(const std::string& top)
{
    // Subfolders are moved up to the top before their parent goes, so no call ever needs
    // a long path or one descriptor per level.
    int moved = 0;
    std::vector<std::string> before;
    // Stops when the folder is empty, or when a pass leaves the same names as the one before, so
    // an entry that cannot be removed does not cause an endless loop.
    for (auto names = entries(top); !names.empty() && names != before; before = names, names = entries(top)) {
        for (const std::string& name : names) {
            const std::string p = top + "/" + name;
            if (!isFolder(p)) {
                ::unlink(p.c_str());
                continue;
            }
            // For top/a/b/c, the first pass moves b to top/.rm0 and removes a, the second moves c
            // to top/.rm1 and removes .rm0, the third removes .rm1. The counter runs on across
            // passes, so these names do not repeat.
            for (const std::string& inner : entries(p)) {
                const std::string q = p + "/" + inner;
                if (isFolder(q))
                    ::rename(q.c_str(), (top + "/.rm" + std::to_string(moved++)).c_str());
                else
                    ::unlink(q.c_str());
            }
            ::rmdir(p.c_str());
        }
    }
    ::rmdir(top.c_str());
}

bool runInChild(const std::function<bool()>& body)
{
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = false;
        try {
            // A failed EXPECT in the child is recorded in the child's memory only, so it has to be
            // turned into the exit code. An exception leaves ok false.
            ok = body() && !::testing::Test::HasFailure();
        } catch (...) {
        }
        // _exit does not flush stdio, so the child's failure messages would be lost without this.
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {
int readyPipe = -1;
}

void childReady()
{
    const char ready = 'r';
    [[maybe_unused]] const ssize_t written = ::write(readyPipe, &ready, 1);
    // pause returns after a handled signal, hence the loop.
    for (;;)
        ::pause();
}

int killWhenReady(const std::function<void()>& body, int signal)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        readyPipe = fds[1];
        // As from a terminal, whatever this test program inherited (a shell's background
        // job ignores SIGINT).
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            std::signal(s, SIG_DFL);
        body();
        ::_exit(0); // ended without ever being ready
    }
    ::close(fds[1]);
    pollfd wait{fds[0], POLLIN, 0};
    char ready = 0;
    // Waits up to 60000 ms. The parent has closed its own write end, so a child that exits early
    // closes the pipe: poll wakes, read gives 0 and the child counts as not ready.
    const bool isReady = ::poll(&wait, 1, 60000) == 1 && ::read(fds[0], &ready, 1) == 1;
    ::close(fds[0]);
    if (!isReady)
        ADD_FAILURE() << "the child ended or hung before it was ready";
    ::kill(pid, isReady ? signal : SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

bool chattr(const std::string& change, const std::string& path)
{
    if (change.size() != 2 || (change[0] != '+' && change[0] != '-') || (change[1] != 'i' && change[1] != 'a'))
        throw std::invalid_argument("chattr: " + change);
    // O_NONBLOCK keeps the open from waiting on a FIFO; O_NOFOLLOW refuses a link at the end of
    // the path.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const int attribute = change[1] == 'i' ? FS_IMMUTABLE_FL : FS_APPEND_FL;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Starts from the flags just read, so the file's other attributes are kept.
        flags = change[0] == '+' ? flags | attribute : flags & ~attribute;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

