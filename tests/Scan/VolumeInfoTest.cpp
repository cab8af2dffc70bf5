/*
 * Checks how disk figures are derived from mount tables and block counts: free, used and purgeable
 * bytes, which paths are volume roots, which mounts are listed as volumes and how much space
 * excluded volumes take. Many cases pass in a written mount table and a FakeStats query, so their
 * results do not depend on the machine, and the query's log shows which paths were asked about.
 * Expected bytes are block counts times the block size. Towards the end, two tests query the real
 * file system instead.
 */
#include "Scan/VolumeInfo.h"

#include "Model/Localization.h"
#include "Scan/ExcludedPaths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/statvfs.h>

#include <map>
#include <unordered_set>

namespace {

// A file-system query answered from a table; paths missing from it fail.
struct FakeStats {
    std::map<std::string, FileSystemStats> table;
    // Mutable because fn() is const and its closure writes here. A path is logged before the
    // lookup, so failed queries show up too, and the log keeps growing over all calls made with
    // this object.
    mutable std::vector<std::string> asked;

    VolumeInfo::StatsOf fn() const
    {
        // The closure holds a pointer to this object, which must therefore outlive the returned
        // function.
        return [this](const std::string& path) -> std::optional<FileSystemStats> {
            asked.push_back(path);
            const auto it = table.find(path);
            if (it == table.end())
                return std::nullopt;
            return it->second;
        };
    }
};

FileSystemStats usedKiB(uint64_t used, uint64_t blocks = 1000)
{
    // usedKiB(10) gives 1000 blocks of 1,024 bytes with 990 free, all of them open to users, hence
    // 10,240 bytes used. A `used` above `blocks` would wrap round, as the subtraction is unsigned.
    return {blocks, blocks - used, blocks - used, 1024};
}

} // namespace

