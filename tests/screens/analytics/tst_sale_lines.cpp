// The sales screen's lines and table: the table's sort, the relative times, what one sale shows
// as a line and as a row, the margin column by the pane's width and the top-skin tile.
#include <QScrollBar>
#include <QtTest>

#include "report_screens_support.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "screens/analytics/sales_stats_screen.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/charts/mini_charts.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/skin_actions.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds a sale in memory with no server involved. The id doubles as the name, so a test can read
// an order back through ids, and a missing cost or net profit stays an empty optional rather than
// zero.
RecentSale rsLineSale(const char* id, std::optional<qint64> cost, std::optional<qint64> net = std::nullopt) {
    RecentSale s;
    s.id = QString::fromLatin1(id);
    s.marketHashName = QString::fromLatin1(id);
    s.currency = QStringLiteral("RUB");
    s.costMinor = cost;
    s.netProfit = net;
    return s;
}
// A sale without an id gives an empty string, so the result has as many entries as the input and
// positions still match.
QStringList rsIdsOf(const std::vector<RecentSale>& sales) {
    QStringList out;
    for (const RecentSale& s : sales) out << s.id.value_or(QString());
    return out;
}
}  // namespace

// QObject has to be the first base, since moc requires it under multiple inheritance. Test
// functions with a _data twin run once per row of that twin, and most of them build a fresh screen
// through open().
class TstSaleLines final : public QObject, ReportScreens {
    Q_OBJECT

    std::unique_ptr<SalesStatsScreen> open(const Json& sales, int width) {
        // Both answers are set before the screen is constructed, so whatever it requests while
        // opening finds them. The history total equals the number of sales passed in, which leaves
        // no further page to load.
        server().answerJson("GET", "/accounts/sales/stats", statsWith(Json::array({currencyTotal("RUB", 3, 3, 0)})));
        server().answerJson("GET", "/accounts/sales/history", Json{{"total", sales.size()}, {"sales", sales}});
        auto s = std::make_unique<SalesStatsScreen>(_f->context());
        // The width decides the layout under test: 420 gives sale-line widgets, while 1280 gives
        // the table of sale-row widgets.
        s->resize(width, 900);
        s->show();
        return s;
    }
    static QStringList texts(QWidget* w) { return shownTexts(w); }

private Q_SLOTS:
    void initTestCase() { prepareReports(); }
    // QtTest calls init and cleanup around every test function and every data row, so one row's
    // server answers and screen state are set up and torn down apart from the next row's.
    void init() { reportStart(); }
    void cleanup() { reportStop(); }

    // A newly picked column starts in its own direction, and picking the same column again flips
    // it. Profit and time start descending, name starts ascending, so a new column cannot simply
    // inherit the direction in force.
    void sortByFlipsOrStartsItsColumn() {
        auto s = open(Json::array(), 420);
        // QTRY_VERIFY keeps the event loop running while it waits, which is what lets the answers
        // reach the screen; a plain QVERIFY would check before they arrive.
        QTRY_VERIFY(!s->loading());
        QCOMPARE(s->sort(), SalesSort::when);
        QVERIFY(s->descending());
        s->sortBy(SalesSort::profit);
        QCOMPARE(s->sort(), SalesSort::profit);
        QVERIFY(s->descending());
        s->sortBy(SalesSort::profit);
        QVERIFY(!s->descending());
        s->sortBy(SalesSort::name);
        QCOMPARE(s->sort(), SalesSort::name);
        QVERIFY(!s->descending());
        s->sortBy(SalesSort::name);
        QVERIFY(s->descending());
        s->sortBy(SalesSort::when);
        QVERIFY(s->descending());
        // Sorting asks nothing.
        QCOMPARE(asked(QStringLiteral("/accounts/sales/history")).size(), 1);
    }

