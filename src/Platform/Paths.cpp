#include "Platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Paths {

std::string home()
{
    if (const char* h = std::getenv("HOME"); h && *h)
        return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

std::string expandTilde(std::string_view path)
{
    if (path == "~")
        return home();
    if (path.starts_with("~/")) {
        std::string h = home();
        if (h.size() > 1 && h.back() == '/')
            h.pop_back();
        return (h == "/" ? std::string() : h) + std::string(path.substr(1));
    }
    return std::string(path);
}

std::string standardize(std::string_view input)
{
    std::string path = expandTilde(input);
    if (path.empty() || path.front() != '/') {
        std::string cwd;
        if (char* c = getcwd(nullptr, 0)) {
            cwd = c;
            std::free(c);
        }
        path = cwd + "/" + path;
    }
    std::vector<std::string_view> parts;
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view p : parts) {
        out += '/';
        out += p;
    }
    return out.empty() ? "/" : out;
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

bool isSameOrBelow(std::string_view path, std::string_view folder)
{
    if (folder == "/")
        return path.starts_with('/');
    if (!path.starts_with(folder))
        return false;
    return path.size() == folder.size() || path[folder.size()] == '/';
}

} // namespace Paths
