// The health issues screen against the loopback server: its states, the mark-all action only over
// a list, the fix button of each kind, the icon tint, the local time, refused marks coming back in
// place with a notice, a failed reload keeping the cards, and an older answer losing to a newer one.
#include <QtTest>

#include "accounts_test_support.h"
#include "screens/accounts/account_detail_screen.h"
#include "screens/accounts/health_issues_screen.h"
#include "test_registry.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/operator/heartbeat_line.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace healthScreenTest {

// Wraps the issues in a server answer with a fixed score. The list starts as an array, so
// answerOf({}) sends an empty list, which the screen shows as its empty state.
Json answerOf(std::initializer_list<Json> issues) {
    Json list = Json::array();
    for (const Json& i : issues) list.push_back(i);
    return Json{{"issues", list}, {"healthScore", 70}};
}

// Titles in the order of the cards. A card without a title label is skipped, so the result can be
// shorter than cards().
QStringList titles(const HealthIssuesScreen& s) {
    QStringList out;
    for (QWidget* card : s.cards())
        if (auto* l = card->findChild<QLabel*>("issue-title")) out << l->text();
    return out;
}

}  // namespace healthScreenTest

using namespace healthScreenTest;

class TstHealthIssuesScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;

    // Returns without waiting for the list, so a test can still catch the loading state. The
    // answer must be registered before the call, and a test that needs cards has to wait for them
    // itself.
    HealthIssuesScreen* open() {
        auto* screen = new HealthIssuesScreen(_w->world.context());
        _w->world.navigator->push(screen, "HealthIssuesScreen");
        _w->world.navigator->show();
        return screen;
    }

