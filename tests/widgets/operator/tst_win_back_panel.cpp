/*
 * Drives a WinBackPanel from its load to a sent message and reads the result back from named child
 * widgets and from the requests the server saw. customer() and winBackReport() build the JSON
 * answer, panel() creates the widget and waits for the load to end, and the tests then edit, click
 * and compare. Row widgets carry the customer's id at the end of their names, as in
 * winback-send-a, while the title, question, lock and failure labels have plain names. Answers
 * must be scripted before panel() is called, because the load starts there.
 */
#include <QtTest>
#include <QLabel>
#include <QPlainTextEdit>

#include "fake_server.h"
#include "operator_loaders.h"
#include "panel_fixture.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/operator/win_back_panel.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Fixed and in UTC, so the lock dates do not depend on the machine's clock or zone, and the ISO
// text written into the JSON ends in Z.
const QDateTime kNow(QDate(2025, 3, 5), QTime(12, 0), QTimeZone::utc());
QDateTime fixedNow() { return kNow; }

Json customer(const char* id, std::optional<QDateTime> sentAt = std::nullopt, const char* draft = "Привет! Бот стоит.") {
    Json c{{"userId", id},
           {"email", std::string(id) + "@example.test"},
           {"quietDays", 21},
           {"accounts", 2},
           {"stoppedAccounts", 1},
           {"draft", draft},
           {"blockers", Json::array({Json{{"kind", "pay"}, {"accountLabel", "Склад"}, {"message", "Пароль не принят"}}})}};
    // Without a date the key is left out altogether and not sent as null.
    if (sentAt) c["sentAt"] = sentAt->toString(Qt::ISODate).toStdString();
    return c;
}

// With resendDays left empty the key is absent, which the panel must treat differently from an
// explicit 0: absent means 7 days, 0 means no lock.
Json winBackReport(Json quiet, std::optional<int> resendDays = std::nullopt) {
    Json r{{"approvedWithAccount", 40}, {"quiet", std::move(quiet)}};
    if (resendDays) r["resendDays"] = *resendDays;
    return r;
}

// A label that is not shown reads as an empty string, so comparing with QString() checks that it
// is absent or blank.
QString winBackText(const QWidget* w, const QString& name) {
    auto* l = shownChild<QLabel>(w, name);
    return l ? l->text() : QString();
}

}  // namespace

// The win-back panel against the loopback server with a fixed clock: the one load, the rows'
// stages from the edit through the confirmation to the send, the draft and its restore, and the
// lock after a send.
class TstWinBackPanel final : public QObject, SignedInPanels {
    Q_OBJECT

    std::unique_ptr<WinBackPanel> panel() {
        auto p = std::make_unique<WinBackPanel>(loadWinBack, sendWinBack, fixedNow);
        // Loading ends in one of two ways, a report or the failure label, and either stops the
        // wait. A timeout is not reported here; it shows up in the checks of the calling test.
        QTest::qWaitFor([&] { return p->report() || shownChild<QLabel>(p.get(), "winback-load-failure"); });
        return p;
    }

private Q_SLOTS:
    void initTestCase() { prepareOnce(); }
    void init() { signedInStart(true); }
    void cleanup() { signedInStop(); }

    void theTitleAndNote_data() {
        QTest::addColumn<Json>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        // An empty list changes both texts: the title loses its count and the note explains why
        // nobody is listed.
        QTest::newRow("none quiet") << winBackReport(Json::array(), 7) << QStringLiteral("Тихих клиентов нет")
                                    << QStringLiteral("У всех одобренных клиентов бот работает, или они заходили и "
                                                      "продавали за последние 14 дней.");
        // One row against approvedWithAccount 40 gives "1 из 40", and the missing resendDays shows
        // as 7 in the note.
        QTest::newRow("no resend days gives 7")
            << winBackReport(Json::array({customer("a")})) << QStringLiteral("Тихие клиенты · 1 из 40")
            << QStringLiteral("Бот не работает 14+ дней: ни продаж, ни заходов. Сообщение уходит только по вашей "
                              "кнопке, одному человеку не чаще раза в 7 дн.");
    }
    void theTitleAndNote() {
        QFETCH(Json, report);
        QFETCH(QString, title);
        QFETCH(QString, note);
        _rest.server->answerJson("GET", "/admin/win-back", report);
        auto p = panel();
        QCOMPARE(winBackText(p.get(), "winback-title"), title);
        QCOMPARE(winBackText(p.get(), "winback-note"), note);
        QTRY_COMPARE(_rest.server->count("GET", "/admin/win-back"), 1);
    }

