#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

// What a name or a descriptor leads to, read without following a final link: which object
// it is, on which device and through which mount.
struct ObjectPlace {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t mount = 0;    // the mount's id, never reused where the kernel has such ids; 0 where it does not tell
    mode_t type = 0;       // the S_IFMT bits
    int64_t allocated = 0; // bytes on disk
    bool locked = false;   // immutable or append-only: it cannot be renamed

    // `name` in the folder open at `at` (O_PATH will do); "" for `at` itself. Nothing, with
    // errno set, when it cannot be read.
    static std::optional<ObjectPlace> of(int at, const char* name);

    // The id of the file system holding the object open at `fd` (statfs's f_fsid, which most
    // disks derive from their UUID); 0 when it cannot be read.
    static uint64_t fileSystemOf(int fd);
};
