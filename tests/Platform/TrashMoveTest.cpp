/*
 * Checks a move to the Trash from end to end on real files: where the item lands, what its record
 * says, and what is left behind when the move is refused or fails. Most tests build a small
 * fixture, confirm an item, run the move directly and then read the files and info folders of the
 * Trash. Several of them change ownership or give up privileges, so they depend on being run as
 * root. Each test starts from the Trash path set in SetUp and removes that tree at the end.
 */
#include "Platform/TrashMove.h"

#include "Platform/TrashFolder.h"
#include "Platform/TrashMoveTesting.h"
#include "Support/FixtureTree.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace TrashMoveTesting;
using TrashMove::Status;

namespace {

// Items in a fixture, moved into the Trash of the test's own data folder; both on the same
// file system, so the home Trash takes them.
class TrashMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records and the judge are given real locations, so the expected paths must be built from
        // a root with its links resolved.
        root = fs::canonical(tree.root()).string();
        trash = TrashFolder::homePath();
        // A fatal failure here keeps the test body from running, so no item is moved into a Trash
        // outside the test's data folder.
        ASSERT_EQ(trash, QDir(TestEnvironment::dataFolder()).filePath("Trash").toStdString());
    }
    void TearDown() override { removeTree(trash); }

    // Without a name this is the folder itself, with no trailing slash.
    std::string files(const std::string& name = {}) const { return trash + "/files" + (name.empty() ? "" : "/" + name); }
    std::string info(const std::string& name) const { return trash + "/info/" + name + ".trashinfo"; }

    // lstat does not follow links, so a link counts even when it leads nowhere. The moved "link"
    // needs this: its relative target "target.txt" does not exist inside the Trash.
    static bool exists(const std::string& path)
    {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0;
    }

    FixtureTree tree;
    std::string root;
    std::string trash;
};

TEST_F(TrashMoveTest, ItemsLandInFilesWithARecordOfWhereTheyWere)
{
    tree.file("folder/inner/deep.txt", 100);
    tree.file("target.txt");
    tree.symlink("target.txt", "link");
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"a file", "plain.txt"},
        {"a folder with contents", "folder"},
        {"a symbolic link, moved as a link", "link"},
        {"a name with a newline", "two\nlines"},
        {"a name with percent signs and spaces", "100 % sure%41"},
        {"a name that is not UTF-8", "caf\xe9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder and the link were made above with their special contents; the other names get
        // a plain file here.
        if (!exists(tree.path(c.name)))
            tree.file(c.name, 10);
        const std::string location = root + "/" + c.name;
        const std::time_t before = std::time(nullptr);
        std::string judged;
        // The second argument receives the location that the judge was asked about, which must be
        // the real one.
        const TrashMove::Outcome outcome = moveNow(tree.path(c.name), &judged);
        ASSERT_EQ(outcome.status, Status::moved) << outcome.error;
        EXPECT_EQ(outcome.trashedAs, c.name);
        EXPECT_EQ(judged, location);
        EXPECT_FALSE(exists(location));
        EXPECT_TRUE(exists(files(c.name)));
        const std::optional<Record> record = readRecord(info(c.name));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->path, location);
        // The date in a record has whole seconds only, so it is checked against a window around
        // the move and not for an exact value.
        EXPECT_GE(record->deleted, before - 1);
        EXPECT_LE(record->deleted, std::time(nullptr));
    }
    // Looks below the moved folder: its contents must have travelled with it.
    EXPECT_EQ(contents(files("folder/inner/deep.txt"))->size(), 100u);
    EXPECT_TRUE(exists(tree.path("target.txt"))); // the link went, not what it points to
}

TEST_F(TrashMoveTest, TwoItemsOfTheSameNameBothLandWithTheirOwnRecords)
{
    tree.file("a/notes.txt", 1);
    tree.file("b/notes.txt", 2);
    tree.file("c/notes.txt", 3);
    for (const char* folder : {"a", "b", "c"})
        ASSERT_EQ(moveNow(tree.path(folder) + "/notes.txt").status, Status::moved);

    // The digits sort before the "t" of "txt", so the numbered names come ahead of the plain one.
    EXPECT_EQ(entries(files()), (std::vector<std::string>{"notes.2.txt", "notes.3.txt", "notes.txt"}));
    const struct {
        const char* name;
        const char* folder;
        // The sizes tell the three files apart: the move from "a" came first and kept the name,
        // then "b" took 2 and "c" took 3.
        size_t size;
    } expected[] = {{"notes.txt", "a", 1}, {"notes.2.txt", "b", 2}, {"notes.3.txt", "c", 3}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(readRecord(info(e.name))->path, root + "/" + e.folder + "/notes.txt");
        EXPECT_EQ(contents(files(e.name))->size(), e.size);
    }
}

