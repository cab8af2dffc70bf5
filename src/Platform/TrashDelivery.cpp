#include "Platform/TrashDelivery.h"

#include <QObject>
#include <QTimer>

namespace TrashDelivery {

// Lives on the main thread as a child of the caller's context, so it goes with it.
class Receiver final : public QObject {
    Q_OBJECT
public:
    Receiver(QObject* context, TrashMove::Completion completion, std::chrono::milliseconds timeout)
        : QObject(context)
        , completion_(std::move(completion))
        , mailbox_(std::make_shared<Mailbox>())
    {
        mailbox_->receiver_ = this;
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            TrashMove::Outcome outcome;
            outcome.status = TrashMove::Status::timedOut;
            finish(outcome);
        });
        timer_.start(timeout);
    }
    ~Receiver() override { close(); }

    const std::shared_ptr<Mailbox>& mailbox() const { return mailbox_; }

    // Queued by the worker's post, by name: the call then goes through Qt alone, and nothing
    // the worker wrote is read here outside the mailbox's lock.
    Q_INVOKABLE void collect()
    {
        std::optional<TrashMove::Outcome> outcome;
        {
            std::lock_guard lock(mailbox_->mutex_);
            outcome = std::move(mailbox_->posted_);
        }
        if (outcome)
            finish(*outcome);
    }

    void finish(const TrashMove::Outcome& outcome)
    {
        close();
        timer_.stop();
        TrashMove::Completion completion = std::exchange(completion_, nullptr);
        deleteLater();
        if (completion)
            completion(outcome);
    }

private:
    void close()
    {
        std::lock_guard lock(mailbox_->mutex_);
        mailbox_->receiver_ = nullptr;
    }

    TrashMove::Completion completion_;
    std::shared_ptr<Mailbox> mailbox_;
    QTimer timer_;
};

void Mailbox::post(const TrashMove::Outcome& outcome)
{
    // Under the lock the receiver cannot be deleted; an event posted to it is dropped by Qt
    // if it is deleted before the event is handled.
    std::lock_guard lock(mutex_);
    if (!receiver_ || posted_)
        return;
    posted_ = outcome;
    QMetaObject::invokeMethod(receiver_, "collect", Qt::QueuedConnection);
}

std::shared_ptr<Mailbox> await(QObject* context, TrashMove::Completion completion, std::chrono::milliseconds timeout)
{
    return (new Receiver(context, std::move(completion), timeout))->mailbox();
}

} // namespace TrashDelivery

#include "TrashDelivery.moc"
