/*
 * Checks which signals a scan model sends, and how its tree changes, when an item is moved to the
 * Trash or the Trash is emptied. In the first fixture the move stays pending until the test calls
 * finishTrash, so the state between confirmation and outcome can be examined and a failure can be
 * chosen. In the second, real files are deleted from the test's own Trash and settle lets the work
 * end. Logs are attached only after the scan has settled, which keeps the scan's signals out of
 * the expected sequences.
 */
#include "Session/ScanModel.h"
#include "Support/ScanModelTesting.h"

#include "Model/Localization.h"
#include "Access/UserTrash.h"
#include "Support/FixtureTree.h"
#include "Support/TestEnvironment.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using Log = std::vector<std::string>;

namespace {

// `folder` must not be null. The names come in the order of children(); the callers here expect a
// single name, so they do not depend on that order.
std::vector<std::string> childNames(const FileNode* folder)
{
    std::vector<std::string> names;
    for (const FileNode* child : folder->children())
        names.emplace_back(child->name());
    return names;
}

// Compares full paths, so callers pass folder.path(...) and not the relative name.
bool listsFile(const std::vector<LargeFile>& files, const std::string& path)
{
    return std::any_of(files.begin(), files.end(), [&](const LargeFile& f) { return f.path == path; });
}

class ScanModelTrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.file("keep/a/deep/target.bin", 20000);
        folder.file("keep/a/deep/other.bin", 5000);
        folder.file("keep/b.txt", 100);
        ASSERT_TRUE(scanToReady(model, folder.root()));
        settle();
    }

    // Looks in the model's present tree each time, so a test need not keep a node across a rescan;
    // null when the path is not there.
    const FileNode* node(std::string_view relative) const { return nodeAt(model.root().get(), relative); }

    // Asks for the item as the views do; the guard lets it pass.
    void request(const std::string& relative)
    {
        // A failed ASSERT here ends only this helper: the test is marked as failed but goes on
        // after the call.
        const FileNode* item = node(relative);
        ASSERT_TRUE(item) << relative;
        model.requestTrash(folder.path(relative));
        ASSERT_TRUE(model.trashRequest()) << model.errorMessage().value_or(QString()).toStdString();
    }

    // `workspace` refers into `services`, and `model` is built from it, so `services` has to come
    // first.
    TestServices services;
    RecordingWorkspace& workspace = services.workspace;
    HomeFolder folder;
    ScanModel model{services.make()};
};

} // namespace

TEST_F(ScanModelTrash, AConfirmedMoveTakesTheItemOutOfTheTreeAndLowersItsAncestors)
{
    // Selecting the moved item clears both parts of the selection before the version is published;
    // with another item selected only the version is.
    struct Case {
        std::string selected;
        Log published; // after the confirmation's "trashRequest"
    };
    const Case cases[] = {
        {"keep/a/deep/target.bin", {"selectedPath", "selectedNode", "version"}},
        {"keep/b.txt", {"version"}}, // another item's selection survives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // The pending move leaves the file on disk, so a new scan brings back the target that the
        // previous case took out of the tree.
        model.rescan();
        settle();
        const std::string target = folder.path("keep/a/deep/target.bin");
        // Read from the tree and not assumed to be 20000, so the test holds whether the scan
        // counts bytes written or space taken on disk.
        const int64_t size = node("keep/a/deep/target.bin")->size;
        // The empty path is the scanned folder itself. Each of the four must lose the target's
        // size and one file: "keep/a/deep" goes from two files to one.
        const char* ancestors[] = {"", "keep", "keep/a", "keep/a/deep"};
        std::vector<std::pair<int64_t, int32_t>> before;
        for (const char* ancestor : ancestors)
            before.emplace_back(node(ancestor)->size, node(ancestor)->fileCount);
        // Asking before the move also fills the cache, so a list that was not renewed would be
        // caught at the end.
        ASSERT_TRUE(listsFile(model.largestFiles(), target));
        model.setSelectedPath(folder.path(c.selected));
        model.setSelectedNode(node(c.selected));
        const int64_t version = model.version();

        request("keep/a/deep/target.bin");
        // Made after the selection and the request, whose own signals would otherwise come first
        // in the log.
        SignalLog log(model);
        model.confirmTrash();
        // The confirmation only clears the request and hands the path over; the tree is not
        // touched until the move has ended.
        EXPECT_EQ(log.entries, Log{"trashRequest"});
        EXPECT_FALSE(model.trashRequest());
        EXPECT_EQ(workspace.trashed.back().toStdString(), target);

        // Without a text the move ends as a success; the failure test below passes one.
        ASSERT_TRUE(workspace.finishTrash());
        Log expected{"trashRequest"};
        expected.insert(expected.end(), c.published.begin(), c.published.end());
        EXPECT_EQ(log.entries, expected);
        EXPECT_EQ(model.version(), version + 1);
        EXPECT_EQ(childNames(node("keep/a/deep")), std::vector<std::string>{"other.bin"});
        for (size_t i = 0; i < std::size(ancestors); ++i) {
            SCOPED_TRACE(ancestors[i]);
            EXPECT_EQ(node(ancestors[i])->size, before[i].first - size);
            EXPECT_EQ(node(ancestors[i])->fileCount, before[i].second - 1);
        }
        EXPECT_TRUE(totalsAddUp(model.root().get()));
        EXPECT_FALSE(listsFile(model.largestFiles(), target)); // the cache follows the version
    }
}

