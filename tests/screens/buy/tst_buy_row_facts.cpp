/*
 * Checks, without a server or a widget, the Russian wording and the choices worked out from a buy
 * recommendation and from a whole recommendations answer. Input is mostly written as JSON and
 * parsed by the models' own fromJson, so parsing and wording are tested together; a few tests fill
 * a result struct by hand. The parsed value then goes to free functions that return texts, deal
 * pieces, pills or links. In the data tables an empty expected text or label means that nothing
 * should come back. The tests share no state except the current language, which has to be set
 * before a text is built.
 */
#include <QtTest>

#include "l10n/app_localizations.h"
#include "models/buy_recommendation.h"
#include "screens/buy/buy_board_intros.h"
#include "screens/buy/buy_row_facts.h"
#include "test_registry.h"

using namespace quandrel;

namespace buyFactsTest {

// Builds a row from a small base, so that a test names just the fields it is about. A key in extra
// replaces the base one: {"salesPerWeek":10} overwrites the 0, while an optional field such as
// netProfitMinor stays absent unless given.
BuyRecommendation factsRec(Json extra) {
    Json o{{"marketHashName", "AK-47 | Redline (Field-Tested)"}, {"salesPerWeek", 0}, {"salesSampleCount", 0},
           {"risingDemand", false}, {"marketPriceUsd", 1.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return BuyRecommendation::fromJson(o);
}

// Narrow and thin blanks as plain ones, for comparing whole sentences.
QString plainBlanks(QString t) { return t.replace(QChar(0x202F), u' ').replace(QChar(0xA0), u' '); }

// The same merging for a whole answer. With nothing extra it has no rows, so whatever a text takes
// from the first row has to come from its fallback.
BuyRecommendationsResult introAnswer(Json extra) {
    Json o{{"recommendations", Json::array()}, {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return BuyRecommendationsResult::fromJson(o);
}

// Pieces are put together with no separator, so a phrase is found even when it is split between
// two of them.
QString joined(const QList<DealPiece>& pieces) {
    QString t;
    for (const DealPiece& p : pieces) t += p.text;
    return t;
}

}  // namespace buyFactsTest

using namespace buyFactsTest;

class TstBuyRowFacts final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before each test function and again before each data row, so the Russian
    // expectations hold whichever test ran before.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    // The server's kind, its label and tone; none without a kind, arbitrage for an unknown one.
    void kindOfARow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("colour");
        // The colour here is a filler: with an empty label the test ends before comparing it.
        QTest::newRow("none") << QString() << QString() << 0u;
        QTest::newRow("pump") << "pump" << "Перед ростом" << 0xFF2EE6F0u;
        QTest::newRow("sweep") << "sweep" << "Стакан выкупили" << 0xFFFF4F73u;
        QTest::newRow("swap") << "swap" << "Обмен через Tradeit" << 0xFF9D7BFFu;
        QTest::newRow("unknown") << "moonshot" << "Арбитраж" << 0xFF45E89Au;
    }
    void kindOfARow() {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        QFETCH(uint, colour);
        Json extra = Json::object();
        // Without a kind the whole "best" object is left out, rather than sent with an empty kind.
        if (!kind.isEmpty()) extra["best"] = {{"kind", kind.toStdString()}, {"score", 12.4}};
        const auto look = buyKindOf(factsRec(extra));
        QCOMPARE(look.has_value(), !label.isEmpty());
        // Ends the row where no look is expected; the lines below dereference the optional.
        if (!look) return;
        QCOMPARE(look->label, label);
        // QRgb carries the alpha in its top byte, so the expected values need their leading FF to
        // match an opaque colour.
        QCOMPARE(look->colour, QRgb(colour));
        QVERIFY(buyKindLineText(factsRec(extra))->endsWith(QStringLiteral(" за 2 недели")));
    }

    // Each fact from its fields, and left out (or its fallback) when one is missing.
    void factsFromFields_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // An object left open after a comma: each row that uses it adds its own fields and the
        // closing brace. Amounts are in minor units, so 100000 is 1 000 ₽.
        const QString base = R"({"currency":"RUB","unitCostMinor":100000,"expectedSaleMinor":130000,)";
        QTest::newRow("fee whole") << base + R"("unitOutlayMinor":102000,"buyFeePercent":2})" << "venueNote"
                                   << "К оплате 1 020 ₽ с комиссией 2%";
        // The percent keeps a dot (2.5%), whereas the sales rate further down takes the Russian
        // comma (9,5).
        QTest::newRow("fee half") << base + R"("unitOutlayMinor":102500,"buyFeePercent":2.5})" << "venueNote"
                                  << "К оплате 1 025 ₽ с комиссией 2.5%";
        // A zero fee drops the words about the commission, but the outlay itself is still told.
        QTest::newRow("fee zero") << base + R"("unitOutlayMinor":102000,"buyFeePercent":0})" << "venueNote"
                                  << "К оплате 1 020 ₽";
        // With neither a cost nor a sale price the profit line is a fixed sentence, not an absent
        // one.
        QTest::newRow("no arbitrage") << R"({"currency":"RUB"})" << "profitLine"
                                      << "Сейчас на lis-skins не дешевле — арбитража нет";
        QTest::newRow("sales 10") << R"({"salesPerWeek":10})" << "salesLine" << "Продаётся ~10 в неделю";
        QTest::newRow("sales 9.5, short window")
            << R"({"salesPerWeek":9.5,"salesWindowDays":1.5,"salesSampleCount":3})" << "salesLine"
            << "Продаётся ~9,5 в неделю (3 за 1,5 дн.)";
        // Together with the next row this brackets the sample note: the same 5 sales are spelled
        // out for a window of 3 days and left out for 7.
        QTest::newRow("window 3") << R"({"salesPerWeek":12,"salesWindowDays":3,"salesSampleCount":5})" << "salesLine"
                                  << "Продаётся ~12 в неделю (5 за 3 дн.)";
        QTest::newRow("window 7") << R"({"salesPerWeek":12,"salesWindowDays":7,"salesSampleCount":5})" << "salesLine"
                                  << "Продаётся ~12 в неделю";
        // 36 hours are 1.5 days and are told as 2; at 35 hours, in the next row, the age is not
        // mentioned. The count from salesLast7d is written without the "~" that the salesPerWeek
        // rate gets.
        QTest::newRow("old market data") << R"({"salesLast7d":12,"historyAgeHours":36})" << "salesLine"
                                         << "Продаётся 12 в неделю (данные маркета на 2 дн. назад)";
        QTest::newRow("fresh market data") << R"({"salesLast7d":12,"historyAgeHours":35})" << "salesLine"
                                           << "Продаётся 12 в неделю";
        QTest::newRow("one copy") << R"({"copiesAtPrice":1})" << "supplyLine" << "На lis-skins: только 1 шт. по этой цене";
        // The word "только" belongs to the single copy; zero copies are stated plainly and do not
        // make the line disappear.
        QTest::newRow("no copies") << R"({"copiesAtPrice":0})" << "supplyLine" << "На lis-skins: 0 шт. по этой цене";
        // Three reasons from three fields, in this order and joined by a middle dot. The next row
        // shows that 6 sellers are too many to count as a reason.
        QTest::newRow("why") << R"({"rateBasis":"own_sales","salesPerWeek":60,"sellersInBook":3})" << "whyLine"
                             << "Почему: мы уже продаём этот скин · быстро продаётся · мало продавцов — легче встать первым";
        QTest::newRow("no why") << R"({"sellersInBook":6})" << "whyLine" << "";
    }
    void factsFromFields() {
        QFETCH(QString, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const RowFacts f = buyRowFacts(factsRec(Json::parse(json.toStdString())));
        // Stays empty when the column names a field not listed below, so a new field name needs
        // its own line here.
        std::optional<QString> got;
        if (field == "venueNote") got = f.venueNote;
        if (field == "profitLine") got = f.profitLine;
        if (field == "salesLine") got = f.salesLine;
        if (field == "supplyLine") got = f.supplyLine;
        if (field == "whyLine") got = f.whyLine;
        // An absent fact and an empty one compare alike here. The blanks are made plain because
        // the amounts may be grouped with narrow or no-break ones.
        QCOMPARE(got.value_or(QString()).replace(QChar(0x202F), u' ').replace(QChar(0xA0), u' '), expected);
    }

    // The deal line: zero profit is a gain with "+", a loss carries its own minus; the ask adds
    // "по последним продажам" only past 1 % over the sale.
    void dealLine_data() {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<qint64>("ask");
        QTest::addColumn<bool>("gain");
        QTest::addColumn<bool>("byLastSales");
        // The sale price below is 10000, so 10100 is exactly 1 % over and adds nothing, while
        // 10101 in the next row is the first ask to add the words.
        QTest::newRow("zero, ask at 1 %") << qint64(0) << qint64(10100) << true << false;
        QTest::newRow("loss, ask past 1 %") << qint64(-500) << qint64(10101) << false << true;
    }
    void dealLine() {
        QFETCH(qint64, profit);
        QFETCH(qint64, ask);
        QFETCH(bool, gain);
        QFETCH(bool, byLastSales);
        // Sale less cost is 1000 in both rows, so the loss row passes only if the sign is taken
        // from netProfitMinor and not worked out from the prices.
        const BuyRecommendation rec = factsRec({{"currency", "RUB"}, {"unitCostMinor", 9000}, {"expectedSaleMinor", 10000},
                                                {"netProfitMinor", profit}, {"marketAskMinor", ask}});
        const QList<DealPiece> pieces = buyDealPieces(rec, buyRowFacts(rec));
        QVERIFY(!pieces.isEmpty());
        // The profit has to be the last piece: its tone and its sign are both read from the back
        // of the list.
        QCOMPARE(pieces.back().tone, gain ? DealPiece::gain : DealPiece::loss);
        QCOMPARE(pieces.back().text.startsWith(u'+'), gain);
        QCOMPARE(joined(pieces).contains(QStringLiteral("по последним продажам")), byLastSales);
    }

    // The matched text keeps its slow-skins hint unless the lowest sales were set below 5.
    void matchedText_data() {
        QTest::addColumn<double>("bound");  // below 0: none
        QTest::addColumn<bool>("hint");
        QTest::newRow("none") << -1.0 << true;
        QTest::newRow("5") << 5.0 << true;
        QTest::newRow("3") << 3.0 << false;
    }
    void matchedText() {
        QFETCH(double, bound);
        // A data column holds a plain double, so a negative value stands for "no bound set".
        const std::optional<double> minSales = bound < 0 ? std::nullopt : std::optional<double>(bound);
        QFETCH(bool, hint);
        BuyRecommendationsResult r;
        // With neither count set there is no text at all, hence the dereference only after both
        // are filled in.
        QVERIFY(!buyMatchedText(r, minSales));
        r.matched = 34;
        r.totalCandidates = 120;
        const QString t = *buyMatchedText(r, minSales);
        QVERIFY(t.startsWith(QStringLiteral("Подходит 34 из 120 скинов")));
        QCOMPARE(t.contains(QStringLiteral("меньше 5")), hint);
    }

    // The forecast's share only from five scored copies.
    void scoreShare() {
        // 84 realised of 100 forecast is a share of 84 percent. The amounts stay the same while
        // scored goes from 4 to 5, so the number of copies alone decides whether a share is given.
        ForecastScore f;
        f.scored = 4;
        f.forecastNetMinor = 100;
        f.realisedNetMinor = 84;
        QVERIFY(!buyScoreShare(f));
        f.scored = 5;
        QCOMPARE(buyScoreShare(f), std::optional<qint64>(84));
        // A factor adds a closing sentence about the correction to the score text.
        f.factor = 0.9;
        QVERIFY(buyScoreText(f)->endsWith(QStringLiteral("занижены на эту поправку.")));
    }

    // A flip row only while the venue deal gives less than one minor unit.
    void flipRow() {
        const Json flip{{"copies", 3}, {"costMinor", 3000}, {"resaleMinor", 1500}, {"profitMinor", 1000}};
        // A missing net profit counts as no venue deal, just like the zero on the next line; a
        // profit of 1 is enough to make it an ordinary row.
        QVERIFY(buyIsFlipRow(factsRec({{"flip", flip}})));
        QVERIFY(buyIsFlipRow(factsRec({{"flip", flip}, {"netProfitMinor", 0}})));
        QVERIFY(!buyIsFlipRow(factsRec({{"flip", flip}, {"netProfitMinor", 1}})));
    }

    // A departed deal tells its price then (exact) and percent (whole), the server's reason and
    // its link: the venue's label, "Открыть" without a venue, none without an address.
    void departedNote_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tip");
        // The fields without their braces; each row adds the braces and its own venue and url.
        const QString base = R"j("marketHashName":"AK-47 | Slate (Field-Tested)","text":"цена на маркете упала",)j"
                             R"j("pressedAt":"2026-12-28T10:00:00Z","currency":"RUB","costMinorThen":123456,"percentThen":12.4)j";
        // 123456 minor units keep their kopecks, while 12.4 is rounded to +12%. The text starts
        // with a blank and leaves out the skin's name, and the full stop after the server's reason
        // is added to it.
        const QString said = " ушла из списка (вы открывали её, было 1 234,56 ₽, +12%): цена на маркете упала.";
        QTest::newRow("venue") << "{" + base + R"j(,"venue":"tradeit","url":"https://tradeit.gg/x"})j" << said << "Tradeit"
                               << "Открыть Tradeit";
        QTest::newRow("no venue") << "{" + base + R"j(,"url":"https://tradeit.gg/x"})j" << said << "Открыть"
                                  << "Открыть площадку";
        QTest::newRow("no url") << "{" + base + R"j(,"venue":"tradeit"})j" << said << "" << "";
    }
    void departedNote() {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QString, tip);
        const BuyRecommendationsResult answer =
            introAnswer({{"departed", Json::array({Json::parse(json.toStdString())})}});
        // Guards the front() below, which must not be called on an empty list.
        QCOMPARE(answer.departed.size(), 1);
        const DepartedDeal& deal = answer.departed.front();
        QCOMPARE(plainBlanks(buyDepartedText(deal)), text);
        const auto link = buyDepartedLink(deal);
        QCOMPARE(link.has_value(), !label.isEmpty());
        if (!link) return;
        QCOMPARE(link->label, label);
        QCOMPARE(link->tip, tip);
    }

