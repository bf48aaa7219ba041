// Carrying out a planned transfer on the fake server: fresh balances at the press, each leg sent
// once, one after another, and the outcomes told apart: done, refused, and not known.
#include <QtTest>
#include <limits>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "models/money_rules.h"
#include "services/http_transport.h"
#include "shell/cards/plan_runner.h"
#include "state/transfer_keys.h"
#include "account_rights.h"
#include "test_registry.h"
#include "transfer_fixture.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString rubText(qint64 minor) { return moneyText(minor, QStringLiteral("RUB")); }

// What each source's transfer gets, by source id; the last of a list repeats.
using LegReplies = QMap<QString, QList<Reply>>;
// The two progress lists grow together: entry 0 is the balance check, entry 1 the first leg, and
// so on. Index 3 of both therefore describes the moment when the third leg is being sent.
struct RunResult {
    IntentAnswer card;
    QStringList progress;  // titles, in order
    QList<QStringList> progressLines;
};

}  // namespace


// A typical test sets the balances reply, sets the transfer replies with routeTransfers(), builds
// a plan and passes it to run(), then compares the card with what transfers() says reached the
// server. Tests that must step in halfway call runTransfer() through start() and use held replies
// instead.
class TstTransferRun final : public QObject {
    Q_OBJECT
    TransferLive _t;
    // Number of transfer requests received so far from each source. It picks the reply for the
    // next one, so it has to start from nothing whenever the replies are set.
    QMap<QString, int> _sent;

