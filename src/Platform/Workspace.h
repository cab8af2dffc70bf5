#pragma once

#include "Platform/TrashMove.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>
#include <string>

class QObject;

// The desktop services the model and the views hand items to: the file manager, the
// clipboard, the Trash, URLs and file icons. All calls are made on the main thread.
// The application installs the desktop implementation; tests install a recording one.
class Workspace {
public:
    // Nothing on success, otherwise the failure in words for the user, already translated.
    using TrashCompletion = std::function<void(const std::optional<QString>& error)>;
    // The caller's verdict on the item's real location (absolute, no link in its folders),
    // asked again on the worker right before the move: none lets it go on, otherwise the
    // text becomes the completion's error.
    using TrashJudge = TrashMove::Judge;

    virtual ~Workspace() = default;

    // Shows the item at `path` (the file system's bytes) selected in a file-manager window;
    // a failure is silent.
    virtual void reveal(const std::string& path) = 0;
    // Puts `path` on the clipboard as plain text, exactly: a path whose bytes are not UTF-8
    // goes as those bytes, with its file URL beside it.
    virtual void copyPath(const std::string& path) = 0;
    // The result is not examined.
    virtual void openUrl(const QUrl& url) = 0;
    // Moves `item`, as it was when the move was confirmed, to the Trash; `path` names it for
    // the user. Returns at once. `completion` runs later on the main thread, within a
    // bounded time, and only if `context` still exists then.
    virtual void moveToTrash(const QString& path, const ScannedItem& item, TrashJudge judge, QObject* context,
                             TrashCompletion completion) = 0;
    // The item's icon (a QIcon in a QVariant), drawn by the caller at its own size.
    virtual QVariant icon(const QString& path) const = 0;

    // The installed workspace; it is a programming error to ask before one is installed.
    static Workspace& shared();
    // Installs `workspace` (not owned; null uninstalls) and returns the one it replaces.
    static Workspace* setShared(Workspace* workspace);
};
