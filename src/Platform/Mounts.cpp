/*
 * Turns the text of a mount table into entries and finds the one that holds a path. read loads the
 * whole file, parse cuts it into lines, and parseLine cuts each line at spaces. Names are
 * unescaped only after that cut, since an escaped space must not divide a field.
 */
#include "Platform/Mounts.h"

#include "Platform/Paths.h"

#include <sys/statvfs.h>

#include <fstream>
#include <sstream>

namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// The kernel writes space, tab, newline and backslash in names as "\" and three octal digits.
std::string unescape(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // All three digits must be there; otherwise the backslash is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2])
            && isOctal(field[i + 3])) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const size_t at = text.find(separator);
        const std::string_view part = text.substr(0, at);
        // Empty parts are dropped, so a final newline adds no line.
        if (!part.empty())
            parts.push_back(part);
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

bool hasOption(std::string_view options, std::string_view option)
{
    for (std::string_view o : split(options, ','))
        if (o == option)
            return true;
    return false;
}

// "id parent major:minor root mountpoint options [optional fields...] - fstype source superoptions"
std::optional<MountEntry> parseLine(std::string_view line)
{
    const std::vector<std::string_view> fields = split(line, ' ');
    // Six fixed fields come first (0 to 5), then a varying number of optional ones, so the "-" has
    // to be searched for.
    size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    // Type and source must follow the "-": with it at 6, nine fields are needed. This also rejects
    // a line without "-", and makes fields[4] and fields[5] certain to exist.
    if (separator + 2 >= fields.size())
        return std::nullopt;
    MountEntry entry;
    entry.mountPoint = unescape(fields[4]);
    entry.fsType = unescape(fields[separator + 1]);
    entry.source = unescape(fields[separator + 2]);
    const std::string_view superOptions = separator + 3 < fields.size() ? fields[separator + 3] : "";
    entry.readOnly = hasOption(fields[5], "ro") || hasOption(superOptions, "ro");
    return entry;
}

} // namespace

namespace Mounts {

std::vector<MountEntry> parse(std::string_view text)
{
    std::vector<MountEntry> entries;
    for (std::string_view line : split(text, '\n'))
        if (std::optional<MountEntry> entry = parseLine(line))
            entries.push_back(std::move(*entry));
    return entries;
}

std::vector<MountEntry> read(const std::string& table)
{
    std::ifstream file(table);
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    // The entries own their strings, so they outlive this temporary text.
    return parse(text.str());
}

std::vector<MountEntry> current()
{
    return read(ownTable);
}

const MountEntry* holding(std::span<const MountEntry> mounts, std::string_view path)
{
    // ">=" lets a later mount on the same point win. For "/home/a", "/home" (5) beats "/" (1). The
    // result points into `mounts`, which must outlive it.
    const MountEntry* best = nullptr;
    for (const MountEntry& m : mounts)
        if (Paths::isSameOrBelow(path, m.mountPoint) && (!best || m.mountPoint.size() >= best->mountPoint.size()))
            best = &m;
    return best;
}

std::optional<FileSystemStats> stats(const std::string& path)
{
    struct statvfs s {};
    if (::statvfs(path.c_str(), &s) != 0)
        return std::nullopt;
    return FileSystemStats{s.f_blocks, s.f_bfree, s.f_bavail, s.f_frsize};
}

} // namespace Mounts
