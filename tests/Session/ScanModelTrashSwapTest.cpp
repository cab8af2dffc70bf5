/*
 * Scans a small fixture, changes one thing on disk at a chosen moment, and checks that the model
 * refuses the move with the expected message and that nothing left the fixture. A table supplies
 * the change as a function together with its moment, and one parameterised body runs every row.
 * The scan must be complete before the change, since the refusals rest on a comparison with what
 * was scanned. A separate test changes nothing and follows an accepted move to the Trash and out
 * of the tree.
 */
#include "Session/ScanModel.h"
#include "Support/ScanModelTesting.h"

#include "Model/Localization.h"
#include "Platform/TrashFolder.h"
#include "Support/CaseName.h"
#include "Support/FixtureTree.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Before the request, requestTrash itself has to refuse. Before the confirmation, the request must
// first be accepted, so that confirmTrash is what refuses.
enum class When { beforeTheRequest, beforeTheConfirmation };

// Someone who may write in "shared" swaps something on the way to a file there, or the
// scanned folder itself, for a link or for the user's own folder, so that the same path
// leads to the user's own "Documents".
struct Swap {
    const char* what;
    const char* scanned; // below the fixture; "" for the fixture itself
    const char* item;    // below the fixture
    std::function<void(const HomeFolder&)> swap;
    When when;
    const char* refusal; // "%@" stands for the item's path
};

void PrintTo(const Swap& s, std::ostream* out) { *out << s.what; }

// Two real folders trade places in one step, as renameat2 does it.
void exchange(const HomeFolder& folder, const std::string& a, const std::string& b)
{
    // RENAME_EXCHANGE needs both names to exist and never leaves either one missing in between.
    ASSERT_EQ(::renameat2(AT_FDCWD, folder.path(a).c_str(), AT_FDCWD, folder.path(b).c_str(), RENAME_EXCHANGE), 0);
}

// The original stays beside the link, as "shared/dir.away" for "shared/dir", because the name must
// be free before the link can take it. Callers pass an absolute target, so the link leads there
// wherever it lies.
void linkInPlace(const HomeFolder& folder, const std::string& part, const std::string& target)
{
    fs::rename(folder.path(part), folder.path(part + ".away"));
    fs::create_directory_symlink(target, folder.path(part));
}

// These texts are keys for translated(), which the test applies before comparing, so they must
// match the model's keys to the letter.
const char* const linkOnTheWay = "Le chemin de « %@ » passe désormais par un lien symbolique ou par un élément qui "
                                 "n'est plus un dossier. Korvex ne suit aucun lien pour mettre à la corbeille : "
                                 "relancez l'analyse.";
const char* const changedSinceScan =
    "« %@ » a changé depuis l'analyse : ce n'est plus l'élément que Korvex a mesuré. Relancez l'analyse.";
const char* const scanReplaced =
    "Le dossier analysé n'est plus celui de l'analyse : il a été remplacé ou déplacé. Relancez l'analyse.";

// The refusal depends on what the path meets. A link above the item gives linkOnTheWay; a real
// object other than the scanned one, or a link in the item's own place, gives changedSinceScan; a
// change of the scanned folder itself gives scanReplaced.
const Swap swaps[] = {
    {"a folder on the way linked before the request", "", "shared/dir/thesis.txt",
     [](const HomeFolder& f) { linkInPlace(f, "shared/dir", f.path("Documents")); }, When::beforeTheRequest,
     linkOnTheWay},
    {"a folder on the way linked before the confirmation", "", "shared/dir/thesis.txt",
     [](const HomeFolder& f) { linkInPlace(f, "shared/dir", f.path("Documents")); }, When::beforeTheConfirmation,
     linkOnTheWay},
    {"the item, a folder, linked before the request", "", "shared/dir",
     [](const HomeFolder& f) { linkInPlace(f, "shared/dir", f.path("Documents")); }, When::beforeTheRequest,
     changedSinceScan},
    {"the item, a file, made a folder before the request", "", "shared/dir/thesis.txt",
     [](const HomeFolder& f) {
         // The path still exists afterwards, but leads to a folder where the scan saw a file.
         fs::rename(f.path("shared/dir/thesis.txt"), f.path("shared/dir/thesis.away"));
         fs::create_directory(f.path("shared/dir/thesis.txt"));
     },
     When::beforeTheRequest, changedSinceScan},
    {"a folder on the way exchanged with the user's own before the request", "", "shared/dir/thesis.txt",
     [](const HomeFolder& f) { exchange(f, "shared/dir", "Documents"); }, When::beforeTheRequest, changedSinceScan},
    {"a folder on the way exchanged with the user's own before the confirmation", "", "shared/dir/thesis.txt",
     [](const HomeFolder& f) { exchange(f, "shared/dir", "Documents"); }, When::beforeTheConfirmation,
     changedSinceScan},
    {"the item, a folder, exchanged with the user's own before the confirmation", "", "shared/dir",
     [](const HomeFolder& f) { exchange(f, "shared/dir", "Documents"); }, When::beforeTheConfirmation,
     changedSinceScan},
    {"the scanned folder linked to the home before the request", "shared/proj", "shared/proj/Documents/thesis.txt",
     [](const HomeFolder& f) { linkInPlace(f, "shared/proj", f.root()); }, When::beforeTheRequest, scanReplaced},
    {"the scanned folder linked to the home before the confirmation", "shared/proj",
     "shared/proj/Documents/thesis.txt", [](const HomeFolder& f) { linkInPlace(f, "shared/proj", f.root()); },
     When::beforeTheConfirmation, scanReplaced},
    {"the scanned folder replaced by another before the confirmation", "shared/proj",
     "shared/proj/Documents/thesis.txt",
     [](const HomeFolder& f) {
         // The twin holds a file at the same relative path with the same text, so neither a
         // missing item nor its contents can give the change away.
         fs::rename(f.path("shared/proj"), f.path("shared/proj.away"));
         fs::rename(f.path("shared/twin"), f.path("shared/proj"));
     },
     When::beforeTheConfirmation, scanReplaced},
    {"the item replaced by another file before the confirmation", "", "shared/dir/thesis.txt",
     [](const HomeFolder& f) {
         // The first file is renamed and not deleted: its inode stays in use, so the new file
         // cannot be given the same number.
         fs::rename(f.path("shared/dir/thesis.txt"), f.path("shared/dir/thesis.away"));
         std::ofstream(f.path("shared/dir/thesis.txt")) << "another";
     },
     When::beforeTheConfirmation, "« %@ » a été remplacé depuis votre demande : rien n'a été mis à la corbeille."},
};

