// The Steam-first wizard against the fake server: what each stage shows and offers, the SMS by
// the authenticator's begin or by a transfer, the resend cool-down, the 15-day hold note, the way
// on held until the recovery code is noted, the Steam Guard file's name, starting over while the
// cool-down runs, and the typed request that opens the wizard.
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "objects/accounts/account_fixture.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/steam/code_clock.h"
#include "objects/steam/steam_first_object.h"
#include "platform/notices.h"
#include "shell/cards/object_lines.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/router/object_words.h"
#include "test_registry.h"
#include "widgets/gates/steam_sign_in.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString sfU8(const char* text) { return QString::fromUtf8(text); }

// The root of the wizard's requests: GET reads the stage, DELETE starts over, and the code, file,
// trade link and authenticator steps are suffixes of it.
const QString kSetupPath = QStringLiteral("/steam-setup");

// The order is kept, so a comparison also fails when the actions are merely rearranged.
QStringList sfMoreKeys(const DeskObject& o) {
    QStringList keys;
    for (const ObjAct& a : o.more) keys << a.key;
    return keys;
}

// The pointer leads into the frame's own list, so it is good only until that list is rebuilt. Look
// the action up again after anything that changes the panel. Null means that the action is not
// offered.
const ObjAct* sfMore(const DeskObject& o, const QString& key) {
    for (const ObjAct& a : o.more)
        if (a.key == key) return &a;
    return nullptr;
}

// Returns false until a visible button with that name exists, so it can be polled. It leaves the
// loop right after the click, since the click may destroy widgets still in the list.
bool sfPressYes() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("confirm-yes") && w->isVisible()) {
            static_cast<QAbstractButton*>(w)->click();
            return true;
        }
    }
    return false;
}

// Finds the first file dialog that is a visible top-level widget; one that has been closed but not
// yet deleted is passed over.
QFileDialog* sfSaveDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

}  // namespace

// The server's answer to the stage read decides where a panel starts. Tests then run the panel's
// tasks directly through settleOn, or press a frame action and wait for the settled signal. Both
// tick intervals are static settings, so init sets them before a panel exists and cleanup resets
// them.
class TstSteamFirstObject final : public QObject {
    Q_OBJECT
    AccountPanels _p;

    FakeServer& server() { return _p.server(); }
    void answerState(const Json& state) { server().answerJson("GET", kSetupPath, state); }
    // Returns at once, while the stage is still unread; tests that need the stage use readPanel.
    // The unique_ptr owns the panel although the host is its Qt parent, so it must be destroyed
    // before the host. Showing comes after setParent, which hides a widget.
    std::unique_ptr<SteamFirstObject> panel() {
        auto o = std::make_unique<SteamFirstObject>();
        o->setParent(_p._host.get());
        o->show();
        return o;
    }
    // The answer is set before the panel is built, because the panel reads its stage without being
    // told to.
    std::unique_ptr<SteamFirstObject> readPanel(const Json& state) {
        answerState(state);
        auto o = panel();
        QSignalSpy read(o.get(), &SteamFirstObject::settled);
        // Only warns, because QVERIFY returns without a value and cannot be used in a function
        // that returns one. A missed read then shows up in the caller's own checks.
        if (!read.wait(10000)) qWarning("the state was not read");
        settleViews();
        return o;
    }
    // A null stage leaves the key out altogether. The extra keys are written last, so one of them
    // would replace a stage given by name.
    static Json state(const char* stage, Json extra = Json::object()) {
        Json o = Json::object();
        if (stage) o["stage"] = stage;
        for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
        return o;
    }
    // Visibility is judged relative to the panel, so a step line hidden inside it is skipped even
    // though it is still among the children. An empty text means that no step line is shown.
    static QString stepShown(const QWidget* o) {
        for (const QLabel* l : o->findChildren<QLabel*>(QStringLiteral("steam-step-line")))
            if (l->isVisibleTo(o)) return l->text();
        return {};
    }
    // Runs an action and waits until it has landed.
    static void settleOn(SteamFirstObject*, QCoro::Task<> task) {
        // A failed check returns from this helper only; the calling test goes on. The task is
        // moved because settle takes it over.
        QVERIFY(settle(std::move(task)).ok());
        settleViews();
    }
    // Sends the SMS and confirms the code with that answer.
    void confirmWith(SteamFirstObject* o, const Json& answer) {
        // Needs a panel at signed_in whose authenticator is not on Steam, since only the plain
        // begin and finalize are answered. The code is typed after sendSms has landed, in the
        // order a user would follow. A refusal is printed and not failed, so callers check the
        // stage themselves.
        server().answerJson("POST", kSetupPath + QStringLiteral("/authenticator/begin"), Json{{"phoneNumberHint", "+7 ••• 42"}});
        server().answerJson("POST", kSetupPath + QStringLiteral("/authenticator/finalize"), answer);
        settleOn(o, o->sendSms());
        o->smsField()->setText(QStringLiteral("12345"));
        settleOn(o, o->confirmSms());
        if (o->error()) qWarning() << "refused:" << *o->error();
    }

private Q_SLOTS:
    void initTestCase() { SignedInPanels::prepareOnce(); }
    void init() {
        _p.up();
        // One hour per tick, for the code clock and the cool-down alike: neither counts on during
        // a test, so values such as 24 seconds or 60 stay as they were set. The cooldown test
        // overrides the second one.
        CodeClock::setTickMsForTests(3'600'000);
        SteamFirstObject::setCooldownTickMsForTests(3'600'000);
        server().answerJson("GET", kSetupPath + QStringLiteral("/code"), Json{{"code", "K7V2Q"}, {"expiresInSeconds", 24}});
    }
    void cleanup() {
        // Both settings are static and would otherwise reach the next test.
        CodeClock::setTickMsForTests(0);
        SteamFirstObject::setCooldownTickMsForTests(0);
        _p.down();
    }

