#pragma once

#include "Model/Localization.h"

#include <QObject>
#include <QTranslator>

// Qt's own texts (the folder chooser's labels, the standard buttons) in the interface
// language: Qt's French translation, as the system installs it, is installed while the
// language is French and removed for English, Qt's own. Without the system's translation
// Qt's texts stay English.
class QtTranslation : public QObject {
    Q_OBJECT
public:
    explicit QtTranslation(Localizer& localizer, QObject* parent = nullptr);

private:
    void follow(Language language);

    QTranslator french_;
    bool installed_ = false;
};
