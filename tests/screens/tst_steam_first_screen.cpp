/*
 * Drives the Steam setup screen against a fake server and checks its stage, texts, buttons and the
 * requests it sends. A test sets the server's answers first, opens the screen through the
 * navigator with open(), acts inside settle(), which waits for the screen to come to rest, and
 * then looks widgets up by object name. The server and the navigator belong to an EntryWorld built
 * anew for each test. Hooks such as the resend tick, the save picker and the language outlive a
 * test, so init() and cleanup() put them back.
 */
#include <QtTest>
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>

#include "entry_test_support.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "screens/entry/pending/account_banners.h"
#include "screens/entry/steam_first_screen.h"
#include "screens/entry/steam_step_pills.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "test_registry.h"
#include "widgets/gates/guard_code_card.h"
#include "widgets/gates/steam_sign_in.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString sfsU8(const char* text) { return QString::fromUtf8(text); }

// What the save picker was asked, and what it answers.
struct SfsPicked {
    // Title and proposed file name as the picker received them, kept so that a test can compare
    // them after the save has ended.
    QString title;
    QString name;
    // No value plays a picker the user cancelled; a value is the path to write to.
    std::optional<QString> answer;
    int asked = 0;
};

// The path is taken by value so that it lives in the coroutine's frame. There is nothing to await,
// so the task is already finished when the picker hook returns it.
QCoro::Task<std::optional<QString>> sfsAnswer(std::optional<QString> path) { co_return path; }

// Compares whole label texts, not parts of them, and counts hidden labels too, unlike labels()
// below.
bool sfsShows(const QWidget* root, const QString& text) {
    for (const QLabel* l : root->findChildren<QLabel*>())
        if (l->text() == text) return true;
    return false;
}

}  // namespace

class TstSteamFirstScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _w;
    // Closing the screen deletes it, and this pointer then turns null by itself. Tests wait on
    // that to know that the screen is really gone, and shown() relies on it to return nothing
    // afterwards.
    QPointer<SteamFirstScreen> _screen;
    // Empty while the screen is open. Once it closes, the value inside is either what the screen
    // gave back or an invalid QVariant when it gave nothing.
    std::optional<QVariant> _result;

    // The reference is good for one test: cleanup() destroys the world that owns the server.
    FakeServer& server() { return *_w->server; }

    // Opens the screen over a first page, as its openers do, and waits for the first read.
    SteamFirstScreen* open(const Json& status, int width = 1280) {
        // The answer has to stand before the screen is pushed, since the screen reads its status
        // without being asked to.
        server().answerJson("GET", "/steam-setup", status);
        // A guard code is set up whatever the stage, because the ready and attached stages show
        // the guard code card and open() does not look at the status it is given.
        server().answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 24}});
        // The page underneath gives pop() something to go back to.
        _w->show(new QWidget, QStringLiteral("Base"));
        _w->navigator->resize(width, 900);
        _screen = new SteamFirstScreen(_w->context());
        // The spy is made before the push, so a read that ends early is not missed.
        QSignalSpy read(_screen.data(), &SteamFirstScreen::settled);
        Navigator* nav = _w->navigator.get();
        std::optional<QVariant>* result = &_result;
        // The lambda captures nothing and gets its pointers as parameters. Parameters are copied
        // into the coroutine's frame, while captures would die with the temporary lambda at the
        // end of this statement, long before the screen closes and the result is written.
        launch([](Navigator* n, SteamFirstScreen* s, std::optional<QVariant>* out) -> QCoro::Task<> {
            *out = co_await n->pushForResult(s, QStringLiteral("SteamFirstScreen"));
        }(nav, _screen.data(), result));
        // QVERIFY cannot be used in a function that returns a value, so a read that does not end
        // in ten seconds is just reported here and the caller's own checks fail.
        if (!read.wait(10000)) qWarning("the first read did not end");
        return _screen.data();
    }
    template <class W = QWidget>
    W* shown(const QString& name) const {
        // After the screen has closed there is nothing to find, and the answer is null instead of
        // a crash.
        if (!_screen) return nullptr;
        // Hidden widgets may carry the name as well, so the search goes on to the first one that
        // is visible within the screen. A null answer therefore means "not shown", and tests use
        // it to check that something is absent.
        for (W* w : _screen->findChildren<W*>(name))
            if (w->isVisibleTo(_screen.data())) return w;
        return nullptr;
    }
    KitButton* btn(const char* name) const { return shown<KitButton>(QString::fromLatin1(name)); }
    QString errorText() const {
        // An empty text stands for both an error line that is hidden and one with nothing in it.
        auto* l = shown<QLabel>(QStringLiteral("steam-first-error-text"));
        return l ? l->text() : QString();
    }
    // Texts of every label shown on the screen.
    QStringList labels() const {
        QStringList all;
        for (QLabel* l : _screen->findChildren<QLabel*>())
            if (l->isVisibleTo(_screen.data())) all << l->text();
        return all;
    }
    // Runs an action and waits for the screen's settled signal. The spy is connected before the
    // action, so a signal sent during the click counts. A failed check leaves this helper and not
    // the calling test, though the failure is still recorded.
    void settle(const std::function<void()>& act) {
        QSignalSpy done(_screen.data(), &SteamFirstScreen::settled);
        act();
        // an action that needs no answer ends before the click returns
        QVERIFY(!done.isEmpty() || done.wait(10000));
    }
    // Sends the SMS request and waits for the code view.
    void sendSms(const Json& answer = Json{{"phoneNumberHint", "+7 ••• 42"}}) {
        // Both ways of asking for an SMS are answered, since the stage decides which one the
        // screen calls. The phone hint is given by the first alone; the transfer answers with an
        // empty object.
        server().answerJson("POST", "/steam-setup/authenticator/begin", answer);
        server().answerJson("POST", "/steam-setup/authenticator/transfer/begin", Json::object());
        settle([&] { click(btn("steam-first-send-sms")); });
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        // Errors reported during the tests are dropped. This runs once, ahead of the first init().
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _w = std::make_unique<EntryWorld>();
        // This state is held outside the world, so a new EntryWorld does not clear what an earlier
        // test left in it.
        holder<ServerReach>().resetForTests();
        // A result left by the test before would make the wait for a closed screen succeed at
        // once.
        _result.reset();
        // Nothing counts down unless a test asks for it.
        SteamFirstScreen::setResendTickMsForTests(3'600'000);
    }
    void cleanup() {
        // Qt Test runs cleanup() after a failed test too, so hooks are taken back here and not at
        // the end of the test that set them.
        SteamFirstScreen::setResendTickMsForTests(0);
        FilePicker::setSavePickerForTests({});
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _w.reset();
    }

    void stages_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("body");
        // Number of finished steps. With three pills at 0 to 2, a 3 means that all are done and
        // none is current.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("sessionOffer");
        // A status without a stage is treated like the stage "none".
        QTest::newRow("no stage") << QByteArray(R"({})") << "steam-first-sign-in" << 0 << "Шаг 1. Войдите в Steam"
                                  << false;
        QTest::newRow("none") << QByteArray(R"({"stage":"none"})") << "steam-first-sign-in" << 0
                              << "Шаг 1. Войдите в Steam" << false;
        QTest::newRow("signed in") << QByteArray(R"({"stage":"signed_in"})") << "steam-first-authenticator" << 1
                                   << "Шаг 2. Мобильный аутентификатор" << false;
        QTest::newRow("authenticator on Steam")
            << QByteArray(R"({"stage":"signed_in","authenticatorOnSteam":true})") << "steam-first-authenticator" << 1
            << "Аутентификатор уже включён в Steam" << true;
        // The flag counts only as a JSON boolean. The text "true" is ignored, so the plain second
        // step is shown and the session offer is not.
        QTest::newRow("on Steam as a text") << QByteArray(R"({"stage":"signed_in","authenticatorOnSteam":"true"})")
                                            << "steam-first-authenticator" << 1 << "Шаг 2. Мобильный аутентификатор"
                                            << false;
        QTest::newRow("session only") << QByteArray(R"({"stage":"session_only"})") << "steam-first-session" << 2
                                      << "Steam подключён — аутентификатор остался на вашем телефоне" << false;
        QTest::newRow("guard ready") << QByteArray(R"({"stage":"guard_ready"})") << "steam-first-ready" << 2
                                     << "Steam готов" << false;
        QTest::newRow("attached") << QByteArray(R"({"stage":"attached"})") << "steam-first-attached" << 3
                                  << "Steam подключён к аккаунту маркета." << false;
        // A stage the screen does not know gets the attached body, but the pills claim no
        // progress: step 0, where the known "attached" has 3.
        QTest::newRow("unknown stage") << QByteArray(R"({"stage":"moved_elsewhere"})") << "steam-first-attached" << 0
                                       << "Steam подключён к аккаунту маркета." << false;
    }
    void stages() {
        QFETCH(QByteArray, status);
        QFETCH(QString, body);
        QFETCH(int, step);
        QFETCH(QString, heading);
        QFETCH(bool, sessionOffer);
        open(Json::parse(status.toStdString()));
        QVERIFY(shown(body));
        QCOMPARE(_screen->stepIndex(), step);
        auto* pills = shown<SteamStepPills>(QStringLiteral("steam-first-pills"));
        QVERIFY(pills);
        // For step 1 this wants pill 0 done, pill 1 current and pill 2 neither. For step 3 both
        // conditions leave all three done and none current.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pills->pill(i)->isDone(), i < step);
            QCOMPARE(pills->pill(i)->isCurrent(), i == step);
        }
        QVERIFY2(labels().contains(heading), qPrintable(labels().join(" | ")));
        // Comparing "was found" with the expected flag checks presence and absence in one line, so
        // a button shown in the wrong stage fails as well.
        QCOMPARE(btn("steam-first-session-on") != nullptr, sessionOffer);
        const bool codeCard = body == "steam-first-ready" || body == "steam-first-attached";
        QCOMPARE(shown<SteamGuardCodeCard>(QStringLiteral("steam-guard-code-card")) != nullptr, codeCard);
        QCOMPARE(shown<WebSteamLogin>(QStringLiteral("steam-first-login")) != nullptr, body == "steam-first-sign-in");
        // The sign-in and authenticator stages still need something from the user, so they have no
        // way on; the other bodies have the button, and it is enabled from the start because no
        // recovery code is waiting to be noted.
        const bool goesOn = body != "steam-first-sign-in" && body != "steam-first-authenticator";
        QCOMPARE(btn("steam-first-continue") != nullptr, goesOn);
        if (goesOn) QVERIFY(btn("steam-first-continue")->isEnabled());
        QVERIFY(errorText().isEmpty());
    }

    void loadingShowsOnlyTheRing() {
        // The held reply keeps the request open until release(), which makes the short loading
        // state last long enough to be looked at.
        server().answer("GET", "/steam-setup", Reply::json(Json{{"stage", "signed_in"}}).held("status"));
        _w->show(new QWidget, QStringLiteral("Base"));
        // open() is not used here: it waits for the first read to end, and this one cannot end
        // before the release below.
        _screen = new SteamFirstScreen(_w->context());
        _w->navigator->push(_screen, QStringLiteral("SteamFirstScreen"));
        // The request has reached the server and is being kept, so the screen is certainly in the
        // middle of its read.
        QTRY_COMPARE(server().heldCount("status"), 1);
        QCOMPARE(_screen->stage(), QString("loading"));
        QVERIFY(shown(QStringLiteral("steam-first-loading")));
        QVERIFY(!shown(QStringLiteral("steam-first-hero")));
        QSignalSpy read(_screen.data(), &SteamFirstScreen::settled);
        server().release("status");
        QVERIFY(read.wait(10000));
        QVERIFY(shown(QStringLiteral("steam-first-hero")));
        QVERIFY(shown(QStringLiteral("steam-first-authenticator")));
    }

    void failedLoad_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // With no message in the answer the screen falls back on its own text; the next row shows
        // that a message from the server takes its place.
        QTest::newRow("no message") << 500 << QByteArray("{}") << "Не удалось загрузить состояние Steam";
        QTest::newRow("server text") << 400 << QByteArray(R"({"message":"Steam сейчас недоступен"})")
                                     << "Steam сейчас недоступен";
    }
    void failedLoad() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        server().answerJson("GET", "/steam-setup", Json::parse(body.toStdString()), status);
        // The steps of open() are repeated by hand because open() would set a successful answer
        // over the failing one.
        _w->show(new QWidget, QStringLiteral("Base"));
        _screen = new SteamFirstScreen(_w->context());
        QSignalSpy read(_screen.data(), &SteamFirstScreen::settled);
        _w->navigator->push(_screen, QStringLiteral("SteamFirstScreen"));
        QVERIFY(read.wait(10000));
        // A failed read leaves the screen usable: it falls back to the sign-in stage with the
        // error shown.
        QCOMPARE(_screen->stage(), QString("none"));
        QCOMPARE(errorText(), text);
        // The text can come from the server, so it must not be read as markup.
        QCOMPARE(shown<QLabel>(QStringLiteral("steam-first-error-text"))->textFormat(), Qt::PlainText);
        QVERIFY(shown(QStringLiteral("steam-first-sign-in")));
        // The failed read is not repeated by itself.
        QTRY_COMPARE(server().count("GET", "/steam-setup"), 1);
    }

    void smsRequest_data() {
        QTest::addColumn<bool>("onSteam");
        QTest::addColumn<QString>("sentLine");
        // the server's hint is shown as it is, never read as markup
        QTest::newRow("new authenticator") << false << "SMS отправлено (<b>+7</b> ••• 42). Введите код из сообщения.";
        // The transfer answers with an empty object, so there is no hint and the line is written
        // without its brackets.
        QTest::newRow("moved authenticator") << true << "SMS отправлено. Введите код из сообщения.";
    }
    void smsRequest() {
        QFETCH(bool, onSteam);
        QFETCH(QString, sentLine);
        open(Json{{"stage", "signed_in"}, {"authenticatorOnSteam", onSteam}});
        QCOMPARE(btn("steam-first-send-sms")->text(),
                 onSteam ? sfsU8("Перенести аутентификатор в бот по SMS") : sfsU8("Отправить SMS"));
        sendSms(Json{{"phoneNumberHint", "<b>+7</b> ••• 42"}});
        // Just one of the two requests goes out, chosen by the flag; a screen that sent both would
        // fail one of these counts.
        QTRY_COMPARE(server().count("POST", "/steam-setup/authenticator/transfer/begin"), onSteam ? 1 : 0);
        QTRY_COMPARE(server().count("POST", "/steam-setup/authenticator/begin"), onSteam ? 0 : 1);
        QVERIFY(_screen->smsSent());
        QCOMPARE(shown<QLabel>(QStringLiteral("steam-first-sms-sent"))->text(), sentLine);
        QCOMPARE(shown<QLabel>(QStringLiteral("steam-first-sms-sent"))->textFormat(), Qt::PlainText);
        QVERIFY(field(_screen, "steam-first-sms-code")->isVisibleTo(_screen));
        // The clock has not ticked yet, as init() set the tick to an hour.
        QCOMPARE(_screen->resendSeconds(), 60);
        QCOMPARE(btn("steam-first-resend")->text(), sfsU8("Отправить ещё раз через 60 с"));
        QVERIFY(!btn("steam-first-resend")->isEnabled());
        // Once the SMS is sent, the resend button takes the place of the first send button, so the
        // two are not shown together.
        QVERIFY(!btn("steam-first-send-sms"));
        QVERIFY(btn("steam-first-start-over-button")->isEnabled());
    }

    void resendCountsDownAndStartsAgain() {
        // Replaces the hour set in init(), before the request that starts the countdown. Sixty
        // ticks of 5 ms take about a third of a second.
        SteamFirstScreen::setResendTickMsForTests(5);
        open(Json{{"stage", "signed_in"}});
        QList<int> seconds;
        QStringList texts;
        // The button's text is read inside the signal, so the screen has to renew it before it
        // announces the tick. Seconds and texts are gathered in step, one entry each per tick.
        connect(_screen.data(), &SteamFirstScreen::resendTicked, this, [&](int left) {
            seconds << left;
            texts << btn("steam-first-resend")->text();
        });
        sendSms();
        QTRY_VERIFY(!_screen->resendRunning());
        QList<int> expected;
        // The starting 60 is not announced, so the list runs from 59 down to 0 and has sixty
        // entries. Entry 58 is thus the one for 1 second, and the last, for 0, already has the
        // text without a number.
        for (int s = 59; s >= 0; --s) expected << s;
        QCOMPARE(seconds, expected);
        QCOMPARE(texts.first(), sfsU8("Отправить ещё раз через 59 с"));
        QCOMPARE(texts.at(58), sfsU8("Отправить ещё раз через 1 с"));
        QCOMPARE(texts.last(), sfsU8("Отправить SMS ещё раз"));
        QVERIFY(btn("steam-first-resend")->isEnabled());
        // Gives the field something to lose, so that its emptiness after the resend means
        // something.
        type(_screen, "steam-first-sms-code", "11111");
        // Drops the ticks of the first countdown, so the first entry below belongs to the second
        // one.
        seconds.clear();
        settle([&] { click(btn("steam-first-resend")); });
        QTRY_COMPARE(server().count("POST", "/steam-setup/authenticator/begin"), 2);
        // the input is emptied for the new code and the countdown starts over at 60
        QCOMPARE(field(_screen, "steam-first-sms-code")->text(), QString());
        QTRY_VERIFY(!seconds.isEmpty());
        QCOMPARE(seconds.first(), 59);
    }

    void confirmedCode_data() {
        QTest::addColumn<bool>("onSteam");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<bool>("file");
        QTest::newRow("code and file") << false
                                       << QByteArray(R"({"revocationCode":"R48213","maFile":{"steamid":"7656119"}})")
                                       << true << true;
        QTest::newRow("moved") << true << QByteArray(R"({"revocationCode":"R48213","maFile":{"steamid":"7656119"}})")
                               << true << true;
        QTest::newRow("no recovery code") << false << QByteArray(R"({"maFile":{"steamid":"7656119"}})") << false
                                          << true;
        // A maFile that is not an object is not kept, yet the recovery code beside it is still
        // shown and the stage still moves on.
        QTest::newRow("file that is no object") << false << QByteArray(R"({"revocationCode":"R48213","maFile":"x"})")
                                                << true << false;
    }
    void confirmedCode() {
        QFETCH(bool, onSteam);
        QFETCH(QByteArray, answer);
        QFETCH(bool, recovery);
        QFETCH(bool, file);
        open(Json{{"stage", "signed_in"}, {"authenticatorOnSteam", onSteam}});
        sendSms();
        const QString path = onSteam ? QStringLiteral("/steam-setup/authenticator/transfer/finalize")
                                     : QStringLiteral("/steam-setup/authenticator/finalize");
        server().answerJson("POST", path, Json::parse(answer.toStdString()));
        // The spaces around the code are trimmed before sending: the body below holds "48213"
        // alone.
        type(_screen, "steam-first-sms-code", "  48213 ");
        settle([&] { click(btn("steam-first-confirm")); });
        QCOMPARE(lastBody(server(), "POST", path), (Json{{"smsCode", "48213"}}));
        QCOMPARE(_screen->stage(), QString("guard_ready"));
        // moved on without asking the server again
        QTRY_COMPARE(server().count("GET", "/steam-setup"), 1);
        // The file from the answer is held by the screen, which lets a later save do without a
        // request; saveFile() checks that.
        QCOMPARE(_screen->holdsMaFile(), file);
        QCOMPARE(shown(QStringLiteral("steam-first-recovery")) != nullptr, recovery);
        KitButton* go = btn("steam-first-continue");
        QVERIFY(go);
        // Without a recovery code there is nothing to note down, so the way on is open at once and
        // the checks on the code do not apply.
        if (!recovery) {
            QVERIFY(go->isEnabled());
            return;
        }
        QCOMPARE(shown<QLabel>(QStringLiteral("steam-first-recovery-code"))->text(), QString("R48213"));
        QVERIFY(!go->isEnabled());
        auto* box = shown<QCheckBox>(QStringLiteral("steam-first-recovery-noted"));
        // The tick box is a lock and not a one-time confirmation: ticking it opens the way on, and
        // clearing it closes it again.
        box->click();
        QVERIFY(go->isEnabled());
        box->click();
        QVERIFY(!go->isEnabled());
        // The recovery code belongs on the screen alone and must not turn up in a passing notice.
        QVERIFY(!Notices::currentText().contains(QStringLiteral("R48213")));
    }

    void refusedCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong code") << "11111" << 400 << QByteArray(R"({"message":"Неверный код из SMS"})")
                                    << "Неверный код из SMS";
        QTest::newRow("no readable message") << "11111" << 500 << QByteArray("{}") << "Код из SMS не принят";
        // The answer has an "error" key but no "message", so the screen uses its own text and does
        // not show "bad_code".
        QTest::newRow("5,000 characters") << QString(5000, QLatin1Char('7')) << 400
                                          << QByteArray(R"({"error":"bad_code"})") << "Код из SMS не принят";
    }
    void refusedCode() {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        open(Json{{"stage", "signed_in"}});
        sendSms();
        server().answerJson("POST", "/steam-setup/authenticator/finalize", Json::parse(answer.toStdString()), status);
        // The text is set in one go, and the comparison further down expects it back in full, so
        // the field may not cut a 5,000 character code short.
        field(_screen, "steam-first-sms-code")->setText(code);
        settle([&] { click(btn("steam-first-confirm")); });
        QTRY_COMPARE(server().count("POST", "/steam-setup/authenticator/finalize"), 1);
        QCOMPARE(errorText(), error);
        QCOMPARE(_screen->stage(), QString("signed_in"));
        QVERIFY(_screen->smsSent());
        // the typed code stays to be corrected
        QCOMPARE(field(_screen, "steam-first-sms-code")->text(), code);
        QVERIFY(btn("steam-first-confirm")->isEnabled());
    }

    void emptyCodeSendsNothing() {
        open(Json{{"stage", "signed_in"}});
        sendSms();
        // The first attempt is refused on purpose: it leaves an error on the screen for the second
        // attempt to clear.
        server().answerJson("POST", "/steam-setup/authenticator/finalize", Json::object(), 500);
        type(_screen, "steam-first-sms-code", "48213");
        settle([&] { click(btn("steam-first-confirm")); });
        QVERIFY(!errorText().isEmpty());
        // Blanks count as no code once trimmed. The click then sends nothing, so the count stays
        // at 1 from the first attempt, and the old error goes away.
        type(_screen, "steam-first-sms-code", "   ");
        settle([&] { click(btn("steam-first-confirm")); });
        QTRY_COMPARE(server().count("POST", "/steam-setup/authenticator/finalize"), 1);
        QVERIFY(errorText().isEmpty());
    }

    void oneCallAtATime() {
        // With the authenticator already on Steam, both the transfer button and the session-only
        // button are shown, so two different calls can compete.
        open(Json{{"stage", "signed_in"}, {"authenticatorOnSteam", true}});
        server().answer("POST", "/steam-setup/authenticator/transfer/begin", Reply::json(Json::object()).held("begin"));
        click(btn("steam-first-send-sms"));
        QTRY_COMPARE(server().heldCount("begin"), 1);
        QVERIFY(_screen->busy());
        QVERIFY(btn("steam-first-send-sms")->isBusy());
        QVERIFY(!btn("steam-first-session-on")->isEnabled());
        QVERIFY(!btn("steam-first-start-over-button")->isEnabled());
        // Clicks on the button that is working and on one that is disabled must both be ignored;
        // the counts at the end show that neither sent or queued a request.
        click(btn("steam-first-send-sms"));
        click(btn("steam-first-session-on"));
        settle([&] { server().release("begin"); });
        QVERIFY(!_screen->busy());
        QTRY_COMPARE(server().count("POST", "/steam-setup/authenticator/transfer/begin"), 1);
        // Nothing was set up for this request and none may arrive, even after the first call has
        // ended.
        QCOMPARE(server().count("POST", "/steam-setup/session-only"), 0);
    }

    void sessionOnly_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stageAfter");
        QTest::addColumn<QString>("error");
        QTest::newRow("on") << true << 200 << "session_only" << QString();
        QTest::newRow("off") << false << 200 << "signed_in" << QString();
        QTest::newRow("on refused") << true << 500 << "signed_in" << "Не удалось сохранить выбор";
        QTest::newRow("off refused") << false << 500 << "session_only" << "Не удалось сохранить выбор";
    }
    void sessionOnly() {
        QFETCH(bool, on);
        QFETCH(int, status);
        QFETCH(QString, stageAfter);
        QFETCH(QString, error);
        // The screen starts in the stage opposite to the one the switch leads to.
        open(Json{{"stage", on ? "signed_in" : "session_only"}, {"authenticatorOnSteam", true}});
        const QByteArray method = on ? "POST" : "DELETE";
        server().answerJson(method, "/steam-setup/session-only", Json::object(), status);
        // Changed after the first read, so only a second read can bring the new stage. In the
        // refused rows this answer stands as well, but it is not fetched, and the stage stays
        // where it was.
        server().answerJson("GET", "/steam-setup", Json{{"stage", on ? "session_only" : "signed_in"},
                                                        {"authenticatorOnSteam", true}});
        settle([&] { click(btn(on ? "steam-first-session-on" : "steam-first-session-off")); });
        QCOMPARE(server().count(method, "/steam-setup/session-only"), 1);
        QCOMPARE(_screen->stage(), stageAfter);
        QCOMPARE(errorText(), error);
        // read again only after a switch that went through
        QTRY_COMPARE(server().count("GET", "/steam-setup"), error.isEmpty() ? 2 : 1);
        QVERIFY(!_screen->busy());
    }

    void startOver_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("continue") << "confirm";
    }
    void startOver() {
        QFETCH(QString, answer);
        open(Json{{"stage", "signed_in"}});
        // Puts the screen into its code view, so that forgetting the sent SMS can be checked after
        // the restart.
        sendSms();
        server().answerJson("DELETE", "/steam-setup", Json::object());
        click(btn("steam-first-start-over-button"));
        QWidget* dialog = nullptr;
        // The dialog is looked for under the window, not under the screen. The assignment sits
        // inside the condition, so the search is repeated until the dialog exists and its pointer
        // is kept.
        QTRY_VERIFY((dialog = _w->navigator->window()->findChild<QWidget*>("steam-first-start-over")));
        QVERIFY(sfsShows(dialog, sfsU8("Вход в этот аккаунт Steam будет забыт. Продолжить?")));
        auto* choice = dialog->findChild<KitButton*>("steam-first-start-over-" + answer);
        QCOMPARE(choice->text(), answer == "cancel" ? sfsU8("Отмена") : sfsU8("Продолжить"));
        if (answer == "cancel") {
            click(choice);
            // The dialog has closed before the requests are counted, so the answer has been taken
            // and a DELETE is not merely late.
            QTRY_VERIFY(!_w->navigator->window()->findChild<QWidget*>("steam-first-start-over"));
            QCOMPARE(server().count("DELETE", "/steam-setup"), 0);
            QCOMPARE(_screen->stage(), QString("signed_in"));
            return;
        }
        settle([&] { click(choice); });
        QTRY_COMPARE(server().count("DELETE", "/steam-setup"), 1);
        QCOMPARE(_screen->stage(), QString("none"));
        QVERIFY(!_screen->smsSent());
        QVERIFY(shown(QStringLiteral("steam-first-sign-in")));
        // The screen goes back to the first stage by itself; the single read is the one from
        // opening.
        QTRY_COMPARE(server().count("GET", "/steam-setup"), 1);
    }

    void saveFile_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pick");
        QTest::newRow("held file") << true << QByteArray(R"({"steamid":"76561198533310042","shared_secret":"s"})")
                                   << "76561198533310042.maFile" << true;
        // The extra key and value are not ASCII, so the comparison of bytes also checks that the
        // file is written as UTF-8.
        QTest::newRow("fetched file") << false << QByteArray(R"({"steamid":"76561198533310042","ä":"ü"})")
                                      << "76561198533310042.maFile" << true;
        QTest::newRow("empty steam id") << false << QByteArray(R"({"steamid":"","device_id":"d"})") << "steam.maFile"
                                        << true;
        QTest::newRow("no steam id") << false << QByteArray(R"({"device_id":"d"})") << "steam.maFile" << true;
        // The id goes into a file name, so path characters are dropped: "../..\evil/765:1" loses
        // its dots, slashes, backslash and colon and becomes "evil7651".
        QTest::newRow("steam id with a path") << false << QByteArray(R"({"steamid":"../..\\evil/765:1"})")
                                              << "evil7651.maFile" << true;
        // When the cleaning leaves nothing, the name falls back to "steam", as it does for an
        // empty or absent id.
        QTest::newRow("nothing of the id left") << false << QByteArray(R"({"steamid":"../"})") << "steam.maFile"
                                                << true;
        QTest::newRow("cancelled") << false << QByteArray(R"({"steamid":"7656"})") << "7656.maFile" << false;
    }
    void saveFile() {
        QFETCH(bool, held);
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(bool, pick);
        const Json content = Json::parse(file.toStdString());
        QTemporaryDir dir;
        SfsPicked picked;
        picked.answer = pick ? std::optional<QString>(dir.filePath("saved.maFile")) : std::nullopt;
        FilePicker::setSavePickerForTests([&picked](QString title, QString proposed) {
            picked.title = title;
            picked.name = proposed;
            ++picked.asked;
            return sfsAnswer(picked.answer);
        });
        // Answered in both cases, so a count of 0 in the held row means that the screen did not
        // ask, not that it could not.
        server().answerJson("GET", "/steam-setup/mafile", content);
        // The held file arrives with the finalize answer. That answer has no recovery code, so no
        // box stands in the way of saving.
        if (held) {
            open(Json{{"stage", "signed_in"}});
            sendSms();
            server().answerJson("POST", "/steam-setup/authenticator/finalize", Json{{"maFile", content}});
            type(_screen, "steam-first-sms-code", "48213");
            settle([&] { click(btn("steam-first-confirm")); });
        } else {
            open(Json{{"stage", "guard_ready"}});
        }
        // Clears what an earlier step may have shown, so the notice read below comes from the
        // save.
        Notices::hide();
        settle([&] { click(btn("steam-first-save-mafile")); });
        QTRY_COMPARE(server().count("GET", "/steam-setup/mafile"), held ? 0 : 1);
        QCOMPARE(picked.asked, 1);
        QCOMPARE(picked.title, sfsU8("Сохранить .maFile"));
        QCOMPARE(picked.name, name);
        // A cancelled picker ends the save without a word: no success notice and no error.
        if (!pick) {
            QCOMPARE(Notices::currentText(), QString());
            return;
        }
        QFile saved(dir.filePath("saved.maFile"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved bytes must equal the JSON written with an indent of two, with nothing added at
        // the end.
        QCOMPARE(saved.readAll(), QByteArray::fromStdString(content.dump(2)));
        // The file can hold secrets, so group and others may neither read nor write it. The mask
        // picks out those four bits, and the rest must be empty.
        QCOMPARE(saved.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                        QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QCOMPARE(Notices::currentText(), sfsU8("Файл сохранён"));
    }

    void fileFetchFails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << 500 << QByteArray("{}") << "Не удалось получить .maFile";
        QTest::newRow("server text") << 409 << QByteArray(R"({"message":"Ключей ещё нет"})") << "Ключей ещё нет";
        // A successful answer that is not an object is a failure too. The empty text in this row
        // means that some notice is expected, without fixing its words.
        QTest::newRow("no object") << 200 << QByteArray(R"([1,2,3])") << QString();
    }
    void fileFetchFails() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        int asked = 0;
        FilePicker::setSavePickerForTests([&asked](QString, QString) {
            ++asked;
            return sfsAnswer(std::nullopt);
        });
        server().answerJson("GET", "/steam-setup/mafile", Json::parse(answer.toStdString()), status);
        open(Json{{"stage", "guard_ready"}});
        Notices::hide();
        settle([&] { click(btn("steam-first-save-mafile")); });
        // The content is fetched and checked before the user is asked for a place, so a failed
        // fetch does not open the picker.
        QCOMPARE(asked, 0);
        QTRY_COMPARE(server().count("GET", "/steam-setup/mafile"), 1);
        if (notice.isEmpty()) QVERIFY(!Notices::currentText().isEmpty());
        else QCOMPARE(Notices::currentText(), notice);
        // Trouble with the file is told in a notice; the screen's own error line and its stage
        // stay untouched.
        QVERIFY(errorText().isEmpty());
        QCOMPARE(_screen->stage(), QString("guard_ready"));
    }

    void tradeHold_data() {
        QTest::addColumn<QByteArray>("until");
        QTest::addColumn<QDate>("day");
        QTest::newRow("given") << QByteArray("2026-12-22T10:40:00Z") << QDate(2026, 12, 22);
        QTest::newRow("unreadable") << QByteArray("next tuesday") << QDate();
        QTest::newRow("absent") << QByteArray() << QDate();
    }
    void tradeHold() {
        QFETCH(QByteArray, until);
        QFETCH(QDate, day);
        Json status{{"stage", "guard_ready"}};
        // An empty value leaves the key out altogether, which is not the same case as a text that
        // cannot be read as a date.
        if (!until.isEmpty()) status["tradeHoldUntil"] = until.toStdString();
        // Without a readable date the hold is counted from the present. The moment is taken before
        // and after opening, so the banner's own time must fall between the two, with a second to
        // spare on either side.
        const QDateTime before = QDateTime::currentDateTime().addSecs(SteamFirstScreen::kTradeHoldSeconds);
        open(status);
        const QDateTime after = QDateTime::currentDateTime().addSecs(SteamFirstScreen::kTradeHoldSeconds);
        auto* banner = shown<TradeHoldBanner>(QStringLiteral("trade-hold-banner"));
        QVERIFY(banner);
        if (day.isValid()) {
            // The day is compared in UTC. In local time 10:40 UTC on the 22nd is already the 23rd
            // at UTC+14, and the test would depend on the machine's zone.
            QCOMPARE(banner->until().toUTC().date(), day);
        } else {
            QVERIFY(banner->until() >= before.addSecs(-1) && banner->until() <= after.addSecs(1));
        }
    }

    void readyText() {
        open(Json{{"stage", "guard_ready"}});
        const QString text = shown<QLabel>(QStringLiteral("steam-first-ready-text"))->text();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The whole text is one label with line breaks. Its size is checked first, as at(4) below
        // needs five lines.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), sfsU8("Мобильный аутентификатор работает, ключи у бота и в вашем .maFile. Дальше:"));
        QCOMPARE(lines.at(1), sfsU8("1. Войдите на market.csgo.com через Steam и укажите ссылку для обмена — теперь она "
                                    "заработает."));
        QVERIFY(lines.at(4).startsWith(sfsU8("СТОП НА 15 ДНЕЙ.")));
    }

    void continueClosesWithTrue_data() {
        QTest::addColumn<QString>("stage");
        QTest::newRow("session only") << "session_only";
        QTest::newRow("guard ready") << "guard_ready";
        QTest::newRow("attached") << "attached";
    }
    void continueClosesWithTrue() {
        QFETCH(QString, stage);
        open(Json{{"stage", stage.toStdString()}});
        QSignalSpy finished(_screen.data(), &SteamFirstScreen::finished);
        click(btn("steam-first-continue"));
        // The result comes through the coroutine started in open(), so it is waited for; the value
        // true is what tells the opener that the user went on and did not go back.
        QTRY_VERIFY(_result.has_value());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(*_result, QVariant(true));
        // Closing also deletes the screen, which may happen later than the result.
        QTRY_VERIFY(!_screen);
    }

    void backGivesNoResult() {
        open(Json{{"stage", "attached"}});
        QVERIFY(_w->navigator->pop());
        // The outer optional is filled because the screen closed, while the QVariant inside is
        // invalid because it gave no answer. Openers can thus tell going back from going on.
        QTRY_VERIFY(_result.has_value());
        QVERIFY(!_result->isValid());
    }

    void answersAfterCloseChangeNothing() {
        open(Json{{"stage", "signed_in"}});
        server().answer("POST", "/steam-setup/authenticator/begin",
                        Reply::json(Json{{"phoneNumberHint", "+7"}}).held("begin"));
        click(btn("steam-first-send-sms"));
        QTRY_COMPARE(server().heldCount("begin"), 1);
        QVERIFY(_w->navigator->pop());
        // Waits for the deletion, so the answer released next finds a call whose screen no longer
        // exists.
        QTRY_VERIFY(!_screen);
        server().release("begin");
        QTRY_COMPARE(server().heldCount("begin"), 0);
        // the detached call ends quietly and asks nothing more
        QCoreApplication::processEvents();
        // Events are processed first to give a late follow-up its chance; the one request from the
        // click is still the only one.
        QTRY_COMPARE(server().count("POST", "/steam-setup/authenticator/begin"), 1);
    }

    void loginShownOnceSignedInLoadsAgain() {
        // Polls the login status every 10 ms so that the test does not wait for the usual
        // interval.
        WebSteamLogin::setPollMsForTests(10);
        server().answerJson("POST", "/steam-setup/login/password", Json{{"token", "t1"}, {"acceptsDeviceConfirmation", true}});
        server().answerJson("GET", "/steam-setup/login/status", Json{{"status", "confirmed"}});
        open(Json{{"stage", "none"}});
        // Changed after the first read: the screen can reach "signed_in" only by loading again
        // once the login is confirmed.
        server().answerJson("GET", "/steam-setup", Json{{"stage", "signed_in"}});
        auto* login = shown<WebSteamLogin>(QStringLiteral("steam-first-login"));
        QVERIFY(login);
        login->findChild<TextField*>("steam-login-name")->setText(QStringLiteral("alexey_new"));
        login->findChild<TextField*>("steam-login-password")->setText(QStringLiteral("secret-pass"));
        click(login->findChild<KitButton*>("steam-login-next"));
        QTRY_COMPARE(_screen->stage(), QString("signed_in"));
        // One read from opening and one after the sign-in.
        QTRY_COMPARE(server().count("GET", "/steam-setup"), 2);
        QTRY_VERIFY(!shown<WebSteamLogin>(QStringLiteral("steam-first-login")));
        // This hook is not among those cleanup() puts back, so the test restores it itself.
        WebSteamLogin::setPollMsForTests(WebSteamLogin::kPollMs);
    }

    // A status asked earlier and answered after a newer one is dropped: the stage is the newer one's.
    void lateStatusDropped() {
        open(Json{{"stage", "none"}});
        // The older request will carry "guard_ready", but the server keeps it until the newer one
        // has been answered.
        server().answer("GET", "/steam-setup", Reply::json(Json{{"stage", "guard_ready"}}).held("old"));
        launch(_screen->load());
        // The first request must be at the server before its answer is replaced, or it would get
        // the new answer and the order under test would be lost.
        QTRY_COMPARE(server().heldCount("old"), 1);
        server().answerJson("GET", "/steam-setup", Json{{"stage", "signed_in"}});
        settle([&] { launch(_screen->load()); });
        QCOMPARE(_screen->stage(), QString("signed_in"));
        // The screen has to report settled for a dropped answer as well, or this wait would run
        // out. The stage must still be the newer one afterwards.
        settle([&] { server().release("old"); });
        QCOMPARE(_screen->stage(), QString("signed_in"));
        QVERIFY(shown(QStringLiteral("steam-first-authenticator")));
    }

    void pillsWrapUnder480_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("thirds");
        QTest::newRow("wide") << 560 << true;
        // The limit belongs to the wide side: at exactly 480 the pills still share one row.
        QTest::newRow("at 480") << 480 << true;
        QTest::newRow("narrow") << 300 << false;
    }
    void pillsWrapUnder480() {
        QFETCH(int, width);
        QFETCH(bool, thirds);
        SteamStepPills pills;
        pills.resize(width, pills.heightForWidth(width));
        // The widget is not shown, and Qt holds back the resize event of a hidden widget, so it is
        // sent by hand to make the pills take their places.
        QResizeEvent resize(pills.size(), QSize());
        QCoreApplication::sendEvent(&pills, &resize);
        const QRect a = pills.pill(0)->geometry();
        const QRect b = pills.pill(1)->geometry();
        const QRect c = pills.pill(2)->geometry();
        if (thirds) {
            QCOMPARE(a.y(), b.y());
            QCOMPARE(b.y(), c.y());
            QCOMPARE(a.width(), b.width());
            QCOMPARE(b.width(), c.width());
            // QRect::right() is x + width - 1, so one more is taken off to get the space between
            // the two pills.
            QCOMPARE(b.x() - a.right() - 1, SteamStepPills::kGap);
            QCOMPARE(pills.heightForWidth(width), a.height());
            return;
        }
        // each as wide as its label, wrapped onto more runs with 8 px between them
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pills.pill(i)->width(), std::min(width, pills.pill(i)->sizeHint().width()));
        QVERIFY(c.y() > a.y());
        // bottom() is the last row inside the rectangle, so the height needed is one more. It must
        // agree with heightForWidth(), or the last run would be cut off or leave a blank strip.
        QCOMPARE(pills.heightForWidth(width), c.bottom() + 1);
        for (const QRect& r : {a, b, c}) QVERIFY(r.right() < width);
    }

    void englishTexts() {
        // Set before opening, so these texts are built in English from the start; switching an
        // open screen is checked in the next test.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        open(Json{{"stage", "signed_in"}});
        QVERIFY(labels().contains(QStringLiteral("Step 2. Mobile authenticator")));
        QVERIFY(labels().contains(QStringLiteral("Without the mobile authenticator the market will not accept a trade "
                                                 "link. The bot creates one itself in a couple of minutes — right here, "
                                                 "no third-party tools.")));
        QCOMPARE(btn("steam-first-send-sms")->text(), QString("Send the SMS"));
        QCOMPARE(shown<SteamStepPills>(QStringLiteral("steam-first-pills"))->pill(0)->text(), QString("1. Steam sign-in"));
        server().answerJson("POST", "/steam-setup/authenticator/begin", Json{{"phoneNumberHint", "+7 ••• 42"}});
        settle([&] { click(btn("steam-first-send-sms")); });
        QCOMPARE(btn("steam-first-resend")->text(), QString("Send again in 60 s"));
        QCOMPARE(shown<QLabel>(QStringLiteral("steam-first-sms-sent"))->text(),
                 sfsU8("SMS sent (+7 ••• 42). Type the code from it."));
    }

    void languageSwitchKeepsTheTypedCode() {
        open(Json{{"stage", "signed_in"}});
        sendSms();
        // A half-typed code, which the user would lose if the switch built the code view anew.
        type(_screen, "steam-first-sms-code", "482");
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // The event goes straight to the screen, after the new language is set, so the texts it
        // renews are read in English.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(_screen.data(), &change);
        QCOMPARE(btn("steam-first-confirm")->text(), QString("Confirm"));
        QCOMPARE(field(_screen, "steam-first-sms-code")->text(), QString("482"));
        QVERIFY(field(_screen, "steam-first-sms-code")->isVisibleTo(_screen));
    }
};

QUANDREL_TEST(TstSteamFirstScreen);
#include "tst_steam_first_screen.moc"
