// The performance page: five loads of the window (the decisions always of 60 days), the window
// menu, the earners with their restock suggestions and the other suggestions after them, the
// skins that do not sell, the rows' verdicts, pace and advice, the hour bars, and a failure.
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "report_test_support.h"
#include "screens/analytics/performance_cards.h"
#include "screens/analytics/performance_screen.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The five loads of the page. The tests use these paths to set answers, count requests and read
// the window that was asked for.
const QString kPerformance = QStringLiteral("/accounts/performance");
const QString kRestock = QStringLiteral("/accounts/restock");
const QString kElasticity = QStringLiteral("/accounts/elasticity");
const QString kCapital = QStringLiteral("/accounts/capital");
const QString kDecisions = QStringLiteral("/accounts/decisions");

// An absent profit or absent days leave their key out of the JSON altogether, so the page sees a
// missing value and not a 0. The difference matters: missing days read as "never".
Json skinJson(const char* name, std::optional<qint64> profit, const char* verdict = "hold",
              std::optional<double> days = std::nullopt) {
    Json s{{"marketHashName", name}, {"currency", "RUB"}, {"sales", 3}, {"salesPerWeek", 2.5}, {"listed", 4},
           {"verdict", verdict}};
    if (profit) s["profitPerWeek"] = *profit;
    if (days) s["daysOfStock"] = *days;
    return s;
}

// No ceiling is included, so an earner's advice has to fall back to maxBuyPrice. Tests vary only
// that price; the average of 150000 is the same for every suggestion.
Json suggestionJson(const char* name, qint64 maxBuy) {
    return Json{{"marketHashName", name}, {"currency", "RUB"}, {"avgSaleAsk", 150000}, {"maxBuyPrice", maxBuy},
                {"salesPerWeek", 3.0}};
}

}  // namespace

