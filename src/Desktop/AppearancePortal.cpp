/*
 * Reads the desktop's light or dark preference over D-Bus and reports later changes to it. There
 * are two ways in: read() asks and waits for the reply, while the SettingChanged subscription made
 * in the constructor delivers changes through the event loop. Both pass what they receive to
 * decode(), so a value is accepted or refused by the same rules whichever way it came.
 */
#include "Desktop/AppearancePortal.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>

const QString AppearancePortal::service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString AppearancePortal::path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString AppearancePortal::interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearancePortal::appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString AppearancePortal::colorSchemeKey = QStringLiteral("color-scheme");

AppearancePortal::AppearancePortal(QDBusConnection bus, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , timeout_(timeout)
{
    // The slot's signature names QDBusVariant: until the type is registered, the connection
    // is refused without a word and no change ever arrives.
    qRegisterMetaType<QDBusVariant>();
    // Without a bus the object is still usable: read() returns none and no change is ever
    // signalled.
    if (bus_.isConnected())
        bus_.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

QDBusMessage AppearancePortal::call(const QString& method) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message << appearanceNamespace << colorSchemeKey;
    // Blocks the calling thread until the reply or the timeout, and a timeout comes back as an
    // error message. As read() may call twice, its wait is bounded by two timeouts, 600 ms with
    // the default.
    return bus_.call(message, QDBus::Block, int(timeout_.count()));
}

std::optional<AppearancePortal::Preference> AppearancePortal::read() const
{
    if (!bus_.isConnected())
        return std::nullopt;
    // ReadOne is the current method; portals older than version 2 only have Read.
    QDBusMessage reply = call(QStringLiteral("ReadOne"));
    // Only an unknown method leads to the second call. After a timeout or an absent service,
    // asking again would just double the wait.
    if (reply.type() == QDBusMessage::ErrorMessage && QDBusError(reply).type() == QDBusError::UnknownMethod)
        reply = call(QStringLiteral("Read"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return decode(reply.arguments().first());
}

std::optional<AppearancePortal::Preference> AppearancePortal::decode(const QVariant& value)
{
    QVariant inner = value;
    // Read wraps the value in one more variant than ReadOne does.
    for (int depth = 0; depth < 4 && inner.typeId() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    // Only integer types pass, because toLongLong() would also convert a string such as "1" or a
    // boolean. For example, a variant holding a variant holding the unsigned number 1 is unwrapped
    // twice, passes here and becomes dark. A value still wrapped after four layers ends in the
    // default case.
    switch (inner.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        break;
    default:
        return std::nullopt;
    }
    const qlonglong number = inner.toLongLong();
    // The range must be checked before the cast, which would otherwise produce a Preference with
    // no named value.
    if (number < 0 || number > 2)
        return std::nullopt;
    return Preference(number);
}

void AppearancePortal::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The portal sends this signal for its other settings too, so everything but the colour scheme
    // is dropped here.
    if (group != appearanceNamespace || key != colorSchemeKey)
        return;
    // A value that cannot be decoded emits nothing, so listeners keep the preference they had.
    if (const auto preference = decode(value.variant()))
        emit changed(*preference);
}
