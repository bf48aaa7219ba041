#include <QtTest>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QScrollBar>

#include "async_test.h"
#include "fake_server.h"
#include "screens/buy/buy_board_body.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_view.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/venue_buttons.h"
#include "widgets/skin_actions.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyBodyTest {

Json bodyRow(const QString& name, std::optional<qint64> cost, double demand = 10, bool pastFilter = false) {
    Json o{{"marketHashName", name.toStdString()}, {"currency", "RUB"}, {"demandPerWeek", demand},
           {"salesPerWeek", demand}, {"netProfitMinor", 900}, {"lisSkinsNetProfitPercent", 9.0},
           {"expectedSaleMinor", 20000}, {"salesSampleCount", 10}, {"risingDemand", false}, {"marketPriceUsd", 1.0}};
    if (cost) o["unitCostMinor"] = *cost;
    if (pastFilter) o["intent"] = {{"at", "2026-12-28T10:00:00Z"}, {"kept", "filtered"}};
    return o;
}

BuyBoardFields bodyFields(Json rows, Json extra = Json::object()) {
    Json answer{{"recommendations", rows}, {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) answer[it.key()] = it.value();
    BuyBoardFields f;
    f.result = std::make_shared<const BuyRecommendationsResult>(BuyRecommendationsResult::fromJson(answer));
    return f;
}

// The shown widget of a name under the screen (replaced ones wait hidden for their deletion).
QWidget* bodyShown(QWidget* screen, const QString& name) {
    for (QWidget* w : screen->findChildren<QWidget*>(name))
        if (w->isVisibleTo(screen)) return w;
    return nullptr;
}

QStringList bodyNames(const QList<BuyRecommendation>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.marketHashName;
    return out;
}

}  // namespace buyBodyTest

using namespace buyBodyTest;

class TstBuyBoardBody final : public QObject, ServerScope {
    Q_OBJECT

    std::unique_ptr<BuyingOpportunitiesScreen> screenAt(int width, int rows = 12) {
        Json list = Json::array();
        for (int i = 0; i < rows; ++i) list.push_back(bodyRow(QStringLiteral("Skin %1").arg(i), 10000 + i));
        _server->answerJson("GET", "/items/buy-recommendations",
                            {{"recommendations", list}, {"matched", rows}, {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0}});
        auto screen = std::make_unique<BuyingOpportunitiesScreen>(_f->context());
        screen->resize(width, 800);
        screen->show();
        return screen;
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", false}});
        _server->answerJson("GET", "/items/venue-scorecard", {{"enabled", false}});
    }
    void cleanup() { closeServerScope(); }

    // A long opened detail is made as it nears the view: with the row at the top of a short
    // view its last lines (the summary and the venue prices) are not made yet; scrolling down
    // makes the rest, in order, until the venue prices end the row.
    void longDetailGrowsWithTheView() {
        QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/models/fixtures/buy_recommendations_full.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        Json answer = Json::parse(file.readAll().toStdString());
        Json first = answer["recommendations"][0];
        first["marketHashName"] = "Long | Detail (Field-Tested)";
        answer["recommendations"] = Json::array({first, bodyRow("After", 10000)});
        _server->answerJson("GET", "/items/buy-recommendations", answer);
        BuyingOpportunitiesScreen screen(_f->context());
        screen.resize(420, 500);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_COMPARE(screen.bodyKind(), BuyBodyKind::list);
        LazyRows* list = screen.rows();
        QScrollBar* bar = list->scroll()->verticalScrollBar();
        const QString name = QStringLiteral("Long | Detail (Field-Tested)");
        QTRY_VERIFY(list->rowWidget(name));
        bar->setValue(list->rowTop(0));
        screen.state().toggleOpen(name);
        const auto row = [&] { return qobject_cast<BuyBoardRow*>(list->rowWidget(name)); };
        QTRY_VERIFY(row() && row()->isOpened());
        const int viewH = list->scroll()->viewport()->height();
        // made down to a third of a screen under the view, and no further
        QTRY_VERIFY(list->rowTop(0) + row()->height() >= bar->value() + viewH + viewH / 3 || !row()->detailPending());
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
        QVERIFY(row()->detailPending());
        QVERIFY(!row()->findChild<SkinVenuePrices*>());
        for (int step = 0; step < 40 && row()->detailPending(); ++step) {
            const int before = row()->height();
            bar->setValue(std::min(bar->maximum(), list->rowTop(0) + row()->height() - viewH / 2));
            QTRY_VERIFY(row()->height() > before || !row()->detailPending());
        }
        QVERIFY(!row()->detailPending());
        auto* prices = row()->findChild<SkinVenuePrices*>();
        QVERIFY(prices);
        QVERIFY(row()->findChild<QWidget*>(QStringLiteral("arbitrage-summary")));
        // the venue prices end the opened panel
        QWidget* detail = row()->findChild<QWidget*>(QStringLiteral("arbitrage-open-") + name);
        QVERIFY(detail);
        for (QWidget* w : detail->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(detail) && w != prices) QVERIFY(w->geometry().bottom() <= prices->geometry().top());
    }

