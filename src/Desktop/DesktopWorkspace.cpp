/*
 * Carries out the workspace's actions through the desktop's own services: D-Bus for revealing a
 * file, the clipboard for paths, QDesktopServices for opening URLs. Paths that arrive as
 * std::string are treated as raw bytes throughout, since a Linux file name need not be valid
 * UTF-8. Revealing and trashing report back through callbacks, which therefore own the data they
 * use.
 */
#include "Desktop/DesktopWorkspace.h"

#include "Desktop/TrashMoveText.h"
#include "Model/Utf8.h"
#include "Platform/Paths.h"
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
#include <QMimeData>

namespace {

// The file URL of a path's very bytes: QUrl::fromLocalFile would take a QString, which
// cannot hold bytes that are not UTF-8.
QUrl fileUrl(const std::string& path)
{
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

void openParentFolder(const std::string& path)
{
    QDesktopServices::openUrl(fileUrl(Paths::parent(path)));
}

} // namespace

void DesktopWorkspace::reveal(const std::string& path)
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
    // ShowItems takes a list of URIs. Full encoding keeps the escapes in the string, so bytes that
    // are not UTF-8 survive the trip over D-Bus.
    call << QStringList{fileUrl(path).toString(QUrl::FullyEncoded)} << QString();
    // Asynchronous, so that a file manager being started never holds up the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The path is captured by value because reveal() has returned by the time the reply comes. An
    // error, such as no file manager owning the service, leads to the parent folder instead.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [path](QDBusPendingCallWatcher* done) {
        if (done->isError())
            openParentFolder(path);
        // The watcher has no parent and must free itself; deleteLater() is needed because its own
        // signal is still being delivered.
        done->deleteLater();
    });
}

void DesktopWorkspace::copyPath(const std::string& path)
{
    if (Utf8::isValid(path)) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(path));
        return;
    }
    // A QString would replace the invalid bytes and the copied path would no longer name the file.
    // The exact bytes are offered as plain text, with the escaped URL beside them for programs
    // that paste files.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray::fromStdString(path));
    data->setUrls({fileUrl(path)});
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void DesktopWorkspace::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void DesktopWorkspace::moveToTrash(const QString& path, const ScannedItem& item, TrashJudge judge, QObject* context,
                                   TrashCompletion completion)
{
    // The callback holds its own path and completion, so both remain valid however late the
    // outcome arrives. The path serves only the wording; the move itself works from the item.
    TrashMove::start(item, std::move(judge), context,
                     [path, completion = std::move(completion)](const TrashMove::Outcome& outcome) {
                         completion(TrashMoveText::describe(outcome, path));
                     });
}

QVariant DesktopWorkspace::icon(const QString& path) const
{
    // The QIcon travels inside a QVariant, and a caller gets it back with value<QIcon>().
    return QVariant::fromValue(QFileIconProvider().icon(QFileInfo(path)));
}
