// The sales statistics screen against the loopback server: its first load, the headline of the
// primary currency, paging and the load-all cap, stale answers, the exports and the bar.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "report_screens_support.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "platform/navigator.h"
#include "screens/analytics/sales_stats_screen.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "shell/core/page_registry.h"
#include "task_wait.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/neon_figures.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// A load asks both paths, the first for the totals and the second for a page of rows. Tests tell a
// new period from a further page by which of the two counts grows.
const QString kStats = QStringLiteral("/accounts/sales/stats");
const QString kHistory = QStringLiteral("/accounts/sales/history");


// A view of that kind and name in any window (sheets lie over the screen's own window).
template <class T>
T* rsAnywhere(const QString& name) {
    // allWidgets has no set order, so a name looked up here should be in use once. Widgets that
    // carry a true "gone" property are passed over; for a widget without the property toBool()
    // gives false, and it counts as present.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->objectName() == name && !t->property("gone").toBool()) return t;
    return nullptr;
}
}  // namespace

// Actions of the screen that take time return a QCoro::Task. Tests that check the state in between
// keep the task in a local and pass it to awaitDone later; it has to be finished before the screen
// and the locals it uses go away.
class TstSalesStatsScreen final : public QObject, ReportScreens {
    Q_OBJECT

    std::unique_ptr<SalesStatsScreen> open(int width = 420) {
        auto s = std::make_unique<SalesStatsScreen>(_f->context());
        s->resize(width, 800);
        s->show();
        return s;
    }
    // A second call replaces the earlier answers, so one test can lead the screen through a
    // failure and a recovery.
    void answer(const Json& stats, const Json& page) {
        server().answerJson("GET", kStats, stats);
        server().answerJson("GET", kHistory, page);
    }
    // The rows lists scrolled to their end, so the last made row is the last loaded one.
    static void scrollToEnd(LazyRows* rows) {
        // The maximum covers only the rows loaded so far and grows with each page, so reaching the
        // true end takes repeated calls. The events processed afterwards let the list make its
        // last rows and ask for more.
        QScrollBar* bar = rows->scroll()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { prepareReports(); }
    void init() { reportStart(); }
    void cleanup() { reportStop(); }

    void periodPhrases_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("one day") << 1 << u("за сутки");
        QTest::newRow("all time") << 0 << u("за всё время");
        QTest::newRow("a year") << 365 << u("за год");
        // The noun follows Russian number rules: 21 takes "день", 22 "дня" and 7 "дней". 11 also
        // ends in 1 but takes "дней", so looking at the last digit alone would fail here.
        QTest::newRow("21") << 21 << u("за 21 день");
        QTest::newRow("22") << 22 << u("за 22 дня");
        QTest::newRow("7") << 7 << u("за 7 дней");
        QTest::newRow("11") << 11 << u("за 11 дней");
        QTest::newRow("90") << 90 << u("за 90 дней");
    }
    void periodPhrases() {
        QFETCH(int, days);
        QFETCH(QString, phrase);
        QCOMPARE(periodPhrase(days), phrase);
    }

