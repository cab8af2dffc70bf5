#pragma once

#include "Platform/Workspace.h"

#include <QString>

class QObject;

namespace TrashMove {

// Moves the item at `path` to the user's Trash on a worker thread, so that a slow move
// (another volume, a large folder) never holds up the window. The outcome reaches
// `completion` through the main thread's event loop, and only if `context` still exists.
void start(const QString& path, QObject* context, Workspace::TrashCompletion completion);

} // namespace TrashMove
