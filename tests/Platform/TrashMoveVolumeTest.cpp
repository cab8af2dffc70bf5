#include "Platform/TrashMove.h"

#include "Platform/TrashFolder.h"
#include "Platform/TrashMoveTesting.h"
#include "Support/FixtureTree.h"
#include "Support/PrivateMounts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace TrashMoveTesting;
using TrashMove::Status;

namespace {

// An item on another file system than the home Trash: a tmpfs mounted at "vol" in a child's
// own mount namespace, so nothing reaches the machine.
class TrashMoveVolumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!PrivateMounts::available(why))
            GTEST_SKIP() << why;
        tree.dir("vol");
        root = fs::canonical(tree.root()).string();
        vol = root + "/vol";
        uid = std::to_string(::geteuid());
    }
    void TearDown() override { removeTree(TrashFolder::homePath()); }

    // Runs `body` in a child with a fresh tmpfs at "vol" holding "vol/dir/item".
    bool onVolume(const std::function<void()>& body, const std::string& options = {})
    {
        return runInChild([&] {
            if (!PrivateMounts::enter() || !PrivateMounts::tmpfs(vol, options))
                return false;
            fs::create_directories(vol + "/dir");
            std::ofstream(vol + "/dir/item") << "item";
            body();
            return true;
        });
    }

    bool homeTrashIsEmpty() const { return entries(TrashFolder::homePath() + "/files").empty(); }

    FixtureTree tree;
    std::string root;
    std::string vol;
    std::string uid;
};

