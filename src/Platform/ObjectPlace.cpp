#include "Platform/ObjectPlace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>

// The mount's id that the kernel never hands out twice (Linux 6.8); older headers lack it.
#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x00004000U
#endif

std::optional<ObjectPlace> ObjectPlace::of(int at, const char* name)
{
    const int flags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT | (*name ? 0 : AT_EMPTY_PATH);
    struct statx sx;
    // The plain mount id is given again to a mount made after another one went: a disk
    // mounted in the place of another may get the same one.
    if (::statx(at, name, flags, STATX_TYPE | STATX_INO | STATX_BLOCKS | STATX_MNT_ID_UNIQUE, &sx) == 0) {
        ObjectPlace place;
        place.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        place.inode = sx.stx_ino;
        place.mount = (sx.stx_mask & (STATX_MNT_ID | STATX_MNT_ID_UNIQUE)) ? sx.stx_mnt_id : 0;
        place.type = mode_t(sx.stx_mode & S_IFMT);
        place.allocated = int64_t(sx.stx_blocks) * 512;
        place.locked = sx.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND);
        return place;
    }
    // Kernels or sandboxes without statx: no mount, no attributes.
    struct stat st;
    if ((errno != ENOSYS && errno != EPERM) || ::fstatat(at, name, &st, flags & ~AT_STATX_SYNC_AS_STAT) != 0)
        return std::nullopt;
    ObjectPlace place;
    place.device = st.st_dev;
    place.inode = st.st_ino;
    place.type = mode_t(st.st_mode & S_IFMT);
    place.allocated = int64_t(st.st_blocks) * 512;
    return place;
}

uint64_t ObjectPlace::fileSystemOf(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return 0;
    uint64_t id = 0;
    static_assert(sizeof fs.f_fsid == sizeof id);
    std::memcpy(&id, &fs.f_fsid, sizeof id);
    return id;
}
