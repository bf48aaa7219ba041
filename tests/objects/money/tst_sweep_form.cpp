// The collect form: which sources it offers, the recent target, the keys of legs across runs,
// the fall-back to single transfers and a refused request.
#include <QApplication>
#include <QtTest>

#include "models/money_rules.h"
#include "money_fixture.h"
#include "objects/framework/obj_pieces.h"
#include "objects/money/sweep_form.h"
#include "state/transfer_keys.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString swU8(const char* text) { return QString::fromUtf8(text); }

// Presses the confirm button of the dialog once it is up.
bool confirmShown() {
    // Widgets dropped with deleteLater() still turn up in allWidgets() until their deferred delete
    // is delivered, and a plain processEvents() need not deliver it. Flushing here keeps the
    // button of an earlier, already closed dialog from being pressed in a later run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::allWidgets()) {
        // A widget is visible once its ancestors are shown too, so a dialog still being built is
        // passed over and the caller polls again. The cast is unchecked: the name confirm-yes has
        // to stay on a QAbstractButton.
        if (w->objectName() == QLatin1String("confirm-yes") && w->isVisible()) {
            static_cast<QAbstractButton*>(w)->click();
            return true;
        }
    }
    return false;
}

// The tests list T first and rely on the form taking it as the target without a chooseTarget()
// call. The order of the sources after it is also the order of the legs and result lines, which
// the tests read by index.
SweepFormInputs inputsOf(std::vector<AccountBalance> all, AddedTimes added = {}) {
    return SweepFormInputs{std::move(all), std::move(added), [] {}, {}};
}

ObjButton* runButton(const SweepForm& f) {
    // Pending deletes are flushed first so that a button the form has already replaced is not
    // found in place of the current one. Look the button up again after a tick() or chooseTarget()
    // instead of keeping the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return f.findChild<ObjButton*>(QStringLiteral("sweep-run"));
}

Json legsAnswer(std::vector<std::pair<const char*, const char*>> legs) {
    Json a = Json::object();
    a["legs"] = Json::array();
    // Legs keep the order given, so a test can patch one by index afterwards, as
    // reusedKeyOfAnUnknownLegWaits does to add an error body to legs[0].
    for (const auto& [from, outcome] : legs) {
        Json l = Json::object();
        l["fromAccountId"] = from;
        l["outcome"] = outcome;
        a["legs"].push_back(l);
    }
    return a;
}

}  // namespace

