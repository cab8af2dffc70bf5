#include "Access/UserTrash.h"

#include "Model/Localization.h"
#include "Platform/TrashMoveTesting.h"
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

std::optional<QString> message(const UserTrash::Emptying& emptying, Language language)
{
    return Localizer::shared().withTemporaryLanguage(language, [&] { return emptying.message(); });
}

std::optional<QString> frenchMessage(const UserTrash::Emptying& emptying)
{
    return message(emptying, Language::french);
}

mode_t modeOf(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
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

using Failure = UserTrash::Emptying::Failure;

TEST(UserTrash, summarisesWhatResisted)
{
    const struct {
        UserTrash::Emptying emptying;
        std::optional<QString> message;
    } cases[] = {
        {{true, {"a", "b"}, {}, {}, {}}, std::nullopt},
        {{true, {}, {}, {}, {}}, std::nullopt},
        {{true, {"a", "b", "c"}, {Failure("x"), Failure("y")}, {}, {}},
         QStringLiteral("3 éléments supprimés, mais 2 ont résisté : x, y.")},
        {{true, {"a"}, {Failure("w"), Failure("x"), Failure("y"), Failure("z")}, {}, {}},
         QStringLiteral("1 éléments supprimés, mais 4 ont résisté : w, x, y.")},
        {{true, {"a"}, {Failure("50%@ off")}, {}, {}}, QStringLiteral("1 éléments supprimés, mais 1 ont résisté : 50%@ off.")},
        {{true, {}, {Failure("x"), Failure("y")}, {}, {}}, QStringLiteral("La corbeille n'a pas pu être vidée : x, y.")},
        // What resisted inside an entry, and why.
        {{true, {}, {Failure("x", "x/held.txt", EPERM, true), Failure("y", "y/in", EXDEV), Failure("z", "z", EACCES)}, {}, {}},
         QStringLiteral("La corbeille n'a pas pu être vidée : x/held.txt (verrouillé par son attribut immuable), "
                        "y/in (un autre système de fichiers y est monté), z (vos droits ne le permettent pas).")},
        {{false, {}, {}, {}, {}},
         QStringLiteral("La corbeille n'a pas pu être vidée : La corbeille n'a pas pu être ouverte..")},
        {{true, {}, {}, {}, "/d/Trash/files"},
         QStringLiteral("La corbeille n'a pas pu être vidée : le dossier « /d/Trash/files » de la corbeille est le "
                        "point de montage d'un autre dossier ou d'un autre disque, que Korvex ne videra pas.")},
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

    // Makes "files/stuck" impossible to delete: an immutable file inside it. (A read-only
    // folder of the user's own no longer resists: it is opened up first.)
    bool makeStuck()
    {
        const std::string held = trash + "/files/stuck/held.txt";
        fixtureFile(held, "held");
        if (!chattr("+i", held))
            return false;
        lockedFile = held;
        return true;
    }

    // The test's own Trash, whatever the environment says: the emptying below runs only
    // once the code under test agrees on it.
    void SetUp() override { ASSERT_EQ(UserTrash::folder(), trash) << "not the test's own Trash"; }

    const std::string trash = TestEnvironment::dataFolder().toStdString() + "/Trash";
    FixtureTree outside;
    std::string lockedFile;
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
    EXPECT_EQ(result.failed, std::vector<Failure>{Failure("stuck", "stuck/held.txt", EPERM, true)});
    EXPECT_EQ(sorted(result.deletedPaths),
              sorted({trash + "/files/a.txt", trash + "/files/folder", trash + "/files/link", trash + "/files/dirlink",
                      trash + "/info/a.txt.trashinfo", trash + "/info/folder.trashinfo",
                      trash + "/info/link.trashinfo", trash + "/info/dirlink.trashinfo",
                      trash + "/info/orphan.trashinfo", trash + "/directorysizes"}));
    EXPECT_EQ(frenchMessage(result), QStringLiteral("4 éléments supprimés, mais 1 ont résisté : stuck/held.txt "
                                                    "(verrouillé par son attribut immuable)."));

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
        EXPECT_EQ(result.failed, std::vector<Failure>{Failure("project", "project/mounted", EXDEV)});
        EXPECT_TRUE(exists(outside.path("precious/data.txt")));
        EXPECT_FALSE(exists(trash + "/files/project/own.txt"));
        EXPECT_TRUE(exists(trash + "/info/project.trashinfo"));
        return true;
    }));
    EXPECT_TRUE(exists(outside.path("precious/data.txt")));
}

