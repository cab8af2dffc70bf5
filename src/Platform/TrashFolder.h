#pragma once

#include "Platform/Descriptor.h"

#include <sys/types.h>

#include <optional>
#include <string>

// The freedesktop.org Trash that takes an item: the home Trash for an item on its file
// system, else the item's own volume's "$topdir/.Trash/$uid" (only when "$topdir/.Trash"
// is a sticky folder, not a link nor a mount point) or "$topdir/.Trash-$uid". Missing
// folders are created 0700; an existing one is used only when it is a real folder (no link)
// owned by the user, on the item's file system and not a mount point (what is mounted there
// is another folder's or another disk's), and is closed to others first.
struct TrashFolder {
    Descriptor files;
    Descriptor info;
    std::string path;   // the Trash folder itself
    // A volume's Trash: the volume's top folder, which records are relative to. Empty for
    // the home Trash, whose records hold absolute paths.
    std::string topDir;

    // $XDG_DATA_HOME/Trash, as QStandardPaths finds the data folder.
    static std::string homePath();

    // Why no Trash could take the item.
    struct Failure {
        enum class Reason {
            unusable,        // `error` says why
            // The item's file system has no usable Trash of its own: taking it to the home
            // Trash would copy it across file systems.
            otherFileSystem,
            mountPoint,      // `path`, a folder of the Trash, is a mount point
        };
        Reason reason = Reason::unusable;
        int error = 0;    // errno of the failed step; 0 for a folder that is not the user's own
        std::string path; // the Trash folder that failed
    };

    // The Trash for an item of file system `device` whose folder lies at `folder` (absolute,
    // no link). Fills `failure` and gives nothing when there is none.
    static std::optional<TrashFolder> forItem(dev_t device, const std::string& folder, Failure& failure);

    // Takes from others whatever they may do with a folder of the Trash open at `fd` (O_PATH
    // will do), keeping the user's own rights: trashed items are nobody else's business.
    // False, with errno set, when it stays open to them.
    static bool keepPrivate(int fd);
};
