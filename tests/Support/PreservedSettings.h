#pragma once

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"

#include <QVariantMap>

// For a test that changes the shared settings objects on purpose: puts the language, the
// display settings and the preferences file back exactly as they were (keys the test added
// removed), since every setter writes through to the file.
class PreservedSettings {
public:
    PreservedSettings();
    ~PreservedSettings();
    PreservedSettings(const PreservedSettings&) = delete;
    PreservedSettings& operator=(const PreservedSettings&) = delete;

private:
    QVariantMap file_;
    Language language_;
    ColorMode colorMode_;
    bool showFreeSpace_;
    std::optional<FileCategory> highlighted_;
    ThemeMode themeMode_;
    bool systemIsDark_;
};
