#include "Platform/TrashMove.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThreadPool>

namespace TrashMove {

void start(const QString& path, QObject* context, Workspace::TrashCompletion completion)
{
    // The context is only looked at on the main thread; the hop goes through the
    // application object, which outlives every context.
    QThreadPool::globalInstance()->start(
        [path, guard = QPointer<QObject>(context), completion = std::move(completion)]() mutable {
            QFile item(path);
            std::optional<QString> error;
            if (!item.moveToTrash())
                error = item.errorString();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, completion = std::move(completion), error] {
                    if (guard)
                        completion(error);
                },
                Qt::QueuedConnection);
        });
}

} // namespace TrashMove