// The insights of the displayed folder are worked out on idle turns; a move confirmed while
// they are under way starts them again on the patched tree.
TEST_F(ScanModelTrash, AMoveWhileTheInsightsAreWorkedOutStartsThemAgainOnThePatchedTree)
{
    const std::string target = folder.path("keep/a/deep/target.bin");
    // The new focus discards the finished insights. Their idle turns need the event loop, which
    // the wait further down runs.
    model.open(node("keep"), folder.path("keep"));
    ASSERT_FALSE(model.insightsReady()) << "a new focus, not yet walked";
    request("keep/a/deep/target.bin");
    model.confirmTrash();
    ASSERT_TRUE(workspace.finishTrash());
    EXPECT_FALSE(model.insightsReady());

    ASSERT_TRUE(QTest::qWaitFor([&] { return model.insightsReady(); }, 5000));
    const auto largest = model.largestFiles();
    EXPECT_FALSE(listsFile(largest, target));
    // Finding the remaining file shows that the list was really worked out again, and is not just
    // empty.
    EXPECT_TRUE(listsFile(largest, folder.path("keep/a/deep/other.bin")));
}

TEST_F(ScanModelTrash, WithoutARequestNothingHappens)
{
    // Not even a signal is expected: clearing a request that is not there must not be announced.
    SignalLog log(model);
    model.confirmTrash();
    model.confirmEmptyTrash();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(workspace.trashed.empty());
}

