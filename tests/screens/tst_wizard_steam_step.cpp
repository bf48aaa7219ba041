// The wizard's Steam connection step, and the one authenticator file reader it shares with the
// approval wait's account cards.
#include <QtTest>

#include "platform/launcher.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "screens/entry/pending_approval_screen.h"
#include "screens/entry/wizard/wizard_steam_step.h"
#include "test_registry.h"
#include "wizard_test_support.h"

using namespace quandrel;
using namespace quandrel::wizardtest;

// Puts the step in front of a loopback server whose answers each test scripts, then checks three
// things together: the widgets on show, the step's own state and the requests the server recorded.
// Answers have to be in place before the step is shown or a button is clicked, since that is when
// it reads them. The world is rebuilt for each test and data row, so request counts start from
// zero and can be compared exactly. One test shows the approval wait's screen instead, to pin the
// file size limit there too.
class TstWizardSteamStep final : public QObject {
    Q_OBJECT

    std::unique_ptr<WizardWorld> _w;
    // Turns null by itself when the widget is destroyed, which matters in
    // closedWhileTheAccountsLoad, where the test deletes the step while the world lives on.
    QPointer<WizardSteamStep> _step;
    // Counts calls of the step's finish callback instead of keeping a flag, so a second call for
    // one click would show.
    int _done = 0;

    // Scripts the setup answer first, then builds and shows the step, and returns once the first
    // check is over. The fields in extra are laid over the plain account, so "{}" means an account
    // with neither a session nor Steam Guard.
    void open(const Json& steam, const char* extra = "{}") {
        _w->server->answerJson("GET", "/steam-setup", steam);
        _step = new WizardSteamStep(_w->context(), MarketAccount::fromJson(wizardAccount("acc-1", extra)),
                                    [this] { ++_done; });
        _w->show(_step.data(), QStringLiteral("Wizard"));
        // A recorded request only proves that the server was asked; the wait on checking() after
        // it lets the answer be handled before a test looks at the widgets.
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 1);
        QTRY_VERIFY(!_step->checking());
    }
    // Needs the button to be present: button() gives null for a missing or hidden one, and this
    // dereferences it.
    [[nodiscard]] QString bottom() const { return _w->button("wizard-steam-next")->text(); }
    // True only when the three buttons are present together, so one missing button is enough to
    // make it false.
    [[nodiscard]] bool threeWays() const {
        return _w->button("wizard-choose-mafile") && _w->button("wizard-enable-guard") && _w->button("wizard-session-only");
    }

