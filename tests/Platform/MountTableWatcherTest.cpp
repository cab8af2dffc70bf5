/*
 * Points a MountTableWatcher at the mount table of a child process, mounts and unmounts there, and
 * counts the changed signals with a QSignalSpy. The spy's wait runs the event loop, and the table
 * is read back through Mounts to compare it with what was told. Other cases change the table while
 * the watcher is disabled, or name a table that cannot be opened.
 */
#include "Platform/MountTableWatcher.h"
#include "Platform/Mounts.h"
#include "Support/MountingChild.h"
#include "Support/PrivateMounts.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Both fields must match in the same entry: the mount point alone, held by another source, does
// not count.
bool lists(const std::vector<MountEntry>& mounts, const std::string& mountPoint, const std::string& source)
{
    return std::ranges::any_of(
        mounts, [&](const MountEntry& m) { return m.mountPoint == mountPoint && m.source == source; });
}

// The child's table changes while this process's stays as it is: what the watcher tells
// comes from the kernel's mark on the table's file.
TEST(MountTableWatcher, TellsEachMountAndUnmountOnceAsItHappens)
{
    std::string why;
    if (!PrivateMounts::available(why))
        GTEST_SKIP() << why;
    MountingChild child;
    ASSERT_TRUE(child.started());
    MountTableWatcher watcher(child.table());
    ASSERT_TRUE(watcher.isWatching());
    QSignalSpy changes(&watcher, &MountTableWatcher::changed);
    EXPECT_FALSE(changes.wait(100)) << "nothing changed yet";

    ASSERT_TRUE(child.mount("/dev/sdz1", "/mnt/Clé USB"));
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_TRUE(lists(Mounts::read(child.table()), "/mnt/Clé USB", "/dev/sdz1"));
    EXPECT_FALSE(lists(Mounts::current(), "/mnt/Clé USB", "/dev/sdz1"));
    // A second wait that times out shows that one mount gives one signal, not a repeated one.
    EXPECT_FALSE(changes.wait(100)) << "told once";
    EXPECT_EQ(changes.size(), 1);

    ASSERT_TRUE(child.unmount("/mnt/Clé USB"));
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_FALSE(lists(Mounts::read(child.table()), "/mnt/Clé USB", "/dev/sdz1"));
}

TEST(MountTableWatcher, AChangeWhileDisabledIsToldOnceEnabledAgain)
{
    std::string why;
    if (!PrivateMounts::available(why))
        GTEST_SKIP() << why;
    MountingChild child;
    ASSERT_TRUE(child.started());
    MountTableWatcher watcher(child.table());
    QSignalSpy changes(&watcher, &MountTableWatcher::changed);

    watcher.setEnabled(false);
    ASSERT_TRUE(child.mount("/dev/sdz1", "/media/a"));
    ASSERT_TRUE(child.mount("/dev/sdz2", "/media/b"));
    // The table has already changed twice here, yet nothing may be told before the watcher is
    // enabled.
    EXPECT_FALSE(changes.wait(100));
    watcher.setEnabled(true);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_FALSE(changes.wait(100)) << "both changes told at once";
    EXPECT_EQ(changes.size(), 1);
}

TEST(MountTableWatcher, ATableThatCannotBeOpenedIsNeverWatched)
{
    MountTableWatcher watcher("/proc/no such process/mountinfo");
    EXPECT_FALSE(watcher.isWatching());
    // Enabling cannot bring back a table that failed to open, so the watcher must still say that
    // it watches nothing.
    watcher.setEnabled(true);
    EXPECT_FALSE(watcher.isWatching());
}

} // namespace