    // The list goes in as x, b, y, a, with costs only for b (500) and a (100). Descending gives b,
    // a and ascending a, b, but x and y close the list both times and keep their input order.
    void missingValuesSortLast_data() {
        // The column travels as an int and is cast back to SalesSort in the test, so the enum
        // needs no meta-type declaration for QFETCH.
        QTest::addColumn<int>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("cost descending") << int(SalesSort::cost) << true << QStringList{"b", "a", "x", "y"};
        QTest::newRow("cost ascending") << int(SalesSort::cost) << false << QStringList{"a", "b", "x", "y"};
        QTest::newRow("name ascending, case aside") << int(SalesSort::name) << false << QStringList{"a", "b", "x", "y"};
    }
    void missingValuesSortLast() {
        QFETCH(int, sort);
        QFETCH(bool, descending);
        QFETCH(QStringList, order);
        std::vector<RecentSale> list{rsLineSale("x", std::nullopt), rsLineSale("b", 500), rsLineSale("y", std::nullopt),
                                     rsLineSale("a", 100)};
        // Only the name becomes upper case; the id stays "b". Compared by character code "B" would
        // come before "a", so the expected a, b order holds only if case is ignored.
        list[1].marketHashName = QStringLiteral("B");
        QCOMPARE(rsIdsOf(sortedSales(list, SalesSort(sort), descending)), order);
    }

    // The units round down: 23 h 59 min still reads as 23 hours. From 24 hours on the text is a
    // date, here 13.03 for a present of 14.03.2025 12:00, and the year is added once it differs:
    // 80 days back falls on 24.12.2024.
    void relativeTimes_data() {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << 30 << u("только что");
        QTest::newRow("59 min") << 59 * 60 << u("59 мин назад");
        QTest::newRow("23 h 59 min") << (23 * 60 + 59) * 60 << u("23 ч назад");
        QTest::newRow("24 h") << 24 * 3600 << u("13.03 12:00");
        QTest::newRow("last year") << 80 * 24 * 3600 << u("24.12.2024 12:00");
        // Negative seconds put the sale ten minutes ahead of the present, as a clock that
        // disagrees would; it reads as "just now" instead of a negative time.
        QTest::newRow("in the future") << -600 << u("только что");
    }
    void relativeTimes() {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        // when() takes just the sale's moment, so these texts hold only while the present it
        // compares with is kReportNow.
        QCOMPARE(SalesStatsScreen::when(kReportNow.addSecs(-secondsAgo)), text);
        QCOMPARE(SalesStatsScreen::when(std::nullopt), QString());
    }

    // A known buyer's payment is shown as bought and sold amounts; without it the line shows what
    // came in, 10002 for sale 2. With no net profit the line says the purchase is unknown and has
    // no slope light, and a missing name becomes "?".
    void aSaleAsALine_data() {
        QTest::addColumn<Json>("sale");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("slope");
        Json paid = saleJson(1);
        paid["buyerPaidMinor"] = 12000;
        QTest::newRow("paid by the buyer") << paid << QStringList{u("купил "), u("продал "), moneyText(12000, "RUB")} << true;
        QTest::newRow("came in") << saleJson(2) << QStringList{u("пришло "), moneyText(10002, "RUB")} << true;
        QTest::newRow("no net profit") << saleJson(3, std::nullopt) << QStringList{u("закупка\nнеизвестна")} << false;
        Json nameless = saleJson(4);
        nameless.erase("marketHashName");
        QTest::newRow("no name") << nameless << QStringList{u("?")} << true;
    }
    void aSaleAsALine() {
        QFETCH(Json, sale);
        QFETCH(QStringList, shown);
        QFETCH(bool, slope);
        auto s = open(Json::array({sale}), 420);
        QTRY_VERIFY(!s->loading());
        auto* line = s->findChild<QWidget*>(QStringLiteral("sale-line"));
        // The line may be made some time after loading ends. The assignment sits inside the macro
        // so that the search is repeated on every try until it finds a widget.
        QTRY_VERIFY((line = s->findChild<QWidget*>(QStringLiteral("sale-line"))));
        const QStringList seen = texts(line);
        // contains() compares whole strings, not parts of them, so the trailing spaces and the
        // line break in the expected texts matter.
        for (const QString& t : shown) QVERIFY2(seen.contains(t), qPrintable(t + QStringLiteral(" in ") + seen.join('|')));
        QCOMPARE(line->findChild<SlopeLight*>() != nullptr, slope);
    }

