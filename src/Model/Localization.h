#pragma once

#include <QHash>
#include <QObject>
#include <QSettings>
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
    explicit Localizer(QSettings& store, QObject* parent = nullptr);
    static Localizer& shared();

    // Safe from any thread: background work words its messages too.
    Language language() const { return language_; }
    // Notifies first, then stores the new value.
    void setLanguage(Language language);

    QString translate(const QString& french) const;

    // Runs `work` under `language`, then restores the language and the stored
    // preference exactly as they were (the key removed when there was none).
    template <class Work>
    auto withTemporaryLanguage(Language language, Work&& work)
    {
        Restore restore(*this);
        setLanguage(language);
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

    QSettings& store_;
    std::atomic<Language> language_;
};

// Shorthand for Localizer::shared().translate.
QString translated(const QString& french);

// `format` (already translated) with each "%@" replaced by the next value, in order; the
// values themselves are never searched for "%@".
QString filled(const QString& format, std::initializer_list<QString> values);
