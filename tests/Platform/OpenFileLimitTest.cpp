/*
 * Lowers the soft limit on open files to 256 in a child process, which leaves the test's own limit
 * alone, and checks that raiseToHard lifts it to the hard limit.
 */
#include "Platform/OpenFileLimit.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

TEST(OpenFileLimit, TheSoftLimitRisesToTheHardOne)
{
    EXPECT_TRUE(runInChild([] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_max < 512)
            return false;
        limit.rlim_cur = 256;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        OpenFileLimit::raiseToHard();
        rlimit raised{};
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &raised), 0);
        EXPECT_EQ(raised.rlim_cur, limit.rlim_max);
        return true;
    }));
}

} // namespace
