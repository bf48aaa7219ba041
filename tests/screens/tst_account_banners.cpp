/*
 * Drives the trade hold banner and the Steam Guard code card against a local fake server, with the
 * card's seconds shortened to a few milliseconds. Each test first sets the server's answers, then
 * makes the card, because the card asks for its code even before it is shown. From there the tests
 * follow the countdown, the next fetch, the trade link and a new sign-in by counting the requests
 * that reached the server. Tick length, poll length and app state are shared by the whole process,
 * so cleanup puts them back after each test.
 */
#include <QtTest>
#include <QLabel>

#include "async_test.h"
#include "fake_server.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "screens/entry/pending/account_banners.h"
#include "platform/app_lifecycle.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

class TstAccountBanners final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        // Takes reported exceptions and drops them, since several tests provoke refused answers on
        // purpose.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        // The address must be in the holder before a card is made, or its first request would go
        // elsewhere.
        holder<ServerUrlHolder>().set(_server->baseUrl());
        SteamGuardCodeCard::setTickMsForTests(40);
    }
    void cleanup() {
        SteamGuardCodeCard::setTickMsForTests(1000);
        WebSteamLogin::setPollMsForTests(WebSteamLogin::kPollMs);
        // One test ends with the app paused. Without this the card of the next test would stand
        // still.
        AppLifecycle::instance().report(LifecycleState::resumed);
        // The scope goes before the server, so that nothing in it is left talking to a server that
        // is gone.
        _f.reset();
        _server.reset();
    }

    void holdDayIsTheLocalDay() {
        qputenv("TZ", "Europe/Moscow");
        // Makes the C library read TZ again. Moscow is three hours ahead of UTC, so 22:30 on the
        // 29th becomes 01:30 on the 30th.
        tzset();
        // late evening in UTC is the next day in Moscow
        QCOMPARE(TradeHoldBanner::dayText(QDateTime(QDate(2026, 12, 29), QTime(22, 30), Qt::UTC)),
                 QString("30.12.2026"));
        // 09:00 UTC is noon in Moscow, so here the day stays the same.
        TradeHoldBanner banner(QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC));
        QCOMPARE(banner.findChild<QLabel*>("trade-hold-title")->text(), QString("Steam ограничил обмен до 04.03.2026"));
        qunsetenv("TZ");
        tzset();
    }

    void codeCountsDownAndIsFetchedInItsLastSecond() {
        // Each answer starts the count at 3 again: 3, 2, 1, then a new fetch. The count of
        // requests goes on growing, hence the check for at least 2 below.
        _server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 3}});
        SteamGuardCodeCard card(_f->context());
        card.show();
        QTRY_COMPARE(card.code().value_or(""), QString("K7V2Q"));
        QTRY_VERIFY(_server->count("GET", "/steam-setup/code") >= 2);  // fetched again once one second is left
        QVERIFY(card.secondsLeft() >= 1);
    }

    void hiddenCardStandsStill() {
        _server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 30}});
        // Never shown, yet it fetches its code once. Only the countdown waits for the card to be
        // visible.
        SteamGuardCodeCard card(_f->context());
        QTRY_COMPARE(card.secondsLeft(), 30);
        QVERIFY(test::passTimersDueWithin(200));  // several 40 ms ticks have fallen due
        QCOMPARE(card.secondsLeft(), 30);
        QTRY_COMPARE(_server->count("GET", "/steam-setup/code"), 1);
    }

    void aFailedFetchWaitsTenTicks() {
        _server->answerJson("GET", "/steam-setup/code", Json{{"message", "Сначала подключите Steam"}}, 409);
        // Slower than the usual 40 ms, so the countdown can be caught while it is still running.
        SteamGuardCodeCard::setTickMsForTests(100);
        SteamGuardCodeCard card(_f->context());
        card.show();
        QTRY_COMPARE(card.codeError().value_or(""), QString("Сначала подключите Steam"));
        // Leaves room for two ticks that may have passed since the error came.
        QVERIFY(card.retryCountdown() > SteamGuardCodeCard::kRetryTicks - 3);
        // A few ticks counted down, well short of ten (a tick comes at most once per turn).
        QTRY_VERIFY(card.retryCountdown() <= SteamGuardCodeCard::kRetryTicks - 2);
        QVERIFY(card.retryCountdown() > 0);
        // Still one request while the countdown runs. The second comes by itself, with no press of
        // a button.
        QTRY_COMPARE(_server->count("GET", "/steam-setup/code"), 1);
        QTRY_COMPARE(_server->count("GET", "/steam-setup/code"), 2);
    }

    void tradeLinkIsAskedOnceWhileFetching() {
        _server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 30}});
        _server->answer("GET", "/steam-setup/trade-link",
                        Reply::json(Json{{"tradeLink", "https://steamcommunity.com/tradeoffer/new/?partner=1"}}).after(300));
        SteamGuardCodeCard card(_f->context());
        card.show();
        // Looks the button up again at each call and takes only a visible one, since the card may
        // hold several of that name.
        const auto shown = [&card]() -> KitButton* {
            for (auto* b : card.findChildren<KitButton*>("steam-guard-get-link"))
                if (b->isVisible()) return b;
            return nullptr;
        };
        QTRY_VERIFY(shown());
        QTest::mouseClick(shown(), Qt::LeftButton);
        QTRY_VERIFY(shown() && shown()->isBusy());
        QTest::mouseClick(shown(), Qt::LeftButton);
        QTRY_VERIFY(card.tradeLink());
        // Counted after the link has come, when a second request from the second press would
        // already have shown.
        QTRY_COMPARE(_server->count("GET", "/steam-setup/trade-link"), 1);
    }
    // Raw JSON lets the rows leave the field out or make it negative. One second or less, or no
    // number at all, must lead to a new fetch at the next tick, without the code being treated as
    // an error.
    void shortOrMissingSecondsFetchAtTheNextTick_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("again");
        QTest::newRow("1 second") << QByteArray(R"({"code":"K7V2Q","expiresInSeconds":1})") << true;
        QTest::newRow("0 seconds") << QByteArray(R"({"code":"K7V2Q","expiresInSeconds":0})") << true;
        QTest::newRow("negative") << QByteArray(R"({"code":"K7V2Q","expiresInSeconds":-4})") << true;
        QTest::newRow("missing") << QByteArray(R"({"code":"K7V2Q"})") << true;
        QTest::newRow("30 seconds") << QByteArray(R"({"code":"K7V2Q","expiresInSeconds":30})") << false;
    }
    void shortOrMissingSecondsFetchAtTheNextTick() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, again);
        _server->answer("GET", "/steam-setup/code", Reply::raw(answer, 200, "application/json"));
        SteamGuardCodeCard::setTickMsForTests(60);
        SteamGuardCodeCard card(_f->context());
        card.show();
        QTRY_COMPARE(card.code().value_or(""), QString("K7V2Q"));
        QVERIFY(!card.codeError());
        if (again) QTRY_VERIFY(_server->count("GET", "/steam-setup/code") >= 2);
        else QVERIFY(test::passTimersDueWithin(60 * 3));  // three ticks have fallen due
        QTRY_COMPARE(_server->count("GET", "/steam-setup/code") >= 2, again);
    }

    void theClockStandsStillInTheBackground() {
        _server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 30}});
        SteamGuardCodeCard::setTickMsForTests(100);
        SteamGuardCodeCard card(_f->context());
        card.show();
        QTRY_COMPARE(card.secondsLeft(), 30);
        // Makes sure that the clock is running before it is stopped. Otherwise the check that it
        // stands still would prove nothing.
        QTRY_VERIFY(card.secondsLeft() < 29);
        AppLifecycle::instance().report(LifecycleState::hidden);
        const qint64 stopped = card.secondsLeft();
        QVERIFY(test::passTimersDueWithin(200));  // two ticks would have fallen due
        QCOMPARE(card.secondsLeft(), stopped);
        AppLifecycle::instance().report(LifecycleState::inactive);  // still on screen
        QTRY_VERIFY(card.secondsLeft() < stopped);
        const qint64 inactive = card.secondsLeft();
        AppLifecycle::instance().report(LifecycleState::paused);
        const int asked = _server->count("GET", "/steam-setup/code");
        QVERIFY(test::passTimersDueWithin(200));  // two ticks would have fallen due
        QCOMPARE(card.secondsLeft(), inactive);
        // While paused the card asks for no new code either.
        QTRY_COMPARE(_server->count("GET", "/steam-setup/code"), asked);
    }

    void signInAgainRunsTheSetupFlowAndFetchesTheLink() {
        WebSteamLogin::setPollMsForTests(20);
        _server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 30}});
        // The first request is refused as expired, the second succeeds. Between them lies the
        // sign-in, whose status is first pending and then confirmed, so at least two polls are
        // needed.
        _server->answerSequence("GET", "/steam-setup/trade-link",
                                {Reply::json(Json{{"message", "Сессия Steam истекла"}}, 409),
                                 Reply::json(Json{{"tradeLink", "https://steamcommunity.com/tradeoffer/new/?partner=1"}})});
        _server->answerJson("POST", "/steam-setup/login/password", Json{{"token", "t1"}, {"acceptsDeviceConfirmation", true}});
        _server->answerSequence("GET", "/steam-setup/login/status",
                                {Reply::json(Json{{"status", "pending"}}), Reply::json(Json{{"status", "confirmed"}})});
        SteamGuardCodeCard card(_f->context());
        card.resize(420, 900);
        card.show();
        const auto visible = [&card](const char* name) -> KitButton* {
            for (auto* b : card.findChildren<KitButton*>(QString::fromLatin1(name)))
                if (b->isVisible()) return b;
            return nullptr;
        };
        QTRY_VERIFY(visible("steam-guard-get-link"));
        QTest::mouseClick(visible("steam-guard-get-link"), Qt::LeftButton);
        QTRY_COMPARE(card.linkError().value_or(""), QString("Сессия Steam истекла"));
        QTRY_VERIFY(visible("steam-sign-in-again"));
        QTest::mouseClick(visible("steam-sign-in-again"), Qt::LeftButton);
        QTRY_VERIFY(card.signInShown());
        // The button gives way to the sign-in form and is back once the link has come.
        QVERIFY(!visible("steam-sign-in-again"));
        auto* login = card.findChild<WebSteamLogin*>();
        QVERIFY(login);
        login->findChild<TextField*>("steam-login-name")->setText("alexey_cases");
        login->findChild<TextField*>("steam-login-password")->setText("secret");
        QTest::mouseClick(login->findChild<KitButton*>("steam-login-next"), Qt::LeftButton);
        QTRY_VERIFY(!card.signInShown());
        // Nobody presses for the link again: the finished sign-in fetches it. That makes two
        // requests, the refused one and this one.
        QTRY_VERIFY(card.tradeLink());
        QVERIFY(!card.linkError());
        QTRY_COMPARE(_server->count("GET", "/steam-setup/trade-link"), 2);
        QTRY_VERIFY(visible("steam-sign-in-again"));
    }
};

QUANDREL_TEST(TstAccountBanners);
#include "tst_account_banners.moc"