    void firstLoadAsksOneDayStatsAndFirstPageTogether() {
        answer(statsWith(Json::array({currencyTotal("RUB", 3, 3, 0)})), salesPage(0, 3, 3));
        auto s = open();
        QCOMPARE(s->days(), 1);
        QTRY_VERIFY(!s->loading());
        // The requests are counted only after loading has ended, so a doubled first request would
        // show up as 2.
        const auto stats = asked(kStats);
        const auto pages = asked(kHistory);
        QCOMPARE(stats.size(), 1);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(stats[0]->queryValue("days"), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(pages[0]->queryValue("offset"), std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(pages[0]->queryValue("limit"), std::optional<QString>(QStringLiteral("100")));
        QCOMPARE(int(s->sales().size()), 3);
        // "Всё" asks for the whole history.
        s->setDays(0);
        QTRY_COMPARE(asked(kStats).size(), 2);
        QCOMPARE(asked(kStats).last()->queryValue("days"), std::optional<QString>(QStringLiteral("all")));
        // The period already chosen changes nothing.
        QTRY_VERIFY(!s->loading());
        // Made after the load has ended, so that the unchanged period is the only reason left for
        // asking nothing.
        s->setDays(0);
        QCoreApplication::processEvents();
        QCOMPARE(asked(kStats).size(), 2);
    }

    void headline_data() {
        QTest::addColumn<Json>("total");
        QTest::addColumn<QString>("bigStart");
        QTest::addColumn<QString>("subtitleEnd");
        QTest::addColumn<bool>("trace");
        QTest::addColumn<QString>("heldLabel");
        // The "~" appears although no purchase is estimated: a profit counted from 3 of 21 sales
        // is already incomplete. The noun follows the total, "21 продажи" but "25 продаж".
        QTest::newRow("3 of 21 costed") << currencyTotal("RUB", 21, 3, 0) << u("~+") << u(" · по 3 из 21 продажи") << true
                                        << u("в холде");
        QTest::newRow("3 of 25 costed") << currencyTotal("RUB", 25, 3, 0) << u("~+") << u(" · по 3 из 25 продаж") << true
                                        << u("в холде");
        // With all 21 sales costed, a single estimated purchase is still enough for the "~". The
        // subtitle then gives the percentage in place of the count of costed sales.
        QTest::newRow("all costed, one estimated")
            << currencyTotal("RUB", 21, 21, 1) << u("~+") << u("чистыми за сутки · +5,6% к закупке") << true << u("в холде");
        QTest::newRow("all costed exactly, two held")
            << currencyTotal("RUB", 4, 4, 0, 5000, 2) << u("+") << u("чистыми за сутки · +5,6% к закупке") << true
            << u("в холде · 2 шт.");
        // With no purchase price known there is no profit to show, so the big figure falls back to
        // the money received, has no sign and comes without the trace.
        QTest::newRow("nothing costed") << currencyTotal("RUB", 4, 0, 0) << moneyText(100000, "RUB")
                                        << u("пришло за сутки · закупка неизвестна") << false << u("в холде");
        // The minus is the typographic U+2212 and not a hyphen, in the big figure as well as in
        // the percentage.
        QTest::newRow("a loss") << currencyTotal("RUB", 2, 2, 0, -300) << QString(QChar(0x2212))
                                << u("чистыми за сутки · −0,3% к закупке")
                                << true << u("в холде");
    }
    void headline() {
        QFETCH(Json, total);
        QFETCH(QString, bigStart);
        QFETCH(QString, subtitleEnd);
        QFETCH(bool, trace);
        QFETCH(QString, heldLabel);
        answer(statsWith(Json::array({total})), salesPage(0, 2, 2));
        auto s = open();
        QTRY_VERIFY(!s->loading());
        auto* big = s->findChild<NeonFigure*>(QStringLiteral("sales-big"));
        QVERIFY(big);
        QVERIFY2(big->text().startsWith(bigStart), qPrintable(big->text()));
        auto* sub = s->findChild<QLabel*>(QStringLiteral("sales-subtitle"));
        QVERIFY(sub);
        QVERIFY2(sub->text().endsWith(subtitleEnd), qPrintable(sub->text()));
        // Checks both ways: the trace has to be there when the row says so and must not exist when
        // nothing is costed.
        QCOMPARE(s->findChild<QWidget*>(QStringLiteral("sales-trace")) != nullptr, trace);
        // All texts are joined into one string because the held label may be just a part of a
        // longer one.
        QVERIFY2(shownTexts(s.get()).join(QLatin1Char('|')).contains(heldLabel), "held label");
    }

    void primaryIsTheMostSoldCurrencyFirstOnATie_data() {
        QTest::addColumn<Json>("totals");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("otherLine");
        // Five sales beat two although roubles come first in the answer. In the next row both have
        // three, and the currency listed first wins, which here is the dollar, so roubles get no
        // preference.
        QTest::newRow("more sales in dollars") << Json::array({currencyTotal("RUB", 2, 2, 0), currencyTotal("USD", 5, 5, 0)})
                                               << "USD" << "RUB";
        QTest::newRow("a tie: the first") << Json::array({currencyTotal("USD", 3, 3, 0), currencyTotal("RUB", 3, 3, 0)})
                                          << "USD" << "RUB";
    }
    void primaryIsTheMostSoldCurrencyFirstOnATie() {
        QFETCH(Json, totals);
        QFETCH(QString, primary);
        QFETCH(QString, otherLine);
        answer(statsWith(totals), salesPage(0, 1, 1));
        auto s = open();
        QTRY_VERIFY(!s->loading());
        QCOMPARE(s->primary()->currency, primary);
        auto* line = s->findChild<QLabel*>(QStringLiteral("sales-other-") + otherLine);
        QVERIFY(line);
        QVERIFY(line->text().startsWith(otherLine + QStringLiteral(": ")));
        // The primary currency is told by the headline and must not be repeated among the other
        // lines.
        QVERIFY(!s->findChild<QLabel*>(QStringLiteral("sales-other-") + primary));
        // Both get a card.
        QVERIFY(s->findChild<QWidget*>(QStringLiteral("sales-total-RUB")));
        QVERIFY(s->findChild<QWidget*>(QStringLiteral("sales-total-USD")));
    }

    void noSalesTexts_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("one day") << 1 << u("За сутки продаж ещё не было. Бот продаёт дальше — загляните позже или выберите период длиннее.");
        QTest::newRow("a week") << 7 << u("За этот период продаж нет.");
    }
    void noSalesTexts() {
        QFETCH(int, days);
        QFETCH(QString, text);
        answer(statsWith(Json::array()), salesPage(0, 0, 0));
        auto s = open();
        QTRY_VERIFY(!s->loading());
        // The screen already opens on one day, and setDays with the same period loads nothing, so
        // that row uses the first load as it is.
        if (days != 1) {
            s->setDays(days);
            QTRY_VERIFY(!s->loading());
        }
        QVERIFY(shownTexts(s.get()).contains(text));
        // Nothing loaded and nothing promised: no heading and no more button.
        QVERIFY(!s->findChild<QLabel*>(QStringLiteral("sales-history-heading")));
        // An empty list needs neither of the two; a button here would offer rows that do not
        // exist.
        QVERIFY(!s->findChild<QWidget*>(QStringLiteral("sales-show-more")));
    }

    void failedFirstLoadShowsRetryAndAFailedReloadKeepsTheFigures() {
        // Only the totals fail while the page of sales arrives. One failed half is enough for the
        // whole load to count as failed.
        server().answerJson("GET", kStats, Json{{"message", "Сервер занят"}}, 503);
        server().answerJson("GET", kHistory, salesPage(0, 1, 1));
        auto s = open();
        QTRY_VERIFY(s->error().has_value());
        QVERIFY(shownTexts(s.get()).contains(u("Не удалось загрузить статистику")));
        answer(statsWith(Json::array({currencyTotal("RUB", 1, 1, 0)})), salesPage(0, 1, 1));
        s->reload();
        QTRY_VERIFY(s->stats().has_value());
        // The page of sales keeps its good answer, so the failure comes from the totals alone,
        // this time with figures already on the screen.
        server().answerJson("GET", kStats, Json{{"message", "Сервер занят"}}, 503);
        s->setDays(7);
        QTRY_VERIFY(s->error().has_value());
        QVERIFY(s->stats().has_value());
        QVERIFY(s->findChild<NeonFigure*>(QStringLiteral("sales-big")));
        // With figures to keep, the failure is told by a notice and not by the error page that the
        // first load showed.
        QTRY_VERIFY(!Notices::currentText().isEmpty());
    }

    void pagesOfAHundredFollowTheEndOfTheList() {
        server().answerJson("GET", kStats, statsWith(Json::array({currencyTotal("RUB", 250, 250, 0)})));
        server().on("GET", kHistory, [](const RecordedRequest& r) {
            // The answer depends on the offset: 0 and 100 give full pages, and 200 gives min(100,
            // 250 - 200) = 50 rows.
            const int offset = r.queryValue("offset").value_or("0").toInt();
            return Reply::json(salesPage(offset, std::min(100, 250 - offset), 250));
        });
        auto s = open();
        QTRY_COMPARE(int(s->sales().size()), 100);
        auto* more = s->findChild<KitButton*>(QStringLiteral("sales-show-more"));
        QVERIFY(more);
        QCOMPARE(more->text(), u("Показать ещё (осталось 150)"));
        auto* lines = s->findChild<LazyRows*>(QStringLiteral("sales-lines"));
        QVERIFY(lines);
        // The comma makes each retry scroll to the new end before it looks at the size; one scroll
        // would bring one page at most. The inner parentheses keep the macro from reading two
        // arguments.
        QTRY_VERIFY((scrollToEnd(lines), s->sales().size() == 250));
        const auto pages = asked(kHistory);
        // Exactly three: once 250 rows are there, no request for offset 250 may follow.
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[1]->queryValue("offset"), std::optional<QString>(QStringLiteral("100")));
        QCOMPARE(pages[2]->queryValue("offset"), std::optional<QString>(QStringLiteral("200")));
        QCOMPARE(s->remaining(), 0);
    }