// The container is the text up to the first lower-case "disk" and the digits right after it; a
// name without "disk" is kept whole. So "/dev/diskless", with no digits there, gives "/dev/disk",
// and the second "disk" in "/dev/ramdisk2s1disk5" plays no part.
TEST(VolumeInfo, ContainerIDKeepsDiskAndItsNumber)
{
    const struct {
        const char* device;
        const char* container;
    } cases[] = {
        {"/dev/disk3s1s1", "/dev/disk3"},
        {"/dev/disk12s1", "/dev/disk12"},
        {"/dev/disk1", "/dev/disk1"},
        {"disk0s2", "disk0"},
        {"devfs", "devfs"},
        {"/dev/sda1", "/dev/sda1"},
        {"/dev/nvme0n1p2", "/dev/nvme0n1p2"},
        {"/dev/diskless", "/dev/disk"},
        {"/dev/DISK3s1", "/dev/DISK3s1"},
        {"/dev/ramdisk2s1disk5", "/dev/ramdisk2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(containerID(c.device), c.container) << c.device;
}

// Used space is capacity less the free bytes, not less the larger figure shown as free: with 1000,
// 300 and 450, free is 450, purgeable 450 - 300 = 150, and used stays 700. Free bytes above the
// capacity give 0 used, not a negative number.
TEST(VolumeInfo, FreeAndPurgeableFromTheReportedFigures)
{
    const struct {
        int64_t capacity, freeBytes;
        std::optional<int64_t> important;
        const char* name;
        VolumeInfo expected;
    } cases[] = {
        // Space open to users below the free bytes (blocks kept for the superuser).
        {1000, 300, 250, "", {"", 1000, 300, 0, 700, 0}},
        // More open to users than free: the difference is purgeable.
        {1000, 300, 450, "Data", {"Data", 1000, 450, 150, 700, 0}},
        {1000, 300, std::nullopt, "Data", {"Data", 1000, 300, 0, 700, 0}},
        {1000, 1200, 1200, "Odd", {"Odd", 1000, 1200, 0, 0, 0}},
    };
    // Under French, a default name filled in at this stage would show as a word; the first case
    // expects the name to stay empty.
    Localizer::shared().withTemporaryLanguage(Language::french, [&] {
        for (const auto& c : cases)
            EXPECT_EQ(VolumeInfo::fromFigures(c.capacity, c.freeBytes, c.important, c.name), c.expected)
                << c.capacity << " " << c.freeBytes << " " << c.important.value_or(-1);
    });
}

// The volume is read once; its name is shown in whichever language the interface speaks then.
TEST(VolumeInfo, AVolumeWithoutALabelIsTheDiskInTheInterfaceLanguage)
{
    const FileSystemStats stats{1000, 300, 250, 4096};
    const auto read = [&](const QString& label) {
        // Reading happens under French throughout, so "Disk" below can only come from the language
        // set when the name is shown.
        return Localizer::shared().withTemporaryLanguage(Language::french,
                                                         [&] { return VolumeInfo::fromStats(stats, label); });
    };
    const auto shown = [&](const VolumeInfo& volume, Language language) {
        return Localizer::shared().withTemporaryLanguage(language, [&] { return volume.shownName(); });
    };
    const VolumeInfo unlabelled = read(QString());
    EXPECT_EQ(shown(unlabelled, Language::french), "Disque");
    EXPECT_EQ(shown(unlabelled, Language::english), "Disk");
    EXPECT_EQ(shown(read(QStringLiteral("Data")), Language::english), "Data");
}

TEST(VolumeInfo, FreeSpaceIsWhatTheUserCanWrite)
{
    // 1,000 blocks of 4 KiB, 300 free of which 50 are kept for the superuser.
    const FileSystemStats stats{1000, 300, 250, 4096};
    const VolumeInfo info = VolumeInfo::fromStats(stats, "Data");
    EXPECT_EQ(info.total, 1000 * 4096);
    EXPECT_EQ(info.free, 250 * 4096);
    EXPECT_EQ(info.purgeable, 0);
    // The kept blocks count as used: the unmeasured band of a volume root holds them.
    EXPECT_EQ(info.containerUsed, 750 * 4096);
    // Used is 750 blocks and 700 are measured, which leaves 50 blocks or 204,800 bytes, well above
    // the 10,240 bytes (a 400th of the total) up to which nothing is reported.
    EXPECT_EQ(info.unmeasured(700 * 4096), 50 * 4096);
}

// Paths are compared in normal form, so doubled or trailing slashes and ".." do not matter. A path
// below a mount point is no root, and neither is a mount without a device of its own under /dev,
// such as proc or the network share.
TEST(VolumeInfo, VolumeRootsAreTheRootAndDeviceMountPoints)
{
    const std::vector<MountEntry> mounts = {
        {"/", "/dev/sda2", "ext4", false},
        {"/proc", "proc", "proc", false},
        {"/media/u/Backup", "/dev/sdb1", "ext4", false},
        {"/mnt/share", "server:/share", "nfs4", false},
        {"/boot/efi", "/dev/sda1", "vfat", false},
    };
    const struct {
        const char* path;
        bool root;
    } cases[] = {
        {"/", true},
        {"//", true},
        {"/media/u/Backup", true},
        {"/media/u/Backup/", true},
        {"/media/u/Backup/Photos", false},
        {"/media/u/../u/Backup", true},
        {"/media", false},
        {"/media/u", false},
        {"/proc", false},
        {"/mnt/share", false},
        {"/boot/efi", true},
        {"/home/u", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VolumeInfo::isVolumeRoot(c.path, mounts), c.root) << c.path;
    // "/" is a root even when the mount table is empty.
    EXPECT_TRUE(VolumeInfo::isVolumeRoot("/", {}));
    EXPECT_TRUE(VolumeInfo::isVolumeRoot("/"));
}

TEST(VolumeInfo, AuxiliaryMountPointsLeaveOutTheDataVolume)
{
    const std::vector<std::string> mac = VolumeInfo::auxiliaryMountPoints(ExcludedPaths::forMacOS());
    ASSERT_EQ(mac.size(), 16u);
    EXPECT_EQ(mac.front(), "/System/Volumes/Preboot");
    // Left in, the data volume's space would be added as a system volume's; the next test gives it
    // 500 KiB that must not appear in the sum.
    EXPECT_EQ(std::ranges::count(mac, "/System/Volumes/Data"), 0);
    EXPECT_EQ(VolumeInfo::auxiliaryMountPoints(ExcludedPaths::forLinux()), ExcludedPaths::forLinux().list());
}

TEST(VolumeInfo, SystemVolumesOfADiskContainer)
{
    const std::vector<MountEntry> mounts = {
        {"/", "/dev/disk1s1s1", "apfs", true},
        {"/dev", "devfs", "devfs", false},
        {"/System/Volumes/Data", "/dev/disk1s2", "apfs", false},
        {"/System/Volumes/Preboot", "/dev/disk1s3", "apfs", false},
        {"/System/Volumes/Update", "/dev/disk1s3", "apfs", false},  // same device: once
        {"/System/Volumes/VM", "/dev/disk1s4", "apfs", false},      // not an excluded path
        {"/System/Volumes/Recovery", "/dev/disk12s1", "apfs", false},  // text prefix of disk1
        {"/System/Volumes/xarts", "/dev/disk1s6", "apfs", false},      // cannot be read
        {"/System/Volumes/Hardware", "/dev/disk1s6", "apfs", false},   // already counted
        {"/System/Volumes/iSCPreboot", "/dev/disk2s1", "apfs", false}, // other container
        {"/Volumes/Backup", "/dev/disk5s1", "apfs", false},
    };
    FakeStats stats;
    stats.table = {
        {"/System/Volumes/Data", usedKiB(500)},
        {"/System/Volumes/Preboot", usedKiB(10)},
        {"/System/Volumes/Update", usedKiB(20)},
        {"/System/Volumes/VM", usedKiB(40)},
        {"/System/Volumes/Recovery", usedKiB(1)},
        {"/System/Volumes/Hardware", usedKiB(80)},
        {"/System/Volumes/iSCPreboot", usedKiB(160)},
        {"/dev", usedKiB(320)},
    };
    const std::vector<std::string> points = VolumeInfo::auxiliaryMountPoints(ExcludedPaths::forMacOS());

    // Preboot brings in 10 KiB; Update is on the same device, so its 20 are not added. Data and VM
    // are not among the points, and disk2 is not the root's disk.
    EXPECT_EQ(VolumeInfo::spaceUsedByExcludedVolumes("/", mounts, points, stats.fn()), (10 + 1) * 1024);
    // The query for xarts fails, yet its device disk1s6 is then done with: Hardware, on the same
    // device, is not even asked about.
    EXPECT_EQ(std::ranges::count(stats.asked, "/System/Volumes/Hardware"), 0);
    // The folder lies on disk5, which has no excluded volume in the table.
    EXPECT_EQ(VolumeInfo::spaceUsedByExcludedVolumes("/Volumes/Backup/Photos", mounts, points, stats.fn()), 0);
    EXPECT_EQ(VolumeInfo::spaceUsedByExcludedVolumes("/", {}, points, stats.fn()), 0);
}

// Each Linux device is its own container: neither another partition whose name the
// root's extends nor a second mount of the root's own device counts.
TEST(VolumeInfo, NoSystemVolumesForLinuxDevices)
{
    const std::vector<MountEntry> mounts = {
        {"/", "/dev/sda1", "ext4", false},
        {"/mnt", "/dev/sda12", "ext4", false},
        {"/media", "/dev/sda1", "ext4", false},
        {"/run", "tmpfs", "tmpfs", false},
        {"/tmp", "tmpfs", "tmpfs", false},
    };
    FakeStats stats;
    stats.table = {{"/mnt", usedKiB(10)}, {"/media", usedKiB(20)}, {"/run", usedKiB(30)}};
    const std::vector<std::string> points = VolumeInfo::auxiliaryMountPoints(ExcludedPaths::forLinux());
    EXPECT_EQ(VolumeInfo::spaceUsedByExcludedVolumes("/", mounts, points, stats.fn()), 0);
    // /run and /tmp share the device name "tmpfs", but that does not make them one container: the
    // 30 KiB of /run stay out.
    EXPECT_EQ(VolumeInfo::spaceUsedByExcludedVolumes("/tmp", mounts, points, stats.fn()), 0);
}

// To be listed, a mount needs a device other than the root's, a place among the volume folders and
// a query that returns more than zero blocks. Empty has none and Gone is missing from the table.
// Same does have figures, so only its device keeps it out.
TEST(VolumeInfo, MountedVolumesFilteredAndSortedByName)
{
    const std::vector<MountEntry> mounts = {
        {"/", "/dev/sda2", "ext4", false},
        {"/home", "/dev/sda3", "ext4", false},
        {"/media/u/Disk 10", "/dev/sdb1", "ext4", false},
        {"/media/u/Net", "server:/share", "nfs4", false},
        {"/mnt/Same", "/dev/sda2", "ext4", false},  // the root's own device
        {"/media/u/Disk 9", "/dev/sdc1", "vfat", true},
        {"/media/u/Empty", "/dev/sde1", "ext4", false},
        {"/media/u/Gone", "/dev/sdf1", "ext4", false},
        {"/run/media/u/disk 2", "/dev/sdd1", "ext4", false},
        {"/mnt", "/dev/sdg1", "ext4", false},
        {"/srv/data", "/dev/sdh1", "ext4", false},
    };
    FakeStats stats;
    stats.table = {
        {"/media/u/Disk 10", {100, 40, 30, 4096}},
        {"/mnt/Same", {100, 40, 30, 4096}},
        {"/media/u/Disk 9", {200, 0, 0, 512}},
        {"/media/u/Empty", {0, 0, 0, 4096}},
        {"/run/media/u/disk 2", {50, 50, 50, 1024}},
        {"/mnt", {10, 5, 5, 4096}},
        {"/srv/data", {10, 5, 5, 4096}},
    };
    // Free is what the user can write: blocks kept for the superuser are left out.
    const std::vector<MountedVolume> expected = {
        {"disk 2", "/run/media/u/disk 2", 51200, 51200, false},
        {"Disk 9", "/media/u/Disk 9", 102400, 0, true},
        {"Disk 10", "/media/u/Disk 10", 409600, 122880, false},
        {"mnt", "/mnt", 40960, 20480, false},
    };
    // Names are the last part of the mount point, ordered without regard to case and with digits
    // compared as numbers: 2, 9, 10. For Disk 10, the total is 100 * 4096 = 409,600 and free is 30
    // * 4096 = 122,880.
    EXPECT_EQ(VolumeInfo::mountedVolumes(mounts, stats.fn()), expected);
    // Only device mounts in the volume places are queried, so a hung network share cannot block the list.
    EXPECT_EQ(std::ranges::count(stats.asked, "/media/u/Net"), 0);
    EXPECT_EQ(std::ranges::count(stats.asked, "/srv/data"), 0);

    // With the first entry, "/", cut off, the root's device is unknown and nothing is listed.
    EXPECT_TRUE(VolumeInfo::mountedVolumes(std::span(mounts).subspan(1), stats.fn()).empty());
}

// "USB" and "usb" count as equal names, so the sort must be stable; a byte-wise one would put
// /media/c/USB ahead of /media/b/usb.
TEST(VolumeInfo, MountedVolumesKeepMountOrderForEqualNames)
{
    const std::vector<MountEntry> mounts = {
        {"/", "/dev/sda2", "ext4", false},
        {"/media/a/USB", "/dev/sdb1", "vfat", false},
        {"/media/b/usb", "/dev/sdc1", "vfat", false},
        {"/media/c/USB", "/dev/sdd1", "vfat", false},
    };
    FakeStats stats;
    for (const MountEntry& m : mounts)
        stats.table[m.mountPoint] = {10, 5, 5, 4096};
    const std::vector<MountedVolume> volumes = VolumeInfo::mountedVolumes(mounts, stats.fn());
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].path, "/media/a/USB");
    EXPECT_EQ(volumes[1].path, "/media/b/usb");
    EXPECT_EQ(volumes[2].path, "/media/c/USB");
}

TEST(VolumeInfo, MountedVolumeEqualityAndHashCoverEveryField)
{
    const MountedVolume base{"Backup", "/media/u/Backup", 100, 40, false};
    // Each copy gets one field changed, so a field left out of the comparison would make its copy
    // equal to base.
    MountedVolume changed[5] = {base, base, base, base, base};
    changed[0].name = "Other";
    changed[1].path = "/media/u/Other";
    changed[2].total = 101;
    changed[3].free = 41;
    changed[4].isReadOnly = true;
    std::unordered_set<MountedVolume> set = {base};
    for (const MountedVolume& v : changed) {
        EXPECT_NE(v, base);
        set.insert(v);
    }
    // Base and five variants; a variant equal to base would have been dropped on insertion.
    EXPECT_EQ(set.size(), 6u);
    // A separate copy is found only if it hashes and compares like base.
    EXPECT_TRUE(set.contains(MountedVolume(base)));
}

TEST(VolumeInfo, FiguresOfARealFolderAreThoseOfItsFileSystem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString();
    // Others may write to the disk meanwhile, and free space may rise and fall again between
    // two looks (or even fall and rise back within the call): the figures are compared on a
    // try where the disk held still around the call and the call saw it so too.
    const auto available = [](const struct statvfs& fs) { return int64_t(fs.f_bavail * fs.f_frsize); };
    // Declared outside the loop, so that the checks below see the figures of the last try, which
    // is the matching one when matched is true.
    std::optional<VolumeInfo> info;
    struct statvfs before, after;
    int stillTries = 0;
    bool matched = false;
    for (int attempt = 0; attempt < 100 && !matched; ++attempt) {
        ASSERT_EQ(::statvfs(path.c_str(), &before), 0);
        info = VolumeInfo::forPath(path);
        ASSERT_EQ(::statvfs(path.c_str(), &after), 0);
        if (available(before) != available(after) || before.f_blocks != after.f_blocks)
            continue;
        ++stillTries;
        // A still disk with differing figures does not end the loop; a wrong result fails only
        // after all 100 tries.
        matched = info && info->free == available(before);
    }
    // Without one still try there was nothing to compare, which says nothing about the code, so
    // the test is skipped.
    if (stillTries == 0)
        GTEST_SKIP() << "the disk's free space changed around every one of 100 looks";
    // What df shows as available, not the free blocks that root alone may use.
    EXPECT_TRUE(matched) << "free " << (info ? info->free : -1) << ", available " << available(before) << ", over "
                         << stillTries << " still tries";
    // Stops here when forPath gave no value, since the lines below read through info.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->total, int64_t(before.f_blocks * before.f_frsize));
    EXPECT_EQ(info->purgeable, 0);
    // Used is what users cannot write, so blocks kept for the superuser are part of it.
    EXPECT_EQ(info->containerUsed, info->total - info->free);
    EXPECT_EQ(info->systemVolumes, 0);
}

TEST(VolumeInfo, NoFiguresForMissingOrBlocklessFileSystems)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(VolumeInfo::forPath(dir.path().toStdString() + "/missing"));
    // On Linux, /proc exists but reports zero blocks, so a successful query alone is not enough.
    EXPECT_FALSE(VolumeInfo::forPath("/proc"));
    EXPECT_FALSE(VolumeInfo::spaceUsed(dir.path().toStdString() + "/missing"));
    EXPECT_TRUE(VolumeInfo::spaceUsed("/"));
}

TEST(VolumeInfo, UnmeasuredSpaceCountsOnlyBeyondAFourHundredthOfTheVolume)
{
    VolumeInfo v;
    v.total = 400000;
    v.free = 100000;
    v.systemVolumes = 50000;
    // Used is 400000 - 100000 = 300000; less 50000 for system volumes and 249000 measured, 1000
    // remain, which is exactly the limit.
    EXPECT_EQ(v.unmeasured(249000), 0); // exactly total / 400: not counted
    // Past the limit the whole remainder is reported, not just the 1 byte above it.
    EXPECT_EQ(v.unmeasured(248999), 1001);
    EXPECT_EQ(v.unmeasured(260000), 0); // more measured than the volume says is used
}
