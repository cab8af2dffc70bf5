/*
 * Builds the lookup maps from French text out of one ordered list of pairs, each made on its first
 * call and shared by reference afterwards.
 */
#include "Model/Translations.h"

namespace Translations {

const std::vector<std::pair<QString, QString>>& englishPairs()
{
    static const std::vector<std::pair<QString, QString>> pairs = {
        {QStringLiteral("Autres"), QStringLiteral("Other")},
    };
    return pairs;
}

const QHash<QString, QString>& english()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const auto& [french, english] : englishPairs())
            m.insert(french, english);
        return m;
    }();
    return map;
}

const QHash<Language, const QHash<QString, QString>*>& table()
{
    // The stored pointer stays good: english()'s static map is finished before this one, so it is
    // destroyed after it.
    static const QHash<Language, const QHash<QString, QString>*> t = {{Language::english, &english()}};
    return t;
}

} // namespace Translations