// Each test sets the server's answers first, then opens the page, waits for loading to end and
// reads the widgets by object name. Later steps change an answer and load again on the same page.
class TstPerformanceScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // Becomes null by itself when the page is destroyed, so cleanup can delete through it even if
    // a test never got as far as opening the page.
    QPointer<PerformanceScreen> _screen;

    // Has to run before open(), as the page starts its loads as soon as it is shown. All five
    // paths get an answer because one failed load is enough to replace the report with an error.
    void answer(Json performance, Json restock = Json{{"suggestions", Json::array()}}) {
        _world->server->answerJson("GET", kPerformance, performance);
        _world->server->answerJson("GET", kRestock, restock);
        _world->server->answerJson("GET", kElasticity, Json{{"daysAbovePremiumShare", 0.5}});
        _world->server->answerJson("GET", kCapital, Json{{"idle", Json{{"deadCopies", 0}, {"frozenMinor", 0}}}});
        _world->server->answerJson("GET", kDecisions, Json{{"pending", 1}});
    }
    void open() {
        _screen = qobject_cast<PerformanceScreen*>(buildSectionPage(QStringLiteral("performance"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("PerformanceScreen"));
        QTRY_VERIFY(!_screen->loading());
    }
    // Looks at the latest request to the path only, so after a reload it tells the new window. A
    // request without the parameter gives an empty text, which matches no expected number.
    QString days(const QString& path) {
        return lastRequest(*_world->server, "GET", path)->queryValue("days").value_or(QString());
    }
    // Collects both kinds of row in the order they are found, so one comparison covers which rows
    // exist and how they follow each other. The longer restock prefix keeps out the button
    // "perf-restock" and the label "perf-restock-note".
    QStringList rowNames() {
        QStringList out;
        for (QWidget* w : _screen->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("perf-skin-")) ||
                w->objectName().startsWith(QLatin1String("perf-restock-row-")))
                out << w->objectName();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    // The page goes first because it was built on the world's context.
    void cleanup() {
        delete _screen.data();
        _world.reset();
    }

    void windowsAndMenu() {
        answer(Json{{"skins", Json::array()}, {"summary", Json{{"totalProfitPerWeek", 120000}}}});
        open();
        for (const QString& p : {kPerformance, kRestock, kElasticity, kCapital}) QCOMPARE(days(p), QStringLiteral("30"));
        QCOMPARE(days(kDecisions), QStringLiteral("60"));
        QCOMPARE(_screen->daysButton()->text(), u8("30 дн."));
        QMenu* menu = _screen->daysButton()->menu();
        QStringList items;
        // The star marks the checked entry, so the list shows the choices and the current one
        // together.
        for (QAction* a : menu->actions()) items << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
        QCOMPARE(items, (QStringList{u8("7 дней"), u8("30 дней*"), u8("90 дней")}));
        menu->actions().at(0)->trigger();
        // The first request came from opening the page, the second from the menu. Waiting for the
        // count before waiting for loading to end makes sure that the new load has begun.
        QTRY_COMPARE(_world->server->count("GET", kPerformance), 2);
        QTRY_VERIFY(!_screen->loading());
        for (const QString& p : {kPerformance, kRestock, kElasticity, kCapital}) QCOMPARE(days(p), QStringLiteral("7"));
        QCOMPARE(days(kDecisions), QStringLiteral("60"));
        QCOMPARE(_screen->daysButton()->text(), u8("7 дн."));
        // The window already shown loads again.
        _screen->daysButton()->menu()->actions().at(0)->trigger();
        QTRY_COMPARE(_world->server->count("GET", kPerformance), 3);
        QTRY_VERIFY(!_screen->loading());
        QVERIFY(readsText(_screen, u8("прибыль в среднем за неделю (окно 7 дней)")));
    }

    // A suggestion of an earner sits in its row; the others follow as rows of their own; the
    // "not selling" section needs skinsDead above 0.
    void earnersAndRestock_data() {
        QTest::addColumn<int>("dead");
        QTest::newRow("no dead skins") << 0;
        QTest::newRow("dead skins") << 2;
    }
    void earnersAndRestock() {
        QFETCH(int, dead);
        // "Earner" and "Second" have a profit above 0 and are listed; "Zero" earns exactly 0 and
        // appears nowhere. "Stopped" has no profit and shows up only in the "not selling" section,
        // so only when skinsDead is 2.
        answer(Json{{"skins", Json::array({skinJson("Earner", 5000, "buy_more", 12.6), skinJson("Stopped", std::nullopt, "stop"),
                                           skinJson("Zero", 0), skinJson("Second", 3000)})},
                    {"summary", Json{{"totalProfitPerWeek", 8000}, {"skinsDead", dead}, {"deadCopies", 6}}}},
               Json{{"suggestions", Json::array({suggestionJson("Earner", 90000), suggestionJson("Other", 70000),
                                                 suggestionJson("Other", 80000)})},
                    {"note", "Докупка по цене до потолка"}});
        open();
        // "Earner" has a suggestion too but gets no restock row, as its own row carries it. The
        // two suggestions for "Other" make a single row.
        QStringList expected{"perf-skin-Earner", "perf-skin-Second", "perf-restock-row-Other"};
        if (dead) expected << "perf-skin-Stopped";
        QCOMPARE(rowNames(), expected);
        QCOMPARE(readsText(_screen, u8("Не продаются (6 копий)")), dead > 0);
        QCOMPARE(labelTexts(_screen, "perf-restock-note"), QStringList{u8("Докупка по цене до потолка")});
        auto* earner = _screen->findChild<PerformanceSkinRow*>("perf-skin-Earner");
        QVERIFY(earner->findChild<QWidget*>("perf-restock"));
        QVERIFY(readsText(earner, u8("2,5 прод./нед · на складе 4 · разойдётся за 13 дн.")));
        QCOMPARE(labelTexts(earner, "perf-advice"), QStringList{u8("На lis-skins брать до ") + moneyText(90000, "RUB")});
        // The later suggestion of a name takes the earlier one's place.
        auto* other = _screen->findChild<RestockRow*>("perf-restock-row-Other");
        // The price is the 80000 of the second suggestion for this name, not the 70000 of the
        // first.
        QVERIFY(readsText(other, u8("3,0 прод./нед · покупают за ") + moneyText(150000, "RUB") + u8(" · брать до ") +
                                     moneyText(80000, "RUB")));
        if (dead) {
            auto* stopped = _screen->findChild<PerformanceSkinRow*>("perf-skin-Stopped");
            // The verdict "stop" with neither suggestion nor offer leaves the row without a button
            // and without an advice line.
            QVERIFY(!stopped->findChild<QWidget*>("perf-restock"));
            QVERIFY(readsText(stopped, u8("2,5 прод./нед · на складе 4 · разойдётся за никогда дн.")));
            QVERIFY(labelTexts(stopped, "perf-advice").isEmpty());
        }
    }

    void verdicts_data() {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("label");
        QTest::newRow("buy more") << "buy_more" << u8("Докупить");
        QTest::newRow("stop") << "stop" << u8("Не брать");
        QTest::newRow("reduce") << "reduce" << u8("Сократить");
        QTest::newRow("hold") << "hold" << u8("Держать");
        QTest::newRow("unknown") << "later" << u8("Держать");
    }
    void verdicts() {
        QFETCH(QString, verdict);
        QFETCH(QString, label);
        QCOMPARE(tx(verdictLook(verdict).label), label);
    }

    // The row offers restocking for "buy_more", or with a suggestion when buying is not known
    // to be a loss.
    void restockOffer() {
        SkinPerformance s;
        s.verdict = QStringLiteral("hold");
        RestockSuggestion r;
        // The same skin goes through four states: no suggestion, a suggestion, a suggestion with
        // an offer that is a loss, and "buy_more" with that loss still set. The last one offers
        // restocking even with no suggestion.
        QVERIFY(!PerformanceSkinRow::offersRestock(s, std::nullopt));
        QVERIFY(PerformanceSkinRow::offersRestock(s, r));
        s.buyNow = BuyNow::fromJson(Json{{"saleMinor", 1000}, {"worthBuying", false}});
        QVERIFY(!PerformanceSkinRow::offersRestock(s, r));
        s.verdict = QStringLiteral("buy_more");
        QVERIFY(PerformanceSkinRow::offersRestock(s, std::nullopt));
        // The button and the warning can thus stand in one row: the verdict decides the offer to
        // restock, buyNow decides the advice. The ceiling missing from the JSON is printed as 0.
        QCOMPARE(PerformanceSkinRow::adviceText(s, r),
                 u8("Сейчас покупать невыгодно: продаётся ~") + moneyText(1000, "RUB") +
                     u8(", на lis-skins окупается только до ") + moneyText(0, "RUB"));
    }

    // A resize that keeps the page of one column keeps the report's parts: only the insets follow.
    void resizeKeepsTheParts() {
        answer(Json{{"skins", Json::array({skinJson("Earner", 5000, "buy_more", 12.6)})},
                    {"summary", Json{{"totalProfitPerWeek", 8000}, {"skinsDead", 0}, {"deadCopies", 0}}}});
        open();
        // Guarded pointers turn null when their widget is destroyed, which is how a rebuilt part
        // is told from one that was kept.
        const QPointer<QWidget> summary = _screen->findChild<SummaryCard*>();
        const QPointer<QWidget> earner = _screen->findChild<PerformanceSkinRow*>("perf-skin-Earner");
        QVERIFY(summary && earner);
        const int reads = _world->server->count("GET", kPerformance);
        // The spy is connected before the resize, so that no redraw can go uncounted.
        QSignalSpy redrawn(_screen.data(), &PerformanceScreen::redrawn);
        QWidget* host = _screen->window();
        host->resize(host->width() + 300, host->height());
        // The page draws itself again for the new width, over the same parts.
        QTRY_VERIFY(redrawn.count() > 0);
        // Widgets dropped with deleteLater live on until their deferred delete is handled. Forcing
        // that here keeps the next check from passing on parts that are merely waiting to be
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(summary && earner);
        // Also rules out a second summary card placed ahead of the old one. The count after it
        // shows that a resize asks the server for nothing.
        QCOMPARE(_screen->findChild<SummaryCard*>(), summary.data());
        QTRY_COMPARE(_world->server->count("GET", kPerformance), reads);
    }

    void hoursAndFailure() {
        answer(Json{{"skins", Json::array()}, {"salesByHour", Json::array({0, 0, 0})}});
        open();
        // With three zeros the histogram widget still exists on the page; it just draws nothing
        // and stays hidden.
        QVERIFY(!_screen->findChild<HourHistogram*>()->drawsBars());
        QVERIFY(!_screen->findChild<HourHistogram*>()->isVisibleTo(_screen));
        // The answer is replaced before reload(), which asks for everything again. A positive
        // count now brings the bars.
        _world->server->answerJson("GET", kPerformance, Json{{"skins", Json::array()}, {"salesByHour", Json::array({1, 4, 0})}});
        _screen->reload();
        QTRY_VERIFY(!_screen->loading());
        QVERIFY(_screen->findChild<HourHistogram*>()->drawsBars());
        // Only one of the five loads fails, yet the whole report gives way to the error view: the
        // summary card must be gone as well.
        _world->server->answerJson("GET", kRestock, errorJson("down", "Нет связи"), 502);
        _screen->reload();
        QTRY_VERIFY(_screen->findChild<EmptyState*>());
        QCOMPARE(_screen->findChild<EmptyState*>()->title(), u8("Не удалось загрузить отчёт"));
        QVERIFY(!_screen->findChild<SummaryCard*>());
        // The good answer has to be in place before the click, because the error view's button
        // starts the load again.
        _world->server->answerJson("GET", kRestock, Json{{"suggestions", Json::array()}});
        QTest::mouseClick(_screen->findChild<EmptyState*>()->action(), Qt::LeftButton);
        QTRY_VERIFY(_screen->findChild<SummaryCard*>());
    }
};

QUANDREL_TEST(TstPerformanceScreen);
#include "tst_performance_screen.moc"
