// The normaliser of plan follow-ups and the small readers of sums, counts and things.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_readers.h"
#include "shell/answers/plans/plan_words.h"
#include "test_registry.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

// Checks the text readers behind plan follow-ups by table: Qt Test runs a slot once for each row
// of its _data twin, and QFETCH reads the columns by name, so column names and fetched types must
// agree. Sums are in minor units, hundredths of a rouble. An empty optional means the reader
// refused the text, which differs from reading zero.
class TstPlanWords final : public QObject {
    Q_OBJECT

    static QRegularExpressionMatch sumIn(const QString& text) { return planPatterns().sum.match(text); }

private Q_SLOTS:
    // The result is Russian whatever the input language: lower case, ё as е, runs of blanks made
    // one and the ends trimmed. Keys match whole words, so the "add" in "address" stays untouched,
    // and a long phrase has to win over the shorter keys inside it.
    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("case and ё") << u"Убери ЁЛКУ"_s << u"убери елку"_s;
        QTest::newRow("blanks") << u"  убери \t второй  "_s << u"убери второй"_s;
        QTest::newRow("uk add") << u"додай ніж"_s << u"добавь нож"_s;
        QTest::newRow("inside a word") << u"address"_s << u"address"_s;
        QTest::newRow("longest key first") << u"raise the budget to 50k"_s << u"подними бюджет до 50k"_s;
    }
    void words() {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(planWords(text), words);
    }

    // Only the opening is pinned, since the readers need the verb, the ordinal and "на" in this
    // form; the wording of the new thing stays open.
    void replaceWording() {
        QVERIFY2(planWords(u"Replace the SECOND with a knife"_s).startsWith(u"замени второй на "_s),
                 qPrintable(planWords(u"Replace the SECOND with a knife"_s)));
    }

    // "1,5к" is 1.5 × 1000 roubles, so 150'000 minor units. A bare 50 is refused while a bare 500
    // is read as 50'000, and a number of fifteen digits is refused rather than overflowing.
    void money_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("minor");
        QTest::newRow("20к") << u"20к"_s << std::optional<qint64>(2'000'000);
        QTest::newRow("20 тыс") << u"20 тыс"_s << std::optional<qint64>(2'000'000);
        QTest::newRow("20 000 руб") << u"20 000 руб"_s << std::optional<qint64>(2'000'000);
        QTest::newRow("20000") << u"20000"_s << std::optional<qint64>(2'000'000);
        QTest::newRow("1,5к") << u"1,5к"_s << std::optional<qint64>(150'000);
        QTest::newRow("500") << u"500"_s << std::optional<qint64>(50'000);
        QTest::newRow("50 alone") << u"50"_s << std::optional<qint64>();
        QTest::newRow("past 10^13") << u"999999999999999"_s << std::optional<qint64>();
    }
    void money() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, minor);
        QCOMPARE(sumMoney(sumIn(text)), minor);
    }

    // A bare small number after "на" can mean thousands when the plan's size makes that likely.
    // With a budget of 3'000'000 (30 000 roubles) "на 50" becomes 50 000 roubles; with a budget of
    // 500 roubles it does not, and 999 thousand is too far from a budget of 1000.
    void shortThousands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<std::optional<qint64>>("minor");
        QTest::newRow("on 50 of 30k") << u"на 50"_s << qint64(3'000'000) << std::optional<qint64>(5'000'000);
        QTest::newRow("small plan") << u"на 50"_s << qint64(50'000) << std::optional<qint64>();
        QTest::newRow("suffix said") << u"на 50к"_s << qint64(3'000'000) << std::optional<qint64>();
        QTest::newRow("no на") << u"за 50"_s << qint64(3'000'000) << std::optional<qint64>();
        QTest::newRow("too far") << u"на 999"_s << qint64(100'000) << std::optional<qint64>();
    }
    void shortThousands() {
        QFETCH(QString, text);
        QFETCH(qint64, budget);
        QFETCH(std::optional<qint64>, minor);
        const QRegularExpressionMatch m = sumIn(text);
        // The second argument is the text in front of the number, where "на" is looked for. The
        // qualifier is needed because this slot's own name hides the free function.
        QCOMPARE(quandrel::shortThousands(m, text.left(m.capturedStart(2)), budget), minor);
    }

    // A plural with no number counts as 3. The 16 is not taken as a count either and ends at the
    // same 3 instead of being cut to some upper limit.
    void counts_data() {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<qint64>("count");
        QTest::newRow("a pair of knives") << u"пару ножей"_s << qint64(2);
        QTest::newRow("knives") << u"ножи"_s << qint64(3);
        QTest::newRow("a knife") << u"нож"_s << qint64(1);
        QTest::newRow("sixteen") << u"16 скинов"_s << qint64(3);
        QTest::newRow("several") << u"несколько кейсов"_s << qint64(3);
    }
    void counts() {
        QFETCH(QString, clause);
        QFETCH(qint64, count);
        QCOMPARE(addCount(clause), count);
    }

    void kinds_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("kind");  // empty: none
        QTest::newRow("gloves") << u"перчатки"_s << u"gloves"_s;
        QTest::newRow("statistics is no StatTrak") << u"статистика"_s << QString();
        QTest::newRow("stattrak") << u"статтрек"_s << u"stattrak"_s;
        QTest::newRow("case word") << u"кейс"_s << u"case"_s;
        QTest::newRow("case inside a word") << u"showcase"_s << QString();
        QTest::newRow("agent") << u"агента"_s << u"agent"_s;
    }
    // value_or turns "no kind" into an empty string, so one text column can cover both outcomes.
    void kinds() {
        QFETCH(QString, words);
        QFETCH(QString, kind);
        QCOMPARE(kindNamed(words).value_or(QString()), kind);
    }

    // Either the general kind or a karambit-specific one is accepted. The first check must stay
    // ahead of the second, which dereferences the optional.
    void knifeTypes() {
        const std::optional<QString> kind = kindNamed(u"керамбит"_s);
        QVERIFY(kind);
        QVERIFY2(kind == u"knife"_s || kind->contains(u"karambit"_s), qPrintable(*kind));
    }

    // Plurals come back in the singular, no words at all give "скин", and a word the reader does
    // not know passes through unchanged.
    void thingWords_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("thing");
        QTest::newRow("nothing") << QString() << u"скин"_s;
        QTest::newRow("knives") << u"ножи"_s << u"нож"_s;
        QTest::newRow("stickers") << u"наклейки"_s << u"наклейка"_s;
        QTest::newRow("other words") << u"калаш"_s << u"калаш"_s;
    }
    void thingWords() {
        QFETCH(QString, words);
        QFETCH(QString, thing);
        QCOMPARE(thingWord(words), thing);
    }

    // Whole roubles lose the decimal part, and a trailing zero goes while a leading one stays: 50
    // kopecks print as ",5" but 5 kopecks as ",05".
    void sumTexts() {
        QCOMPARE(sumWords(1'234'500), u"12345"_s);
        QCOMPARE(sumWords(1'234'550), u"12345,5"_s);
        QCOMPARE(sumWords(1'234'505), u"12345,05"_s);
    }

    // The verb, the count, the price and the polite or "to the plan" tail are cut away, leaving
    // the noun in the grammatical case it was said in.
    void whatAClauseNames() {
        QCOMPARE(whatOf(u"добавь пару ножей в план"_s), u"ножей"_s);
        QCOMPARE(whatOf(u"добавь что-нибудь"_s), u"что-нибудь"_s);
        QCOMPARE(whatOf(u"добавь нож на 20к, пожалуйста"_s), u"нож"_s);
    }

    void addQueries() {
        PlanFrame frame;
        frame.budget = 3'000'000;
        frame.venues = {u"lis-skins"_s};
        // The limit goes in as minor units and comes out in roubles: 500'000 becomes 5000.0.
        const auto [wide, none] = addQueryOf(u"нож"_s, frame, nullptr, 500'000);
        QCOMPARE(wide.maxPrice, std::optional<double>(5000.0));
        QCOMPARE(wide.kind, std::optional<QString>(u"knife"_s));
        QCOMPARE(wide.venues, frame.venues);
        QVERIFY(!none);
        // The last argument asks for something cheaper than 300'000. The query's limit is
        // inclusive in form, so it lands one kopeck below: 2999.99.
        const auto cheaper = addQueryOf(u"нож"_s, frame, nullptr, 500'000, 300'000).first;
        QCOMPARE(cheaper.maxPrice, std::optional<double>(2999.99));
    }
};

QUANDREL_TEST(TstPlanWords);
#include "tst_plan_words.moc"
