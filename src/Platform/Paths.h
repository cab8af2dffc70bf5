#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Paths {

// The home folder: $HOME, or the password database's entry when HOME is unset.
std::string home();

// A leading "~" or "~/" becomes the home folder, "~name" or "~name/" the home folder of
// that user; a user the system does not know leaves the path as it is.
std::string expandTilde(std::string_view path);

// The components of `path` that name something, in order: no empty ones, no ".".
std::vector<std::string_view> components(std::string_view path);

// Made absolute against the working folder, with empty and "." components dropped and
// ".." left to the kernel (it may follow a link); "/" for the root. Empty when the path
// cannot be made absolute: an empty path, or a relative one while the working folder is
// gone. An empty path names nothing, so every call given it fails as on a missing path.
std::string absolute(std::string_view path);

// Tilde expanded, made absolute as above, ".." resolved lexically. Empty when `absolute`
// is; otherwise always absolute.
std::string standardize(std::string_view path);

// "/" + name below the root, parent + "/" + name elsewhere.
std::string child(std::string_view parent, std::string_view name);

// The last component, or the whole path when that is empty ("/" stays "/").
std::string lastComponent(std::string_view path);

// The path without its last component, trailing slashes ignored: "/" for an item of the root
// folder (and for "/" itself), empty for a single relative component.
std::string parent(std::string_view path);

// The path as the interface shows a location: every occurrence of the home folder's path
// replaced by "~" (a plain textual replacement, not a prefix test). A home of "/" or none
// leaves the path as it is, since every slash would go.
std::string abbreviatingHome(std::string_view path, std::string_view home);
std::string abbreviatingHome(std::string_view path);

// Whether `path` is `folder` itself or lies below it, at a "/" boundary.
bool isSameOrBelow(std::string_view path, std::string_view folder);

} // namespace Paths