class TstSweepForm final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;
    // Parent for the forms that are really run: the confirm button has to be visible to be
    // pressed. As a member it outlives the forms, which are locals of the test methods.
    QWidget _window;

    // Starts run() without waiting for its end, because it stops at the confirmation until the
    // button is pressed. The outcome returned may still be pending, so callers wait for its done
    // flag before reading lines(). A run that asks nothing would hold the loop here for the full 5
    // seconds; recentTargetCannotCollect settles run() directly instead.
    std::shared_ptr<test::Outcome<void>> runConfirmed(SweepForm& form) {
        form.setParent(&_window);
        _window.show();
        form.show();
        auto run = test::start(form.run());
        QElapsedTimer waited;
        waited.start();
        // confirmShown() both looks and presses, so the loop ends on the pass that clicked. If the
        // time runs out first, the dialog stays unanswered and the caller's wait for done reports
        // it.
        while (!confirmShown() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return run;
    }

private Q_SLOTS:
    void initTestCase() { _window.resize(800, 600); }
    void init() {
        _f.up();
        // Rights are asked again after the confirmation, so the ids used as target or source in a
        // run have to be held here, or their legs would be refused before a request goes out.
        QVERIFY(_f.holdOwnAccounts({"T", "a", "b", "empty", "nopay", "usd"}));
    }
    void cleanup() {
        for (QObject* c : _window.children())
            if (c->isWidgetType()) static_cast<QWidget*>(c)->setParent(nullptr);
        _f.down();
    }

    void sourcesOffered() {
        // Of five accounts one source is left: T is the target, empty has nothing to give, usd is
        // in another currency, and nopay, built with false as its last argument, is not offered
        // despite its 700.
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500), test::balanceOf("nopay", 700, "RUB", false),
                                 test::balanceOf("empty", 0), test::balanceOf("usd", 900, "USD")}));
        std::vector<QString> ids;
        for (const AccountBalance& b : form.chosen()) ids.push_back(b.accountId());
        QCOMPARE(ids, (std::vector<QString>{QStringLiteral("a")}));
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("sweep-from-a")));
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("sweep-from-nopay")));
        QCOMPARE(runButton(form)->spec().label, swU8("Перевести с 1 акк."));
        // Unticking the last source leaves the button in place but changes its label and makes it
        // inert.
        form.tick(QStringLiteral("a"), false);
        QCOMPARE(runButton(form)->spec().label, swU8("Нечего переводить"));
        QVERIFY(!runButton(form)->reacts());
        // Another currency's target lists that currency's accounts.
        form.chooseTarget(QStringLiteral("usd"));
        QVERIFY(form.chosen().empty());
    }

    void recentTargetCannotCollect() {
        AddedTimes added;
        // One hour before the fixture's fixed now, so the age of the target does not depend on the
        // clock of the machine.
        added.insert(QStringLiteral("T"), test::kMoneyNow.addSecs(-3600));
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500)}, added));
        QVERIFY(!runButton(form)->reacts());
        // run() is called past the inert button on purpose: it has to end normally by itself, with
        // no confirmation and no request.
        QVERIFY(test::settle(form.run()).ok());
        QCOMPARE(_f.server().count("POST", "/accounts/transfer/collect"), 0);
    }

    // An unconfirmed leg goes again under its key; a sent one gets a fresh key next time.
    void unknownLegKeepsItsKey() {
        // This one answer serves both runs. The balances of the form are not changed in between,
        // so b is collected from again although its first leg was sent.
        _f.server().answerJson("POST", "/accounts/transfer/collect", legsAnswer({{"a", "unknown"}, {"b", "sent"}}));
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500), test::balanceOf("b", 700)}));
        auto first = runConfirmed(form);
        QTRY_VERIFY(first->done);
        QCOMPARE(form.lines()->size(), 2);
        QCOMPARE(form.lines()->at(0).outcome, QStringLiteral("unknown"));
        auto second = runConfirmed(form);
        QTRY_VERIFY(second->done);
        const auto& sent = _f.server().requests();
        std::vector<Json> bodies;
        // The fake server records other calls as well, so the bodies are picked by path before
        // they are compared by index.
        for (const auto& r : sent)
            if (r.path == QLatin1String("/accounts/transfer/collect")) bodies.push_back(r.json());
        QCOMPARE(bodies.size(), std::size_t(2));
        // Leg 0 is a: its outcome stayed unknown, so a repeat has to be recognisable as the same
        // transfer. Leg 1 is b: it was sent, and under the old key a second collection could be
        // taken for a repeat of the first.
        QCOMPARE(bodies[0]["legs"][0]["idempotencyKey"], bodies[1]["legs"][0]["idempotencyKey"]);
        QVERIFY(bodies[0]["legs"][1]["idempotencyKey"] != bodies[1]["legs"][1]["idempotencyKey"]);
    }

    // After an unconfirmed leg the market refuses its key as reused: the leg is not resent under
    // a new key in that run; it reads unknown, and the next run sends it under the fresh key.
    void reusedKeyOfAnUnknownLegWaits() {
        Json reused = legsAnswer({{"a", "refused"}, {"b", "sent"}});
        reused["legs"][0]["body"] = Json{{"error", "idempotency_key_reused"}};
        // One answer per run: unknown, then key reused, then sent. A resend inside the second run
        // would use up the third answer early and raise the count checked after the loop to 3.
        _f.server().answerSequence("POST", "/accounts/transfer/collect",
                                   {test::Reply::json(legsAnswer({{"a", "unknown"}, {"b", "sent"}})),
                                    test::Reply::json(reused), test::Reply::json(legsAnswer({{"a", "sent"}, {"b", "sent"}}))});
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500), test::balanceOf("b", 700)}));
        for (int run = 0; run < 2; ++run) {
            auto once = runConfirmed(form);
            QTRY_VERIFY(once->done);
        }
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer/collect"), 2);
        QCOMPARE(form.lines()->at(0).outcome, QStringLiteral("unknown"));
        auto third = runConfirmed(form);
        QTRY_VERIFY(third->done);
        std::vector<QString> aKeys;
        for (const auto& r : _f.server().requests())
            if (r.path == QLatin1String("/accounts/transfer/collect"))
                aKeys.push_back(toQString(r.json()["legs"][0]["idempotencyKey"]));
        QCOMPARE(aKeys.size(), std::size_t(3));
        // With K1 as the first key of a, the three runs carry K1, K1, K2: the refusal in the
        // second run replaces the key, but K2 first travels in the third. The sent outcome then
        // clears the kept entry.
        QCOMPARE(aKeys[0], aKeys[1]);
        QVERIFY(aKeys[2] != aKeys[1]);
        QVERIFY(!_f.scope->scope->get<TransferKeys>().unconfirmed(legSignature("a", "T", 500)));
    }

    // The form was made while every account was his; after the confirmation it asks again:
    // the target or a source now watched, or the list's re-read failed, sends nothing and says
    // why on each account's line.
    void runAsksRightsAgain_data() {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QStringList>("lines");
        const QString watched = viewerNoMovesText();
        const QString unread = accountsUnreadText();
        // When one account is watched, just that account gets a line. When the re-read fails, no
        // account's rights are known, so the target and both sources are listed, target first.
        QTest::newRow("target now watched") << "T" << QStringList{swU8("«T» — ") + watched};
        QTest::newRow("a source now watched") << "b" << QStringList{swU8("«b» — ") + watched};
        QTest::newRow("the re-read failed")
            << "failed" << QStringList{swU8("«T» — ") + unread, swU8("«a» — ") + unread, swU8("«b» — ") + unread};
    }
    void runAsksRightsAgain() {
        QFETCH(QString, turn);
        QFETCH(QStringList, lines);
        // Both routes would answer with success, so the zero counts below show that the form
        // itself held back, the fall-back to single transfers included.
        _f.server().answerJson("POST", "/accounts/transfer/collect", legsAnswer({{"a", "sent"}, {"b", "sent"}}));
        _f.server().answerJson("POST", "/accounts/transfer", Json::object());
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500), test::balanceOf("b", 700)}));
        // The rights change after the form was built and before it runs, so the form still offers
        // its sources and the confirmation still appears.
        if (turn == QLatin1String("failed")) QVERIFY(_f.failAccountsRead());
        else if (turn == QLatin1String("T")) QVERIFY(_f.holdOwnAccounts({"T", "a", "b"}, {"T"}));
        else QVERIFY(_f.holdOwnAccounts({"T", "a", "b"}, {"b"}));
        auto run = runConfirmed(form);
        QTRY_VERIFY(run->done);
        QStringList shown;
        for (const SweepLegLine& l : *form.lines()) {
            QCOMPARE(l.outcome, QStringLiteral("refused"));
            shown << l.text;
        }
        QCOMPARE(shown, lines);
        QCOMPARE(_f.server().count("POST", "/accounts/transfer/collect"), 0);
        QCOMPARE(_f.server().count("POST", "/accounts/transfer"), 0);
    }

    // Without the collect route each source goes alone; one needing a code says so, the rest run.
    void fallBackToSingleTransfers() {
        _f.server().answerJson("POST", "/accounts/transfer/collect", Json::object(), 404);
        Json code = Json::object();
        code["error"] = "confirmation_needed";
        code["message"] = "Нужен код";
        // Answers are taken in leg order: a gets 428, b gets 200. The count of 2 shows that the
        // first answer did not stop the second transfer.
        _f.server().answerSequence("POST", "/accounts/transfer",
                                   {test::Reply::json(code, 428), test::Reply::json(Json::object(), 200)});
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500), test::balanceOf("b", 700)}));
        auto run = runConfirmed(form);
        QTRY_VERIFY(run->done);
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer"), 2);
        QCOMPARE(form.lines()->at(0).outcome, QStringLiteral("confirm"));
        QVERIFY(form.lines()->at(0).text.contains(swU8("требует кода подтверждения")));
        QCOMPARE(form.lines()->at(1).outcome, QStringLiteral("sent"));
    }

    // Without the collect route a leg is a plain transfer: an unconfirmed one is kept under the
    // signature of the single transfer of that body, so the transfer form repeats it.
    void fallbackLegKeyedLikeATransfer() {
        _f.server().answerJson("POST", "/accounts/transfer/collect", Json::object(), 404);
        _f.server().answerSequence("POST", "/accounts/transfer",
                                   {test::Reply::json(Json{{"status", "unknown"}}, 202), test::Reply::json(Json::object())});
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500)}));
        auto run = runConfirmed(form);
        QTRY_VERIFY(run->done);
        QCOMPARE(form.lines()->at(0).outcome, QStringLiteral("unknown"));
        // The two signatures name the same move differently. The key must sit under the
        // single-transfer one and not under the leg one, or the transfer form would not find it
        // and would send the money under a new key.
        const std::optional<QString> kept =
            _f.scope->scope->get<TransferKeys>().unconfirmed(ownTransferSignature("a", "T", 500));
        QVERIFY(kept.has_value());
        QVERIFY(!_f.scope->scope->get<TransferKeys>().unconfirmed(legSignature("a", "T", 500)));
        // The leg's own request: a refresh after the run may have come in after it.
        const test::RecordedRequest* leg = test::lastRequest(_f.server(), "POST", QStringLiteral("/accounts/transfer"));
        QVERIFY(leg);
        // A single transfer carries its key in the Idempotency-Key header, while a collect request
        // carries one per leg in its body.
        QCOMPARE(QString::fromLatin1(leg->header("Idempotency-Key").value_or(QByteArray())), *kept);
    }

    void refusedRequestIsOneLine() {
        Json refused = Json::object();
        refused["error"] = "bad_target";
        refused["message"] = "Нельзя собрать на этот аккаунт";
        _f.server().answerJson("POST", "/accounts/transfer/collect", refused, 400);
        SweepForm form(inputsOf({test::balanceOf("T", 0), test::balanceOf("a", 500), test::balanceOf("b", 700)}));
        auto run = runConfirmed(form);
        QTRY_VERIFY(run->done);
        // Two sources but one line: a 400 refuses the request as a whole, so there are no outcomes
        // per leg to list. The server's message is shown as it came, without an account name in
        // front.
        QCOMPARE(form.lines()->size(), 1);
        QCOMPARE(form.lines()->at(0).outcome, QStringLiteral("refused"));
        QCOMPARE(form.lines()->at(0).text, swU8("Нельзя собрать на этот аккаунт"));
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("sweep-summary")));
    }

    void legLines_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        const QString sum = QStringLiteral("5 ₽");
        QTest::newRow("sent") << "sent" << "" << swU8("«A»: переведено ") + sum;
        QTest::newRow("unknown") << "unknown" << ""
                                 << swU8("«A»: ответ не пришёл — ") + sum + swU8(" могли уйти, проверьте баланс перед повтором");
        QTest::newRow("refused with message") << "refused" << "  нет денег " << swU8("«A»: не переведено — нет денег");
        // An outcome the form does not know, here odd, reads as not sent. In the row above, the
        // blanks around the message are trimmed before it is appended.
        QTest::newRow("refused bare") << "odd" << "" << swU8("«A»: не переведено");
    }
    void legLines() {
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QFETCH(QString, text);
        CollectLegResult r;
        r.fromAccountId = QStringLiteral("a");
        r.amount = 500;
        r.outcome = outcome;
        if (!message.isEmpty()) r.message = message;
        // The name and the money formatter are passed in, so the text is checked apart from the
        // real formatting: 500 becomes whatever the lambda returns, and the line shows A, not the
        // id a.
        QCOMPARE(sweepLegLine(QStringLiteral("A"), r, [](qint64) { return QStringLiteral("5 ₽"); }).text, text);
    }
};

QUANDREL_TEST(TstSweepForm);
#include "tst_sweep_form.moc"
