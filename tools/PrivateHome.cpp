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
        useOffscreenScreen();
}

// The offscreen platform's own screen is 800 × 600, smaller than the window's first size: a
// desktop's screen instead, so that the window opens as it does on one.
void PrivateHome::useOffscreenScreen()
{
    const QString path = folder_.filePath("screens.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1200}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + path));
}
