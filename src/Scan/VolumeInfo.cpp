/*
 * Turns file-system statistics and the mount table into the figures for a scanned volume and the
 * list of other mounted volumes. The calls that take no mount table read the current one and hand
 * it, with Mounts::stats as the query, to the overloads that hold the rules. Devices are related
 * through a container name cut from the device's own name. A file system that cannot be queried,
 * or that has no blocks, yields no volume.
 */
#include "Scan/VolumeInfo.h"

#include "Model/Localization.h"
#include "Platform/NaturalOrder.h"
#include "Platform/Paths.h"
#include "Scan/ExcludedPaths.h"
#include "Scan/RealPath.h"

#include <QFile>
#include <QHashFunctions>
#include <QStorageInfo>

#include <algorithm>
#include <set>

namespace {

// The places where desktops and administrators mount other volumes.
bool isVolumePlace(std::string_view mountPoint)
{
    return Paths::isSameOrBelow(mountPoint, "/media") || Paths::isSameOrBelow(mountPoint, "/run/media")
        || Paths::isSameOrBelow(mountPoint, "/mnt");
}

std::optional<int64_t> usedBytes(const std::optional<FileSystemStats>& stats)
{
    if (!stats)
        return std::nullopt;
    return stats->usedBytes();
}

} // namespace

// Covers the same five fields as the defaulted operator==, so equal volumes hash alike; the path
// goes in as a byte view, without a copy.
size_t std::hash<MountedVolume>::operator()(const MountedVolume& v) const noexcept
{
    return qHashMulti(0, v.name, QByteArrayView(v.path.data(), qsizetype(v.path.size())), v.total, v.free,
                      v.isReadOnly);
}

std::string containerID(std::string_view device)
{
    const size_t at = device.find("disk");
    if (at == std::string_view::npos)
        return std::string(device);
    // Steps over the four letters of "disk", then over the digits: in "/dev/disk12s3" the word
    // starts at 5, so `end` goes from 9 to 11 and "/dev/disk12" remains.
    size_t end = at + 4;
    while (end < device.size() && device[end] >= '0' && device[end] <= '9')
        ++end;
    return std::string(device.substr(0, end));
}

QString VolumeInfo::unlabelledName() { return translated(QStringLiteral("Macintosh HD")); }

VolumeInfo VolumeInfo::fromFigures(int64_t capacity, int64_t freeBytes, std::optional<int64_t> importantCapacity,
                                   const QString& reportedName)
{
    const int64_t important = importantCapacity.value_or(freeBytes);
    VolumeInfo info;
    info.name = reportedName;
    info.total = capacity;
    // With 200 bytes free, an important capacity of 250 gives free 250 and purgeable 50; one of
    // 150 gives free 200 and purgeable 0, never a negative figure.
    info.free = std::max(important, freeBytes);
    info.purgeable = std::max<int64_t>(important - freeBytes, 0);
    info.containerUsed = std::max<int64_t>(capacity - freeBytes, 0);
    return info;
}

VolumeInfo VolumeInfo::fromStats(const FileSystemStats& stats, const QString& label)
{
    // The same figure passed twice leaves purgeable at 0.
    return fromFigures(stats.capacity(), stats.availableBytes(), stats.availableBytes(), label);
}

std::optional<VolumeInfo> VolumeInfo::forPath(const std::string& path)
{
    const std::optional<FileSystemStats> stats = Mounts::stats(path);
    if (!stats || stats->blocks == 0)
        return std::nullopt;
    const QString label = QStorageInfo(QFile::decodeName(path.c_str())).name();
    VolumeInfo info = fromStats(*stats, label);
    info.systemVolumes = spaceUsedByExcludedVolumes(realPathOf(path), Mounts::current(),
                                                    auxiliaryMountPoints(ExcludedPaths::host()), Mounts::stats);
    return info;
}

bool VolumeInfo::isVolumeRoot(const std::string& path) { return isVolumeRoot(path, Mounts::current()); }