    // The pre-rise box ends with the bot's record when the answer has one.
    void pumpIntro() {
        const QString bare = buyPumpIntroText(introAnswer(Json::object()));
        QVERIFY(bare.startsWith(QStringLiteral("Фильтр «Перед ростом»: скины, которые сейчас дают мало или ничего")));
        QVERIFY(bare.endsWith(QStringLiteral("прибыль после выкупа — в синей/зелёной строке.")));
        const BuyRecommendationsResult withRecord = introAnswer({{"pumpRecord", {{"cleared", 3}, {"held", 1}, {"pending", 2}}}});
        QVERIFY(withRecord.pumpRecord);
        // The record is appended with nothing in between, which is why its text must bring its own
        // leading blank, as checked below.
        QCOMPARE(buyPumpIntroText(withRecord), bare + withRecord.pumpRecord->learntText());
        QVERIFY(withRecord.pumpRecord->learntText().startsWith(u' '));
    }

    // The swap box lists the first eight takes of twelve, each in the first row's currency.
    void swapTakes() {
        Json takes = Json::array();
        for (int i = 0; i < 12; ++i)
            takes.push_back({{"marketHashName", QStringLiteral("Take %1").arg(i).toStdString()}, {"tradeUsd", 1.5},
                             {"marketMinor", 12000}, {"salesPerWeek", 13.6}});
        // There are no recommendations here to take a currency from, and the line below still
        // comes out in roubles.
        const BuyRecommendationsResult answer = introAnswer({{"swapTakes", takes}});
        const QList<SwapTake> shown = buySwapTakesShown(answer);
        QCOMPARE(shown.size(), 8);
        QCOMPARE(shown.back().marketHashName, QStringLiteral("Take 7"));
        // 12000 minor units read as 120 ₽, $1.5 gets two decimals, and 13.6 sales round to 14.
        QCOMPARE(plainBlanks(buySwapTakeLine(shown.front(), answer.displayCurrency())),
                 QStringLiteral("Take 0 — в обмене $1.50, на маркете 120 ₽, ~14 продаж/нед."));
    }

