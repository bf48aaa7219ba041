/*
 * Keeps one process-wide current language and answers from it. A language change goes through
 * setCurrentLanguage, which moves the pointer first, then sets the default QLocale, then swaps
 * Qt's own dialog texts. The Russian and English objects are static and never replaced, so a
 * reference from current() or lookup() stays valid, but one kept from before a change still speaks
 * the old language.
 */
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "utils/ru_plural.h"

namespace quandrel {
namespace {
const AppLocalizationsRu kRu;
const AppLocalizationsEn kEn;
// Starts at Russian, so current() has an object to return before any language is set.
const AppLocalizations* gCurrent = &kRu;

// Withdrawn ISO codes are mapped as the platform does; only the language part counts.
QString languageOf(const QString& code) {
    // Cuts at the first hyphen or underscore and lower-cases the rest: «RU_ru» and «ru-RU» both
    // give «ru».
    QString lang = code.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
    if (lang == QLatin1String("iw")) lang = QStringLiteral("he");
    if (lang == QLatin1String("in")) lang = QStringLiteral("id");
    if (lang == QLatin1String("ji")) lang = QStringLiteral("yi");
    return lang;
}
}  // namespace

QLocale AppLocalizations::locale() const {
    return isRu() ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale(QLocale::English, QLocale::UnitedStates);
}

const AppLocalizations& AppLocalizations::current() { return *gCurrent; }

const AppLocalizations& AppLocalizations::lookup(const QString& languageCode) {
    const QString lang = languageOf(languageCode);
    if (lang == QLatin1String("en")) return kEn;
    if (lang == QLatin1String("ru")) return kRu;
    // qFatal ends the program, so a code that may be neither language should go through tag() or
    // setCurrentLanguage(), which accept any string.
    qFatal("unsupported locale %s", qPrintable(languageCode));
}

void AppLocalizations::setCurrentLanguage(const QString& languageCode) {
    // The session only ever holds "ru" or "en"; anything else falls back to Russian.
    const QString lang = languageOf(languageCode);
    gCurrent = lang == QLatin1String("en") ? static_cast<const AppLocalizations*>(&kEn) : &kRu;
    QLocale::setDefault(gCurrent->locale());
    installToolkitTexts(gCurrent->localeName());
}

void AppLocalizations::installToolkitTexts(const QString& languageCode) {
    // Qt's own dialogs (the file picker) speak the interface language: its qtbase texts for
    // Russian; English is what Qt is written in.
    auto* app = QCoreApplication::instance();
    // Returns before the language is recorded, so a call made before the application object exists
    // does not block a later one.
    if (!app) return;
    static QString installed = QStringLiteral("en");
    if (languageCode == installed) return;
    static QTranslator* translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    installed = languageCode;
    if (languageCode == QLatin1String("en")) return;
    auto* next = new QTranslator(app);
    const QString name = QStringLiteral("qtbase_") + languageCode;
    // The copy beside the program wins; Qt's own translations folder is tried only if that load
    // fails.
    if (next->load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/data/translations")) ||
        next->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(next);
        // Remembered only after a successful load, so a later switch does not delete a translator
        // that has already been freed.
        translator = next;
    } else {
        delete next;
    }
}

QString AppLocalizations::tag(const QString& languageCode) {
    return languageOf(languageCode) == QLatin1String("ru") ? QStringLiteral("ru") : QStringLiteral("en");
}

QString AppLocalizations::statListedCopies(qint64 count) const {
    const QString n = QString::number(count);
    if (!isRu()) return QStringLiteral("Listed · ") + n + (count == 1 ? QStringLiteral(" skin") : QStringLiteral(" skins"));
    // The order matters: one, few, many, matching the index from ruPluralIndex.
    static const char* const forms[] = {" скин", " скина", " скинов"};
    return QStringLiteral("Выставлено · ") + n + QString::fromUtf8(forms[ruPluralIndex(count)]);
}

}  // namespace quandrel
