/*
 * Exercises the dialog that asks for a code or password before an action goes through. Some tests
 * build it directly and read its children or signals; others await showActionConfirmDialog, which
 * yields the entered text, or an empty optional on cancel. The resend action is passed in as a
 * coroutine, so each test chooses whether it answers at once, throws or stays out until told to
 * finish. While it is out, the dialog must neither confirm nor start a second one.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include "async_test.h"
#include "test_registry.h"
#include "widgets/action_confirm_dialog.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The masked address is filled in for every method by default. In byMethod this shows that the
// "sent to" line is missing for totp and password because of the method, not for lack of an
// address.
ActionConfirmAsk askWith(const QString& method, std::optional<QString> sentTo = QStringLiteral("a***@mail.ru")) {
    ActionConfirmAsk ask;
    ask.method = method;
    ask.message = QStringLiteral("Подтвердите вывод");
    ask.sentTo = std::move(sentTo);
    return ask;
}

// A filler for tests that do not press the resend button.
QCoro::Task<ResendOutcome> neverSent() { co_return ResendOutcome::notYet; }

// The co_return after the throw is never reached, but it makes this function a coroutine. Without
// it the exception would leave the call itself instead of being kept in the task until it is
// awaited.
QCoro::Task<ResendOutcome> failingResend() {
    throw std::runtime_error("no answer");
    co_return ResendOutcome::sent;
}

// Gives null when there is no such child; several tests use that to prove a widget was not
// created.
template <class W>
W* find(QWidget* root, const char* name) {
    return root->findChild<W*>(QString::fromLatin1(name));
}

// A resend the test finishes by hand.
struct PendingResend {
    bool started = false;
    // Counts the calls, so a second click that got through would show up as 2.
    int calls = 0;
    // Empty while the resend is still out; setting it lets slowResend finish at its next check.
    std::optional<ResendOutcome> result;
};
// slowResend takes no arguments, so it finds its state here. A test points this at its local
// object before clicking, and that object must live until the coroutine has finished.
PendingResend* gPending = nullptr;

QCoro::Task<ResendOutcome> slowResend() {
    // Counts and marks the start before the first wait. The loop then sleeps 10 ms at a time
    // without blocking the event loop, so the dialog keeps reacting to clicks and keys meanwhile.
    ++gPending->calls;
    gPending->started = true;
    while (!gPending->result) co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    co_return *gPending->result;
}

}  // namespace

class TestActionConfirmDialog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byMethod_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("resend");
        QTest::addColumn<bool>("sentToLine");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("code") << "code" << true << true << "Код из письма или Telegram" << 12;
        // A method the dialog does not know gets the same label, limit and resend button as
        // "code".
        QTest::newRow("unknown acts as code") << "sms" << true << true << "Код из письма или Telegram" << 12;
        QTest::newRow("totp") << "totp" << false << false << "Код из аутентификатора или код восстановления" << 12;
        // 32767 is the default limit of QLineEdit, so a password is not held to the 12 characters
        // of a code.
        QTest::newRow("password") << "password" << false << false << "Пароль от аккаунта" << 32767;
    }
    void byMethod() {
        QFETCH(QString, method);
        QFETCH(bool, resend);
        QFETCH(bool, sentToLine);
        QFETCH(QString, label);
        QFETCH(int, maxLength);
        ActionConfirmDialog dialog(askWith(method), neverSent);
        QCOMPARE(dialog.objectName(), QString("action-confirm-dialog"));
        QCOMPARE(find<QPushButton>(&dialog, "action-confirm-resend") != nullptr, resend);
        auto* sentTo = find<QLabel>(&dialog, "action-confirm-sent-to");
        // The label is not created at all when it does not apply, so its text is read only if it
        // exists.
        QCOMPARE(sentTo != nullptr, sentToLine);
        if (sentTo) QCOMPARE(sentTo->text(), QString("Код отправлен на a***@mail.ru."));
        QCOMPARE(find<QLabel>(&dialog, "action-confirm-label")->text(), label);
        auto* input = find<QLineEdit>(&dialog, "action-confirm-code");
        QCOMPARE(input->maxLength(), maxLength);
        QCOMPARE(input->echoMode() == QLineEdit::Password, method == "password");
        QVERIFY(find<QPushButton>(&dialog, "action-confirm-submit"));
    }

    void thirteenthCharacterIsRefusedForCodes() {
        ActionConfirmDialog dialog(askWith("code"), neverSent);
        auto* input = find<QLineEdit>(&dialog, "action-confirm-code");
        // Typed key by key, 13 digits leave the first 12 in the field; the last one is dropped and
        // nothing is shifted out.
        QTest::keyClicks(input, "1234567890123");
        QCOMPARE(input->text(), QString("123456789012"));
        // The same field in password mode takes all 27 characters.
        ActionConfirmDialog password(askWith("password"), neverSent);
        auto* secret = find<QLineEdit>(&password, "action-confirm-code");
        QTest::keyClicks(secret, "a very long password indeed");
        QCOMPARE(secret->text(), QString("a very long password indeed"));
    }

    void refusalShowsUnderTheField() {
        ActionConfirmDialog dialog(askWith("code").withRefusal("Код не подошёл."), neverSent);
        QCOMPARE(find<QLabel>(&dialog, "action-confirm-error")->text(), QString("Код не подошёл."));
        // Without a refusal the error label does not exist, so an empty one would fail here.
        ActionConfirmDialog first(askWith("code"), neverSent);
        QVERIFY(!find<QLabel>(&first, "action-confirm-error"));
    }

    void confirmGivesTheTrimmedCode() {
        QWidget window;
        window.resize(800, 600);
        window.show();
        auto outcome = start(showActionConfirmDialog(askWith("code"), neverSent, &window));
        // The task shows the dialog inside the given window, so the test waits for it there before
        // touching its fields.
        QTRY_VERIFY(find<ActionConfirmDialog>(&window, "action-confirm-dialog"));
        auto* dialog = find<ActionConfirmDialog>(&window, "action-confirm-dialog");
        auto* input = find<QLineEdit>(dialog, "action-confirm-code");
        // A blank input does nothing.
        QTest::keyClicks(input, "   ");
        QTest::mouseClick(find<QPushButton>(dialog, "action-confirm-submit"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();  // a close would have run by now: it is not delayed
        QVERIFY(!outcome->done);
        // The outer spaces go and the inner one stays: "  12 34 " comes back as "12 34".
        input->setText(QStringLiteral("  12 34 "));
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->value->value_or(""), QString("12 34"));
    }

    void onlyCancelCloses() {
        QWidget window;
        window.resize(800, 600);
        window.show();
        auto outcome = start(showActionConfirmDialog(askWith("totp"), neverSent, &window));
        QTRY_VERIFY(find<ActionConfirmDialog>(&window, "action-confirm-dialog"));
        auto* dialog = find<ActionConfirmDialog>(&window, "action-confirm-dialog");
        // The dialog's parent is the sheet around it, which receives the click and the Escape key
        // below.
        auto* sheet = dialog->parentWidget();
        // A point this close to the sheet's corner lies outside the dialog itself.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(2, 2));  // on the scrim
        QTest::keyClick(sheet, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents();  // a close would have run by now: it is not delayed
        QVERIFY(!outcome->done);
        QTest::mouseClick(find<QPushButton>(dialog, "action-confirm-cancel"), Qt::LeftButton);
        QTRY_VERIFY(outcome->done);
        // Cancelling is a normal end, not an error: the task succeeds and its optional is empty.
        QVERIFY(outcome->ok());
        QVERIFY(!*outcome->value);
    }

    void resend_data() {
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("note");
        QTest::newRow("sent") << true << "Новый код отправлен.";
        QTest::newRow("not yet") << false << "Новый код можно попросить через минуту после прошлого.";
    }
    void resend() {
        QFETCH(bool, sent);
        const ResendOutcome outcome = sent ? ResendOutcome::sent : ResendOutcome::notYet;
        QFETCH(QString, note);
        PendingResend pending;
        gPending = &pending;
        ActionConfirmDialog dialog(askWith("code"), slowResend);
        QSignalSpy confirmed(&dialog, &ActionConfirmDialog::confirmed);
        auto* button = find<QPushButton>(&dialog, "action-confirm-resend");
        auto* submit = find<QPushButton>(&dialog, "action-confirm-submit");
        auto* input = find<QLineEdit>(&dialog, "action-confirm-code");
        input->setText(QStringLiteral("123456"));
        button->click();
        QTRY_VERIFY(pending.started);
        QVERIFY(dialog.resending());
        QVERIFY(!button->isEnabled());
        // The button is disabled by now, and click() on a disabled button does nothing; the call
        // count below confirms it.
        button->click();  // no effect while running
        // One thing at a time: neither the button nor Enter confirms while the resend is out.
        QVERIFY(!submit->isEnabled());
        submit->click();
        // Enter goes through the input field and not through the disabled button, so it needs a
        // block of its own.
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(confirmed.size(), 0);
        // Set only after the blocked attempts, so that they really happen while the resend is
        // running.
        pending.result = outcome;
        QTRY_VERIFY(!dialog.resending());
        QCOMPARE(pending.calls, 1);
        QVERIFY(button->isEnabled());
        QVERIFY(submit->isEnabled());
        QCOMPARE(find<QLabel>(&dialog, "action-confirm-note")->text(), note);
        // The typed code survives the resend and can be confirmed straight after it, exactly once.
        submit->click();
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.at(0).at(0).toString(), QString("123456"));
    }

    // The server carried the action out on the resend: the dialog ends without a code.
    void settledResendEndsTheDialog() {
        PendingResend pending;
        gPending = &pending;
        ActionConfirmDialog dialog(askWith("code"), slowResend);
        QSignalSpy cancelled(&dialog, &ActionConfirmDialog::cancelled);
        QSignalSpy confirmed(&dialog, &ActionConfirmDialog::confirmed);
        find<QPushButton>(&dialog, "action-confirm-resend")->click();
        QTRY_VERIFY(pending.started);
        pending.result = ResendOutcome::settled;
        // The end is reported through cancelled, so whoever listens gets no code and must not read
        // this signal as proof that the user pressed cancel.
        QTRY_COMPARE(cancelled.size(), 1);
        QCOMPARE(confirmed.size(), 0);
    }

    void failedResendShowsTheMinuteNote() {
        // The exception must not escape the dialog: it ends in the same note as an answer of "not
        // yet".
        ActionConfirmDialog dialog(askWith("code"), failingResend);
        find<QPushButton>(&dialog, "action-confirm-resend")->click();
        QTRY_COMPARE(find<QLabel>(&dialog, "action-confirm-note")->text(),
                     QString("Новый код можно попросить через минуту после прошлого."));
    }
};

QUANDREL_TEST(TestActionConfirmDialog);
#include "tst_action_confirm_dialog.moc"
