/*
 * Keeps two Qt translators installed while the language is French and removes them otherwise. The
 * constructor applies the current language, then follow runs on every change, with installed_
 * telling it whether there is anything to do.
 */
#include "App/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

QString QtFrenchGaps::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (std::strcmp(context, "QAbstractFileIconProvider") != 0)
        return {};
    static const struct {
        const char* english;
        const char* french;
    } words[] = {{"Folder", "Dossier"}, {"Drive", "Lecteur"}, {"Shortcut", "Raccourci"}, {"Unknown", "Inconnu"}};
    for (const auto& word : words) {
        if (std::strcmp(sourceText, word.english) == 0)
            return QString::fromUtf8(word.french);
    }
    // A null string means no translation here, so Qt goes on to the next translator.
    return {};
}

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
        QCoreApplication::removeTranslator(&gaps_);
        installed_ = false;
        return;
    }
    // Loaded on first need only: an English window never reads the file.
    if (french_.isEmpty()
        && !french_.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // A failed load returns above with installed_ still false, so the next change to French tries
    // again. Qt asks the latest translator first, hence gaps_ before french_.
    installed_ = QCoreApplication::installTranslator(&french_);
    QCoreApplication::installTranslator(&gaps_);
}
