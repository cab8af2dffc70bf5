#pragma once

#include <sys/types.h>

#include <string>

// A child process in a mount namespace of its own that mounts and unmounts when told, so that
// a test can watch another mount table change (the child's /proc/PID/mountinfo) and reach its
// volumes (through /proc/PID/root) while this process's mounts, and the machine's, stay as
// they are. The child starts with tmpfs folders over /mnt and /media, where volumes go.
class MountingChild {
public:
    MountingChild();
    // Ends the child; its mounts go with its namespace.
    ~MountingChild();
    MountingChild(const MountingChild&) = delete;
    MountingChild& operator=(const MountingChild&) = delete;

    // False when the child could not enter its namespace (see PrivateMounts::available).
    bool started() const { return pid_ > 0; }
    // The child's mount table.
    std::string table() const;
    // `path` of the child's namespace as this process reaches it.
    std::string reach(const std::string& path) const;

    // Mounts a tmpfs of 1 MB at `mountPoint` (made first), shown as mounted from `device`
    // ("/dev/sdz1" makes it a disk to the volume list); returns once it is mounted.
    bool mount(const std::string& device, const std::string& mountPoint, bool readOnly = false);
    bool unmount(const std::string& mountPoint);

private:
    bool ask(const std::string& command);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};
