/*
 * Checks that a RecordingWorkspace is the shared workspace from its construction, that the
 * previous one returns when it is destroyed, and that setShared returns what it replaces, null
 * included.
 */
#include "Platform/Workspace.h"
#include "Support/RecordingWorkspace.h"

#include <gtest/gtest.h>

namespace {

TEST(Workspace, SetSharedInstallsAndGivesBackThePreviousOne)
{
    RecordingWorkspace outer;
    EXPECT_EQ(&Workspace::shared(), &outer);
    {
        RecordingWorkspace inner;
        Workspace::shared().copyPath("/a/b");
        EXPECT_EQ(inner.copied, std::vector<std::string>{"/a/b"});
    }
    EXPECT_EQ(&Workspace::shared(), &outer);
    EXPECT_EQ(Workspace::setShared(nullptr), &outer);
    EXPECT_EQ(Workspace::setShared(&outer), nullptr);
}

} // namespace
