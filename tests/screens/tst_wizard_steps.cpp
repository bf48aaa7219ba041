// The wizard's Steam-first, lis-skins key and closing steps.
#include <QtTest>

#include "platform/launcher.h"
#include "screens/entry/wizard/wizard_closing_step.h"
#include "screens/entry/wizard/wizard_lis_key_step.h"
#include "screens/entry/wizard/wizard_steam_first_step.h"
#include "state/dorudod_ask.h"
#include "test_registry.h"
#include "wizard_test_support.h"

using namespace quandrel;
using namespace quandrel::wizardtest;

// Shows one of three wizard steps at a time and checks what it offers, what it asks of the
// loopback server and when it hands control back. The Steam-first step is driven by the stage in
// the setup answer, the key step by the account it is given and the reply to a typed key, and the
// closing step by whether an assistant is attached. The steps' callbacks write into one shared
// event list, which init() empties, so a test can check both that a step moved on and in what
// order things happened.
class TstWizardSteps final : public QObject {
    Q_OBJECT

    std::unique_ptr<WizardWorld> _w;
    // A list and not a counter, because theClosingStep depends on the order of two different
    // callbacks.
    QStringList _events;

    QPointer<WizardSteamFirstStep> _first;

    // Returns after the request has been recorded, without waiting for firstCheckDone(): after a
    // failed read that stays false, as the "unreadable" row expects. Tests that need the answer
    // handled wait for it themselves.
    void openSteamFirst(const Json& steam, int status = 200) {
        _w->server->answerJson("GET", "/steam-setup", steam, status);
        _first = new WizardSteamFirstStep(_w->context(), [this] { _events << "done"; });
        _w->show(_first.data(), QStringLiteral("Wizard"));
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 1);
        QCoreApplication::processEvents();
    }
    // Waits for nothing, since the step takes its first state from the account passed in. A test
    // that saves a key must script the replies before it does so.
    WizardLisKeyStep* openLisKey(const char* extra = "{}") {
        auto* step = new WizardLisKeyStep(_w->context(), MarketAccount::fromJson(wizardAccount("acc-1", extra)),
                                          [this] { _events << "done"; });
        _w->show(step, QStringLiteral("Wizard"));
        return step;
    }