TEST_F(ScanModelTrash, TheGuardsRefusalAtConfirmationBecomesTheErrorMessage)
{
    struct Case {
        const char* what;
        std::function<void()> request; // then whatever changes before the confirmation
        const char* reason;
    };
    const Case cases[] = {
        {"gone since the request",
         [&] {
             request("keep/b.txt");
             // Removed only once the request has been accepted, so it is the confirmation that
             // finds it missing. The node stays in the tree, since a refusal does not patch it.
             std::filesystem::remove(folder.path("keep/b.txt"));
         },
         "Cet élément n'existe plus sur le disque."},
        // No view asks for it; the guard at the confirmation has the last word all the same.
        {"the scanned folder itself, asked for by hand",
         [&] {
             // Setting the request directly goes round the checks of requestTrash, which leaves
             // the confirmation as the only one to refuse.
             model.setTrashRequest(
                 TrashRequest{QUuid::createUuid(), folder.root(), QStringLiteral("item"), 0, true, ItemIdentity{}, {}});
         },
         "C'est le dossier analysé lui-même. Remontez d'un niveau pour le supprimer depuis le Finder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t version = model.version();
        c.request();
        SignalLog log(model);
        model.confirmTrash();
        // The request is cleared before the message appears, and no "version" follows because the
        // tree is unchanged.
        EXPECT_EQ(log.entries, (Log{"trashRequest", "errorMessage"}));
        EXPECT_EQ(model.errorMessage(), translated(QString::fromUtf8(c.reason)));
        EXPECT_TRUE(workspace.trashed.empty());
        EXPECT_EQ(model.version(), version);
    }
}

TEST_F(ScanModelTrash, AFailedMoveShowsTheSystemsWordsAndLeavesTheTree)
{
    const int64_t version = model.version();
    const int64_t rootSize = model.root()->size;
    request("keep/b.txt");
    model.confirmTrash();
    const QString systemText = QStringLiteral("Permission non accordée");
    // The text makes the move end as a failure, and the model must show it word for word.
    ASSERT_TRUE(workspace.finishTrash(systemText));
    EXPECT_EQ(model.errorMessage(), systemText);
    EXPECT_NE(node("keep/b.txt"), nullptr);
    EXPECT_EQ(model.root()->size, rootSize);
    EXPECT_EQ(model.version(), version);
}

// The move asks the guard once more on its worker, about the folder it holds: what a
// folder swapped for a link would lead to is refused there.
TEST_F(ScanModelTrash, TheWorkerJudgesWithTheGuardAndTheScannedFolder)
{
    request("keep/b.txt");
    model.confirmTrash();
    // finishTrash is not called: the move stays pending and the test calls its judge directly.
    ASSERT_EQ(workspace.judges.size(), 1u);
    const Workspace::TrashJudge& judge = workspace.judges.back();
    // The judge words its refusal in the current language, so French is set for the length of the
    // call. No value means that the location may go.
    const auto french = [&](const std::string& location) {
        return Localizer::shared().withTemporaryLanguage(Language::french, [&] { return judge(location); });
    };
    EXPECT_EQ(french(folder.path("keep/b.txt")), std::nullopt);
    EXPECT_TRUE(french("/etc/passwd").value_or(QString()).startsWith(QStringLiteral("« /etc/passwd » appartient")));
    // Differs from the key used in the confirmation test above: the French text shown to the user
    // need not be the same as its key.
    EXPECT_EQ(french(folder.root()), QString::fromUtf8("C'est le dossier analysé lui-même. Remontez d'un niveau "
                                                        "pour le supprimer depuis le gestionnaire de fichiers."));
}

namespace {

// An entry of the Trash that resists deletion: an immutable file inside it, where the
// attribute can be set.
class StuckEntry {
public:
    explicit StuckEntry(const std::string& folder)
        : inner_(folder + "/inner")
    {
        // The file has to be written before the attribute is set, since an immutable file can no
        // longer be written, renamed or deleted, even by root.
        std::filesystem::create_directories(folder);
        std::ofstream(inner_) << "held";
        immutable_ = chattr("+i", inner_);
    }
    // The attribute must be gone before the fixture removes the Trash. An entry local to the test
    // body is destroyed before the fixture, which gives that order.
    ~StuckEntry()
    {
        if (immutable_)
            chattr("-i", inner_);
    }
    // Setting the attribute needs both the privilege and a file system that supports it, so a test
    // asks here and skips when it is missing.
    bool resists() const { return immutable_; }

private:
    std::string inner_;
    bool immutable_ = false;
};

class ScanModelEmptyTrash : public ::testing::Test {
protected:
    // Emptied before and after, as the tests of this fixture share one Trash path and an earlier
    // run may have left something in it.
    ScanModelEmptyTrash() { std::filesystem::remove_all(trash); }
    ~ScanModelEmptyTrash() override { std::filesystem::remove_all(trash); }

    void put(const std::string& relative, size_t bytes) const
    {
        const std::filesystem::path path = trash + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << std::string(bytes, 'k');
    }

    void confirm(ScanModel& model) const
    {
        // The figures are fixed and need not match the Trash: the last test confirms with them
        // while it holds a single file of 3000 bytes.
        model.setEmptyTrashRequest(EmptyTrashRequest{QUuid::createUuid(), 3, 8000});
        model.confirmEmptyTrash();
    }

    // The test's own Trash, whatever the environment says: the emptying runs only once
    // the code under test agrees on it.
    void SetUp() override { ASSERT_EQ(UserTrash::folder(), trash) << "not the test's own Trash"; }

    const std::string trash = TestEnvironment::dataFolder().toStdString() + "/Trash";
    TestServices services;
};

} // namespace

TEST_F(ScanModelEmptyTrash, OnlyWhatWasDeletedLeavesTheTree)
{
    put("files/one", 3000);
    put("files/two/inner.bin", 5000);
    for (const char* name : {"one", "two", "stuck"})
        put(std::string("info/") + name + ".trashinfo", 60);
    const StuckEntry stuck(trash + "/files/stuck");
    if (!stuck.resists())
        GTEST_SKIP() << "nothing can make an entry resist deletion here";

    // Made here and not in the fixture, because the scan must come after the Trash has been
    // filled.
    ScanModel model(services.make());
    // The scanned folder is the parent of the Trash, which puts the entries in the tree under
    // "Trash/...".
    ASSERT_TRUE(scanToReady(model, TestEnvironment::dataFolder().toStdString()));
    settle();
    // Kept across the emptying: the checks at the end read this same tree, which is patched in
    // place.
    const FileNode* root = model.root().get();
    ASSERT_NE(nodeAt(root, "Trash/files/one"), nullptr);
    model.setSelectedPath(trash + "/files/one");
    model.setSelectedNode(nodeAt(root, "Trash/files/one"));
    const int64_t version = model.version();

    SignalLog log(model);
    confirm(model);
    // The first "emptyTrashRequest" comes from the helper setting the request, the second from the
    // confirmation clearing it.
    EXPECT_EQ(log.entries, (Log{"emptyTrashRequest", "emptyTrashRequest", "isEmptyingTrash"}));
    EXPECT_TRUE(model.isEmptyingTrash());
    confirm(model); // ignored while emptying: its request stays
    EXPECT_TRUE(model.emptyTrashRequest());

    // The ignored confirmation has logged its request too; clearing leaves only what the end of
    // the emptying sends.
    log.entries.clear();
    settle();
    // The version comes last, so whoever reacts to it finds the flag, the message and the
    // selection already up to date.
    EXPECT_EQ(log.entries, (Log{"isEmptyingTrash", "errorMessage", "selectedPath", "selectedNode", "version"}));
    EXPECT_FALSE(model.isEmptyingTrash());
    ASSERT_TRUE(model.errorMessage());
    // Only the end of the message is compared: the path of what resisted, relative to "files", and
    // the reason.
    const QString resisted =
        ": stuck/inner (" + translated(QStringLiteral("verrouillé par son attribut immuable")) + ").";
    EXPECT_TRUE(model.errorMessage()->endsWith(resisted)) << model.errorMessage()->toStdString();
    EXPECT_EQ(childNames(nodeAt(root, "Trash/files")), std::vector<std::string>{"stuck"});
    // A .trashinfo goes only with its entry: those of "one" and "two" are gone, while that of
    // "stuck" stays because its entry does.
    EXPECT_EQ(childNames(nodeAt(root, "Trash/info")), std::vector<std::string>{"stuck.trashinfo"});
    EXPECT_TRUE(totalsAddUp(root));
    // Several entries left the tree, but they are published as one step.
    EXPECT_EQ(model.version(), version + 1);
}

TEST_F(ScanModelEmptyTrash, AScanWithoutTheTrashIsLeftAsItWas)
{
    put("files/one", 3000);
    put("info/one.trashinfo", 60);
    HomeFolder folder;
    folder.file("a.txt", 10);
    ScanModel model(services.make());
    ASSERT_TRUE(scanToReady(model, folder.root()));
    settle();

    SignalLog log(model);
    confirm(model);
    settle();
    // The flag goes up and down again, with no "version" between or after, as the scanned tree
    // holds nothing that was deleted.
    EXPECT_EQ(log.entries, (Log{"emptyTrashRequest", "emptyTrashRequest", "isEmptyingTrash", "isEmptyingTrash"}));
    EXPECT_FALSE(model.errorMessage()); // nothing failed
    EXPECT_FALSE(std::filesystem::exists(trash + "/files/one"));
    // Still the number the first scan gave.
    EXPECT_EQ(model.version(), 1);
}