    void anEmptyFurtherPageEndsPaging() {
        server().answerJson("GET", kStats, statsWith(Json::array({currencyTotal("RUB", 82, 82, 0)})));
        server().on("GET", kHistory, [](const RecordedRequest& r) {
            const int offset = r.queryValue("offset").value_or("0").toInt();
            // The server promises 82 sales, but gives three and then none, as can happen when its
            // count and its list disagree.
            return Reply::json(offset == 0 ? salesPage(0, 3, 82) : salesPage(0, 0, 82));
        });
        auto s = open();
        // The second page is asked for without a scroll or a call from the test, as three rows
        // leave the end of the list in view.
        QTRY_COMPARE(asked(kHistory).size(), 2);
        QTRY_VERIFY(!s->loadingMore());
        // 82 - 3 = 79 sales are still promised, yet nothing may remain. Otherwise the end of the
        // list, still in view, would ask for the same empty page again and again.
        QCOMPARE(s->remaining(), 0);
        // Redraws and a scroll ask nothing more.
        s->sortBy(SalesSort::name);
        s->sortBy(SalesSort::when);
        QCoreApplication::processEvents();
        QCOMPARE(asked(kHistory).size(), 2);
        QVERIFY(!s->findChild<QWidget*>(QStringLiteral("sales-show-more")));
    }