    void aFailedLoadIsOneLine() {
        _rest.server->answerJson("GET", "/admin/win-back", Json{{"message", "Нет доступа к списку"}}, 500);
        auto p = panel();
        QVERIFY(winBackText(p.get(), "winback-load-failure").startsWith(QStringLiteral("Тихие клиенты: не удалось загрузить — ")));
        // The failure line stands alone: no title, note or rows beside it.
        QCOMPARE(shownTexts(p.get()).size(), 1);
    }

    void writtenDaysAgo_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("locked");
        // With a 7-day limit, a message of 2 March locks the row until 9 March, four days after
        // the fixed now. One of 25 February was free again on 4 March.
        QTest::newRow("3 days ago: locked") << 3 << true;
        QTest::newRow("8 days ago: free") << 8 << false;
    }
    void writtenDaysAgo() {
        QFETCH(int, daysAgo);
        QFETCH(bool, locked);
        const QDateTime sent = kNow.addDays(-daysAgo);
        _rest.server->answerJson("GET", "/admin/win-back", winBackReport(Json::array({customer("a", sent)}), 7));
        auto p = panel();
        // A free row has no lock label, and winBackText() turns that into the empty string
        // expected here.
        QCOMPARE(winBackText(p.get(), "winback-lock"),
                 locked ? QStringLiteral("Следующее сообщение — не раньше ") + winBackDay(sent.addDays(7)) + "." : QString());
        auto* field = shownChild<QPlainTextEdit>(p.get(), "winback-text-a");
        QCOMPARE(field->isReadOnly(), locked);
        // In a locked row the send button is missing, not just disabled.
        QCOMPARE(shownChild<KitButton>(p.get(), "winback-send-a") != nullptr, !locked);
        // The blocker from customer() is shown whether or not the row is locked: account label in
        // quotes, then the message.
        QVERIFY(showsText(p.get(), QStringLiteral("«Склад»: Пароль не принят")));
    }

    void sendsTheDraftOnlyAfterTheConfirmation() {
        _rest.server->answerJson("GET", "/admin/win-back", winBackReport(Json::array({customer("a")}), 7));
        _rest.server->answerJson("POST", "/admin/win-back/a/send",
                                 Json{{"channel", "telegram"}, {"sentAt", kNow.toString(Qt::ISODate).toStdString()}});
        auto p = panel();
        // Blanks around the draft still count as the draft.
        shownChild<QPlainTextEdit>(p.get(), "winback-text-a")->setPlainText(QStringLiteral("  Привет! Бот стоит.\n"));
        // The restore button appears only when the text differs from the draft, and the comparison
        // ignores blanks at both ends.
        QVERIFY(!shownChild<KitButton>(p.get(), "winback-restore-a"));
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-send-a"), Qt::LeftButton);
        QCOMPARE(winBackText(p.get(), "winback-ask"),
                 QStringLiteral("Отправить a@example.test черновик? Через Telegram, если он подключён, иначе на почту."));
        // The first click only opens the question; no request may leave before the confirmation.
        QCOMPARE(_rest.server->count("POST", "/admin/win-back/a/send"), 0);
        // Cancelling brings the send button back, so the same row can go through the question
        // again.
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-cancel-a"), Qt::LeftButton);
        QVERIFY(shownChild<KitButton>(p.get(), "winback-send-a"));
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-send-a"), Qt::LeftButton);
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-confirm-a"), Qt::LeftButton);
        QTRY_VERIFY(shownChild<QLabel>(p.get(), "winback-sent"));
        QTRY_COMPARE(_rest.server->count("POST", "/admin/win-back/a/send"), 1);
        // An unchanged draft is not sent back: the body is an empty object, with no text key.
        QCOMPARE(lastRequest(*_rest.server, "POST", "/admin/win-back/a/send")->json(), Json::object());
        QCOMPARE(winBackText(p.get(), "winback-sent"), QStringLiteral("Отправлено в Telegram."));
        // The lock counts from the sentAt of the answer: 5 March plus 7 days gives 12 March,
        // without loading the list again.
        QCOMPARE(winBackText(p.get(), "winback-lock"),
                 QStringLiteral("Следующее сообщение — не раньше ") + winBackDay(kNow.addDays(7)) + ".");
        QVERIFY(shownChild<QPlainTextEdit>(p.get(), "winback-text-a")->isReadOnly());
    }

    void anEditedTextGoesAsTyped() {
        _rest.server->answerJson("GET", "/admin/win-back", winBackReport(Json::array({customer("b")}), 7));
        // An empty channel and no sentAt: the panel must still finish the send, and it reports the
        // message as sent by e-mail.
        _rest.server->answerJson("POST", "/admin/win-back/b/send", Json{{"channel", ""}});
        auto p = panel();
        auto* field = shownChild<QPlainTextEdit>(p.get(), "winback-text-b");
        field->setPlainText(QStringLiteral("  Свой текст  "));
        // Restoring writes the draft into the existing field, so the pointer taken above stays in
        // use afterwards.
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-restore-b"), Qt::LeftButton);
        QCOMPARE(field->toPlainText(), QStringLiteral("Привет! Бот стоит."));
        field->setPlainText(QStringLiteral("  Свой текст  "));
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-send-b"), Qt::LeftButton);
        // The question names the user's own text here, where an untouched draft is called a draft.
        QVERIFY(winBackText(p.get(), "winback-ask").contains(QStringLiteral(" ваш текст? ")));
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-confirm-b"), Qt::LeftButton);
        QTRY_VERIFY(shownChild<QLabel>(p.get(), "winback-sent"));
        // Blanks at both ends are cut before sending, while those inside the text stay.
        QCOMPARE(lastRequest(*_rest.server, "POST", "/admin/win-back/b/send")->json(), (Json{{"text", "Свой текст"}}));
        QCOMPARE(winBackText(p.get(), "winback-sent"), QStringLiteral("Отправлено на почту."));
    }

    void aBlankMessageCannotBeSent() {
        // The draft is empty as well, so neither the field nor the draft offers anything to send.
        _rest.server->answerJson("GET", "/admin/win-back", winBackReport(Json::array({customer("c", std::nullopt, "")})));
        auto p = panel();
        shownChild<QPlainTextEdit>(p.get(), "winback-text-c")->setPlainText(QStringLiteral("   \n "));
        // The button is present but disabled, unlike in a locked row, where there is none.
        QVERIFY(!shownChild<KitButton>(p.get(), "winback-send-c")->isEnabled());
    }

    void aRefusedSendKeepsTheText() {
        // The first POST is refused with 502 and the second accepted, so one test covers the
        // failure and the retry.
        _rest.server->answerSequence("POST", "/admin/win-back/d/send",
                                     {Reply::json(Json{{"message", "Telegram не ответил"}}, 502),
                                      Reply::json(Json{{"channel", "email"}, {"sentAt", kNow.toString(Qt::ISODate).toStdString()}})});
        _rest.server->answerJson("GET", "/admin/win-back", winBackReport(Json::array({customer("d")}), 0));
        auto p = panel();
        auto* field = shownChild<QPlainTextEdit>(p.get(), "winback-text-d");
        field->setPlainText(QStringLiteral("Вернитесь"));
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-send-d"), Qt::LeftButton);
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-confirm-d"), Qt::LeftButton);
        QTRY_VERIFY(shownChild<QLabel>(p.get(), "winback-failure"));
        QVERIFY(winBackText(p.get(), "winback-failure").startsWith(QStringLiteral("Не отправлено: ")));
        // The typed text survives and stays editable, so a retry needs no retyping.
        QCOMPARE(field->toPlainText(), QStringLiteral("Вернитесь"));
        QVERIFY(!field->isReadOnly());
        // A new send removes the failure line; resend days of 0 lock nothing.
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-send-d"), Qt::LeftButton);
        QTest::mouseClick(shownChild<KitButton>(p.get(), "winback-confirm-d"), Qt::LeftButton);
        QTRY_VERIFY(shownChild<QLabel>(p.get(), "winback-sent"));
        QVERIFY(!shownChild<QLabel>(p.get(), "winback-failure"));
        // The answer does carry a sentAt, so only the 0 days keep the lock label away.
        QVERIFY(!shownChild<QLabel>(p.get(), "winback-lock"));
    }

    void aTextNeverPassesTwoThousand() {
        _rest.server->answerJson("GET", "/admin/win-back", winBackReport(Json::array({customer("e")})));
        auto p = panel();
        auto* field = shownChild<QPlainTextEdit>(p.get(), "winback-text-e");
        // The text is set by code and not typed, so the limit must hold for any change of the
        // field: 2500 characters are cut to 2000.
        field->setPlainText(QString(2500, QLatin1Char('x')));
        QCOMPARE(field->toPlainText().size(), 2000);
    }

    void aCustomerWithoutIdFailsTheLoad() {
        Json bad = customer("f");
        // One row without its id makes the whole load fail; the row is not skipped quietly.
        bad.erase("userId");
        _rest.server->answerJson("GET", "/admin/win-back", winBackReport(Json::array({bad})));
        auto p = panel();
        QVERIFY(shownChild<QLabel>(p.get(), "winback-load-failure"));
    }
};

QUANDREL_TEST(TstWinBackPanel);
#include "tst_win_back_panel.moc"
