/*
 * Puts a forked child's mounts in a namespace of its own: enter() comes first, then tmpfs() or
 * bind(), and available() tries that same sequence in a child to learn whether it works here.
 */
#include "Support/PrivateMounts.h"

#include "Support/FixtureTree.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>

namespace PrivateMounts {

bool enter()
{
    // Only EPERM leads to the second attempt: a new user namespace grants the capabilities that
    // CLONE_NEWNS needs.
    if (::unshare(CLONE_NEWNS) != 0 && (errno != EPERM || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0))
        return false;
    // The new namespace copies the old one's mounts with their propagation, so shared ones would
    // still pass later mounts back.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool tmpfs(const std::string& folder, const std::string& options)
{
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.empty() ? nullptr : options.c_str()) == 0;
}

bool bind(const std::string& folder, const std::string& target)
{
    return ::mount(folder.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

bool available(std::string& why)
{
    FixtureTree probe;
    probe.dir("mount");
    if (runInChild([&] { return enter() && tmpfs(probe.path("mount")); }))
        return true;
    why = "this machine refuses a private mount namespace with a tmpfs (root and CAP_SYS_ADMIN are needed)";
    return false;
}

} // namespace PrivateMounts