TEST_F(TrashMoveVolumeTest, TheItemGoesToItsVolumesTrashWithARelativeRecord)
{
    const struct {
        const char* what;
        std::function<void(const std::string& vol)> prepare;
        const char* trash; // relative to the volume; "$uid" for the user's id
    } cases[] = {
        {"no Trash yet", [](const std::string&) {}, ".Trash-$uid"},
        {"a shared sticky .Trash", [](const std::string& v) { fs::create_directory(v + "/.Trash"), ::chmod((v + "/.Trash").c_str(), 01777); },
         ".Trash/$uid"},
        {"a .Trash without the sticky bit", [](const std::string& v) { fs::create_directory(v + "/.Trash"), ::chmod((v + "/.Trash").c_str(), 0777); },
         ".Trash-$uid"},
        {"a .Trash that is a link to a sticky folder",
         [](const std::string& v) {
             fs::create_directory(v + "/shared");
             ::chmod((v + "/shared").c_str(), 01777);
             fs::create_directory_symlink("shared", v + "/.Trash");
         },
         ".Trash-$uid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string trash = c.trash;
        trash.replace(trash.find("$uid"), 4, uid);
        EXPECT_TRUE(onVolume([&] {
            c.prepare(vol);
            const TrashMove::Outcome outcome = moveNow(vol + "/dir/item");
            ASSERT_EQ(outcome.status, Status::moved) << outcome.error;
            EXPECT_EQ(outcome.trash, vol + "/" + trash);
            EXPECT_EQ(contents(vol + "/" + trash + "/files/item"), "item");
            EXPECT_EQ(readRecord(vol + "/" + trash + "/info/item.trashinfo")->path, "dir/item");
            for (const char* part : {"", "/files", "/info"}) {
                struct stat st;
                ASSERT_EQ(::lstat((vol + "/" + trash + part).c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
            }
            EXPECT_FALSE(fs::exists(vol + "/dir/item"));
        }));
    }
    EXPECT_TRUE(homeTrashIsEmpty());
}

TEST_F(TrashMoveVolumeTest, WithoutAUsableTrashOnItsVolumeNothingIsCopiedOrDeleted)
{
    const struct {
        const char* what;
        std::function<void(const std::string& vol)> prepare;
    } cases[] = {
        {"the user's Trash is a link",
         [this](const std::string& v) {
             fs::create_directory(v + "/elsewhere");
             fs::create_directory_symlink("elsewhere", v + "/.Trash-" + uid);
         }},
        {"the user's Trash belongs to someone else",
         [this](const std::string& v) {
             fs::create_directory(v + "/.Trash-" + uid);
             ASSERT_EQ(::chown((v + "/.Trash-" + uid).c_str(), 65534, 65534), 0);
         }},
        {"the volume is read-only",
         [](const std::string& v) {
             ASSERT_EQ(::mount(nullptr, v.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(onVolume([&] {
            c.prepare(vol);
            const TrashMove::Outcome outcome = moveNow(vol + "/dir/item");
            EXPECT_EQ(outcome.status, Status::crossesFileSystems);
            EXPECT_EQ(contents(vol + "/dir/item"), "item");
            if (fs::exists(vol + "/elsewhere")) {
                EXPECT_TRUE(entries(vol + "/elsewhere").empty());
            }
        }));
    }
    EXPECT_TRUE(homeTrashIsEmpty());
}

// A folder of the volume's Trash that is a bind mount of another folder of the volume (the
// same device number as its parent): the move neither drops the item there nor closes that
// folder to others. The user's own Trash is then refused, the mount point named; a shared
// ".Trash" or ".Trash/$uid" that is one is passed over for ".Trash-$uid".
TEST_F(TrashMoveVolumeTest, AFolderOfTheVolumesTrashThatIsAMountPointIsNotUsed)
{
    const struct {
        const char* mounted; // relative to the volume; "$uid" for the user's id
        const char* trash;   // the Trash that takes the item; none: the move is refused
    } cases[] = {
        {".Trash-$uid", nullptr},
        {".Trash-$uid/files", nullptr},
        {".Trash-$uid/info", nullptr},
        {".Trash", ".Trash-$uid"},
        {".Trash/$uid", ".Trash-$uid"},
    };
    const auto withUid = [this](std::string path) {
        if (const size_t at = path.find("$uid"); at != std::string::npos)
            path.replace(at, 4, uid);
        return path;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mounted);
        const std::string mounted = vol + "/" + withUid(c.mounted);
        EXPECT_TRUE(onVolume([&] {
            // Sticky and open to all, as a shared Trash must be: a folder that passes every other check.
            fs::create_directories(vol + "/elsewhere");
            std::ofstream(vol + "/elsewhere/kept") << "kept";
            ASSERT_EQ(::chmod((vol + "/elsewhere").c_str(), 01777), 0);
            ASSERT_EQ(::chmod((vol + "/elsewhere/kept").c_str(), 0644), 0);
            fs::create_directories(mounted);
            if (fs::exists(vol + "/.Trash")) { // a shared Trash that is not sticky is never used
                ASSERT_EQ(::chmod((vol + "/.Trash").c_str(), 01777), 0);
            }
            ASSERT_TRUE(PrivateMounts::bind(vol + "/elsewhere", mounted));

            const TrashMove::Outcome outcome = moveNow(vol + "/dir/item");
            if (c.trash) {
                EXPECT_EQ(outcome.status, Status::moved);
                EXPECT_EQ(outcome.trash, vol + "/" + withUid(c.trash));
            } else {
                EXPECT_EQ(outcome.status, Status::trashIsMountPoint);
                EXPECT_EQ(outcome.trash, mounted);
                EXPECT_EQ(contents(vol + "/dir/item"), "item");
            }
            EXPECT_EQ(entries(vol + "/elsewhere"), std::vector<std::string>{"kept"});
            struct stat st;
            ASSERT_EQ(::stat((vol + "/elsewhere").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 01777u);
            ASSERT_EQ(::stat((vol + "/elsewhere/kept").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0644u);
        }));
    }
    EXPECT_TRUE(homeTrashIsEmpty());
}

TEST_F(TrashMoveVolumeTest, AMountPointIsNotMoved)
{
    tree.dir("mounted");
    EXPECT_TRUE(runInChild([&] {
        if (!PrivateMounts::enter() || !PrivateMounts::tmpfs(root + "/mounted"))
            return false;
        std::ofstream(root + "/mounted/inside") << "x";
        EXPECT_EQ(moveNow(root + "/mounted").status, Status::crossesFileSystems);
        EXPECT_TRUE(fs::exists(root + "/mounted/inside"));
        return true;
    }));
    EXPECT_TRUE(homeTrashIsEmpty());
}

TEST_F(TrashMoveVolumeTest, AFullDiskLeavesNeitherARecordNorAMove)
{
    EXPECT_TRUE(onVolume(
        [&] {
            const std::string trash = vol + "/.Trash-" + uid;
            fs::create_directories(trash + "/files");
            fs::create_directories(trash + "/info");
            // Fill every free block; new names still get an inode.
            const int fd = ::open((vol + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const std::string block(4096, 'f');
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            ::close(fd);
            const TrashMove::Outcome outcome = moveNow(vol + "/dir/item");
            EXPECT_EQ(outcome.status, Status::failed);
            EXPECT_EQ(outcome.error, ENOSPC);
            EXPECT_TRUE(entries(trash + "/info").empty());
            EXPECT_TRUE(entries(trash + "/files").empty());
            EXPECT_EQ(contents(vol + "/dir/item"), "item");
        },
        "size=256k"));
}

} // namespace
