#pragma once

#include "Platform/Descriptor.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// Which file-system object a path led to. Taken when an action is asked for and compared
// again right before it is carried out, so that an object swapped in meanwhile is never
// acted on.
struct ItemIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t type = 0; // the S_IFMT bits

    bool operator==(const ItemIdentity&) const = default;
};

// The folder a scan read, as the scanner found it when the scan began. Holds no descriptor:
// an open one would keep a scanned disk from being unmounted while its chart is shown.
struct ScannedFolder {
    std::string path; // as the kernel named the folder opened: absolute, no link in it
    ItemIdentity identity;

    // The folder open at `fd`, known by `path`; nothing when it cannot be read.
    static std::optional<ScannedFolder> of(int fd, std::string path);

    bool operator==(const ScannedFolder&) const = default;
};

// An item of a scan, reached from its scanned folder by names that met no symbolic link.
struct ScannedItem {
    ScannedFolder scanned;
    std::string relative;  // below the scanned folder: names joined by "/"
    std::string folder;    // the item's folder, as the kernel named it when it was reached
    std::string name;
    ItemIdentity identity; // the item itself; a final link is not followed

    // Where the item lies: its folder, then its name.
    std::string location() const;

    enum class Failure {
        none,
        folderChanged, // the scanned folder is no longer the object the scan read (a link, another folder)
        linkOnTheWay,  // a link, or something no longer a folder, between the scanned folder and the item
        missing,       // the item, or a folder on its way, is gone
        failed,        // anything else: `error` (EINVAL for a path that is not a way down)
    };
    struct Reached;

    // Opens the scanned folder again by its recorded path without following any link and
    // checks that it is the same object; opens the item's folder beneath it, following no
    // link and never climbing out; reads the item there. `relative` holds no "." or "..".
    static Reached reach(const ScannedFolder& scanned, std::string_view relative);
};

struct ScannedItem::Reached {
    Failure failure = Failure::none;
    int error = 0;
    Descriptor folder; // the item's folder (O_PATH), pinned
    ScannedItem item;
    bool locked = false; // immutable or append-only: it cannot be renamed
};
