/*
 * Asks statx about an open folder, taking the kernel's mount-root flag first, then mount ids
 * compared with those of "..", and device numbers last.
 */
#include "Platform/MountPoint.h"

#include <fcntl.h>
#include <sys/stat.h>

std::optional<bool> isMountPoint(int folder)
{
    struct statx self;
    if (::statx(folder, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &self) != 0)
        return std::nullopt;
    // The mask tells whether this attribute is reported at all; without it, a clear bit would not
    // mean "no".
    if (self.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return (self.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // Older kernels: ".." of a mount's root lies in the mount beneath it.
    struct statx parent;
    if (::statx(folder, "..", AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &parent) != 0)
        return std::nullopt;
    if ((self.stx_mask & STATX_MNT_ID) && (parent.stx_mask & STATX_MNT_ID))
        return self.stx_mnt_id != parent.stx_mnt_id;
    return self.stx_dev_major != parent.stx_dev_major || self.stx_dev_minor != parent.stx_dev_minor;
}
