#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// Deletes entries of one folder for good, a folder with everything in it, the way emptying
// the Trash needs it:
// - never through a symbolic link: a link is deleted as a link, a folder swapped for one
//   midway is not followed, and no path is ever rebuilt from "/";
// - never into another mount than the folder's own (another file system, or a bind mount
//   that leads out of it);
// - however deep the tree, with at most a few dozen descriptors open: a folder closed to
//   make room is opened again by its names from the nearest one still open, beneath it and
//   following no link, and must be the same folder;
// - a folder of the user's own that the user may not write or enter (0555, 000) is opened
//   up to them first.
// Blocks: runs off the main thread.
class TreeRemoval {
public:
    // Where a folder lies: its file system, its inode, and the mount it is reached through
    // (0 where the kernel does not tell).
    struct Place {
        mode_t mode = 0;
        uid_t owner = 0;
        uint64_t device = 0;
        uint64_t inode = 0;
        uint64_t mount = 0;

        bool isSame(const Place& other) const;
        // A bind mount of the same file system has the same device: only its mount tells.
        bool isOnMountOf(const Place& other) const;
    };
    // `name` in the folder `at` without following a final link; "" for `at` itself.
    static std::optional<Place> placeOf(int at, const char* name);

    // What resisted, below the folder: the first item that stayed and why.
    struct Resisted {
        std::string item;    // names joined by "/", the entry itself first
        int error = 0;       // errno; EXDEV: another file system is mounted there
        bool locked = false; // immutable or append-only
    };

    // Entries of the folder open at `folder` (not owned), which lies at `place`.
    TreeRemoval(int folder, const Place& place);

    // Deletes the entry `name`: nothing when it is gone, otherwise what resisted.
    std::optional<Resisted> remove(const std::string& name);

    // Folders kept open at once, however deep the tree.
    static constexpr size_t openFolders = 32;

private:
    struct Level;
    class Walk;

    int folder_;
    Place place_;
};
