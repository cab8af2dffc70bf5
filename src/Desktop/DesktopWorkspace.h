#pragma once

#include "Platform/Workspace.h"

// The workspace of a Linux desktop session. Needs a QGuiApplication (clipboard, icons).
// Reveal asks the file manager over D-Bus (org.freedesktop.FileManager1.ShowItems) and
// opens the parent folder when no file manager answers.
class DesktopWorkspace final : public Workspace {
public:
    void reveal(const std::string& path) override;
    void copyPath(const std::string& path) override;
    void openUrl(const QUrl& url) override;
    // Our own freedesktop.org Trash move (TrashMove), its outcome worded by TrashMoveText.
    void moveToTrash(const QString& path, const ScannedItem& item, TrashJudge judge, QObject* context,
                     TrashCompletion completion) override;
    QVariant icon(const QString& path) const override;
};
