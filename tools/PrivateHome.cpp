#include "PrivateHome.h"

#include <QDir>
#include <QFile>

#include <utility>

PrivateHome::PrivateHome()
{
    // Laid out as in a user's home, so that pictures show the places a user would see.
    for (const auto& [variable, name] : {std::pair{"HOME", "home"}, {"XDG_CONFIG_HOME", "home/.config"},
                                        {"XDG_DATA_HOME", "home/.local/share"}, {"XDG_CACHE_HOME", "home/.cache"},
                                        {"XDG_RUNTIME_DIR", "runtime"}}) {
        QDir().mkpath(folder_.filePath(name));
        qputenv(variable, QFile::encodeName(folder_.filePath(name)));
    }
    QFile::setPermissions(folder_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
