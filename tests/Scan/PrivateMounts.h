#pragma once

#include "Support/FixtureTree.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>

// Mounts made by a test stay in a mount namespace of its own child process: as root a
// plain one, otherwise one inside a user namespace of the child's own.
inline bool enterPrivateMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0 && (errno != EPERM || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0))
        return false;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Whether a child can make a bind mount of `folder` onto `target` in a namespace of its own.
inline bool canBindMountPrivately(const std::string& folder, const std::string& target)
{
    return runInChild([&] {
        return enterPrivateMountNamespace() && ::mount(folder.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
    });
}

inline constexpr const char* noPrivateMounts =
    "this system refuses a private mount namespace (unshare or mount failed), so no bind mount can be made";