class ScanModelTrashSwap : public testing::TestWithParam<Swap> {
protected:
    void SetUp() override
    {
        // Each path that a row asks for starts with "decoy" as its text, and only the user's file
        // says "own", so the contents tell whose file is found later.
        for (const char* decoy : {"shared/dir/thesis.txt", "shared/proj/Documents/thesis.txt",
                                  "shared/twin/Documents/thesis.txt"})
            write(decoy, "decoy");
        write("Documents/thesis.txt", "own");
        // With real moves, a refusal that failed to come would show on disk.
        services.workspace.movesForReal = true;
    }
    // The Trash has one path for all these tests; an item left there would make the next check for
    // an empty Trash fail.
    void TearDown() override { removeTree(TrashFolder::homePath()); }

    void write(const std::string& relative, const std::string& text) const
    {
        folder.dir(fs::path(relative).parent_path().string());
        std::ofstream(folder.path(relative)) << text;
    }

    // The user's own file is still in the fixture, wherever an exchange put it, and nothing
    // reached the Trash.
    void expectNothingMoved() const
    {
        // The iterator does not enter linked folders. With "shared/dir" linked to "Documents", the
        // user's file can be reached by two paths but is counted once.
        int own = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder.root()))
            own += entry.is_regular_file() && fileContents(entry.path().string()) == "own";
        EXPECT_EQ(own, 1);
        const std::string trashed = TrashFolder::homePath() + "/files";
        // The Trash may not have been created at all, which is as good as empty.
        EXPECT_TRUE(!fs::exists(trashed) || fs::is_empty(trashed));
        EXPECT_TRUE(services.workspace.trashed.empty());
    }

    // The order matters: the model is built from the services, and is destroyed before them and
    // before the folder.
    TestServices services;
    HomeFolder folder;
    ScanModel model{services.make()};
};

TEST_P(ScanModelTrashSwap, NothingButTheRequestedObjectEverMoves)
{
    const Swap& s = GetParam();
    // An empty `scanned` takes root() as it is; path("") would add a slash at the end.
    ASSERT_TRUE(scanToReady(model, *s.scanned ? folder.path(s.scanned) : folder.root()));
    settle();
    const std::string item = folder.path(s.item);
    if (s.when == When::beforeTheRequest)
        s.swap(folder);
    model.requestTrash(item);
    if (s.when == When::beforeTheConfirmation) {
        ASSERT_TRUE(model.trashRequest()) << model.errorMessage().value_or(QString()).toStdString();
        s.swap(folder);
        model.confirmTrash();
    }
    // Holds for both moments: a refused request leaves nothing pending, and a confirmation uses
    // its request up even when it is refused.
    EXPECT_FALSE(model.trashRequest());
    // The path goes in after the translation, because the key is looked up with "%@" still in it.
    const QString expected =
        translated(QString::fromUtf8(s.refusal)).replace(QLatin1String("%@"), QString::fromStdString(item));
    EXPECT_EQ(model.errorMessage().value_or(QString()).toStdString(), expected.toStdString());
    // A move started by mistake gets the time to finish, so that the check below would see it.
    settle();
    expectNothingMoved();
}

INSTANTIATE_TEST_SUITE_P(Swaps, ScanModelTrashSwap, testing::ValuesIn(swaps),
                         [](const auto& info) { return caseName(info.param.what); });

// The window's own road, for real: asked for, confirmed, moved by the Trash move, and gone
// from the tree.
TEST_F(ScanModelTrashSwap, TheRequestedObjectGoesToTheTrashAndLeavesTheTree)
{
    ASSERT_TRUE(scanToReady(model, folder.root()));
    settle();
    const std::string item = folder.path("shared/dir/thesis.txt");
    const int64_t version = model.version();
    model.requestTrash(item);
    ASSERT_TRUE(model.trashRequest());
    model.confirmTrash();
    // Success shows as a new version and failure as a message; waiting for either keeps a failed
    // move from using up the whole timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.version() != version || model.errorMessage(); }, 10000));
    EXPECT_EQ(model.errorMessage(), std::nullopt);
    EXPECT_EQ(nodeAt(model.root().get(), "shared/dir/thesis.txt"), nullptr);
    EXPECT_TRUE(totalsAddUp(model.root().get()));
    EXPECT_EQ(fileContents(TrashFolder::homePath() + "/files/thesis.txt"), "decoy");
    EXPECT_FALSE(fs::exists(item));
    EXPECT_EQ(fileContents(folder.path("Documents/thesis.txt")), "own");
    // The worker judged where the kernel says the item lay.
    ASSERT_EQ(services.workspace.trashedItems.size(), 1u);
    // The kernel's path has no links in it, while the test home may itself be reached through one;
    // canonical() makes the two comparable.
    EXPECT_EQ(services.workspace.trashedItems.front().location(),
              fs::canonical(folder.root()).string() + "/shared/dir/thesis.txt");
}

} // namespace