bool VolumeInfo::isVolumeRoot(const std::string& path, std::span<const MountEntry> mounts)
{
    const std::string standard = Paths::standardize(path);
    return standard == "/" || std::ranges::any_of(mounts, [&](const MountEntry& m) {
               return m.isBlockDevice() && m.mountPoint == standard;
           });
}

std::optional<int64_t> VolumeInfo::spaceUsed(const std::string& mountPoint)
{
    return usedBytes(Mounts::stats(mountPoint));
}

std::vector<std::string> VolumeInfo::auxiliaryMountPoints(const ExcludedPaths& excluded)
{
    std::vector<std::string> points;
    for (const std::string& p : excluded.list())
        if (p != "/System/Volumes/Data")
            points.push_back(p);
    return points;
}

int64_t VolumeInfo::spaceUsedByExcludedVolumes(const std::string& realPath, std::span<const MountEntry> mounts,
                                               std::span<const std::string> auxiliaryMountPoints,
                                               const StatsOf& statsOf)
{
    const MountEntry* own = Mounts::holding(mounts, realPath);
    // A device named without "disk" is its own container: no other volume shares it, and
    // a second mount of the same device holds the very files the walk measures.
    if (!own || own->source.find("disk") == std::string::npos)
        return 0;
    const std::string container = containerID(own->source);
    int64_t sum = 0;
    std::set<std::string> counted;
    for (const MountEntry& m : mounts) {
        if (std::ranges::find(auxiliaryMountPoints, m.mountPoint) == auxiliaryMountPoints.end())
            continue;
        // The insert runs only for a source that passed the first test and fails for one already
        // counted, so a device mounted at two auxiliary points adds its used bytes once.
        if (!m.source.starts_with(container) || !counted.insert(m.source).second)
            continue;
        // A mount point whose query fails adds 0 and does not spoil the sum.
        sum += usedBytes(statsOf(m.mountPoint)).value_or(0);
    }
    return sum;
}

std::vector<MountedVolume> VolumeInfo::mountedVolumes() { return mountedVolumes(Mounts::current(), Mounts::stats); }

std::vector<MountedVolume> VolumeInfo::mountedVolumes(std::span<const MountEntry> mounts, const StatsOf& statsOf)
{
    const MountEntry* root = Mounts::holding(mounts, "/");
    // Without an entry for the root there is no container to compare with, so no volume is listed.
    if (!root)
        return {};
    const std::string bootContainer = containerID(root->source);
    std::vector<MountedVolume> volumes;
    for (const MountEntry& m : mounts) {
        if (!isVolumePlace(m.mountPoint) || !m.isBlockDevice())
            continue;
        const std::string container = containerID(m.source);
        // Leaves out whatever shares the root's container: with the root on "/dev/disk3s1", a
        // volume on "/dev/disk3s5" is skipped and one on "/dev/disk4s1" is kept. A source with an
        // empty name cannot be compared and is skipped too.
        if (container.empty() || container == bootContainer)
            continue;
        const std::optional<FileSystemStats> stats = statsOf(m.mountPoint);
        if (!stats || stats->blocks == 0)
            continue;
        // The values must follow the order in which MountedVolume declares its fields, since total
        // and free have the same type and a swap would still compile.
        volumes.push_back({QFile::decodeName(Paths::lastComponent(m.mountPoint).c_str()), m.mountPoint,
                           stats->capacity(), stats->availableBytes(), m.readOnly});
    }
    const NaturalOrder order;
    // Stable, so volumes whose names compare equal stay in mount table order.
    std::ranges::stable_sort(volumes, order, &MountedVolume::name);
    return volumes;
}

int64_t VolumeInfo::unmeasured(int64_t measuredBytes) const
{
    // For a total of 1,000,000 the threshold is 2,500: with 300,000 free, 50,000 in system volumes
    // and 640,000 measured, the gap of 10,000 is returned, while a gap of exactly 2,500 gives 0. A
    // walk that measured more than the used space makes the gap negative, which also gives 0.
    const int64_t gap = total - (free + systemVolumes + measuredBytes);
    return gap > total / 400 ? gap : 0;
}
