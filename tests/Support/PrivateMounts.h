#pragma once

#include <string>

// Mounts that only a forked child sees: the child enters a mount namespace of its own, so
// nothing it mounts reaches this process or the machine.
namespace PrivateMounts {

// Whether a child may enter its own mount namespace and mount a tmpfs there; when it may
// not, `why` says so (for GTEST_SKIP). Bind mounts are allowed wherever a tmpfs is.
bool available(std::string& why);

// In the child: a mount namespace of its own (inside a user namespace of its own where a
// plain one is refused), with nothing propagating back.
bool enter();

// In the child, after enter(): a tmpfs at `folder` (options as for mount(8), e.g. "size=64k").
bool tmpfs(const std::string& folder, const std::string& options = {});

// In the child, after enter(): `folder` mounted again at `target`.
bool bind(const std::string& folder, const std::string& target);

} // namespace PrivateMounts