private Q_SLOTS:
    void initTestCase() { WizardWorld::prepareOnce(); }
    // Qt Test calls this before each data row as well as before each plain test.
    void init() {
        _w = std::make_unique<WizardWorld>();
        _done = 0;
    }
    // Ends the old world before the next init(). Otherwise the assignment there would build the
    // new world first and destroy the old one after it, and that destructor would clear the
    // overlay host the new one had just set.
    void cleanup() { _w.reset(); }

    void whatTheSetupShows_data() {
        QTest::addColumn<QByteArray>("steam");
        QTest::addColumn<int>("steamStatus");
        QTest::addColumn<QString>("waiting");  // the waiting Steam's name; empty: none
        // Whether the step should go on to read the account list. It is false in each row, because
        // no stage here is attached to acc-1; anAdvanceSteamMovedOntoTheAccount covers that case.
        QTest::addColumn<bool>("reloads");
        QTest::newRow("nothing set up") << QByteArray(R"({"stage":"none"})") << 200 << "" << false;
        QTest::newRow("no stage") << QByteArray("{}") << 200 << "" << false;
        // With no accountName in the answer the waiting name falls back to "Steam", so the label
        // starts with "Steam «Steam» уже подключён".
        QTest::newRow("guard ready without a name") << QByteArray(R"({"stage":"guard_ready"})") << 200 << "Steam" << false;
        QTest::newRow("session only with a name")
            << QByteArray(R"({"stage":"session_only","accountName":"anna_s"})") << 200 << "anna_s" << false;
        // The step is opened for acc-1, so a setup held by acc-7 is not a waiting Steam and the
        // three ways stay on offer.
        QTest::newRow("attached to another account")
            << QByteArray(R"({"stage":"attached","attachedAccountId":"acc-7"})") << 200 << "" << false;
        // A failed read looks to the user like nothing set up: the three ways are there and
        // errorText() stays unset.
        QTest::newRow("unreadable") << QByteArray(R"({"error":"x"})") << 500 << "" << false;
    }
    void whatTheSetupShows() {
        QFETCH(QByteArray, steam);
        QFETCH(int, steamStatus);
        QFETCH(QString, waiting);
        QFETCH(bool, reloads);
        _w->server->answerJson("GET", "/steam-setup", Json::parse(steam.toStdString()), steamStatus);
        // Built by hand because open() has no way to pass steamStatus.
        _step = new WizardSteamStep(_w->context(), MarketAccount::fromJson(wizardAccount("acc-1")), [this] { ++_done; });
        _w->show(_step.data(), QStringLiteral("Wizard"));
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 1);
        QTRY_VERIFY(!_step->checking());
        // A missing name is turned into an empty string, to match the rows that expect none.
        QCOMPARE(_step->waitingName().value_or(QString()), waiting);
        QCOMPARE(threeWays(), waiting.isEmpty());
        QCOMPARE(_w->button("wizard-check-again") != nullptr, !waiting.isEmpty());
        if (!waiting.isEmpty())
            QVERIFY(_w->find<QLabel>("wizard-waiting-steam")->text().startsWith("Steam «" + waiting + "» уже подключён"));
        QTRY_COMPARE(_w->server->count("GET", "/accounts") > 0, reloads);
        QCOMPARE(bottom(), QString("Пропустить и продолжить"));
        QVERIFY(!_step->errorText());
    }

    void anAdvanceSteamMovedOntoTheAccount() {
        open(Json{{"stage", "guard_ready"}, {"accountName", "anna_s"}});
        QVERIFY(_w->button("wizard-check-again"));
        // moved over meanwhile: the account now holds a session
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "attached"}, {"attachedAccountId", "acc-1"}});
        // hasSteamSession without steamGuardEnabled is what makes the kind come out as session and
        // not as Steam Guard. Both new answers are set before the click, because the check reads
        // the setup and then, finding acc-1 attached, the accounts.
        _w->server->answerJson("GET", "/accounts", wizardAccounts({wizardAccount("acc-1", R"({"hasSteamSession":true})")}));
        _w->click("wizard-check-again");
        QTRY_VERIFY(_step->connected());
        QCOMPARE(_step->connectedKind(), WizardSteamStep::Connected::session);
        QVERIFY(!_step->waitingName());
        QCOMPARE(_w->find<QLabel>("wizard-connected-text")->text(), QString("Сессия подключена"));
        QCOMPARE(bottom(), QString("Далее"));
        QTRY_COMPARE(_w->server->count("GET", "/accounts"), 1);
    }

    // The step closed while the accounts it asked for were loading: the late answer lands on nothing.
    void closedWhileTheAccountsLoad() {
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "attached"}, {"attachedAccountId", "acc-1"}});
        // The reply is held at the server, which keeps the account request open until release()
        // and gives the test a sure moment to delete the step.
        _w->server->answer("GET", "/accounts",
                           Reply::json(wizardAccounts({wizardAccount("acc-1", R"({"hasSteamSession":true})")})).held("accounts"));
        _step = new WizardSteamStep(_w->context(), MarketAccount::fromJson(wizardAccount("acc-1")), [this] { ++_done; });
        _w->show(_step.data(), QStringLiteral("Wizard"));
        QTRY_COMPARE(_w->server->heldCount("accounts"), 1);
        // From here the account load has no step to report to; touching the deleted widget when
        // the answer comes would be a use after free.
        delete _step.data();
        QCOMPARE(_w->server->release("accounts"), 1);
        // The account controller outlives the step, so its state tells when the late answer has
        // been handled. Asking for a non-empty list as well shows that the load brought its
        // account.
        QTRY_VERIFY(!_w->context().get<AccountsHolder>().controller().state().loading && !_w->context().get<AccountsHolder>().controller().state().accounts.empty());
        QCOMPARE(_done, 0);
    }

    void aFailedImportThenASuccessfulOne() {
        open(Json{{"stage", "none"}});
        const QByteArray text = R"({"account_name":"anna_s","shared_secret":"c2VjcmV0"})";
        _w->pickFile("anna.maFile", text);
        _w->server->answerJson("POST", "/accounts/acc-1/steam-guard/import",
                               Json{{"error", "invalid_mafile"}, {"message", "Файл повреждён"}}, 400);
        _w->click("wizard-choose-mafile");
        QTRY_VERIFY(_step->errorText());
        QVERIFY(_w->shows(*_step->errorText()));
        QVERIFY(!_step->connected());
        QCOMPARE(_w->button("wizard-choose-mafile")->text(), QString("Выбран: anna.maFile"));
        // The file's text travels unchanged as one string field, not as parsed JSON.
        QCOMPARE(toQString(_w->recorded("POST", "/accounts/acc-1/steam-guard/import").json()["mafileContent"]),
                 QString::fromUtf8(text));
        // Replaces the 400 for the same path. The picker still answers with the same file, so only
        // the server's reply differs on the second try.
        _w->server->answer("POST", "/accounts/acc-1/steam-guard/import", Reply::empty(204));
        _w->click("wizard-choose-mafile");
        QTRY_VERIFY(_step->connected());
        QVERIFY(!_step->errorText());
        QVERIFY(!_w->find("wizard-error"));
        QCOMPARE(_w->find<QLabel>("wizard-connected-text")->text(), QString("Steam Guard подключён"));
        QCOMPARE(bottom(), QString("Далее"));
    }

    void aFileThatCannotBeSent_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // 1024 * 1024 + 1 is 1048577 bytes, one over the limit; aFileOfExactly1MiBIsSent sends
        // 1048576, so the two tests fix the limit as inclusive.
        QTest::newRow("larger than 1 MiB") << QByteArray(1024 * 1024 + 1, 'a') << "Файл слишком большой для .maFile";
        // The length is given because the third byte is zero, and QByteArray would otherwise stop
        // there. The empty error means that the step drops the file without a message.
        QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x41", 4) << "";
    }
    void aFileThatCannotBeSent() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        open(Json{{"stage", "none"}});
        _w->pickFile("big.maFile", bytes);
        _w->click("wizard-choose-mafile");
        if (!error.isEmpty()) QTRY_VERIFY(_w->shows(error));
        // Gives queued work a chance to run, so that a request sent late would be counted below.
        // The binary row has no message to wait for.
        QCoreApplication::processEvents();
        QCOMPARE(_w->server->count("POST", "/accounts/acc-1/steam-guard/import"), 0);
        QCOMPARE(_step->errorText().value_or(QString()), error);
        QVERIFY(threeWays());
        // The step shows its error in its own page, while the account card in
        // theAccountCardRefusesATooLargeFile uses a notice.
        QVERIFY(Notices::currentText().isEmpty());
    }

    void aFileOfExactly1MiBIsSent() {
        open(Json{{"stage", "none"}});
        _w->pickFile("full.maFile", QByteArray(1024 * 1024, 'a'));
        _w->server->answer("POST", "/accounts/acc-1/steam-guard/import", Reply::empty(204));
        _w->click("wizard-choose-mafile");
        QTRY_VERIFY(_step->connected());
        QTRY_COMPARE(_w->server->count("POST", "/accounts/acc-1/steam-guard/import"), 1);
    }

    void theAccountCardRefusesATooLargeFile() {
        AuthState s = holder<AuthController>().state();
        // Changed before s.user->toJson() is taken below, so the "/auth/me" answer also says
        // unapproved and reading it cannot undo this state.
        s.user->approved = false;
        holder<AuthController>().setState(s);
        _w->server->answerJson("GET", "/accounts", wizardAccounts({wizardAccount("acc-1")}));
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        _w->server->answerJson("GET", "/auth/me", Json{{"user", s.user->toJson()}});
        _w->show(new PendingApprovalScreen(_w->context()), QStringLiteral("PendingApprovalScreen"));
        QTRY_VERIFY(_w->find("account-import-mafile"));
        _w->pickFile("big.maFile", QByteArray(2 * 1024 * 1024, 'a'));
        _w->click("account-import-mafile");
        QTRY_COMPARE(Notices::currentText(), QString("Файл слишком большой для .maFile"));
        QCOMPARE(_w->server->count("POST", "/accounts/acc-1/steam-guard/import"), 0);
    }

    void connectingWithoutAFile_data() {
        QTest::addColumn<bool>("sessionOnly");
        QTest::addColumn<QByteArray>("after");  // the account's fields once the page closed
        QTest::addColumn<QString>("shown");     // empty: the three ways stay
        QTest::newRow("session only, a session came") << true << QByteArray(R"({"hasSteamSession":true})")
                                                      << "Сессия подключена";
        // Both flags are set here and the Steam Guard text is expected, so Steam Guard takes
        // precedence over a bare session.
        QTest::newRow("Steam Guard came") << false << QByteArray(R"({"steamGuardEnabled":true,"hasSteamSession":true})")
                                          << "Steam Guard подключён";
        QTest::newRow("closed without success") << false << QByteArray("{}") << "";
    }
    void connectingWithoutAFile() {
        QFETCH(bool, sessionOnly);
        QFETCH(QByteArray, after);
        QFETCH(QString, shown);
        open(Json{{"stage", "none"}});
        // Both buttons lead to the same screen; only its sessionOnly argument tells them apart.
        _w->click(sessionOnly ? "wizard-session-only" : "wizard-enable-guard");
        QTRY_COMPARE(_w->nav->top()->name, QString("EnableSteamGuardScreen"));
        QCOMPARE(_w->nav->top()->arguments.value("sessionOnly").toBool(), sessionOnly);
        // Set before the page closes, because closing it is what makes the step read the accounts.
        // The outcome is taken from these fields, as the close below passes no result.
        _w->server->answerJson("GET", "/accounts", wizardAccounts({wizardAccount("acc-1", after.constData())}));
        Navigator::close(_w->nav->top()->page.data());
        QTRY_COMPARE(_w->server->count("GET", "/accounts"), 1);
        QTRY_COMPARE(_step->connected(), !shown.isEmpty());
        if (!shown.isEmpty()) QCOMPARE(_w->find<QLabel>("wizard-connected-text")->text(), shown);
        else QVERIFY(threeWays());
        QCOMPARE(bottom(), QString(shown.isEmpty() ? "Пропустить и продолжить" : "Далее"));
    }

    void skippingAsksNothing() {
        open(Json{{"stage", "none"}});
        _w->click("wizard-steam-next");
        // Compared without waiting: the callback runs within the click itself.
        QCOMPARE(_done, 1);
        QCoreApplication::processEvents();
        // the session's background reads may come; the step itself sent and read nothing more
        for (const auto& r : _w->server->requests())
            QVERIFY2(r.method == "GET" || r.path.startsWith("/auth/"), qPrintable(r.path));
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 1);
        QCOMPARE(_w->server->count("GET", "/accounts"), 0);
    }

    void theInstructionsNumberTheirLines() {
        // The text has ten lines, of which four are empty or hold only blanks; those get no
        // number, which leaves 6.
        QCOMPARE(WizardLoginSteps::stepsOf("один\n\n  \nдва\nтри\n\nчетыре\nпять\n\t\nшесть").size(), 6);
        open(Json{{"stage", "none"}});
        QStringList numbers;
        // findChildren also returns hidden labels, so present() sorts those out before the numbers
        // are compared.
        for (QLabel* l : _w->host->findChildren<QLabel*>("wizard-login-step-number"))
            if (_w->present(l)) numbers << l->text();
        QCOMPARE(numbers, (QStringList{"1.", "2.", "3.", "4.", "5.", "6."}));
    }

    void englishTexts() {
        // Must come after init(), whose world sets Russian, and before the step builds its texts.
        // The world's destructor puts Russian back for the next test.
        AppLocalizations::setCurrentLanguage("en");
        open(Json{{"stage", "none"}});
        QVERIFY(_w->shows("\"Session only\": how to sign in to Steam"));
        QCOMPARE(bottom(), QString("Skip and continue"));
        // Searches the joined texts since the sentence may be part of a longer label, while
        // shows() needs a whole label to match. The account's label is data and stays
        // untranslated.
        QVERIFY(_w->texts().join("\n").contains("Account \"Основной\" created."));
    }
};

QUANDREL_TEST(TstWizardSteamStep);
#include "tst_wizard_steam_step.moc"
