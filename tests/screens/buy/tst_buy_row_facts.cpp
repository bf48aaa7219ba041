#include <QtTest>

#include "l10n/app_localizations.h"
#include "models/buy_recommendation.h"
#include "screens/buy/buy_row_facts.h"
#include "test_registry.h"

using namespace quandrel;

namespace buyFactsTest {

BuyRecommendation factsRec(Json extra) {
    Json o{{"marketHashName", "AK-47 | Redline (Field-Tested)"}, {"salesPerWeek", 0}, {"salesSampleCount", 0},
           {"risingDemand", false}, {"marketPriceUsd", 1.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return BuyRecommendation::fromJson(o);
}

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
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    // The server's kind, its label and tone; none without a kind, arbitrage for an unknown one.
    void kindOfARow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("colour");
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
        if (!kind.isEmpty()) extra["best"] = {{"kind", kind.toStdString()}, {"score", 12.4}};
        const auto look = buyKindOf(factsRec(extra));
        QCOMPARE(look.has_value(), !label.isEmpty());
        if (!look) return;
        QCOMPARE(look->label, label);
        QCOMPARE(look->colour, QRgb(colour));
        QVERIFY(buyKindLineText(factsRec(extra))->endsWith(QStringLiteral(" за 2 недели")));
    }

    // Each fact from its fields, and left out (or its fallback) when one is missing.
    void factsFromFields_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const QString base = R"({"currency":"RUB","unitCostMinor":100000,"expectedSaleMinor":130000,)";
        QTest::newRow("fee whole") << base + R"("unitOutlayMinor":102000,"buyFeePercent":2})" << "venueNote"
                                   << "К оплате 1 020 ₽ с комиссией 2%";
        QTest::newRow("fee half") << base + R"("unitOutlayMinor":102500,"buyFeePercent":2.5})" << "venueNote"
                                  << "К оплате 1 025 ₽ с комиссией 2.5%";
        QTest::newRow("fee zero") << base + R"("unitOutlayMinor":102000,"buyFeePercent":0})" << "venueNote"
                                  << "К оплате 1 020 ₽";
        QTest::newRow("no arbitrage") << R"({"currency":"RUB"})" << "profitLine"
                                      << "Сейчас на lis-skins не дешевле — арбитража нет";
        QTest::newRow("sales 10") << R"({"salesPerWeek":10})" << "salesLine" << "Продаётся ~10 в неделю";
        QTest::newRow("sales 9.5, short window")
            << R"({"salesPerWeek":9.5,"salesWindowDays":1.5,"salesSampleCount":3})" << "salesLine"
            << "Продаётся ~9,5 в неделю (3 за 1,5 дн.)";
        QTest::newRow("window 3") << R"({"salesPerWeek":12,"salesWindowDays":3,"salesSampleCount":5})" << "salesLine"
                                  << "Продаётся ~12 в неделю (5 за 3 дн.)";
        QTest::newRow("window 7") << R"({"salesPerWeek":12,"salesWindowDays":7,"salesSampleCount":5})" << "salesLine"
                                  << "Продаётся ~12 в неделю";
        QTest::newRow("old market data") << R"({"salesLast7d":12,"historyAgeHours":36})" << "salesLine"
                                         << "Продаётся 12 в неделю (данные маркета на 2 дн. назад)";
        QTest::newRow("fresh market data") << R"({"salesLast7d":12,"historyAgeHours":35})" << "salesLine"
                                           << "Продаётся 12 в неделю";
        QTest::newRow("one copy") << R"({"copiesAtPrice":1})" << "supplyLine" << "На lis-skins: только 1 шт. по этой цене";
        QTest::newRow("no copies") << R"({"copiesAtPrice":0})" << "supplyLine" << "На lis-skins: 0 шт. по этой цене";
        QTest::newRow("why") << R"({"rateBasis":"own_sales","salesPerWeek":60,"sellersInBook":3})" << "whyLine"
                             << "Почему: мы уже продаём этот скин · быстро продаётся · мало продавцов — легче встать первым";
        QTest::newRow("no why") << R"({"sellersInBook":6})" << "whyLine" << "";
    }
    void factsFromFields() {
        QFETCH(QString, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const RowFacts f = buyRowFacts(factsRec(Json::parse(json.toStdString())));
        std::optional<QString> got;
        if (field == "venueNote") got = f.venueNote;
        if (field == "profitLine") got = f.profitLine;
        if (field == "salesLine") got = f.salesLine;
        if (field == "supplyLine") got = f.supplyLine;
        if (field == "whyLine") got = f.whyLine;
        QCOMPARE(got.value_or(QString()).replace(QChar(0x202F), u' ').replace(QChar(0xA0), u' '), expected);
    }

    // The deal line: zero profit is a gain with "+", a loss carries its own minus; the ask adds
    // "по последним продажам" only past 1 % over the sale.
    void dealLine_data() {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<qint64>("ask");
        QTest::addColumn<bool>("gain");
        QTest::addColumn<bool>("byLastSales");
        QTest::newRow("zero, ask at 1 %") << qint64(0) << qint64(10100) << true << false;
        QTest::newRow("loss, ask past 1 %") << qint64(-500) << qint64(10101) << false << true;
    }
    void dealLine() {
        QFETCH(qint64, profit);
        QFETCH(qint64, ask);
        QFETCH(bool, gain);
        QFETCH(bool, byLastSales);
        const BuyRecommendation rec = factsRec({{"currency", "RUB"}, {"unitCostMinor", 9000}, {"expectedSaleMinor", 10000},
                                                {"netProfitMinor", profit}, {"marketAskMinor", ask}});
        const QList<DealPiece> pieces = buyDealPieces(rec, buyRowFacts(rec));
        QVERIFY(!pieces.isEmpty());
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
        const std::optional<double> minSales = bound < 0 ? std::nullopt : std::optional<double>(bound);
        QFETCH(bool, hint);
        BuyRecommendationsResult r;
        QVERIFY(!buyMatchedText(r, minSales));
        r.matched = 34;
        r.totalCandidates = 120;
        const QString t = *buyMatchedText(r, minSales);
        QVERIFY(t.startsWith(QStringLiteral("Подходит 34 из 120 скинов")));
        QCOMPARE(t.contains(QStringLiteral("меньше 5")), hint);
    }

    // The forecast's share only from five scored copies.
    void scoreShare() {
        ForecastScore f;
        f.scored = 4;
        f.forecastNetMinor = 100;
        f.realisedNetMinor = 84;
        QVERIFY(!buyScoreShare(f));
        f.scored = 5;
        QCOMPARE(buyScoreShare(f), std::optional<qint64>(84));
        f.factor = 0.9;
        QVERIFY(buyScoreText(f)->endsWith(QStringLiteral("занижены на эту поправку.")));
    }

    // A flip row only while the venue deal gives less than one minor unit.
    void flipRow() {
        const Json flip{{"copies", 3}, {"costMinor", 3000}, {"resaleMinor", 1500}, {"profitMinor", 1000}};
        QVERIFY(buyIsFlipRow(factsRec({{"flip", flip}})));
        QVERIFY(buyIsFlipRow(factsRec({{"flip", flip}, {"netProfitMinor", 0}})));
        QVERIFY(!buyIsFlipRow(factsRec({{"flip", flip}, {"netProfitMinor", 1}})));
    }
};

QUANDREL_TEST(TstBuyRowFacts);
#include "tst_buy_row_facts.moc"
