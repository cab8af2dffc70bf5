#pragma once

#include "Support/ScopedEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>

// HOME, XDG_CONFIG_HOME and XDG_DATA_HOME pointed at empty folders of their own ("home",
// "config", "data") for one scope, so that what lies in a user's folders is what the test
// made there.
class ScopedHome {
public:
    ScopedHome()
        : environment_({{"HOME", path("home")}, {"XDG_CONFIG_HOME", path("config")}, {"XDG_DATA_HOME", path("data")}})
    {
        for (const char* folder : {"home", "config", "data"})
            dir(folder);
    }

    std::string path(const std::string& relative) const
    {
        return folder_.filePath(QString::fromStdString(relative)).toStdString();
    }
    void dir(const std::string& relative) const { QDir().mkpath(QString::fromStdString(path(relative))); }

private:
    QTemporaryDir folder_;
    ScopedEnvironment environment_;
};