// A Trash folder, "files" or "info" that is a bind mount of a folder elsewhere (the same
// device number as its parent): emptying it would delete that folder's data and close it to
// others, and a move would drop the item there. Both are refused and name the mount point;
// the folder mounted there keeps its file and its rights. With nothing mounted, both go on.
TEST_F(UserTrashEmpty, aTrashFolderThatIsAMountPointIsNeitherEmptiedNorMovedInto)
{
    std::string why;
    if (!PrivateMounts::available(why))
        GTEST_SKIP() << why;
    outside.file("precious/data.txt");
    ASSERT_EQ(::chmod(outside.path("precious").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(outside.path("precious/data.txt").c_str(), 0644), 0);
    const struct {
        const char* what;
        std::optional<std::string> mounted; // where "precious" is mounted, below the Trash
    } cases[] = {
        {"nothing mounted", std::nullopt},
        {"the Trash itself", ""},
        {"files", "/files"},
        {"info", "/info"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeTree(trash);
        fixtureFile(trash + "/files/a.txt", "a");
        info("a.txt.trashinfo");
        outside.file("item");
        const std::string mountPoint = trash + c.mounted.value_or("");

        EXPECT_TRUE(runInChild([&] {
            if (!PrivateMounts::enter() || (c.mounted && !PrivateMounts::bind(outside.path("precious"), mountPoint)))
                return false;
            const UserTrash::Emptying emptied = UserTrash::empty();
            const TrashMove::Outcome moved = TrashMoveTesting::moveNow(outside.path("item"));
            if (!c.mounted) {
                EXPECT_EQ(emptied.removed, std::vector<std::string>{"a.txt"});
                EXPECT_EQ(emptied.message(), std::nullopt);
                EXPECT_EQ(moved.status, TrashMove::Status::moved);
                return true;
            }
            EXPECT_TRUE(emptied.removed.empty() && emptied.failed.empty() && emptied.deletedPaths.empty());
            EXPECT_EQ(emptied.mountPoint, mountPoint);
            EXPECT_EQ(message(emptied, Language::english),
                      QString::fromStdString("The Trash could not be emptied: the Trash folder “" + mountPoint
                                             + "” is the mount point of another folder or disk, which Korvex will "
                                               "not empty."));
            EXPECT_EQ(moved.status, TrashMove::Status::trashIsMountPoint);
            EXPECT_EQ(moved.trash, mountPoint);
            return true;
        }));

        EXPECT_EQ(namesIn(outside.path("precious")), std::vector<std::string>{"data.txt"});
        EXPECT_EQ(modeOf(outside.path("precious")), 0755u);
        EXPECT_EQ(modeOf(outside.path("precious/data.txt")), 0644u);
        EXPECT_EQ(exists(outside.path("item")), c.mounted.has_value());
        EXPECT_EQ(exists(trash + "/files/a.txt"), c.mounted.has_value());
        EXPECT_EQ(exists(trash + "/info/a.txt.trashinfo"), c.mounted.has_value());
    }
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

// A tree far deeper than the descriptors a process may hold goes whole: folders closed to
// make room are opened again by name from their parents.
TEST_F(UserTrashEmpty, aTreeDeeperThanTheOpenFileLimitGoesWhole)
{
    fixtureFile(trash + "/files/deep/top.txt", "t");
    const std::string deepest = trash + "/files/deep/" + makeChain(trash + "/files/deep", "d", 2000);
    const int deepestFd = ::open(deepest.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(deepestFd, 0);
    ASSERT_EQ(::mkdirat(deepestFd, "last", 0755), 0);
    ::close(::openat(deepestFd, "last.txt", O_WRONLY | O_CREAT, 0644));
    ::close(deepestFd);
    info("deep.trashinfo");
    EXPECT_TRUE(runInChild([&] {
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        const UserTrash::Emptying result = UserTrash::empty(trash);
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.removed, std::vector<std::string>{"deep"});
        EXPECT_TRUE(result.failed.empty()) << result.failed.front().item.substr(0, 40) << " "
                                           << result.failed.front().error;
        return true;
    }));
    EXPECT_FALSE(exists(trash + "/files/deep"));
    EXPECT_FALSE(exists(trash + "/info/deep.trashinfo"));
}

// The user's own folders that the user may not write, enter or read go all the same; what
// truly resists (here a folder of another account) is named, with why.
TEST_F(UserTrashEmpty, ownReadOnlyFoldersGoAndWhatResistsIsNamedWithItsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account's folder, and a Trash of another account to empty, need root";
    // A Trash of the other account's, which empties it; "theirs/folder" stays root's.
    FixtureTree account;
    ::chmod(account.root().c_str(), 0755);
    const std::string other = account.path("Trash");
    fixtureFile(other + "/files/kept/inside/f.txt", "f");
    fixtureFile(other + "/files/kept/closed/g.txt", "g");
    fixtureFile(other + "/files/kept/hidden/h.txt", "h");
    fixtureFile(other + "/files/theirs/folder/x.txt", "x");
    for (const char* name : {"kept", "theirs"})
        fixtureFile(other + "/info/" + name + ".trashinfo", "[Trash Info]\n");
    ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(other))
        ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((other + "/files/theirs/folder").c_str(), 0, 0), 0);
    ASSERT_EQ(::chown((other + "/files/theirs/folder/x.txt").c_str(), 0, 0), 0);
    ::chmod((other + "/files/kept/inside").c_str(), 0555);
    ::chmod((other + "/files/kept/closed").c_str(), 0);
    ::chmod((other + "/files/kept/hidden").c_str(), 0300);
    ::chmod((other + "/files/kept").c_str(), 0500);

    EXPECT_TRUE(runInChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return false;
        const UserTrash::Emptying result = UserTrash::empty(other);
        EXPECT_EQ(result.removed, std::vector<std::string>{"kept"});
        EXPECT_EQ(result.failed, std::vector<Failure>{Failure("theirs", "theirs/folder/x.txt", EACCES)});
        EXPECT_EQ(frenchMessage(result), QStringLiteral("1 éléments supprimés, mais 1 ont résisté : "
                                                        "theirs/folder/x.txt (vos droits ne le permettent pas)."));
        return true;
    }));
    EXPECT_FALSE(exists(other + "/files/kept"));
    EXPECT_TRUE(exists(other + "/files/theirs/folder/x.txt"));
    EXPECT_TRUE(exists(other + "/info/theirs.trashinfo"));
}

// A Trash of the user's own that others may write is theirs no more: it is closed to them.
TEST_F(UserTrashEmpty, aTrashOpenToOthersIsClosedToThem)
{
    fixtureFile(trash + "/files/a.txt", "a");
    info("a.txt.trashinfo");
    for (const char* part : {"", "/files", "/info"})
        ASSERT_EQ(::chmod((trash + part).c_str(), 0777), 0);
    UserTrash::empty();
    for (const char* part : {"", "/files", "/info"}) {
        struct stat st;
        ASSERT_EQ(::stat((trash + part).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
    }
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
