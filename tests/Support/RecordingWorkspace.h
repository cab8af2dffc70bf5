#pragma once

#include "Platform/Workspace.h"

#include <QPointer>

#include <deque>
#include <vector>

// A workspace that records what it is asked. It installs itself as the shared one for its
// lifetime. Moves to the Trash stay pending until the test finishes them, unless it moves
// for real: then they go through the Trash move, and a failure names its outcome.
class RecordingWorkspace final : public Workspace {
public:
    RecordingWorkspace();
    ~RecordingWorkspace() override;
    RecordingWorkspace(const RecordingWorkspace&) = delete;
    RecordingWorkspace& operator=(const RecordingWorkspace&) = delete;

    void reveal(const std::string& path) override;
    void copyPath(const std::string& path) override;
    void openUrl(const QUrl& url) override;
    void moveToTrash(const QString& path, const ScannedItem& item, TrashJudge judge, QObject* context,
                     TrashCompletion completion) override;
    QVariant icon(const QString& path) const override;

    std::vector<std::string> revealed;
    std::vector<std::string> copied;
    std::vector<QUrl> opened;
    std::vector<QString> trashed; // every path asked for, finished or not
    std::vector<ScannedItem> trashedItems; // the item confirmed with each of them
    std::vector<TrashJudge> judges; // the verdict handed with each of them
    bool movesForReal = false;
    size_t movesFinished = 0; // real moves whose completion ran
    mutable std::vector<QString> iconsAsked;

    size_t pendingTrashMoves() const { return pending_.size(); }
    // Finishes the oldest pending move with `error` (none for success): runs its completion
    // at once if its context still exists. Returns whether the completion ran.
    bool finishTrash(const std::optional<QString>& error = std::nullopt);

private:
    struct PendingMove {
        QPointer<QObject> context;
        TrashCompletion completion;
    };
    std::deque<PendingMove> pending_;
    Workspace* previous_;
};
