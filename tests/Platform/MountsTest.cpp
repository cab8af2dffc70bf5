/*
 * Checks how Mounts turns mount table text into entries, which entry it picks as the holder of a
 * path, and the sizes it reports for a file system. Parsing and lookup run on fixed text and
 * hand-made lists, so they give the same result on any machine; two cases read the live table and
 * a real temporary folder.
 */
#include "Platform/Mounts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Mounts, ParsesTheKernelLayoutAndDecodesEscapes)
{
    // A backslash with three octal digits stands for one byte: \040 is a space, \134 a backslash
    // and \011 a tab. The number of fields before the lone dash varies, so type and source have to
    // be found from the dash. The line that ends at its dash has neither and gives no entry.
    const char* text =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "40 27 8:17 / /media/u/My\\040Disk ro,nosuid,relatime shared:5 master:2 - vfat /dev/sdb1 rw,uid=1000\n"
        "not a mount line\n"
        "41 27 8:18 /sub /mnt/back\\134slash\\011tab rw,relatime - ext4 /dev/sdb2 ro,errors=continue\n"
        "42 27 0:50 / /net rw -\n"
        "\n"
        "43 27 0:51 / /srv/share rw - cifs //server/my\\040share rw,vers=3.0\n"
        "44 27 0:52 / /srv/group rw,relatime - fuse.sshfs host:/x rw,group_id=1\\057x";  // no final newline

    // An ro on either side of the dash makes an entry read-only: /dev/sdb1 has it before,
    // /dev/sdb2 after.
    const std::vector<MountEntry> expected = {
        {"/proc", "proc", "proc", false},
        {"/", "/dev/vda", "ext4", false},
        {"/media/u/My Disk", "/dev/sdb1", "vfat", true},
        {"/mnt/back\\slash\ttab", "/dev/sdb2", "ext4", true},
        {"/srv/share", "//server/my share", "cifs", false},
        {"/srv/group", "host:/x", "fuse.sshfs", false},
    };
    EXPECT_EQ(Mounts::parse(text), expected);
}

TEST(Mounts, ReadOnlyOnlyForTheWholeWordRo)
{
    // Options are compared whole, between commas: errors=remount-ro ends in ro and still leaves /a
    // writable.
    const std::vector<MountEntry> entries = Mounts::parse(
        "1 0 8:1 / /a rw,errors=remount-ro - ext4 /dev/sda1 rw,errors=remount-ro\n"
        "2 0 8:2 / /b rw,nosuid - ext4 /dev/sda2 rw,ro\n"
        "3 0 8:3 / /c ro - ext4 /dev/sda3 rw\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(entries[0].readOnly);
    EXPECT_TRUE(entries[1].readOnly);
    EXPECT_TRUE(entries[2].readOnly);
}

TEST(Mounts, EmptyOrMalformedTextGivesNoEntry)
{
    EXPECT_TRUE(Mounts::parse("").empty());
    EXPECT_TRUE(Mounts::parse("1 0 8:1 / /a rw ext4 /dev/sda1 rw\n").empty());  // no separator
    // A separator is present here, but the fields around it are not.
    EXPECT_TRUE(Mounts::parse("- - -\n").empty());
}

TEST(Mounts, HoldingPicksTheDeepestMountAndTheLastOfAStack)
{
    const std::vector<MountEntry> mounts = {
        {"/", "/dev/sda1", "ext4", false},
        {"/home", "/dev/sda2", "ext4", false},
        {"/home/u/disk", "/dev/sdb1", "ext4", false},
        {"/home", "/dev/sdc1", "ext4", false},  // mounted over the first /home
    };
    // /homework begins with /home but is not below it, so a match has to end at a slash.
    // /home/u/disk wins over the second /home, which comes later in the list: depth decides first,
    // position only between equal mount points.
    const struct {
        const char* path;
        const char* source;
    } cases[] = {
        {"/", "/dev/sda1"},
        {"/usr/lib", "/dev/sda1"},
        {"/homework", "/dev/sda1"},
        {"/home", "/dev/sdc1"},
        {"/home/u/file", "/dev/sdc1"},
        {"/home/u/disk", "/dev/sdb1"},
        {"/home/u/disk/a/b", "/dev/sdb1"},
    };
    for (const auto& c : cases) {
        const MountEntry* m = Mounts::holding(mounts, c.path);
        ASSERT_NE(m, nullptr) << c.path;
        EXPECT_EQ(m->source, c.source) << c.path;
    }
    EXPECT_EQ(Mounts::holding({}, "/"), nullptr);
    // subspan(1) drops the root entry, and then no mount holds /usr.
    EXPECT_EQ(Mounts::holding(std::span(mounts).subspan(1), "/usr"), nullptr);
}

TEST(Mounts, CurrentTableHoldsTheRoot)
{
    const std::vector<MountEntry> mounts = Mounts::current();
    ASSERT_FALSE(mounts.empty());
    const MountEntry* root = Mounts::holding(mounts, "/");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->mountPoint, "/");
}

TEST(Mounts, StatsOfARealFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<FileSystemStats> stats = Mounts::stats(dir.path().toStdString());
    ASSERT_TRUE(stats);
    EXPECT_GT(stats->blocks, 0u);
    EXPECT_GT(stats->blockSize, 0u);
    EXPECT_LE(stats->freeBlocks, stats->blocks);
    // Some free blocks may be reserved for the superuser, so fewer can be available than free,
    // never more.
    EXPECT_LE(stats->availableBlocks, stats->freeBlocks);
    EXPECT_EQ(stats->capacity(), stats->freeBytes() + stats->usedBytes());

    EXPECT_FALSE(Mounts::stats(dir.path().toStdString() + "/missing"));
}

TEST(Mounts, FileSystemStatsInBytes)
{
    // Of 100 blocks of 4096 bytes 40 are free, so (100 - 40) * 4096 = 245760 bytes are used.
    const FileSystemStats stats{100, 40, 30, 4096};
    EXPECT_EQ(stats.capacity(), 409600);
    EXPECT_EQ(stats.freeBytes(), 163840);
    EXPECT_EQ(stats.availableBytes(), 122880);
    EXPECT_EQ(stats.usedBytes(), 245760);
    // With 20 blocks free out of 10 the difference would be negative; the used size stops at 0.
    EXPECT_EQ((FileSystemStats{10, 20, 20, 512}).usedBytes(), 0);
}
