/*
 * Checks how texts are chosen by language: the plural form for a count, the match of a language
 * tag to its texts, and the switch of the current language. The plural cases are table rows run
 * through lookup(), which leaves the current language alone, whereas the last test changes it for
 * the whole process and ends on Russian.
 */
#include <QtTest>

#include "l10n/app_localizations.h"
#include "test_registry.h"

using namespace quandrel;

class TstAppLocalizations final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listedCopies_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        // Numbers ending in 1 take the singular, except those ending in 11.
        for (qint64 n : {1, 21, 101})
            QTest::addRow("ru %lld", n) << "ru" << n << QString("Выставлено · %1 скин").arg(n);
        for (qint64 n : {2, 3, 4, 22, 104})
            QTest::addRow("ru %lld", n) << "ru" << n << QString("Выставлено · %1 скина").arg(n);
        // 11 to 14 belong here despite their last digit, and so do 111 and 112: the last two
        // digits decide first.
        for (qint64 n : {0, 5, 11, 12, 13, 14, 25, 111, 112})
            QTest::addRow("ru %lld", n) << "ru" << n << QString("Выставлено · %1 скинов").arg(n);
        QTest::newRow("en 1") << "en" << qint64(1) << "Listed · 1 skin";
        QTest::newRow("en 0") << "en" << qint64(0) << "Listed · 0 skins";
        QTest::newRow("en 2") << "en" << qint64(2) << "Listed · 2 skins";
    }
    void listedCopies() {
        QFETCH(QString, lang);
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        QCOMPARE(AppLocalizations::lookup(lang).statListedCopies(count), expected);
    }

    void lookupIgnoresCountry() {
        // Compares addresses: both tags must lead to the same object, not just to equal texts.
        QCOMPARE(&AppLocalizations::lookup("ru_RU"), &AppLocalizations::lookup("ru"));
        QCOMPARE(&AppLocalizations::lookup("en-GB"), &AppLocalizations::lookup("en"));
        QCOMPARE(AppLocalizations::tag("ru_UA"), QString("ru"));
        // A language with no texts of its own is given English.
        QCOMPARE(AppLocalizations::tag("de"), QString("en"));
    }

    void currentLanguagePicksTexts() {
        AppLocalizations::setCurrentLanguage("en");
        QCOMPARE(tx(Text{"Да", "Yes"}), QString("Yes"));
        AppLocalizations::setCurrentLanguage("ru");
        QCOMPARE(tx(Text{"Да", "Yes"}), QString("Да"));
        AppLocalizations::setCurrentLanguage("xx");  // never stored, but must not crash
        // Russian was current just before, so this holds whether the unknown tag is ignored or
        // turned into Russian.
        QVERIFY(isRu());
    }
};

QUANDREL_TEST(TstAppLocalizations);
#include "tst_app_localizations.moc"
