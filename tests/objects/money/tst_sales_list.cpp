// The sales list: sorting with missing values last, the age of a sale, and paging through the
// history on the fake server (the first page replaces the sales of the statistics, an empty page
// ends paging, load-all stops at its page and row limits, a page of the period left is dropped).
#include <QtTest>

#include "kept_parts.h"
#include "objects/money/sales_list.h"
#include "sales_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {

QString slU8(const char* text) { return QString::fromUtf8(text); }

// Leaving out net or name leaves that field unset, which is how the sorting test makes a sale with
// missing values.
RecentSale saleOf(const char* id, std::optional<qint64> net, std::optional<QString> name = std::nullopt) {
    RecentSale x;
    x.id = QString::fromLatin1(id);
    x.netProfit = net;
    x.marketHashName = std::move(name);
    return x;
}

// A sale without an id still gives an empty entry, so the result keeps the length and positions of
// the list.
QStringList idsOf(const std::vector<RecentSale>& list) {
    QStringList out;
    for (const RecentSale& x : list) out << x.id.value_or(QString());
    return out;
}

// total is set apart from the number of rows, so a page can claim more sales than it carries; from
// is handed to salesRun so that successive pages can differ.
Json historyJson(qint64 total, int count, int from) {
    Json a = Json::object();
    a["total"] = total;
    a["sales"] = Json::array();
    for (Json& x : test::salesRun(count, from)) a["sales"].push_back(std::move(x));
    return a;
}

// Gives an empty string when the row is absent or hidden, so a check on the start of the label
// fails instead of reading a null pointer. Visibility is judged relative to o, whether or not o
// itself is on screen.
QString moreLabel(const QWidget* o, const char* key) {
    auto* more = o->findChild<InlineMore*>(QString::fromLatin1(key));
    if (!more || !more->isVisibleTo(o)) return {};
    return more->button()->text();
}

}  // namespace

