/*
 * Drives a forked child that mounts and unmounts in its own namespace. Commands go down one pipe
 * as text lines, and the child answers each with '1' or '0' on another. The constructor waits for
 * a first such byte, and ask() blocks for its reply, so a command has been carried out by the time
 * its result is returned.
 */
#include "Support/MountingChild.h"

#include "Support/PrivateMounts.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// One line from `fd` into `line` (without its newline); false at the end of the input.
bool readLine(int fd, char* line, size_t size)
{
    size_t length = 0;
    for (char c; ::read(fd, &c, 1) == 1;) {
        if (c == '\n') {
            line[length] = '\0';
            return true;
        }
        // Keeps room for the final zero: a buffer of 4096 holds 4095 characters, and the rest of a
        // longer line is read but dropped.
        if (length + 1 < size)
            line[length++] = c;
    }
    return false;
}

// The child's loop, on plain system calls only: "m DEVICE\tPOINT\tro|rw", "u POINT".
[[noreturn]] void serve(int commands, int replies)
{
    // The order matters: the tmpfs mounts must come after entering the namespace, and && skips
    // them when that fails.
    const bool ready =
        PrivateMounts::enter() && PrivateMounts::tmpfs("/mnt") && PrivateMounts::tmpfs("/media");
    char answer = ready ? '1' : '0';
    [[maybe_unused]] ssize_t written = ::write(replies, &answer, 1);
    char line[4096];
    while (ready && readLine(commands, line, sizeof line)) {
        bool ok = false;
        if (line[0] == 'm') {
            char* device = line + 2;
            char* point = std::strchr(device, '\t');
            char* mode = point ? std::strchr(point + 1, '\t') : nullptr;
            // The tabs become string ends, so "m /dev/sdz1\t/mnt/a\tro" yields device, point and
            // mode in place. With a tab missing, nothing is mounted and the answer is '0'.
            if (mode) {
                *point++ = '\0';
                *mode++ = '\0';
                ::mkdir(point, 0755);
                const unsigned long flags = std::strcmp(mode, "ro") == 0 ? MS_RDONLY : 0;
                ok = ::mount(device, point, "tmpfs", flags, "size=1m") == 0;
            }
        } else if (line[0] == 'u') {
            // MNT_DETACH takes the volume out of the tree even while something still uses it.
            ok = ::umount2(line + 2, MNT_DETACH) == 0;
        }
        answer = ok ? '1' : '0';
        written = ::write(replies, &answer, 1);
    }
    ::_exit(0);
}

} // namespace

MountingChild::MountingChild()
{
    int commands[2];
    int replies[2];
    if (::pipe2(commands, O_CLOEXEC) != 0)
        return;
    if (::pipe2(replies, O_CLOEXEC) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        return;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(commands[1]);
        ::close(replies[0]);
        serve(commands[0], replies[1]);
    }
    ::close(commands[0]);
    ::close(replies[1]);
    // Stored before the checks below, so the destructor closes both ends even when the start
    // fails.
    toChild_ = commands[1];
    fromChild_ = replies[0];
    if (pid < 0)
        return;
    char ready = '0';
    if (::read(fromChild_, &ready, 1) == 1 && ready == '1') {
        // Set only after a '1', so started() also means that /mnt and /media are in place.
        pid_ = pid;
        return;
    }
    ::waitpid(pid, nullptr, 0);
}

MountingChild::~MountingChild()
{
    // The child ends when its commands end.
    if (toChild_ >= 0)
        ::close(toChild_);
    // Must follow the close above: the child would otherwise keep waiting for a command, and this
    // call for the child.
    if (pid_ > 0)
        ::waitpid(pid_, nullptr, 0);
    if (fromChild_ >= 0)
        ::close(fromChild_);
}

std::string MountingChild::table() const
{
    return "/proc/" + std::to_string(pid_) + "/mountinfo";
}

std::string MountingChild::reach(const std::string& path) const
{
    return "/proc/" + std::to_string(pid_) + "/root" + path;
}

bool MountingChild::ask(const std::string& command)
{
    if (!started())
        return false;
    const std::string line = command + "\n";
    if (::write(toChild_, line.data(), line.size()) != ssize_t(line.size()))
        return false;
    char answer = '0';
    return ::read(fromChild_, &answer, 1) == 1 && answer == '1';
}

bool MountingChild::mount(const std::string& device, const std::string& mountPoint, bool readOnly)
{
    return ask("m " + device + "\t" + mountPoint + "\t" + (readOnly ? "ro" : "rw"));
}

bool MountingChild::unmount(const std::string& mountPoint)
{
    return ask("u " + mountPoint);
}
