/*
 * Takes the shared workspace's place and notes each request in public vectors. A Trash move is
 * then either queued, for finishTrash() to complete in order of arrival, or handed to TrashMove,
 * whose outcome becomes the completion's optional error.
 */
#include "Support/RecordingWorkspace.h"

RecordingWorkspace::RecordingWorkspace()
    : previous_(Workspace::setShared(this))
{
}

// Puts back the workspace found at construction, so nested recorders must end in reverse order.
RecordingWorkspace::~RecordingWorkspace() { Workspace::setShared(previous_); }

void RecordingWorkspace::reveal(const std::string& path) { revealed.push_back(path); }

void RecordingWorkspace::copyPath(const std::string& path) { copied.push_back(path); }

void RecordingWorkspace::openUrl(const QUrl& url) { opened.push_back(url); }

void RecordingWorkspace::moveToTrash(const QString& path, const ScannedItem& item, TrashJudge judge,
                                     QObject* context, TrashCompletion completion)
{
    trashed.push_back(path);
    trashedItems.push_back(item);
    // Copied, because the real move below takes the judge itself.
    judges.push_back(judge);
    if (!movesForReal) {
        pending_.push_back({context, std::move(completion)});
        return;
    }
    // The callback uses `this`, so the recorder must still exist when it runs.
    TrashMove::start(item, std::move(judge), context,
                     [this, completion = std::move(completion)](const TrashMove::Outcome& outcome) {
                         ++movesFinished;
                         if (outcome.status == TrashMove::Status::moved)
                             completion(std::nullopt);
                         else if (outcome.status == TrashMove::Status::refused)
                             completion(outcome.refusal);
                         else
                             completion(QStringLiteral("status %1, error %2").arg(int(outcome.status)).arg(outcome.error));
                     });
}

QVariant RecordingWorkspace::icon(const QString& path) const
{
    iconsAsked.push_back(path);
    return {};
}

bool RecordingWorkspace::finishTrash(const std::optional<QString>& error)
{
    if (pending_.empty())
        return false;
    // Taken off the queue before its completion runs, so that a completion asking for another move
    // finds the queue consistent. A move whose context is gone is dropped all the same.
    PendingMove move = std::move(pending_.front());
    pending_.pop_front();
    if (!move.context)
        return false;
    move.completion(error);
    return true;
}
