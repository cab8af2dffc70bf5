#include "Platform/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace SettingsText {

namespace {

// The session's runtime folder when there is one: it lives in memory, so the waits for the
// disk QSettings makes when it writes cost nothing there.
QString privateParent()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

// A copy of a text for QSettings, in a folder only this user may enter (mkdtemp makes it
// 0700), made with a new name each time: QSettings keeps what it read in a cache keyed by
// path.
class PrivateCopy {
public:
    explicit PrivateCopy(const QByteArray& text)
        : folder_(privateParent() + QStringLiteral("/korvex-XXXXXX"))
    {
        QFile file(path());
        valid_ = folder_.isValid() && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

    bool isValid() const { return valid_; }
    QString path() const { return folder_.filePath(QStringLiteral("Korvex.conf")); }

    QByteArray text() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder_;
    bool valid_ = false;
};

Values valuesOf(const QSettings& settings)
{
    Values values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

} // namespace

std::optional<Values> read(const QByteArray& text)
{
    if (text.isEmpty())
        return Values();
    const PrivateCopy copy(text);
    if (!copy.isValid())
        return std::nullopt;
    return valuesOf(QSettings(copy.path(), QSettings::IniFormat));
}

std::optional<QByteArray> merged(const QByteArray& text, const std::function<void(Values&)>& change)
{
    const PrivateCopy copy(text);
    if (!copy.isValid())
        return std::nullopt;
    QSettings settings(copy.path(), QSettings::IniFormat);
    const Values before = valuesOf(settings);
    Values after = before;
    change(after);
    if (after == before)
        return text;
    // Only what the change touched goes to QSettings, which writes the rest as it read it.
    for (auto i = before.cbegin(); i != before.cend(); ++i) {
        if (!after.contains(i.key()))
            settings.remove(i.key());
    }
    for (auto i = after.cbegin(); i != after.cend(); ++i) {
        const auto found = before.constFind(i.key());
        if (found == before.cend() || *found != i.value())
            settings.setValue(i.key(), i.value());
    }
    settings.sync();
    // A format error leaves what QSettings could read, and it writes that, as it always did.
    if (settings.status() == QSettings::AccessError)
        return std::nullopt;
    return copy.text();
}

} // namespace SettingsText
