#pragma once

#include "Platform/TrashMove.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

class QObject;

// Brings a move's outcome from its worker to the main thread: once, within a time limit,
// and only while the caller's context still exists.
namespace TrashDelivery {

class Receiver;

// Where the worker posts; safe from any thread. Only the first outcome counts.
class Mailbox {
public:
    void post(const TrashMove::Outcome& outcome);

private:
    friend class Receiver;
    std::mutex mutex_;
    Receiver* receiver_ = nullptr; // none once the outcome is delivered, timed out or unwanted
    // Handed over under the lock, not inside the queued call, so that the main thread's read
    // is ordered after the worker's write for every tool that checks threads.
    std::optional<TrashMove::Outcome> posted_;
};

// Called on the main thread: `completion` will run there with the posted outcome, or with
// `timedOut` after `timeout`, unless `context` (when given) is gone by then.
std::shared_ptr<Mailbox> await(QObject* context, TrashMove::Completion completion, std::chrono::milliseconds timeout);

} // namespace TrashDelivery
