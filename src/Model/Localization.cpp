/*
 * Holds the interface language and translates French source texts into it. The language starts
 * from the stored preference, or from the system's when none is usable, and is then kept in an
 * atomic so that any thread can translate. A change reaches memory and observers through apply;
 * only setLanguage and the cleanup of a temporary language write to the store.
 */
#include "Model/Localization.h"

#include "Model/LinuxWordings.h"
#include "Model/Translations.h"
#include "Platform/Defaults.h"

#include <QLocale>

#include <utility>

namespace Languages {

QString id(Language language)
{
    return language == Language::french ? QStringLiteral("fr") : QStringLiteral("en");
}

std::optional<Language> fromId(const QString& id)
{
    if (id == QLatin1String("fr"))
        return Language::french;
    if (id == QLatin1String("en"))
        return Language::english;
    return std::nullopt;
}

Language systemDefault(const QStringList& preferredLanguages)
{
    if (preferredLanguages.isEmpty())
        return Language::english;
    // Lowering the case lets "FR-ca" count as French. Only the first preference is looked at, so
    // French in second place gives English.
    return preferredLanguages.first().left(2).toLower() == QLatin1String("fr") ? Language::french : Language::english;
}

Language systemDefault()
{
    return systemDefault(QLocale::system().uiLanguages());
}

} // namespace Languages

namespace {

Language storedOrSystem(const SettingsFile& store)
{
    const QVariant stored = store.value(Localizer::key);
    // A value of another type, or a string other than "fr" and "en", is treated like a missing
    // preference and left in the store.
    if (stored.typeId() == QMetaType::QString) {
        if (auto language = Languages::fromId(stored.toString()))
            return *language;
    }
    return Languages::systemDefault();
}

} // namespace

Localizer::Localizer(SettingsFile& store, QObject* parent)
    : QObject(parent)
    , store_(store)
    , language_(storedOrSystem(store))
{
}

Localizer& Localizer::shared()
{
    static Localizer instance(Defaults::store());
    return instance;
}

void Localizer::apply(Language language)
{
    // Set before the signal, so an observer that translates at once gets the new language. The
    // signal goes out even if the language is unchanged.
    language_ = language;
    emit languageChanged(language);
}

void Localizer::setLanguage(Language language)
{
    apply(language);
    store_.setValue(key, Languages::id(language));
}

QString Localizer::translate(const QString& french) const
{
    // Read once, so that a switch on another thread cannot mix two languages within one lookup.
    const Language language = language_;
    if (auto wording = LinuxWordings::lookup(french, language))
        return *std::move(wording);
    if (language == Language::french)
        return french;
    const auto* map = Translations::table().value(language);
    // A text without a translation comes back in French.
    return map ? map->value(french, french) : french;
}

Localizer::Restore::Restore(Localizer& owner)
    : owner(owner)
    , language(owner.language_)
    , stored(owner.store_.value(key))
{
}

// Being a destructor, it also runs when the work throws.
Localizer::Restore::~Restore()
{
    owner.apply(language);
    if (owner.store_.value(key) == stored)
        return;
    // An invalid value means the key was absent at the start.
    if (stored.isValid())
        owner.store_.setValue(key, stored);
    else
        owner.store_.remove(key);
}

QString translated(const QString& french)
{
    return Localizer::shared().translate(french);
}

QString fillPlaceholders(const QString& format, std::initializer_list<QString> values)
{
    QString out;
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = format.indexOf(QLatin1String("%@"), from);
        // Values beyond the last placeholder are dropped.
        if (at < 0)
            break;
        out += format.mid(from, at - from) + value;
        // Continues past the two characters of "%@" in the format, not in the output: "%@ / %@"
        // filled with "%@" and "b" gives "%@ / b".
        from = at + 2;
    }
    return out + format.mid(from);
}
