/*
 * Checks how the skin history sheet ties a sale to one of its rounds and what it then puts on
 * screen. The first tests call plain helper functions with values made in memory. The rest set the
 * server's replies, build a SkinDiveView, which asks for its data without being told to, and wait
 * with the QTRY macros for a named child to appear. Object names are therefore part of what is
 * tested: renaming a widget breaks the lookups here. Replies have to be in place before the view
 * is built.
 */
#include <QtTest>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "fake_server.h"
#include "platform/paced_animation.h"
#include "story_fixture.h"
#include "test_registry.h"
#include "theme/skin_story_style.h"
#include "utils/money_text.h"
#include "widgets/skin_story/skin_dive.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Shared by the round builders, the views and the check of the request's query, so they all speak
// of the same skin unless a test overwrites the name.
const QString kSkin = QStringLiteral("AK-47 | Redline (Field-Tested)");
// The confirmation time of the sales below. JSON sale times such as 12:08 on the same day are
// chosen by their distance from it, so the two have to move together.
const QDateTime kNoon(QDate(2026, 3, 5), QTime(12, 0), QTimeZone::utc());

// Fills in the name, account and sale time and leaves the other fields at their defaults. The
// milliseconds are separate so that a row can place a sale between two whole seconds.
TradeRound soldRound(const QString& account, qint64 secondsFromNoon, qint64 extraMs = 0) {
    TradeRound r;
    r.marketHashName = kSkin;
    r.accountLabel = account;
    r.soldAt = kNoon.addSecs(secondsFromNoon).addMSecs(extraMs);
    return r;
}

// The default sale time is four days before kNoon, far outside the 600 s window, so a default
// round is not taken for the sale's. Tests that want a match overwrite soldAt.
Json roundJson(const char* account, const char* currency, const char* venue = "lis-skins",
               const char* source = "receipt") {
    return Json{{"marketHashName", kSkin.toStdString()},
                {"accountLabel", account},
                {"currency", currency},
                {"boughtAt", "2026-02-20T10:00:00Z"},
                {"soldAt", "2026-03-01T10:00:00Z"},
                {"costMinor", 99000},
                {"costSource", source},
                {"buyVenue", venue},
                {"actualNetSaleMinor", 110000},
                {"buyerPaidMinor", 121000},
                {"actualRoiPercent", 10.5},
                {"actualProfitMinor", 10000},
                {"actualDays", 9.0}};
}

// The 0.5 median days and 0.456 daily return are what yearSummary expects to read back as 12 hours
// and as a percentage with two decimals. Change them together with that test.
Json skinJson(const char* currency, double lossShare) {
    return Json{{"marketHashName", kSkin.toStdString()}, {"currency", currency}, {"rounds", 3},
                {"profitMinor", 25000},  {"avgActualRoiPercent", 8.0}, {"medianDays", 0.5},
                {"roiPerDayPercent", 0.456}, {"lossShare", lossShare}};
}

// Finds the value label of a summary or sale row by the row's visible caption. It gives null when
// the row is absent, which is how a test proves that a row was left out; elsewhere the row must
// already be built before the result is used.
QLabel* kv(QWidget& w, const char* label) {
    return w.findChild<QLabel*>(QStringLiteral("kv:") + QString::fromUtf8(label));
}

}  // namespace

// The skin history sheet: which round is the sale's, the year's summary, the round cards, and
// the failure with its retry, against the loopback server.
class TstSkinDive final : public QObject, SignedInStory {
    Q_OBJECT