TEST_F(TrashMoveTest, AnEntryOfFilesWithoutARecordIsNeverReplaced)
{
    // Left by another program or a move that was killed midway.
    fs::create_directories(files("kept.txt.d"));
    {
        std::ofstream(files("kept.txt")) << "older";
    }
    tree.file("kept.txt", 5);
    tree.dir("kept.txt.d");
    // A plain rename would silently replace the older file, and also the older folder because it
    // is empty. Both kinds must therefore be tried.
    for (const char* name : {"kept.txt", "kept.txt.d"}) {
        SCOPED_TRACE(name);
        const TrashMove::Outcome outcome = moveNow(tree.path(name));
        ASSERT_EQ(outcome.status, Status::moved);
        EXPECT_NE(outcome.trashedAs, name);
        // The name that was already taken must not end up with a record, which would attribute the
        // older entry to this item's location.
        EXPECT_FALSE(exists(info(name)));
        EXPECT_TRUE(readRecord(info(outcome.trashedAs)));
    }
    EXPECT_EQ(contents(files("kept.txt")), "older");
}

TEST_F(TrashMoveTest, MissingTrashFoldersAreCreatedForTheUserAlone)
{
    const std::vector<std::vector<std::string>> cases = {
        {}, {"Trash"}, {"Trash", "Trash/files"}, {"Trash", "Trash/info"}};
    const std::string data = TestEnvironment::dataFolder().toStdString();
    for (const std::vector<std::string>& present : cases) {
        SCOPED_TRACE(present.size());
        removeTree(trash);
        for (const std::string& part : present)
            fs::create_directory(data + "/" + part);
        tree.file("item");
        ASSERT_EQ(moveNow(tree.path("item")).status, Status::moved);
        for (const std::string part : {"Trash", "Trash/files", "Trash/info"}) {
            struct stat st;
            ASSERT_EQ(::lstat((data + "/" + part).c_str(), &st), 0) << part;
            // The folders made by the test get their mode from the umask, so only those the move
            // had to create are checked. The mask 07777 also covers the set-id and sticky bits.
            if (std::ranges::find(present, part) == present.end()) {
                EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
            }
        }
    }
}

// Others could read or take what a Trash open to them holds: it is closed to them first.
TEST_F(TrashMoveTest, ATrashFolderOfTheUsersOwnOpenToOthersIsClosedToThemFirst)
{
    for (const std::string part : {"", "/files", "/info"}) {
        fs::create_directories(trash + part);
        // The mode is set separately because the umask limits what create_directories gives.
        ASSERT_EQ(::chmod((trash + part).c_str(), 0777), 0);
    }
    tree.file("item");
    ASSERT_EQ(moveNow(tree.path("item")).status, Status::moved);
    for (const std::string part : {"", "/files", "/info"}) {
        struct stat st;
        ASSERT_EQ(::stat((trash + part).c_str(), &st), 0);
        // All three levels must be closed: starting from 0777, each has to end at 0700.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
    }
}

