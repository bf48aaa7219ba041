#pragma once
// The app's texts in Russian and English. A text is a pair kept beside the view that shows
// it (in an l10n/<area>_texts.h file); `tx` picks the half of the current language.
#include <QLocale>
#include <QString>

namespace quandrel {

struct Text {
    const char* ru;
    const char* en;
};

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    [[nodiscard]] virtual QString localeName() const = 0;
    [[nodiscard]] bool isRu() const { return localeName() == QLatin1String("ru"); }
    [[nodiscard]] QString pick(const Text& text) const {
        return QString::fromUtf8(isRu() ? text.ru : text.en);
    }
    [[nodiscard]] QString pick(const QString& ru, const QString& en) const { return isRu() ? ru : en; }
    [[nodiscard]] QLocale locale() const;

    // "Выставлено · 3 скина" / "Listed · 3 skins".
    [[nodiscard]] QString statListedCopies(qint64 count) const;

    // The texts installed for the current language (never null).
    [[nodiscard]] static const AppLocalizations& current();
    // Russian for "ru" in any country form, English for "en"; anything else is a programming error.
    [[nodiscard]] static const AppLocalizations& lookup(const QString& languageCode);
    // Called by the root view when the session's language changes.
    static void setCurrentLanguage(const QString& languageCode);
    // Installs Qt's own texts (its dialogs) for "ru" or "en", where the system or the bundle has them.
    static void installToolkitTexts(const QString& languageCode);
    // "ru" for Russian, "en" for any other language.
    [[nodiscard]] static QString tag(const QString& languageCode);
};

class AppLocalizationsRu final : public AppLocalizations {
public:
    [[nodiscard]] QString localeName() const override { return QStringLiteral("ru"); }
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    [[nodiscard]] QString localeName() const override { return QStringLiteral("en"); }
};

// Shorthands for views.
[[nodiscard]] inline const AppLocalizations& l10n() { return AppLocalizations::current(); }
[[nodiscard]] inline QString tx(const Text& text) { return l10n().pick(text); }
[[nodiscard]] inline bool isRu() { return l10n().isRu(); }

}  // namespace quandrel
