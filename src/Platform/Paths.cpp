/*
 * Works on paths as text, asking the system only for home folders and the working folder.
 * Standardizing has a fixed order: the tilde first, since it counts only at the very start, then
 * the working folder in front, then "..". Splitting gives views into the caller's string, which
 * must outlive them. A path that cannot be made absolute travels on as an empty string.
 */
#include "Platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace Paths {

namespace {

// The home folder of the password database entry that `lookUp` fills in, through the
// reentrant calls: the window's scans standardise their paths on a background thread.
template <class LookUp>
std::optional<std::string> passwordHome(LookUp lookUp)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with a null `found`, hence both tests. An entry too large
    // for the buffer fails with ERANGE and counts as none.
    if (lookUp(&entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    // Points into `buffer`, so it is copied into the result before the buffer goes.
    return found->pw_dir;
}

} // namespace

std::string home()
{
    // A HOME that is set but empty counts as unset.
    if (const char* h = std::getenv("HOME"); h && *h)
        return h;
    return passwordHome([](passwd* entry, char* buffer, size_t size, passwd** found) {
               return getpwuid_r(getuid(), entry, buffer, size, found);
           }).value_or("/");
}

namespace {

// The home folder of the user named `user`, or of the current user when it is empty.
std::optional<std::string> homeOf(std::string_view user)
{
    if (user.empty())
        return home();
    // getpwnam_r needs a terminating null, which a view does not promise.
    const std::string name(user);
    return passwordHome([&](passwd* entry, char* buffer, size_t size, passwd** found) {
        return getpwnam_r(name.c_str(), entry, buffer, size, found);
    });
}

} // namespace

std::string expandTilde(std::string_view path)
{
    if (!path.starts_with('~'))
        return std::string(path);
    const size_t slash = path.find('/');
    const bool alone = slash == std::string_view::npos;
    // For "~bob/x" the slash is at 4 and the name takes 3 characters; for "~/x" it takes none,
    // which means the current user.
    const std::optional<std::string> found = homeOf(path.substr(1, alone ? slash : slash - 1));
    if (!found)
        return std::string(path);
    if (alone)
        return *found;
    // One trailing slash goes, and a home of "/" becomes empty, so that "~/x" gives "/x" and not
    // "//x".
    std::string h = *found;
    if (h.size() > 1 && h.back() == '/')
        h.pop_back();
    return (h == "/" ? std::string() : h) + std::string(path.substr(slash));
}

namespace {

// The working folder; empty when it was removed or lies outside this process's root.
std::string workingFolder()
{
    // With a null buffer getcwd allocates the result, which is freed here once copied.
    char* c = getcwd(nullptr, 0);
    if (!c)
        return {};
    std::string cwd(c);
    std::free(c);
    return cwd.starts_with('/') ? cwd : std::string();
}

std::string joinedFromRoot(const std::vector<std::string_view>& parts)
{
    std::string out;
    for (std::string_view p : parts) {
        out += '/';
        out += p;
    }
    return out.empty() ? "/" : out;
}

} // namespace

std::vector<std::string_view> components(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!part.empty() && part != ".")
            parts.push_back(part);
    }
    return parts;
}

std::string absolute(std::string_view path)
{
    if (path.empty())
        return {};
    if (path.front() == '/')
        return joinedFromRoot(components(path));
    const std::string cwd = workingFolder();
    if (cwd.empty())
        return {};
    // The joined string is a temporary that lives to the end of this statement, so the views into
    // it are still good while the result is built.
    return joinedFromRoot(components(cwd + "/" + std::string(path)));
}

std::string standardize(std::string_view input)
{
    const std::string path = absolute(expandTilde(input));
    // Without this test an empty path would have no components and come out as "/".
    if (path.empty())
        return {};
    std::vector<std::string_view> parts;
    for (std::string_view part : components(path)) {
        // A ".." at the root is dropped: "/a/../../b" gives "/b".
        if (part != "..")
            parts.push_back(part);
        else if (!parts.empty())
            parts.pop_back();
    }
    return joinedFromRoot(parts);
}

std::string child(std::string_view parent, std::string_view name)
{
    std::string out;
    out.reserve(parent.size() + name.size() + 1);
    if (parent != "/")
        out += parent;
    out += '/';
    out += name;
    return out;
}

std::string lastComponent(std::string_view path)
{
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/')
        p.remove_suffix(1);
    const size_t slash = p.rfind('/');
    std::string_view last = slash == std::string_view::npos ? p : p.substr(slash + 1);
    return last.empty() ? std::string(path) : std::string(last);
}

std::string parent(std::string_view path)
{
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/')
        p.remove_suffix(1);
    const size_t slash = p.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    // For "/a" nothing is left before the slash, and the last line turns that into "/".
    p = p.substr(0, slash);
    // "/a//b" has the parent "/a".
    while (p.size() > 1 && p.back() == '/')
        p.remove_suffix(1);
    return p.empty() ? std::string("/") : std::string(p);
}

std::string abbreviatingHome(std::string_view path, std::string_view home)
{
    // An empty home would also match at every position without moving `from`, and the loop would
    // not end.
    if (home.empty() || home == "/")
        return std::string(path);
    std::string shown;
    size_t from = 0;
    for (size_t at = path.find(home); at != std::string_view::npos; at = path.find(home, from)) {
        shown.append(path.substr(from, at - from)).push_back('~');
        from = at + home.size();
    }
    return shown.append(path.substr(from));
}

std::string abbreviatingHome(std::string_view path)
{
    return abbreviatingHome(path, home());
}

bool isSameOrBelow(std::string_view path, std::string_view folder)
{
    // The root already ends in the slash that the boundary test below looks for after the folder.
    if (folder == "/")
        return path.starts_with('/');
    if (!path.starts_with(folder))
        return false;
    // "/a/bc" starts with "/a/b" but has "c" at the boundary, so it is not below. The size is
    // tested first to keep the index in range.
    return path.size() == folder.size() || path[folder.size()] == '/';
}

} // namespace Paths
