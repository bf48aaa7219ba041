// Two skins side by side: how the request is split and read, the wear both are compared in,
// the verdict's half-point rule, and the card over the fake server.
#include <QtTest>

#include "shell/answers/market/skin_compare.h"
#include "skin_cards_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Turns free text into a comparison card and checks each stage apart: whether the text is read at
// all, what is asked back when a skin or a wear is missing, the verdict sentence, and the finished
// card. compareCard returns nothing when it does not take the text as a comparison. Otherwise it
// returns either a complete question card or one with later set, which finishedCard must settle
// before the figures can be read. compareVerdict is called directly, with no server. The other
// tests need init to have put the catalogue into the live object first.
class TstSkinCompare final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        // Reading a skin out of the text depends on this catalogue; noCatalogue takes it away
        // again and gets no card.
        _f.live->catalog = shippedCatalog();
        // These failures are the starting state. A test that answers the same path later replaces
        // them, as comparisonCard does for three of the five.
        for (const char* path : {"/items/external-prices", "/items/venue-links"})
            _f.server().answerJson("POST", path, Json{{"error", "x"}}, 500);
        for (const char* path : {"/items/steam-market-price", "/items/buy-recommendations", "/items/board"})
            _f.server().answerJson("GET", path, Json{{"error", "x"}}, 500);
    }
    void cleanup() { _f.done(); }

    // What the reading gives: nothing (empty), or the card's title.
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // "и" splits the request only when a comparison word comes with it, as this row and the
        // next show. "или" is enough alone, because "и" also joins words in requests that compare
        // nothing.
        QTest::newRow("explicit, joined by и")
            << "сравни азимов авп фт и редлайн калаш фт"
            << "Сравниваю AWP | Asiimov (Field-Tested) и AK-47 | Redline (Field-Tested)…";
        QTest::newRow("и without a comparison word") << "азимов авп фт и редлайн калаш фт" << "";
        QTest::newRow("или without one") << "азимов авп фт или редлайн калаш фт?"
                                         << "Сравниваю AWP | Asiimov (Field-Tested) и AK-47 | Redline (Field-Tested)…";
        QTest::newRow("three skins") << "сравни азимов авп фт и редлайн калаш фт и вулкан калаш фт" << "";
        QTest::newRow("one part") << "сравни азимов авп фт" << "";
        // With a comparison word one unknown half still gives a card that says which half was not
        // understood. Without that word the same mix gives nothing, and so do two unknown halves.
        QTest::newRow("one unknown, explicit") << "сравни абракадабра и редлайн калаш фт" << "Не узнал первый скин";
        QTest::newRow("second unknown") << "сравни азимов авп фт vs абракадабра" << "Не узнал второй скин";
        QTest::newRow("one unknown, not explicit") << "азимов авп фт или абракадабра" << "";
        QTest::newRow("neither known") << "сравни абра и кадабра" << "";
        QTest::newRow("no wear at all")
            << "сравни азимов авп и редлайн калаш" << "Сравнить AWP | Asiimov и AK-47 | Redline — в каком износе?";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only marks") << "?!., или :" << "";
    }
    void reading() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const auto card = compareCard(text, *_f.live);
        // No card and an empty title look alike here, so an empty title in a row means the text
        // was not taken as a comparison.
        QCOMPARE(card ? card->title : QString(), title);
        if (card) {
            QCOMPARE(card->glyph, QStringLiteral("analytics"));
            QCOMPARE(card->accent, QRgb(0xFF2EE6F0));
        }
    }

    void noCatalogue() {
        _f.live->catalog.reset();
        // The text is the first row of reading_data, which does give a card, so the missing
        // catalogue is the sole cause.
        QVERIFY(!compareCard(QStringLiteral("сравни азимов авп фт и редлайн калаш фт"), *_f.live));
    }

    void unknownSkinCard() {
        const auto card = compareCard(QStringLiteral("сравни абракадабра и редлайн калаш фт"), *_f.live);
        QVERIFY(card);
        QCOMPARE(linesOf(*card), QStringList{"Узнал только AK-47 | Redline (Field-Tested). Напишите оба, например: "
                                             "«сравни азимов авп фт и редлайн калаш фт»."});
        QCOMPARE(stepsOf(*card), QStringList{"Пример?сравни азимов авп фт и редлайн калаш фт"});
    }

    void wearChoice() {
        const auto card = compareCard(QStringLiteral("сравни азимов авп и редлайн калаш"), *_f.live);
        QVERIFY(card);
        QCOMPARE(linesOf(*card), QStringList{"Цены у износов разные. Выберите износ для обоих:"});
        // Every step repeats the whole request with one wear written into both halves, so the
        // answer to it no longer lacks a wear. FT carries the star of the primary step.
        QCOMPARE(stepsOf(*card), (QStringList{"FN?сравни AWP Asiimov FN или AK-47 Redline FN",
                                              "MW?сравни AWP Asiimov MW или AK-47 Redline MW",
                                              "*FT?сравни AWP Asiimov FT или AK-47 Redline FT",
                                              "WW?сравни AWP Asiimov WW или AK-47 Redline WW",
                                              "BS?сравни AWP Asiimov BS или AK-47 Redline BS"}));
    }

    void verdict_data() {
        QTest::addColumn<std::optional<double>>("first");
        QTest::addColumn<std::optional<double>>("second");
        QTest::addColumn<QString>("verdict");
        // A typed empty value is needed, since QTest checks each cell against the column's type
        // and a bare std::nullopt is not an optional double.
        const std::optional<double> none;
        // A gap of 0.3 counts as equal, while the next row's gap of exactly 0.5 already names a
        // winner, so the limit itself belongs to the winning side.
        QTest::newRow("12.3 and 12.6") << std::optional(12.3) << std::optional(12.6)
                                       << "Почти одинаково: +12,3% и +12,6%.";
        QTest::newRow("12.3 and 12.8") << std::optional(12.3) << std::optional(12.8)
                                       << "Выгоднее B: +12,8% против +12,3%.";
        // The gap is 3 points, yet no winner is named, because both figures are below zero. One
        // figure above zero is enough to bring the winner back, as in the next row.
        QTest::newRow("-1 and -4") << std::optional(-1.0) << std::optional(-4.0)
                                   << "Оба сейчас не в плюс: \u22121,0% и \u22124,0%.";
        QTest::newRow("first better") << std::optional(5.0) << std::optional(-4.0)
                                      << "Выгоднее A: +5,0% против \u22124,0%.";
        QTest::newRow("neither") << none << none
                                 << "Сделки ни по одному сейчас нет в «Арбитраже» — прибыль сравнить не из чего, только цены.";
        QTest::newRow("only the second, in plus") << none << std::optional(7.0)
                                                  << "Выгоднее B: сделка есть только по нему, +7,0%.";
        QTest::newRow("only the first, not in plus") << std::optional(-2.0) << none
                                                     << "Сделка есть только по A, и та \u22122,0% — не в плюс.";
        // NaN must be sorted out before any comparison, since every ordering test against it is
        // false.
        QTest::newRow("not a number is none") << std::optional(qQNaN()) << std::optional(3.0)
                                              << "Выгоднее B: сделка есть только по нему, +3,0%.";
    }
    void verdict() {
        QFETCH(std::optional<double>, first);
        QFETCH(std::optional<double>, second);
        QFETCH(QString, verdict);
        QCOMPARE(compareVerdict(QStringLiteral("A"), first, QStringLiteral("B"), second), verdict);
    }

    // One wear named for two wears of one skin: the short names are the wear codes.
    void sameSkinTwoWears() {
        const auto card = compareCard(QStringLiteral("сравни азимов авп фт или азимов авп бс"), *_f.live);
        QVERIFY(card && card->later);
        const IntentAnswer a = finishedCard(*card);
        QCOMPARE(a.title, QStringLiteral("FT или BS"));
        // All price routes fail here, and the card still finishes with a step for each wear.
        QCOMPARE(stepsOf(a), (QStringList{"*FT?AWP Asiimov FT", "BS?AWP Asiimov BS", "Арбитраж>buying"}));
    }

    void comparisonCard() {
        const char* asiimov = "AWP | Asiimov (Field-Tested)";
        const char* redline = "AK-47 | Redline (Field-Tested)";
        _f.server().answerJson("POST", "/items/external-prices", outsidePrices({{asiimov, 593400}, {redline, 124700}}));
        // Only the Redline has a board row, so its market price is the rival's 147900. The Asiimov
        // has none and shows its deal's sale price, 650000.
        Json row = boardRow(redline);
        row["rivalPriceMinor"] = 147900;
        row["held"] = 3;
        _f.server().answerJson("GET", "/items/board", boardOf({row}));
        // The answer depends on the search query, because a fixed one would hand the Asiimov's
        // deal to both skins.
        _f.server().on("GET", "/items/buy-recommendations", [asiimov](const RecordedRequest& r) {
            if (r.queryValue("search") == std::optional<QString>(asiimov))
                return Reply::json(liveRecs({dealOf(asiimov, 8.46, 593400, 650000, 12.3, 4.4)}));
            return Reply::json(liveRecs({}));
        });
        // The second skin comes without a wear on purpose: it takes FT from the first, and the
        // card says so.
        const auto card = compareCard(QStringLiteral("сравни азимов авп фт и редлайн калаш"), *_f.live);
        QVERIFY(card && card->later);
        const IntentAnswer a = finishedCard(*card);
        QCOMPARE(a.title, QStringLiteral("AWP | Asiimov или AK-47 | Redline"));
        // 8.46 is shown as +8,5% and 4.4 weekly sales as 4. The verdict quotes the two-week
        // figure, 12.3, and not the deal's own percent. A dash stands for a value one side lacks.
        QCOMPARE(linesOf(a), (QStringList{
                                 "1 · AWP | Asiimov (Field-Tested)",
                                 "2 · AK-47 | Redline (Field-Tested)",
                                 "Износ назван один раз — сравниваю оба в FT.",
                                 "lis-skins — " + rub(593400) + "  |  " + rub(124700),
                                 "Маркет — " + rub(650000) + "  |  " + rub(147900),
                                 "Арбитраж, % с продажи — +8,5%  |  —",
                                 "Ожидаемо за 2 недели — +12,3%  |  —",
                                 "Продаж в неделю — 4  |  —",
                                 "У вас — —  |  3 шт",
                                 "Итог: Выгоднее AWP | Asiimov: сделка есть только по нему, +12,3%.",
                             }));
        QCOMPARE(a.basis, AnswerBasis::figures);
    }
};

QUANDREL_TEST(TstSkinCompare);
#include "tst_skin_compare.moc"
