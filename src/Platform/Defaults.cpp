#include "Platform/Defaults.h"

#include "Platform/StateFile.h"

#include <QFile>
#include <QStandardPaths>

namespace Defaults {

SettingsFile::SettingsFile(const QString& path)
{
    QString kept = path;
    if (const std::optional<std::string> why = StateFile::unusable(QFile::encodeName(path).toStdString())) {
        StateFile::tell("les préférences « " + path.toStdString() + " » ne sont pas un fichier ordinaire (" + *why
                        + ") : préférences par défaut, rien n'y sera écrit.");
        standIn_.emplace();
        kept = standIn_->filePath(QStringLiteral("Korvex.conf"));
    }
    settings_ = std::make_unique<QSettings>(kept, QSettings::IniFormat);
}

QSettings& store()
{
    static SettingsFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + "/Korvex/Korvex.conf");
    return file.settings();
}

} // namespace Defaults