    // The layout by width, the filter column's width and the table's optional columns.
    void layoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<bool>("moneyBack");
        QTest::newRow("559") << 559 << int(BuyLayout::compact) << 0 << false << false;
        QTest::newRow("560") << 560 << int(BuyLayout::cards) << 0 << false << false;
        QTest::newRow("999") << 999 << int(BuyLayout::cards) << 0 << false << false;
        QTest::newRow("1000") << 1000 << int(BuyLayout::table) << 0 << false << false;
        QTest::newRow("1150") << 1150 << int(BuyLayout::table) << 0 << true << false;
        QTest::newRow("1200") << 1200 << int(BuyLayout::tableWithColumn) << 280 << false << false;
        QTest::newRow("1440") << 1440 << int(BuyLayout::tableWithColumn) << 320 << false << false;
        QTest::newRow("1470") << 1470 << int(BuyLayout::tableWithColumn) << 320 << true << false;
        QTest::newRow("1620") << 1620 << int(BuyLayout::tableWithColumn) << 320 << true << true;
    }
    void layoutByWidth() {
        QFETCH(int, width);
        QFETCH(int, layout);
        QFETCH(int, column);
        QFETCH(bool, weekly);
        QFETCH(bool, moneyBack);
        QCOMPARE(int(buyLayoutFor(width)), layout);
        QCOMPARE(buyFilterColumnWidth(width), column);
        QCOMPARE(buyTableColumnsFor(width), (BuyTableColumns{weekly, moneyBack}));
    }

    // Number filters act here, except on a row the user's intent kept past them; an ask's
    // order puts rows without a cost last for "cheap" and first for "dear", ties in server order.
    void keptRowsAndOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("server order") << QString() << QStringList{"A", "B", "C", "D", "kept"};
        QTest::newRow("cheap") << "cheap" << QStringList{"C", "A", "D", "kept", "B"};
        QTest::newRow("dear") << "dear" << QStringList{"B", "kept", "A", "D", "C"};
        QTest::newRow("popular") << "popular" << QStringList{"D", "A", "B", "C", "kept"};
    }
    void keptRowsAndOrder() {
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        Json rows = Json::array({bodyRow("A", 20000), bodyRow("B", std::nullopt), bodyRow("C", 15000),
                                 bodyRow("D", 20000, 40), bodyRow("E", 90000), bodyRow("kept", 90000, 10, true),
                                 bodyRow("", 10)});
        BuyBoardFields f = bodyFields(rows);
        f.maxPrice = 500;  // 500 ₽: E is past it
        if (!order.isEmpty()) f.askOrder = order;
        QCOMPARE(bodyNames(buyKeptRows(f, nullptr)), expected);
    }

    // A row kept past one named filter (the demo's Galil AR at 132,18 ₽, kept past the percent)
    // skips that filter only: «Цена от 1000» drops it; a mark naming no filter skips them all.
    void keptPastOneFilter_data() {
        QTest::addColumn<QString>("filter");  // the mark's filter; empty: none named
        QTest::addColumn<QString>("bound");
        QTest::addColumn<bool>("kept");
        QTest::newRow("past percent, price from 1000") << "minProfitPercent" << "minPrice" << false;
        QTest::newRow("past percent, percent from 20") << "minProfitPercent" << "minPercent" << true;
        QTest::newRow("past price from, price from 1000") << "minUnitCost" << "minPrice" << true;
        QTest::newRow("past sales, sales from 50") << "minSalesPerWeek" << "minSales" << true;
        QTest::newRow("past sales, per copy from 100") << "minSalesPerWeek" << "minPerCopy" << false;
        QTest::newRow("none named, price from 1000") << "" << "minPrice" << true;
        QTest::newRow("unknown filter, price from 1000") << "rarity" << "minPrice" << true;
    }
    void keptPastOneFilter() {
        QFETCH(QString, filter);
        QFETCH(QString, bound);
        QFETCH(bool, kept);
        Json galil = bodyRow("Galil AR | Chromatic Aberration (Field-Tested)", 13218, 10, true);
        if (!filter.isEmpty()) galil["intent"]["filter"] = filter.toStdString();
        BuyBoardFields f = bodyFields(Json::array({galil, bodyRow("AWP | Asiimov (Field-Tested)", 708110, 60)}));
        if (bound == "minPrice") f.minPrice = 1000;
        if (bound == "minPercent") f.minPercent = 20;
        if (bound == "minSales") f.minSales = 50;
        if (bound == "minPerCopy") f.minPerCopy = 100;
        const QStringList names = bodyNames(buyKeptRows(f, nullptr));
        QCOMPARE(names.contains("Galil AR | Chromatic Aberration (Field-Tested)"), kept);
    }

    // A rarity filter lets nothing pass until the rarity map is there; names and kinds narrow
    // every row, the intent's mark included.
    void rarityNamesAndKinds() {
        BuyBoardFields f = bodyFields(Json::array({bodyRow("AK-47 | Redline (Field-Tested)", 100),
                                                   bodyRow("★ Karambit | Fade (Factory New)", 100, 10, true)}));
        f.rarities = {SkinRarity::covert};
        QVERIFY(buyKeptRows(f, nullptr).isEmpty());
        const RarityMap map;
        QCOMPARE(bodyNames(buyKeptRows(f, &map)), QStringList{"★ Karambit | Fade (Factory New)"});
        f.rarities.clear();
        f.askNames = QSet<QString>{"AK-47 | Redline (Field-Tested)"};
        QCOMPARE(bodyNames(buyKeptRows(f, nullptr)), QStringList{"AK-47 | Redline (Field-Tested)"});
        f.askNames.reset();
        f.askKind = "knife";
        QCOMPARE(bodyNames(buyKeptRows(f, nullptr)), QStringList{"★ Karambit | Fade (Factory New)"});
    }

    // Which view shows: the search alone never makes the nothing-matches view; scanning until half.
    void bodyKinds() {
        BuyBoardFields f;
        QCOMPARE(buyBodyKind(f, {}), BuyBodyKind::loading);
        f.error = "нет";
        QCOMPARE(buyBodyKind(f, {}), BuyBodyKind::failure);
        f = bodyFields(Json::array(), {{"totalCraftDatasetSize", 1000}, {"candidatesSwept", 499}});
        f.search = "ak";
        QCOMPARE(buyBodyKind(f, {}), BuyBodyKind::empty);
        QCOMPARE(buyEmptyTexts(*f.result).title, QString("Каталог ещё сканируется"));
        f.minPrice = 5;
        QCOMPARE(buyBodyKind(f, {}), BuyBodyKind::nothingMatches);
        QCOMPARE(buyNothingMatchesText(*f.result),
                 QString("Всего в списке 0 позиц(ий). Измените или сбросьте фильтры выше."));
        f = bodyFields(Json::array(), {{"totalCraftDatasetSize", 1000}, {"candidatesSwept", 500}});
        QCOMPARE(buyEmptyTexts(*f.result).title, QString("Пока нет рекомендаций"));
    }

    // The cursor: the first Down takes the first row, the first Up the last, the ends hold.
    void cursorMoves() {
        QCOMPARE(buyMovedCursor(std::nullopt, 1, 5), std::optional<int>(0));
        QCOMPARE(buyMovedCursor(std::nullopt, -1, 5), std::optional<int>(4));
        QCOMPARE(buyMovedCursor(4, 1, 5), std::optional<int>(4));
        QCOMPARE(buyMovedCursor(7, 1, 3), std::optional<int>(0));
        QCOMPARE(buyMovedCursor(std::nullopt, 1, 0), std::nullopt);
    }

    // The wide table takes the keys: Down, Enter opens, Escape on a closed row closes the others;
    // the medium layout leaves arrows alone; Ctrl+F reaches the search box in both.
    void keysOfTheWideTable() {
        auto screen = screenAt(1280);
        QTRY_COMPARE(screen->bodyKind(), BuyBodyKind::list);
        QCOMPARE(screen->layoutKind(), BuyLayout::tableWithColumn);
        BuyBoardState& state = screen->state();
        screen->setFocus();
        QTest::keyClick(screen.get(), Qt::Key_Down);
        QCOMPARE(state.fields().cursor, std::optional<int>(0));
        QTest::keyClick(screen.get(), Qt::Key_Return);
        QVERIFY(state.fields().openRows.contains("Skin 0"));
        QTest::keyClick(screen.get(), Qt::Key_Down);
        QTest::keyClick(screen.get(), Qt::Key_Return);
        QTest::keyClick(screen.get(), Qt::Key_Down);
        QCOMPARE(state.fields().openRows.size(), 2);
        QTest::keyClick(screen.get(), Qt::Key_Escape);
        QVERIFY(state.fields().openRows.isEmpty());
        QTest::keyClick(screen.get(), Qt::Key_Up);
        QTest::keyClick(screen.get(), Qt::Key_Up);
        QTest::keyClick(screen.get(), Qt::Key_Up);
        QCOMPARE(state.fields().cursor, std::optional<int>(0));
        QTest::keyClick(screen.get(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit* search = screen->filterColumn()->searchBox();
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(screen->hasFocus());
        QCOMPARE(state.fields().cursor, std::optional<int>(1));
    }

    void mediumLayoutLeavesArrows() {
        auto screen = screenAt(800, 40);
        QTRY_COMPARE(screen->bodyKind(), BuyBodyKind::list);
        QCOMPARE(screen->layoutKind(), BuyLayout::cards);
        screen->setFocus();
        QTest::keyClick(screen.get(), Qt::Key_Down);
        QVERIFY(!screen->state().fields().cursor);
        // scrolled down, Ctrl+F goes back to the top and then focuses the search
        QScrollBar* bar = screen->rows()->scroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTest::keyClick(screen.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(screen->controls()->searchBox()->hasFocus());
        QCOMPARE(bar->value(), 0);
    }

    // A reload of the same figures keeps every made row and the scroll.
    void reloadKeepsRowsAndScroll() {
        auto screen = screenAt(800, 60);
        QTRY_COMPARE(screen->bodyKind(), BuyBodyKind::list);
        LazyRows* rows = screen->rows();
        QScrollBar* bar = rows->scroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 2000);
        bar->setValue(2000);
        QTRY_VERIFY(rows->madeCount() > 0);
        QList<QPointer<QWidget>> before;
        for (const BuyRecommendation& r : screen->shownRows())
            if (QWidget* w = rows->rowWidget(r.marketHashName)) before << w;
        QVERIFY(!before.isEmpty());
        QSignalSpy ended(&screen->state(), &BuyBoardState::loadEnded);
        screen->state().reload();
        QVERIFY(ended.wait());
        QCOMPARE(bar->value(), 2000);
        for (const auto& w : before) QVERIFY(w);
    }

    // A new answer takes the old one's place: the old one is let go (nothing of the board keeps
    // it), and the rows show the new figures.
    void newAnswerLetsTheOldGo() {
        auto screen = screenAt(1280, 20);
        QTRY_COMPARE(screen->bodyKind(), BuyBodyKind::list);
        std::weak_ptr<const BuyRecommendationsResult> old;
        {
            BuyBoardFields f = bodyFields(Json::array({bodyRow("Skin 0", 10000), bodyRow("Skin 1", 10001)}));
            old = f.result;
            screen->state().change([&](BuyBoardFields& s) { s.result = std::move(f.result); });
        }
        QCOMPARE(screen->shownRows().size(), 2);
        QVERIFY(!old.expired());
        BuyBoardFields next = bodyFields(Json::array({bodyRow("Skin 7", 12000), bodyRow("Skin 0", 10000)}));
        screen->state().change([&](BuyBoardFields& s) { s.result = std::move(next.result); });
        QTRY_VERIFY(old.expired());
        QCOMPARE(bodyNames(QList<BuyRecommendation>(screen->shownRows().begin(), screen->shownRows().end())),
                 (QStringList{"Skin 7", "Skin 0"}));
        QTRY_VERIFY(screen->rows()->rowWidget("Skin 7"));
    }

    // Opening, closing or taking the cursor shows the same row again in its new state instead
    // of making it anew; a row whose figures changed is made anew and shows the new figures; a
    // tap after a new order puts the cursor where the row stands now.
    void rowsShownAgainInPlace() {
        auto screen = screenAt(1280);
        QTRY_COMPARE(screen->bodyKind(), BuyBodyKind::list);
        BuyBoardState& state = screen->state();
        LazyRows* rows = screen->rows();
        const QString name = QStringLiteral("Skin 1");
        QTRY_VERIFY(rows->rowWidget(name));
        const QPointer<BuyBoardRow> row = qobject_cast<BuyBoardRow*>(rows->rowWidget(name));
        QVERIFY(row && !row->isOpened());
        const int closedHeight = row->height();
        state.toggleOpen(name);
        QCOMPARE(rows->rowWidget(name), row.data());
        QVERIFY(row->isOpened());
        QVERIFY(row->findChild<QWidget*>(QStringLiteral("arbitrage-open-") + name));
        QTRY_VERIFY(row->height() > closedHeight);
        const auto more = [&] { return row->findChild<QAbstractButton*>(QStringLiteral("buy-board-row-more"))->text(); };
        QCOMPARE(more(), QStringLiteral("▴"));
        state.change([](BuyBoardFields& f) { f.cursor = 1; });
        QCOMPARE(rows->rowWidget(name), row.data());
        state.toggleOpen(name);
        QCOMPARE(rows->rowWidget(name), row.data());
        QVERIFY(!row->isOpened());
        QCOMPARE(more(), QStringLiteral("▾"));
        QTRY_COMPARE(row->height(), closedHeight);

        // new figures for the row: a new row with them
        Json list = Json::array();
        for (int i = 0; i < 12; ++i) {
            Json r = bodyRow(QStringLiteral("Skin %1").arg(i), 10000 + i);
            if (i == 1) r["netProfitMinor"] = 123400;
            list.push_back(r);
        }
        _server->answerJson("GET", "/items/buy-recommendations",
                            {{"recommendations", list}, {"matched", 12}, {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0}});
        QSignalSpy ended(&state, &BuyBoardState::loadEnded);
        state.reload();
        QVERIFY(ended.wait());
        QTRY_VERIFY(rows->rowWidget(name) && rows->rowWidget(name) != row.data());
        QStringList texts;
        for (const QLabel* l : rows->rowWidget(name)->findChildren<QLabel*>()) texts << l->text();
        QVERIFY2(texts.contains(moneyText(123400, QStringLiteral("RUB"), {.showSign = true})), qPrintable(texts.join(" | ")));

        // the dearest first: the row of the second cheapest stands next to last
        state.change([](BuyBoardFields& f) { f.askOrder = QStringLiteral("dear"); });
        QCOMPARE(rows->indexOf(name), 10);
        QWidget* moved = rows->rowWidget(name);
        QTRY_VERIFY(moved && moved->isVisible());
        QTest::mouseClick(moved, Qt::LeftButton, {}, QPoint(moved->width() / 2, 1));
        QCOMPARE(state.fields().cursor, std::optional<int>(10));
        QVERIFY(state.fields().openRows.contains(name));
    }

    // Above the rows: a note per departed deal (its server text shown as written), the table's
    // heading after them; the swap view with its source chips, and our inventory's swaps with no
    // rows and no "more" item.
    void introsAboveTheRows() {
        Json list = Json::array();
        for (int i = 0; i < 3; ++i) list.push_back(bodyRow(QStringLiteral("Skin %1").arg(i), 10000 + i));
        const Json departed = Json::array({{{"marketHashName", "Gone | One (Field-Tested)"}, {"text", "<b>упала</b>"},
                                            {"pressedAt", "2026-12-28T10:00:00Z"}, {"costMinorThen", 1000},
                                            {"percentThen", 9.0}, {"url", "https://lis-skins.com/x"}}});
        _server->answerJson("GET", "/items/buy-recommendations",
                            {{"recommendations", list}, {"matched", 40}, {"candidatesSwept", 0},
                             {"totalCraftDatasetSize", 0}, {"departed", departed}, {"swapOwned", Json::array()}});
        BuyingOpportunitiesScreen screen(_f->context());
        screen.resize(1280, 800);
        screen.show();
        QTRY_COMPARE(screen.bodyKind(), BuyBodyKind::list);
        QWidget* note = nullptr;
        QTRY_VERIFY((note = bodyShown(&screen, "arbitrage-departed-Gone | One (Field-Tested)")));
        const QLabel* said = note->findChild<QLabel*>();
        QVERIFY(said->text().contains("&lt;b&gt;упала&lt;/b&gt;"));
        QVERIFY(note->findChild<VenueButton*>());
        int heads = 0;
        for (QWidget* head : screen.findChildren<QWidget*>("arbitrage-table-head")) heads += head->isVisibleTo(&screen);
        QCOMPARE(heads, 1);
        QVERIFY(screen.rows()->header()->isAncestorOf(bodyShown(&screen, "arbitrage-table-head")));

        QSignalSpy ended(&screen.state(), &BuyBoardState::loadEnded);
        screen.state().setKinds({"swap"});
        QVERIFY(ended.wait());
        QTRY_VERIFY(bodyShown(&screen, "arbitrage-intro-swap"));
        QCOMPARE(screen.shownRows().size(), 3);
        QTRY_VERIFY(bodyShown(&screen, "arbitrage-more-button"));
        auto* own = qobject_cast<QAbstractButton*>(bodyShown(&screen, "arbitrage-swap-source-own"));
        QVERIFY(own);
        own->click();
        QVERIFY(screen.state().fields().swapFromInventory);
        QTRY_VERIFY(bodyShown(&screen, "arbitrage-swap-owned"));
        QVERIFY(screen.shownRows().isEmpty());
        QTRY_VERIFY(!bodyShown(&screen, "arbitrage-more-button"));
        QVERIFY(bodyShown(&screen, "arbitrage-swap-owned")->findChild<QLabel*>()->text().startsWith("Сейчас ни один скин"));
        qobject_cast<QAbstractButton*>(bodyShown(&screen, "arbitrage-swap-source-buy"))->click();
        QTRY_COMPARE(screen.shownRows().size(), 3);
        QVERIFY(!screen.state().fields().swapFromInventory);
    }
};

QUANDREL_TEST(TstBuyBoardBody);
#include "tst_buy_board_body.moc"
