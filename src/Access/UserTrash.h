#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The user's own Trash, as the freedesktop.org Trash layout keeps it: the trashed items in
// "files", one "info/NAME.trashinfo" per item, and a "directorysizes" cache.
namespace UserTrash {

// $XDG_DATA_HOME/Trash (~/.local/share/Trash by default).
std::string folder();

// Whether `path`, standardised (a leading "~" expanded, "." and ".." and extra slashes
// dropped), is the Trash folder or its "files" folder. Symbolic links are not resolved.
bool isTrash(const std::string& path);

// What an emptying did. What was deleted stays deleted, whatever resisted.
struct Emptying {
    // An entry of "files" that resisted, with the first thing in it that did and why.
    struct Failure {
        std::string name;
        std::string item;    // below "files": the entry itself, or something inside it
        int error = 0;       // errno; EXDEV: another file system is mounted there; 0: unknown
        bool locked = false; // immutable or append-only

        explicit Failure(std::string entry, std::string what = {}, int why = 0, bool isLocked = false)
            : name(std::move(entry))
            , item(what.empty() ? name : std::move(what))
            , error(why)
            , locked(isLocked)
        {
        }
        bool operator==(const Failure&) const = default;
    };

    // False when the Trash could not be opened; nothing was deleted then.
    bool opened = true;
    // Names of the entries of "files" deleted for good, in listing order.
    std::vector<std::string> removed;
    // The entries of "files" that resisted, in listing order.
    std::vector<Failure> failed;
    // Every path deleted at the top of the Trash: the removed entries, their info files,
    // the orphaned info files and "directorysizes". A scanned tree drops exactly these.
    std::vector<std::string> deletedPaths;
    // The Trash folder, "files" or "info" when it is a mount point: what is mounted there
    // belongs to another folder or disk, so nothing was deleted or changed.
    std::string mountPoint;

    // The translated summary for the user: none when nothing failed;
    // "La corbeille n'a pas pu être vidée : %@." when nothing was removed (with
    // "La corbeille n'a pas pu être ouverte." as the names when it could not be opened, and
    // the mount point, and why it stays full, when there is one), otherwise
    // "%@ éléments supprimés, mais %@ ont résisté : %@."; the names are those of the first
    // three that resisted, joined by ", ", each as what in it resisted and why.
    std::optional<QString> message() const;
};

// Deletes every item of the Trash for good (see TreeRemoval: never through a link, never
// out of the Trash's own mount, with a bounded number of descriptors however deep, the
// user's own read-only folders opened up first). The Trash and its folders, when the user's
// own but open to others, are closed to them first. A Trash whose folder, "files" or "info"
// is a mount point is left as it is. Blocks: run it off the main thread.
Emptying empty();
// The same on the Trash at `trashFolder`.
Emptying empty(const std::string& trashFolder);

} // namespace UserTrash
