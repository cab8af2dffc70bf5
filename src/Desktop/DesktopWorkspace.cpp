#include "Desktop/DesktopWorkspace.h"

#include "Desktop/TrashMoveText.h"
#include "Platform/TrashMove.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>

namespace {

void openParentFolder(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace

void DesktopWorkspace::reveal(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openParentFolder(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // Asynchronous, so that a file manager being started never holds up the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [path](QDBusPendingCallWatcher* done) {
        if (done->isError())
            openParentFolder(path);
        done->deleteLater();
    });
}

void DesktopWorkspace::copyText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void DesktopWorkspace::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void DesktopWorkspace::moveToTrash(const QString& path, const ScannedItem& item, TrashJudge judge, QObject* context,
                                   TrashCompletion completion)
{
    TrashMove::start(item, std::move(judge), context,
                     [path, completion = std::move(completion)](const TrashMove::Outcome& outcome) {
                         completion(TrashMoveText::describe(outcome, path));
                     });
}

QVariant DesktopWorkspace::icon(const QString& path) const
{
    return QVariant::fromValue(QFileIconProvider().icon(QFileInfo(path)));
}
