// The setup wizard's frame and its market account form against the loopback server.
#include <QtTest>

#include "platform/launcher.h"
#include "screens/entry/setup_wizard_screen.h"
#include "screens/entry/wizard/wizard_pieces.h"
#include "test_registry.h"
#include "widgets/gates/onboarding_checklist.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/segmented_choice.h"
#include "wizard_test_support.h"

using namespace quandrel;
using namespace quandrel::wizardtest;
using namespace std::chrono_literals;

// Opens the wizard at a chosen step as a pushed route, fills its form by object name and reads the
// result from three places: the wizard's step, the dots and the requests the server recorded.
// Answers are registered before open(), since a step may read from the server as soon as it
// appears.
class TstSetupWizard final : public QObject {
    Q_OBJECT

    std::unique_ptr<WizardWorld> _w;
    // The test does not own the wizard, so this is a guarded pointer that turns null once the page
    // is deleted.
    QPointer<SetupWizardScreen> _wizard;
    // Set by the awaitClose coroutine when the pushed route ends. It belongs to the test object,
    // not to the world, which is why init() has to clear it.
    bool _closed = false;

    // The arguments are plain pointers, copied into the coroutine's frame; what they point to has
    // to outlive the wait. The flag changes only after pushForResult has finished, so it tells a
    // closed route from one that is merely hidden.
    static QCoro::Task<> awaitClose(Navigator* nav, SetupWizardScreen* page, bool* closed) {
        co_await nav->pushForResult(page, QStringLiteral("SetupWizardScreen"));
        *closed = true;
    }
    SetupWizardScreen* open(int start) {
        _wizard = new SetupWizardScreen(_w->context(), start);
        // The push is started without being awaited, so open() returns while the wizard is still
        // up and the test can act on it.
        launch(awaitClose(_w->nav, _wizard, &_closed));
        _w->host->show();
        return _wizard;
    }
    // Takes the texts exactly as given, blanks included, so a test can check separately what stays
    // in the fields and what is sent.
    void fillForm(const QString& name, const QString& key, const QString& pay) {
        _w->type("wizard-name", name);
        _w->type("wizard-api-key", key);
        _w->type("wizard-pay-password", pay);
    }
    // One more dot is lit than the step's number, which counts from 0: step 0 lights 1, step 2
    // lights 3.
    [[nodiscard]] int litDots() const { return _w->find<WizardStepDots>("wizard-dots")->litCount(); }

private Q_SLOTS:
    void initTestCase() { WizardWorld::prepareOnce(); }
    void init() {
        _w = std::make_unique<WizardWorld>();
        _closed = false;
    }
    void cleanup() {
        // The polling period is static and one test shortens it to 30 ms, so the normal period is
        // put back for whatever runs next.
        SetupWizardScreen::setChecklistPollForTests(SetupWizardScreen::kChecklistPoll);
        _w.reset();
    }

    void frame() {
        // Step 0 reads the Steam setup when it opens, so its answer must be in place before
        // open(0).
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        open(0);
        QCOMPARE(_wizard->findChild<AppBar*>()->titleText(), QString("Первая настройка"));
        QVERIFY(_w->button("wizard-skip"));
        QCOMPARE(litDots(), 1);
        QVERIFY(_w->find("wizard-step-0"));
        QVERIFY(_wizard->findChild<OnboardingChecklist*>());
        _w->click("wizard-guide");
        QTRY_COMPARE(_w->nav->top()->name, QString("GuideScreen"));
    }

    void checklistRefreshesOnItsPeriod() {
        // The short period is set before the wizard is built. Three reads within the waiting time
        // cannot come from one read at opening, so the repeat itself is seen.
        SetupWizardScreen::setChecklistPollForTests(30ms);
        open(1);
        QTRY_VERIFY(_w->server->count("GET", "/accounts/onboarding") >= 3);
    }

