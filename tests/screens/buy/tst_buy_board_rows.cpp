#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyRowsTest {

BuyRecommendation rowsRec(Json extra) {
    Json o{{"marketHashName", "AK-47 | Redline (Field-Tested)"}, {"currency", "RUB"}, {"demandPerWeek", 19.9},
           {"salesPerWeek", 19.9}, {"salesSampleCount", 10}, {"risingDemand", false}, {"marketPriceUsd", 1.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return BuyRecommendation::fromJson(o);
}

Json rowsRecJson(const char* name) {
    return {{"marketHashName", name}, {"salesPerWeek", 1}, {"salesSampleCount", 1}, {"risingDemand", false},
            {"marketPriceUsd", 1.0}};
}

QStringList rowsLabels(QWidget* w) {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
}

}  // namespace buyRowsTest

using namespace buyRowsTest;

class TstBuyBoardRows final : public QObject, ServerScope {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
    }
    void cleanup() { closeServerScope(); }

    // A flip row shows the market buy-out: 1 000 over 3 copies is 333 a copy, rounded down.
    void flipRowPerCopy() {
        QCOMPARE(buyFlipPerCopy(MarketFlip{3, 3000, 1500, 1000}), qint64(333));
        QCOMPARE(buyFlipPerCopy(MarketFlip{3, 3000, 1500, -1000}), qint64(-334));
        const BuyRecommendation rec =
            rowsRec({{"flip", {{"copies", 3}, {"costMinor", 3000}, {"resaleMinor", 1500}, {"profitMinor", 1000},
                               {"bottomMinor", 900}, {"percent", 5.0}}}});
        BuyBoardRow row(_f->context(), rec, BuyRowOptions{BuyRowLayout::table});
        const QStringList labels = rowsLabels(&row);
        QVERIFY(labels.filter(QStringLiteral("Маркет от")).size() == 1);
        QVERIFY2(labels.filter(QStringLiteral("+3,33")).size() == 1, qPrintable(labels.join(" | ")));
    }

    // The optional columns add their cells; missing figures show "—" (the buy cell is the buy
    // button, which shows none).
    void tableColumns() {
        const BuyRecommendation rec = rowsRec(Json::object());
        BuyBoardRow narrow(_f->context(), rec, BuyRowOptions{BuyRowLayout::table});
        BuyBoardRow both(_f->context(), rec, BuyRowOptions{BuyRowLayout::table, false, false, {true, true}});
        const int dashesNarrow = int(rowsLabels(&narrow).filter(QStringLiteral("—")).size());
        QCOMPARE(int(rowsLabels(&both).filter(QStringLiteral("—")).size()), dashesNarrow + 2);
        QVERIFY(dashesNarrow >= 3);
    }

    // The fact pills, the first one green only from 20 a week (the row marks its colour).
    void factPills() {
        const QStringList pills = buyFactPillTexts(
            rowsRec({{"cycleDays", 20.6}, {"ownedCopies", 2}, {"fellowCopies", 5},
                     {"poolTotal", {{"copies", 12}, {"capped", true}, {"outlayMinor", 1}, {"profitMinor", 1}, {"venues", 1}}}}));
        QCOMPARE(pills, (QStringList{"~20 продаж/нед.", "деньги через ~21 дн.", "12+ шт. до +5%", "у нас 2 шт.",
                                     "у других 5 шт."}));
    }

    // "Показать ещё" while more can be asked for, the cap's note from 500, nothing when all show.
    void moreItem_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("matched");
        QTest::addColumn<QString>("expected");
        QTest::newRow("more") << 450 << 600 << "Показать ещё (показано 2 из 600)";
        QTest::newRow("capped") << 500 << 600 << "Показано 2 из 600 — больше за раз не показать, уточните фильтр или поиск";
        QTest::newRow("all") << 150 << 2 << "";
    }
    void moreItem() {
        QFETCH(int, limit);
        QFETCH(int, matched);
        QFETCH(QString, expected);
        const BuyRecommendationsResult answer = BuyRecommendationsResult::fromJson(
            {{"recommendations", Json::array({rowsRecJson("A"), rowsRecJson("B")})},
             {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0}, {"matched", matched}});
        int pressed = 0;
        std::unique_ptr<QWidget> item(buyMoreItem(answer, limit, [&pressed] { ++pressed; }));
        auto* button = item->findChild<KitButton*>();
        QStringList texts = rowsLabels(item.get());
        if (button) texts << button->text();
        QCOMPARE(texts.join(QString()), expected);
        if (button) {
            button->click();
            QCOMPARE(pressed, 1);
        }
    }

    // A row given the board's toggle asks the board; alone it opens its detail itself.
    void openingGoesThroughTheBoard() {
        int asked = 0;
        BuyRowOptions options;
        options.toggle = [&asked] { ++asked; };
        BuyBoardRow held(_f->context(), rowsRec(Json::object()), options);
        held.toggleOpen();
        QCOMPARE(asked, 1);
        QVERIFY(!held.isOpened());
        BuyBoardRow alone(_f->context(), rowsRec(Json::object()));
        alone.toggleOpen();
        QVERIFY(alone.isOpened());
    }
};

QUANDREL_TEST(TstBuyBoardRows);
#include "tst_buy_board_rows.moc"
