#pragma once

#include "Platform/Mounts.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ExcludedPaths;

// Names are QString since the interface shows them; paths stay std::string like every
// other path of the scan.

// A volume mounted beside the root file system, as the start screen lists it.
struct MountedVolume {
    QString name;        // the mount point's last component
    std::string path;    // the mount point
    int64_t total = 0;   // capacity in bytes
    int64_t free = 0;    // bytes available to the user
    bool isReadOnly = false;

    bool operator==(const MountedVolume&) const = default;
};

template <>
struct std::hash<MountedVolume> {
    size_t operator()(const MountedVolume& volume) const noexcept;
};

// The container a device belongs to: its name up to the first "disk" and the digits
// right after it ("/dev/disk3s1s1" is in "/dev/disk3"); a name without "disk" is its own.
std::string containerID(std::string_view device);

// What the system reports about the volume that holds a folder.
struct VolumeInfo {
    QString name;               // the file system's label; empty when it has none
    int64_t total = 0;          // capacity
    int64_t free = 0;           // the larger of the free bytes and the space open to users
    int64_t purgeable = 0;      // space open to users beyond the free bytes
    int64_t containerUsed = 0;  // capacity minus free bytes (blocks kept for root included)
    int64_t systemVolumes = 0;  // used by the auxiliary system volumes of the same container

    bool operator==(const VolumeInfo&) const = default;

    // Used space that a walk measuring `measuredBytes` did not account for; it counts only
    // beyond a four-hundredth of the volume, and is 0 otherwise.
    int64_t unmeasured(int64_t measuredBytes) const;

    // The name to show: the label, or for a volume without one unlabelledName(), worded
    // when asked so that it follows the interface language.
    QString shownName() const { return name.isEmpty() ? unlabelledName() : name; }
    // A volume without a label: "Disque", "Disk" in English, in the language of the moment.
    static QString unlabelledName();
    // Nothing when the path's file system cannot be described or has no blocks.
    static std::optional<VolumeInfo> forPath(const std::string& path);
    // "/" or the mount point of a file system mounted from a device.
    static bool isVolumeRoot(const std::string& path);
    // Used bytes of the file system mounted at `mountPoint`; nothing when it cannot be read.
    static std::optional<int64_t> spaceUsed(const std::string& mountPoint);
    // Volumes mounted from a device other than the root file system's, at or below
    // /media, /run/media or /mnt, sorted by name.
    static std::vector<MountedVolume> mountedVolumes();

    // The rules behind the calls above, over a given mount table and file-system query.
    using StatsOf = std::function<std::optional<FileSystemStats>(const std::string& path)>;

    // On Linux both the free bytes and the capacity open to users are the bytes available
    // to the user (what df shows as Avail): blocks kept for the superuser are not free
    // space, and count as used space that a walk does not account for.
    static VolumeInfo fromStats(const FileSystemStats& stats, const QString& label);
    // `importantCapacity` absent counts as the free bytes.
    static VolumeInfo fromFigures(int64_t capacity, int64_t freeBytes, std::optional<int64_t> importantCapacity,
                                  const QString& reportedName);
    static bool isVolumeRoot(const std::string& path, std::span<const MountEntry> mounts);
    // The mount points whose volumes count as auxiliary: every excluded path but the
    // data volume, whose files the walk reaches through the root.
    static std::vector<std::string> auxiliaryMountPoints(const ExcludedPaths& excluded);
    // `realPath`: absolute, symbolic links resolved.
    static int64_t spaceUsedByExcludedVolumes(const std::string& realPath, std::span<const MountEntry> mounts,
                                              std::span<const std::string> auxiliaryMountPoints,
                                              const StatsOf& statsOf);
    static std::vector<MountedVolume> mountedVolumes(std::span<const MountEntry> mounts, const StatsOf& statsOf);
};
