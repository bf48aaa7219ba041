/*
 * Opens the pending-approval screen in a real widget tree against a fake HTTP server, and checks
 * what it shows and what it sends. init() builds a new scope, server, host widget and navigator
 * for each test row, and cleanup() takes them down again. In between, open() sets the server's
 * answers, pushes the screen and waits for its first reads; a test then clicks controls by object
 * name and compares request counts, notices, pages and widgets. Counts include the reads of the
 * opening, so 2 for /accounts usually means one reload since. The browser, file picker, failure
 * sink and recheck interval are static hooks, so a row must not leave its own behind.
 */
#include <QtTest>
#include <QDir>
#include <QTemporaryDir>

#include "async_test.h"
#include "fake_server.h"
#include "network_wait.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "screens/entry/pending/account_card.h"
#include "screens/entry/pending/pending_hero.h"
#include "screens/entry/pending/step_row.h"
#include "screens/entry/pending_approval_screen.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "services/ws_client.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

#include "gallery_support.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "screens/entry/pending/account_banners.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Starts from fixed defaults, sets the id, then copies the fields of extra over them. As extra
// goes last it wins over a default, and over the id too if it carries one. It must be a JSON
// object.
Json account(const char* id, const char* extra = "{}") {
    Json a = Json::parse(R"({"label":"Основной","currency":"RUB","useLegacyPing":true,
        "createdAt":"2026-09-14T12:40:00Z","running":false})");
    a["id"] = id;
    const Json fields = Json::parse(extra);
    for (auto it = fields.begin(); it != fields.end(); ++it) a[it.key()] = it.value();
    return a;
}
// Turns a JSON array of partial accounts into the body of GET /accounts. The ids follow the
// position, counted from 1: [{"hasPayPassword":true},{}] gives acc-1 with a password and acc-2
// with the defaults alone, which is why tests can name paths such as /accounts/acc-1. "[]" gives
// an empty list.
Json accountsOf(const QByteArray& array) {
    Json list = Json::array();
    int n = 0;
    const Json extras = Json::parse(array.toStdString());
    for (const Json& extra : extras) {
        // The string behind qPrintable() lives until the end of this full expression, long enough
        // for account() to copy the id out of it.
        Json a = account(qPrintable(QStringLiteral("acc-%1").arg(++n)));
        for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
        list.push_back(a);
    }
    return Json{{"accounts", list}};
}

// The picker's answer, from a coroutine that captures nothing.
QCoro::Task<std::optional<QString>> picked(std::optional<QString> path) { co_return path; }

}  // namespace

