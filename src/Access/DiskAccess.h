#pragma once

#include <QString>

// Full Disk Access. Linux has no such gate: access is always granted and there is no
// settings pane to open. The probe itself is kept for the systems that have one.
namespace DiskAccess {

// Always true on Linux.
bool hasFullDiskAccess();

// Whether `folder` opens as a directory; the stream is closed at once and nothing is read.
// Any failure (missing, not a folder, no permission) answers false.
bool probe(const QString& folder);

// Does nothing on Linux.
void openFullDiskAccessSettings();

} // namespace DiskAccess
