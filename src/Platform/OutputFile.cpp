#include "Platform/OutputFile.h"

#include "Platform/Descriptor.h"
#include "Platform/SignalCleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace {

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel's rule for the links it follows (fs.protected_symlinks): in a folder anyone may
// write and only owners may clean (sticky, like /tmp), only a link of this process's user
// or of the folder's owner is followed. The links here are read, not followed by the
// kernel, so the rule is kept here, whatever the machine's setting.
bool mayFollow(const std::string& link)
{
    struct stat own {}, folder {};
    if (::lstat(link.c_str(), &own) != 0 || ::stat(folderOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || own.st_uid == ::geteuid() || own.st_uid == folder.st_uid;
}

// Where a chain of symbolic links starting at `path` ends, whether or not anything is there.
// Trouble on the way (a missing folder, a file where a folder should be) is left for the
// opening of the folder to report.
std::string endOfLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return path;
        if (size_t(length) == sizeof target)
            fail(ENAMETOOLONG);
        if (!mayFollow(path))
            fail(EACCES);
        const std::string_view next(target, size_t(length));
        if (next.starts_with('/')) {
            path = next;
        } else {
            const size_t slash = path.rfind('/');
            path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + std::string(next);
        }
    }
    fail(ELOOP);
}

// A fresh name for a temporary file beside `name`, short enough for any file system.
std::string temporaryName(const std::string& name)
{
    // One per thread: several threads write files at once.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out = "." + name.substr(0, NAME_MAX - 8) + ".";
    for (int i = 0; i < 6; ++i)
        out += letters[generator() % (sizeof letters - 1)];
    return out;
}

constexpr int temporaryAttempts = 100;

} // namespace

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        bytes.remove_prefix(size_t(written));
    }
    return 0;
}

std::string writeFailureMessage(std::string_view destination, int error)
{
    return "Écriture impossible (" + std::string(destination) + ") : " + std::strerror(error);
}

OutputFile OutputFile::standardOutput()
{
    return OutputFile(STDOUT_FILENO);
}

OutputFile::OutputFile(int standardOutput)
    : fd_(standardOutput)
{
}

OutputFile::OutputFile(const std::string& destination, Temporary temporary)
{
    // Followed first by the rule above, so that a device or a pipe is not reached through a
    // link the rule refuses either.
    const std::string target = endOfLinks(destination);
    struct stat info {};
    if (::stat(destination.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode))
            fail(EISDIR);
        if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode))
            fail(EEXIST); // a block device or a socket is neither written nor replaced
        kind_ = Kind::inPlace;
        fd_ = ::open(destination.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0)
            fail(errno);
        return;
    }
    beside(target, temporary);
}

OutputFile OutputFile::replacing(const std::string& destination, std::optional<mode_t> permissions,
                                 Temporary temporary)
{
    return OutputFile(destination, permissions, temporary);
}

OutputFile::OutputFile(const std::string& destination, std::optional<mode_t> permissions, Temporary temporary)
    : durable_(true)
{
    beside(destination, temporary);
    // Kept where the system lets us; the default ones are no reason to lose the bytes.
    if (permissions)
        ::fchmod(fd_, *permissions);
}

void OutputFile::beside(const std::string& target, Temporary temporary)
{
    name_ = target.substr(target.rfind('/') + 1);
    if (name_.empty())
        fail(ENOENT);
    // Held here until the temporary file exists: a constructor that throws runs no destructor.
    Descriptor folder(::open(folderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        fail(errno);
    folder_ = folder.get();
    createTemporary(temporary);
    folder.release();
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0 && kind_ != Kind::standardOutput)
        ::close(fd_);
    if (kind_ == Kind::named && !committed_ && !temporary_.empty()) {
        const SignalCleanup::Deferred deferred;
        ::unlinkat(folder_, temporary_.c_str(), 0);
        SignalCleanup::disarm();
    }
    if (folder_ >= 0)
        ::close(folder_);
}

void OutputFile::createTemporary(Temporary temporary)
{
    if (temporary == Temporary::unnamedWherePossible) {
        fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            kind_ = Kind::unnamed;
            return;
        }
        // Not every file system has unnamed files: a named one then reports any real failure.
    }
    kind_ = Kind::named;
    const SignalCleanup::Deferred deferred;
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        std::string name = temporaryName(name_);
        fd_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = std::move(name);
            SignalCleanup::arm(folder_, temporary_);
            return;
        }
        if (errno != EEXIST)
            fail(errno);
    }
    fail(EEXIST);
}

void OutputFile::write(std::string_view bytes)
{
    if (const int error = writeAll(fd_, bytes))
        fail(error);
}

// Gives the unnamed file a temporary name in its folder; the caller holds signals back until
// the rename.
void OutputFile::linkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        std::string name = temporaryName(name_);
        int done = ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, the privileged form.
        if (done != 0 && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
            done = ::linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH);
        if (done == 0) {
            temporary_ = std::move(name);
            return;
        }
        if (errno != EEXIST)
            fail(errno);
    }
    fail(EEXIST);
}

void OutputFile::commit()
{
    if (kind_ == Kind::standardOutput)
        return;
    if (durable_ && ::fsync(fd_) != 0)
        fail(errno);
    const SignalCleanup::Deferred deferred;
    if (kind_ == Kind::unnamed)
        linkUnnamed();
    int error = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (kind_ != Kind::inPlace) {
        if (!error && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0)
            error = errno;
        if (error) {
            ::unlinkat(folder_, temporary_.c_str(), 0);
            temporary_.clear();
        }
        SignalCleanup::disarm();
    }
    if (error)
        fail(error);
    committed_ = true;
}