    void routeTransfers(const LegReplies& replies) {
        _sent.clear();
        // The handler runs long after this function returns, so the replies are captured by value.
        // A source missing from the map gets a plain success, which is why an empty map means "all
        // go through".
        _t.server().on("POST", "/accounts/transfer", [this, replies](const RecordedRequest& r) {
            const QString from = toQString(r.json().at("fromAccountId"));
            const int n = _sent[from]++;
            const QList<Reply> list = replies.value(from);
            if (list.isEmpty()) return Reply::json(Json{{"ok", true}});
            // The index is capped at the last reply. With two replies the requests get the first,
            // the second, and then the second again; with one reply all get the same.
            return list.value(std::min<qsizetype>(n, list.size() - 1));
        });
    }
    RunResult run(TransferPlan plan) {
        RunResult out;
        PlanRunner runner;
        // Writes into the local result by reference. That holds because settle() waits for the run
        // to finish before this function returns.
        runner.progress = [&out](const QString& title, const QList<QString>& lines) {
            out.progress << title;
            out.progressLines << QStringList(lines);
        };
        auto done = settle(runTransfer(std::move(plan), _t.store(), runner));
        // QVERIFY returns from its function without a value, so it can't be used in one that
        // returns a result. A run that fails as a whole stops the test program here.
        if (!done.ok()) qFatal("the run failed");
        out.card = *done.value;
        return out;
    }
    // Copies the matching requests in the order they were recorded, so the result doesn't change
    // when more arrive. The const_cast is there to reach server() from a const method; nothing is
    // modified through it.
    std::vector<RecordedRequest> transfers() const {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest& r : const_cast<TransferLive&>(_t).server().requests()) {
            if (r.method == "POST" && r.path == "/accounts/transfer") out.push_back(r);
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    void init() {
        _t.fresh();
        // money moves only on accounts of a read list: the runs here move on the user's own
        _t.hold(TransferLive::ownAccounts({"T", "A", "B", "C"}));
    }
    void cleanup() { _t.done(); }

    // The accents tell the three outcomes apart: green for done, yellow for not known, red for
    // refused. "replies" are given to the one source in order, and "sends" is how many requests
    // must result.
    void oneLeg_data() {
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QStringList>("resultLines");
        QTest::addColumn<int>("sends");
        const QString leg = "A → T — " + rubText(500);
        QTest::newRow("taken") << QList<Reply>{Reply::json(Json{{"ok", true}})} << "Переведено " + rubText(500) + " на «T»"
                               << QRgb(0xFF45E89A) << QStringList{leg + " готово"} << 1;
        // A 202 says that the request was accepted, not that the money moved. Showing it as done
        // could hide a failure, and showing it as refused could invite a second payment.
        QTest::newRow("202 is not known")
            << QList<Reply>{Reply::json(Json{{"status", "queued"}}, 202)} << "Ответ не пришёл — проверьте баланс"
            << QRgb(0xFFF2E35C)
            << QStringList{leg + " ответ не пришёл", "   Ответ маркета не пришёл — проверьте баланс перед повтором"} << 1;
        // The HTTP status is a success, so the body has to be read: its status field makes the
        // outcome unknown. The market's own message replaces the default advice.
        QTest::newRow("status unknown with the market's words")
            << QList<Reply>{Reply::json(Json{{"status", "unknown"}, {"message", "Маркет молчит"}})}
            << "Ответ не пришёл — проверьте баланс" << QRgb(0xFFF2E35C)
            << QStringList{leg + " ответ не пришёл", "   Маркет молчит"} << 1;
        // This 409 is not a refusal, although it is a 4xx: the same transfer is still being worked
        // on and may yet go through.
        QTest::newRow("still in progress")
            << QList<Reply>{Reply::json(Json{{"error", "in_progress"}}, 409)} << "Ответ не пришёл — проверьте баланс"
            << QRgb(0xFFF2E35C)
            << QStringList{leg + " ответ не пришёл", "   Этот перевод ещё выполняется — проверьте баланс через минуту"}
            << 1;
        QTest::newRow("no answer at all")
            << QList<Reply>{Reply::dropConnection()} << "Ответ не пришёл — проверьте баланс" << QRgb(0xFFF2E35C)
            << QStringList{leg + " ответ не пришёл", "   Ответ маркета не пришёл — проверьте баланс перед повтором"} << 1;
        QTest::newRow("refused")
            << QList<Reply>{Reply::json(Json{{"error", "not_enough"}, {"message", "Недостаточно средств"}}, 400)}
            << "Перевод не прошёл" << QRgb(0xFFFF4F73) << QStringList{leg + " не прошёл", "   Недостаточно средств"} << 1;
        // The error code is missing, but the status is still 400, so the leg counts as refused and
        // the message is shown as the reason.
        QTest::newRow("refused without a code")
            << QList<Reply>{Reply::json(Json{{"message", "Нельзя"}}, 400)} << "Перевод не прошёл" << QRgb(0xFFFF4F73)
            << QStringList{leg + " не прошёл", "   Нельзя"} << 1;
        // Nothing was left unconfirmed for this move before, so a key refused as reused can be
        // swapped for a new one and the leg sent again: two requests, one transfer.
        // reusedKeyAfterAnUnknownIsNotResent() covers the opposite case.
        QTest::newRow("reused key, then taken")
            << QList<Reply>{Reply::json(Json{{"error", "idempotency_key_reused"}}, 409), Reply::json(Json{{"ok", true}})}
            << "Переведено " + rubText(500) + " на «T»" << QRgb(0xFF45E89A) << QStringList{leg + " готово"} << 2;
    }
    void oneLeg() {
        QFETCH(QList<Reply>, replies);
        QFETCH(QString, title);
        QFETCH(QRgb, accent);
        QFETCH(QStringList, resultLines);
        QFETCH(int, sends);
        const Json balances = transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 500)});
        _t.server().answerJson("GET", "/accounts/balances", balances);
        routeTransfers({{"A", replies}});
        // Planned from the same balances the server will report at the press, so the leg isn't
        // changed or dropped and the row's reply alone decides the outcome.
        const TransferPlan plan = test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 500)}, std::nullopt,
                                               std::nullopt, {}, false, "T", "T");
        const QString plannedKey = plan.legs[0].idempotencyKey;
        const RunResult r = run(plan);
        QCOMPARE(r.card.title, title);
        QCOMPARE(r.card.accent, accent);
        // Compares just the opening lines, those of the leg itself; what the card adds below them
        // is covered by other tests.
        QCOMPARE(linesOf(r.card).mid(0, resultLines.size()), resultLines);
        const auto sent = transfers();
        QCOMPARE(int(sent.size()), sends);
        // The key made with the plan is the one sent, so pressing again on the same plan can't
        // turn into a second transfer. The resend after a reused key must differ, or it would be
        // refused the same way.
        QCOMPARE(sent[0].header("Idempotency-Key"), std::optional<QByteArray>(plannedKey.toLatin1()));
        if (sends == 2) QVERIFY(sent[1].header("Idempotency-Key") != sent[0].header("Idempotency-Key"));
        for (const RecordedRequest& s : sent) {
            const Json body = s.json();
            // Both accounts are old enough to move money without the payment password, so the
            // field must be absent from the body altogether.
            QVERIFY(!body.contains("payPassword"));
            QCOMPARE(toQString(body.at("toAccountId")), QStringLiteral("T"));
            QCOMPARE(body.at("amount").get<qint64>(), qint64(500));
        }
        // The balances are checked before the first leg is announced. These two titles and the
        // single line under the second are what the user sees during a run of one leg.
        QCOMPARE(r.progress.value(0), QStringLiteral("Сверяю балансы перед переводом…"));
        QCOMPARE(r.progress.value(1), QStringLiteral("Перевожу на «T»: 1 из 1"));
        QCOMPARE(r.progressLines.value(1), QStringList{"A: перевожу " + rubText(500) + "…"});
    }

    // A server failure or a lost answer may come after the money left: the outcome is not known,
    // the balances are read again, and the leg's key stays in the session's store, so asking
    // again (a new plan) repeats the move under the same key. A known outcome frees the key.
    void unknownLegKeepsItsKey_data() {
        QTest::addColumn<QList<Reply>>("reply");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<QString>("why");  // empty: the move went through
        // Shared by the 500 rows with and without a body: for a server failure the card shows this
        // warning and not the message sent along, since that text would not say that the money may
        // have left.
        const QString failed500 = "   Сервер ответил ошибкой 500 — перевод мог пройти, проверьте баланс перед повтором";
        QTest::newRow("500 with a code")
            << QList<Reply>{Reply::json(Json{{"error", "internal"}, {"message", "Внутренняя ошибка"}}, 500)} << false
            << failed500;
        QTest::newRow("500 empty") << QList<Reply>{Reply::empty(500)} << false << failed500;
        // The body is not JSON, as a gateway in between may answer. The status alone has to be
        // enough to call the outcome unknown.
        QTest::newRow("502") << QList<Reply>{Reply::raw("Bad Gateway", 502)} << false
                             << "   Сервер ответил ошибкой 502 — перевод мог пройти, проверьте баланс перед повтором";
        QTest::newRow("time-out") << QList<Reply>{Reply::hangUp()} << true
                                  << "   Ответ маркета не пришёл — проверьте баланс перед повтором";
        QTest::newRow("dropped connection") << QList<Reply>{Reply::dropConnection()} << false
                                            << "   Ответ маркета не пришёл — проверьте баланс перед повтором";
        QTest::newRow("taken") << QList<Reply>{Reply::json(Json{{"ok", true}})} << false << QString();
    }
    void unknownLegKeepsItsKey() {
        QFETCH(QList<Reply>, reply);
        QFETCH(bool, timeOut);
        QFETCH(QString, why);
        if (timeOut) QtHttpTransport::setTimeScaleForTests(0.02, 1.0);  // receiving 40 s becomes 800 ms
        const bool unknown = !why.isEmpty();
        // The first reply serves the check at the press, the second the reading after the run. For
        // the unknown rows the second shows the 500 already on T, which is what the card should
        // pass on.
        _t.server().answerSequence("GET", "/accounts/balances",
                                   {Reply::json(transferBalancesAnswer({transferBalanceJson("T", 0),
                                                                        transferBalanceJson("A", 500)})),
                                    Reply::json(transferBalancesAnswer({transferBalanceJson("T", unknown ? 500 : 0),
                                                                        transferBalanceJson("A", 0)}))});
        // The first request gets the row's reply and later ones a success, so the repeat at the
        // end of the test goes through without setting the replies again.
        routeTransfers({{"A", reply + QList<Reply>{Reply::json(Json{{"ok", true}})}}});
        const Balances planned{transferBalance("T", 0), transferBalance("A", 500)};
        const TransferPlan plan = test::planOwnTransfer(planned, std::nullopt, std::nullopt, {}, false, "T", "T");
        const RunResult r = run(plan);
        // Source, recipient and amount identify a move across plans. The key isn't part of the
        // signature, which lets a new plan find the key of an earlier, unconfirmed send.
        const QString signature = transferSignature("A", accountRecipient("T"), 500);
        const std::optional<QString> kept = StateScope::current().get<TransferKeys>().unconfirmed(signature);
        // A confirmed move must leave nothing in the store: with a key left behind, the next equal
        // transfer would go out under the old one and could be taken for a repeat.
        if (!unknown) {
            QCOMPARE(r.card.title, "Переведено " + rubText(500) + " на «T»");
            QVERIFY(!kept);
            return;
        }
        QCOMPARE(r.card.title, QStringLiteral("Ответ не пришёл — проверьте баланс"));
        QCOMPARE(r.card.accent, QRgb(0xFFF2E35C));
        const QStringList lines = linesOf(r.card);
        QCOMPARE(lines.mid(0, 2), (QStringList{"A → T — " + rubText(500) + " ответ не пришёл", why}));
        // These figures come from the second reading (T 500, A 0), not from the plan. They are how
        // the user can tell that the transfer did go through.
        QVERIFY(lines.contains("Теперь на «T» — " + rubText(500)));
        QVERIFY(lines.contains("Сейчас на «A» — " + rubText(0)));
        QCOMPARE(kept, std::optional<QString>(plan.legs[0].idempotencyKey));

        // Asked again: a new plan with its own keys, sent under the kept one.
        const TransferPlan again = test::planOwnTransfer(planned, std::nullopt, std::nullopt, {}, false, "T", "T");
        // Makes sure that the new plan has a key of its own; otherwise equal headers further down
        // would prove nothing about the stored key.
        QVERIFY(again.legs[0].idempotencyKey != plan.legs[0].idempotencyKey);
        // A has to hold 500 again. At 0 the leg would be dropped at the press, and with another
        // balance the amount, and so the signature, would no longer match the kept key.
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 500)}));
        (void)run(again);
        const auto sent = transfers();
        QCOMPARE(int(sent.size()), 2);
        QCOMPARE(sent[1].header("Idempotency-Key"), sent[0].header("Idempotency-Key"));
        // The repeat was answered with success, so the outcome is now known and the key is
        // released.
        QVERIFY(!StateScope::current().get<TransferKeys>().unconfirmed(signature));
    }

    // The earlier send is not confirmed and the market refuses its key as reused: the move is not
    // sent again under a new key; the outcome stays unknown and the fresh key waits in the store.
    void reusedKeyAfterAnUnknownIsNotResent() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 500)}));
        const QString signature = transferSignature("A", accountRecipient("T"), 500);
        // Stands for an earlier send of the same move whose outcome was never learned. The run
        // must pick up this key instead of the one in the plan.
        StateScope::current().get<TransferKeys>().keep(signature, QStringLiteral("EARLIER"));
        routeTransfers({{"A", {Reply::json(Json{{"error", "idempotency_key_reused"}}, 409)}}});
        const RunResult r = run(test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 500)}, std::nullopt,
                                             std::nullopt, {}, false, "T", "T"));
        const auto sent = transfers();
        // One request, where the row "reused key, then taken" expects two. The difference is the
        // unconfirmed send: it may have moved the money, so an automatic resend could pay twice.
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(sent[0].header("Idempotency-Key"), std::optional<QByteArray>("EARLIER"));
        QCOMPARE(r.card.title, QStringLiteral("Ответ не пришёл — проверьте баланс"));
        QCOMPARE(linesOf(r.card).value(1),
                 QStringLiteral("   Маркет уже получал этот перевод с другими данными, и тот мог пройти — проверьте "
                                "баланс. Повторное нажатие отправит новый перевод."));
        // The refused key is replaced in the store, so a deliberate second press sends a new
        // transfer, as the line on the card announces.
        const std::optional<QString> fresh = StateScope::current().get<TransferKeys>().unconfirmed(signature);
        QVERIFY(fresh && *fresh != QLatin1String("EARLIER"));
    }

    // Whole balances near the integer limit: each leg goes as it is, and what moved sums without
    // wrapping (no figure rather than a wrapped, negative one).
    void hostileBalancesSumUnwrapped() {
        // Twice this value is 2^64 - 2, which doesn't fit a signed 64-bit integer; wrapped, it
        // would read as -2. The plan's total is therefore compared in a wider type.
        const qint64 most = std::numeric_limits<qint64>::max();
        const Balances all{transferBalance("T", 0), transferBalance("A", most), transferBalance("B", most)};
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", most),
                                                       transferBalanceJson("B", most)}));
        routeTransfers({});
        const TransferPlan plan = test::planOwnTransfer(all, std::nullopt, std::nullopt, {}, false, "T", "T");
        QCOMPARE(plan.legs.size(), 2);
        QVERIFY(plan.total() == wide::Int(most) * 2);
        const RunResult r = run(plan);
        QCOMPARE(int(transfers().size()), 2);
        // The title must carry the text for "no amount" and no U+2212 minus sign, the trace that a
        // wrapped sum would leave.
        QVERIFY2(r.card.title.contains(noAmountText()) && !r.card.title.contains(QChar(0x2212)), qPrintable(r.card.title));
    }

    void secondOfThreeUnknown() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 900),
                                                       transferBalanceJson("B", 500), transferBalanceJson("C", 300)}));
        // Only B is answered with an unknown status. A and C get a plain success, so the test
        // shows that an unknown leg doesn't stop the ones after it.
        routeTransfers({{"B", {Reply::json(Json{{"status", "unknown"}})}}});
        const TransferPlan plan = test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900),
                                                transferBalance("B", 500), transferBalance("C", 300)},
                                               std::nullopt, std::nullopt, {}, false, "T", "T");
        const RunResult r = run(plan);
        QCOMPARE(int(transfers().size()), 3);
        // 900 + 300 = 1200 is what surely moved. The 500 from B stays out of the sum and is
        // reported as one transfer without an answer.
        QCOMPARE(r.card.title, "Переведено " + rubText(1200) + "; по 1 ответ не пришёл — проверьте баланс");
        QCOMPARE(r.card.accent, QRgb(0xFFF2E35C));
        const QStringList lines = linesOf(r.card);
        QCOMPARE(lines.mid(0, 4), (QStringList{"A → T — " + rubText(900) + " готово",
                                               "B → T — " + rubText(500) + " ответ не пришёл",
                                               "   Ответ маркета не пришёл — проверьте баланс перед повтором",
                                               "C → T — " + rubText(300) + " готово"}));
        // The server keeps giving the same balances, so T still reads 0 after the run. The card
        // repeats what was read and doesn't work out a figure from the legs.
        QVERIFY(lines.contains("Теперь на «T» — " + rubText(0)));
        QVERIFY(lines.contains("Сейчас на «B» — " + rubText(500)));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(u"Ушли ли эти деньги"); }));
        QCOMPARE(r.progress.mid(1), (QStringList{"Перевожу на «T»: 1 из 3", "Перевожу на «T»: 2 из 3",
                                                 "Перевожу на «T»: 3 из 3"}));
        QCOMPARE(r.progressLines.value(3).size(), 4);  // two results, the unknown's message, the leg at work
        QCOMPARE(stepsOf(r.card), (QStringList{"*Балансы>balances", "Вывод>withdraw"}));
    }

    // The store closes while the second of three legs is out: the card lists the legs sent with
    // their outcomes and the leg never sent; the unknown leg's key stays for a repeat.
    void lostStoreListsTheLegsSent() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 900),
                                                       transferBalanceJson("B", 500), transferBalanceJson("C", 300)}));
        // The reply is held, which leaves B's request open for as long as the test needs to close
        // the store.
        routeTransfers({{"B", {Reply::json(Json{{"error", "internal"}}, 500).held("B")}}});
        const TransferPlan plan = test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900),
                                                transferBalance("B", 500), transferBalance("C", 300)},
                                               std::nullopt, std::nullopt, {}, false, "T", "T");
        const QString keyB = plan.legs[1].idempotencyKey;
        auto out = start(runTransfer(plan, _t.store(), PlanRunner{}));
        // Two requests mean that A has been answered and B is out. Closing the store any earlier
        // would test a different moment.
        QTRY_COMPARE(int(transfers().size()), 2);
        _t.store().dispose();
        // Counted before the reply is released, so a reading of the balances after the run would
        // show up as a difference.
        const int balanceReads = _t.server().count("GET", "/accounts/balances");
        QCOMPARE(_t.server().release("B"), 1);
        QTRY_VERIFY(out->done);
        QVERIFY(out->ok());
        const IntentAnswer& card = *out->value;
        QCOMPARE(int(transfers().size()), 2);
        QTRY_COMPARE(_t.server().count("GET", "/accounts/balances"), balanceReads);  // nothing read from a closed store
        const QStringList lines = linesOf(card);
        // A's result and B's unknown outcome stay on the card, followed by the heading for what
        // was not sent and C with its 300. Without that list the user couldn't tell which part of
        // the plan is left to do.
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{"A → T — " + rubText(900) + " готово", "B → T — " + rubText(500) + " ответ не пришёл",
                              "   Сервер ответил ошибкой 500 — перевод мог пройти, проверьте баланс перед повтором",
                              "Разговор закрылся во время перевода: переводы выше отправлены, остальные не отправлялись:",
                              "C — " + rubText(300)}));
        QCOMPARE(card.accent, QRgb(0xFFF2E35C));
        // Each leg settles its own key: B's stays because its 500 leaves the outcome open, A's is
        // gone because it was confirmed before the store closed.
        QCOMPARE(StateScope::current().get<TransferKeys>().unconfirmed(transferSignature("B", accountRecipient("T"), 500)),
                 std::optional<QString>(keyB));
        QVERIFY(!StateScope::current().get<TransferKeys>().unconfirmed(transferSignature("A", accountRecipient("T"), 900)));
    }

    void refusalsWithSomethingMoved() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 900),
                                                       transferBalanceJson("B", 500)}));
        routeTransfers({{"B", {Reply::json(Json{{"error", "limit"}, {"message", "Лимит"}}, 400)}}});
        const RunResult r = run(test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900), transferBalance("B", 500)},
                                             std::nullopt, std::nullopt, {}, false, "T", "T"));
        // Yellow, not the red of a run in which the single leg is refused: 900 did move. The title
        // gives that sum and the number of refusals, the reason stands under the leg.
        QCOMPARE(r.card.title, "Переведено " + rubText(900) + ", не прошло переводов: 1");
        QCOMPARE(r.card.accent, QRgb(0xFFF2E35C));
        QVERIFY(linesOf(r.card).contains(QStringLiteral(
            "Маркет отказал в части переводов — причина в строке под каждым. Остальное уже на месте.")));
    }

    void newDestinationOffersThePasswordForm() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 900)}));
        // This error code, unlike other refusals, has a way forward: the card leads with a step to
        // enter the payment password. The leg itself isn't sent again on its own.
        routeTransfers({{"A",
                         {Reply::json(Json{{"error", "pay_password_required_new_destination"},
                                           {"message", "Новому получателю — с паролем"}},
                                      403)}}});
        const RunResult r =
            run(test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900)}, std::nullopt, std::nullopt, {},
                             false, "T", "T"));
        QCOMPARE(r.card.title, QStringLiteral("Перевод не прошёл"));
        QCOMPARE(stepsOf(r.card), (QStringList{"*Ввести платёжный пароль", "Балансы>balances", "Вывод>withdraw"}));
        // The step carries a ready card of its own, so the form opens without planning anew, and
        // it is made out for the refused sum of 900.
        QVERIFY(r.card.steps[0].answer);
        QCOMPARE(r.card.steps[0].answer->title, "Перевести " + rubText(900) + " на «T» — с платёжным паролем");
        QCOMPARE(int(transfers().size()), 1);
    }

    // The plan is made from A 900 and B 500; "freshA" is what A holds at the press, and "aRead"
    // says whether A is in that reading at all. An empty "sum" means whole balances.
    void legsAtThePress_data() {
        QTest::addColumn<std::optional<double>>("sum");
        QTest::addColumn<qint64>("freshA");
        QTest::addColumn<bool>("aRead");
        QTest::addColumn<QStringList>("sentAmounts");
        QTest::addColumn<QString>("droppedLine");
        // "Everything" is taken as it stands at the press: A gives 1200 although 900 was shown in
        // the plan, so nothing is left behind.
        QTest::newRow("whole balance grew after a sale")
            << std::optional<double>() << qint64(1200) << true << QStringList{"A 1200", "B 500"} << QString();
        QTest::newRow("whole balance now empty")
            << std::optional<double>() << qint64(0) << true << QStringList{"B 500"}
            << QStringLiteral("A — на балансе уже 0 — не перевожу");
        // 1200 was planned as A 900 + B 300. A now holds 600, so its leg is dropped rather than
        // cut, and B isn't raised to make up for it: no source gives a sum that the user didn't
        // see.
        QTest::newRow("named sum, source now short")
            << std::optional<double>(12) << qint64(600) << true << QStringList{"B 300"}
            << "A — на балансе теперь только " + rubText(600) + " — этот перевод не делаю";
        // The reading succeeded but has no entry for A, so its leg is dropped. When the whole
        // reading fails the plan runs as it was, see unreadBalancesRunThePlan().
        QTest::newRow("named sum, source unread")
            << std::optional<double>(12) << qint64(0) << false << QStringList{"B 300"}
            << QStringLiteral("A — баланс не прочитался — не перевожу");
    }
    void legsAtThePress() {
        QFETCH(std::optional<double>, sum);
        QFETCH(qint64, freshA);
        QFETCH(bool, aRead);
        QFETCH(QStringList, sentAmounts);
        QFETCH(QString, droppedLine);
        std::vector<Json> fresh{transferBalanceJson("T", 0), transferBalanceJson("B", 500)};
        // Leaving A out differs from reporting it with 0: the expected reasons are "not read" and
        // "already 0".
        if (aRead) fresh.push_back(transferBalanceJson("A", freshA));
        _t.server().answerJson("GET", "/accounts/balances", transferBalancesAnswer(fresh));
        routeTransfers({});
        const TransferPlan plan = test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900), transferBalance("B", 500)},
                                               sum, std::nullopt, {}, false, "T", "T");
        // Keys as planned, by source. A leg that changes its amount at the press, such as A going
        // from 900 to 1200, must still be sent under the key it was planned with.
        QMap<QString, QString> keys;
        for (const TransferLeg& leg : plan.legs) keys.insert(leg.from.accountId(), leg.idempotencyKey);
        const RunResult r = run(plan);
        QStringList sent;
        for (const RecordedRequest& s : transfers()) {
            const QString from = toQString(s.json().at("fromAccountId"));
            sent << from + " " + QString::number(s.json().at("amount").get<qint64>());
            QCOMPARE(s.header("Idempotency-Key"), std::optional<QByteArray>(keys.value(from).toLatin1()));
        }
        QCOMPARE(sent, sentAmounts);
        const QStringList lines = linesOf(r.card);
        if (!droppedLine.isEmpty()) {
            // A dropped leg is listed under this heading, away from the results, so it can't be
            // mistaken for one that was sent and refused.
            const qsizetype head = lines.indexOf(QStringLiteral("Не перевожу — балансы изменились:"));
            QVERIFY(head >= 0);
            QCOMPARE(lines.value(head + 1), droppedLine);
        }
    }

    // When no leg is left the run ends before any transfer request. The reason then opens the card
    // without the heading used for partly dropped plans.
    void everyLegDropped() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 0)}));
        routeTransfers({});
        const RunResult r = run(test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900)}, std::nullopt,
                                             std::nullopt, {}, false, "T", "T"));
        QCOMPARE(r.card.title, QStringLiteral("Переводить уже нечего"));
        QCOMPARE(linesOf(r.card), (QStringList{"A — на балансе уже 0 — не перевожу",
                                               "Балансы изменились с тех пор, как был составлен план. Ничего не переведено."}));
        QCOMPARE(stepsOf(r.card), QStringList{"*Балансы>balances"});
        QCOMPARE(int(transfers().size()), 0);
    }

    // Readings fail both at the press and afterwards. The planned 400 is still sent, as the server
    // has the last word on whether it fits, and the card leaves out the target's new balance
    // instead of showing an old one.
    void unreadBalancesRunThePlan() {
        _t.server().answerJson("GET", "/accounts/balances", Json::object(), 500);
        routeTransfers({});
        const RunResult r = run(test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900)},
                                             std::optional<double>(4), std::nullopt, {}, false, "T", "T"));
        QCOMPARE(int(transfers().size()), 1);
        QCOMPARE(r.card.title, "Переведено " + rubText(400) + " на «T»");
        for (const QString& l : linesOf(r.card)) QVERIFY(!l.startsWith(u"Теперь на"));
    }

    // A plan shown before the user's rights changed asks again at the press: an account it
    // moves from or to that is now watched, every account once the list's re-read failed, and
    // one the list dropped refuse the run with the reason, and nothing is sent.
    void runAsksRightsAtThePress_data() {
        // "turn" is an account id and what happened to it, or "failed" for a re-read of the list
        // that brought nothing. Each barred line is the account's name and the reason.
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QStringList>("barredLines");
        const QString watched = viewerNoMovesText();
        const QString unread = accountsUnreadText();
        const QString dropped = QStringLiteral("Этого аккаунта нет в вашем списке аккаунтов — действия с ним недоступны");
        QTest::newRow("target now watched") << "T viewer" << QStringList{"T — " + watched};
        QTest::newRow("a source now watched") << "B viewer" << QStringList{"B — " + watched};
        // Without a read list no account has rights, so the target and both sources are all named,
        // the target first.
        QTest::newRow("the re-read failed") << "failed"
                                            << QStringList{"T — " + unread, "A — " + unread, "B — " + unread};
        QTest::newRow("a source dropped from the list") << "A dropped" << QStringList{"A — " + dropped};
        QTest::newRow("the target dropped from the list") << "T dropped" << QStringList{"T — " + dropped};
    }
    void runAsksRightsAtThePress() {
        QFETCH(QString, turn);
        QFETCH(QStringList, barredLines);
        const std::vector<Json> balances{transferBalanceJson("T", 0), transferBalanceJson("A", 900),
                                         transferBalanceJson("B", 500)};
        _t.server().answerJson("GET", "/accounts/balances", transferBalancesAnswer(balances));
        routeTransfers({});
        const TransferPlan plan = test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900),
                                                         transferBalance("B", 500)},
                                                        std::nullopt, std::nullopt, {}, false, "T", "T");
        QCOMPARE(plan.legs.size(), 2);
        const QString who = turn.section(' ', 0, 0);
        if (turn == QLatin1String("failed")) {
            // An empty argument plays the failed re-read; a list plays a successful one with the
            // changed rights.
            _t.reread(std::nullopt);
        } else {
            std::vector<MarketAccount> now;
            for (MarketAccount a : TransferLive::ownAccounts({"T", "A", "B"})) {
                // A dropped account is left out of the new list entirely, a watched one stays in
                // it with the role "viewer". The two give different reasons on the card.
                if (a.id == who && turn.endsWith(QLatin1String("dropped"))) continue;
                if (a.id == who) a.role = QStringLiteral("viewer");
                now.push_back(a);
            }
            _t.reread(now);
        }
        const RunResult r = run(plan);
        QCOMPARE(int(transfers().size()), 0);
        // The title is the first reason without the account's name. Everything after the first
        // dash is taken, because the text for a dropped account has a dash of its own.
        QCOMPARE(r.card.title, barredLines.first().section(QStringLiteral(" — "), 1, -1));
        QCOMPARE(r.card.accent, QRgb(0xFFFF4F73));
        QCOMPARE(linesOf(r.card), barredLines + QStringList{QStringLiteral(
                                      "Права на аккаунты изменились с тех пор, как был составлен план. Ничего не переведено.")});
        QCOMPARE(stepsOf(r.card), QStringList{"*Балансы>balances"});
    }

    // Rights that change while the run is under way stop it before the next leg: what went
    // stays listed, the rest is not sent and the card says why.
    void rightsChangedMidRunStopTheRest() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 900),
                                                       transferBalanceJson("B", 500)}));
        // A's reply is held so that the rights can change while its request is out, after the
        // check at the press has already let the run begin.
        routeTransfers({{"A", {Reply::json(Json{{"ok", true}}).held("A")}}});
        const TransferPlan plan = test::planOwnTransfer({transferBalance("T", 0), transferBalance("A", 900),
                                                         transferBalance("B", 500)},
                                                        std::nullopt, std::nullopt, {}, false, "T", "T");
        auto out = start(runTransfer(plan, _t.store(), PlanRunner{}));
        QTRY_COMPARE(int(transfers().size()), 1);
        std::vector<MarketAccount> now = TransferLive::ownAccounts({"T", "A", "B"});
        // Index 2 is B, following the order of the ids given just above.
        now[2].role = QStringLiteral("viewer");
        _t.reread(now);
        QCOMPARE(_t.server().release("A"), 1);
        QTRY_VERIFY(out->done);
        QVERIFY(out->ok());
        // Still one request after A was answered: the rights are looked at again before each
        // further leg, not only at the press.
        QCOMPARE(int(transfers().size()), 1);
        const QStringList lines = linesOf(*out->value);
        QCOMPARE(lines.value(0), "A → T — " + rubText(900) + " готово");
        const qsizetype head = lines.indexOf(QStringLiteral(
            "Права на аккаунт изменились во время перевода: переводы выше отправлены, остальные не отправлялись:"));
        QVERIFY(head > 0);
        // First the account that lost its rights with the reason, then the leg that wasn't sent
        // with its sum. A's finished transfer stays above them.
        QCOMPARE(lines.mid(head + 1, 2), (QStringList{"B — " + viewerNoMovesText(), "B — " + rubText(500)}));
        QCOMPARE(out->value->accent, QRgb(0xFFF2E35C));
    }

    // The card a typed order ends in, from its first answer through the balances' builder.
    IntentAnswer orderCard(const QString& text, std::vector<MarketAccount> accounts, const std::vector<Json>& balances) {
        _t.hold(std::move(accounts));
        _t.server().answerJson("GET", "/accounts/balances", transferBalancesAnswer(balances));
        const IntentAnswer first = transferCard(text, ActionRead{}, _t.store());
        // Some orders are settled at once, such as an unreadable sum or a viewer's account as
        // target. Their card has no builder to wait for and is returned as it is.
        if (!first.later) return first;
        auto done = settle(first.later());
        if (!done.ok()) qFatal("the builder failed");
        return *done.value;
    }

    // The conversation's sums are read exactly: both marks read whole, a comma before three
    // digits groups them, more decimals than the currency, an exponent, a broken number or a
    // sum past 10^15 minor units is refused rather than rounded, cut or read as "everything".
    void spokenSums_data() {
        // Accepted rows expect a plan for the sum, written in minor units; the others expect the
        // title of a refusal. A wrong reading would show as another sum in the title.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const auto planned = [](qint64 minor) -> QString { return "Перевести " + rubText(minor) + " на «Склад»?"; };
        const QString unread = QStringLiteral("Не разобрал сумму: напишите её цифрами, например «5000» или «1500,50».");
        QTest::newRow("plain") << "переведи 5000 на Склад" << planned(500000);
        // With both marks present the last one separates the decimals: 1,500.50 is 1500.50
        // roubles, or 150050. The next row swaps the marks and must give the same sum.
        QTest::newRow("comma groups, point decimals") << "переведи 1,500.50 на Склад" << planned(150050);
        QTest::newRow("point groups, comma decimals") << "переведи 1.500,50 руб на Склад" << planned(150050);
        // One comma with exactly three digits after it groups them, so this is 1500 roubles and
        // not 1.5. With a single digit after it, as in «2,5», it is a decimal comma and gives 250.
        QTest::newRow("comma before three digits") << "переведи 1,500 на Склад" << planned(150000);
        QTest::newRow("decimal comma") << "переведи 2,5 на Склад" << planned(250);
        // The comma is a decimal one here: 1.5 times 1000 is 1500 roubles, or 150000.
        QTest::newRow("thousands word") << "переведи 1,5 тыс на Склад" << planned(150000);
        QTest::newRow("more decimals than kopecks")
            << "переведи 2,5555 на Склад" << QStringLiteral("В сумме после запятой — не больше 2 знаков для этой валюты.");
        // Reading just the leading digit would plan a transfer of 1 rouble, and accepting the
        // exponent one of 1000. Neither is what was plainly said, so the user is asked to write
        // the sum in digits.
        QTest::newRow("exponent") << "переведи 1e3 на Склад" << unread;
        QTest::newRow("broken groups") << "переведи 1,50,000 на Склад" << unread;
        // In kopecks this is about 10^19, past the limit of 10^15 and even past what a qint64
        // holds, so the check can't rely on multiplying first.
        QTest::newRow("past 10^15 minor units")
            << "переведи 99999999999999999 на Склад" << QStringLiteral("Такой суммы не бывает — проверьте цифры.");
        // 50 000 repeats of "1," make 100 000 characters of broken groups. The answer has to be
        // the same as for a short broken number, without the length becoming a problem.
        QString long100k = QStringLiteral("переведи ");
        long100k += QStringLiteral("1,").repeated(50000);
        long100k += QStringLiteral("5 на Склад");
        QTest::newRow("100 000 characters") << long100k << unread;
    }
    void spokenSums() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const QDateTime old = kTransferNow.addDays(-30);
        // «Запас» holds 100 000 000 minor units, far above the largest accepted sum of 500 000. A
        // shortage therefore can't be the reason for any title here.
        const IntentAnswer card = orderCard(text, {transferAccount("Склад", old), transferAccount("Запас", old)},
                                            {transferBalanceJson("Склад", 0), transferBalanceJson("Запас", 100'000'000)});
        QCOMPARE(card.title, title);
        QCOMPARE(int(transfers().size()), 0);
    }

    // An account shared for viewing only is never a target, a source or a choice of a plan.
    void viewerAccountsAreNeverMoved_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("legs");
        // The viewer account holds 90000 and would come first by size. The title says 500, so it
        // was left out before the plan was made.
        QTest::newRow("whole balances skip it") << "переведи все деньги на Склад" << "Перевести " + rubText(500) + " на «Склад»?"
                                                << QStringList{"Запас 500"};
        QTest::newRow("never the target") << "переведи все деньги на Чужой"
                                          << QStringLiteral("«Чужой» — только просмотр: переводить на него нельзя.")
                                          << QStringList{};
        QTest::newRow("never the source") << "переведи 5 с Чужой на Склад"
                                          << QStringLiteral("«Чужой» — только просмотр: переводить с него нельзя.")
                                          << QStringList{};
        // No target is named, so the card asks for one. The check on the steps makes sure that the
        // viewer account isn't among the choices.
        QTest::newRow("never offered as a target") << "переведи 5" << QStringLiteral("На какой аккаунт перевести?")
                                                   << QStringList{};
    }
    void viewerAccountsAreNeverMoved() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QStringList, legs);
        const QDateTime old = kTransferNow.addDays(-30);
        MarketAccount viewer = transferAccount("Чужой", old);
        viewer.role = QStringLiteral("viewer");
        const IntentAnswer card =
            orderCard(text, {transferAccount("Склад", old), transferAccount("Запас", old), viewer},
                      {transferBalanceJson("Склад", 0), transferBalanceJson("Запас", 500), transferBalanceJson("Чужой", 90000)});
        QCOMPARE(card.title, title);
        // A planned leg appears on the card as a GainLine, so the number of such lines has to
        // match the row's list: one for the plan, none for refusals and the question.
        QStringList gains;
        for (const AnswerLine& l : card.lines)
            if (const auto* g = std::get_if<GainLine>(&l)) gains << g->label;
        QCOMPARE(gains.size(), legs.size());
        for (const QString& step : stepsOf(card)) QVERIFY2(!step.contains(u"Чужой"), qPrintable(step));
        // When a plan is offered, the account that was passed over is named with its reason, so
        // that the missing money is explained.
        if (!legs.isEmpty()) QVERIFY(linesOf(card).contains(QStringLiteral("Чужой — только просмотр")));
        QCOMPARE(int(transfers().size()), 0);
    }
};

QUANDREL_TEST(TstTransferRun);
#include "tst_transfer_run.moc"
