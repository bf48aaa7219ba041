// The marks of a buy recommendation: which are raised, their texts and their order.
#include <QtTest>

#include "test_registry.h"
#include "test_values.h"
#include "models/row_marks.h"

using namespace quandrel;

namespace {
// The keys every recommendation must hold, laid under the marks a case adds.
Json withRequiredKeys(Json o) {
    // Only a missing key is filled in, so a case may set its own value: promiseMissesWords keeps
    // its name "x", while the other cases get the default name. An added required key belongs here
    // too, or the cases that leave it out would test an incomplete recommendation.
    if (!o.contains("marketHashName")) o["marketHashName"] = "AK-47 | Redline (Field-Tested)";
    for (const auto& [key, value] : {std::pair<const char*, Json>{"marketPriceUsd", 16.1}, {"salesPerWeek", 14},
                                     {"salesSampleCount", 60}, {"risingDemand", false}})
        if (!o.contains(key)) o[key] = value;
    return o;
}
// Parses the text, fills the gaps and only then builds the recommendation, so a case writes just
// the keys it is about.
BuyRecommendation rec(const char* json) { return BuyRecommendation::fromJson(withRequiredKeys(Json::parse(json))); }
using quandrel::test::ids;
// Gives the first mark with the id, or null when the list has none. The pointer leads into the
// list passed in, so that list must outlive it: the cases keep the list in a variable, or use the
// result within the same expression.
const RowMark* find(const QList<RowMark>& marks, const char* id) {
    for (const auto& m : marks)
        if (m.id == QLatin1String(id)) return &m;
    return nullptr;
}
}  // namespace

