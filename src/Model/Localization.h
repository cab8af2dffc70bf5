#pragma once

#include "Platform/SettingsFile.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <initializer_list>
#include <optional>

enum class Language { french, english };

namespace Languages {
// "fr" and "en", in this order.
inline constexpr Language allCases[] = {Language::french, Language::english};
QString id(Language language);
std::optional<Language> fromId(const QString& id);
// The first preferred language cut to two characters: "fr" gives French, anything else
// (or no language at all) English.
Language systemDefault(const QStringList& preferredLanguages);
Language systemDefault();
} // namespace Languages

// The interface language. French texts are the keys; English comes from Translations.
class Localizer : public QObject {
    Q_OBJECT
public:
    static constexpr const char* key = "korvex.language";

    // Reads the stored preference once; writes nothing.
    explicit Localizer(SettingsFile& store, QObject* parent = nullptr);
    static Localizer& shared();

    // Safe from any thread: background work words its messages too.
    Language language() const { return language_; }
    // Notifies first, then stores the new value.
    void setLanguage(Language language);

    QString translate(const QString& french) const;

    // Runs `work` under `language` and then gives the previous language back, observers
    // notified both times. The temporary language lives in memory only: the stored
    // preference is not written for it, so a window beside this process never sees it and a
    // killed process cannot leave it stored. Should `work` itself store a language, the
    // stored preference is put back as it was (the key removed when there was none).
    template <class Work>
    auto withTemporaryLanguage(Language language, Work&& work)
    {
        const Restore restore(*this);
        apply(language);
        return work();
    }

signals:
    void languageChanged(Language language);

private:
    struct Restore {
        explicit Restore(Localizer& owner);
        ~Restore();
        Localizer& owner;
        Language language;
        QVariant stored;
    };

    // Sets and notifies; stores nothing.
    void apply(Language language);

    SettingsFile& store_;
    std::atomic<Language> language_;
};

// Shorthand for Localizer::shared().translate.
QString translated(const QString& french);

// Each "%@" of `format` takes the next of `values`, in order; an inserted value is never
// searched again, and a "%@" left without a value stays as it is.
QString fillPlaceholders(const QString& format, std::initializer_list<QString> values);
