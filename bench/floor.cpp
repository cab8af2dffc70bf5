// The physical floor of a scan: the scanner's walk (same threads, same LIFO stack, one
// directory read and one status call per entry) with no tree, no names and no key sets.
// Whatever the scanner takes beyond this is its own cost.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 128 * 1024;

// The record getdents64 writes; glibc does not declare it for the raw system call.
struct LinuxDirent64 {
    std::uint64_t d_ino;
    std::int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// One per worker, each on its own cache line.
struct alignas(64) Counts {
    std::uint64_t files = 0;
    std::uint64_t dirs = 0;
    std::uint64_t bytes = 0;
};

// Folders still to read, last in first out; the walk ends when the stack is empty and no
// worker is reading a folder that could add more.
class FolderStack {
public:
    void push(std::vector<std::string>& paths)
    {
        {
            std::lock_guard lock(mutex_);
            for (auto& path : paths)
                stack_.push_back(std::move(path));
        }
        if (paths.size() == 1)
            wake_.notify_one();
        else
            wake_.notify_all();
    }

    std::optional<std::string> pop()
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !stack_.empty() || active_ == 0; });
        if (stack_.empty())
            return std::nullopt;
        std::string path = std::move(stack_.back());
        stack_.pop_back();
        ++active_;
        return path;
    }

    void finishOne()
    {
        std::lock_guard lock(mutex_);
        if (--active_ == 0 && stack_.empty())
            wake_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> stack_;
    int active_ = 0;
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

std::string childPath(const std::string& parent, const char* name)
{
    return parent == "/" ? "/" + std::string(name) : parent + "/" + name;
}

void readFolder(const std::string& path, char* buffer, Counts& counts, std::vector<std::string>& subdirs)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    for (;;) {
        const long filled = syscall(SYS_getdents64, fd, buffer, kBufferSize);
        if (filled <= 0)
            break;
        for (long offset = 0; offset < filled;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer + offset);
            offset += entry->d_reclen;
            if (entry->d_ino == 0 || entry->d_type == DT_LNK || isDotOrDotDot(entry->d_name))
                continue;
            struct stat st;
            if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                ++counts.dirs;
                subdirs.push_back(childPath(path, entry->d_name));
            } else if (S_ISREG(st.st_mode)) {
                ++counts.files;
                counts.bytes += static_cast<std::uint64_t>(st.st_blocks) * 512;
            }
        }
    }
    close(fd);
}

void worker(FolderStack& stack, Counts& counts)
{
    const auto buffer = std::make_unique<char[]>(kBufferSize);
    std::vector<std::string> subdirs;
    while (auto path = stack.pop()) {
        readFolder(*path, buffer.get(), counts, subdirs);
        if (!subdirs.empty()) {
            stack.push(subdirs);
            subdirs.clear();
        }
        stack.finishOne();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<Counts> counts(threads);
    FolderStack stack;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> root{argv[1]};
    stack.push(root);
    {
        std::vector<std::jthread> workers;
        for (auto& own : counts)
            workers.emplace_back(worker, std::ref(stack), std::ref(own));
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    Counts total;
    for (const auto& own : counts) {
        total.files += own.files;
        total.dirs += own.dirs;
        total.bytes += own.bytes;
    }
    std::printf("files    %llu\ndirs     %llu\nbytes    %llu\nseconds  %.3f\n",
                static_cast<unsigned long long>(total.files), static_cast<unsigned long long>(total.dirs),
                static_cast<unsigned long long>(total.bytes), elapsed.count());
    return 0;
}
