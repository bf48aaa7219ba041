// The trade rounds screen: its period menu, paging at the list's end (and its end on an empty
// page), the dropped answer of an earlier period, and what a round, a skin and a total read.
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include "report_screens_support.h"
#include "screens/analytics/tax_rounds_pieces.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kRounds = QStringLiteral("/accounts/trade-rounds");

// The cards are expected to show 10000 for this cost of 9900, and the profit of 850 is 8.5% of
// that 10000. Change one of these numbers and the expected texts in roundCards_data() must follow.
Json rsRoundJson(int i) {
    return Json{{"marketHashName", "Skin " + std::to_string(i)},
                {"accountLabel", "Main"},
                {"boughtAt", "2025-03-05T10:00:00Z"},
                {"soldAt", "2025-03-12T10:00:00Z"},
                {"costMinor", 9900},
                {"actualNetSaleMinor", 12000},
                {"buyerPaidMinor", 12600},
                {"actualRoiPercent", 8.5},
                {"actualProfitMinor", 850},
                {"actualDays", 7.46}};
}
// The total is separate from the number of rounds carried, so a page can promise more than it
// holds, or claim 0 while holding some. The names run from "Skin from" up to, but not including,
// from + count; a count of 0 gives an empty page.
Json rsRoundsPage(int from, int count, qint64 total, int days = 60) {
    Json rounds = Json::array();
    for (int i = from; i < from + count; ++i) rounds.push_back(rsRoundJson(i));
    return Json{{"days", days},
                {"totals", Json::array({Json{{"currency", "RUB"}, {"rounds", total}, {"profitMinor", 5000},
                                             {"avgActualRoiPercent", 6.0}, {"medianDays", 8.0}}})},
                {"skins", Json::array({Json{{"marketHashName", "Skin 0"}, {"rounds", 2}, {"profitMinor", 1200},
                                            {"avgActualRoiPercent", 5.0}, {"medianDays", 9.0}, {"roiPerDayPercent", 0.5}}})},
                {"totalRounds", total},
                {"rounds", rounds}};
}
}  // namespace

class TstTradeRoundsScreen final : public QObject, ReportScreens {
    Q_OBJECT

    std::unique_ptr<TradeRoundsScreen> open() {
        // Returned to the caller, so each test destroys its screen before cleanup() stops the
        // fixture.
        auto s = std::make_unique<TradeRoundsScreen>(_f->context());
        s->resize(600, 800);
        s->show();
        return s;
    }
    // Does nothing while the rounds list does not exist, so it can be called again and again in a
    // wait before the list is built.
    static void toTheEnd(TradeRoundsScreen* s) {
        auto* list = s->findChild<LazyRows*>(QStringLiteral("rounds-list"));
        if (!list) return;
        QScrollBar* bar = list->scroll()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Lets the events caused by the scroll run, so a page load that starts at the end of the
        // list can begin before this returns.
        QCoreApplication::processEvents();
    }
    static QString plainOf(QWidget* card, const char* name) {
        auto* l = card->findChild<QLabel*>(QString::fromLatin1(name));
        if (!l) return QStringLiteral("<none>");
        // The accessible name wins over the text, so a label whose text carries markup can still
        // be compared as plain words.
        return l->accessibleName().isEmpty() ? l->text() : l->accessibleName();
    }

private Q_SLOTS:
    void initTestCase() { prepareReports(); }
    void init() { reportStart(); }
    void cleanup() { reportStop(); }