// The cases mostly compare the ids as one whole list, so an extra, missing or moved mark fails
// them. Texts and flags are then checked on single marks through find. QtTest runs the private
// slots as tests and calls a slot ending in _data first to fill the table of the slot with the
// same name.
class BuyRowMarksTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void usualPriceAloneShowsNothingOnTheRow() {
        const auto marks = buyRowMarks(rec(R"({"priceLevel":{"kind":"usual"}})"));
        QCOMPARE(ids(marks), QStringList{"levelUsual"});
        // The mark is raised but carries inBlock, and marksOnRow leaves it out. The row therefore
        // stays empty although the list itself holds one mark.
        QVERIFY(marksOnRow(marks).isEmpty());
        QVERIFY(marks.first().inBlock);
    }

    void unknownLevelFollowsEverythingButCasePresence() {
        // The recommendation has no priceLevel, which gives levelUnknown. That differs from a
        // level of an unknown kind, tried at the end of this case, which gives no level mark.
        const auto marks = buyRowMarks(rec(R"({"currency":"RUB","ownedCopies":2,"priceWar":true,
            "casePresence":{"text":"в кейсах сайтов","sites":["a"]},"listAge":{"days":3.4},"supplyFlow":{"trend":"filling"}})"));
        QCOMPARE(ids(marks), (QStringList{"priceWar", "supply", "listAge", "owned", "levelUnknown", "casePresence"}));
        // Days are shown as a whole number: 3.4 becomes 3.
        QCOMPARE(find(marks, "listAge")->label, QStringLiteral("в списке 3 дн."));
        // A kind the list does not know raises no level mark at all.
        QCOMPARE(ids(buyRowMarks(rec(R"({"priceLevel":{"kind":"odd"}})"))), QStringList{});
    }

    void theLaterOfferOfTheBuyVenueCounts() {
        // Two offers name the buy venue and disagree, with another venue between them. The marks
        // must come from the last matching one: 0 per thousand over 1500 copies and 90 minutes
        // over 8 pairs, not −12.5 and 30 minutes.
        const auto marks = buyRowMarks(rec(R"({"currency":"RUB","buyVenue":"waxpeer","priceLevel":{"kind":"usual"},
            "venues":[{"venue":"waxpeer","costMinor":1000,"netProfitMinor":100,"percent":10,"record":{"perThousand":-12.5,"copies":40},"delivery":{"medianMinutes":30,"pairs":3}},
                      {"venue":"lis-skins","costMinor":1000,"netProfitMinor":100,"percent":10,"record":{"perThousand":99,"copies":10}},
                      {"venue":"waxpeer","costMinor":1000,"netProfitMinor":100,"percent":10,"record":{"perThousand":0,"copies":1500},"delivery":{"medianMinutes":90,"pairs":8,"p90Hours":4.04}}]})"));
        QCOMPARE(ids(marks), (QStringList{"venueRecord", "delivery", "levelUsual"}));
        const RowMark* record = find(marks, "venueRecord");
        // Zero counts as not losing: it gets a plus sign and the venueRecord mark. A result of
        // −3.21, in the next case, gives venueLosing instead.
        QCOMPARE(record->label, QStringLiteral("Waxpeer +0,0/1000"));
        QVERIFY(record->explanation.startsWith(QStringLiteral("Копии бота с Waxpeer: 0,0 ₽ на 1 000 вложенных (1500 копий")));
        QVERIFY(!record->inBlock);
        QCOMPARE(find(marks, "delivery")->label, QStringLiteral("доставка ~1,5 ч"));
        // The hours are shortened to what they need: a median of 90 minutes reads 1,5 and a
        // p90Hours of 4.04 reads 4, with no ",0" left behind.
        QCOMPARE(find(marks, "delivery")->explanation,
                 QStringLiteral("С Waxpeer копии приходили через ~1,5 ч после нажатия (90% — до 4 ч; по 8 покупкам). На дни "
                                "лока не влияет"));
    }

    void losingVenueWithoutCurrencyCountsInRoubles() {
        // No currency is given, yet the sentence still names ₽. The figures are rounded for
        // display: −3.21 to −3,2, a share of 0.256 to 26%, and a cost ratio of 1.034 to +3,4%
        // above the list price.
        const auto marks = buyRowMarks(rec(R"({"buyVenue":"aim-market","priceLevel":{"kind":"usual"},
            "venues":[{"venue":"aim-market","costMinor":1000,"netProfitMinor":100,"percent":10,"record":{"perThousand":-3.21,"copies":7,"unsoldAfter14Share":0.256,"costOverQuote":1.034}}]})"));
        const RowMark* losing = find(marks, "venueLosing");
        QVERIFY(losing);
        // The two venue marks exclude each other, so a losing venue must not show the plain record
        // as well.
        QVERIFY(!find(marks, "venueRecord"));
        // The minus sign in the expected text is the typographic one, not the hyphen of the JSON
        // number. Typing a hyphen here would fail the comparison.
        QVERIFY(losing->explanation.contains(QStringLiteral(": −3,2 ₽ на 1 000 вложенных, не продано 26% через 14 дн. после "
                                                             "лока, закупка в среднем на +3,4% к цене списка (7 копий бота")));
        QVERIFY(losing->explanation.endsWith(QStringLiteral(". Только отметка")));
    }

    void promiseMissesWords_data() {
        QTest::addColumn<int>("misses");
        QTest::addColumn<QString>("tail");
        // Russian takes "раза" after numbers ending in 2 to 4 and "раз" otherwise, but 12 to 14
        // also take "раз". That is why 12 and 22 are both in the table: they end in the same digit
        // and need different words.
        QTest::newRow("3") << 3 << "3 раза";
        QTest::newRow("4") << 4 << "4 раза";
        QTest::newRow("5") << 5 << "5 раз";
        QTest::newRow("12") << 12 << "12 раз";
        QTest::newRow("22") << 22 << "22 раза";
    }
    void promiseMissesWords() {
        QFETCH(int, misses);
        QFETCH(QString, tail);
        Json o = Json::parse(R"({"marketHashName":"x","priceLevel":{"kind":"usual"}})");
        // The total of 40 is above every tried number of misses, as the mark is refused when
        // misses exceed it.
        o["promiseMisses"] = {{"misses", misses}, {"of", 40}};
        const auto marks = buyRowMarks(BuyRecommendation::fromJson(withRequiredKeys(o)));
        QCOMPARE(find(marks, "promiseMisses")->label, QStringLiteral("список ошибался ") + tail);
    }

    void casesEnteredAndLeft() {
        const auto marks = buyRowMarks(rec(R"({"priceLevel":{"kind":"usual"},"casePresence":{"text":"скин в кейсах",
            "sites":["a","b"],"enteredSites":["Hellcase"],"leftSites":["Key-Drop"]}})"));
        // One casePresence object raises two marks with different places in the order: the change
        // comes before the price level, the plain presence after it.
        QCOMPARE(ids(marks), (QStringList{"caseChange", "levelUsual", "casePresence"}));
        // A site was entered and another was left; the label and the icon tell of the entered one.
        QCOMPARE(find(marks, "caseChange")->label, QStringLiteral("добавили в кейсы: Hellcase"));
        QCOMPARE(find(marks, "caseChange")->icon, QStringLiteral("add_box"));
        QVERIFY(!find(marks, "casePresence")->inBlock);
        // A text without sites raises no mark here. The CasePresence record itself does accept a
        // text alone, so this condition belongs to the row marks and not to the reader.
        QCOMPARE(ids(buyRowMarks(rec(R"({"priceLevel":{"kind":"usual"},"casePresence":{"text":"x","sites":[]}})"))),
                 QStringList{"levelUsual"});
    }

    void moneyMarksNeedACurrency() {
        // The %1 before the closing brace is where the second reading puts the currency. Both
        // readings otherwise share the same body, so the currency alone explains the difference in
        // marks.
        const char* body = R"({"ownHistory":{"copies":21,"netMinor":-123456},"clearsFloorAtUnlock":false,"floorSaleMinor":50000,
            "skinport":{"over":true,"olderAvgMinor":90000,"olderSales":14,"ratio":1.46},"priceLevel":{"kind":"usual"}%1})";
        const auto without = buyRowMarks(rec(QString::fromUtf8(body).arg(QString()).toUtf8().constData()));
        // ownLoss and skinport disappear without a currency, while unlockBar stays and merely
        // leaves the sum out of its sentence.
        QCOMPARE(ids(without), (QStringList{"unlockBar", "levelUsual"}));
        QCOMPARE(find(without, "unlockBar")->explanation,
                 QStringLiteral("Ожидаемая цена к разблокировке не даёт +10% к безубытку: запаса почти нет, такие покупки в "
                                "проверке списка зарабатывали около нуля"));
        // The inserted piece begins with a comma because it follows the last key of the object.
        const auto with = buyRowMarks(rec(QString::fromUtf8(body).arg(QStringLiteral(",\"currency\":\"RUB\"")).toUtf8().constData()));
        QCOMPARE(ids(with), (QStringList{"ownLoss", "unlockBar", "skinport", "levelUsual"}));
        const RowMark* loss = find(with, "ownLoss");
        QVERIFY(loss->label.startsWith(QStringLiteral("теряли ")));
        // The noun follows the number: 21 ends in 1 and takes the singular "копии", whereas 11
        // takes "копиях", as textBuilders checks.
        QVERIFY(loss->explanation.endsWith(QStringLiteral(" на 21 копии")));
        QVERIFY(!loss->inBlock);
        QCOMPARE(loss->color, QColor::fromRgba(mark_tone::red));
        QVERIFY(find(with, "unlockBar")->explanation.contains(QStringLiteral(" за шт.): запаса")));
        // The ratio 1.46 is shown with one decimal, hence ×1,5.
        QCOMPARE(find(with, "skinport")->label, QStringLiteral("выше Skinport ×1,5"));
    }

    void levelsAndPairs() {
        // The raw string needs the delimiter j because the item name ends in a bracket followed by
        // a quote, which would close a plain R"( literal early.
        auto marks = buyRowMarks(rec(R"j({"priceLevel":{"kind":"dip","percent":-7.6},
            "statTrakPair":{"pairName":"AK-47 | Redline (Field-Tested)","devPercent":-12.4,"ratioNow":1.8,"ratioUsual":2.05}})j"));
        QCOMPARE(find(marks, "level")->label, QStringLiteral("−8% к обычной"));
        // The percent is rounded, −7.6 to 8, and the sentence drops the sign because its wording
        // already says lower.
        QCOMPARE(find(marks, "level")->explanation, QStringLiteral("Цена на 8% ниже своего обычного уровня"));
        QCOMPARE(find(marks, "statTrakPair")->label, QStringLiteral("дешевле пары ST"));
        QVERIFY(find(marks, "statTrakPair")->explanation.contains(QStringLiteral("сейчас ×1,80, обычно ×2,05 за 60 дн. — эта сторона на 12% дешевле")));
        marks = buyRowMarks(rec(R"({"priceLevel":{"kind":"elevated","percent":14.2}})"));
        QCOMPARE(find(marks, "level")->label, QStringLiteral("+14% к обычной"));
        // An elevated level without its percent has nothing to print and raises no mark. It
        // doesn't fall back to levelUnknown either.
        QCOMPARE(ids(buyRowMarks(rec(R"({"priceLevel":{"kind":"elevated"}})"))), QStringList{});
    }

    void promiseRangeTexts() {
        const auto marks = buyRowMarks(rec(R"({"lisSkinsNetProfitPercent":25,"priceLevel":{"kind":"usual"},
            "promiseRange":{"low":12,"mid":20,"high":31,"rows":1234,"per1000":-35.2,"soldPercent":64}})"));
        const RowMark* r = find(marks, "promiseRange");
        QCOMPARE(r->label, QStringLiteral("обычно +12%…+31%"));
        // The leading +25% is the row's own lisSkinsNetProfitPercent; the range from +12 to +31
        // comes from promiseRange. The mark needs both, as the last check of this case shows.
        QVERIFY(r->explanation.startsWith(QStringLiteral("+25% (обычно от +12 до +31): столько вышло у 80% проверенных строк")));
        QVERIFY(r->explanation.contains(QStringLiteral("(1234 строк, середина +20%); по похожим строкам −35 на 1 000, продано 64%.")));
        QCOMPARE(r->color, QColor::fromRgba(mark_tone::cyan));
        // Without the row's promise there is no range mark.
        QVERIFY(!find(buyRowMarks(rec(R"({"promiseRange":{"low":-2,"mid":1,"high":3}})")), "promiseRange"));
    }

    void textBuilders() {
        // Rounding comes before the choice of decimals: 9.96 reads 10 rather than 10,0, and 0.04
        // reads 0 rather than 0,0, while 9.94 keeps its decimal as 9,9.
        QCOMPARE(figureText(9.96), QStringLiteral("10"));
        QCOMPARE(figureText(9.94), QStringLiteral("9,9"));
        QCOMPARE(figureText(0.04), QStringLiteral("0"));
        // A value just under the hour stays in minutes even though it rounds to 60.
        QCOMPARE(deliveryText(59.6), QStringLiteral("~60 мин"));
        QCOMPARE(deliveryText(90), QStringLiteral("~1,5 ч"));
        QCOMPARE(deliveryText(120), QStringLiteral("~2 ч"));
        // The amount is passed without a sign, and the builder writes the minus itself.
        QCOMPARE(ownLossLine(QStringLiteral("5 ₽"), 11), QStringLiteral("вы уже теряли на этом скине: −5 ₽ на 11 копиях"));
    }

    void incompleteSignalsRaiseNothing() {
        // Each signal is present but falls short in its own way: zero copies, negative hours, a
        // gem without cost, a share above 1, a text where a flag is due. The source "steady"
        // differs from these: its record can be read, but it raises no mark on the row.
        const auto marks = buyRowMarks(rec(R"({"priceLevel":{"kind":"usual"},"unlockWave":{"copies":0,"days":2},
            "pressedAgo":{"hours":-1,"text":"x"},"gem":{"text":"Фаза 2"},"lisPick":{"short":"s","text":"t","copies":1},
            "alfaWeek":{"share":1.5,"sales":10},"oddSales":{"days":0},"storePaid":{"medianMinor":0},
            "gapSource":{"source":"steady"},"clearsFloorAtUnlock":"no","spike":true,"priceWar":"true",
            "venues":[{"venue":"lis-skins","costMinor":1000,"netProfitMinor":100,"percent":10,"record":{"perThousand":"5"}}]})"));
        // The filled-in required keys also raise nothing, so the usual level is all that remains.
        QCOMPARE(ids(marks), QStringList{"levelUsual"});
    }
};

QUANDREL_TEST(BuyRowMarksTest);
#include "tst_buy_row_marks.moc"