    void loadAllStopsAtTheCap_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<int>("loaded");
        // The cap of 3000 equals 30 pages of 100, and the 2000 sales beyond it are not loaded.
        QTest::newRow("5000 stop at 3000") << 5000 << -1 << 3000;
        // The pages at 0, 100 and 200 succeed and the one at 300 fails, which leaves 300 rows.
        // What was loaded before the failure is kept.
        QTest::newRow("a failing page ends it") << 5000 << 300 << 300;
        QTest::newRow("all of 450") << 450 << -1 << 450;
    }
    void loadAllStopsAtTheCap() {
        QFETCH(int, total);
        QFETCH(int, failAt);
        QFETCH(int, loaded);
        server().answerJson("GET", kStats, statsWith(Json::array({currencyTotal("RUB", total, total, 0)})));
        server().on("GET", kHistory, [total, failAt](const RecordedRequest& r) {
            const int offset = r.queryValue("offset").value_or("0").toInt();
            // A failAt of -1 equals no offset, so in those rows no page fails.
            if (offset == failAt) return Reply::json(Json{{"message", "Сбой страницы"}}, 500);
            return Reply::json(salesPage(offset, std::min(100, total - offset), total));
        });
        auto s = open(1280);
        QTRY_VERIFY(!s->loading());
        // A sort by profit orders only the rows already loaded, so the screen offers to load all
        // of them. The text still says 100, so the list has not gone on by itself under this sort.
        s->sortBy(SalesSort::profit);
        auto* all = s->findChild<KitButton*>(QStringLiteral("sales-load-all"));
        QVERIFY(all);
        QCOMPARE(all->text(), u("Отсортированы 100 из ") + QString::number(total) + u(" — загрузить все"));
        QVERIFY(shownChildren<QWidget>(s.get(), QStringLiteral("sales-show-more")).isEmpty());
        QCoro::Task<> run = s->loadAll();
        awaitDone(std::move(run));
        QCOMPARE(int(s->sales().size()), loaded);
        // The flag must be cleared after a failed page too, not only after a full run.
        QVERIFY(!s->loadingAll());
        if (failAt > 0) QCOMPARE(Notices::currentText(), u("Сбой страницы"));
    }

    void aPageOfAnEarlierPeriodIsDropped() {
        server().answerJson("GET", kStats, statsWith(Json::array({currencyTotal("RUB", 300, 300, 0)})));
        server().on("GET", kHistory, [](const RecordedRequest& r) {
            const int offset = r.queryValue("offset").value_or("0").toInt();
            Reply reply = Reply::json(salesPage(offset, 100, 300));
            // The second page of one day waits until the test lets it go.
            if (offset == 100 && r.queryValue("days") == QStringLiteral("1")) return reply.held(QStringLiteral("page"));
            return reply;
        });
        auto s = open();
        QTRY_COMPARE(int(s->sales().size()), 100);
        QCoro::Task<> page = s->loadMore();
        // The period may change only when the old request is already at the server; otherwise
        // there would be no late answer to drop.
        QTRY_COMPARE(server().heldCount(QStringLiteral("page")), 1);
        s->setDays(7);
        QTRY_VERIFY(!s->loading());
        QCOMPARE(s->days(), 7);
        server().release(QStringLiteral("page"));
        // The task is run to its end so that the late page has been handled before the rows are
        // counted. Had it been added, there would be 200 rows and not 100.
        awaitDone(std::move(page));
        // The week's first page stands alone.
        QCOMPARE(int(s->sales().size()), 100);
        QCOMPARE(s->sales().front().id, std::optional<QString>(QStringLiteral("s0")));
    }

    void csvExport_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("notice");
        QTest::newRow("saved") << "saved" << u("Отчёт сохранён");
        QTest::newRow("cancelled") << "cancelled" << QString();
        QTest::newRow("not written") << "unwritable" << QString();
        QTest::newRow("server failure") << "server" << u("Экспорт недоступен");
    }
    void csvExport() {
        QFETCH(QString, outcome);
        QFETCH(QString, notice);
        answer(statsWith(Json::array({currencyTotal("RUB", 1, 1, 0)})), salesPage(0, 1, 1));
        const QByteArray csv = QByteArray("Дата;Скин\r\n2025-03-14;AK\r\n");
        if (outcome == QLatin1String("server"))
            server().answerJson("GET", "/accounts/sales/export.csv", Json{{"message", "Экспорт недоступен"}}, 500);
        else
            server().answer("GET", "/accounts/sales/export.csv", Reply::raw(csv, 200, "text/csv"));
        QTemporaryDir dir;
        // The folder does not exist, so opening the file for writing fails whatever rights the
        // user running the test has.
        const QString target = outcome == QLatin1String("unwritable") ? dir.path() + u("/missing/folder/x.csv")
                                                                        : dir.path() + u("/x.csv");
        QString offered;
        // Stands in for the system's save dialog, which a test could not answer. It gives nullopt
        // for a cancelled choice and otherwise the path. The lambda reads the test's locals by
        // reference, so the export has to be over before the test returns; awaitDone sees to that.
        FilePicker::setSavePickerForTests([&](QString, QString name) -> QCoro::Task<std::optional<QString>> {
            offered = name;
            if (outcome == QLatin1String("cancelled")) co_return std::nullopt;
            co_return target;
        });
        auto s = open();
        QTRY_VERIFY(!s->loading());
        // Clears what earlier steps may have left, since the cancelled row expects no notice at
        // all.
        Notices::hide();
        QCoro::Task<> run = s->exportCsv();
        awaitDone(std::move(run));
        QVERIFY(!s->exporting());
        if (outcome == QLatin1String("server")) {
            // A file's failure is told by its status: some text, never the saved one.
            QVERIFY(!Notices::currentText().isEmpty());
            QVERIFY(Notices::currentText() != u("Отчёт сохранён"));
            return;
        }
        // The file name is today's date, whatever the period.
        QCOMPARE(offered, u("sales-2025-03-14.csv"));
        if (outcome == QLatin1String("saved")) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The bytes must match exactly, including the Cyrillic text and the CRLF line ends, so
            // the export may not convert them on the way.
            QCOMPARE(f.readAll(), csv);
            QCOMPARE(Notices::currentText(), notice);
        } else if (outcome == QLatin1String("cancelled")) {
            QVERIFY(Notices::currentText().isEmpty());
        } else {
            QVERIFY(!Notices::currentText().isEmpty());
            QVERIFY(Notices::currentText() != u("Отчёт сохранён"));
        }
    }

    void disputeButtonIsASpinnerWhileItsDialogIsOpen() {
        Json page = salesPage(0, 2, 2);
        // Without an id there is no trade to export, so the second sale must get no dispute
        // button.
        page["sales"][1].erase("id");
        answer(statsWith(Json::array({currencyTotal("RUB", 2, 2, 0)})), page);
        server().answerJson("GET", "/accounts/trades/s0/export", Json{{"text", "Сделка s0 · покупатель 7656"}});
        auto s = open();
        QTRY_VERIFY(!s->loading());
        QTRY_VERIFY(s->findChild<QWidget*>(QStringLiteral("dispute-s0")));
        // The pattern matches "dispute-s0" but neither "dispute-text" nor "dispute-copy", so the
        // dialog's own widgets cannot be counted as row buttons.
        QCOMPARE(s->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^dispute-s"))).size(), 1);
        // The task stays unfinished while the dialog is open, so it is kept here and awaited only
        // after the copy button is clicked. Awaiting it at this point would wait for a click that
        // never comes.
        QCoro::Task<> run = s->exportForDispute(s->sales().front());
        QPlainTextEdit* sheetText = nullptr;
        // The dialog opens after the text has arrived, so the search is repeated. It covers all
        // windows because the sheet does not lie inside the screen. The inner parentheses mark the
        // assignment as intended.
        QTRY_VERIFY((sheetText = rsAnywhere<QPlainTextEdit>(QStringLiteral("dispute-text"))));
        QCOMPARE(sheetText->toPlainText(), u("Сделка s0 · покупатель 7656"));
        // The sale's id stays in this set as long as the dialog is open and must leave it once the
        // task has ended, or the row would go on showing the spinner.
        QVERIFY(s->disputeBusy().contains(QStringLiteral("s0")));
        auto* copy = rsAnywhere<QPushButton>(QStringLiteral("dispute-copy"));
        QVERIFY(copy);
        copy->click();
        awaitDone(std::move(run));
        QVERIFY(!s->disputeBusy().contains(QStringLiteral("s0")));
        QCOMPARE(QApplication::clipboard()->text(), u("Сделка s0 · покупатель 7656"));
        QCOMPARE(Notices::currentText(), u("Экспорт скопирован в буфер обмена"));
    }

    void barActionsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("menu");
        // The two widths lie on either side of the limit: at 519 the actions are folded into one
        // menu, and from 520 they stand in the bar.
        QTest::newRow("519") << 519 << true;
        QTest::newRow("520") << 520 << false;
    }
    void barActionsByWidth() {
        QFETCH(int, width);
        QFETCH(bool, menu);
        answer(statsWith(Json::array()), salesPage(0, 0, 0));
        auto s = open(width);
        QTRY_VERIFY(!s->loading());
        QCoreApplication::processEvents();
        // A button that does not exist and one that is hidden both count as not shown, so the bar
        // is free to do either.
        const auto shown = [&](const char* name) {
            const QWidget* w = s->bar()->findChild<QWidget*>(QString::fromLatin1(name));
            return w && w->isVisibleTo(s.get());
        };
        QCOMPARE(shown("sales-more"), menu);
        QCOMPARE(shown("sales-bar-rounds"), !menu);
        QCOMPARE(shown("sales-bar-tax"), !menu);
        QCOMPARE(shown("sales-bar-csv"), !menu);
    }

    void reportsOpenAsPagesTheTrailKnows() {
        answer(statsWith(Json::array()), salesPage(0, 0, 0));
        server().answerJson("GET", "/accounts/trade-rounds", Json{{"days", 60}, {"totalRounds", 0}});
        Navigator nav;
        // A page at the bottom of the stack, so that the sales screen and the reports lie above
        // something, as they would behind the sign-in.
        nav.push(new QWidget, QStringLiteral("AuthGate"));
        // The screen gets the navigator through its context and opens its reports there. The test
        // does not delete the pages it pushes.
        auto* s = new SalesStatsScreen(_f->context(&nav));
        nav.push(s, QStringLiteral("SalesStatsScreen"));
        QTRY_VERIFY(!s->loading());
        s->runBarChoice(QStringLiteral("rounds"));
        QCOMPARE(nav.top()->name, QStringLiteral("TradeRoundsScreen"));
        QVERIFY(qobject_cast<TradeRoundsScreen*>(nav.top()->page));
        // Each report is popped before the next one opens, so top() has to be the page just asked
        // for.
        QVERIFY(nav.pop());
        s->openTax();
        QCOMPARE(nav.top()->name, QStringLiteral("DeferredSection"));
        QCOMPARE(nav.top()->arguments.value(QStringLiteral("section")).toString(), QStringLiteral("tax-report"));
        QVERIFY(nav.pop());
        s->openTop();
        QVERIFY(shownTexts(nav.top()->page).contains(u("За сутки")));
        QVERIFY(shownTexts(nav.top()->page).contains(u("Продаж за этот период нет.")));
        // The trail reopens the rounds by their name.
        std::unique_ptr<QWidget> again(buildNamedPage(QStringLiteral("trade-rounds"), _f->context()));
        QVERIFY(qobject_cast<TradeRoundsScreen*>(again.get()));
    }

    void badSalesMakeAScreen() {
        Json sales = Json::array();
        // The first sale has no id, name or currency, and the next two share the id "x". Code that
        // looks rows up by id or reads a field without checking it would stumble here.
        sales.push_back(Json{{"price", 100}, {"accountLabel", ""}});
        sales.push_back(Json{{"id", "x"}, {"currency", "XYZ"}, {"netProfit", -5}, {"costMinor", 0}, {"accountLabel", "A"}});
        sales.push_back(Json{{"id", "x"}, {"marketHashName", "Dup"}, {"accountLabel", "A"}});
        for (int i = 0; i < 2000; ++i) sales.push_back(saleJson(i));
        // 10000 sales with one costed, in a currency code that is not a real one: the headline and
        // the card have to cope as well as the rows.
        server().answerJson("GET", kStats, statsWith(Json::array({currencyTotal("XYZ", 10000, 1, 0)})));
        server().answerJson("GET", kHistory, Json{{"total", 2003}, {"sales", sales}});
        for (int width : {420, 1280}) {
            auto s = open(width);
            QTRY_VERIFY(!s->loading());
            // 3 odd sales and 2000 ordinary ones make 2003. None may be dropped, not even the
            // second one with the same id, and a page far longer than the 100 asked for is taken
            // whole.
            QCOMPARE(int(s->sales().size()), 2003);
            // Sorting by cost has to place sales that have no cost beside one whose cost is 0. It
            // runs at both widths, so the lines and the table are each rebuilt with these rows.
            s->sortBy(SalesSort::cost);
            s->sortBy(SalesSort::name);
        }
    }
};

QUANDREL_TEST(TstSalesStatsScreen);
#include "tst_sales_stats_screen.moc"
