#pragma once

#include "Model/Localization.h"

#include <QObject>
#include <QTranslator>

// The few texts of Qt's that its French translation (Debian's qt6-translations-l10n for
// Qt 6.4) leaves in English and the folder chooser shows: the Type column's words.
class QtFrenchGaps : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Qt's own texts (the folder chooser's labels, the standard buttons) in the interface
// language: Qt's French translation, as the system installs it, and its gaps filled, are
// installed while the language is French and removed for English, Qt's own. Without the
// system's translation Qt's texts stay English.
class QtTranslation : public QObject {
    Q_OBJECT
public:
    explicit QtTranslation(Localizer& localizer, QObject* parent = nullptr);

private:
    void follow(Language language);

    QTranslator french_;
    QtFrenchGaps gaps_;
    bool installed_ = false;
};
