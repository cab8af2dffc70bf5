#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <functional>
#include <utility>

// The two hops of the model's background work. Jobs run on the global thread pool, which
// the application waits for when it ends; results come back through the main event loop.
// A hop holds the model weakly (QPointer), so it does nothing once the model is gone.
namespace ScanModelBackground {

inline void run(std::function<void()> job)
{
    QThreadPool::globalInstance()->start(std::move(job));
}

template <class Work>
void onMainThread(Work&& work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<Work>(work), Qt::QueuedConnection);
}

} // namespace ScanModelBackground
