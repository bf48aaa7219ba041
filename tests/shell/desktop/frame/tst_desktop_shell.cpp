/*
 * Opens the desk shell on a fake server that records each request, then checks what the shell
 * sends, stores in the preferences and shows as notices, windows or conversation entries. The
 * fixture is begun and ended around each test run, so stored values and server answers have to be
 * put in place between its begin and the call that opens the shell. Outcomes that should come are
 * polled with the QTRY macros; for outcomes that should not come, a test first lets the due timers
 * or the requests under way pass and then compares counts. Timings are shortened before the shell
 * opens, and many checks rest on exact counts of account reads, so one more read at start would
 * shift them.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "async_test.h"
#include "desk_fixture.h"
#include "network_wait.h"
#include "services/api_exception.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/desktop/frame/pin_store.h"
#include "shell/desktop/frame/taskbar.h"
#include "l10n/section_texts.h"
#include "shell/core/shell_controller.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "state/dorudod_ask.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace std::chrono_literals;
using test::Reply;

namespace {
// The error code is the same for every caller and only the message varies; the HTTP status is
// chosen where the body is served, 409 in the refused command's test.
Json refusal(const char* message) {
    Json body = Json::object();
    body["error"] = "forbidden";
    body["message"] = message;
    return body;
}
}  // namespace

// All tests share this one fixture object, so whatever a test changes has to be undone by the
// fixture's end, not by the destructor of a local.
class TstDesktopShell final : public QObject {
    Q_OBJECT

    test::DeskFixture _d;
    // Asks the fixture at every call, so a test that ends and begins the fixture again midway goes
    // on with the preferences of the new run.
    Preferences& prefs() { return _d.prefs(); }
    // The total the server has recorded so far. Most tests first wait for it to reach 1, the read
    // of the start, so that later reads can be told from that one.
    int accountsReads() { return _d.server->count("GET", "/accounts"); }
    // The read count once reads already sent have arrived (-1 when one never ends).
    int settledAccountsReads() { return test::passRequestsUnderWay() ? accountsReads() : -1; }

private Q_SLOTS:
    // Qt Test calls this once, ahead of the first init().
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // Runs before each test function and before each data row, so rows do not see each other's
    // preferences or requests.
    void init() { _d.begin(); }
    void cleanup() { _d.end(); }

    // ---- start and end ----
    void startRunsItsStepsThenTheQueuedOnes() {
        // Both values are stored before the shell opens, because its queued start steps are what
        // read the pins and drop the old layout.
        prefs().setStringList("pins.u1", {"продажи за неделю"});
        prefs().setString("shell.layout.v1.u1", R"({"split":0.5,"layout":"auto","windows":[]})");
        DesktopShell* shell = _d.open();
        // At once: the hook, the governor, the live store and the account timer.
        QVERIFY(DorudodAsk::attached());
        QVERIFY(shell->live() && shell->live()->timerRunning());
        QVERIFY(shell->statusTimerRunning());
        // Queued: the pins, chat-only mode, the restore and load, the hint.
        QVERIFY(shell->pins().isEmpty());
        // This and the check above hold only while control has not gone back to the event loop
        // since open(). A QTRY or processEvents placed before them could let the queued steps run
        // and make both fail.
        QVERIFY(!_d.chatOnly().on());
        // The first wait, and with it the first turn of the event loop in which the queued steps
        // can run.
        QTRY_COMPARE(shell->pins().pins(), QStringList{"продажи за неделю"});
        QTRY_VERIFY(_d.chatOnly().on());
        // Under the desk design: the conversation is the desk, the old arrangement is gone,
        // and nothing was stored for the chat-only choice.
        QVERIFY(shell->oracleOpen());
        QTRY_VERIFY(!prefs().contains("shell.layout.v1.u1"));
        QVERIFY(!prefs().contains("chat.only.u1"));
        // Three stages of one load, each later than the one before: the request reaches the
        // server, the parsed answer reaches the holder, and the words are made from it. Of the two
        // accounts one is running, hence "1 ИЗ 2".
        QTRY_COMPARE(accountsReads(), 1);
        QTRY_COMPARE(int(_d.f->scope->get<AccountsHolder>().state().accounts.size()), 2);
        QTRY_COMPARE(shell->fleetWords(), QString("РАБОТАЮТ 1 ИЗ 2"));
        QVERIFY(shell->oracleView()->isVisible());
        QCOMPARE(shell->thread().entries().size(), 1);  // the greeting
    }

    // Takes the desk away while its timer is busy, then sets off everything a live shell would
    // react to and expects the count of reads to stand still.
    void disposalLeavesNothingRunning() {
        DesktopShell::setTimingsForTests(80ms, std::nullopt);
        DesktopShell* shell = _d.open();
        // One read belongs to the start, so a second shows that the 80 ms timer really ticks
        // before the desk is taken away.
        QTRY_VERIFY(accountsReads() >= 2);
        // A QPointer turns null when its object is deleted, so the check after the reset can ask
        // about the store without touching freed memory.
        QPointer<ShellLive> live = shell->live();
        _d.navigator.reset();  // the desk goes with its page stack
        QVERIFY(!_d.shell);
        QVERIFY(!DorudodAsk::attached());
        QVERIFY(!live);
        const int reads = settledAccountsReads();  // reads sent before the end may still arrive
        // Nothing answers the lifecycle, the chat-only switch or the ask hook any more.
        AppLifecycle::instance().report(LifecycleState::hidden);
        // Hidden and then resumed is the pair that makes a living shell restart its timers and
        // read the accounts afresh, so a listener left behind would show as an extra read.
        AppLifecycle::instance().report(LifecycleState::resumed);
        _d.chatOnly().set(false);
        DorudodAsk::ask(QStringLiteral("привет"));
        QVERIFY(test::passTimersDueWithin(250));  // several 80 ms status ticks would have fallen due
        QCOMPARE(settledAccountsReads(), reads);
    }

    // "opens" says whether the launcher comes up by itself, "stored" what the taught flag reads at
    // the end. In the last row the flag is true because the test itself set it beforehand.
    void hintOnlyOnceAndNotInChatOnlyMode_data() {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("taughtBefore");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("stored");
        QTest::newRow("desk design: chat-only is on, nothing stored") << false << false << false << false;
        QTest::newRow("first look, first run: opens and stores") << true << false << true << true;
        QTest::newRow("first look, taught already") << true << true << false << true;
    }
    void hintOnlyOnceAndNotInChatOnlyMode() {
        QFETCH(bool, current);
        QFETCH(bool, taughtBefore);
        QFETCH(bool, opens);
        QFETCH(bool, stored);
        // init() has already begun the fixture with no design named. The design is given to
        // begin(), so the row's choice needs the fixture ended and begun again.
        _d.end();
        _d.begin(current ? std::optional(ChatDesign::current) : std::nullopt);
        // The first argument is the interval of the account timer, the second the delay of the
        // hint; nullopt sets nothing for the timer here.
        DesktopShell::setTimingsForTests(std::nullopt, 30ms);
        if (taughtBefore) prefs().setBool("shell.taught", true);
        DesktopShell* shell = _d.open();
        if (opens) {
            QTRY_VERIFY(shell->launcherShown());  // a loaded machine fires the 30 ms hint late
        } else {
            // An absence cannot be polled for: the check would pass at once, before the hint was
            // due. So 120 ms, four times the delay, go by first.
            QVERIFY(test::passTimersDueWithin(120));  // the 30 ms hint would have fired
            QVERIFY(!shell->launcherShown());
        }
        QTRY_COMPARE(prefs().boolValue("shell.taught", false), stored);
    }

    // A window opened by the user during the delay takes the hint's place: the launcher stays
    // shut, yet the taught flag is stored as if the hint had been shown.
    void aWindowWithinTheWaitKeepsTheLauncherShut() {
        _d.end();
        _d.begin(ChatDesign::current);
        DesktopShell::setTimingsForTests(std::nullopt, 60ms);
        DesktopShell* shell = _d.open();
        // Gives the queued start steps, the hint among them, a turn before the window opens.
        QCoreApplication::processEvents();
        shell->openById(shell->allApps(), QStringLiteral("guide"));
        QVERIFY(test::passTimersDueWithin(150));  // the 60 ms hint would have fired
        QVERIFY(!shell->launcherShown());
        QVERIFY(prefs().boolValue("shell.taught", false));
    }

    // A change of language reaches the windows already open: their taskbar buttons take the
    // section's title in the new language, while a window its page renamed keeps that name.
    void openWindowsFollowALanguageSwitch() {
        _d.end();
        _d.begin(ChatDesign::current);
        // With the flag already set the hint does not open the launcher while the windows are
        // being compared.
        prefs().setBool(DesktopShell::kTaughtKey, true);
        DesktopShell* shell = _d.open(QSize(1600, 900));
        shell->openById(shell->allApps(), QStringLiteral("accounts"));
        shell->openById(shell->allApps(), QStringLiteral("sales"));
        QTRY_COMPARE(shell->controller().windows().size(), 2);
        // Windows are listed in the order they were opened. The pointers are kept over both
        // switches, so the test also relies on the windows being retitled in place, not made anew.
        ShellWindow* accounts = shell->controller().windows().at(0);
        ShellWindow* renamed = shell->controller().windows().at(1);
        renamed->setTitle(QStringLiteral("Своя страница"));
        // Asks for the taskbar and its buttons at every call, as the waiting check below repeats
        // it until the title appears. With no taskbar the list is empty and the wait simply goes
        // on.
        const auto titles = [shell] {
            QStringList out;
            if (Taskbar* bar = shell->taskbarSlot())
                for (TaskButton* b : bar->taskButtons()) out << b->titleText();
            return out;
        };
        // Ending on "ru" leaves the language that the Russian words expected by the other tests
        // need.
        for (const char* language : {"en", "ru"}) {
            AppLocalizations::setCurrentLanguage(QString::fromLatin1(language));
            // sendEvent delivers before it returns and does not take ownership, so the event can
            // live on the stack.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(shell, &change);
            // Looked up after the switch, so the expected title is already in the new language.
            const QString title = tx(section_texts::accountsTitle);
            QTRY_COMPARE(accounts->title(), title);
            QTRY_VERIFY2(titles().contains(title), qPrintable(titles().join(QStringLiteral(", "))));
            // Checked after the waits above, when the switch has demonstrably reached the other
            // window; checked earlier, an unchanged name would prove little.
            QCOMPARE(renamed->title(), QStringLiteral("Своя страница"));
        }
    }

    // ---- status kept by the classic home ----
    void restoredStatus_data() {
        // An empty overview or health text means that the key is not stored at all. Profit is in
        // minor units, so 150000 is 1500 roubles.
        QTest::addColumn<QString>("overview");
        QTest::addColumn<QString>("health");
        QTest::addColumn<qint64>("profit");  // -1: none
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("healthCount");  // -1: none
        QTest::newRow("profit without currency is roubles")
            << R"({"profitPerWeekMinor":150000})" << R"({"issues":[{},{}]})" << qint64(150000) << "RUB" << 2;
        QTest::newRow("no profit leaves it empty") << R"({"currency":"USD"})" << R"({"issues":[]})" << qint64(-1)
                                                   << "USD" << 0;
        // No list of issues gives no count, which differs from the empty list in the row above,
        // whose count is 0.
        QTest::newRow("health without issues: no count") << QString() << R"({"other":1})" << qint64(-1) << "RUB" << -1;
        // The overview is read before the health text, and a failure there stops the rest: the one
        // issue in the valid health text is not counted.
        QTest::newRow("overview that is not JSON ends the restore")
            << "не json {" << R"({"issues":[{}]})" << qint64(-1) << "RUB" << -1;
        QTest::newRow("a JSON list is not an object") << "[1,2]" << QString() << qint64(-1) << "RUB" << -1;
        // The same order from the other side: the profit of -20000 is already taken when the
        // health text fails, so it stays and only the count is missing.
        QTest::newRow("what came before a bad health text stays")
            << R"({"profitPerWeekMinor":-20000})" << "{{" << qint64(-20000) << "RUB" << -1;
    }
    void restoredStatus() {
        QFETCH(QString, overview);
        QFETCH(QString, health);
        QFETCH(qint64, profit);
        QFETCH(QString, currency);
        QFETCH(int, healthCount);
        if (!overview.isEmpty()) prefs().setString("home.overview.u1", overview);
        if (!health.isEmpty()) prefs().setString("home.health.u1", health);
        _d.server->answer("GET", "/accounts", Reply::hangUp());  // keep the live figures out of it
        DesktopShell* shell = _d.open();
        QTRY_COMPARE(accountsReads(), 1);  // the restore runs first, then the (unanswered) read
        // -1 stands for "no value" and works only while no row has a real profit of -1; the
        // negative row uses -20000.
        QCOMPARE(shell->figures().weekProfitMinor.value_or(-1), profit);
        // The expected text comes from the app's own formatter with the sign switched on, so this
        // checks the amount, the currency and the sign setting, not the formatter itself.
        MoneyStyle signedStyle;
        signedStyle.showSign = true;
        QCOMPARE(shell->figures().weekProfitText.value_or(QString()),
                 profit == -1 ? QString() : moneyText(profit, currency, signedStyle));
        QCOMPARE(shell->figures().weekCurrency, currency);
        QCOMPARE(shell->figures().healthCount.value_or(-1), healthCount);
    }

    // ---- lifecycle and the account timer ----
    void pausesAndResumesWithTheForeground() {
        // Walks one shell through the lifecycle states in turn. Only the return from hidden brings
        // a new read: one read from the start and one from the resume make 2, and the later
        // inactive adds none.
        DesktopShell* shell = _d.open();
        QTRY_COMPARE(accountsReads(), 1);
        auto& lifecycle = AppLifecycle::instance();
        lifecycle.report(LifecycleState::inactive);  // still in the foreground: nothing changes
        QVERIFY(shell->statusTimerRunning());
        QVERIFY(shell->live()->timerRunning());
        lifecycle.report(LifecycleState::hidden);
        QVERIFY(!shell->statusTimerRunning());
        QVERIFY(!shell->live()->timerRunning());
        lifecycle.report(LifecycleState::paused);  // hidden twice: nothing to cancel again
        QVERIFY(!shell->inForeground());
        lifecycle.report(LifecycleState::resumed);
        QVERIFY(shell->statusTimerRunning());
        QVERIFY(shell->live()->timerRunning());
        QTRY_COMPARE(accountsReads(), 2);  // one fresh read, not limited by age
        lifecycle.report(LifecycleState::inactive);
        // Lets requests already sent arrive, so that a read wrongly set off by the last report
        // would be in the count compared next.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(accountsReads(), 2);
    }

    void reloadsTheAccountsOnItsTimer() {
        DesktopShell::setTimingsForTests(60ms, std::nullopt);
        DesktopShell* shell = _d.open();
        // The start accounts for one read, so three show that the timer fires repeatedly and not
        // just once.
        QTRY_VERIFY(accountsReads() >= 3);
        AppLifecycle::instance().report(LifecycleState::hidden);
        const int reads = settledAccountsReads();  // reads already under way arrive
        QVERIFY(test::passTimersDueWithin(200));  // several 60 ms ticks would have fallen due
        QCOMPARE(settledAccountsReads(), reads);
        QVERIFY(!shell->statusTimerRunning());
    }

    // ---- commands ----
    void commands_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        // Only the first colon parts the verb from the id: "start:a:b" is the verb "start" and the
        // id "a:b", whose own colon goes into the path as %3A.
        QTest::newRow("one account, id percent-encoded")
            << "start:a:b" << "/accounts/a%3Ab/start" << QByteArray(R"({"status":{"running":true}})") << "Аккаунт запущен";
        QTest::newRow("stop one") << "stop:a" << "/accounts/a/stop" << QByteArray(R"({"status":{"running":false}})")
                                  << "Аккаунт остановлен";
        // The number in the notice is taken from "changed", here 2, not from "total".
        QTest::newRow("start all") << "startAll" << "/accounts/bulk-toggle" << QByteArray(R"({"changed":2,"total":3})")
                                   << "Запущено аккаунтов: 2";
        QTest::newRow("stop all") << "stopAll" << "/accounts/bulk-toggle" << QByteArray(R"({"changed":1,"total":3})")
                                  << "Остановлено аккаунтов: 1";
        // An answer without a count is still a success and reads as 0.
        QTest::newRow("fleet stop without a count") << "fleetStop" << "/admin/fleet/stop" << QByteArray("{}")
                                                    << "Флот остановлен: 0 аккаунтов";
        QTest::newRow("fleet restart") << "fleetRestart" << "/admin/fleet/restart" << QByteArray(R"({"started":4})")
                                       << "Запущено снова: 4 аккаунтов";
    }
    void commands() {
        QFETCH(QString, word);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        _d.server->answer("POST", path, Reply::raw(answer, 200, "application/json"));
        DesktopShell* shell = _d.open();
        // The read of the start has to be counted before the command goes out, or the total of 2
        // below would not point to the command's reload.
        QTRY_COMPARE(accountsReads(), 1);
        const auto out = test::settle(shell->command(word));
        QVERIFY(out.ok());
        QTRY_COMPARE(_d.server->count("POST", path), 1);
        // Compared without waiting: the command's task ends only after the reload, so the second
        // read is already recorded once settle() returns.
        QCOMPARE(accountsReads(), 2);  // reloaded before the notice
        QCOMPARE(Notices::currentText(), notice);
        // Starting and stopping all accounts post to the same path, so only the "action" in the
        // body tells them apart.
        if (word.endsWith("All")) {
            const auto& requests = _d.server->requests();
            // The result is used without a test against end() because the count above has shown
            // that a request to this path exists.
            const auto sent = std::find_if(requests.begin(), requests.end(),
                                           [&](const test::RecordedRequest& r) { return r.path == path; });
            QCOMPARE(QString::fromStdString(sent->json().value("action", std::string())),
                     word == "startAll" ? QString("start") : QString("stop"));
        }
    }

    void wordsThatAreNoCommandCallNothing_data() {
        // The verb is matched with its case and needs an id after the colon; "restart" is no verb
        // for a single account.
        QTest::addColumn<QString>("word");
        QTest::newRow("empty id") << "start:";
        QTest::newRow("capital letter") << "Start:a";
        QTest::newRow("unknown") << "restart:a";
    }
    void wordsThatAreNoCommandCallNothing() {
        QFETCH(QString, word);
        DesktopShell* shell = _d.open();
        QTRY_COMPARE(accountsReads(), 1);
        // Drops the requests of the start, so that the loop below looks only at what came after
        // the word was given.
        _d.server->clearRequests();
        // A word that is no command ends its task successfully, not with an error.
        QVERIFY(test::settle(shell->command(word)).ok());  // a command would have been sent by its end
        QCOMPARE(_d.server->count("POST", "/accounts/start"), 0);
        // Other requests may still turn up in the list, so only POSTs under the two command
        // prefixes count as a failure.
        for (const auto& r : _d.server->requests()) {
            const bool command = r.path.startsWith("/accounts/") || r.path.startsWith("/admin/");
            QVERIFY2(r.method != "POST" || !command, qPrintable(r.path));
        }
        QVERIFY(Notices::currentText().isEmpty());
    }

    void refusedCommandSaysTheServersWordsAndFails() {
        _d.server->answerJson("POST", "/accounts/a/start", refusal("Нельзя запустить"), 409);
        DesktopShell* shell = _d.open();
        QTRY_COMPARE(accountsReads(), 1);
        const auto out = test::settle(shell->command("start:a"));
        // Asks for "done" and not for ok(), as this task is expected to end with an exception.
        QVERIFY(out.done);
        const auto failure = out.failure<ApiException>();
        QVERIFY(failure.has_value());
        QCOMPARE(Notices::currentText(), failure->message());
        // The comparison above would also pass if both texts were empty; this line rules that out.
        QVERIFY(!Notices::currentText().isEmpty());
        QCOMPARE(accountsReads(), 1);  // no reload after a refusal
    }

    // ---- pins, asks, sections and objects ----
    void pinNotices() {
        DesktopShell* shell = _d.open();
        // The stored pins are loaded in a queued step; letting it run first means that pinning
        // starts from the loaded list.
        QCoreApplication::processEvents();
        shell->pin(QStringLiteral("   "));
        QVERIFY(Notices::currentText().isEmpty());
        shell->pin(QStringLiteral("Продажи за неделю"));
        QCOMPARE(Notices::currentText(), QString("Закреплено на рабочем столе — обновляется каждые 10 минут"));
        // Differs from the pin before it by a leading space and a small first letter, so
        // duplicates are found after trimming and without regard to case.
        shell->pin(QStringLiteral(" продажи за неделю"));
        QCOMPARE(Notices::currentText(), QString("Этот вопрос уже закреплён"));
        // One pin is there already and this loop adds five, numbered 2 to 6, which fills the limit
        // of six. The next one is refused and the stored list stays at 6.
        for (int i = 2; i <= 6; ++i) shell->pin(QStringLiteral("вопрос %1").arg(i));
        shell->pin(QStringLiteral("седьмой"));
        QCOMPARE(Notices::currentText(), QString("Закреплено уже 6 — открепите одну плитку"));
        QCOMPARE(prefs().stringList("pins.u1").value_or(QStringList{}).size(), 6);
    }

    void askFromAnyScreenLandsInTheConversation() {
        DesktopShell* shell = _d.open();
        QTRY_VERIFY(shell->oracleOpen());
        DorudodAsk::ask(QStringLiteral("  абракадабра "));
        // Asked through the conversation's own road: the question as typed, trimmed; what
        // nothing reads gets the local not-understood card once the server did not answer.
        const auto& entries = shell->thread().entries();
        // The greeting, the question and its answer entry. The count is compared without a wait,
        // so both new entries have to be added within the call to ask().
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[1]->asked().value_or(""), QString("абракадабра"));
        // The answer entry starts out pending and gets its card only after the try at the server
        // has ended, hence the longer bound.
        QTRY_VERIFY_WITH_TIMEOUT(entries[2]->card().has_value() && !entries[2]->isPending(), 15000);
        const auto& card = entries[2]->card();
        QVERIFY(card && card->notUnderstood);
        QCOMPARE(card->title, QString("Пока не понял «абракадабра»"));
        QCOMPARE(card->steps.size(), 5);
        QCOMPARE(card->steps.last().ask.value_or(""), QString("что ты умеешь"));
        QCOMPARE(entries[2]->question().value_or(""), QString("абракадабра"));
        // The view may build the widget of an entry later than the thread gets the entry, so this
        // is waited for as well.
        QTRY_VERIFY(shell->oracleView()->entryWidget(entries[2]) != nullptr);
    }

    void typedTextGoesToTheConversation() {
        DesktopShell* shell = _d.open();
        QTRY_VERIFY(shell->oracleView()->isVisible());
        auto* field = qobject_cast<QPlainTextEdit*>(shell->askFocus());
        QVERIFY(field);
        field->setFocus();
        field->insertPlainText(QStringLiteral("сколько стоит"));
        // The only character sent as a real key press, as "?" could also be taken as the key for
        // help; the words before it are inserted directly.
        QTest::keyClick(field, '?');
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->toPlainText(), QString());
        QCOMPARE(shell->thread().entries().size(), 3);
        QCOMPARE(shell->thread().entries()[1]->asked().value_or(""), QString("сколько стоит?"));
        QVERIFY(!shell->helpShown());  // the "?" went into the text
    }

    void sectionsOpenInsideTheConversation() {
        DesktopShell* shell = _d.open();
        // Chat-only mode is switched on by a queued step, and it is this mode that puts a section
        // into the conversation as a card instead of opening a window.
        QTRY_VERIFY(_d.chatOnly().on());
        shell->openSection(shell->allApps(), QStringLiteral("guide"));
        QCOMPARE(shell->controller().windows().size(), 0);
        const auto& card = shell->thread().entries().last()->card();
        QVERIFY(card);
        QCOMPARE(card->glyph, QString("guide"));
        QCOMPARE(card->lines.size(), 1);
        QVERIFY(std::holds_alternative<InlineViewLine>(card->lines.first()));
        // An unknown id opens nothing and still makes a card titled by its id, in cyan.
        shell->inlineSection(shell->allApps(), QStringLiteral("nope"));
        const auto& unknown = shell->thread().entries().last()->card();
        QCOMPARE(unknown->title, QString("nope"));
        QCOMPARE(unknown->accent, QRgb(0xFF2EE6F0));
        // The glyph has a fallback too: an id that matches no section gets the one of "overview".
        QCOMPARE(unknown->glyph, QString("overview"));
    }

    void accountOfTheFeedOpensAsASteamCard() {
        DesktopShell* shell = _d.open();
        QCoreApplication::processEvents();
        const DeskFeedActions actions = shell->feedActions(shell->allApps());
        actions.onOpenAccount(QStringLiteral("ghost"));
        // The entry is there before its card is, so the card is waited for. Its title then uses
        // the general word for an account and not the id.
        QTRY_VERIFY(shell->thread().entries().last()->card().has_value());
        QCOMPARE(shell->thread().entries().last()->card()->title, QString("Steam · аккаунт"));
        QCOMPARE(shell->thread().entries().last()->card()->glyph, QString("accounts"));
    }

    void feedDismissSendsTheIssuesTexts() {
        _d.server->answerJson("POST", "/accounts/health/dismiss", Json::object());
        DesktopShell* shell = _d.open();
        QCoreApplication::processEvents();
        Json issue = Json::object();
        issue["type"] = "stale_listing";
        // In a JSON body the id travels as it is, colon included, unlike in the path of a start
        // command, where the colon is percent-encoded.
        issue["accountId"] = "a:b";
        const DeskFeedActions actions = shell->feedActions(shell->allApps());
        QVERIFY(test::settle(actions.onDismissIssue(issue)).ok());
        QTRY_COMPARE(_d.server->count("POST", "/accounts/health/dismiss"), 1);
        const auto& requests = _d.server->requests();
        const Json sent = std::find_if(requests.begin(), requests.end(), [](const test::RecordedRequest& r) {
                              return r.path == QLatin1String("/accounts/health/dismiss");
                          })->json();
        QCOMPARE(QString::fromStdString(sent.value("type", std::string())), QString("stale_listing"));
        QCOMPARE(QString::fromStdString(sent.value("accountId", std::string())), QString("a:b"));
    }

    void liveChangesRebuildOnlyWhenTheReadingMoves() {
        DesktopShell* shell = _d.open();
        // The start's own steps may rebuild the shell, so the base count is taken only after they
        // have run.
        QVERIFY(test::passTimersDueWithin(50));  // the start's queued steps have run
        const int before = shell->rebuilds();
        // The signal is emitted by hand and the count compared straight after, which relies on the
        // shell handling it before the emit returns.
        Q_EMIT shell->live()->changed();
        QCOMPARE(shell->rebuilds(), before);  // same reading, same open state
        // Changing the store alone tells the shell nothing; the emit that follows makes it compare
        // the readings, and the moved profit costs exactly one rebuild.
        shell->live()->weekProfitMinor = 99900;
        Q_EMIT shell->live()->changed();
        QCOMPARE(shell->rebuilds(), before + 1);
        QVERIFY(shell->figures().weekProfitText.has_value());
    }
};

// The .moc include after this line has to stay, because the class with Q_OBJECT is declared in a
// .cpp file and its meta-object code is compiled in from there.
QUANDREL_TEST(TstDesktopShell);
#include "tst_desktop_shell.moc"