    void serveRounds(const Json& report) {
        // Call this before building the view, so that the replies are ready when it asks.
        _rest.server->answerJson("GET", "/accounts/trade-rounds", report);
        _rest.server->answerJson("GET", "/items/board/copies", Json{{"copies", Json::array()}});
        // The chart request is cut off without an answer, so the summary and the cards have to
        // appear without chart data.
        _rest.server->answer("GET", "/items/sales-chart", Reply::hangUp());
    }

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        // Set once ahead of all the tests, so the waits and child counts below are taken with
        // motion reduced.
        PacedAnimation::setMotionReduced(true);
    }
    // Qt Test runs this before each test function and again before each data row, with cleanup
    // after it, so rows do not share a sign-in.
    void init() {
        signedInStart();
    }
    void cleanup() {
        signedInStop();
    }

    // Together the rows fix the order of choice: a round must lie within 600 whole seconds of the
    // sale, then the same account wins, then the smaller distance, then the earlier place in the
    // list.
    void theSalesRound_data() {
        QTest::addColumn<QList<int>>("seconds");  // each round's sale time from noon
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<int>("extraMs");  // added to every round's sale time
        QTest::addColumn<int>("expected");  // -1: none
        // The round of the other account is 300 s away and the one of the sale's account 480 s
        // away, yet index 1 wins because the account is compared first.
        QTest::newRow("same account before the nearer time")
            << QList<int>{-300, 480} << QStringList{"other", "main"} << 0 << 1;
        // Both rounds are 100 s away, one before and one after noon, so the direction does not
        // matter and the list order decides.
        QTest::newRow("equal keys: the earlier in order") << QList<int>{-100, 100} << QStringList{"main", "main"} << 0
                                                          << 0;
        QTest::newRow("601 s away never") << QList<int>{601} << QStringList{"main"} << 0 << -1;
        // 600 s plus 900 ms is past the limit in milliseconds, but the fraction is dropped, which
        // leaves 600 and keeps the round in.
        QTest::newRow("600.9 s counts as 600") << QList<int>{600} << QStringList{"main"} << 900 << 0;
        // With equal accounts the distance decides: 30 s beats 300 s, although that round comes
        // second.
        QTest::newRow("nearer wins on the same account") << QList<int>{300, -30} << QStringList{"main", "main"} << 0
                                                         << 1;
    }
    void theSalesRound() {
        QFETCH(QList<int>, seconds);
        QFETCH(QStringList, accounts);
        QFETCH(int, extraMs);
        QFETCH(int, expected);
        std::vector<TradeRound> rounds;
        // The two lists are read in step, so a row needs as many accounts as times.
        for (int i = 0; i < seconds.size(); ++i) rounds.push_back(soldRound(accounts[i], seconds[i], extraMs));
        RecentSale sale;
        sale.marketHashName = kSkin;
        sale.accountLabel = QStringLiteral("main");
        sale.confirmedAt = kNoon;
        const auto got = thisSaleRound(rounds, sale);
        // An empty result becomes -1, which cannot be an index, so one column covers both a match
        // and no match.
        QCOMPARE(got.value_or(-1), expected);
    }

    void noSaleOrNoTimeOrOtherSkin() {
        // This round is on the sale's account and exactly at noon, so a refusal below can come
        // only from what the sale lacks or from its name.
        const std::vector<TradeRound> rounds{soldRound("main", 0)};
        QVERIFY(!thisSaleRound(rounds, std::nullopt));
        RecentSale sale;
        sale.accountLabel = QStringLiteral("main");
        // A matching account is not enough: the sale has no confirmation time yet, so there is no
        // distance to measure.
        QVERIFY(!thisSaleRound(rounds, sale));
        sale.confirmedAt = kNoon;
        QCOMPARE(thisSaleRound(rounds, sale).value_or(-1), 0);  // no name: any skin
        // An empty name matches any round, but a name that is set has to be the round's own.
        sale.marketHashName = QStringLiteral("M4A1-S | Printstream (Field-Tested)");
        QVERIFY(!thisSaleRound(rounds, sale));
    }

    void dayTexts_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");
        // Half of 24 hours; this duration is worded in hours, not as a fraction of a day.
        QTest::newRow("half a day") << 0.5 << QStringLiteral("12 ч");
        // The expected text goes through decimalText, so the row follows its rounding and decimal
        // sign instead of spelling them out.
        QTest::newRow("3.25 days") << 3.25 << decimalText(3.25, 1) + QStringLiteral(" дн");
        QTest::newRow("12 days") << 12.0 << QStringLiteral("12 дн");
    }
    void dayTexts() {
        QFETCH(double, days);
        QFETCH(QString, text);
        QCOMPARE(skinDaysText(days), text);
    }

    // Two venues are shown under their own names and "own" gets a phrase. The last row stands for
    // a venue without wording of its own, which falls back to the general phrase.
    void venueWords_data() {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("text");
        QTest::newRow("lis-skins") << "lis-skins" << "lis-skins";
        QTest::newRow("tradeit") << "tradeit" << "tradeit";
        QTest::newRow("own") << "own" << "свой аккаунт";
        QTest::newRow("waxpeer") << "waxpeer" << "другая площадка";
    }
    void venueWords() {
        QFETCH(QString, venue);
        QFETCH(QString, text);
        QCOMPARE(buyVenueText(venue), text);
    }

    // Reports travel as JSON text, so that a row can hold them in a plain string column; the test
    // parses them back before serving them.
    void yearSummary_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<bool>("lossColour");
        const Json one = Json::array({roundJson("main", "RUB")});
        // A loss share of exactly 0.3 is still uncoloured, while 0.31 in the next row is coloured,
        // so the limit itself belongs to the calm side.
        QTest::newRow("one currency, by receipt")
            << QString::fromStdString(
                   Json{{"days", 365}, {"skins", Json::array({skinJson("RUB", 0.3)})}, {"rounds", one}}.dump())
            << "+" + moneyText(25000, "RUB") << "3" << false;
        // Amounts in two currencies cannot be added, so a sentence replaces the profit. The sold
        // count stays 3 although both records say 3 rounds: it is not summed to 6.
        QTest::newRow("roubles and dollars records")
            << QString::fromStdString(Json{{"days", 365},
                                           {"skins", Json::array({skinJson("RUB", 0.31), skinJson("USD", 0.0)})},
                                           {"rounds", one}}
                                          .dump())
            << "в разных валютах — смотрите по копиям ниже" << "3" << true;
        // One of the two rounds has a cost taken from the market instead of a receipt. That is
        // enough to mark the profit as approximate with "~", and the sold line says how many such
        // rounds there are.
        QTest::newRow("venue-priced rounds")
            << QString::fromStdString(
                   Json{{"days", 365},
                        {"skins", Json::array({skinJson("RUB", 0.0)})},
                        {"rounds", Json::array({roundJson("main", "RUB", "waxpeer", "market"), roundJson("main", "RUB")})}}
                       .dump())
            << "~+" + moneyText(25000, "RUB") << "3 (у 1 — цена площадки, не чек)" << false;
    }
    void yearSummary() {
        QFETCH(QString, report);
        QFETCH(QString, profit);
        QFETCH(QString, sold);
        QFETCH(bool, lossColour);
        serveRounds(Json::parse(report.toStdString()));
        SkinDiveView view(_f->context(), kSkin, std::nullopt);
        // Wait for the summary first: until the answer is in, kv finds no rows and the lines below
        // would use a null pointer.
        QTRY_VERIFY(view.findChild<QWidget*>("skin-dive-year"));
        QCOMPARE(kv(view, "Прибыль всего, чистыми")->text(), profit);
        QCOMPARE(kv(view, "Продано копий с известной закупкой")->text(), sold);
        QCOMPARE(kv(view, "Обычно лежит до продажи")->text(), QStringLiteral("12 ч"));
        QCOMPARE(kv(view, "Доходность в день")->text(), percentText(0.456, 2));
        const QColor loss = QColor::fromRgba(skinStoryStyle().loss);
        // Comparing the equality with the flag checks both directions: the loss colour must be
        // there when expected and absent when not.
        QCOMPARE(kv(view, "В убыток")->palette().color(QPalette::WindowText) == loss, lossColour);
        const auto q = _rest.server->requests();
        // Without this flag the loop would pass even if the view had never asked for the rounds.
        bool asked = false;
        for (const auto& r : q)
            if (r.path == QLatin1String("/accounts/trade-rounds")) {
                asked = true;
                QCOMPARE(r.queryValue("days").value_or(""), QStringLiteral("365"));
                QCOMPARE(r.queryValue("limit").value_or(""), QStringLiteral("500"));
                QCOMPARE(r.queryValue("marketHashName").value_or(""), kSkin);
            }
        QVERIFY(asked);
    }

    void roundCardsAndTheSaleHighlight() {
        Json rounds = Json::array();
        // Only the middle round is on the sale's account; the other two also keep the default sale
        // time, days away.
        for (int i = 0; i < 3; ++i) rounds.push_back(roundJson(i == 1 ? "main" : "alt", "RUB", "waxpeer"));
        // 480 s after noon, inside the 600 s window, so this round is the sale's.
        rounds[1]["soldAt"] = "2026-03-05T12:08:00Z";
        // The total is larger than the three rounds sent, which makes the heading say "3 из 730"
        // and not just 3.
        serveRounds(Json{{"days", 365}, {"totalRounds", 730}, {"rounds", rounds}});
        RecentSale sale;
        sale.marketHashName = kSkin;
        sale.accountLabel = QStringLiteral("main");
        sale.confirmedAt = kNoon;
        sale.currency = QStringLiteral("RUB");
        sale.netProfit = -1200;
        sale.lossNote = QStringLiteral("Убыток: продано ниже закупки");
        SkinDiveView view(_f->context(), kSkin, sale);
        QTRY_VERIFY(view.findChild<QLabel*>("skin-dive-rounds-head"));
        QCOMPARE(view.findChild<QLabel*>("skin-dive-rounds-head")->text(), QStringLiteral("Каждая копия: 3 из 730"));
        // The sale's card has a different object name, and findChildren matches whole names, so
        // the two counts do not overlap: 1 and 2 make up the three rounds.
        QCOMPARE(view.findChildren<QWidget*>("skin-dive-round-this").size(), 1);
        QCOMPARE(view.findChildren<QWidget*>("skin-dive-round").size(), 2);
        QCOMPARE(view.saleRound().value_or(-1), 1);
        // The note's leading "Убыток: " is cut off, since the row's caption already says that this
        // is about the loss.
        QCOMPARE(kv(view, "Почему убыток")->text(), QStringLiteral("продано ниже закупки"));
        QCOMPARE(kv(view, "Прибыль чистыми")->text(), moneyText(-1200, "RUB", {.showSign = true}));
        QVERIFY(!kv(view, "Куплено за"));  // no cost: no row
        QCOMPARE(kv(view, "Аккаунт")->text(), QStringLiteral("main"));
    }

    // An answer that holds other skins' rounds too (a server or the demo that ignored the name):
    // the sheet lists its own skin's copies only, and counts only those.
    void anotherSkinsRoundsAreLeftOut() {
        Json rounds = Json::array();
        for (int i = 0; i < 3; ++i) rounds.push_back(roundJson("main", "RUB"));
        // The foreign round also gets the sale's account and exact time. This sale carries no skin
        // name, so the round would be highlighted if the view did not drop it by name first.
        rounds[1]["marketHashName"] = "AWP | Asiimov (Field-Tested)";
        rounds[1]["soldAt"] = "2026-03-05T12:00:00Z";
        serveRounds(Json{{"days", 365}, {"totalRounds", 730}, {"rounds", rounds}});
        RecentSale sale;
        sale.accountLabel = QStringLiteral("main");
        sale.confirmedAt = kNoon;
        SkinDiveView view(_f->context(), kSkin, sale);
        QTRY_VERIFY(view.findChild<QLabel*>("skin-dive-rounds-head"));
        // Two of the three rounds remain, and the 730 is not shown beside them.
        QCOMPARE(view.findChild<QLabel*>("skin-dive-rounds-head")->text(), QStringLiteral("Каждая копия: 2"));
        QCOMPARE(view.findChildren<QWidget*>("skin-dive-round").size(), 2);
        QVERIFY(view.findChildren<QWidget*>("skin-dive-round-this").isEmpty());
    }

    // In the sheet's scrolling list the headers come first and round cards are made as the list
    // nears them, the sale's round among them once scrolled to.
    void roundCardsAreMadeAsTheListNearsThem() {
        Json rounds = Json::array();
        for (int i = 0; i < 60; ++i) rounds.push_back(roundJson("alt", "RUB"));
        // Placed near the end of 60 rounds, so that its card cannot be among the first ones made.
        rounds[55]["accountLabel"] = "main";
        rounds[55]["soldAt"] = "2026-03-05T12:01:00Z";
        serveRounds(Json{{"days", 365}, {"rounds", rounds}});
        RecentSale sale;
        sale.accountLabel = QStringLiteral("main");
        sale.confirmedAt = kNoon;
        QScrollArea area;
        area.setWidgetResizable(true);
        // The scroll area takes ownership in setWidget and deletes the view with itself, hence the
        // plain new.
        auto* view = new SkinDiveView(_f->context(), kSkin, sale);
        area.setWidget(view);
        area.resize(420, 600);
        area.show();
        // Which cards are near depends on real geometry, so the window has to be on screen before
        // they are counted.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QTRY_VERIFY(view->findChild<QLabel*>("skin-dive-rounds-head"));
        QTRY_VERIFY(view->builtRounds() > 0);
        // Gives card building that is already queued a chance to run, so the upper bound is not
        // checked too early.
        QCoreApplication::processEvents();
        QVERIFY2(view->builtRounds() < 60, qPrintable(QString::number(view->builtRounds())));
        QVERIFY(!view->findChild<QWidget*>("skin-dive-round-this"));
        QScrollBar* bar = area.verticalScrollBar();
        // New cards can make the content taller, so the maximum is read again on each pass. The
        // cap of 40 passes turns a list that stops growing into a failed comparison, not an
        // endless loop.
        for (int i = 0; i < 40 && view->builtRounds() < 60; ++i) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(view->builtRounds(), 60);
        QCOMPARE(view->findChildren<QWidget*>("skin-dive-round-this").size(), 1);
    }

    void noRoundsTitleDependsOnTheSale_data() {
        QTest::addColumn<bool>("fromSale");
        QTest::addColumn<QString>("title");
        QTest::newRow("without a sale") << false << "Ещё не продавалась";
        QTest::newRow("from a sale") << true << "Круг не посчитать";
    }
    void noRoundsTitleDependsOnTheSale() {
        QFETCH(bool, fromSale);
        QFETCH(QString, title);
        serveRounds(Json{{"days", 365}, {"rounds", Json::array()}});
        std::optional<RecentSale> sale;
        // A default sale, with no name or time, still counts as coming from a sale: the title
        // depends on whether the optional holds one.
        if (fromSale) sale = RecentSale{};
        SkinDiveView view(_f->context(), kSkin, sale);
        QTRY_VERIFY(view.findChild<QWidget*>("skin-dive-no-rounds"));
        // The title is looked up inside the panel, so a label with the same object name elsewhere
        // in the sheet cannot be picked up.
        QCOMPARE(view.findChild<QWidget*>("skin-dive-no-rounds")->findChild<QLabel*>("dive-panel-title")->text(), title);
        QVERIFY(!view.findChild<QLabel*>("skin-dive-rounds-head"));
    }

    void aFailureShowsItsTextAndTheCopiesStillLoad() {
        // The first request gets the 500 and the retry gets a good report, so the order of the two
        // replies matters. serveRounds sets a single report, which is why the replies are listed
        // here.
        _rest.server->answerSequence("GET", "/accounts/trade-rounds",
                                     {Reply::json(Json{{"message", "boom"}}, 500),
                                      Reply::json(Json{{"days", 365}, {"rounds", Json::array({roundJson("main", "RUB")})}})});
        _rest.server->answerJson("GET", "/items/board/copies", Json{{"copies", Json::array()}});
        _rest.server->answer("GET", "/items/sales-chart", Reply::hangUp());
        SkinDiveView view(_f->context(), kSkin, std::nullopt);
        QTRY_VERIFY(view.findChild<QLabel*>("skin-dive-error"));
        // Only the opening words are compared; what follows them is left open.
        QVERIFY(view.findChild<QLabel*>("skin-dive-error")->text().startsWith(QStringLiteral("Не удалось загрузить историю: ")));
        // The empty list of copies appears while the history is still in its failed state, so the
        // two loads do not wait for each other.
        QTRY_VERIFY(view.findChild<QLabel*>("skin-copies-none"));
        QTest::mouseClick(view.findChild<QPushButton*>("skin-dive-retry"), Qt::LeftButton);
        QTRY_VERIFY(view.findChild<QLabel*>("skin-dive-rounds-head"));
        // The old error has to be gone by the time the heading is there, or the sheet would show
        // both.
        QVERIFY(!view.findChild<QLabel*>("skin-dive-error"));
        QTRY_COMPARE(_rest.server->count("GET", "/items/board/copies"), 1);  // kept, not asked again
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after the
// class, as the next line does.
QUANDREL_TEST(TstSkinDive);
#include "tst_skin_dive.moc"
