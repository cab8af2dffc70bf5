#pragma once

#include "Platform/Descriptor.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The mount it was reached through (0 where the kernel does not tell) and its file
    // system's id: another disk given the same device number, or mounted again in its place,
    // differs in one of them.
    uint64_t mount = 0;
    uint64_t fileSystem = 0;

    // A folder below it that lies on another device or mount than the folder holding it.
    struct Crossing {
        std::string relative; // below the scanned folder: names joined by "/"
        uint64_t device = 0;
        uint64_t mount = 0;

        bool operator==(const Crossing&) const = default;
    };
    // Sorted by `relative`. A folder not listed lies where the folder holding it lies.
    std::vector<Crossing> crossings;

    // The folder open at `fd`, known by `path`, crossing nothing yet; nothing when it cannot
    // be read.
    static std::optional<ScannedFolder> of(int fd, std::string path);

    // Where the folder at `relative` was met: its own crossing, else nothing.
    const Crossing* crossingAt(std::string_view relative) const;

    bool operator==(const ScannedFolder&) const = default;
};

// What a scan recorded of an item and of the folders on its way down from the scanned
// folder: every reach compares the disk with it, so that nothing put in their place since
// the scan (another folder exchanged for one on the way, a file for a file) is acted on.
struct ScanRecord {
    std::vector<uint64_t> folders; // each folder's inode, top down: the item's own folder last
    mode_t type = S_IFREG;         // the item's kind (the S_IFMT bits): a scan records folders and files
    uint64_t inode = 0;            // a folder's own
    int64_t size = 0;              // anything else's allocated bytes

    bool isDir() const { return type == S_IFDIR; }
    bool operator==(const ScanRecord&) const = default;
};

// An item of a scan, reached from its scanned folder by names that met no symbolic link.
struct ScannedItem {
    ScannedFolder scanned;
    std::string relative;  // below the scanned folder: names joined by "/"
    ScanRecord record;     // what the scan saw there
    std::string folder;    // the item's folder, as the kernel named it when it was reached
    std::string name;
    ItemIdentity identity; // the item itself; a final link is not followed

    // Where the item lies: its folder, then its name.
    std::string location() const;

    enum class Failure {
        none,
        folderChanged,    // the scanned folder is no longer the object the scan read (a link, another folder or disk)
        linkOnTheWay,     // a link, or something no longer a folder, between the scanned folder and the item
        changedSinceScan, // a folder on the way, or the item, is not the one the scan recorded
        missing,          // the item, or a folder on its way, is gone
        failed,           // anything else: `error` (EINVAL for a path that is not a way down)
    };
    struct Reached;

    // Opens the scanned folder again by its recorded path without following any link and
    // checks that it is the same object on the same mount; then goes down one name at a
    // time, following no link, each folder checked against `record` and the scan's
    // crossings; reads the item there and checks its kind and its inode (a folder) or its
    // size (a file). `relative` holds no "." or "..".
    static Reached reach(const ScannedFolder& scanned, std::string_view relative, const ScanRecord& record);
};

struct ScannedItem::Reached {
    Failure failure = Failure::none;
    int error = 0;
    Descriptor folder; // the item's folder (O_PATH), pinned
    ScannedItem item;
    bool locked = false; // immutable or append-only: it cannot be renamed
};