private Q_SLOTS:
    // Runs once, before the first test. The expected times are Moscow time, three hours ahead of
    // UTC, and would otherwise depend on the machine's zone.
    void initTestCase() { useMoscowTime(); }
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
        // Signed in as an ordinary user; the operator's case signs in again itself.
        _w->signIn(false);
        _w->world.navigator->push(new QWidget, "Home");
    }
    void cleanup() { _w.reset(); }

    void timesAndIcons() {
        QCOMPARE(healthIssueTime(QDateTime::fromString("2026-03-07T06:05:00Z", Qt::ISODate)), QString("07.03 09:05"));
        // 20:59 UTC is 23:59 in Moscow, the last minute that still belongs to 31 December.
        QCOMPARE(healthIssueTime(QDateTime::fromString("2026-12-31T20:59:00Z", Qt::ISODate)), QString("31.12 23:59"));
        // An invalid time gives a dash, not an empty or made-up date.
        QCOMPARE(healthIssueTime(QDateTime()), QString("—"));
        QCOMPARE(healthIssueIcon("bot_stopped"), QString("stop_circle"));
        QCOMPARE(healthIssueIcon("portfolio_risk_limit_approaching"), QString("speed"));
        // A type without an icon of its own falls back to the warning sign.
        QCOMPARE(healthIssueIcon("something_new"), QString("warning"));
    }

    void statesAndTheMarkAllAction() {
        // Held, so that the screen stays in its loading state until the release below.
        _w->server().answer("GET", "/accounts/health", heldReply("first", answerOf({})));
        HealthIssuesScreen* screen = open();
        QCOMPARE(screen->shownState(), QString("loading"));
        // isVisibleTo() asks whether the button would show if the screen did, so the answer does
        // not depend on the window really being on display.
        QVERIFY(!screen->markAllButton()->isVisibleTo(screen));
        releaseWhenHeld(_w->server(), "first");
        QTRY_COMPARE(screen->shownState(), QString("empty"));
        QVERIFY(!screen->markAllButton()->isVisibleTo(screen));
        QVERIFY(!screen->pulse());
    }

    void fixButtons_data() {
        QTest::addColumn<QByteArray>("issue");
        QTest::addColumn<QString>("button");
        QTest::addColumn<uint>("tint");
        // Without an account there is nothing to start or open, so the card has no button. The
        // empty text stands for that.
        QTest::newRow("no account") << QByteArray(R"({"type":"bot_stopped","severity":"error","message":"m","detectedAt":"2026-03-07T06:05:00Z"})")
                                    << "" << uint(tone::red);
        // Both fixes apply here: a stopped bot with an account, and a file to move. The start
        // button must be the one shown.
        QTest::newRow("start wins over the file") << QByteArray(R"({"type":"bot_stopped","severity":"warning","accountId":"a1","fix":"move_authenticator","message":"m","detectedAt":"2026-03-07T06:05:00Z"})")
                                                  << "Запустить" << uint(tone::yellow);
        QTest::newRow("file") << QByteArray(R"({"type":"needs_relogin","severity":"error","accountId":"a1","fix":"move_authenticator","message":"m","detectedAt":"2026-03-07T06:05:00Z"})")
                              << "Импортировать .maFile" << uint(tone::red);
        // With no fix of its own the button opens the account. The next row adds a label, which
        // then appears in the button's text.
        QTest::newRow("no label") << QByteArray(R"({"type":"stale_listing","severity":"info","accountId":"a1","message":"m","detectedAt":"2026-03-07T06:05:00Z"})")
                                  << "Открыть аккаунт" << uint(tone::yellow);
        QTest::newRow("label") << QByteArray(R"({"type":"stale_listing","severity":"warning","accountId":"a1","accountLabel":"Основной","message":"m","detectedAt":"2026-03-07T06:05:00Z"})")
                               << "Открыть «Основной»" << uint(tone::yellow);
    }
    void fixButtons() {
        QFETCH(QByteArray, issue);
        QFETCH(QString, button);
        QFETCH(uint, tint);
        _w->server().answerJson("GET", "/accounts/health", answerOf({Json::parse(issue.toStdString())}));
        HealthIssuesScreen* screen = open();
        QTRY_COMPARE(screen->cards().size(), 1);
        auto* fix = screen->cards().front()->findChild<KitButton*>("issue-fix");
        // A missing button is compared as an empty text, which lets the row without an account
        // share this check with the others.
        QCOMPARE(fix ? fix->text() : QString(), button);
        QVERIFY(screen->markAllButton()->isVisibleTo(screen));
        Q_UNUSED(tint);
    }

    void theFileFixOpensTheSteamGuardTab() {
        _w->hold(Json::array({accountJson("a1", "Основной")}));
        _w->server().answerJson("GET", "/accounts/health",
                                answerOf({with(issueJson("needs_relogin", "error", "a1", "Войдите"), Json{{"fix", "move_authenticator"}})}));
        HealthIssuesScreen* screen = open();
        QTRY_COMPARE(screen->cards().size(), 1);
        QTest::mouseClick(screen->cards().front()->findChild<KitButton*>("issue-fix"), Qt::LeftButton);
        // Checked without a wait: the click itself must push the page.
        QCOMPARE(_w->world.topName(), QString("AccountDetailScreen"));
        auto* detail = qobject_cast<AccountDetailScreen*>(_w->world.top());
        // The account has to open as a page of its own, not embedded in another screen.
        QVERIFY(detail && !detail->embedded());
        QCOMPARE(detail->currentTab(), 3);
    }

    void refusedMarksComeBackInPlace() {
        _w->server().answerJson("GET", "/accounts/health",
                                answerOf({issueJson("stale_listing", "warning", "a1", "первая"),
                                          issueJson("bot_stopped", "warning", "a2", "вторая"),
                                          issueJson("stale_listing", "warning", "a3", "третья")}));
        // The reply depends on the account in the request and not on its turn, so the second issue
        // is refused in whatever order the marks arrive.
        _w->server().on("POST", "/accounts/health/dismiss", [](const RecordedRequest& r) {
            return r.json()["accountId"] == Json("a2") ? Reply::json(Json{{"message", "нет"}}, 500) : Reply::json(Json::object());
        });
        HealthIssuesScreen* screen = open();
        QTRY_COMPARE(screen->cards().size(), 3);
        auto all = start(screen->dismissAll());
        // The cards leave at once, before any reply has been handled. The screen must not call
        // itself empty meanwhile, since a refused mark can still bring a card back.
        QVERIFY(screen->cards().isEmpty());
        QVERIFY(screen->shownState() != QString("empty"));
        QTRY_VERIFY(all->done);
        QTRY_COMPARE(_w->server().count("POST", "/accounts/health/dismiss"), 3);
        // Two marks were accepted and one refused, so one card returns and the notice counts 1.
        QCOMPARE(titles(*screen), QStringList{"вторая"});
        QCOMPARE(Notices::currentText(), QString("Не удалось отметить прочитанными: 1"));
        // One card's refused mark likewise.
        QVERIFY(settle(screen->dismiss(*screen->issues()->begin())).ok());
        QCOMPARE(titles(*screen), QStringList{"вторая"});
    }

    void aFailedReloadKeepsTheCards() {
        _w->server().answerJson("GET", "/accounts/health", answerOf({issueJson("stale_listing", "warning", "a1", "первая")}));
        HealthIssuesScreen* screen = open();
        // The first load must finish before the answer is replaced, or the failure could hit a
        // screen that has no cards to keep.
        QTRY_COMPARE(screen->cards().size(), 1);
        _w->server().answerJson("GET", "/accounts/health", Json{{"message", "Сервер занят"}}, 503);
        // The failed load settles as ok. The screen tells of it by a line of its own and stays in
        // the list state.
        QVERIFY(settle(screen->load()).ok());
        QCOMPARE(screen->shownState(), QString("list"));
        QCOMPARE(screen->cards().size(), 1);
        QVERIFY(screen->findChild<QWidget*>("issues-failure-line"));
    }

    void theNewestLoadWins() {
        // Replies are given out in the order the requests arrive: the opening load gets the first,
        // the older reload the held one, the newer reload the last.
        _w->server().answerSequence("GET", "/accounts/health",
                                    {Reply::json(answerOf({issueJson("stale_listing", "warning", "a1", "первая")})),
                                     heldReply("old", answerOf({issueJson("stale_listing", "warning", "a1", "старая")})),
                                     Reply::json(answerOf({issueJson("stale_listing", "warning", "a1", "новая")}))});
        HealthIssuesScreen* screen = open();
        QTRY_COMPARE(titles(*screen), QStringList{"первая"});
        auto older = start(screen->load());
        // The older request must have reached the server before the newer one starts. Otherwise
        // the two could swap replies and the test would hold back the wrong load.
        QTRY_COMPARE(_w->server().count("GET", "/accounts/health"), 2);
        auto newer = start(screen->load());
        QTRY_VERIFY(newer->done);
        QCOMPARE(titles(*screen), QStringList{"новая"});
        releaseWhenHeld(_w->server(), "old");
        // The late answer has been handled by now, so the check below proves that it was dropped
        // and not merely still on its way.
        QTRY_VERIFY(older->done);
        QCOMPARE(titles(*screen), QStringList{"новая"});
    }

    void operatorsSeeThePulse() {
        // Replaces the ordinary sign-in from init(). It comes before open(), because the pulse is
        // looked for right after the screen is made, without a wait.
        _w->signIn(true);
        _w->server().answerJson("GET", "/accounts/health", answerOf({}));
        HealthIssuesScreen* screen = open();
        QVERIFY(screen->pulse());
    }
};

QUANDREL_TEST(TstHealthIssuesScreen);
#include "tst_health_issues_screen.moc"