// The tests that use the panel share one order of steps: give the fake server its answers, build
// the panel with _f.shown(7), then drive it and compare its state or its widgets.
class TstSalesList final : public QObject {
    Q_OBJECT
    test::SalesFixture _f;

private Q_SLOTS:
    // QtTest calls init and cleanup around every data row, not just once for each function, so the
    // fixture is brought up and taken down for each row.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The profits are b 50, a 10, c -5 and none for n. Turning the direction round reverses only
    // the first three; n stays last. By name, a missing value counts as an empty string and so
    // comes before "A".
    void sorting_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("profit descending, missing last") << int(SalesSort::profit) << true
                                                         << QStringList{"b", "a", "c", "n"};
        QTest::newRow("profit ascending, missing still last") << int(SalesSort::profit) << false
                                                              << QStringList{"c", "a", "b", "n"};
        QTest::newRow("name ascending, missing as empty") << int(SalesSort::name) << false
                                                          << QStringList{"n", "a", "b", "c"};
    }
    void sorting() {
        QFETCH(int, sort);
        QFETCH(bool, descending);
        QFETCH(QStringList, order);
        const std::vector<RecentSale> list{saleOf("a", 10, QStringLiteral("A")), saleOf("n", std::nullopt),
                                           saleOf("b", 50, QStringLiteral("B")), saleOf("c", -5, QStringLiteral("C"))};
        QCOMPARE(idsOf(sortedSales(list, SalesSort(sort), descending)), order);
    }

    // The rows sit just below the limits of each unit: 59 * 60 = 3540 s is still minutes, and 24 *
    // 3600 - 60 = 86340 s is 23 h 59 min, cut down to 23 hours. A time slightly in the future
    // reads as just now.
    void ages_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s in the future") << qint64(-30) << slU8("только что");
        QTest::newRow("59 s") << qint64(59) << slU8("только что");
        QTest::newRow("59 min") << qint64(59 * 60) << slU8("59 мин назад");
        QTest::newRow("23 h 59 min") << qint64(24 * 3600 - 60) << slU8("23 ч назад");
    }
    void ages() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        QCOMPARE(salesWhen(test::kSalesNow.addSecs(-secondsAgo), test::kSalesNow), text);
        // A sale without a time gives empty text, whatever the row.
        QCOMPARE(salesWhen(std::nullopt, test::kSalesNow), QString());
    }
    // The calendar year picks the form, not the distance: 28 December 2025 is only 356 days before
    // now, yet it shows its year, while 5 March 2026 does not. All times are local, so the
    // expected hours hold in any time zone.
    void olderSalesShowTheirDate() {
        const QDateTime thisYear(QDate(2026, 3, 5), QTime(14, 7), Qt::LocalTime);
        const QDateTime lastYear(QDate(2025, 12, 28), QTime(9, 30), Qt::LocalTime);
        const QDateTime now(QDate(2026, 12, 19), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(salesWhen(thisYear, now), QStringLiteral("05.03 14:07"));
        QCOMPARE(salesWhen(lastYear, now), QStringLiteral("28.12.2025 09:30"));
    }

    void sortColumns() {
        _f.server().answerJson("GET", "/accounts/sales/stats", test::statsJson({test::totalJson("RUB", 3, 3)}));
        auto o = _f.shown(7);
        QVERIFY(o);
        QCOMPARE(o->sort(), SalesSort::when);
        // Name comes up ascending, and choosing the same column again turns the order round.
        o->sortBy(SalesSort::name);
        QVERIFY(!o->descending());
        o->sortBy(SalesSort::name);
        QVERIFY(o->descending());
        o->sortBy(SalesSort::cost);
        QVERIFY(o->descending());
    }

    // Both rows get the same total of 300, so it is the number of sales sent with the statistics
    // that decides: 49 ends the list, 50 leaves room for more.
    void firstPage_data() {
        QTest::addColumn<int>("withStats");
        QTest::addColumn<bool>("more");
        QTest::newRow("49 sales: no more row once all are shown") << 49 << false;
        QTest::newRow("50 sales: the first page is asked") << 50 << true;
    }
    void firstPage() {
        QFETCH(int, withStats);
        QFETCH(bool, more);
        _f.server().answerJson("GET", "/accounts/sales/stats",
                               test::statsJson({test::totalJson("RUB", 300, 300)}, test::salesRun(withStats)));
        _f.server().answerJson("GET", "/accounts/sales/history", historyJson(250, 100, 0));
        auto o = _f.shown(7);
        QVERIFY(o);
        while (o->shown() < withStats) QVERIFY(test::settle(o->more()).ok());
        // Up to here more() only revealed sales already in hand, so the history must not have been
        // asked.
        QCOMPARE(_f.server().count("GET", "/accounts/sales/history"), 0);
        QCOMPARE(o->hasMore(), more);
        if (!more) return;
        // With every sale in hand shown, the same call now has to fetch from the history.
        QVERIFY(test::settle(o->more()).ok());
        // The history page asked; other reads (icons, buyers) may come after it.
        const test::RecordedRequest* pageAsked = nullptr;
        // The path is compared without its query, and the last match wins.
        for (const test::RecordedRequest& r : _f.server().requests())
            if (r.path.section(QLatin1Char('?'), 0, 0) == QLatin1String("/accounts/sales/history")) pageAsked = &r;
        QVERIFY(pageAsked);
        const test::RecordedRequest& page = *pageAsked;
        // Paging starts at 0 although 50 sales are already listed, since those are replaced and
        // not extended.
        QCOMPARE(page.queryValue(QStringLiteral("offset")), std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(page.queryValue(QStringLiteral("limit")), std::optional<QString>(QStringLiteral("100")));
        // The page replaces the sales that came with the statistics.
        QCOMPARE(o->recent().size(), size_t(100));
        // The offset moves on by one page each time: 0 + 100 = 100, then 100 + 100 = 200.
        QCOMPARE(o->nextOffset(), std::optional<qint64>(100));
        QVERIFY(test::settle(o->nextPage()).ok());
        QCOMPARE(o->nextOffset(), std::optional<qint64>(200));
    }

    void pagingEnds_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("an empty page, though the total says more") << 200 << 0;
        QTest::newRow("a failed page") << 500 << 0;
    }
    void pagingEnds() {
        QFETCH(int, status);
        QFETCH(int, pageSize);
        _f.server().answerJson("GET", "/accounts/sales/stats",
                               test::statsJson({test::totalJson("RUB", 300, 300)}, test::salesRun(60)));
        // The first page holds 100 of 250, so paging must go on after it; the second reply is the
        // one each data row varies.
        _f.server().answerSequence("GET", "/accounts/sales/history",
                                   {test::Reply::json(historyJson(250, 100, 0)),
                                    test::Reply::json(historyJson(250, pageSize, 100), status)});
        auto o = _f.shown(7);
        QVERIFY(o);
        QVERIFY(test::settle(o->nextPage()).ok());
        QVERIFY(o->hasMore());
        // A missing result counts as true here, so only an explicit false passes, for the failed
        // page as well as the empty one.
        QVERIFY(!test::settle(o->nextPage()).value.value_or(true));
        QVERIFY(!o->hasMore());
        // The end of paging leaves the first page's sales in place.
        QCOMPARE(o->recent().size(), size_t(100));
    }

    // A page asked before another period was chosen lands after it: the new period's list stays.
    void pageOfThePeriodLeftIsDropped() {
        _f.server().answerJson("GET", "/accounts/sales/stats",
                               test::statsJson({test::totalJson("RUB", 300, 300)}, test::salesRun(60)));
        // The held reply stays at the server until release("page"), which lets the test choose
        // when it lands.
        _f.server().answer("GET", "/accounts/sales/history", test::Reply::json(historyJson(250, 100, 0)).held("page"));
        auto o = _f.shown(7);
        QVERIFY(o);
        auto paging = test::start(o->nextPage());
        // The request must have reached the server before the period changes, or the page would
        // not belong to the period left.
        QTRY_COMPARE(_f.server().heldCount("page"), 1);
        // The spy is set up before the change because loaded may be emitted inside choosePeriod;
        // the check below therefore accepts a signal already counted before it waits.
        QSignalSpy loaded(o.get(), &SalesObject::loaded);
        o->choosePeriod(30);
        QVERIFY(loaded.count() > 0 || loaded.wait(10000));
        const QStringList listed = idsOf(o->recent());
        QCOMPARE(_f.server().release("page"), 1);
        QTRY_VERIFY(paging->done);
        QCOMPARE(paging->value, std::optional<bool>(false));
        QCOMPARE(idsOf(o->recent()), listed);
        // The late page must not set an offset either, or the new period would start paging from
        // 100.
        QCOMPARE(o->nextOffset(), std::nullopt);
    }

    // Each row meets one limit before the other: 100 * 30 gives 3000 rows with pages to spare,
    // while 50 * 40 gives only 2000 rows when the pages run out.
    void loadAllLimits_data() {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rows");
        QTest::newRow("3000 rows reached") << 100 << 30 << 3000;
        QTest::newRow("40 pages reached") << 50 << 40 << 50 * 40;
    }
    void loadAllLimits() {
        QFETCH(int, pageSize);
        QFETCH(int, pages);
        QFETCH(int, rows);
        _f.server().answerJson("GET", "/accounts/sales/stats",
                               test::statsJson({test::totalJson("RUB", 100000, 100000)}, test::salesRun(60)));
        int asked = 0;
        // The count goes up after use, so the pages start at 0, pageSize, 2 * pageSize and so on
        // without repeating sales. The handler holds locals by reference and may only run while
        // this function does.
        _f.server().on("GET", QStringLiteral("/accounts/sales/history"), [&](const test::RecordedRequest&) {
            return test::Reply::json(historyJson(100000, pageSize, pageSize * asked++));
        });
        auto o = _f.shown(7);
        QVERIFY(o);
        o->sortBy(SalesSort::profit);
        // Sorting covers just the sales loaded so far, and the label says so with their number,
        // 60.
        QVERIFY(moreLabel(o.get(), "sales-all").startsWith(slU8("Отсортированы 60")));
        QVERIFY(test::settle(o->loadAll(), 60000).ok());
        QCOMPARE(asked, pages);
        QCOMPARE(int(o->recent().size()), rows);
        // Load-all also reveals what it fetched, with no further more() needed.
        QCOMPARE(o->shown(), rows);
    }

    // Past the first rows, the rest are built between frames: all of them come, each once, in
    // the list's order, and nothing stands between them and the more row.
    void manyRowsComeInOrder() {
        _f.server().answerJson("GET", "/accounts/sales/stats",
                               test::statsJson({test::totalJson("RUB", 130, 130)}, test::salesRun(130)));
        _f.server().answerJson("GET", "/accounts/sales/history", historyJson(130, 0, 0));
        auto o = _f.shown(7);
        QVERIFY(o);
        while (o->shown() < 130) QVERIFY(test::settle(o->more()).ok());
        // Widgets given to deleteLater can still sit in the layout, so pending deletions are
        // carried out first. Spacers and widgets of other names are skipped, and a list not yet
        // there gives no names, so the caller can try again.
        const auto rowNames = [&o] {
            QStringList names;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* list = o->findChild<QWidget*>(QStringLiteral("sales-list"));
            if (!list) return names;
            for (int i = 0; i < list->layout()->count(); ++i) {
                QWidget* w = list->layout()->itemAt(i)->widget();
                if (w && w->objectName().startsWith(QStringLiteral("sale-"))) names << w->objectName();
            }
            return names;
        };
        // shown() can reach 130 before the widgets exist, hence the repeated check.
        QTRY_COMPARE(rowNames().size(), 130);
        QStringList expected;
        for (const RecentSale& x : sortedSales(o->recent(), SalesSort::when, true))
            expected << QStringLiteral("sale-") + x.id.value_or(QString());
        QCOMPARE(rowNames(), expected);
    }

    // A new answer or a change of the panel remakes only the rows whose figures changed: a sale's
    // row by its own record, every row when the list turns into cards; the "how it is counted"
    // fold by the totals it shows. A new order moves the rows it keeps.
    void rowsKeptByWhatTheyShow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("remade");
        QTest::newRow("the same answer") << QStringLiteral("same") << QStringList{};
        QTest::newRow("one sale's profit") << QStringLiteral("sale") << QStringList{"sale-t1"};
        QTest::newRow("a changed total") << QStringLiteral("total") << QStringList{"fold-sales-how"};
        QTest::newRow("another order") << QStringLiteral("sort") << QStringList{};
        QTest::newRow("the list as cards") << QStringLiteral("narrow")
                                           << QStringList{"sale-t0", "sale-t1", "sale-t2"};
    }
    void rowsKeptByWhatTheyShow() {
        QFETCH(QString, change);
        QFETCH(QStringList, remade);
        // Only the revenue and the profit of t1 can vary, so whatever is remade can be traced to a
        // single figure.
        const auto answer = [](qint64 revenue, qint64 net) {
            std::vector<Json> sales = test::salesRun(3);
            sales[1]["netProfit"] = net;
            return test::Reply::json(test::statsJson({test::totalJson("RUB", 3, 3, revenue)}, sales));
        };
        // The first answer fills the panel and the second serves load(true). It differs by revenue
        // 150000 for "total" or profit 2500 for "sale"; for "same" it is identical.
        _f.server().answerSequence("GET", "/accounts/sales/stats",
                                   {answer(100000, 3000), answer(change == QLatin1String("total") ? 150000 : 100000,
                                                                 change == QLatin1String("sale") ? 2500 : 3000)});
        auto o = _f.shown(7);
        QVERIFY(o);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // All four parts must be found at the start, otherwise a part that never existed could not
        // be told from one that was remade.
        const test::PartsBefore before(o.get(), {"sale-t0", "sale-t1", "sale-t2", "fold-sales-how"});
        QCOMPARE(before.absent(), QString());
        if (change == QLatin1String("sort")) {
            o->sortBy(SalesSort::profit);
        } else if (change == QLatin1String("narrow")) {
            // The column head may be hidden or deleted when the list turns into cards. QPointer
            // turns null on deletion, so either outcome ends the wait.
            const QPointer<QWidget> head = o->findChild<QWidget*>(QStringLiteral("sales-sort-name"));
            QVERIFY(head);
            o->resize(600, 800);
            QTRY_VERIFY(!head || !head->isVisibleTo(o.get()));
        } else {
            QVERIFY(test::settle(o->load(true)).ok());
        }
        // Replaced rows must be really gone before the comparison and before the layout is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(before.miss(remade), QString());
        // The kept rows stand in the list's new order.
        auto* list = o->findChild<QWidget*>(QStringLiteral("sales-list"));
        QVERIFY(list);
        QStringList laid, expected;
        // No name filter here: any extra widget left in the list makes the comparison fail.
        for (int i = 0; i < list->layout()->count(); ++i)
            if (QWidget* w = list->layout()->itemAt(i)->widget()) laid << w->objectName();
        for (const RecentSale& x : o->listed()) expected << QStringLiteral("sale-") + x.id.value_or(QString());
        QCOMPARE(laid, expected);
    }

    // A buyer with a single sale gets no mark, and building the mark from a history already given
    // sends no request for that buyer.
    void buyerMarks() {
        BuyerHistory once;
        once.salesCount = 1;
        SalesBuyerMark quiet(QStringLiteral("7656"), once);
        QVERIFY(!quiet.marked());
        QCOMPARE(_f.server().count("GET", "/accounts/buyer-history/7656"), 0);

    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QUANDREL_TEST(TstSalesList);
#include "tst_sales_list.moc"
