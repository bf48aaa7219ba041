/*
 * Checks that fromForeign turns known English and Ukrainian phrases into Russian and leaves the
 * rest of the text as typed. The table covers phrase choice, letter case and word borders; the
 * other tests pin the number of keys and expect no failed pattern, even after hostile-looking
 * text.
 */
#include <QtTest>

#include "shell/words/foreign_words.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;

class ForeignWordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void russianFromForeign_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("russian");
        const auto row = [](const char* typed, const char* russian) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(russian);
        };
        // Only the known phrase changes. The words around it keep their spelling and case, even
        // when the result mixes languages.
        row("How much is AK-47 Redline", "сколько is AK-47 Redline");
        row("best deals this week", "лучшие сделки за неделю");
        row("best knives", "лучшие ножи");
        // The longer phrase has to win over "how much", which alone would leave "will i earn"
        // untranslated.
        row("how much will i earn", "сколько я заработаю");
        row("What Is locked", "что в локе");
        row("what's in trade lock", "что в локе");
        row("trade lock", "трейд лок");
        row("sold", "продано");
        // Keys match whole words only: "sold" must not fire inside "soldier", nor "hi" inside
        // "this" below.
        row("soldier", "soldier");
        row("HI", "привет");
        row("this", "this");
        row("stats за неделю", "статистика продаж за неделю");
        row("what sells fast", "что быстро продается");
        row("sell fast", "быстро продаются");
        row("when will my money arrive?", "когда придут деньги?");
        row("is the bot running", "бот работает");
        row("profit last week", "прибыль на прошлой неделе");
        row("sales since monday", "продажи с понедельника");
        row("knives under 5000", "ножи до 5000");
        row("how much money do i have in total", "сколько деньги do есть in total");
        row("скільки коштує нож", "сколько стоит нож");
        row("СКІЛЬКИ в мене всього", "сколько в мене всього");
        row("що з акаунтами", "что с аккаунтами");
        row("продажі вчора", "продажи вчера");
        // The apostrophe may be the modifier letter or the plain ASCII sign; both spellings give
        // the same word.
        row("з пʼятниці", "с пятницы");
        row("з п'ятниці", "с пятницы");
        row("на вихідних", "на выходных");
        row("сколько денег", "сколько денег");
        row("cash out 50 dollars", "вывести 50 dollars");
        row("", "");
    }
    void russianFromForeign() {
        QFETCH(QString, typed);
        QFETCH(QString, russian);
        QCOMPARE(fromForeign(typed), russian);
    }

    void everyKeyIsItsOwnPattern() {
        // The exact count means that adding or removing a key needs a change here too.
        QCOMPARE(foreignKeyCount(), 286);
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    void badInput() {
        (void)fromForeign(QStringLiteral("how much ").repeated(4000));
        (void)fromForeign(QString(100000, QLatin1Char('x')));
        (void)fromForeign(QStringLiteral("((( [a- \\ $^ *+? ") + QChar(0xDBFF));
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }
};

QUANDREL_TEST(ForeignWordsTest);
#include "tst_foreign_words.moc"
