#pragma once

#include "Access/RecentsStore.h"

#include <QString>

#include <cstdint>

// The recent folders as the window keeps them: each change is worked out at once on the
// main thread, for the model to publish, and written to the preferences file off it. Qt
// writes that file with two waits for the disk, which a busy disk stretches to a good part
// of a second, right where a finished scan's chart is due. The writes apply the changes in
// the order they were made, to the list as stored; they are lasting background work, which
// a process ending waits for.
namespace BackgroundRecents {

RecentFolders record(const QString& path, const QString& name, int64_t size);
RecentFolders remove(const QString& path);

} // namespace BackgroundRecents
