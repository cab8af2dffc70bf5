#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariant>

#include <chrono>
#include <optional>

class QDBusVariant;

// The desktop's light or dark preference, as the XDG desktop portal publishes it
// (org.freedesktop.portal.Settings, namespace org.freedesktop.appearance, key color-scheme).
class AppearancePortal : public QObject {
    Q_OBJECT
public:
    // The portal's values.
    enum class Preference { none = 0, dark = 1, light = 2 };

    // The portal is asked on `bus`; `timeout` bounds each call, so that a session without
    // a portal never holds the window up for long.
    explicit AppearancePortal(QDBusConnection bus, std::chrono::milliseconds timeout = std::chrono::milliseconds(300),
                              QObject* parent = nullptr);

    // Asks the portal now; none when no portal answers or its answer is not a preference.
    std::optional<Preference> read() const;

    // A reply's value (variants nested any number of times) as a preference.
    static std::optional<Preference> decode(const QVariant& value);

    static const QString service;
    static const QString path;
    static const QString interface;
    static const QString appearanceNamespace;
    static const QString colorSchemeKey;

signals:
    // The desktop's preference changed.
    void changed(AppearancePortal::Preference preference);

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusMessage call(const QString& method) const;

    QDBusConnection bus_;
    std::chrono::milliseconds timeout_;
};