    void startsOnSixtyDaysAndNoRoundsShowsTheEmptyView() {
        Json empty = rsRoundsPage(0, 2, 0);
        server().answerJson("GET", kRounds, empty);
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        const auto first = asked(kRounds).first();
        QCOMPARE(first->queryValue("days"), std::optional<QString>(QStringLiteral("60")));
        QCOMPARE(first->queryValue("offset"), std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(first->queryValue("limit"), std::optional<QString>(QStringLiteral("200")));
        // The opening load asks for the rounds of all skins, with no filter by name.
        QVERIFY(!first->queryValue("marketHashName"));
        QCOMPARE(s->periodMenu()->face(), u("60 дн."));
        // A total of 0 is the empty view even with rounds in the lists.
        QVERIFY(shownTexts(s.get()).contains(u("Кругов пока нет")));
        // With nothing to list, the tabs are hidden along with the lists.
        QVERIFY(!s->tabs()->isVisible());
    }

    void pagesFollowTheEndOfTheRounds() {
        server().on("GET", kRounds, [](const RecordedRequest& r) {
            const int offset = r.queryValue("offset").value_or("0").toInt();
            // Offsets 0, 200 and 400 give 200, 200 and 50 rounds, 450 in all, so the last page is
            // a short one.
            return Reply::json(rsRoundsPage(offset, std::min(200, 450 - offset), 450));
        });
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        // The second tab holds the rounds; paging depends on that list being shown.
        s->tabs()->setCurrentIndex(1);
        // The wait evaluates its expression on every try, so it scrolls again after each page has
        // moved the end further down. The extra parentheses stop the macro from taking the comma
        // as a separator between arguments.
        QTRY_VERIFY((toTheEnd(s.get()), s->rounds().size() == 450));
        QTRY_VERIFY(!s->loadingMore());
        // One more trip to the end with everything loaded must ask nothing, which the count of 3
        // below confirms.
        toTheEnd(s.get());
        const auto pages = asked(kRounds);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[1]->queryValue("offset"), std::optional<QString>(QStringLiteral("200")));
        QCOMPARE(pages[2]->queryValue("offset"), std::optional<QString>(QStringLiteral("400")));
        QCOMPARE(s->remaining(), 0);
        QVERIFY(!s->findChild<QWidget*>(QStringLiteral("rounds-more-busy")));
        // Totals and skins stay the first page's.
        QCOMPARE(s->report()->totalRounds, 450);
    }

    void anEmptyFurtherPageEndsPaging() {
        server().on("GET", kRounds, [](const RecordedRequest& r) {
            const int offset = r.queryValue("offset").value_or("0").toInt();
            // The first page promises 80 rounds and brings 2, and the next is empty. By the total
            // alone 78 would still be due, so a screen that trusted it would ask without end.
            return Reply::json(offset == 0 ? rsRoundsPage(0, 2, 80) : rsRoundsPage(0, 0, 80));
        });
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        s->tabs()->setCurrentIndex(1);
        // No scrolling is needed: two rounds do not fill the list, so its end is in view as soon
        // as the tab opens.
        QTRY_COMPARE(asked(kRounds).size(), 2);
        QTRY_VERIFY(!s->loadingMore());
        // An empty page sets the remainder to 0, although only 2 of the 80 rounds came.
        QCOMPARE(s->remaining(), 0);
        toTheEnd(s.get());
        // Leaving the tab and coming back shows the end of the list again, the same event that
        // asked for the second page.
        s->tabs()->setCurrentIndex(0);
        s->tabs()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(asked(kRounds).size(), 2);
    }

    void aFailedFurtherPageKeepsTheRounds() {
        server().on("GET", kRounds, [](const RecordedRequest& r) {
            const int offset = r.queryValue("offset").value_or("0").toInt();
            // Only further pages fail. The first brings 3 of 10 rounds, so the list still has more
            // to ask for when the error comes.
            if (offset > 0) return Reply::json(Json{{"message", "Сбой"}}, 500);
            return Reply::json(rsRoundsPage(0, 3, 10));
        });
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        s->tabs()->setCurrentIndex(1);
        // A failed further page is reported by a notice with the server's message, while the
        // rounds already loaded stay on screen.
        QTRY_COMPARE(Notices::currentText(), u("Сбой"));
        QTRY_VERIFY(!s->loadingMore());
        QCOMPARE(int(s->rounds().size()), 3);
        // A redraw does not ask again by itself.
        QCoreApplication::processEvents();
        QCOMPARE(asked(kRounds).size(), 2);
    }

    void periodMenu_data() {
        QTest::addColumn<int>("days");
        QTest::newRow("a year") << 365;
        QTest::newRow("sixty again") << 60;
    }
    void periodMenu() {
        QFETCH(int, days);
        server().on("GET", kRounds, [](const RecordedRequest& r) {
            // The asked days go into the answer, so the report matches the period it was loaded
            // for.
            const int d = r.queryValue("days").value_or("60").toInt();
            return Reply::json(rsRoundsPage(0, 3, 3, d)).after(d == 60 ? 0 : 0);
        });
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        QStringList labels;
        for (QAction* a : s->periodMenu()->menu()->actions()) labels << a->text();
        QCOMPARE(labels, (QStringList{u("30 дней"), u("60 дней"), u("90 дней"), u("Год")}));
        // No events are processed between this call and the check below, so the old report must be
        // dropped within the call itself.
        s->choosePeriod(days);
        // The placeholder shows at once, then the period's rounds.
        QVERIFY(!s->report());
        QTRY_VERIFY(s->report().has_value());
        // The "sixty again" row also expects a second request: choosing the period already shown
        // is a reload.
        QCOMPARE(asked(kRounds).size(), 2);
        QCOMPARE(asked(kRounds).last()->queryValue("days"), std::optional<QString>(QString::number(days)));
        QCOMPARE(s->periodMenu()->face(), QString::number(days) + u(" дн."));
    }

