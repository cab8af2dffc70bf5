#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One line of the kernel's mount table.
struct MountEntry {
    std::string mountPoint;
    std::string source;     // what it is mounted from: "/dev/sda1", "tmpfs", "server:/share"
    std::string fsType;
    bool readOnly = false;  // read-only for this mount or for the whole file system

    // Mounted from a device node, not from a virtual file system or a network share.
    bool isBlockDevice() const { return source.starts_with("/dev/"); }

    bool operator==(const MountEntry&) const = default;
};

// A file system's size as statvfs counts it, in blocks of `blockSize` bytes.
struct FileSystemStats {
    uint64_t blocks = 0;
    uint64_t freeBlocks = 0;       // free, the blocks kept for the superuser included
    uint64_t availableBlocks = 0;  // free for ordinary users
    uint64_t blockSize = 0;

    int64_t capacity() const { return bytes(blocks); }
    int64_t freeBytes() const { return bytes(freeBlocks); }
    int64_t availableBytes() const { return bytes(availableBlocks); }
    int64_t usedBytes() const { return blocks > freeBlocks ? bytes(blocks - freeBlocks) : 0; }

private:
    int64_t bytes(uint64_t count) const { return static_cast<int64_t>(count * blockSize); }
};

namespace Mounts {

// The lines of /proc/self/mountinfo in their order, octal escapes ("\040") decoded.
// Lines that do not have the kernel's layout are skipped.
std::vector<MountEntry> parse(std::string_view text);

// This process's mount table, as the kernel shows it.
inline constexpr const char* ownTable = "/proc/self/mountinfo";

// The mount table in the file `table` (another process's: /proc/PID/mountinfo); empty when
// it cannot be read. Reading it never waits on a file system, so an unresponsive network
// mount cannot block it.
std::vector<MountEntry> read(const std::string& table);

// This process's mount table.
std::vector<MountEntry> current();

// The mount that holds `path` (absolute, symbolic links resolved): the deepest mount
// point at or above it, the last one mounted when several share that point.
const MountEntry* holding(std::span<const MountEntry> mounts, std::string_view path);

// statvfs of `path`; nothing when the call fails.
std::optional<FileSystemStats> stats(const std::string& path);

} // namespace Mounts