TEST_F(TrashMoveTest, ATrashFolderThatIsNotTheUsersOwnIsNotUsed)
{
    tree.dir("decoy");
    tree.file("item", 4);
    const struct {
        const char* what;
        const char* part; // relative to the Trash; "" for the Trash itself
        bool link;        // a link to the decoy; otherwise a folder owned by someone else
    } cases[] = {
        {"the Trash is a link", "", true},
        {"files/ is a link", "files", true},
        {"info/ is a link", "info", true},
        {"files/ belongs to another user", "files", false},
        {"the Trash belongs to another user", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeTree(trash);
        // Makes the whole path first, so that the parent exists in each case. When the Trash
        // itself is the odd part, it is then removed while still empty and replaced by a link or
        // by a new folder.
        fs::create_directories(trash);
        const std::string part = *c.part ? trash + "/" + c.part : trash;
        if (*c.part == '\0')
            fs::remove(trash);
        if (c.link) {
            fs::create_directory_symlink(tree.path("decoy"), part);
        } else {
            fs::create_directories(part);
            // Any user other than the one running the test would do; giving a folder away takes
            // root's privileges.
            ASSERT_EQ(::chown(part.c_str(), 65534, 65534), 0);
        }
        const TrashMove::Outcome outcome = moveNow(tree.path("item"));
        EXPECT_EQ(outcome.status, Status::noTrash);
        // No system call failed here: the folder is turned down for what it is, so there is no
        // error number to pass on.
        EXPECT_EQ(outcome.error, 0);
        EXPECT_EQ(outcome.trash, trash);
        EXPECT_TRUE(exists(tree.path("item")));
        // Nothing may have been written through the link, neither an item nor a record.
        EXPECT_TRUE(entries(tree.path("decoy")).empty());
        // Removes the link alone: fs::remove does not follow it, so the decoy stays for the next
        // case.
        if (c.link)
            fs::remove(part);
    }
}

TEST_F(TrashMoveTest, AnItemGoneOrNamedOddlyIsNotMoved)
{
    tree.file("here/item");
    EXPECT_EQ(moveNow(tree.path("here/none")).status, Status::missing);
    // Here the folder that should hold the item is missing too, and the answer is the same.
    EXPECT_EQ(moveNow(tree.path("gone/item")).status, Status::missing);
    // A way that is not names below the scanned folder reaches nothing.
    ScannedItem odd = confirm(root + "/here/item", root);
    for (const char* way : {"here/.", "here/..", "here/../here/item", "./here/item", "", "/"}) {
        // Only the way is changed; the rest still describes a real, confirmed item. Even
        // "here/../here/item", which would lead back to that item, gives EINVAL, so the parts of
        // the way are judged and not the place they reach.
        odd.relative = way;
        const TrashMove::Outcome outcome = TrashMove::run(odd, {});
        EXPECT_EQ(outcome.status, Status::failed) << way;
        EXPECT_EQ(outcome.error, EINVAL) << way;
    }
    // Gone between the confirmation and the move.
    const ScannedItem confirmed = confirm(tree.path("here/item"));
    // The confirmation already holds what was seen of the item, so the move has to notice by
    // itself that the item is gone.
    fs::remove(tree.path("here/item"));
    EXPECT_EQ(TrashMove::run(confirmed, {}).status, Status::missing);
    EXPECT_TRUE(entries(files()).empty());
}

TEST_F(TrashMoveTest, TheJudgeDecidesOnTheRealLocationAndItsNoStopsTheMove)
{
    // The scan was given a link: what it recorded, and the judge hears, is where it leads.
    tree.file("real/item");
    tree.symlink("real", "through");
    std::string judged;
    // Both the item and the scanned folder are given through the link "through", while the judge
    // must hear the path under "real".
    const TrashMove::Outcome outcome = TrashMove::run(confirm(tree.path("through/item"), tree.path("through")),
                                                      [&](const std::string& location) {
                                                          judged = location;
                                                          // A string is a refusal, and its text comes back
                                                          // unchanged in the outcome.
                                                          return std::optional<QString>(QStringLiteral("non"));
                                                      });
    EXPECT_EQ(outcome.status, Status::refused);
    EXPECT_EQ(outcome.refusal, QStringLiteral("non"));
    EXPECT_EQ(judged, root + "/real/item");
    EXPECT_TRUE(exists(tree.path("real/item")));
    // A refused item leaves no record behind.
    EXPECT_TRUE(entries(trash + "/info").empty());
}

TEST_F(TrashMoveTest, ARenameThatFailsTakesItsRecordBack)
{
    // The folder is closed to writing below, and taking a name out of a folder needs write
    // permission on it. The rename therefore fails, although the item can be reached.
    tree.file("closed/item");
    ::chmod(tree.root().c_str(), 0755);
    ::chmod(tree.path("closed").c_str(), 0555);
    // This folder lies in the same tree as the item and is given to user 65534, so the Trash can
    // be created and the record written before the rename fails.
    const std::string data = tree.path("data");
    fs::create_directories(data);
    ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
    // Root may rename anything: the move runs in a child that gives up its privileges.
    const bool ok = runInChild([&] {
        // The environment is set before the move looks for its Trash, and the group is dropped
        // before the user, since setgid would no longer be permitted afterwards.
        if (::setenv("XDG_DATA_HOME", data.c_str(), 1) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return false;
        const TrashMove::Outcome outcome = moveNow(tree.path("closed/item"));
        EXPECT_EQ(outcome.status, Status::failed);
        EXPECT_EQ(outcome.error, EACCES);
        // The record is gone again: left in place, it would describe an item that is still where
        // it was.
        EXPECT_EQ(entries(data + "/Trash/info"), std::vector<std::string>{});
        EXPECT_TRUE(exists(tree.path("closed/item")));
        return true;
    });
    ::chmod(tree.path("closed").c_str(), 0755);
    // False when the child could not drop its privileges, so the test does not pass without having
    // tried the move.
    EXPECT_TRUE(ok);
}

} // namespace
