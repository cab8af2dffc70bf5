#include "App/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslation::QtTranslation(Localizer& localizer, QObject* parent)
    : QObject(parent)
{
    follow(localizer.language());
    connect(&localizer, &Localizer::languageChanged, this, &QtTranslation::follow);
}

void QtTranslation::follow(Language language)
{
    const bool wanted = language == Language::french;
    if (wanted == installed_)
        return;
    if (!wanted) {
        QCoreApplication::removeTranslator(&french_);
        installed_ = false;
        return;
    }
    // Loaded on first need only: an English window never reads the file.
    if (french_.isEmpty()
        && !french_.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    installed_ = QCoreApplication::installTranslator(&french_);
}
