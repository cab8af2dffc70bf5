/*
 * Holds one plain pointer, swapped on install and not locked; asking while it is null ends the
 * process.
 */
#include "Platform/Workspace.h"

#include <QtGlobal>

namespace {
Workspace* installed = nullptr;
}

Workspace& Workspace::shared()
{
    if (!installed)
        qFatal("No workspace is installed");
    return *installed;
}

Workspace* Workspace::setShared(Workspace* workspace)
{
    Workspace* previous = installed;
    installed = workspace;
    return previous;
}