    // One of our skins worth swapping: its pills leave out what is nil, its sentence is in
    // roubles and names the percent over cost only when there is one.
    void swapOwned_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("pills");
        QTest::addColumn<QString>("tail");
        const QString base = R"j("marketHashName":"M4A4 | Tooth Fairy (Field-Tested)","copies":3,"marketMinor":50000,)j"
                             R"j("directMinor":45000,"viaTradeMinor":52000,"gainPercent":15.6,"tradeUsd":9.1,)j"
                             R"j("takeName":"AWP | Atheris (Field-Tested)","takeTradeUsd":8.456,"takeMarketMinor":60000,)j"
                             R"j("takeSalesPerWeek":21.5)j";
        // 40000 minor units give the 400 ₽ pill, 52000 the 520 ₽ in the tail, and 30.2 is rounded
        // to +30%. Without these optional fields the next row keeps a single pill and a shorter
        // tail.
        QTest::newRow("all") << "{" + base + R"j(,"listedCopies":1,"lockedCopies":2,"costMinor":40000,"percentOverCost":30.2})j"
                             << QStringList{"у нас 3 шт.", "выставлено 1", "в трейд-локе 2", "куплено по 400 ₽"}
                             << " — на руки ≈ 520 ₽; к цене покупки +30%.";
        QTest::newRow("bare") << "{" + base + "}" << QStringList{"у нас 3 шт."} << " — на руки ≈ 520 ₽.";
    }
    void swapOwned() {
        QFETCH(QString, json);
        QFETCH(QStringList, pills);
        QFETCH(QString, tail);
        const SwapOwned owned = SwapOwned::fromJson(Json::parse(json.toStdString()));
        QStringList got;
        for (const QString& p : buySwapOwnedPills(owned)) got << plainBlanks(p);
        QCOMPARE(got, pills);
        const QString text = plainBlanks(buySwapOwnedText(owned));
        // The opening is the same for both rows, so it is checked apart from the tail that varies.
        // Dollars are rounded to cents (8.456 to $8.46) and weekly sales to whole numbers (21.5 to
        // 22).
        QVERIFY2(text.startsWith(QStringLiteral("Продать на маркете (500 ₽): на руки 450 ₽. Через обмен: отдать (в обмене "
                                                "$9.10), взять AWP | Atheris (Field-Tested) (в обмене $8.46, на маркете "
                                                "600 ₽, ~22 продаж/нед.)")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(tail), qPrintable(text));
    }
};

// The .moc include has to stay after the class: Qt needs it for a Q_OBJECT class defined in a
// .cpp.
QUANDREL_TEST(TstBuyRowFacts);
#include "tst_buy_row_facts.moc"
