#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

// The two hops of the model's background work. Jobs run on the global thread pool, which
// the application waits for when it ends; results come back through the main event loop.
// A hop holds the model weakly (QPointer), so it does nothing once the model is gone.
namespace ScanModelBackground {

// Qt's own locks are invisible to ThreadSanitizer (Qt is not built with it), so a checked
// build marks each hand-over itself: what the sender wrote before it is seen by the job.
template <class Work>
auto handedOver(Work&& work)
{
#if defined(__SANITIZE_THREAD__)
    auto box = std::make_shared<std::decay_t<Work>>(std::forward<Work>(work));
    __tsan_release(box.get());
    return [box]() mutable {
        __tsan_acquire(box.get());
        (*box)();
    };
#else
    return std::forward<Work>(work);
#endif
}

inline void run(std::function<void()> job)
{
    QThreadPool::globalInstance()->start(handedOver(std::move(job)));
}

template <class Work>
void onMainThread(Work&& work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), handedOver(std::forward<Work>(work)), Qt::QueuedConnection);
}

} // namespace ScanModelBackground
