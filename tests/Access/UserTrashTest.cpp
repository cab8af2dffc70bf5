#include "Access/UserTrash.h"

#include "Model/Localization.h"
#include "Support/FixtureTree.h"
#include "Support/PrivateMounts.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>


#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sorted(std::vector<std::string> list)
{
    std::ranges::sort(list);
    return list;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<QString> frenchMessage(const UserTrash::Emptying& emptying)
{
    return Localizer::shared().withTemporaryLanguage(Language::french, [&] { return emptying.message(); });
}

TEST(UserTrash, livesInTheDataFolder)
{
    EXPECT_EQ(UserTrash::folder(), TestEnvironment::dataFolder().toStdString() + "/Trash");
}

TEST(UserTrash, recognisesTheTrashAndItsFilesFolderOnly)
{
    const std::string trash = UserTrash::folder();
    const struct {
        std::string path;
        bool isTrash;
    } cases[] = {
        {trash, true},
        {trash + "/", true},
        {trash + "//files/", true},
        {trash + "/./files", true},
        {trash + "/info/../files", true},
        {"~/../data/Trash", true}, // the test home and data folders are siblings
        {trash + "/files/item", false},
        {trash + "/info", false},
        {trash + "x", false},
        {TestEnvironment::dataFolder().toStdString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserTrash::isTrash(c.path), c.isTrash) << c.path;
}

TEST(UserTrash, summarisesWhatResisted)
{
    const struct {
        UserTrash::Emptying emptying;
        std::optional<QString> message;
    } cases[] = {
        {{true, {"a", "b"}, {}, {}}, std::nullopt},
        {{true, {}, {}, {}}, std::nullopt},
        {{true, {"a", "b", "c"}, {"x", "y"}, {}}, QStringLiteral("3 éléments supprimés, mais 2 ont résisté : x, y.")},
        {{true, {"a"}, {"w", "x", "y", "z"}, {}}, QStringLiteral("1 éléments supprimés, mais 4 ont résisté : w, x, y.")},
        {{true, {"a"}, {"50%@ off"}, {}}, QStringLiteral("1 éléments supprimés, mais 1 ont résisté : 50%@ off.")},
        {{true, {}, {"x", "y"}, {}}, QStringLiteral("La corbeille n'a pas pu être vidée : x, y.")},
        {{false, {}, {}, {}},
         QStringLiteral("La corbeille n'a pas pu être vidée : La corbeille n'a pas pu être ouverte..")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frenchMessage(c.emptying), c.message) << c.emptying.removed.size() << c.emptying.failed.size();
}

// A Trash in the test's data folder, and a folder outside it that links point to.
class UserTrashEmpty : public testing::Test {
protected:
    ~UserTrashEmpty() override
    {
        if (!lockedFile.empty())
            chattr("-i", lockedFile);
        if (!readOnlyFolder.empty())
            ::chmod(readOnlyFolder.c_str(), 0755);
        removeTree(trash);
    }

    void info(const std::string& name) const
    {
        fixtureFile(trash + "/info/" + name, "[Trash Info]\nPath=/somewhere\nDeletionDate=2024-01-01T00:00:00\n");
    }

    static void fixtureFile(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }

    // Makes "files/stuck" impossible to delete: an immutable file inside it, or, for a
    // process without privileges, a folder it may not write.
    bool makeStuck()
    {
        const std::string held = trash + "/files/stuck/held.txt";
        fixtureFile(held, "held");
        if (chattr("+i", held)) {
            lockedFile = held;
            return true;
        }
        if (::geteuid() == 0)
            return false;
        readOnlyFolder = trash + "/files/stuck";
        return ::chmod(readOnlyFolder.c_str(), 0555) == 0;
    }

    // The test's own Trash, whatever the environment says: the emptying below runs only
    // once the code under test agrees on it.
    void SetUp() override { ASSERT_EQ(UserTrash::folder(), trash) << "not the test's own Trash"; }

    const std::string trash = TestEnvironment::dataFolder().toStdString() + "/Trash";
    FixtureTree outside;
    std::string lockedFile;
    std::string readOnlyFolder;
};

TEST_F(UserTrashEmpty, deletesEverythingButWhatResistsAndNeverLeavesTheTrash)
{
    outside.file("keep.txt");
    outside.file("dir/inner.txt");
    fixtureFile(trash + "/files/a.txt", "a");
    fixtureFile(trash + "/files/folder/sub/deeper/file", "f");
    std::filesystem::create_symlink(outside.path("dir"), trash + "/files/folder/sub/escape");
    std::filesystem::create_symlink(outside.path("keep.txt"), trash + "/files/link");
    std::filesystem::create_symlink(outside.path("dir"), trash + "/files/dirlink");
    for (const char* name : {"a.txt", "folder", "link", "dirlink", "stuck", "orphan"})
        info(std::string(name) + ".trashinfo");
    fixtureFile(trash + "/directorysizes", "4096 1700000000 folder\n");
    if (!makeStuck())
        GTEST_SKIP() << "no way to make an entry resist here: chattr +i is not available";

    const UserTrash::Emptying result = UserTrash::empty();

    EXPECT_TRUE(result.opened);
    EXPECT_EQ(sorted(result.removed), (std::vector<std::string>{"a.txt", "dirlink", "folder", "link"}));
    EXPECT_EQ(result.failed, std::vector<std::string>{"stuck"});
    EXPECT_EQ(sorted(result.deletedPaths),
              sorted({trash + "/files/a.txt", trash + "/files/folder", trash + "/files/link", trash + "/files/dirlink",
                      trash + "/info/a.txt.trashinfo", trash + "/info/folder.trashinfo",
                      trash + "/info/link.trashinfo", trash + "/info/dirlink.trashinfo",
                      trash + "/info/orphan.trashinfo", trash + "/directorysizes"}));
    EXPECT_EQ(frenchMessage(result), QStringLiteral("4 éléments supprimés, mais 1 ont résisté : stuck."));

    for (const char* gone : {"/files/a.txt", "/files/folder", "/files/link", "/files/dirlink",
                             "/info/a.txt.trashinfo", "/info/orphan.trashinfo", "/directorysizes"})
        EXPECT_FALSE(exists(trash + gone)) << gone;
    // The entry that resisted stays restorable.
    for (const char* kept : {"/files", "/info", "/files/stuck/held.txt", "/info/stuck.trashinfo"})
        EXPECT_TRUE(exists(trash + kept)) << kept;
    EXPECT_TRUE(exists(outside.path("keep.txt")));
    EXPECT_TRUE(exists(outside.path("dir/inner.txt")));
}

// A Trash or a "files" folder replaced by a link is not followed: nothing is deleted.
TEST_F(UserTrashEmpty, refusesATrashThatIsALink)
{
    outside.file("files/precious.txt");
    outside.file("info/precious.txt.trashinfo");
    for (const bool wholeTrash : {false, true}) {
        removeTree(trash);
        if (wholeTrash) {
            std::filesystem::create_symlink(outside.root(), trash);
        } else {
            std::filesystem::create_directories(trash);
            std::filesystem::create_symlink(outside.path("files"), trash + "/files");
        }

        const UserTrash::Emptying result = UserTrash::empty();

        EXPECT_FALSE(result.opened) << wholeTrash;
        EXPECT_TRUE(result.removed.empty() && result.failed.empty() && result.deletedPaths.empty()) << wholeTrash;
        EXPECT_TRUE(exists(outside.path("files/precious.txt"))) << wholeTrash;
        EXPECT_TRUE(exists(outside.path("info/precious.txt.trashinfo"))) << wholeTrash;
    }
    ::unlink(trash.c_str());
}

// A folder mounted inside a trashed item (a bind mount of the same file system, which the
// device number cannot tell apart) leads out of the Trash: it is not entered, and what lies
// around it still goes.
TEST_F(UserTrashEmpty, neverEntersAFolderMountedInsideTheTrash)
{
    std::string why;
    if (!PrivateMounts::available(why))
        GTEST_SKIP() << why;
    outside.file("precious/data.txt");
    fixtureFile(trash + "/files/project/own.txt", "own");
    std::filesystem::create_directories(trash + "/files/project/mounted");
    info("project.trashinfo");

    EXPECT_TRUE(runInChild([&] {
        if (!PrivateMounts::enter() || !PrivateMounts::bind(outside.path("precious"), trash + "/files/project/mounted"))
            return false;
        const UserTrash::Emptying result = UserTrash::empty();
        EXPECT_EQ(result.failed, std::vector<std::string>{"project"});
        EXPECT_TRUE(exists(outside.path("precious/data.txt")));
        EXPECT_FALSE(exists(trash + "/files/project/own.txt"));
        EXPECT_TRUE(exists(trash + "/info/project.trashinfo"));
        return true;
    }));
    EXPECT_TRUE(exists(outside.path("precious/data.txt")));
}

// Out of file descriptors right when the Trash's items are to be listed: the emptying says
// that the Trash could not be opened, instead of finding it empty and reporting success.
TEST_F(UserTrashEmpty, noDescriptorLeftToListTheItemsIsAFailureNotAnEmptyTrash)
{
    fixtureFile(trash + "/files/a.txt", "a");
    info("a.txt.trashinfo");
    EXPECT_TRUE(runInChild([&] {
        // Room for the Trash folder and its "files" folder, none for listing them.
        std::vector<int> free;
        for (int fd = 0; free.size() < 3; ++fd)
            if (::fcntl(fd, F_GETFD) < 0)
                free.push_back(fd);
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        limit.rlim_cur = rlim_t(free[2]);
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        const UserTrash::Emptying result = UserTrash::empty(trash);
        EXPECT_FALSE(result.opened);
        EXPECT_TRUE(result.deletedPaths.empty());
        return true;
    }));
    EXPECT_TRUE(exists(trash + "/files/a.txt"));
    EXPECT_TRUE(exists(trash + "/info/a.txt.trashinfo"));
}

TEST_F(UserTrashEmpty, aTrashNeverUsedIsEmptyAlready)
{
    removeTree(trash);
    const UserTrash::Emptying result = UserTrash::empty();
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.removed.empty() && result.failed.empty() && result.deletedPaths.empty());
    EXPECT_EQ(result.message(), std::nullopt);
}

} // namespace