private Q_SLOTS:
    void initTestCase() { WizardWorld::prepareOnce(); }
    void init() {
        _w = std::make_unique<WizardWorld>();
        _events.clear();
    }
    void cleanup() { _w.reset(); }

    // ---- step 0 ----
    void theFirstCheck_data() {
        QTest::addColumn<QByteArray>("steam");
        QTest::addColumn<int>("status");
        // Whether the setup can be used for the next account: true for guard_ready and
        // session_only alone among these rows.
        QTest::addColumn<bool>("ready");
        // Whether the read succeeded, whatever stage it brought. An answer without a stage still
        // counts as checked.
        QTest::addColumn<bool>("checked");
        QTest::newRow("none") << QByteArray(R"({"stage":"none"})") << 200 << false << true;
        QTest::newRow("no stage") << QByteArray("{}") << 200 << false << true;
        QTest::newRow("signed in") << QByteArray(R"({"stage":"signed_in"})") << 200 << false << true;
        QTest::newRow("guard ready") << QByteArray(R"({"stage":"guard_ready"})") << 200 << true << true;
        QTest::newRow("session only") << QByteArray(R"({"stage":"session_only"})") << 200 << true << true;
        // This setup already belongs to an account, so it is not ready for a new one, yet merely
        // looking at it must not delete it.
        QTest::newRow("attached: kept") << QByteArray(R"({"stage":"attached","attachedAccountId":"acc-1"})") << 200
                                        << false << true;
        // A failed check still leaves the connect buttons on offer, so the user is not stuck.
        QTest::newRow("unreadable") << QByteArray(R"({"error":"x"})") << 500 << false << false;
    }
    void theFirstCheck() {
        QFETCH(QByteArray, steam);
        QFETCH(int, status);
        QFETCH(bool, ready);
        QFETCH(bool, checked);
        openSteamFirst(Json::parse(steam.toStdString()), status);
        QTRY_COMPARE(_first->firstCheckDone(), checked);
        QCoreApplication::processEvents();  // what the check queued
        QCOMPARE(_first->ready(), ready);
        // The continue button and the two connecting buttons exclude each other: guard_ready shows
        // the first, signed_in the other two.
        QCOMPARE(_w->button("wizard-steam-first-continue") != nullptr, ready);
        QCOMPARE(_w->button("wizard-connect-steam") != nullptr, !ready);
        QCOMPARE(_w->button("wizard-have-authenticator") != nullptr, !ready);
        // no read drops a setup
        QCOMPARE(_w->server->count("DELETE", "/steam-setup"), 0);
        // A ready setup found on opening waits for the user to press continue. It is on return
        // from the Steam first steps that the wizard moves on by itself, as
        // afterTheSteamFirstSteps checks.
        QVERIFY(_events.isEmpty());
    }

    // Goes through the question twice, first cancelled and then confirmed, on the same step;
    // cancelling must leave the setup and the button as they were.
    void anAttachedSetupIsForgottenOnlyOnTheUsersWord() {
        openSteamFirst(Json{{"stage", "attached"}, {"attachedAccountId", "acc-1"}});
        QTRY_VERIFY(_first->firstCheckDone());
        _w->click("wizard-connect-steam");
        QTRY_VERIFY(_w->find("forget-steam"));
        QVERIFY(_w->shows("Вход в этот аккаунт Steam будет забыт. Продолжить?"));
        _w->click("forget-steam-cancel");
        // Waits for the first dialog to go, so that the second find cannot pick up its widgets.
        QTRY_VERIFY(!_w->find("forget-steam"));
        QCOMPARE(_w->server->count("DELETE", "/steam-setup"), 0);
        QCOMPARE(_w->nav->top()->name, QString("Wizard"));

        _w->server->answer("DELETE", "/steam-setup", Reply::empty(204));
        // Scripted before the confirming click, so the read that follows the delete finds the
        // setup empty. Left at "attached", the stage compared at the end could not become "none".
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        _w->click("wizard-connect-steam");
        QTRY_VERIFY(_w->find("forget-steam-confirm"));
        _w->click("forget-steam-confirm");
        QTRY_COMPARE(_w->nav->top()->name, QString("SteamFirstScreen"));
        QTRY_COMPARE(_w->server->count("DELETE", "/steam-setup"), 1);
        // read again after the delete, then by the Steam first steps themselves
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 3);
        QCOMPARE(_first->stage(), QString("none"));
    }

    void aRefusedResetOpensNothing() {
        // No attachedAccountId is given: the stage alone is enough to bring up the question.
        openSteamFirst(Json{{"stage", "attached"}});
        QTRY_VERIFY(_first->firstCheckDone());
        _w->server->answerJson("DELETE", "/steam-setup", Json{{"error", "guard_only_here"}, {"message", "Сначала сохраните .maFile"}}, 409);
        _w->click("wizard-connect-steam");
        QTRY_VERIFY(_w->find("forget-steam-confirm"));
        _w->click("forget-steam-confirm");
        // The user sees the server's own message from the 409, and the wizard stays the top page
        // because the delete has to succeed before the Steam first steps open.
        QTRY_COMPARE(Notices::currentText(), QString("Сначала сохраните .maFile"));
        QCOMPARE(_w->nav->top()->name, QString("Wizard"));
    }

    void afterTheSteamFirstSteps_data() {
        QTest::addColumn<QString>("stageAfter");
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("session only") << "session_only" << true;
        QTest::newRow("guard ready") << "guard_ready" << true;
        // The page closes with true here as well, but the stage read afterwards decides, and an
        // attached setup does not move the wizard on.
        QTest::newRow("attached later: not ready, kept") << "attached" << false;
        QTest::newRow("still signed in") << "signed_in" << false;
    }
    void afterTheSteamFirstSteps() {
        QFETCH(QString, stageAfter);
        QFETCH(bool, movesOn);
        openSteamFirst(Json{{"stage", "none"}});
        QTRY_VERIFY(_first->firstCheckDone());
        _w->click("wizard-connect-steam");
        QTRY_COMPARE(_w->nav->top()->name, QString("SteamFirstScreen"));
        // the Steam first steps read the setup themselves; then the wizard reads it once more
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 2);
        // Changed only after the second read has been recorded, so the new stage is met by the
        // third read, the one made on return. Set any earlier, it could reach the Steam first
        // steps instead.
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", stageAfter.toStdString()}});
        Navigator::close(_w->nav->top()->page.data(), true);
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 3);
        QTRY_COMPARE(_first->stage(), stageAfter);
        // Exactly one "done" for a usable stage; the list stays empty for "attached" and
        // "signed_in".
        QCOMPARE(_events, movesOn ? QStringList{"done"} : QStringList{});
        QCOMPARE(_w->server->count("DELETE", "/steam-setup"), 0);
    }

    void anAuthenticatorAlreadyThereGoesOn() {
        openSteamFirst(Json{{"stage", "none"}});
        // Moves on with the stage still "none": this button needs no usable setup, and its
        // callback runs within the click.
        _w->click("wizard-have-authenticator");
        QCOMPARE(_events, QStringList{"done"});
    }

    // ---- step 3 ----
    void theStoredKey_data() {
        QTest::addColumn<QByteArray>("account");
        QTest::addColumn<bool>("saved");
        QTest::newRow("configured and working") << QByteArray(R"({"lisSkinsKey":{"configured":true,"working":true}})") << true;
        // A key with no "working" field counts as saved. Only an explicit false, as in the next
        // row, brings the input field back.
        QTest::newRow("configured, not checked") << QByteArray(R"({"lisSkinsKey":{"configured":true}})") << true;
        QTest::newRow("configured, broken") << QByteArray(R"({"lisSkinsKey":{"configured":true,"working":false}})") << false;
        QTest::newRow("none") << QByteArray("{}") << false;
    }
    void theStoredKey() {
        QFETCH(QByteArray, account);
        QFETCH(bool, saved);
        WizardLisKeyStep* step = openLisKey(account.constData());
        QCOMPARE(step->saved(), saved);
        QCOMPARE(_w->find("wizard-lis-saved") != nullptr, saved);
        QCOMPARE(_w->field("wizard-lis-key") != nullptr, !saved);
        // The button is there in both cases but disabled without a saved key, unlike the Steam
        // connection step, which can be skipped.
        QCOMPARE(_w->button("wizard-lis-next")->isEnabled(), saved);
    }

    void theKeyIsChecked_data() {
        QTest::addColumn<QString>("typed");
        // 0 means that no reply is scripted, because the key should be turned down before anything
        // is sent.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");  // empty: stored
        // Eleven characters as typed but nine once the outer spaces are trimmed, one short of the
        // ten that the next row gets through with.
        QTest::newRow("9 characters") << " 123456789 " << 0 << QByteArray() << "Вставьте ключ целиком — он длинный.";
        QTest::newRow("10 characters") << " 1234567890 " << 204 << QByteArray() << "";
        QTest::newRow("refused with a reason") << "1234567890" << 400
                                               << QByteArray(R"({"error":"invalid_key","message":"Ключ не принят lis-skins"})")
                                               << "Ключ не принят lis-skins";
        // The reply carries no message, so the step falls back to its own text.
        QTest::newRow("refused without one") << "1234567890" << 502 << QByteArray("{}") << "Не удалось проверить ключ lis-skins";
    }
    void theKeyIsChecked() {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        if (status == 204) _w->server->answer("POST", "/accounts/acc-1/lis-skins-key", Reply::empty(204));
        else if (status) _w->server->answerJson("POST", "/accounts/acc-1/lis-skins-key", Json::parse(answer.toStdString()), status);
        // This account carries no lisSkinsKey, so saved() turning true below comes from the
        // accepted POST and not from the list read after it.
        _w->server->answerJson("GET", "/accounts", wizardAccounts({wizardAccount("acc-1")}));
        WizardLisKeyStep* step = openLisKey();
        _w->type("wizard-lis-key", typed);
        // Enter in the field checks and stores, as the button does
        QTest::keyClick(_w->field("wizard-lis-key")->edit(), Qt::Key_Return);
        if (error.isEmpty()) {
            QTRY_VERIFY(step->saved());
            // Typed as " 1234567890 ", sent without the spaces.
            QCOMPARE(_w->recorded("POST", "/accounts/acc-1/lis-skins-key").json()["apiKey"], Json("1234567890"));
            QTRY_COMPARE(_w->server->count("GET", "/accounts"), 1);
            QVERIFY(_w->find("wizard-lis-saved"));
            QVERIFY(!_w->field("wizard-lis-key"));
            QVERIFY(_w->button("wizard-lis-next")->isEnabled());
            _w->click("wizard-lis-next");
            QCOMPARE(_events, QStringList{"done"});
        } else {
            QTRY_VERIFY(_w->shows(error));
            QTRY_COMPARE(_w->server->count("POST", "/accounts/acc-1/lis-skins-key"), status ? 1 : 0);
            // After a refusal the field keeps the text just as typed, spaces included, so the user
            // can correct it. With saving() false again, another try is possible.
            QCOMPARE(_w->field("wizard-lis-key")->text(), typed);
            QVERIFY(!_w->button("wizard-lis-next")->isEnabled());
            QVERIFY(!step->saving());
        }
    }

    void savingShowsARing() {
        // Holding the reply freezes the step in the middle of saving; an immediate 204 could end
        // that state before the checks below ran.
        _w->server->answer("POST", "/accounts/acc-1/lis-skins-key", Reply::empty(204).held("key"));
        _w->server->answerJson("GET", "/accounts", wizardAccounts({wizardAccount("acc-1")}));
        WizardLisKeyStep* step = openLisKey();
        _w->type("wizard-lis-key", "1234567890");
        _w->click("wizard-lis-save");
        // Once the server holds the request, saving is surely under way and cannot finish until
        // release().
        QTRY_COMPARE(_w->server->heldCount("key"), 1);
        QVERIFY(step->saving());
        QVERIFY(_w->button("wizard-lis-save")->isBusy());
        QVERIFY(!_w->field("wizard-lis-key")->isEnabled());
        _w->server->release("key");
        QTRY_VERIFY(step->saved());
    }

    // ---- step 4 ----
    void theClosingStep_data() {
        QTest::addColumn<bool>("assistant");
        QTest::newRow("classic shell only") << false;
        QTest::newRow("with the assistant") << true;
    }
    void theClosingStep() {
        QFETCH(bool, assistant);
        QObject owner;
        // Attached before the step is built, since the first-plan button appears only when there
        // is an assistant to take the request.
        if (assistant) DorudodAsk::attach(&owner, [this](const QString& request) { _events << "ask " + request; });
        _w->show(new WizardClosingStep([this] { _events << "finish"; }), QStringLiteral("Wizard"));
        // The number of tips is the same with and without the assistant.
        QCOMPARE(_w->host->findChildren<WizardTipRow*>().size(), 6);
        QCOMPARE(_w->button("wizard-first-plan") != nullptr, assistant);
        if (assistant) {
            _w->click("wizard-first-plan");
            // The wizard finishes first and the request follows, so the assistant is asked after
            // the wizard has handed back control.
            QCOMPARE(_events, (QStringList{"finish", "ask что купить на 5000"}));
            // The handler captures this test object, so it is taken off while owner still exists
            // and later tests start without an assistant.
            DorudodAsk::detach(&owner);
        } else {
            _w->click("wizard-done");
            QCOMPARE(_events, QStringList{"finish"});
        }
    }
};

QUANDREL_TEST(TstWizardSteps);
#include "tst_wizard_steps.moc"
