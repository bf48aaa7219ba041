// The payment password tab against the loopback server: the state line for each account state
// and user, the buttons a viewer and an operator get, the set flow (blanks send nothing, the
// password goes trimmed, the check's note as a notice, the reload) and the check flow.
#include <QtTest>
#include <QLineEdit>

#include "accounts_test_support.h"
#include "screens/accounts/pay_password_tab.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

// Signing in is left to each test and not done in init, because the state line depends on whether
// the user is an operator. Each test signs in and sets the held account before it builds the tab.
class TstPayPasswordTab final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;

    // Leaves one account, acc-1, with the given fields laid over the default ones, so a test names
    // just the flags it cares about.
    void holdWith(const Json& extra) { _w->hold(Json::array({with(accountJson("acc-1", "Основной"), extra)})); }
    // Starts the change flow without waiting, since it cannot finish until the dialog is answered.
    // The running flow goes back through the reference so the caller can wait for its end.
    PayPasswordDialog* openDialog(PayPasswordTab& tab, std::shared_ptr<Outcome<void>>& flow) {
        flow = start(tab.change());
        PayPasswordDialog* dialog = nullptr;
        // QTRY_VERIFY leaves by a bare return when it fails, which a function returning a pointer
        // cannot contain, hence the void lambda. On a timeout the pointer stays null, so callers
        // must verify it before use.
        [&] { QTRY_VERIFY((dialog = visibleWidget<PayPasswordDialog>("pay-password-dialog")) != nullptr); }();
        return dialog;
    }

private Q_SLOTS:
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
    }
    void cleanup() { _w.reset(); }

    void stateLine_data() {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkShown");
        // With no password stored there is nothing to check, so the check button stays hidden.
        QTest::newRow("not set") << QByteArray(R"({"hasPayPassword":false})") << false << "Платёжный пароль не указан" << false;
        // For an operator the check button is hidden whether or not the password is proven; just
        // the line changes between this row and the next.
        QTest::newRow("operator, unproven") << QByteArray(R"({"hasPayPassword":true,"payPasswordVerified":false})") << true
                                            << "Пароль сохранён. Аккаунты создателя сервиса не проверяются" << false;
        QTest::newRow("operator, proven") << QByteArray(R"({"hasPayPassword":true,"payPasswordVerified":true})") << true
                                          << "Пароль подтверждён контрольным переводом 1 ₽" << false;
        // A failed status wins even with the verified flag true, and the check stays on offer.
        QTest::newRow("failed beats verified")
            << QByteArray(R"({"hasPayPassword":true,"payPasswordVerified":true,"payPasswordCheckStatus":"failed"})") << false
            << "market.csgo.com отклонил этот пароль — укажите правильный" << true;
        // A missing verified flag and a missing status read as not checked yet.
        QTest::newRow("waiting") << QByteArray(R"({"hasPayPassword":true})") << false
                                 << "Платёжный пароль сохранён, проверка пройдёт позже" << true;
    }
    void stateLine() {
        QFETCH(QByteArray, flags);
        QFETCH(bool, isOperator);
        QFETCH(QString, title);
        QFETCH(bool, checkShown);
        _w->signIn(isOperator);
        holdWith(Json::parse(flags.toStdString()));
        PayPasswordTab tab(_w->world.context(), "acc-1");
        // isVisible is true only when the parents are shown too, so without this the button checks
        // would read false.
        tab.show();
        QCOMPARE(tab.title(), title);
        QCOMPARE(tab.checkButton()->isVisible(), checkShown);
        QVERIFY(tab.mainButton()->isVisible());
    }

    void viewerChangesNothingAndMissingAccountShowsNothing() {
        _w->signIn(false);
        // The same password flag as in the "waiting" row, where both buttons show; here the viewer
        // role alone hides them.
        holdWith(Json{{"role", "viewer"}, {"hasPayPassword", true}});
        PayPasswordTab tab(_w->world.context(), "acc-1");
        tab.show();
        QVERIFY(!tab.mainButton()->isVisible());
        QVERIFY(!tab.checkButton()->isVisible());
        // An id that is not among the held accounts gives an empty tab.
        PayPasswordTab other(_w->world.context(), "acc-none");
        QVERIFY(other.isEmptyTab());
    }

    void blanksSendNothing() {
        _w->signIn(false);
        holdWith(Json{{"hasPayPassword", false}});
        PayPasswordTab tab(_w->world.context(), "acc-1");
        std::shared_ptr<Outcome<void>> flow;
        PayPasswordDialog* dialog = openDialog(tab, flow);
        QVERIFY(dialog);
        QCOMPARE(dialog->field()->echoMode(), QLineEdit::Password);
        // Four spaces trim down to nothing, so saving ends the flow as if no password had been
        // entered.
        dialog->field()->setText("    ");
        clickVisible("pay-password-save");
        QTRY_VERIFY(flow->done);
        QVERIFY(!tab.busy());
        // Counted after the flow has finished, when a request made by it would already be on
        // record.
        QCOMPARE(_w->server().count("POST", "/accounts/acc-1/pay-password"), 0);
    }

    void setSendsTrimmedShowsTheNoteAndReloads() {
        _w->signIn(false);
        holdWith(Json{{"hasPayPassword", false}});
        // Holding the reply freezes the flow in the middle of saving, so the busy state and the
        // disabled button can be checked.
        _w->server().answer("POST", "/accounts/acc-1/pay-password",
                            heldReply("save", Json{{"check", {{"status", "pending"}, {"note", "Проверим, когда появятся деньги"}}}}));
        PayPasswordTab tab(_w->world.context(), "acc-1");
        std::shared_ptr<Outcome<void>> flow;
        PayPasswordDialog* dialog = openDialog(tab, flow);
        QVERIFY(dialog);
        dialog->field()->setText("  my pass  ");
        // Return in the field submits just as the save button does.
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTRY_COMPARE(_w->server().count("POST", "/accounts/acc-1/pay-password"), 1);
        QVERIFY(tab.busy());
        QVERIFY(!tab.mainButton()->isEnabled());
        // Only the outer spaces go: "  my pass  " is sent as "my pass", with the inner one kept.
        QCOMPARE(lastBody(_w->server(), "POST", "/accounts/acc-1/pay-password")["payPassword"], Json("my pass"));
        // Taken before the reply is released, so the reload that follows the save shows up as
        // exactly one more read.
        const int reads = _w->server().count("GET", "/accounts");
        releaseWhenHeld(_w->server(), "save");
        QTRY_VERIFY(flow->done);
        // Read without polling: the note has to be on display by the time the flow is done.
        QCOMPARE(Notices::currentText(), QString("Проверим, когда появятся деньги"));
        QTRY_COMPARE(_w->server().count("GET", "/accounts"), reads + 1);
        QVERIFY(!tab.busy());
    }

    void checkRefusedShowsItsText() {
        _w->signIn(false);
        holdWith(Json{{"hasPayPassword", true}});
        _w->server().answerJson("POST", "/accounts/acc-1/pay-password/check", Json{{"message", "Маркет недоступен"}}, 503);
        PayPasswordTab tab(_w->world.context(), "acc-1");
        // The 503 does not escape from check(); it turns into a notice, and the button is enabled
        // again for another try.
        QVERIFY(settle(tab.check()).ok());
        QVERIFY(!Notices::currentText().isEmpty());
        QVERIFY(!tab.busy());
        QVERIFY(tab.checkButton()->isEnabled());
    }
};

QUANDREL_TEST(TstPayPasswordTab);
#include "tst_pay_password_tab.moc"
