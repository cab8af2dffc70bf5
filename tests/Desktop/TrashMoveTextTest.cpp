/*
 * Checks the sentences shown after an attempt to move an item to the Trash, then the move itself.
 * The wording test feeds hand-made outcomes to describe() and never touches the disk, so failures
 * that are hard to provoke, such as a full disk, are covered too. The workspace test moves real
 * files found by a scan and waits in Qt's event loop for the callbacks. In both, an empty optional
 * means that the move succeeded and there is nothing to say.
 */
#include "Desktop/TrashMoveText.h"

#include "Desktop/DesktopWorkspace.h"
#include "Model/Localization.h"
#include "Platform/TrashFolder.h"
#include "Support/FixtureTree.h"
#include "Support/ScannedFolders.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cerrno>
#include <filesystem>

using TrashMove::Status;

namespace {

// Fills in the Trash's path for each status, although only the sentences about the Trash folder
// itself quote it. An `error` of 0 means that no system error goes with the outcome.
TrashMove::Outcome outcome(Status status, int error = 0)
{
    TrashMove::Outcome o;
    o.status = status;
    o.error = error;
    o.trash = "/home/a/.local/share/Trash";
    return o;
}

TEST(TrashMoveText, EveryOutcomeIsWordedInBothLanguages)
{
    // A refusal brings its own text, which is passed on word for word: the same French sentence is
    // expected in both languages.
    TrashMove::Outcome refused = outcome(Status::refused);
    refused.refusal = QStringLiteral("le texte du juge");
    // The error number chooses the reason in brackets. noTrash stands here twice for that: with
    // EACCES the permissions are blamed, with 0 no system call failed and the reason is that the
    // folder is not one of the user's own.
    const struct {
        TrashMove::Outcome outcome;
        const char* french;
        const char* english;
    } cases[] = {
        {refused, "le texte du juge", "le texte du juge"},
        {outcome(Status::changed), "« /s/x » a changé depuis sa confirmation : rien n'a été mis à la corbeille.",
         "“/s/x” changed after it was confirmed: nothing was moved to the Trash."},
        {outcome(Status::missing), "Cet élément n'existe plus sur le disque.", "This item no longer exists on the disk."},
        {outcome(Status::crossesFileSystems),
         "« /s/x » est sur un autre système de fichiers que votre corbeille, et ce volume n'a pas de corbeille "
         "utilisable : rien n'a été copié ni supprimé.",
         "“/s/x” is on another file system than your Trash, and that volume has no usable Trash: nothing was "
         "copied or deleted."},
        {outcome(Status::noTrash, EACCES),
         "La corbeille « /home/a/.local/share/Trash » n'a pas pu être préparée (vos droits ne le permettent pas) : "
         "rien n'a été mis à la corbeille.",
         "The Trash “/home/a/.local/share/Trash” could not be set up (your permissions do not allow it): nothing "
         "was moved to the Trash."},
        {outcome(Status::noTrash, 0),
         "La corbeille « /home/a/.local/share/Trash » n'a pas pu être préparée (ce n'est pas un dossier à vous "
         "(lien symbolique ou autre propriétaire)) : rien n'a été mis à la corbeille.",
         "The Trash “/home/a/.local/share/Trash” could not be set up (it is not a folder of yours (a symbolic "
         "link or another owner)): nothing was moved to the Trash."},
        {outcome(Status::trashIsMountPoint),
         "Le dossier « /home/a/.local/share/Trash » de la corbeille est le point de montage d'un autre dossier ou "
         "d'un autre disque : rien n'a été mis à la corbeille.",
         "The Trash folder “/home/a/.local/share/Trash” is the mount point of another folder or disk: nothing was "
         "moved to the Trash."},
        {outcome(Status::failed, ENOSPC), "« /s/x » n'a pas pu être mis à la corbeille (le disque est plein).",
         "“/s/x” could not be moved to the Trash (the disk is full)."},
        {outcome(Status::failed, EROFS), "« /s/x » n'a pas pu être mis à la corbeille (le volume est en lecture seule).",
         "“/s/x” could not be moved to the Trash (the volume is read-only)."},
        {outcome(Status::failed, EBUSY),
         "« /s/x » n'a pas pu être mis à la corbeille (l'élément est en cours d'utilisation).",
         "“/s/x” could not be moved to the Trash (the item is in use)."},
        {outcome(Status::otherObjectTrashed),
         "« /s/x » a été échangé avec un autre élément au dernier instant ; cet autre élément est allé à la corbeille à "
         "sa place et n'a pas pu reprendre sa place : restaurez-le depuis la corbeille.",
         "“/s/x” was exchanged with another item at the last instant; that other item went to the Trash in its place "
         "and could not be put back: restore it from the Trash."},
        {outcome(Status::timedOut),
         "La mise à la corbeille de « /s/x » ne répond pas. Relancez l'analyse pour voir où en est l'élément.",
         "Moving “/s/x” to the Trash is not responding. Scan again to see where the item stands."},
    };
    for (const auto& c : cases) {
        // Only the first pair names its type; the second takes it from there. The French text
        // comes first in each round.
        for (const auto& [language, wanted] : {std::pair{Language::french, c.french}, {Language::english, c.english}}) {
            // The language is switched just for the call of the lambda, so the shared localizer
            // does not carry it over to other tests.
            const std::optional<QString> text = Localizer::shared().withTemporaryLanguage(
                language, [&] { return TrashMoveText::describe(c.outcome, QStringLiteral("/s/x")); });
            // A missing sentence becomes an empty text and fails with the wanted words on show,
            // instead of being read from an empty optional.
            EXPECT_EQ(text.value_or(QString()).toStdString(), wanted);
        }
    }
    EXPECT_EQ(TrashMoveText::describe(outcome(Status::moved), QStringLiteral("/s/x")), std::nullopt);
    // Errors without words of ours keep the system's.
    EXPECT_TRUE(TrashMoveText::describe(outcome(Status::failed, EIO), QStringLiteral("/s/x"))->contains("/s/x"));
}

// The desktop's workspace moves for real and words what happened.
TEST(DesktopWorkspaceTrash, MovesTheItemOrSaysWhyNot)
{
    FixtureTree tree;
    tree.file("keep.txt");
    tree.file("go.txt");
    DesktopWorkspace workspace;
    QObject context;
    // One entry for each finished move: empty for a success, the words for a failure.
    std::vector<std::optional<QString>> errors;
    const auto record = [&](const std::optional<QString>& error) { errors.push_back(error); };
    // The judge of the move: nothing lets it go ahead, a text forbids it and is what the caller
    // hears back. It turns down keep.txt alone.
    const auto refuseKeep = [](const std::string& location) {
        return location.ends_with("/keep.txt") ? std::optional<QString>(QStringLiteral("non")) : std::nullopt;
    };

    const std::optional<ScannedFolder> scanned = scannedFolderAt(tree.root());
    ASSERT_TRUE(scanned);
    for (const char* name : {"go.txt", "keep.txt"}) {
        // The move takes the item as reached through the scan as well as its path, so an item that
        // cannot be reached ends the test before anything is moved.
        ScannedItem::Reached reached = reachedNow(*scanned, name);
        ASSERT_EQ(reached.failure, ScannedItem::Failure::none) << name;
        workspace.moveToTrash(QString::fromStdString(tree.path(name)), reached.item, refuseKeep, &context, record);
    }
    // Both moves are under way before either is awaited, and waiting this way keeps the event loop
    // running for the callbacks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 10000));
    // Counted instead of compared by position, because the two results may come in either order.
    EXPECT_EQ(std::ranges::count(errors, std::optional<QString>()), 1);
    EXPECT_EQ(std::ranges::count(errors, std::optional<QString>(QStringLiteral("non"))), 1);
    EXPECT_FALSE(std::filesystem::exists(tree.path("go.txt")));
    EXPECT_TRUE(std::filesystem::exists(tree.path("keep.txt")));
    removeTree(TrashFolder::homePath());
}

} // namespace