    void anAnswerOfAnEarlierPeriodIsDropped() {
        server().on("GET", kRounds, [](const RecordedRequest& r) {
            const int d = r.queryValue("days").value_or("60").toInt();
            // Five rounds for 60 days and one for any other period, so the size of the list tells
            // whose answer is shown.
            Reply reply = Reply::json(rsRoundsPage(0, d == 60 ? 5 : 1, d == 60 ? 5 : 1, d));
            return d == 60 ? reply.held(QStringLiteral("old")) : reply;
        });
        auto s = open();
        // The 60-day request must be waiting at the server before the period changes, or nothing
        // would come late.
        QTRY_COMPARE(server().heldCount(QStringLiteral("old")), 1);
        s->choosePeriod(30);
        QTRY_VERIFY(s->report().has_value());
        QSignalSpy redrawn(s.get(), &TradeRoundsScreen::redrawn);
        server().release(QStringLiteral("old"));
        // Its answer arrives and changes nothing: the next load's answer comes after it.
        s->choosePeriod(30);
        QTRY_VERIFY(s->report().has_value());
        QCOMPARE(s->report()->days, 30);
        // Had the old answer been accepted, there would be 5 rounds here and a report of 60 days.
        QCOMPARE(int(s->rounds().size()), 1);
    }

    void roundCards_data() {
        QTest::addColumn<Json>("round");
        QTest::addColumn<QString>("bought");
        QTest::addColumn<QString>("forecast");
        QTest::addColumn<QString>("roi");
        QTest::addColumn<QString>("metaEnd");
        // Has no forecast fields, so the card must leave the forecast label out and end its last
        // line with "прогноза нет".
        Json own = rsRoundJson(1);
        own["buyVenue"] = "own";
        own["costSource"] = "buy_list";
        QTest::newRow("own account, list cost")
            << own << u("купил на своём аккаунте ") + moneyText(10000, "RUB") + u(" (≈ цена площадки при покупке, с 1%) · продал ") + moneyText(12000, "RUB")
            << u("<none>") << u("факт +8,5% · 7.5 дн. до продажи") << u(" · прогноза нет");
        Json other = rsRoundJson(2);
        other["buyVenue"] = "skinport";
        // A longer wait is shown in whole days: 12.4 reads "12", where 7.46 in the row above keeps
        // one decimal.
        other["actualDays"] = 12.4;
        other["forecastProfitMinor"] = -200;
        other["forecastRoiPercent"] = -2.0;
        other["forecastSource"] = "seen";
        other["forecastNetSaleMinor"] = 9000;
        QTest::newRow("another site, a forecast seen")
            << other
            << u("купил на другом сайте ") + moneyText(10000, "RUB") + u(" (с 1% пополнения) · прогноз ") + moneyText(9000, "RUB") + u(" · продал ") + moneyText(12000, "RUB")
            << u("арбитраж показывал: ") + moneyText(-200, "RUB") + u(" с шт. (−2,0%) → факт: +") + moneyText(850, "RUB")
            << u("ROI прогноз −2,0% · факт +8,5% · 12 дн. до продажи") << u(" · прогноз — как показывал арбитраж при покупке");
    }
    void roundCards() {
        QFETCH(Json, round);
        QFETCH(QString, bought);
        QFETCH(QString, forecast);
        QFETCH(QString, roi);
        QFETCH(QString, metaEnd);
        // A total of 1 keeps the screen out of its empty view, and carrying no rounds means that
        // the card checked is the one built below.
        server().answerJson("GET", kRounds, rsRoundsPage(0, 0, 1));
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        // Built straight from the row's JSON, without going through the list, and owned by the
        // test.
        std::unique_ptr<QWidget> card(s->roundCard(TradeRound::fromJson(round)));
        QCOMPARE(plainOf(card.get(), "round-bought"), bought);
        QCOMPARE(plainOf(card.get(), "round-forecast"), forecast);
        QCOMPARE(plainOf(card.get(), "round-roi"), roi);
        // Dates read day.month without the year. Both times are 10:00 UTC, far enough from
        // midnight that most local time zones give the same day.
        QVERIFY(plainOf(card.get(), "round-meta").startsWith(u("Main · 05.03 → 12.03")));
        QVERIFY(plainOf(card.get(), "round-meta").endsWith(metaEnd));
    }

