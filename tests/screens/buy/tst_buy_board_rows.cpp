#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/buy/buy_queue_dock.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "widgets/skin_actions.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/skin_story/sales_chart_sheet.h"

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

    // The velocity's pills carry their tones and tips: the pace cyan, the sale time yellow only
    // while no days are known, a demand spike yellow with the two months' base.
    void velocityPills() {
        const QList<BuyFactPill> pills = buyFactPills(rowsRec(
            {{"velocity", {{"percentPerDay", 0.46}, {"cashDays", 30}, {"queueCopies", 4}, {"clearShare", 0.5},
                           {"demandMark", "spike"}, {"baselineWeekly", 7.6}}},
             {"valuationCapped", true}, {"paidMedianMinor", 15000}}));
        QCOMPARE(pills.size(), 5);
        QCOMPARE(pills[1].colour, std::optional<QRgb>(0xFF2EE6F0));
        QVERIFY(pills[1].tip.endsWith(QStringLiteral(" — всего ~30 дн.")));
        QCOMPARE(pills[2].colour, std::optional<QRgb>(0xFFF2E35C));
        QVERIFY(pills[2].tip.contains(QStringLiteral("(4 шт. у всех аккаунтов бота)")));
        QVERIFY(pills[2].tip.endsWith(QStringLiteral(": таких было 50%")));
        QCOMPARE(pills[3].text, QStringLiteral("всплеск спроса"));
        QVERIFY(pills[3].tip.contains(QStringLiteral("(8/нед. за два месяца)")));
        QVERIFY(pills[4].text.startsWith(QStringLiteral("считаем по медиане 14 дн. ")));
        const QList<BuyFactPill> known = buyFactPills(rowsRec({{"velocity", {{"sellDays", 9}, {"queueCopies", 1}}}}));
        QCOMPARE(known[1].colour, std::nullopt);
    }

    // The summary's sentences: the copies the row suggests holding (one decimal below 10), the
    // days until the money is back with the shelf between them, the weekly figure's own days
    // when they differ by two or more; a fall while the money sits in a copy, never a rise.
    void summaryLines_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::newRow("3.46 copies")
            << R"j({"positionCopies":3.46,"cycleDays":20.6,"netProfitMinor":12000})j"
            << "3,5 шт × 120 ₽, деньги вернутся через ~21 дн. (лок 7 + полка ~7 + удержание 7). " << "";
        QTest::newRow("12.4 copies, money back later")
            << R"j({"positionCopies":12.4,"cycleDays":20.6,"netProfitMinor":12000,"velocity":{"cashDays":30}})j"
            << "12 шт × 120 ₽, деньги вернутся через ~30 дн. (лок 7 + полка ~16 + удержание 7). "
            << ". «В неделю» посчитано на ~21 дн.";
        QTest::newRow("3 copies, short") << R"j({"positionCopies":3,"cycleDays":9,"netProfitMinor":12000})j"
                                         << "3 шт × 120 ₽, деньги вернутся через ~9 дн. (лок 7 + полка ~0 + удержание 7). "
                                         << "";
        QTest::newRow("no days") << R"j({"positionCopies":3,"netProfitMinor":12000})j" << "" << "";
    }
    void summaryLines() {
        QFETCH(QString, json);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        const auto text = buyRealisableText(rowsRec(Json::parse(json.toStdString())));
        QCOMPARE(text.has_value(), !starts.isEmpty());
        if (!text) return;
        QString plain = *text;
        plain.replace(QChar(0x202F), u' ').replace(QChar(0xA0), u' ');
        QVERIFY2(plain.startsWith(starts), qPrintable(plain));
        QVERIFY2(ends.isEmpty() ? !plain.contains(QStringLiteral("«В неделю»")) : plain.endsWith(ends), qPrintable(plain));
    }
    void holdingLine() {
        const BuyRecommendation fall = rowsRec({{"holdingDays", 18}, {"holdingChangePercent", -4.24}});
        QCOMPARE(buyHoldingText(fall), std::optional<QString>(QStringLiteral("за ~18 дн.: −4,2%")));
        QVERIFY(buyHoldingTip(fall).contains(QStringLiteral("+ ~11 дн. на витрине при нашей скорости продаж (18 дн. всего)")));
        QVERIFY(!buyHoldingText(rowsRec({{"holdingDays", 18}, {"holdingChangePercent", 3.0}})));
        QVERIFY(!buyHoldingText(rowsRec({{"holdingChangePercent", -3.0}})));
    }

    // A card follows its own width: from 560 the 72 px icon and the summary in a column at the
    // right of the name; below, the 56 px icon and the summary under the detail, above the venue
    // prices. The same holds for a card made at one width and then resized across 560, and for
    // a detail opened after the card was made.
    void cardSummaryPlace_data() {
        QTest::addColumn<int>("madeAt");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("openLater");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<int>("icon");
        QTest::newRow("559") << 559 << 559 << false << false << 56;
        QTest::newRow("560") << 560 << 560 << false << true << 72;
        QTest::newRow("unknown width, 559") << 0 << 559 << false << false << 56;
        QTest::newRow("760 narrowed to 540") << 760 << 540 << false << false << 56;
        QTest::newRow("540 widened to 760") << 540 << 760 << false << true << 72;
        QTest::newRow("narrow, opened after") << 540 << 540 << true << false << 56;
    }
    void cardSummaryPlace() {
        QFETCH(int, madeAt);
        QFETCH(int, width);
        QFETCH(bool, openLater);
        QFETCH(bool, beside);
        QFETCH(int, icon);
        const BuyRecommendation rec = rowsRec({{"unitCostMinor", 10000}, {"netProfitMinor", 900}, {"expectedSaleMinor", 12000},
                                               {"weeklyProfitMinor", 50000}});
        BuyRowOptions options;
        options.layout = BuyRowLayout::card;
        options.opened = !openLater;
        options.width = madeAt;
        QWidget host;
        auto* row = new BuyBoardRow(_f->context(), rec, options, &host);
        row->resize(madeAt > 0 ? madeAt : 640, 900);
        host.resize(row->size());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        row->resize(width, 900);
        if (openLater) row->toggleOpen();
        QTRY_COMPARE(row->summaryBeside(), beside);
        row->layout()->activate();
        auto* summary = row->findChild<QWidget*>(QStringLiteral("arbitrage-summary"));
        auto* detail = row->findChild<QWidget*>(openLater ? QStringLiteral("buy-board-row-detail")
                                                           : QStringLiteral("arbitrage-open-AK-47 | Redline (Field-Tested)"));
        auto* prices = row->findChild<SkinVenuePrices*>();
        QVERIFY(summary && detail && prices);
        QVERIFY(summary->findChild<BuyQueueToggle*>());
        const QList<SkinChartTap*> icons = row->findChildren<SkinChartTap*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons.front()->width(), icon);
        const QRect s = summary->geometry();
        const QRect d = detail->geometry();
        if (beside) {
            QVERIFY2(s.left() > icons.front()->geometry().right() + 150, qPrintable(QString::number(s.left())));
            QVERIFY(s.bottom() < d.top());
            QVERIFY(s.width() >= 150 && s.width() <= 190);
        } else {
            QVERIFY2(s.top() >= d.bottom(), qPrintable(QStringLiteral("%1 %2").arg(s.top()).arg(d.bottom())));
            QVERIFY(s.bottom() <= prices->geometry().top());
            // under the detail it spans the card, its lines kept to the right
            QVERIFY(s.width() > 190);
        }
    }

    // An opened table line keeps its summary (without the run's toggle, which the line has) and
    // the venue prices in a 300-wide column at the right; a compact row's summary has the toggle.
    void openedTableColumn() {
        const BuyRecommendation rec = rowsRec({{"unitCostMinor", 10000}, {"netProfitMinor", 900}, {"expectedSaleMinor", 12000},
                                               {"weeklyProfitMinor", 50000}});
        BuyRowOptions options;
        options.layout = BuyRowLayout::table;
        options.opened = true;
        BuyBoardRow row(_f->context(), rec, options);
        row.resize(1200, 600);
        auto* side = row.findChild<QWidget*>(QStringLiteral("arbitrage-open-side-AK-47 | Redline (Field-Tested)"));
        QVERIFY(side);
        QCOMPARE(side->width(), 300);
        auto* summary = side->findChild<QWidget*>(QStringLiteral("arbitrage-summary"));
        QVERIFY(summary);
        QVERIFY(!summary->findChild<BuyQueueToggle*>());
        QVERIFY(side->findChild<SkinVenuePrices*>());
        QVERIFY(rowsLabels(summary).join(u'|').replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ').contains(
            QStringLiteral("500 ₽/нед")));
        QCOMPARE(row.findChildren<BuyQueueToggle*>().size(), 1);
        options.layout = BuyRowLayout::compact;
        BuyBoardRow compact(_f->context(), rec, options);
        QVERIFY(compact.findChild<QWidget*>(QStringLiteral("arbitrage-summary"))->findChild<BuyQueueToggle*>());
    }

    // The deal line writes its figures' tones into its text: a switch of look writes the next
    // look's tones, as the plain lines take their next colours.
    void dealTonesFollowTheLook() {
        const BuyRecommendation rec = rowsRec({{"unitCostMinor", 10000}, {"netProfitMinor", 900}, {"expectedSaleMinor", 12000}});
        QWidget host;
        AppTheme::dark().applyTo(&host);
        BuyRowOptions options;
        options.layout = BuyRowLayout::card;
        options.opened = true;
        auto* row = new BuyBoardRow(_f->context(), rec, options, &host);
        const auto dealText = [row] {
            for (QLabel* l : row->findChildren<QLabel*>())
                if (l->textFormat() == Qt::RichText && l->text().contains(QStringLiteral("<span style=\"color:")))
                    return l->text();
            return QString();
        };
        const QString darkGreen = AppTheme::dark().shown(buyBoardStyle::kGreen).name();
        const QString lightGreen = AppTheme::light().shown(buyBoardStyle::kGreen).name();
        QVERIFY(darkGreen != lightGreen);
        QVERIFY2(dealText().contains(darkGreen), qPrintable(dealText()));
        AppTheme::light().applyTo(&host);
        QTRY_VERIFY2(dealText().contains(lightGreen), qPrintable(dealText()));
        QVERIFY(!dealText().contains(darkGreen));
        AppTheme::dark().applyTo(&host);
        QTRY_VERIFY2(dealText().contains(darkGreen), qPrintable(dealText()));
    }
};

QUANDREL_TEST(TstBuyBoardRows);
#include "tst_buy_board_rows.moc"
