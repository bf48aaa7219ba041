// One account's detail screen against the loopback server: the account looked up at every build
// (spinner, failed view with its retry, not found), the first tab clamped, the header's chips by
// role and figures, the load colour, the details opening by window size until the user chooses,
// and deleting from a pushed and from an embedded screen.
#include <QtTest>
#include <QScrollArea>
#include <QTabBar>

#include "accounts_test_support.h"
#include "screens/accounts/account_detail_screen.h"
#include "test_registry.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

// The load table keeps RateLimitStats in a QTest column and QFETCH takes it out again by its
// meta-type, so the type is declared to Qt here. The macro has to stand at global scope, outside
// any namespace.
Q_DECLARE_METATYPE(quandrel::RateLimitStats)

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace detailScreenTest {

// Builds the figures by way of fromJson, so the colour and chip tests work on a record parsed as a
// server answer would be, not on fields set by hand.
RateLimitStats statsOf(qint64 requests, qint64 max, qint64 queue, bool breaker, std::optional<qint64> cycle = std::nullopt,
                       qint64 errors = 0) {
    Json j{{"requestsInWindow", requests}, {"maxPerSecond", max}, {"queueLength", queue}, {"nextSlotInMs", 0},
           {"recentErrorCycles", errors}, {"breakerEngaged", breaker}};
    // Without a cycle the key is left out altogether rather than sent as null, which gives the
    // chip no duration part: "API 6/10" against "API 2/10 · 2,5 с · ошибок 2".
    if (cycle) j["lastCycleDurationMs"] = *cycle;
    return RateLimitStats::fromJson(j);
}

}  // namespace detailScreenTest

using namespace detailScreenTest;

// Qt Test calls init and cleanup around every test function and every row of its _data table, so
// each case has its own server, navigator and held accounts. Request counts therefore start at
// zero, and an expected count of 1 means one request in that case alone.
class TstAccountDetailScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;

    // Pushes the screen as a page of its own (embedded is false) and hands the tab on as asked, so
    // that any clamping is the screen's work. Pending events run before it returns, so callers
    // look at a screen that has been shown and laid out.
    AccountDetailScreen* push(const QString& id, int tab = 0) {
        auto* screen = new AccountDetailScreen(_w->world.context(), id, false, tab);
        _w->world.navigator->push(screen, "AccountDetailScreen");
        _w->world.navigator->show();
        QCoreApplication::processEvents();
        return screen;
    }