    void skinCards_data() {
        QTest::addColumn<Json>("skin");
        QTest::addColumn<QString>("recent");
        QTest::addColumn<QString>("money");
        // Names no currency, so the card has to use the one passed to skinCard().
        Json plain{{"marketHashName", "AK"}, {"rounds", 3}, {"profitMinor", 1500}, {"avgActualRoiPercent", 4.0},
                   {"medianDays", 6.0}, {"roiPerDayPercent", 0.7}};
        // With no recent rounds in the data, the line ends right after its colon.
        QTest::newRow("no accuracy, no losses") << plain << u("последние круги: ")
                                                << moneyText(1500, "RUB", MoneyStyle{.showSign = true}) + u(" чистыми");
        Json full = plain;
        // The skin's own currency wins over the RUB passed to skinCard(), so the money line is
        // expected in USD.
        full["currency"] = "USD";
        // Shares become whole percentages: 0.93 reads 93% and 0.25 reads 25%. Without these fields
        // the row above leaves both parts out.
        full["accuracy"] = 0.93;
        full["lossShare"] = 0.25;
        // Listed in the order given, each with its sign: 5.0 reads "+5,0%" and -1.5 reads "−1,5%".
        full["recentRoiPercent"] = Json::array({5.0, -1.5});
        QTest::newRow("accuracy and losses")
            << full << u("последние круги: +5,0% · −1,5%")
            << moneyText(1500, "USD", MoneyStyle{.showSign = true}) + u(" чистыми · продали на 93% от прогноза · в минус 25% кругов");
    }
    void skinCards() {
        QFETCH(Json, skin);
        QFETCH(QString, recent);
        QFETCH(QString, money);
        server().answerJson("GET", kRounds, rsRoundsPage(0, 0, 1));
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        std::unique_ptr<QWidget> card(s->skinCard(SkinRecord::fromJson(skin), QStringLiteral("RUB")));
        QCOMPARE(plainOf(card.get(), "round-skin-recent"), recent);
        QCOMPARE(plainOf(card.get(), "round-skin-money"), money);
    }

    void totalsGiveAPanelPerCurrency() {
        Json page = rsRoundsPage(0, 1, 1);
        // Joins the RUB total already on the page, so the header must build two panels. Its loss
        // and its forecast fields also cover the negative sign and the forecast part of the line.
        page["totals"].push_back(Json{{"currency", "USD"}, {"rounds", 2}, {"profitMinor", -300}, {"avgActualRoiPercent", -1.0},
                                      {"avgForecastRoiPercent", 3.0}, {"forecasted", 2}, {"medianDays", 4.0}});
        server().answerJson("GET", kRounds, page);
        auto s = open();
        QTRY_VERIFY(s->report().has_value());
        // Builds a separate header from the loaded report, so the test owns it and searches only
        // inside it.
        std::unique_ptr<QWidget> head(s->header(*s->report()));
        QVERIFY(head->findChild<QLabel*>(QStringLiteral("rounds-total-RUB")));
        // The currency is part of the label's object name, which is how each panel is found.
        QCOMPARE(head->findChild<QLabel*>(QStringLiteral("rounds-total-USD"))->text(),
                 moneyText(-300, "USD", MoneyStyle{.showSign = true}) + u(" чистыми"));
        // The number in brackets is the count of rounds that had a forecast (2), and the median of
        // 4.0 days reads "~4".
        QVERIFY(shownTexts(head.get()).contains(u("ROI факт −1,0% · прогноз +3,0% (по 2 кругам) · до продажи ~4 дн.")));
    }
};

QUANDREL_TEST(TstTradeRoundsScreen);
#include "tst_trade_rounds_screen.moc"
