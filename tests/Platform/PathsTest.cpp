#include "Platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Paths, StandardizeDropsEmptyDotAndDotDotComponents)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/a//b/./c/", "/a/b/c"},
        {"/a/b/../c", "/a/c"},
        {"/..", "/"},
        {"/a/../../b", "/b"},
        {"/Volumes/Backup/", "/Volumes/Backup"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paths::standardize(c.in), c.out) << c.in;
}

TEST(Paths, TildeIsTheHomeFolder)
{
    const std::string saved = std::getenv("HOME");
    ::setenv("HOME", "/home/test", 1);
    EXPECT_EQ(Paths::expandTilde("~"), "/home/test");
    EXPECT_EQ(Paths::expandTilde("~/Documents"), "/home/test/Documents");
    EXPECT_EQ(Paths::expandTilde("~other/x"), "~other/x");
    EXPECT_EQ(Paths::standardize("~/Documents/../Music"), "/home/test/Music");
    ::setenv("HOME", saved.c_str(), 1);
}

TEST(Paths, ChildAndLastComponent)
{
    EXPECT_EQ(Paths::child("/", "usr"), "/usr");
    EXPECT_EQ(Paths::child("/usr", "lib"), "/usr/lib");
    EXPECT_EQ(Paths::lastComponent("/usr/lib"), "lib");
    EXPECT_EQ(Paths::lastComponent("/"), "/");
}

TEST(Paths, BelowOnlyAtASlashBoundary)
{
    EXPECT_TRUE(Paths::isSameOrBelow("/home/a", "/home/a"));
    EXPECT_TRUE(Paths::isSameOrBelow("/home/a/x", "/home/a"));
    EXPECT_FALSE(Paths::isSameOrBelow("/home/ab", "/home/a"));
    EXPECT_TRUE(Paths::isSameOrBelow("/anything", "/"));
}
