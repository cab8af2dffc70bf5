/*
 * Checks the disk access probe against real folders, a link, a plain file, a missing path and a
 * folder closed by its mode.
 */
#include "Access/DiskAccess.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString at(const FixtureTree& t, const char* relative) { return QString::fromStdString(t.path(relative)); }

} // namespace

TEST(DiskAccess, ProbeAnswersWhetherTheFolderOpens)
{
    FixtureTree t;
    t.dir("open");
    t.file("plain.txt");
    t.dir("real");
    t.symlink("real", "link");
    EXPECT_TRUE(DiskAccess::probe(at(t, "open")));
    EXPECT_TRUE(DiskAccess::probe(at(t, "link")));
    EXPECT_FALSE(DiskAccess::probe(at(t, "missing")));
    EXPECT_FALSE(DiskAccess::probe(at(t, "plain.txt")));
    EXPECT_FALSE(DiskAccess::probe(QString()));
}

TEST(DiskAccess, ProbeOfAFolderWithoutPermissionIsFalse)
{
    FixtureTree t;
    t.dir("open");
    t.dir("closed");
    ::chmod(t.root().c_str(), 0755);
    ::chmod(t.path("closed").c_str(), 0);
    // Root opens every folder: the probe runs in a child that gives up its privileges.
    const bool ok = runInChild([&] {
        // The group goes first, since a process that has given up root can no longer change it. If
        // either call fails the child reports failure instead of probing with root's rights. The
        // tree's root was set to 0755 so that the new user can still reach both folders.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return false;
        EXPECT_TRUE(DiskAccess::probe(at(t, "open")));
        EXPECT_FALSE(DiskAccess::probe(at(t, "closed")));
        return true;
    });
    ::chmod(t.path("closed").c_str(), 0755);
    EXPECT_TRUE(ok);
}