    void skipClosesWithoutFurtherRequests() {
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        open(0);
        // The first step's read is waited for before skipping. The same count is checked again
        // after closing, which shows that skipping caused no second read.
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 1);
        _w->click("wizard-skip");
        QTRY_VERIFY(_closed);
        // the session's background reads may come; the wizard sent nothing and read only its first step's setup
        for (const auto& r : _w->server->requests())
            QVERIFY2(r.method == "GET" || r.path.startsWith("/auth/"), qPrintable(r.path));
        QTRY_COMPARE(_w->server->count("GET", "/steam-setup"), 1);
        QCOMPARE(_w->server->count("GET", "/accounts"), 0);
    }

    // The first two rows share a text, because the name and the key are checked together; the
    // payment password has its own text, shown when both of those are filled. Blanks alone count
    // as not filled.
    void formChecks_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("error");
        QTest::newRow("key of blanks") << "ru" << "Мой" << "   " << "secret" << "Заполните название и API-ключ";
        QTest::newRow("name of blanks") << "ru" << "  " << "KEY" << "secret" << "Заполните название и API-ключ";
        QTest::newRow("no password") << "ru" << "Мой" << "KEY" << " " << "Укажите платёжный пароль market.csgo.com";
        QTest::newRow("no password, English") << "en" << "Mine" << "KEY" << "" << "Enter the market.csgo.com payment password";
    }
    void formChecks() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, pay);
        QFETCH(QString, error);
        // The language is set before the wizard is opened, so its texts are made in the language
        // in which the row expects the error.
        AppLocalizations::setCurrentLanguage(language);
        open(1);
        fillForm(name, key, pay);
        _w->click("wizard-account-next");
        QTRY_VERIFY(_w->shows(error));
        // The error is already on screen here, so a count of 0 means the form was stopped on this
        // side and the server was not asked to create anything.
        QCOMPARE(_w->server->count("POST", "/accounts"), 0);
        QCOMPARE(_wizard->step(), 1);
        // nothing typed is lost
        QCOMPARE(_w->field("wizard-api-key")->text(), key);
    }

    // The step column tells where the wizard lands: 2 when the Steam part is still to be done, 3
    // when the reloaded account already has Steam Guard or a session. The last row shows that an
    // account absent from the list also goes to step 2.
    void createsTheAccount_data() {
        QTest::addColumn<int>("payStatus");
        QTest::addColumn<QByteArray>("payAnswer");
        QTest::addColumn<QByteArray>("reloaded");  // the new account's fields in the reloaded list; "-": not in it
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("step");
        QTest::newRow("saved, no check") << 200 << QByteArray("{}") << QByteArray("{}") << "" << 2;
        // A note becomes a notice when the check is not verified and the note has text. The two
        // rows after this one change one of these conditions each and expect no notice.
        QTest::newRow("check not verified, with a note")
            << 200 << QByteArray(R"({"check":{"status":"pending","verified":false,"note":"Проверим переводом 1 ₽"}})")
            << QByteArray("{}") << "Проверим переводом 1 ₽" << 2;
        QTest::newRow("check not verified, empty note")
            << 200 << QByteArray(R"({"check":{"status":"pending","verified":false,"note":""}})") << QByteArray("{}") << ""
            << 2;
        QTest::newRow("verified check with a note")
            << 200 << QByteArray(R"({"check":{"status":"ok","verified":true,"note":"Готово"}})") << QByteArray("{}") << ""
            << 2;
        // By this point the account exists, so a refused payment password does not hold the wizard
        // back: it moves to step 2, and the server's message is placed in brackets inside the
        // notice.
        QTest::newRow("password refused")
            << 400 << QByteArray(R"({"error":"pay_password_invalid","message":"Маркет не принял пароль"})")
            << QByteArray("{}")
            << "Аккаунт добавлен, но платёжный пароль не сохранился (Маркет не принял пароль). Укажите его на экране "
               "аккаунта во вкладке «Платёжный пароль»."
            << 2;
        QTest::newRow("Steam Guard already there") << 200 << QByteArray("{}") << QByteArray(R"({"steamGuardEnabled":true})")
                                                   << "" << 3;
        QTest::newRow("a session already there") << 200 << QByteArray("{}") << QByteArray(R"({"hasSteamSession":true})")
                                                 << "" << 3;
        QTest::newRow("not in the reloaded list") << 200 << QByteArray("{}") << QByteArray("-") << "" << 2;
    }
    void createsTheAccount() {
        QFETCH(int, payStatus);
        QFETCH(QByteArray, payAnswer);
        QFETCH(QByteArray, reloaded);
        QFETCH(QString, notice);
        QFETCH(int, step);
        _w->server->answerJson("POST", "/accounts", Json{{"account", wizardAccount("acc-9")}});
        _w->server->answerJson("POST", "/accounts/acc-9/pay-password", Json::parse(payAnswer.toStdString()), payStatus);
        // "-" gives a list without the account; otherwise the row's fields are added to acc-9, for
        // example steamGuardEnabled set to true, and the wizard picks its next step from them.
        _w->server->answerJson("GET", "/accounts",
                               reloaded == "-" ? wizardAccounts({})
                                               : wizardAccounts({wizardAccount("acc-9", reloaded.constData())}));
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        _w->server->answerJson("GET", "/accounts/acc-9", wizardAccount("acc-9"));
        open(1);
        QCOMPARE(litDots(), 2);
        // Blanks surround all three values on purpose: "Мой", "KEY-123" and "secret" are what the
        // requests below must carry.
        fillForm("  Мой  ", "  KEY-123 ", " secret ");
        _w->click("wizard-account-next");
        QTRY_COMPARE(_wizard->step(), step);
        const Json created = _w->recorded("POST", "/accounts").json();
        QCOMPARE(created["label"], Json("Мой"));
        QCOMPARE(created["apiKey"], Json("KEY-123"));
        // The currency was not touched, so this is the form's default; theChosenCurrencyIsSent
        // covers a changed one.
        QCOMPARE(created["currency"], Json("RUB"));
        QCOMPARE(created["useLegacyPing"], Json(true));
        QCOMPARE(_w->recorded("POST", "/accounts/acc-9/pay-password").json()["payPassword"], Json("secret"));
        QVERIFY(_w->server->count("GET", "/accounts") >= 1);
        QCOMPARE(Notices::currentText(), notice);
        QCOMPARE(litDots(), step + 1);
        QVERIFY(_wizard->createdAccount());
        // The id must be known in the "not in the reloaded list" row as well, so it cannot depend
        // on the reloaded list and has to come from the answer to the creation.
        QCOMPARE(_wizard->createdAccount()->id, QString("acc-9"));
        QVERIFY(_w->find(QStringLiteral("wizard-step-%1").arg(step)));
        // the password goes; the name and key stay with the wizard
        const auto fields = _wizard->findChildren<TextField*>();
        // The loop goes over whichever fields still exist: a step that has dropped its inputs
        // passes, while one that keeps them must have cleared the password and kept the name as
        // typed, blanks included.
        for (TextField* f : fields) {
            if (f->objectName() == "wizard-pay-password") QVERIFY(f->text().isEmpty());
            if (f->objectName() == "wizard-name") QCOMPARE(f->text(), QString("  Мой  "));
        }
    }

    void theChosenCurrencyIsSent() {
        _w->server->answerJson("POST", "/accounts", Json{{"account", wizardAccount("acc-9")}});
        _w->server->answerJson("POST", "/accounts/acc-9/pay-password", Json::object());
        _w->server->answerJson("GET", "/accounts", wizardAccounts({wizardAccount("acc-9")}));
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        open(1);
        auto* choice = _w->find<SegmentedChoice>("wizard-currency");
        QVERIFY(choice);
        // Segment 2 is the one that sends EUR; the default in createsTheAccount sends RUB.
        QTest::mouseClick(choice, Qt::LeftButton, {}, choice->segmentRect(2).center());
        fillForm("Мой", "KEY", "secret");
        _w->click("wizard-account-next");
        QTRY_COMPARE(_wizard->step(), 2);
        QCOMPARE(_w->recorded("POST", "/accounts").json()["currency"], Json("EUR"));
    }

    void busyWhileCreating() {
        // The held answer keeps the creation under way until it is released, which gives the test
        // time to look at the busy button.
        _w->server->answer("POST", "/accounts", Reply::json(Json{{"account", wizardAccount("acc-9")}}).held("create"));
        _w->server->answerJson("POST", "/accounts/acc-9/pay-password", Json::object());
        _w->server->answerJson("GET", "/accounts", wizardAccounts({wizardAccount("acc-9")}));
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        open(1);
        fillForm("Мой", "KEY", "secret");
        _w->click("wizard-account-next");
        // One held request proves that the first click has reached the server, so the button is
        // examined during the request and not before it.
        QTRY_COMPARE(_w->server->heldCount("create"), 1);
        KitButton* next = _w->button("wizard-account-next");
        QVERIFY(next->isBusy());
        QVERIFY(!next->isEnabled());
        // A second click while busy must do nothing; the count of one creation at the end would be
        // two if it got through.
        _w->click("wizard-account-next");
        QCOMPARE(_w->server->release("create"), 1);
        QTRY_COMPARE(_wizard->step(), 2);
        QTRY_COMPARE(_w->server->count("POST", "/accounts"), 1);
    }

    void aRefusedAccountKeepsTheForm() {
        // When the creation is refused there is no account to attach a password to, so the
        // password request must not be sent, and the form stays filled and usable for another try.
        _w->server->answerJson("POST", "/accounts", Json{{"error", "bad_key"}, {"message", "Ключ API не подошёл"}}, 400);
        open(1);
        fillForm("Мой", "KEY", "secret");
        _w->click("wizard-account-next");
        QTRY_VERIFY(_w->shows("Ключ API не подошёл"));
        QCOMPARE(_wizard->step(), 1);
        QVERIFY(!_wizard->busy());
        QCOMPARE(_w->field("wizard-pay-password")->text(), QString("secret"));
        QCOMPARE(_w->field("wizard-api-key")->text(), QString("KEY"));
        QVERIFY(_w->button("wizard-account-next")->isEnabled());
        QCOMPARE(_w->server->count("POST", "/accounts/acc-9/pay-password"), 0);
    }

    void theStepsOnlyGoForward() {
        _w->server->answerJson("GET", "/steam-setup", Json{{"stage", "guard_ready"}});
        open(0);
        // The continue button depends on the answer about the setup's stage, so it is waited for
        // before the click.
        QTRY_VERIFY(_w->button("wizard-steam-first-continue"));
        _w->click("wizard-steam-first-continue");
        QTRY_COMPARE(_wizard->step(), 1);
        QCOMPARE(litDots(), 2);
        QVERIFY(_w->field("wizard-name"));
    }
};

QUANDREL_TEST(TstSetupWizard);
#include "tst_setup_wizard.moc"