// Qt Test runs each slot once, or once per row where a slot of the same name ending in _data
// exists. Members are rebuilt by init() before each of those runs, except _tmp, which lasts as
// long as the test object.
class TstPendingApprovalScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    // Must outlive the widgets and the scope, which may still have requests open to it; cleanup()
    // therefore resets it last.
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<QWidget> _host;
    // Owned by _host through the Qt parent, so it is deleted with _host and the pointer is good
    // only between init() and cleanup().
    Navigator* _nav = nullptr;
    // A QPointer, because the page's life is tied to the widget tree and not to this class; it
    // turns null when the page is deleted.
    QPointer<PendingApprovalScreen> _screen;
    // Addresses the screen asked to open in a browser, in order, written by the opener that init()
    // installs.
    QStringList _opened;
    // Shared by all rows: files written here stay until the test object goes, and a later row with
    // the same file name overwrites the earlier one.
    QTemporaryDir _tmp;

    // Puts an unapproved user with a token straight into the auth state, with no login request.
    // Without teamRole the user has no team fields. A test that needs a team calls it again before
    // open(), since the second state replaces the one from init().
    void signIn(const char* teamRole = nullptr, const char* teamName = "Rivud") {
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = QStringLiteral("alexey@example.test");
        u.approved = false;
        u.termsAcceptedAt = QDateTime::currentDateTimeUtc();
        if (teamRole) {
            u.teamRole = QString::fromLatin1(teamRole);
            u.teamName = QString::fromUtf8(teamName);
        }
        AuthState s;
        s.token = QStringLiteral("tok");
        s.user = u;
        holder<AuthController>().setState(s);
    }
    // Copies the user now signed in and changes the approval alone, so a recheck does not alter
    // the id, e-mail or team by accident. It needs a signed-in user: state().user is dereferenced
    // unchecked.
    Json meAnswer(bool approved) {
        Json u = holder<AuthController>().state().user->toJson();
        u["approved"] = approved;
        return Json{{"user", u}};
    }

    // Opens the screen with these accounts and this Steam set-up answer, and waits for both reads.
    void open(const Json& accounts, const Json& steam = Json{{"stage", "none"}}, QSize size = {1280, 720}) {
        // The answers are set before the screen exists, so that its first reads already find them.
        // A test that wants something else later replaces an answer after open() returns.
        _server->answerJson("GET", "/accounts", accounts);
        _server->answerJson("GET", "/steam-setup", steam);
        _server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 24}});
        _server->answerJson("GET", "/auth/me", meAnswer(false));
        _screen = new PendingApprovalScreen(_f->context(_nav));
        _nav->push(_screen, QStringLiteral("PendingApprovalScreen"));
        _host->resize(size);
        _host->show();
        QTRY_VERIFY(_server->count("GET", "/steam-setup") >= 1);
        // At least one, not exactly one: with a short recheck interval a further read may already
        // have come in while the screen was opening.
        QTRY_VERIFY(_server->count("GET", "/accounts") >= 1);
        // A counted request has only reached the server. The loading flag drops once the answer
        // has been taken in, and the cards depend on that.
        QTRY_VERIFY(!_f->scope->get<AccountsHolder>().state().loading);
        QVERIFY(test::passTimersDueWithin(20));  // what the loads queued for the next turns has run
    }
    // Returns the first widget of this type and name that is not hidden inside _host, or null.
    // Hidden ones count as missing, so tests use !find(...) to say a control is not offered. Being
    // scrolled out of view is not being hidden: such a widget is still found.
    template <class T = QWidget>
    T* find(const QString& name) {
        for (T* w : _host->findChildren<T*>(name)) {
            if (w->isVisibleTo(_host.get())) return w;
        }
        return nullptr;
    }
    // Returns void because QVERIFY2 leaves the function with a bare return when the widget is
    // missing. That ends click() and marks the test failed, but the caller's next line still runs.
    void click(const QString& name) {
        QWidget* w = find(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Leaves out cards that are in the tree but hidden, so the size is the number of cards the
    // user is offered.
    QList<PendingAccountCard*> cards() {
        QList<PendingAccountCard*> out;
        for (auto* c : _host->findChildren<PendingAccountCard*>())
            if (c->isVisibleTo(_host.get())) out << c;
        return out;
    }
    // Walks the requests from the newest back, so after a repeat it gives the latest one. With no
    // match it gives an empty request; callers wait for the count first, so that the body they
    // read is real.
    RecordedRequest recorded(const QByteArray& method, const QString& path) {
        for (auto it = _server->requests().rbegin(); it != _server->requests().rend(); ++it)
            if (it->method == method && it->path == path) return *it;
        return {};
    }
    PendingStepRow* step(int n) { return find<PendingStepRow>(QStringLiteral("pending-step-%1").arg(n)); }

private Q_SLOTS:
    // Static settings made once for the whole run; cleanup() does not undo them. The reporter
    // drops the exceptions it is given, as many rows provoke errors on purpose.
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        WsClient::setTimeScaleForTests(1000);
        useBundledFontsOnly();
    }
    // The order matters: the server must be listening before its address is stored, and the user
    // must be signed in before open(), because meAnswer() builds on that user.
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        signIn();
        _host = std::make_unique<QWidget>();
        AppTheme::dark().applyTo(_host.get());
        _nav = new Navigator(_host.get());
        auto* l = new QVBoxLayout(_host.get());
        // Without margins the navigator fills _host, so the size given to open() is the size the
        // screen gets.
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(_nav);
        // Dialogs are looked up with find(), which searches under _host, so overlays have to be
        // placed in that same widget.
        OverlayHost::set(_host.get());
        _opened.clear();
        // Records the address instead of starting a browser, and returns true to say it was
        // opened. browserThatCannotOpenShowsTheAddress() swaps in one that returns false.
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url.toString();
            return true;
        });
        // The interval is static. Putting it back here keeps the 300 or 1000 ms of one test from
        // making extra requests in the next.
        PendingApprovalScreen::setRecheckMsForTests(PendingApprovalScreen::kRecheckMs);
    }
    // Goes from the users to what they use: the notice and the overlay host are let go while _host
    // still exists, then the widgets die, then the scope they read from, and the server last.
    void cleanup() {
        Notices::hide();
        OverlayHost::set(nullptr);
        _host.reset();
        // The hooks set by importMaFile() hold references to its local variables and the opener
        // holds this, so they are cleared before another row can call them.
        FilePicker::setPickerForTests({});
        SystemBrowser::setOpener({});
        setFailureSink({});
        _f.reset();
        _server.reset();
    }

    // ---- the steps, the hero and the buttons over account fixtures ----
    void steps_data() {
        // done is the number of finished steps out of four, and allIn means that nothing is left
        // for the user but to wait. The accounts column is a QByteArray and needs the explicit
        // type; a bare literal such as "none" is stored as a QString.
        QTest::addColumn<QByteArray>("accounts");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("done");
        QTest::addColumn<bool>("allIn");
        QTest::addColumn<bool>("step1Tappable");
        QTest::addColumn<bool>("connectSteam");
        QTest::addColumn<bool>("addRaised");
        QTest::addColumn<int>("cardCount");
        QTest::newRow("nothing yet") << QByteArray("[]") << "none" << 0 << false << true << true << false << 0;
        // A Steam session finishes step 1 without any account. The next thing to do is then to add
        // one, so the connect button goes and the add button is raised.
        QTest::newRow("session only, no account") << QByteArray("[]") << "session_only" << 1 << false << false << false
                                                  << true << 0;
        QTest::newRow("guard ready, no account") << QByteArray("[]") << "guard_ready" << 1 << false << false << false
                                                 << true << 0;
        // This stage does not finish step 1: the row expects the same as "nothing yet".
        QTest::newRow("signed in only") << QByteArray("[]") << "signed_in" << 0 << false << true << true << false << 0;
        // All is in at 2 of 4, with step 1 still open and tappable: an account with a password
        // that was not refused is enough, and Steam is not required.
        QTest::newRow("usable password, no Steam")
            << QByteArray(R"([{"hasPayPassword":true}])") << "none" << 2 << true << true << false << false << 1;
        // A refused password no longer counts, so the 2 of the row above falls to 1. The account
        // itself still counts and keeps its card.
        QTest::newRow("refused password")
            << QByteArray(R"([{"hasPayPassword":true,"payPasswordCheckStatus":"failed"}])") << "none" << 1 << false << true
            << false << false << 1;
        // An account held as a viewer brings no card and finishes no step, even with a password
        // and Steam Guard: the row expects what an empty list gives.
        QTest::newRow("viewer accounts only")
            << QByteArray(R"([{"role":"viewer","hasPayPassword":true,"steamGuardEnabled":true}])") << "none" << 0 << false
            << true << true << false << 0;
        // Step 1 is done although the set-up stage is none, because the accounts themselves have
        // Steam. That makes 3, the highest count these rows reach, since step 4 stays open.
        QTest::newRow("all three")
            << QByteArray(R"([{"hasPayPassword":true,"steamGuardEnabled":true},{"hasSteamSession":true}])") << "none" << 3
            << true << false << false << false << 2;
    }
    void steps() {
        QFETCH(QByteArray, accounts);
        QFETCH(QString, stage);
        QFETCH(int, done);
        QFETCH(bool, allIn);
        QFETCH(bool, step1Tappable);
        QFETCH(bool, connectSteam);
        QFETCH(bool, addRaised);
        QFETCH(int, cardCount);
        open(accountsOf(accounts), Json{{"stage", stage.toStdString()}});
        // Waits here, as the progress follows the answers. The widgets checked below are built
        // from the same state.
        QTRY_COMPARE(_screen->progress().stepsDone, done);
        QCOMPARE(find<QLabel>("pending-count")->text(), QString("%1 / 4").arg(done));
        QCOMPARE(find<PendingHero>("pending-hero")->iconName(),
                 allIn ? QString("hourglass_top") : QString("rocket_launch"));
        QCOMPARE(find("pending-steps-all-in") != nullptr, allIn);
        QCOMPARE(find("pending-steps") != nullptr, !allIn);
        // Step 1 is either done or tappable, never both in these rows, so one column serves both
        // checks.
        QCOMPARE(step(1)->isDone(), !step1Tappable);
        QCOMPARE(step(1)->isTappable(), step1Tappable);
        for (int n : {2, 3, 4}) QVERIFY(!step(n)->isTappable());
        // Step 4 is the approval, which this user does not have yet. Hence the text goes no
        // further than "3 / 4".
        QVERIFY(!step(4)->isDone());
        // findChild() ignores visibility, so outside the all-in state the note must not exist at
        // all, not merely be hidden.
        QCOMPARE(step(4)->findChild<QLabel*>("pending-step-note") != nullptr, allIn);
        QCOMPARE(find("pending-connect-steam") != nullptr, connectSteam);
        QCOMPARE(find<KitButton>("pending-add-account")->kind(), addRaised ? ButtonKind::raised : ButtonKind::outlined);
        QCOMPARE(cards().size(), cardCount);
        // The code card follows the set-up stage alone. In the "all three" row the accounts have
        // Steam, yet the stage is none and no card is expected.
        QCOMPARE(find<SteamGuardCodeCard>("steam-guard-code-card") != nullptr, stage == "session_only" || stage == "guard_ready");
        QVERIFY(find("pending-support"));
        QVERIFY(!find("pending-team-door"));
    }

    // ---- the account card ----
    void card_data() {
        // shown and hidden hold object names that find() must and must not return. A name in
        // neither list is not checked, so a new control does not break a row until it is added
        // here.
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("nothing set")
            << QByteArray("{}")
            << QStringList{"badge-pay-missing", "badge-steam-missing", "account-set-pay-password", "account-steam-login",
                           "account-import-mafile", "account-steam-openid"}
            << QStringList{"account-pay-note", "account-check-pay-password", "account-steam-bound-note",
                           "account-change-pay-password"};
        // A saved but refused password still gets the "missing" badge, while the button offers a
        // change and not a first entry. The note and the check button stay as long as the password
        // is not verified.
        QTest::newRow("refused, not verified")
            << QByteArray(R"({"hasPayPassword":true,"payPasswordCheckStatus":"failed"})")
            << QStringList{"badge-pay-missing", "account-change-pay-password", "account-pay-note",
                           "account-check-pay-password"}
            << QStringList{"account-set-pay-password", "badge-pay-ok"};
        QTest::newRow("verified") << QByteArray(R"({"hasPayPassword":true,"payPasswordVerified":true})")
                                  << QStringList{"badge-pay-ok", "account-change-pay-password"}
                                  << QStringList{"account-pay-note", "account-check-pay-password"};
        // A session is enough for the good Steam badge, and it takes away all the ways to sign in.
        QTest::newRow("session alone") << QByteArray(R"({"hasSteamSession":true})") << QStringList{"badge-steam-ok"}
                                       << QStringList{"account-steam-login", "account-import-mafile",
                                                      "account-steam-openid", "account-steam-bound-note"};
        // A bound Steam id removes just the OpenID button, since that step is done. Sign-in and
        // mafile import stay, with a note beside them.
        QTest::newRow("bound, not ready")
            << QByteArray(R"({"steamIdBound":true})")
            << QStringList{"account-steam-login", "account-import-mafile", "account-steam-bound-note"}
            << QStringList{"account-steam-openid"};
    }
    void card() {
        QFETCH(QByteArray, fields);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        open(accountsOf("[" + fields + "]"));
        // With exactly one card, a name found below can belong to no other card.
        QCOMPARE(cards().size(), 1);
        for (const QString& name : shown) QVERIFY2(find(name), qPrintable(name));
        for (const QString& name : hidden) QVERIFY2(!find(name), qPrintable(name));
    }

    void waitingNoteFallsBackToTheOwnText() {
        open(accountsOf(R"([{"hasPayPassword":true},{"hasPayPassword":true,"payPasswordCheckNote":"Ждём денег на балансе"}])"));
        // Both cards use the same object name for the note, and find() would stop at the first, so
        // all of them are collected. The account without payPasswordCheckNote must show the
        // screen's own sentence, the other one the server's text unchanged.
        const auto notes = _host->findChildren<QLabel*>("account-pay-note");
        QStringList texts;
        for (auto* n : notes) texts << n->text();
        QVERIFY(texts.contains("Платёжный пароль сохранён, проверка пройдёт позже"));
        QVERIFY(texts.contains("Ждём денег на балансе"));
    }

    void teamDoorComesFirst() {
        // Must come before open(): the screen is built from this user, and the /auth/me answer is
        // made from it as well.
        signIn("member", "Rivud");
        open(accountsOf("[]"));
        QWidget* door = find("pending-team-door");
        QVERIFY(door);
        // Each position is relative to the widget's own parent, so both are mapped into _host
        // before comparing. A smaller y is higher on the page.
        QVERIFY(door->mapTo(_host.get(), QPoint()).y() < find("pending-hero")->mapTo(_host.get(), QPoint()).y());
        click("pending-open-team");
        QCOMPARE(_nav->top()->name, QString("TeamScreen"));
    }

    void tradeHold_data() {
        QTest::addColumn<QString>("hold");
        QTest::addColumn<bool>("shown");
        QTest::newRow("readable") << "2026-12-29T21:00:00Z" << true;
        // Text that is not an ISO time leaves the banner out and is not shown raw.
        QTest::newRow("unreadable") << "через неделю" << false;
    }
    void tradeHold() {
        QFETCH(QString, hold);
        QFETCH(bool, shown);
        open(accountsOf("[]"), Json{{"stage", "guard_ready"}, {"tradeHoldUntil", hold.toStdString()}});
        auto* banner = find<TradeHoldBanner>("trade-hold-banner");
        QCOMPARE(banner != nullptr, shown);
        if (banner) {
            // The expected day comes from the banner's own dayText(), so this checks that the
            // title ends with the day and not how a day is written. The unreadable row has no
            // banner and does not get here, so the parsed time is dereferenced for the readable
            // one alone.
            const QString day = TradeHoldBanner::dayText(*parseIsoTime(hold));
            QVERIFY(find<QLabel>("trade-hold-title")->text().endsWith(day));
        }
    }

    void accountsChangedElsewhereReshapeTheScreen() {
        open(accountsOf("[]"));
        QCOMPARE(_screen->progress().stepsDone, 0);
        _server->answerJson("GET", "/accounts", accountsOf(R"([{"hasPayPassword":true}])"));
        // Loads through the shared accounts controller and not through the screen, as another page
        // would. The screen has to notice the new state by itself: one account with a password
        // makes 2 steps.
        QVERIFY(settle(_f->scope->get<AccountsHolder>().controller().load()).ok());
        QTRY_COMPARE(cards().size(), 1);
        // The count is rebuilt with the cards; under a slow run it may not stand yet.
        const auto countText = [this] {
            auto* count = find<QLabel>("pending-count");
            return count ? count->text() : QString();
        };
        QTRY_COMPARE(countText(), QString("2 / 4"));
    }

    // ---- the recheck ----
    void recheckComesAfterTheIntervalAndFindsTheApproval() {
        // Set before open(), so the screen starts its timer with this interval; the check below
        // confirms that it did.
        PendingApprovalScreen::setRecheckMsForTests(1000);
        open(accountsOf("[]"));
        QCOMPARE(_screen->recheckInterval(), 1000);
        QCOMPARE(_server->count("GET", "/auth/me"), 0);  // nothing asks at once
        // open() had set an unapproved answer. Changing it now means the approval can reach the
        // app only through a recheck.
        _server->answerJson("GET", "/auth/me", meAnswer(true));
        QTRY_COMPARE(_server->count("GET", "/auth/me"), 1);
        QTRY_VERIFY(holder<AuthController>().state().user->approved);
        // The first read belongs to the opening, the second follows the successful recheck.
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        QTRY_COMPARE(_server->count("GET", "/steam-setup"), 1);  // the recheck does not repeat it
    }

    void checksNeverOverlap() {
        PendingApprovalScreen::setRecheckMsForTests(300);
        open(accountsOf("[]"));
        // No check under way (a loaded machine may have ticked during the opening), then the next
        // one is held until the test lets it go, however long that machine takes.
        QTRY_VERIFY(!_screen->isChecking());
        const Reply notYet = Reply::json(meAnswer(false));
        // The next check gets the held answer and stays under way until release("slow"); the one
        // after it is answered at once.
        _server->answerSequence("GET", "/auth/me", {notYet.held("slow"), notYet});
        // Taken as a base because ticks during the opening may already have counted; the checks
        // below ask for exactly one more.
        const int before = _server->count("GET", "/auth/me");
        QTRY_COMPARE(_server->count("GET", "/auth/me"), before + 1);  // the timer's silent check, now slow
        QTRY_COMPARE(_server->heldCount("slow"), 1);
        QVERIFY(_screen->isChecking());
        QVERIFY(!find("pending-check-icon")->isEnabled());
        QVERIFY(find<KitButton>("pending-check")->isBusy());
        // Both presses must be dropped while the check is under way, as must the timer ticks at
        // about 300 and 600 ms. Any of them getting through would raise the count above before +
        // 1.
        click("pending-check");
        click("pending-check-icon");
        QVERIFY(test::passTimersDueWithin(700));  // two 300 ms ticks pass meanwhile
        QTRY_COMPARE(_server->count("GET", "/auth/me"), before + 1);
        QCOMPARE(_server->release("slow"), 1);
        QTRY_VERIFY(!_screen->isChecking());
    }

    void noticeOnlyForAPressedCheck() {
        open(accountsOf("[]"));
        _server->answerJson("GET", "/auth/me", Json{{"error", "busy"}, {"message", "Сервер занят, повторите позже"}}, 500);
        // The argument true makes the check silent. It still ends well although the server
        // answered 500, because the screen handles the failure itself; the same failure after a
        // press shows the server's message.
        QVERIFY(settle(_screen->check(true)).ok());
        QVERIFY(Notices::currentText().isEmpty());
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);  // not reloaded after a failed refresh
        click("pending-check");
        QTRY_VERIFY(!_screen->isChecking());
        QTRY_COMPARE(Notices::currentText(), QString("Сервер занят, повторите позже"));
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
    }

    // ---- set-up actions ----
    void payPasswordIsSavedTrimmed() {
        open(accountsOf("[{}]"));
        // The note inside "check" is the text that must turn up in the notice after saving.
        _server->answerJson("POST", "/accounts/acc-1/pay-password",
                            Json{{"check", Json{{"status", "pending"}, {"note", "Проверим переводом 1 ₽"}}}});
        click("account-set-pay-password");
        auto* field = find<TextField>("pay-password-field");
        QVERIFY(field);
        QCOMPARE(field->edit()->echoMode(), QLineEdit::Password);
        // Blanks at the ends are cut and the one inside is kept: "  tajna 7 " is sent as "tajna
        // 7".
        QTest::keyClicks(field->edit(), "  tajna 7 ");
        click("pay-password-save");
        QTRY_COMPARE(_server->count("POST", "/accounts/acc-1/pay-password"), 1);
        QCOMPARE(toQString(recorded("POST", "/accounts/acc-1/pay-password").json()["payPassword"]), QString("tajna 7"));
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        QCOMPARE(Notices::currentText(), QString("Проверим переводом 1 ₽"));
    }

    void payPasswordNotSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        // Blanks trim down to nothing, so Save then acts like Cancel: the dialog closes and no
        // request leaves.
        QTest::newRow("blanks only") << "    " << "pay-password-save";
        QTest::newRow("cancelled") << "secret" << "pay-password-cancel";
    }
    void payPasswordNotSent() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        open(accountsOf("[{}]"));
        click("account-set-pay-password");
        QTest::keyClicks(find<TextField>("pay-password-field")->edit(), typed);
        click(button);
        QTRY_VERIFY(!find("pay-password-dialog"));
        // Lets requests already started arrive first; a count of 0 taken straight after the click
        // would prove nothing.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_server->count("POST", "/accounts/acc-1/pay-password"), 0);
    }

    void payPasswordSavedWithoutACheckShowsNothing() {
        open(accountsOf("[{}]"));
        // An answer without "check" has no note to show, so no notice appears, but the accounts
        // are reloaded all the same.
        _server->answerJson("POST", "/accounts/acc-1/pay-password", Json::object());
        click("account-set-pay-password");
        QTest::keyClicks(find<TextField>("pay-password-field")->edit(), "secret");
        QTest::keyClick(find<TextField>("pay-password-field")->edit(), Qt::Key_Return);  // Enter saves
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        QVERIFY(Notices::currentText().isEmpty());
    }

    void checkPayPassword_data() {
        QTest::addColumn<bool>("fails");
        // Both rows end in a notice, the note on success and the server's message on a 502. Only
        // the success reloads the accounts, which makes 2 reads against 1.
        QTest::newRow("answered") << false;
        QTest::newRow("refused") << true;
    }
    void checkPayPassword() {
        QFETCH(bool, fails);
        open(accountsOf(R"([{"hasPayPassword":true}])"));
        if (fails)
            _server->answerJson("POST", "/accounts/acc-1/pay-password/check",
                                Json{{"error", "x"}, {"message", "Маркет не ответил, повторите позже"}}, 502);
        else
            _server->answerJson("POST", "/accounts/acc-1/pay-password/check",
                                Json{{"status", "verified"}, {"verified", true}, {"note", "Пароль подтверждён"}});
        click("account-check-pay-password");
        QTRY_COMPARE(_server->count("POST", "/accounts/acc-1/pay-password/check"), 1);
        QTRY_COMPARE(Notices::currentText(),
                     fails ? QString("Маркет не ответил, повторите позже") : QString("Пароль подтверждён"));
        // The notice shows once the answer was handled: a failed check has reloaded nothing by then.
        if (!fails) QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        QTRY_COMPARE(_server->count("GET", "/accounts"), fails ? 1 : 2);
    }

    void importMaFile_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: the dialog is cancelled
        QTest::addColumn<bool>("sent");
        QTest::newRow("text file") << QByteArray("{\"account_name\":\"алексей\"}") << true;
        QTest::newRow("cancelled") << QByteArray() << false;
        // The length is given because the third byte is zero and would otherwise end the string
        // after two. The byte 0xff cannot occur in UTF-8, so the text is refused before anything
        // is sent.
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\x00\x41", 4) << false;
    }
    void importMaFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sent);
        // The file is written even in the cancelled row, where the picker returns no path and so
        // it is not read.
        const QString path = _tmp.filePath("alexey.maFile");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const bool cancel = bytes.isEmpty();
        bool asked = false;
        FilePicker::setPickerForTests([path, cancel, &asked] {
            asked = true;
            return picked(cancel ? std::nullopt : std::optional(path));
        });
        int faults = 0;
        setFailureSink([&faults](std::exception_ptr, const QString&) { ++faults; });
        open(accountsOf("[{}]"));
        _server->answer("POST", "/accounts/acc-1/steam-guard/import", Reply::empty(204));
        click("account-import-mafile");
        // A file that is not sent is refused as soon as the picker answers.
        if (sent) QTRY_COMPARE(_server->count("POST", "/accounts/acc-1/steam-guard/import"), 1);
        else QTRY_VERIFY(asked);
        QTRY_COMPARE(_server->count("POST", "/accounts/acc-1/steam-guard/import"), sent ? 1 : 0);
        if (sent) {
            // The content travels as text inside JSON, and the Cyrillic name shows that it arrives
            // unchanged.
            QCOMPARE(toQString(recorded("POST", "/accounts/acc-1/steam-guard/import").json()["mafileContent"]), QString::fromUtf8(bytes));
            QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        }
        QVERIFY(Notices::currentText().isEmpty());
        // Sent gives 0, cancelled gives 0, and the unreadable file gives 1.
        QCOMPARE(faults, !cancel && !sent ? 1 : 0);  // a broken file is an error of the app, not a notice
    }

    void importMaFileFailureIsANotice() {
        const QString path = _tmp.filePath("x.maFile");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}");
        f.close();
        FilePicker::setPickerForTests([path] { return picked(path); });
        open(accountsOf("[{}]"));
        // An empty 500 carries no message, so the notice falls back to the screen's own sentence.
        // A failed import does not reload the accounts.
        _server->answer("POST", "/accounts/acc-1/steam-guard/import", Reply::empty(500));
        click("account-import-mafile");
        QTRY_COMPARE(Notices::currentText(), QString("Не удалось импортировать mafile"));
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
    }

    void steamOpenId_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://steamcommunity.com/openid/login?x=1" << true;
        QTest::newRow("http") << "http://steamcommunity.com/openid/login" << false;
        QTest::newRow("no host") << "https:///login" << false;
    }
    void steamOpenId() {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        open(accountsOf("[{}]"));
        _server->answerJson("POST", "/steam/openid/start", Json{{"url", url.toStdString()}});
        click("account-steam-openid");
        QTRY_COMPARE(_server->count("POST", "/steam/openid/start"), 1);
        // The answer is taken: the page opened, or its address said in a notice.
        QTRY_VERIFY(!_opened.isEmpty() || !Notices::currentText().isEmpty());
        QCOMPARE(_opened, opened ? QStringList{url} : QStringList{});
        QCOMPARE(Notices::currentText(), opened ? QString() : url);
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);  // nothing reloaded
    }

    void browserThatCannotOpenShowsTheAddress() {
        // An opener that returns false leads to the same notice as a refused address, so the user
        // can still copy it by hand.
        SystemBrowser::setOpener([](const QUrl&) { return false; });
        open(accountsOf("[{}]"));
        _server->answerJson("POST", "/steam/openid/start", Json{{"url", "https://steamcommunity.com/openid/login"}});
        click("account-steam-openid");
        QTRY_COMPARE(Notices::currentText(), QString("https://steamcommunity.com/openid/login"));
    }

    void deleteAccount_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("deleted") << 204 << true;
        QTest::newRow("refused") << 409 << true;
        QTest::newRow("cancelled") << 204 << false;
    }
    void deleteAccount() {
        QFETCH(int, status);
        QFETCH(bool, confirm);
        open(accountsOf("[{}]"));
        if (status == 204) _server->answer("DELETE", "/accounts/acc-1", Reply::empty(204));
        else _server->answerJson("DELETE", "/accounts/acc-1", Json{{"message", "Сначала выведите деньги с аккаунта"}}, status);
        // Emptied after the opening, so the card can vanish only through a reload. That is why the
        // refused row also ends with no cards: it shows that the reload after a 409 reached the
        // screen.
        _server->answerJson("GET", "/accounts", Json{{"accounts", Json::array()}});
        click("account-delete");
        QVERIFY(find("delete-account-dialog"));
        click(confirm ? "delete-account-confirm" : "delete-account-cancel");
        if (!confirm) {
            QVERIFY(test::passRequestsUnderWay());
            QCOMPARE(_server->count("DELETE", "/accounts/acc-1"), 0);
            return;
        }
        QTRY_COMPARE(_server->count("DELETE", "/accounts/acc-1"), 1);
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);  // reloaded either way
        if (status != 204) QCOMPARE(Notices::currentText(), QString("Сначала выведите деньги с аккаунта"));
        QTRY_COMPARE(cards().size(), 0);
    }

    void pagesReloadWhenClosed_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("pageReads");  // the page reads the Steam setup itself once open
        QTest::addColumn<bool>("steamRead");  // the approval wait reads it again once the page closes
        // Reads of /steam-setup add up from three places: 1 at the opening, 1 more if the page
        // reads it, 1 more after closing if steamRead is set. Connect Steam thus goes 2 then 3,
        // add account stays at 2, and password sign-in stays at 1.
        QTest::newRow("password sign-in") << "account-steam-login" << "EnableSteamGuardScreen" << false << false;
        QTest::newRow("add account") << "pending-add-account" << "SetupWizardScreen" << true << false;
        QTest::newRow("connect Steam") << "pending-connect-steam" << "SteamFirstScreen" << true << true;
        QTest::newRow("step 1") << "pending-step-1" << "SteamFirstScreen" << true << true;
    }
    void pagesReloadWhenClosed() {
        QFETCH(QString, control);
        QFETCH(QString, page);
        QFETCH(bool, pageReads);
        QFETCH(bool, steamRead);
        // The sign-in button sits on an account card, while the connect button is offered only
        // without accounts, so the list follows the control.
        open(control == "account-steam-login" ? accountsOf("[{}]") : accountsOf("[]"));
        click(control);
        QTRY_COMPARE(_nav->top()->name, page);
        if (page == "EnableSteamGuardScreen") {
            auto* s = qobject_cast<EnableSteamGuardScreen*>(_nav->top()->page.data());
            // The card must hand over its own account and ask for a session only.
            QVERIFY(s->sessionOnly());
            QCOMPARE(s->accountId(), QString("acc-1"));
        }
        // Gives the opened page's own reads time to arrive. The accounts must still stand at 1
        // here, because the reload belongs to closing the page.
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
        const int opened = pageReads ? 2 : 1;
        QTRY_COMPARE(_server->count("GET", "/steam-setup"), opened);
        QVERIFY(_nav->pop());
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        QTRY_COMPARE(_server->count("GET", "/steam-setup"), opened + (steamRead ? 1 : 0));
    }

    void guideAndSupportOpenPages() {
        open(accountsOf("[]"));
        click("pending-full-guide");
        QCOMPARE(_nav->top()->name, QString("GuideScreen"));
        // Brings the approval screen back on top, so the next click finds its control there.
        _nav->pop();
        click("pending-guide-icon");
        QCOMPARE(_nav->top()->name, QString("GuideScreen"));
        _nav->pop();
        click("pending-support");
        QCOMPARE(_nav->top()->name, QString("SupportScreen"));
    }

    void signOut() {
        open(accountsOf("[]"));
        _server->answerJson("POST", "/auth/logout", Json::object());
        click("pending-logout");
        // The logout is answered later, so the test waits for the token to go from the shared auth
        // state.
        QTRY_VERIFY(!holder<AuthController>().state().token);
    }

    // ---- how it looks ----
    void render_data() {
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("team");
        // Two looks, two widths and three counts make 12 rows, and a team row for each look and
        // width adds 4, so 16. The tags, such as dark-1280-0 or light-420-team, become the file
        // names of the pictures.
        for (const char* look : {"dark", "light"}) {
            for (int width : {1280, 420}) {
                for (int count : {0, 1, 3}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(look).arg(width).arg(count)))
                        << look << width << count << false;
                }
                QTest::newRow(qPrintable(QStringLiteral("%1-%2-team").arg(look).arg(width))) << look << width << 1 << true;
            }
        }
    }
    void render() {
        QFETCH(QString, look);
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(bool, team);
        const AppTheme& theme = look == "light" ? AppTheme::light() : AppTheme::dark();
        // Replaces the dark theme from init(), and must come before open() so that the screen is
        // built in the right look.
        theme.applyTo(_host.get());
        if (team) signIn("member", "Rivud");
        const QByteArray fixtures[] = {
            R"({"label":"Основной RUB","hasPayPassword":true,"payPasswordVerified":true,"steamGuardEnabled":true})",
            R"({"label":"Долларовый","currency":"USD","hasPayPassword":true,"payPasswordCheckNote":"Проверим переводом 1 ₽, когда на балансе появятся свободные деньги"})",
            R"({"label":"Склад кейсов","steamIdBound":true,"hasPayPassword":true,"payPasswordCheckStatus":"failed"})"};
        QByteArray list = "[";
        // A single account uses entry 1, the one with the long note, to show how it wraps. Three
        // accounts use entries 0, 1 and 2, and none leaves "[]".
        for (int i = 0; i < count; ++i) list += (i ? "," : "") + fixtures[count == 1 ? 1 : i];
        list += "]";
        // The empty list is paired with a ready guard and a trade hold, so that the code card and
        // the hold banner get into a picture too.
        const Json steam = count == 0 ? Json{{"stage", "guard_ready"}, {"tradeHoldUntil", "2026-12-29T09:00:00Z"}}
                                      : Json{{"stage", "none"}};
        open(accountsOf(list), steam, {width, 720});
        QVERIFY(test::passRequestsUnderWay());  // the page's reads are in
        const QString dir = QString::fromUtf8(QUANDREL_BUNDLE_DIR) + "/../pending-shots";
        QDir().mkpath(dir);
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        QVERIFY(test::savePng(_host->grab(), dir + "/" + name + ".png"));
        // the whole column, scrolled out
        auto* body = find("pending-body");
        QVERIFY(body);
        QVERIFY(test::savePng(body->grab(), dir + "/" + name + "-full.png"));
        // The one check on layout here: at a width of 1280 the column must stay at 640 or less.
        // The pictures are saved but not compared with anything.
        QVERIFY(body->width() <= 640);
    }

    // A notice (the secure store's fallback, a failed action) must leave the cards' actions
    // pressable while it shows: it stands above every control it would cover.
    void noticeLeavesTheCardsActionsFree_data() {
        QTest::addColumn<int>("scrollTo");
        QTest::newRow("top") << 0;
        // Far more than the page can scroll; the scroll bar cuts it to its maximum, which is the
        // bottom.
        QTest::newRow("bottom") << 100000;
    }
    void noticeLeavesTheCardsActionsFree() {
        QFETCH(int, scrollTo);
        open(accountsOf(R"([{"hasPayPassword":false},{"hasPayPassword":true}])"), Json{{"stage", "none"}}, {420, 640});
        auto* scroll = find<QScrollArea>(QStringLiteral("pending-scroll"));
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scrollTo);
        // Lets the scrolling and layout take effect before the notice appears and the positions
        // are measured.
        QCoreApplication::processEvents();
        Notices::show(QStringLiteral("Хранилище ключей недоступно — вход запомнен только до закрытия приложения"));
        QWidget* bar = _host->findChild<QWidget*>(QStringLiteral("NoticeBar"));
        QVERIFY(bar && bar->isVisible());
        int covered = 0;
        for (QAbstractButton* b : _host->findChildren<QAbstractButton*>()) {
            // Leaves out hidden buttons, those on the notice itself and those scrolled wholly out
            // of view, as none of them can be covered.
            if (!b->isVisible() || bar->isAncestorOf(b) || b->visibleRegion().isEmpty()) continue;
            // A button half scrolled out counts only with its part on view. That part is then
            // mapped into _host, as the bar's geometry is relative to its parent, so the
            // comparison needs the bar's parent to share _host's origin.
            const QRect seen = b->visibleRegion().boundingRect();
            const QRect r(b->mapTo(_host.get(), seen.topLeft()), seen.size());
            if (r.intersects(bar->geometry())) ++covered;
        }
        QCOMPARE(covered, 0);
        QVERIFY(test::savePng(_host->grab(), galleryDir("entry-gallery") + QStringLiteral("/pending-notice-%1.png").arg(scrollTo)));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp; without it
// the meta-object and the slots that Qt Test calls would be missing at link time.
QUANDREL_TEST(TstPendingApprovalScreen);
#include "tst_pending_approval_screen.moc"