    // A row holds the raw answer and what the panel makes of it. An empty primary means no main
    // action, an empty shown name skips that check, and clock says whether the code clock must be
    // running.
    void stages_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("clock");
        const QString signIn = sfU8("Шаг 1 из 3 · Вход в Steam"), guard = sfU8("Шаг 2 из 3 · Аутентификатор"),
                      market = sfU8("Шаг 3 из 3 · Аккаунт маркета");
        // Shared by the rows below. While the file is the main action the list offers the way on
        // instead; in the other stages the file moves into the list.
        const QStringList readyMore{"steam-first-link", "steam-first-next", "steam-first-signin-again"};
        const QStringList otherMore{"steam-first-mafile", "steam-first-link", "steam-first-signin-again"};
        // An answer without a stage counts as none: the sign-in form is shown and no action is
        // offered.
        QTest::newRow("no stage") << QByteArray("{}") << "none" << signIn << "" << QStringList{} << "steam-first-login"
                                  << false;
        QTest::newRow("signed in") << QByteArray(R"({"stage":"signed_in"})") << "signed_in" << guard
                                   << "steam-first-sms" << QStringList{"steam-first-reset"} << "" << false;
        // The same stage as the row above, but with the authenticator on Steam the panel also
        // offers to go on with the session alone.
        QTest::newRow("signed in, authenticator on Steam")
            << QByteArray(R"({"stage":"signed_in","authenticatorOnSteam":true})") << "signed_in" << guard
            << "steam-first-sms" << QStringList{"steam-first-reset"} << "steam-first-session" << false;
        // Skipping the authenticator leads straight to step 3, and the single extra action takes
        // that choice back.
        QTest::newRow("session only") << QByteArray(R"({"stage":"session_only"})") << "session_only" << market
                                      << "steam-first-next" << QStringList{"steam-first-session-undo"} << "" << false;
        QTest::newRow("guard ready") << QByteArray(R"({"stage":"guard_ready"})") << "guard_ready" << market
                                     << "steam-first-mafile" << readyMore << "steam-first-guide" << true;
        QTest::newRow("attached") << QByteArray(R"({"stage":"attached"})") << "attached" << market << "steam-first-copy"
                                  << otherMore << "steam-first-code" << true;
        // A stage the panel does not know is kept under its own name. It gets the actions of
        // attached, but the step line falls back to the first step and the clock does not run.
        QTest::newRow("unknown stage") << QByteArray(R"({"stage":"moved"})") << "moved" << signIn << "steam-first-copy"
                                       << otherMore << "steam-first-code" << false;
    }
    void stages() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, stage);
        QFETCH(QString, step);
        QFETCH(QString, primary);
        QFETCH(QStringList, more);
        QFETCH(QString, shown);
        QFETCH(bool, clock);
        const auto o = readPanel(Json::parse(answer.toStdString()));
        QCOMPARE(o->stage(), stage);
        QCOMPARE(stepShown(o.get()), step);
        QCOMPARE(o->frame().primary ? o->frame().primary->key : QString(), primary);
        QCOMPARE(sfMoreKeys(o->frame()), more);
        if (!shown.isEmpty()) QVERIFY2(shownChild<QWidget>(o.get(), shown), qPrintable(shown));
        // The clock may not exist at all in stages without a code, and that counts as not running.
        QCOMPARE(o->clock() && o->clock()->running(), clock);
        // Refreshing is offered in all of these stages; loadingThenFailure checks that it is
        // absent before the first answer.
        QVERIFY(o->frame().onRefresh);
        QVERIFY(!o->frame().busy);
        QCOMPARE(o->frame().subtitle.value_or(QString()), sfU8("Steam до аккаунта маркета: вход и аутентификатор"));
    }

    // Before the answer only the loading line; a failed read shows the sign-in with the failure.
    void loadingThenFailure() {
        // The reply is held back for 300 ms, so the loading state is still there when the checks
        // below look at it.
        server().answer("GET", kSetupPath, Reply::json(Json{{"message", "Сервер занят"}}, 500).after(300));
        // Uses panel() and not readPanel, which would wait until the loading state is over.
        const auto o = panel();
        QCOMPARE(o->stage(), QStringLiteral("loading"));
        QVERIFY(showsText(o.get(), sfU8("Читаю, где вы остановились…")));
        QVERIFY(!o->frame().onRefresh);
        QVERIFY(!o->frame().primary);
        QSignalSpy read(o.get(), &SteamFirstObject::settled);
        QVERIFY(read.wait(10000));
        // A failed read is treated as no stage, so the user can still sign in, with the failure
        // shown beside the form.
        QCOMPARE(o->stage(), QStringLiteral("none"));
        QVERIFY(o->error().has_value());
        QVERIFY(shownChild<QWidget>(o.get(), QStringLiteral("steam-first-error")));
        QVERIFY(shownChild<WebSteamLogin>(o.get(), QStringLiteral("steam-first-login")));
    }

    // The authenticatorOnSteam flag picks the pair of paths. Begin and finalize must belong to the
    // same pair, and the line under the field names the number only for a new authenticator.
    void smsByBeginOrTransfer_data() {
        QTest::addColumn<bool>("onSteam");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("finalize");
        QTest::addColumn<QString>("line");
        QTest::newRow("new authenticator") << false << "/steam-setup/authenticator/begin"
                                           << "/steam-setup/authenticator/finalize" << sfU8("SMS отправлено на +7 ••• 42");
        QTest::newRow("moved from the phone") << true << "/steam-setup/authenticator/transfer/begin"
                                              << "/steam-setup/authenticator/transfer/finalize"
                                              << sfU8("SMS отправлено на номер, привязанный к Steam");
    }
    void smsByBeginOrTransfer() {
        QFETCH(bool, onSteam);
        QFETCH(QString, begin);
        QFETCH(QString, finalize);
        QFETCH(QString, line);
        const auto o = readPanel(state("signed_in", Json{{"authenticatorOnSteam", onSteam}}));
        // Both begins may answer a hint: a transfer never shows one.
        server().answerJson("POST", begin, Json{{"phoneNumberHint", "+7 ••• 42"}});
        server().answerJson("POST", finalize, Json{{"revocationCode", "R48213"}, {"maFile", Json{{"steamid", "765"}}}});
        settleOn(o.get(), o->sendSms());
        QVERIFY(o->smsSent());
        QTRY_COMPARE(server().count("POST", begin), 1);
        QCOMPARE(o->smsField()->shownNote(), line);
        QVERIFY(shownChild<QLineEdit>(o.get(), QStringLiteral("steam-first-sms-field")));
        // Once the SMS is out the frame has no main action; the next step is the code field.
        QVERIFY(!o->frame().primary);
        // The spaces around the code must not reach the server: " 67890 " is sent as "67890".
        o->smsField()->setText(QStringLiteral(" 67890 "));
        settleOn(o.get(), o->confirmSms());
        const RecordedRequest* sent = lastRequest(server(), "POST", finalize);
        QVERIFY(sent);
        // Compares the whole body, so an additional key would fail the test too.
        QCOMPARE(sent->json(), (Json{{"smsCode", "67890"}}));
        QCOMPARE(o->stage(), QStringLiteral("guard_ready"));
        QVERIFY(o->hasRevocationCode());
        QVERIFY(o->holdsMaFile());
        QVERIFY(o->smsField()->text().isEmpty());
        // Still just the first read: confirming moves the panel to guard_ready from the finalize
        // answer, without asking for the stage again.
        QTRY_COMPARE(server().count("GET", kSetupPath), 1);
    }

    // An empty code is refused in place; a refused code empties the field and keeps the stage.
    void smsCodeRefusals() {
        const auto o = readPanel(state("signed_in"));
        server().answerJson("POST", kSetupPath + QStringLiteral("/authenticator/begin"), Json::object());
        server().answerJson("POST", kSetupPath + QStringLiteral("/authenticator/finalize"),
                            Json{{"message", "Неверный код"}}, 400);
        settleOn(o.get(), o->sendSms());
        // Three spaces are trimmed to nothing, so the panel refuses them itself, and the count
        // below shows that no request was made.
        o->smsField()->setText(QStringLiteral("   "));
        settleOn(o.get(), o->confirmSms());
        QCOMPARE(o->error().value_or(QString()), sfU8("Введите код из SMS"));
        QCOMPARE(server().count("POST", kSetupPath + QStringLiteral("/authenticator/finalize")), 0);
        o->smsField()->setText(QStringLiteral("11111"));
        // This time the code is sent and the server answers 400. The stage stays at signed_in, so
        // the user can type another code.
        settleOn(o.get(), o->confirmSms());
        QVERIFY(o->error().has_value());
        QCOMPARE(o->stage(), QStringLiteral("signed_in"));
        QVERIFY(o->smsField()->text().isEmpty());
    }

    // The tick length selects the case: an hour freezes the count at its start, 5 ms lets it run
    // out while the test waits.
    void cooldown_data() {
        QTest::addColumn<int>("tickMs");
        QTest::newRow("just sent") << 3'600'000;
        QTest::newRow("run out") << 5;
    }
    void cooldown() {
        QFETCH(int, tickMs);
        // Overrides the hour set by init, and does so before the panel is built.
        SteamFirstObject::setCooldownTickMsForTests(tickMs);
        const auto o = readPanel(state("signed_in"));
        server().answerJson("POST", kSetupPath + QStringLiteral("/authenticator/begin"), Json::object());
        settleOn(o.get(), o->sendSms());
        // Looks the button up on each call instead of keeping a pointer, since the panel may
        // replace it as the count changes.
        const auto again = [&o] { return shownChild<ObjButton>(o.get(), QStringLiteral("steam-first-sms-again")); };
        // 1000 only separates the two rows: 3,600,000 lies above it and leaves the count at 60,
        // while 5 lies below and goes on to the checks for zero.
        if (tickMs > 1000) {
            QCOMPARE(o->cooldownLeft(), 60);
            QVERIFY(again());
            QCOMPARE(again()->text(), sfU8("Ещё раз через 60 с"));
            QVERIFY(!again()->reacts());
            return;
        }
        // The limit of 20 seconds replaces the 5 seconds QTRY_VERIFY allows by default, as the
        // whole count has to run down.
        QTRY_VERIFY_WITH_TIMEOUT(o->cooldownLeft() == 0, 20000);
        QVERIFY(!o->cooldownRunning());
        QTRY_VERIFY(again() && again()->text() == sfU8("Отправить SMS ещё раз"));
        QVERIFY(again()->reacts());
    }

    // The note depends on what is known of the hold: a date ahead is shown as read, a date in the
    // past shows no note, and with none known the panel works the date out itself. The expected
    // texts are fixed, so they depend on the day the panel takes as today.
    void tradeHold_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("bySms");
        QTest::addColumn<QString>("note");  // empty: none shown
        const QString ahead = sfU8("Обмены в Steam откроются 03.01.2027: до этой даты маркет не примет ссылку для "
                                   "обмена. Ничего не пересоздавайте — это только продлит ожидание.");
        QTest::newRow("none known, SMS confirmed") << QByteArray(R"({"stage":"signed_in"})") << true << ahead;
        // The same sentence with only the date exchanged, so a difference in wording would fail
        // here as well.
        QTest::newRow("read ahead") << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"2026-12-22T10:40:00Z"})")
                                    << false << QString(ahead).replace(sfU8("03.01.2027"), sfU8("22.12.2026"));
        QTest::newRow("read in the past")
            << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"2026-12-01T10:40:00Z"})") << false << "";
        // The text "soon" is no date. It does not hide the note; the panel falls back to the date
        // it works out itself, as in the first row.
        QTest::newRow("unreadable counts as none")
            << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"soon"})") << false
            << sfU8("Обмены в Steam откроются 03.01.2027: до этой даты маркет не примет ссылку для обмена. Ничего не "
                    "пересоздавайте — это только продлит ожидание.");
    }
    void tradeHold() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, bySms);
        QFETCH(QString, note);
        const auto o = readPanel(Json::parse(answer.toStdString()));
        // The first row alone goes through the SMS; the others reach guard_ready by the read. The
        // empty finalize answer brings neither a recovery code nor a file.
        if (bySms) confirmWith(o.get(), Json::object());
        QCOMPARE(o->stage(), QStringLiteral("guard_ready"));
        auto* hold = shownChild<QWidget>(o.get(), QStringLiteral("steam-first-hold"));
        // An empty note means that the whole hold widget must be absent, not merely blank.
        QCOMPARE(hold != nullptr, !note.isEmpty());
        if (hold) QCOMPARE(hold->findChild<QLabel*>(QStringLiteral("obj-note"))->text(), note);
    }

    // The way on waits for the recovery code to be noted; a panel that only read the stage lets
    // it go at once.
    void nextHeldUntilRecoveryNoted() {
        const auto o = readPanel(state("signed_in"));
        // The finalize answer is where the panel gets the recovery code from, so only a panel that
        // has confirmed an SMS has one to show.
        confirmWith(o.get(), Json{{"revocationCode", "R48213"}});
        QVERIFY(shownChild<QWidget>(o.get(), QStringLiteral("steam-once-code")));
        QVERIFY(showsText(o.get(), QStringLiteral("R48213")));
        const ObjAct* next = sfMore(o->frame(), QStringLiteral("steam-first-next"));
        QVERIFY(next);
        // The action stays in the list but is disabled, and its hint gives the reason.
        QVERIFY(!next->enabled());
        QCOMPARE(next->hint, sfU8("Сначала запишите код восстановления"));
        auto* saved = shownChild<QCheckBox>(o.get(), QStringLiteral("steam-first-revocation-saved"));
        QVERIFY(saved);
        saved->click();
        // Looked up again, because ticking the box may have rebuilt the list that the earlier
        // pointer leads into.
        QVERIFY(sfMore(o->frame(), QStringLiteral("steam-first-next"))->enabled());

        // A second panel that only reads the stage holds no recovery code, so there is nothing to
        // note and the way on is open from the start.
        const auto fresh = readPanel(state("guard_ready"));
        QVERIFY(!fresh->hasRevocationCode());
        QVERIFY(sfMore(fresh->frame(), QStringLiteral("steam-first-next"))->enabled());
    }

    // The way on needs a conversation to pass its request to. Where there is none, the panel says
    // in a notice what to do next.
    void nextAsksOrSays_data() {
        QTest::addColumn<bool>("inConversation");
        QTest::newRow("in a conversation") << true;
        QTest::newRow("outside") << false;
    }
    void nextAsksOrSays() {
        QFETCH(bool, inConversation);
        answerState(state("session_only"));
        QStringList asked;
        InlineServices services;
        // Set for the first row only; left unset, it is how the panel's host tells that there is
        // no conversation.
        if (inConversation) services.ask = HostCall<const QString&>::of([&asked](const QString& q) { asked << q; });
        // A plain pointer, unlike in the other tests, because the panel is handed to the host; the
        // test does not delete it.
        auto* o = new SteamFirstObject;
        InlineHost host(services, o);
        host.setParent(_p._host.get());
        host.show();
        QSignalSpy read(o, &SteamFirstObject::settled);
        QVERIFY(read.wait(10000));
        o->frame().primary->run();
        if (inConversation) {
            // The request is passed on as the words a user could have typed, exactly once.
            QCOMPARE(asked, QStringList{sfU8("добавить аккаунт")});
        } else {
            QVERIFY(asked.isEmpty());
            QCOMPARE(Notices::currentText(),
                     sfU8("Дальше — добавьте аккаунт маркета в «Аккаунтах»: этот Steam подключится к нему сам"));
        }
        // The host lives on the stack, so a Qt parent must not be left to delete it; this unties
        // the two before the function ends.
        host.setParent(nullptr);
    }

    // The name is the steamid when it is a non-empty text, and steam.maFile otherwise. The number
    // 765 in the last row is not turned into a name.
    void maFileName_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("steam id") << QByteArray(R"({"steamid":"76561198533310042","shared_secret":"x"})")
                                  << "76561198533310042.maFile";
        QTest::newRow("empty steam id") << QByteArray(R"({"steamid":"","shared_secret":"x"})") << "steam.maFile";
        QTest::newRow("no steam id") << QByteArray(R"({"shared_secret":"x"})") << "steam.maFile";
        QTest::newRow("steam id of another kind") << QByteArray(R"({"steamid":765,"shared_secret":"x"})") << "steam.maFile";
    }
    void maFileName() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        const Json json = Json::parse(file.toStdString());
        server().answerJson("GET", kSetupPath + QStringLiteral("/mafile"), json);
        const auto o = readPanel(state("guard_ready"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // In guard_ready the main action saves the file. It opens a real dialog, which the test
        // finds and fills in.
        o->frame().primary->run();
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = sfSaveDialog()));
        QCOMPARE(dialog->windowTitle(), sfU8("Сохранить .maFile"));
        QVERIFY(!dialog->selectedFiles().isEmpty());
        QCOMPARE(QFileInfo(dialog->selectedFiles().first()).fileName(), name);
        const QString path = dir.filePath(name);
        // The full path moves the choice from the proposed place into the temporary directory and
        // keeps the name.
        dialog->selectFile(path);
        // Created after the first read has settled, so the signal awaited here belongs to the
        // saving.
        QSignalSpy done(o.get(), &SteamFirstObject::settled);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
        QVERIFY(done.wait(10000));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is the server's Json with an indent of two, compared byte for byte.
        QCOMPARE(saved.readAll(), QByteArray::fromStdString(json.dump(2)));
        QCOMPARE(Notices::currentText(), sfU8(".maFile сохранён — храните его в надёжном месте"));
    }

    void copyBeforeTheCode() {
        // Replaces the code answer from init with a dropped connection, so the clock runs but has
        // no code to copy.
        server().answer("GET", kSetupPath + QStringLiteral("/code"), Reply::hangUp());
        const auto o = readPanel(state("attached"));
        QVERIFY(o->clock()->running());
        o->frame().primary->run();
        QCOMPARE(Notices::currentText(), sfU8("Код ещё читается"));
    }

    // Starting over goes back to the sign-in without a read, and the cool-down keeps counting.
    void resetKeepsTheCooldown() {
        const auto o = readPanel(state("signed_in"));
        server().answerJson("POST", kSetupPath + QStringLiteral("/authenticator/begin"), Json::object());
        server().answerJson("DELETE", kSetupPath, Json::object());
        settleOn(o.get(), o->sendSms());
        // Checked before starting over, so that the same check afterwards proves the count
        // survived and was not started anew.
        QVERIFY(o->cooldownRunning());
        QSignalSpy done(o.get(), &SteamFirstObject::settled);
        sfMore(o->frame(), QStringLiteral("steam-first-reset"))->run();
        bool pressed = false;
        // The flag stops a second press: QTRY_VERIFY evaluates the expression again after it
        // succeeds, when the dialog may be gone.
        QTRY_VERIFY(pressed || (pressed = sfPressYes()));
        QVERIFY(done.wait(10000));
        QTRY_COMPARE(server().count("DELETE", kSetupPath), 1);
        QCOMPARE(o->stage(), QStringLiteral("none"));
        QVERIFY(!o->smsSent());
        QVERIFY(o->cooldownRunning());
        // Still 60, because the tick is an hour long. Starting over therefore offers no way round
        // the wait between two SMS.
        QCOMPARE(o->cooldownLeft(), 60);
        // The one read is the first; the stage none is set by the panel itself once the DELETE has
        // been answered.
        QTRY_COMPARE(server().count("GET", kSetupPath), 1);
    }

    void tradeLinkOfItsOwn() {
        const auto o = readPanel(state("guard_ready"));
        server().answerJson("GET", kSetupPath + QStringLiteral("/trade-link"), Json{{"message", "Steam молчит"}}, 502);
        // settleOn requires the task to end well even though the server answers 502, so
        // getTradeLink has to keep the failure in tradeLinkError and not let it escape.
        settleOn(o.get(), o->getTradeLink());
        QVERIFY(o->tradeLinkError().has_value());
        QVERIFY(shownChild<QWidget>(o.get(), QStringLiteral("steam-first-link-error")));
        // The failure stays with the trade link and must not appear as the error of the whole
        // wizard.
        QVERIFY(!o->error().has_value());
        const QString link = QStringLiteral("https://steamcommunity.com/tradeoffer/new/?partner=1&token=t");
        server().answerJson("GET", kSetupPath + QStringLiteral("/trade-link"), Json{{"tradeLink", link.toStdString()}});
        // A second try after a failure clears the old error as well as bringing the link.
        settleOn(o.get(), o->getTradeLink());
        QVERIFY(!o->tradeLinkError());
        auto* row = shownChild<ObjRow>(o.get(), QStringLiteral("steam-first-trade-link"));
        QVERIFY(row);
        // Tapping the row copies the link; no separate button is involved.
        row->tap();
        QCOMPARE(QApplication::clipboard()->text(), link);
        QCOMPARE(Notices::currentText(), sfU8("Ссылка для обмена скопирована"));
        // With a link in hand the same action stays in the list, now worded as reading it again.
        QCOMPARE(sfMore(o->frame(), QStringLiteral("steam-first-link"))->label, sfU8("Прочитать ссылку для обмена заново"));
    }

    // The typed request opens this wizard.
    void typedRequestOpensIt() {
        // The card below builds a real panel, so the stage read gets its answer beforehand.
        answerState(state("none"));
        const std::optional<IntentAnswer> card = pieceWordsIntent(sfU8("начать со steam"), nullptr, {});
        QVERIFY(card);
        // Points into the card's own lines and stays null when none of them carries a view; should
        // there be several, the last one is taken.
        const InlineViewLine* line = nullptr;
        for (const AnswerLine& l : card->lines)
            if (const auto* v = std::get_if<InlineViewLine>(&l)) line = v;
        QVERIFY(line);
        QCOMPARE(line->id, QStringLiteral("steam-first"));
        // The line holds a builder and not a finished widget, so the test owns what build()
        // returns. The wizard sits inside an ObjectScope and is reached through panel().
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QVERIFY(qobject_cast<SteamFirstObject*>(scope->panel()));
    }
};

QUANDREL_TEST(TstSteamFirstObject);
#include "tst_steam_first_object.moc"
