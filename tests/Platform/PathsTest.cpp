/*
 * Checks path functions through tables of inputs and expected results, and through single cases
 * where the answer depends on the process. The failure message of a table row carries its input,
 * so a broken row can be found without a debugger. Two tests change process-wide state: one
 * removes the working folder, inside a child, and one rewrites HOME, which a guard puts back.
 */
#include "Platform/Paths.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(Paths, StandardizeDropsEmptyDotAndDotDotComponents)
{
    // Dot-dot is worked out on the text alone and stops at the root: in "/a/../../b" the first
    // ".." drops "a", the second finds nothing left to drop, and "/b" remains.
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

TEST(Paths, AbsoluteCleansThePathAndLeavesDotDotToTheKernel)
{
    const std::string cwd = std::filesystem::current_path().string();
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/a//b/./c/", "/a/b/c"},
        {"/a/../b/", "/a/../b"}, // "a" may be a link: ".." is the kernel's to resolve
        {"~/x", cwd + "/~/x"},   // no tilde expansion
        {".", cwd},
        {"./x//y/.", cwd + "/x/y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paths::absolute(c.in), c.out) << c.in;
}

TEST(Paths, PathThatCannotBeMadeAbsoluteIsEmptyForEveryCaller)
{
    EXPECT_EQ(Paths::absolute(""), "");
    EXPECT_EQ(Paths::standardize(""), "");
    // The working folder removed: relative paths have nothing to hang on, absolute ones do.
    FixtureTree fixture;
    fixture.dir("gone");
    EXPECT_TRUE(runInChild([&] {
        // The order matters: the child must already stand in the folder when it is removed, so
        // that it is left with a working folder that has no path. A setup step that fails returns
        // false, which fails the expectation around the child.
        if (::chdir(fixture.path("gone").c_str()) != 0 || ::rmdir(fixture.path("gone").c_str()) != 0)
            return false;
        // "x/.." would cancel out as text, yet it still starts from the working folder, so it too
        // gives an empty result.
        for (const char* relative : {".", "./", "..", "x", "x/.."}) {
            EXPECT_EQ(Paths::standardize(relative), "") << relative;
            EXPECT_EQ(Paths::absolute(relative), "") << relative;
        }
        EXPECT_EQ(Paths::standardize("/srv/./x/"), "/srv/x");
        return true;
    }));
}

TEST(Paths, TildeIsTheHomeFolder)
{
    // HOME comes back whatever the test ends with.
    struct SavedHome {
        std::string value = std::getenv("HOME");
        // A failed ASSERT leaves the test by returning, so this destructor still runs. The final 1
        // lets setenv overwrite the value the test set.
        ~SavedHome() { ::setenv("HOME", value.c_str(), 1); }
    } savedHome;
    ::setenv("HOME", "/home/test", 1);
    EXPECT_EQ(Paths::expandTilde("~"), "/home/test");
    EXPECT_EQ(Paths::expandTilde("~/Documents"), "/home/test/Documents");
    EXPECT_EQ(Paths::standardize("~/Documents/../Music"), "/home/test/Music");
    // A name with no account leaves the text as it was, and so does a tilde anywhere but at the
    // start.
    EXPECT_EQ(Paths::expandTilde("~no-such-user-korvex/x"), "~no-such-user-korvex/x");
    EXPECT_EQ(Paths::expandTilde("/x/~"), "/x/~");

    // Another user's home folder.
    const passwd* root = getpwnam("root");
    ASSERT_NE(root, nullptr);
    // Copied at once, because the entry getpwnam returns may be overwritten by a later password
    // lookup.
    const std::string rootHome = root->pw_dir;
    // With a root home of "/", plain joining would expect "//a"; the empty prefix gives "/a".
    const std::string belowRootHome = rootHome == "/" ? "" : rootHome;
    EXPECT_EQ(Paths::expandTilde("~root"), rootHome);
    EXPECT_EQ(Paths::expandTilde("~root/a"), belowRootHome + "/a");
    EXPECT_EQ(Paths::standardize("~root/a/../b"), belowRootHome + "/b");

    // Without HOME, the password database's entry.
    ::unsetenv("HOME");
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(Paths::home(), me->pw_dir);
}

TEST(Paths, ChildAndLastComponent)
{
    EXPECT_EQ(Paths::child("/", "usr"), "/usr");
    EXPECT_EQ(Paths::child("/usr", "lib"), "/usr/lib");
    EXPECT_EQ(Paths::lastComponent("/usr/lib"), "lib");
    EXPECT_EQ(Paths::lastComponent("/"), "/");
}

TEST(Paths, ParentDropsTheLastComponent)
{
    struct Case {
        const char* path;
        const char* parent;
    };
    // A trailing or doubled slash adds no component, so "/usr/lib/" gives "/usr". The root is its
    // own parent, and a bare name has an empty one.
    const Case cases[] = {
        {"/usr/lib/x.so", "/usr/lib"},
        {"/usr", "/"},
        {"/", "/"},
        {"/usr/lib/", "/usr"},
        {"/usr//lib", "/usr"},
        {"//usr", "/"},
        {"lib/x.so", "lib"},
        {"x.so", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::parent(c.path), c.parent) << c.path;
}

TEST(Paths, ShownLocationsWriteEveryOccurrenceOfTheHomeAsATilde)
{
    struct Case {
        const char* path;
        const char* home;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/ana/Documents", "/home/ana", "~/Documents"},
        {"/home/ana", "/home/ana", "~"},
        // Textual: in the middle too, and a sibling that begins with the home's path.
        {"/mnt/copy/home/ana/x", "/home/ana", "/mnt/copy~/x"},
        {"/home/anabel/x", "/home/ana", "~bel/x"},
        {"/home/ana/home/ana", "/home/ana", "~~"},
        {"/srv/data", "/home/ana", "/srv/data"},
        // A home of "/" would turn every slash into a tilde.
        {"/srv/data", "/", "/srv/data"},
        {"/srv/data", "", "/srv/data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::abbreviatingHome(c.path, c.home), c.shown) << c.path << " with " << c.home;
}

TEST(Paths, BelowOnlyAtASlashBoundary)
{
    EXPECT_TRUE(Paths::isSameOrBelow("/home/a", "/home/a"));
    EXPECT_TRUE(Paths::isSameOrBelow("/home/a/x", "/home/a"));
    // "/home/a" is a textual prefix of "/home/ab", but the next character is "b" and not a slash.
    EXPECT_FALSE(Paths::isSameOrBelow("/home/ab", "/home/a"));
    // The root already ends in its slash, so asking for another one after it would wrongly refuse
    // this path.
    EXPECT_TRUE(Paths::isSameOrBelow("/anything", "/"));
}