private Q_SLOTS:
    // The quiet reporter and the trusted root are set before the world is made, so they are in
    // place when its server and screens start to talk.
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
        _w->signIn(false);
        // The first page of the navigator; the detail is pushed above it.
        _w->world.navigator->push(new QWidget, "Home");
    }
    void cleanup() { _w.reset(); }

    void loadColourAndChip_data() {
        QTest::addColumn<RateLimitStats>("stats");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("chip");
        // Load alone: 6 of 10 is already yellow and a full window of 10 of 10 is red, while the
        // last row's 2 of 10 stays cyan.
        QTest::newRow("6 of 10") << statsOf(6, 10, 0, false) << uint(tone::yellow) << "API 6/10";
        QTest::newRow("10 of 10") << statsOf(10, 10, 0, false) << uint(tone::red) << "API 10/10";
        // One request of ten would be calm, so the queue decides the colour here: 9 waiting gives
        // yellow and 10 gives red. The chip text does not mention the queue.
        QTest::newRow("queue 9") << statsOf(1, 10, 9, false) << uint(tone::yellow) << "API 1/10";
        QTest::newRow("queue 10") << statsOf(1, 10, 10, false) << uint(tone::red) << "API 1/10";
        // An engaged breaker is red even with no requests in the window.
        QTest::newRow("breaker") << statsOf(0, 10, 0, true) << uint(tone::red) << "API 0/10";
        // A maximum of zero allows no share to be worked out; 3 requests then stay cyan instead of
        // counting as full.
        QTest::newRow("max 0") << statsOf(3, 0, 0, false) << uint(tone::cyan) << "API 3/0";
        QTest::newRow("cycle and errors") << statsOf(2, 10, 0, false, 2500, 2) << uint(tone::cyan)
                                          << "API 2/10 · 2,5 с · ошибок 2";
    }
    void loadColourAndChip() {
        QFETCH(RateLimitStats, stats);
        QFETCH(uint, colour);
        QFETCH(QString, chip);
        // Colours are compared as plain numbers, so a mismatch prints both values.
        QCOMPARE(uint(loadColour(stats)), colour);
        QCOMPARE(loadChipText(stats), chip);
    }

    // With five tabs the valid indexes are 0 to 4: 3 is kept, -1 becomes 0 (the first tab) and 7
    // becomes 4 (the last). Labels are compared rather than indexes, so a change in the order of
    // tabs shows up here too.
    void initialTabIsClamped_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("label");
        QTest::newRow("3") << 3 << "Steam Guard";
        QTest::newRow("-1") << -1 << "Инвентарь";
        QTest::newRow("7") << 7 << "Платёжный пароль";
    }
    void initialTabIsClamped() {
        QFETCH(int, asked);
        QFETCH(QString, label);
        _w->hold(Json::array({accountJson("acc-1", "Основной")}));
        AccountDetailScreen* screen = push("acc-1", asked);
        QCOMPARE(screen->tabs()->count(), 5);
        QCOMPARE(screen->tabs()->tabText(screen->currentTab()), label);
    }

    // Walks one screen through loading, failed, missing and found without pushing it again. Each
    // step changes only the held list, so the test shows that the screen looks its account up anew
    // when that list changes.
    void whileTheAccountIsNotHeld() {
        _w->server().answer("GET", "/accounts", heldReply("list", Json::object(), 500));
        AccountDetailScreen* screen = push("acc-1");
        QCOMPARE(screen->missingState(), QString("loading"));
        // The read is started but not awaited, because its answer is held; waiting for it before
        // the release would never end.
        auto reading = start(_w->accounts().controller().load());
        releaseWhenHeld(_w->server(), "list");
        QTRY_VERIFY(reading->done);
        QCOMPARE(screen->missingState(), QString("failed"));
        QCOMPARE(screen->bar()->titleText(), QString("Аккаунты"));
        // The retry reads the list again; the account shows once it arrives.
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array({accountJson("acc-2", "Второй")})}});
        auto* failed = screen->findChild<EmptyState*>("account-failed");
        QVERIFY(failed && failed->action());
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        // The retried list holds acc-2 alone. The read succeeds, so the state goes from failed to
        // missing, which is a different answer for acc-1 than a failed read.
        QTRY_COMPARE(screen->missingState(), QString("missing"));
        _w->hold(Json::array({accountJson("acc-2", "Второй"), accountJson("acc-1", "Основной")}));
        QCOMPARE(screen->missingState(), QString());
        QCOMPARE(screen->bar()->titleText(), QString("Основной"));
    }

    // The three market chips depend on the role and the load chip on the figures, independently of
    // each other: an owner whose figures failed loses the load chip alone, and a viewer never gets
    // the market chips. The mode chip stands in every row.
    void chipsByRoleAndFigures_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("figures");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("owner with figures") << "owner" << true
                                            << QStringList{"chip-load", "chip-lis-skins", "chip-aim.market", "chip-waxpeer", "chip-mode"};
        QTest::newRow("viewer with figures") << "viewer" << true << QStringList{"chip-load", "chip-mode"};
        QTest::newRow("owner, figures failed") << "owner" << false
                                               << QStringList{"chip-lis-skins", "chip-aim.market", "chip-waxpeer", "chip-mode"};
    }
    void chipsByRoleAndFigures() {
        QFETCH(QString, role);
        QFETCH(bool, figures);
        QFETCH(QStringList, chips);
        _w->hold(Json::array({with(accountJson("acc-1", "Основной"), Json{{"role", role.toStdString()}})}));
        if (figures)
            _w->server().answerJson("GET", "/accounts/acc-1/rate-limit-stats",
                                    Json{{"requestsInWindow", 6}, {"maxPerSecond", 10}, {"queueLength", 0}, {"nextSlotInMs", 0},
                                         {"recentErrorCycles", 0}});
        else
            _w->server().answerJson("GET", "/accounts/acc-1/rate-limit-stats", Json::object(), 500);
        AccountDetailScreen* screen = push("acc-1");
        QTRY_COMPARE(_w->server().count("GET", "/accounts/acc-1/rate-limit-stats"), 1);
        // The count above rises when the request arrives, before its answer has been read, so the
        // parsed figures are waited for separately.
        if (figures) QTRY_VERIFY(screen->stats().has_value());
        QStringList names;
        for (HeaderChip* c : screen->header()->chips()) names << c->objectName();
        // Comparing whole lists checks the order of the chips as well as which ones are there.
        QCOMPARE(names, chips);
        QCOMPARE(screen->deleteButton()->isVisibleTo(screen), role == "owner");
        QCOMPARE(screen->header()->loadCard() != nullptr, figures);
    }

    // Before a choice the window decides; after the user closes them a resize does not reopen them.
    void detailsFollowTheWindowUntilTheUserChooses() {
        _w->hold(Json::array({accountJson("acc-1", "Основной")}));
        _w->world.navigator->resize(1000, 700);
        AccountDetailScreen* screen = push("acc-1");
        QVERIFY(!screen->header()->expanded());
        // The new window is narrower but taller, 760 against 700, and the details open, so in this
        // step it is the height that makes room for them.
        _w->world.navigator->resize(900, 760);
        QTRY_VERIFY(screen->header()->expanded());
        QVERIFY(screen->header()->details()->isVisible());
        // This click closes the details and counts as the user's choice; from here on the size no
        // longer decides.
        QTest::mouseClick(screen->header()->expandButton(), Qt::LeftButton);
        QVERIFY(!screen->header()->expanded());
        _w->world.navigator->resize(1200, 900);
        // The resize is delivered before the check. Without this the details would be found closed
        // simply because nothing had reacted yet.
        QCoreApplication::processEvents();
        QVERIFY(!screen->header()->expanded());
        QTest::mouseClick(screen->header()->chip("chip-mode"), Qt::LeftButton);
        QVERIFY(screen->header()->expanded());
    }

    void deleteClosesAPushedScreenOnly_data() {
        QTest::addColumn<bool>("embedded");
        QTest::newRow("pushed") << false;
        QTest::newRow("embedded") << true;
    }
    void deleteClosesAPushedScreenOnly() {
        QFETCH(bool, embedded);
        _w->hold(Json::array({accountJson("acc-1", "Основной"), accountJson("acc-2", "Второй")}));
        _w->server().answerJson("DELETE", "/accounts/acc-1", Json::object());
        // A QPointer turns null when its widget is destroyed, which is how the end of the test
        // tells a closed screen from one that stayed.
        QPointer<AccountDetailScreen> screen;
        std::unique_ptr<QWidget> host;
        if (embedded) {
            // The host stands in for the dashboard's pane. It is a child of the navigator, yet it
            // is owned by this function and goes before cleanup destroys the world.
            host = std::make_unique<QWidget>(_w->world.navigator.get());
            screen = new AccountDetailScreen(_w->world.context(), "acc-1", true, 0, host.get());
            host->show();
        } else {
            screen = push("acc-1");
        }
        // The call waits for the answer to its confirmation dialog, so it is started here and
        // finished only after the confirm button has been clicked.
        auto deleting = start(screen->confirmDeleteAccount());
        QTRY_VERIFY(visibleWidget("account-delete-ask"));
        clickVisible("account-delete-ask-confirm");
        QTRY_VERIFY(deleting->done);
        QTRY_COMPARE(_w->server().count("DELETE", "/accounts/acc-1"), 1);
        // The server would still answer GET /accounts with both accounts, so a size of 1 shows
        // that the deleted one was taken out of the held list, not that the list was read again.
        QCOMPARE(_w->accounts().state().accounts.size(), std::size_t(1));
        if (embedded) {
            QVERIFY(screen);
            QCOMPARE(screen->missingState(), QString("missing"));
        } else {
            // A pushed screen leaves the navigator and is destroyed, perhaps an event loop turn
            // later, hence the wait. An embedded one belongs to its host and must stay, showing
            // that its account is missing.
            QTRY_VERIFY(!screen);
            QCOMPARE(_w->world.topName(), QString("Home"));
        }
    }

    // With a 409 the confirmed delete still runs to its end, but the server's own message becomes
    // the notice, and both the screen and the held account remain.
    void refusedDeleteKeepsTheScreen() {
        _w->hold(Json::array({accountJson("acc-1", "Основной")}));
        _w->server().answerJson("DELETE", "/accounts/acc-1", Json{{"message", "Сначала выведите деньги"}}, 409);
        QPointer<AccountDetailScreen> screen = push("acc-1");
        auto deleting = start(screen->confirmDeleteAccount());
        QTRY_VERIFY(visibleWidget("account-delete-ask"));
        clickVisible("account-delete-ask-confirm");
        QTRY_VERIFY(deleting->done);
        QVERIFY(screen);
        QCOMPARE(Notices::currentText(), QString("Сначала выведите деньги"));
        QCOMPARE(_w->accounts().state().accounts.size(), std::size_t(1));
    }
};

QUANDREL_TEST(TstAccountDetailScreen);
#include "tst_account_detail_screen.moc"
