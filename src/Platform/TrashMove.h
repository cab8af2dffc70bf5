#pragma once

#include "Platform/ScannedItem.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class QObject;

// Moves one item to its freedesktop.org Trash (see TrashFolder) so that nothing can
// redirect the move or hold up the window:
// - the item is reached again from its scanned folder (ScannedItem::reach: no link
//   followed, never out from beneath it); its folder, pinned by that descriptor, must still
//   be where it was when the move was confirmed, the item in it the same object;
// - the caller's judge then decides, on the worker, on the location the kernel gives for
//   that descriptor;
// - "info/NAME.trashinfo" is created exclusively first, then the item is renamed from the
//   pinned folder into "files/NAME" (never over an existing entry); a failed rename takes
//   the record back. The rename acts on a name, so what arrived is compared with the item
//   confirmed: another object put in its place at the last instant goes back where it was.
//   Nothing is ever copied or deleted.
namespace TrashMove {

// The caller's verdict on the item's location (absolute, no link in its folders): none
// when the move may go on, otherwise the text to show. Runs on the worker.
using Judge = std::function<std::optional<QString>(const std::string& location)>;

enum class Status {
    moved,
    refused,            // the judge said no: `refusal`
    changed,            // a link on the way, or the folder or the item is no longer the one confirmed
    missing,            // the item is gone
    crossesFileSystems, // its file system has no usable Trash, and the home Trash is on another one
    noTrash,            // the home Trash could not be set up: `error`, `trash`
    trashIsMountPoint,  // `trash`, a folder of the Trash, is a mount point: another folder or disk is there
    failed,             // the record or the rename failed: `error`
    timedOut,           // no answer within the time allowed; the move may still end later
    // Another object took the item's name at the last instant and went to the Trash in its
    // place; its name was taken again before it could go back, so it stays there with its
    // record (`trash`, `trashedAs`), where the user can restore it.
    otherObjectTrashed,
};

struct Outcome {
    Status status = Status::moved;
    QString refusal;
    int error = 0;      // errno; 0 for a Trash folder that is not the user's own
    std::string trash;  // the Trash folder concerned
    std::string trashedAs; // moved: the name in files/

    bool operator==(const Outcome&) const = default;
};

using Completion = std::function<void(const Outcome&)>;

// Tests' hooks into a move: right after the verdict, and right after the last look at the
// item, before the rename.
struct Hooks {
    std::function<void()> betweenVerdictAndRename;
    std::function<void()> betweenLastLookAndRename;
};

// The move itself, blocking: `confirmed` is the item as it was when the move was confirmed.
Outcome run(const ScannedItem& confirmed, const Judge& judge, const Hooks& hooks = {});

struct Options {
    // The completion comes with `timedOut` after this long, whatever the file system does.
    std::chrono::milliseconds timeout{10000};
    Hooks hooks;
};

// Returns at once: the move runs on a thread of its own, which nobody waits for (quitting
// never hangs on a stuck file system). `completion` runs exactly once on the calling
// (main) thread, within `options.timeout`, unless `context` is gone by then.
void start(ScannedItem confirmed, Judge judge, QObject* context, Completion completion, Options options = {});

} // namespace TrashMove