    void aSaleAsARow_data() {
        QTest::addColumn<Json>("sale");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("soldTip");
        QTest::addColumn<QString>("profit");
        Json paid = saleJson(1, -500);
        // The buyer's payment takes precedence over the amount that came in: this sale shows
        // 12000, and its tooltip changes to match.
        paid["buyerPaidMinor"] = 12000;
        paid["lossNote"] = "Стенка из 38 копий";
        QTest::newRow("paid, a loss") << paid << moneyText(12000, "RUB") << u("Сколько заплатил покупатель")
                                      << moneyText(-500, "RUB", MoneyStyle{.showSign = true});
        QTest::newRow("came in") << saleJson(2) << moneyText(10002, "RUB") << u("Пришло на маркет (после 5% за продажу)")
                                 << moneyText(1000, "RUB", MoneyStyle{.showSign = true});
        QTest::newRow("no cost") << saleJson(3, std::nullopt) << moneyText(10003, "RUB")
                                 << u("Пришло на маркет (после 5% за продажу)") << noAmountText();
        // Without a currency no amount can be written, so both columns fall back to the
        // placeholder even though the sale has a price and a net profit of 100.
        QTest::newRow("no currency") << saleJson(4, 100, nullptr) << noAmountText()
                                     << u("Пришло на маркет (после 5% за продажу)") << noAmountText();
    }
    void aSaleAsARow() {
        QFETCH(Json, sale);
        QFETCH(QString, sold);
        QFETCH(QString, soldTip);
        QFETCH(QString, profit);
        auto s = open(Json::array({sale}), 1280);
        QTRY_VERIFY(!s->loading());
        QWidget* row = nullptr;
        QTRY_VERIFY((row = s->findChild<QWidget*>(QStringLiteral("sale-row"))));
        auto* soldLabel = row->findChild<QLabel*>(QStringLiteral("sale-sold"));
        QCOMPARE(soldLabel->text(), sold);
        QCOMPARE(soldLabel->toolTip(), soldTip);
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("sale-profit"))->text(), profit);
        // The loss note is expected as the tooltip of the profit label, and just the data row that
        // carries a note checks it.
        if (sale.contains("lossNote"))
            QCOMPARE(row->findChild<QLabel*>(QStringLiteral("sale-profit"))->toolTip(), u("Стенка из 38 копий"));
    }

    // A sort or a scroll shows other sales in rows made earlier: every row in view shows the sale
    // of its place, nothing of the sale it showed before.
    void rowsShownAgainShowTheirNewSale_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<int>("scrollTo");
        QTest::newRow("by profit") << int(SalesSort::profit) << 0;
        QTest::newRow("by name") << int(SalesSort::name) << 0;
        QTest::newRow("scrolled, by cost") << int(SalesSort::cost) << 3000;
    }
    // The sales differ in which optional parts they have, so a reused row often has to drop
    // something its former sale showed as well as replace texts. Each visible row is matched to
    // its sale by position and then compared part by part.
    void rowsShownAgainShowTheirNewSale() {
        QFETCH(int, sort);
        QFETCH(int, scrollTo);
        Json sales = Json::array();
        for (int i = 0; i < 150; ++i) {
            // Every third sale has no net profit. The others run from -300 to 599 in a scattered
            // order, for example sale 1 gives 37 - 300 = -263, so both signs occur and a sort by
            // profit moves the rows about.
            Json sale = saleJson(i, i % 3 == 0 ? std::nullopt : std::optional<qint64>((i * 37) % 900 - 300));
            // Notes and missing profits overlap: sale 12 has a note but no net profit, and its
            // tooltip must then stay empty.
            if (i % 4 == 0) sale["lossNote"] = "Стенка " + std::to_string(i);
            if (i % 5 == 0) sale.erase("id");
            if (i % 2 == 0) {
                sale["buyerSteamId64"] = "7656" + std::to_string(i);
                // The count runs from 0 to 6, so buyers fall on both sides of the repeat mark:
                // sale 2 has a count of 2 and is marked, sale 8 has 1 and is not.
                sale["buyer"] = Json{{"salesCount", i % 7}, {"blacklisted", false}};
            }
            sales.push_back(sale);
        }
        auto s = open(sales, 1280);
        QTRY_VERIFY(!s->loading());
        auto* list = s->findChild<LazyRows*>(QStringLiteral("sales-rows"));
        QVERIFY(list);
        QTRY_VERIFY(list->madeCount() > 10);
        // The widgets are noted before the scroll and the sort. Later they serve only for
        // comparing pointers, to tell reused rows from new ones.
        const QList<QWidget*> before = shownChildren<QWidget>(list, QStringLiteral("sale-row"));
        if (scrollTo > 0) list->scroll()->verticalScrollBar()->setValue(scrollTo);
        s->sortBy(SalesSort(sort));
        // Lets pending layout and row updates run before the rows are read.
        QCoreApplication::processEvents();
        const std::vector<RecentSale> order = s->sorted();
        QList<QWidget*> rows = shownChildren<QWidget>(list, QStringLiteral("sale-row"));
        QVERIFY(rows.size() > 10);
        std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        int reused = 0;
        for (QWidget* row : rows) {
            // A row does not tell its index, so it is found by comparing the row's y with the top
            // of each place in the list. If no place matches, at stays -1 and the test fails
            // before it indexes the order.
            int at = -1;
            for (int i = 0; i < list->count(); ++i)
                if (list->rowTop(i) == row->y()) at = i;
            QVERIFY(at >= 0);
            const RecentSale& sale = order[size_t(at)];
            if (before.contains(row)) ++reused;
            QCOMPARE(row->findChild<QLabel*>(QStringLiteral("sale-sold"))->text(), moneyText(*sale.price, "RUB"));
            auto* profit = row->findChild<QLabel*>(QStringLiteral("sale-profit"));
            QCOMPARE(profit->text(), sale.netProfit ? moneyText(*sale.netProfit, "RUB", MoneyStyle{.showSign = true})
                                                    : noAmountText());
            QCOMPARE(profit->toolTip(), sale.netProfit && sale.lossNote ? *sale.lossNote : QString());
            // findChildren also returns hidden widgets, so a dispute button left over from an
            // earlier sale is counted even when it cannot be seen. A sale without an id must have
            // none.
            const QList<QWidget*> disputes =
                row->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^dispute-s")));
            QCOMPARE(disputes.size(), sale.id ? 1 : 0);
            if (sale.id) QCOMPARE(disputes.front()->objectName(), QStringLiteral("dispute-") + *sale.id);
            QCOMPARE(row->findChild<CopyableSkinName*>()->marketName(), *sale.marketHashName);
            auto* chip = row->findChild<BuyerRiskChip*>();
            const bool repeat = sale.buyerSteamId64 && sale.buyer && sale.buyer->salesCount > 1;
            // A missing chip and a hidden one count alike, since a reused row may keep its chip
            // and hide it.
            QCOMPARE(chip && !chip->isHidden() ? chip->shownMark() : QString(), repeat ? QStringLiteral("repeat") : QString());
            if (repeat) {
                // a chip kept from the row's earlier sale counts this buyer's sales
                QVERIFY(shownTexts(chip).contains(QString::number(sale.buyer->salesCount)));
                QVERIFY(chip->toolTip().endsWith(QString::number(sale.buyer->salesCount)));
            } else if (chip && !chip->isHidden()) {
                QCOMPARE(chip->toolTip(), QString());
            }
            int slopes = 0;
            // Hidden lights are skipped for the same reason; a visible one is expected only when
            // the sale has both a margin and a net profit.
            for (SlopeLight* slope : row->findChildren<SlopeLight*>())
                if (!slope->isHidden()) {
                    ++slopes;
                    // a light kept from the row's earlier sale reads this one's margin and sign
                    QCOMPARE(slope->value(), SalesStatsScreen::margin(sale).value_or(0));
                    QCOMPARE(slope->color(), signTone(double(sale.netProfit.value_or(0))));
                }
            QCOMPARE(slopes, SalesStatsScreen::margin(sale) && sale.netProfit ? 1 : 0);
        }
        // Rows made before the sort were shown again, not only made anew.
        QVERIFY(reused > 0);
        // Rows put aside are not counted among those shown.
        QCOMPARE(shownChildren<QWidget>(s.get(), QStringLiteral("sale-row")).size(), rows.size());
    }

    // What a reload or a further page brings is what the rows show, in the table and in the
    // lines alike: other sales of the same count, a sale whose figures changed under its id, and
    // a page added before a sort.
    void rowsShowWhatTheLastLoadBrought_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("change");
        // Each change runs in both layouts, which gives eight rows: 1280 for the table and 420 for
        // the lines.
        for (const int width : {1280, 420})
            for (const char* change : {"other sales", "other sales by name", "new figures", "page then sort"})
                QTest::newRow(qPrintable(QStringLiteral("%1 px, %2").arg(width).arg(QLatin1String(change))))
                    << width << QString::fromLatin1(change);
    }
    void rowsShowWhatTheLastLoadBrought() {
        QFETCH(int, width);
        QFETCH(QString, change);
        // Makes count sales numbered from the given start, with ids such as "a0" and net profits
        // of netBase + 7 * i. Names under "b" count down from 999, so sale 0 is "b skin 999" and
        // sale 59 is "b skin 940".
        const auto salesOf = [](int from, int count, const char* prefix, qint64 netBase) {
            Json sales = Json::array();
            for (int i = from; i < from + count; ++i) {
                Json sale = saleJson(i, netBase + i * 7);
                sale["id"] = prefix + std::to_string(i);
                // the other sales' names sort the other way round
                sale["marketHashName"] = std::string(prefix) + " skin " + std::to_string(prefix[0] == 'b' ? 999 - i : i);
                sales.push_back(sale);
            }
            return sales;
        };
        const Json first = salesOf(0, 60, "a", 100);
        auto s = open(first, width);
        QTRY_VERIFY(!s->loading());
        const QString name = width == 1280 ? QStringLiteral("sales-rows") : QStringLiteral("sales-lines");
        auto* list = s->findChild<LazyRows*>(name);
        QVERIFY(list);
        QTRY_VERIFY(list->madeCount() > 5);
        if (change == QLatin1String("page then sort")) {
            // The first answer gave a total of 60, all of it loaded. The reload raises the total
            // to 120 with the same 60 sales, so that there is a further page to ask for.
            server().answerJson("GET", "/accounts/sales/history", Json{{"total", 120}, {"sales", first}});
            s->reload();
            QTRY_VERIFY(!s->loading());
            // Set only after the reload has finished, or the reload would receive this page. Its
            // profits start at 5000 + 60 * 7 = 5420, above the first page's highest of 100 + 59 *
            // 7 = 513.
            server().answerJson("GET", "/accounts/sales/history", Json{{"total", 120}, {"sales", salesOf(60, 60, "a", 5000)}});
            QCoro::Task<> more = s->loadMore();
            awaitDone(std::move(more));
            QCOMPARE(int(s->sales().size()), 120);
            // the added sales have the highest profits: a sort brings them to the top
            s->sortBy(SalesSort::profit);
        } else {
            if (change == QLatin1String("other sales by name")) {
                // Sorting by name before the reload gives the screen an order worked out for the
                // old sales. The new names run the other way, so keeping that order would put the
                // wrong sales in the rows.
                s->sortBy(SalesSort::name);
                QCoreApplication::processEvents();
            }
            // The count stays at 60 in both cases, so a change of count cannot be what prompts the
            // rows to update. With "new figures" the ids and names stay too and just the profit
            // moves, for sale 0 from 100 to -900.
            const Json next = change.startsWith(QLatin1String("other sales")) ? salesOf(0, 60, "b", 100) : salesOf(0, 60, "a", -900);
            server().answerJson("GET", "/accounts/sales/history", Json{{"total", 60}, {"sales", next}});
            s->reload();
            QTRY_VERIFY(!s->loading());
        }
        QCoreApplication::processEvents();
        // the lines keep the order of the history
        const std::vector<RecentSale> order = width == 1280 ? s->sorted() : s->sales();
        const QList<QWidget*> rows =
            shownChildren<QWidget>(list, width == 1280 ? QStringLiteral("sale-row") : QStringLiteral("sale-line"));
        QVERIFY(rows.size() > 5);
        for (QWidget* row : rows) {
            int at = -1;
            for (int i = 0; i < list->count(); ++i)
                if (list->rowTop(i) == row->y()) at = i;
            QVERIFY(at >= 0);
            const RecentSale& sale = order[size_t(at)];
            QCOMPARE(row->findChild<CopyableSkinName*>()->marketName(), *sale.marketHashName);
            // The profit can be read without a check because salesOf gives every sale one.
            QCOMPARE(row->findChild<QLabel*>(QStringLiteral("sale-profit"))->text(),
                     moneyText(*sale.netProfit, "RUB", MoneyStyle{.showSign = true}));
        }
    }

    // The pane is the screen's width less 420, so screens of 1179 and 1180 px stand on either side
    // of the limit. Both still show table rows; the slope light in the row tells whether the
    // margin column is there.
    void marginColumnFromA760PxPane_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("margin");
        QTest::newRow("759 px pane") << 420 + 759 << false;
        QTest::newRow("760 px pane") << 420 + 760 << true;
    }
    void marginColumnFromA760PxPane() {
        QFETCH(int, width);
        QFETCH(bool, margin);
        auto s = open(Json::array({saleJson(1)}), width);
        QTRY_VERIFY(!s->loading());
        QWidget* row = nullptr;
        QTRY_VERIFY((row = s->findChild<QWidget*>(QStringLiteral("sale-row"))));
        QCOMPARE(row->findChild<SlopeLight*>() != nullptr, margin);
    }

    void topSkinTiles_data() {
        QTest::addColumn<Json>("skin");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("no net profit") << Json{{"marketHashName", "AK"}, {"currency", "RUB"}, {"revenue", 5000}, {"count", 2}}
                                       << u("2 шт. · цена закупки не указана");
        // The subtitle ends at the word for net profit with its trailing space. As texts are
        // matched whole, the amount has to be a separate text in the tile.
        QTest::newRow("a net profit") << Json{{"marketHashName", "AK"}, {"currency", "RUB"}, {"revenue", 5000}, {"count", 12000},
                                              {"netProfit", 700}}
                                      << countText(12000) + u(" шт. · чистыми ");
    }
    void topSkinTiles() {
        QFETCH(Json, skin);
        QFETCH(QString, subtitle);
        auto s = open(Json::array(), 420);
        QTRY_VERIFY(!s->loading());
        // The test owns the returned tile and deletes it. Being declared after the screen, the
        // tile is destroyed first.
        std::unique_ptr<QWidget> tile(s->topSkinTile(SkinRevenue::fromJson(skin), 10000));
        QVERIFY(texts(tile.get()).contains(subtitle));
        QVERIFY(tile->findChild<LightBar*>());
    }

    void tableHeadMarksTheSortedColumn() {
        // Starts as a column other than the one clicked, so the final check passes only if the
        // click reached the callback.
        SalesSort picked = SalesSort::when;
        SaleTableHead head(SalesSort::profit, false, [&](SalesSort c) { picked = c; }, true);
        const QStringList names{"sort-name", "sort-sold", "sort-cost", "sort-profit", "sort-when"};
        for (const QString& n : names) QVERIFY2(head.findChild<QAbstractButton*>(n), qPrintable(n));
        head.findChild<QAbstractButton*>(QStringLiteral("sort-name"))->click();
        QCOMPARE(picked, SalesSort::name);
    }
};

// The class is declared in a .cpp file, so the .moc include below has to stay: it brings in the
// meta-object code that Q_OBJECT needs.
QUANDREL_TEST(TstSaleLines);
#include "tst_sale_lines.moc"
