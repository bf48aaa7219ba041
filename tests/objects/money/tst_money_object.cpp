// The money object: its arithmetic (what a withdrawal brings, the imbalance hint, the amount
// texts), and the panel over the fake server: figures in the main currency, the other
// currencies in the subtitle, actions by the number of accounts, a failed first load, a failed
// later one, the asked withdrawal and a prepared transfer.
#include <QtTest>

#include "kept_parts.h"
#include "money_fixture.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/money/account_money.h"
#include "objects/money/money_math.h"
#include "objects/money/money_object.h"
#include "objects/money/sweep_form.h"
#include "objects/money/transfer_form.h"
#include "services/api_client.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/clamped_text.h"

using namespace quandrel;

namespace {

QString moU8(const char* text) { return QString::fromUtf8(text); }

// Keys of the secondary actions in the order the frame holds them. The primary action is a
// separate field and is not among them.
QStringList actKeys(const MoneyObject& o) {
    QStringList keys;
    for (const ObjAct& a : o.frame()->object().more) keys << a.key;
    return keys;
}

}  // namespace

// Most tests follow one path: set the server's answers, call shown(), then look at the frame's
// data and at child widgets found by object name. The names, such as "balance-a" or "transfer-a",
// carry the account id, so renaming a widget breaks the lookups here. Whether money may be moved
// depends on a second read, that of the accounts list, which a test has to make before shown() if
// it expects transfers or collection.
class TstMoneyObject final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    // A shown object after its first load.
    std::unique_ptr<MoneyObject> shown(std::optional<WithdrawAmount> withdraw = std::nullopt,
                                       std::optional<TransferPreset> transfer = std::nullopt, ShellLive* live = nullptr) {
        auto o = std::make_unique<MoneyObject>(live, withdraw, transfer);
        // The spy is set before show() so that the first load cannot slip past it. The signal
        // comes after a failed read as well, which failedFirstLoad relies on; a null result means
        // that nothing came within 10 seconds.
        QSignalSpy loaded(o.get(), &MoneyObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        return o;
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void imbalance_data() {
        QTest::addColumn<qint64>("rich");
        QTest::addColumn<qint64>("poor");
        QTest::addColumn<bool>("row");
        // The lower edge of the ratio: 300000 is exactly three times 100000, and that already
        // counts.
        QTest::newRow("three times, 200 000 apart") << qint64(300000) << qint64(100000) << true;
        // The gap of 150000 is wide enough, but 2.5 times is not, so both conditions have to hold.
        QTest::newRow("under three times") << qint64(250000) << qint64(100000) << false;
        // The lower edge of the gap: exactly 100000 apart is enough, and a zero on the poorer side
        // meets the ratio.
        QTest::newRow("nothing on the poorer") << qint64(100000) << qint64(0) << true;
        QTest::newRow("gap below 100 000") << qint64(90000) << qint64(0) << false;
    }
    void imbalance() {
        QFETCH(qint64, rich);
        QFETCH(qint64, poor);
        QFETCH(bool, row);
        // The poorer account comes first, so the result cannot lean on the order of the list. The
        // dollar account with 0 would be the poorest of the three if currencies were mixed, and
        // "P" is expected all the same.
        const std::optional<BalanceImbalance> tilt =
            moneyImbalance({test::balanceOf("P", poor), test::balanceOf("R", rich), test::balanceOf("U", 0, "USD")});
        QCOMPARE(tilt.has_value(), row);
        if (tilt) {
            QCOMPARE(tilt->richer.accountId(), QStringLiteral("R"));
            QCOMPARE(tilt->poorer.accountId(), QStringLiteral("P"));
        }
    }

    void arithmetic() {
        QCOMPARE(receivedAfterWithdrawal(1000), qint64(950));
        // The 5% fee leaves 9.5 of 10, and the half is dropped: the amount promised is rounded
        // down.
        QCOMPARE(receivedAfterWithdrawal(10), qint64(9));
        QCOMPARE(majorText(300, QStringLiteral("RUB")), QStringLiteral("3"));
        QCOMPARE(majorText(505, QStringLiteral("RUB")), QStringLiteral("5,05"));
        // Dollars are kept in thousandths, so 125 is 0,125, while roubles have two decimals: 505
        // is 5,05. A whole amount such as 300 kopecks loses its decimals altogether.
        QCOMPARE(majorText(125, QStringLiteral("USD")), QStringLiteral("0,125"));
        QCOMPARE(dailyTradeLimitOf(QStringLiteral(" 12 ")), std::optional<qint64>(12));
        for (const char* wrong : {"123456", "-1", "1.5", ""}) QVERIFY(!dailyTradeLimitOf(QString::fromLatin1(wrong)));
    }

    void figuresAndSubtitle() {
        // Without this read of the accounts list the transfer and collection expected below would
        // not be offered.
        QVERIFY(_f.holdOwnAccounts({"a", "b", "u"}));
        _f.server().answerJson("GET", "/accounts/balances",
                               test::balancesAnswer({test::balanceJson("a", 300000), test::balanceJson("b", 100000, "RUB", true, 5000),
                                                     test::balanceJson("u", 4200, "USD")}));
        auto o = shown();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures.size(), 3);
        // The rouble accounts alone: 300000 + 100000. The second figure is the hold of b, and the
        // third is what a withdrawal of 400000 leaves after 5%, 380000. The 4200 in dollars goes
        // to the subtitle and into none of the three.
        QCOMPARE(frame.figures[0].value, moneyText(400000, "RUB"));
        QCOMPARE(frame.figures[1].value, moneyText(5000, "RUB"));
        QCOMPARE(frame.figures[2].value, moneyText(380000, "RUB"));
        QVERIFY2(frame.subtitle->startsWith(moU8("Ещё: ") + moneyText(4200, "USD")), qPrintable(*frame.subtitle));
        QCOMPARE(actKeys(*o), (QStringList{"money-transfer", "money-collect"}));
        // The hint appears because a holds exactly three times what b does and the gap of 200000
        // is over the 100000 needed.
        QVERIFY(o->findChild<ObjRow*>(QStringLiteral("money-tilt")));
        // Rows by total, largest first.
        const QList<ObjRow*> rows = o->findChildren<ObjRow*>(QRegularExpression(QStringLiteral("^balance-")));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.first()->objectName(), QStringLiteral("balance-a"));
    }

    // The day money leaves the hold sits inside the row's line: "с завтра", lower-case.
    void holdDayInsideTheLine() {
        Json b = test::balanceJson("b", 100000, "RUB", true, 5000);
        // One day after the fixture's fixed now, so that "tomorrow" holds whenever the test runs.
        b["nextSettlementAt"] = test::kMoneyNow.addDays(1).toString(Qt::ISODate).toStdString();
        _f.server().answerJson("GET", "/accounts/balances", test::balancesAnswer({std::move(b)}));
        auto o = shown();
        QVERIFY(o);
        QTRY_VERIFY(o->findChild<ObjRow*>(QStringLiteral("balance-b")));
        // The row's words are spread over plain labels and clamped ones, so both kinds are
        // gathered before the search.
        QStringList texts;
        for (const QLabel* l : o->findChild<ObjRow*>(QStringLiteral("balance-b"))->findChildren<QLabel*>()) texts << l->text();
        for (const ClampedText* l : o->findChild<ObjRow*>(QStringLiteral("balance-b"))->findChildren<ClampedText*>()) texts << l->text();
        const QString all = texts.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(moU8(" · с завтра")), qPrintable(all));
        // The capitalised form belongs at the start of a line; here the day follows other words.
        QVERIFY(!all.contains(moU8("Завтра")));
    }

    // Sums beyond 64 bits show "—", never a wrapped or zero figure; a wrong-shaped balance is left
    // out and the others shown.
    void sumsThatDoNotFitAndWrongShapedRows() {
        Json bad = test::balanceJson("bad", 1);
        // Amounts are whole minor units, so a fraction makes this balance the wrong-shaped one.
        bad["money"] = 1.5;
        // Each sum is pushed past the 64-bit maximum by a small partner: money by b's 10, the hold
        // by a's 1, and the dollars by v's 1. The figure after the fee depends on the money sum,
        // so it has no amount either.
        Json answer = test::balancesAnswer({test::balanceJson("a", std::numeric_limits<qint64>::max(), "RUB", true, 1),
                                            test::balanceJson("b", 10, "RUB", true, std::numeric_limits<qint64>::max()),
                                            std::move(bad),
                                            test::balanceJson("u", std::numeric_limits<qint64>::max(), "USD"),
                                            test::balanceJson("v", 1, "USD")});
        _f.server().answerJson("GET", "/accounts/balances", answer);
        // Besides hiding the warning, this makes the test fail if the warning does not come, so
        // the dropped row has to be reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^balances: 1 of 5 rows left out")));
        auto o = shown();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures.size(), 3);
        for (const ObjFigure& f : frame.figures) QCOMPARE(f.value, noAmountText());
        QVERIFY2(frame.subtitle->startsWith(moU8("Ещё: ") + noAmountText()), qPrintable(*frame.subtitle));
        const QList<ObjRow*> rows = o->findChildren<ObjRow*>(QRegularExpression(QStringLiteral("^balance-")));
        QCOMPARE(rows.size(), 4);
        // Totals beyond 64 bits are the largest, in their order.
        QCOMPARE(rows.first()->objectName(), QStringLiteral("balance-b"));
        QCOMPARE(rows.at(1)->objectName(), QStringLiteral("balance-a"));
        QVERIFY(!o->findChild<ObjRow*>(QStringLiteral("balance-bad")));
    }

    void oneAccountHasNoMoves() {
        _f.server().answerJson("GET", "/accounts/balances", test::balancesAnswer({test::balanceJson("a", 300000)}));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(actKeys(*o).isEmpty());
        // No accounts list is read in this test, and withdrawing to a card is still the primary
        // action.
        QCOMPARE(o->frame()->object().primary->label, moU8("Вывести на карту"));
    }

    void failedFirstLoad() {
        _f.server().answerJson("GET", "/accounts/balances", Json::object(), 400);
        auto o = shown();
        QVERIFY(o);
        // After a failed first read there are no balances at all, as opposed to an empty list. The
        // frame then has neither figures nor a primary action, so no zero is shown for money that
        // was not read.
        QVERIFY(!o->balances());
        auto* error = o->findChild<ClampedText*>(QStringLiteral("inline-error-text"));
        QVERIFY(error);
        QVERIFY(error->text().startsWith(moU8("Балансы не прочитались: ")));
        QVERIFY(o->frame()->object().figures.isEmpty());
        QVERIFY(!o->frame()->object().primary);
    }

    void failedReloadKeepsTheRows() {
        // The first reply serves the load made by show(), the second the reload below.
        _f.server().answerSequence("GET", "/accounts/balances",
                                   {test::Reply::json(test::balancesAnswer({test::balanceJson("a", 300000)})),
                                    test::Reply::json(Json::object(), 400)});
        auto o = shown();
        QVERIFY(o);
        // The reload settles as ok although the server answered 400: the panel deals with the
        // failure itself, and what it shows has to be checked separately.
        QVERIFY(test::settle(o->load(true)).ok());
        QVERIFY(o->balances());
        QVERIFY(o->findChild<ObjRow*>(QStringLiteral("balance-a")));
        QVERIFY(!o->findChild<ClampedText*>(QStringLiteral("inline-error-text")));
    }

    // A refresh keeps the rows whose figures stay and the open account's panel: its history is read
    // once, and the panel shows the new figures in place; a changed balance makes its own row anew.
    void refreshKeepsRowsAndTheOpenPanel_data() {
        QTest::addColumn<qint64>("nextA");
        QTest::addColumn<qint64>("nextB");
        QTest::addColumn<QStringList>("remade");
        // The second answer equals the first, so neither row may be made anew. The other two rows
        // change one balance each and name the one row that has to be replaced.
        QTest::newRow("the same answer") << qint64(300000) << qint64(1000) << QStringList{};
        QTest::newRow("the other account changed") << qint64(300000) << qint64(2000) << QStringList{"balance-b"};
        QTest::newRow("the open account changed") << qint64(500000) << qint64(1000) << QStringList{"balance-a"};
    }
    void refreshKeepsRowsAndTheOpenPanel() {
        QFETCH(qint64, nextA);
        QFETCH(qint64, nextB);
        QFETCH(QStringList, remade);
        const auto answer = [](qint64 a, qint64 b) {
            return test::Reply::json(test::balancesAnswer({test::balanceJson("a", a), test::balanceJson("b", b)}));
        };
        _f.server().answerSequence("GET", "/accounts/balances", {answer(300000, 1000), answer(nextA, nextB)});
        _f.server().answerJson("GET", "/accounts/a/checkout-history", Json::object({{"history", Json::array()}}));
        auto o = shown();
        QVERIFY(o);
        auto* row = o->findChild<ObjRow*>(QStringLiteral("balance-a"));
        QVERIFY(row);
        row->tap();
        // A QPointer turns null when its widget is deleted, so the check after the reload proves
        // that this very panel survived, not that a new one took its place.
        QPointer<QWidget> panel = o->findChild<AccountMoney*>(QStringLiteral("account-money-a"));
        QVERIFY(panel);
        auto* head = panel->findChild<QWidget*>(QStringLiteral("fold-withdrawals-a"));
        QVERIFY(head);
        // The named widget is the fold's head, and the fold is its parent. Opening it is what
        // reads the history, hence the wait for one request.
        qobject_cast<ObjFold*>(head->parentWidget())->toggle();
        QTRY_COMPARE(_f.server().count("GET", "/accounts/a/checkout-history"), 1);
        // Taken before the reload, as the rows afterwards are compared with these; those listed in
        // `remade` are the ones expected to be new.
        const test::PartsBefore<ObjRow> before(o.get(), {"balance-a", "balance-b"});
        QVERIFY(test::settle(o->load(true)).ok());
        // Widgets given to deleteLater() stay alive until their event is handled. Handling it here
        // makes sure that the pointers below see what was really thrown away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(before.miss(remade), QString());
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        // Looked up again, because a changed balance has replaced the row; the new one has to be
        // open over the old panel.
        QVERIFY(o->findChild<ObjRow*>(QStringLiteral("balance-a"))->isOpen());
        QTRY_COMPARE(_f.server().count("GET", "/accounts/a/checkout-history"), 1);
        // The new figure inside the kept panel: 500000 gives 475000 after the fee, and 300000
        // gives 285000.
        const QString after = moneyText(receivedAfterWithdrawal(nextA), QStringLiteral("RUB"));
        bool said = false;
        for (const QLabel* l : panel->findChildren<QLabel*>()) said = said || l->text().contains(after);
        QVERIFY2(said, qPrintable(after));
    }

    void askedWithdrawalBeyondEveryAccount() {
        _f.server().answerJson("GET", "/accounts/balances",
                               test::balancesAnswer({test::balanceJson("a", 300000), test::balanceJson("b", 1000)}));
        // 500000 is more than either account holds, and more than the 301000 of both together. The
        // panel says so in a note, while the primary action keeps the sum that was asked for.
        auto o = shown(WithdrawAmount{QStringLiteral("RUB"), 500000});
        QVERIFY(o);
        QVERIFY(o->findChild<QWidget*>(QStringLiteral("money-asked-short")));
        QCOMPARE(o->frame()->object().primary->label, moU8("Вывести ") + moneyText(500000, "RUB"));
    }

    // Opened from the payment-password card: the form for the source, its recipient and amount.
    void preparedTransfer() {
        QVERIFY(_f.holdOwnAccounts({"a", "b", "c"}));
        _f.server().answerJson("GET", "/accounts/balances",
                               test::balancesAnswer({test::balanceJson("a", 300000), test::balanceJson("b", 1000),
                                                     test::balanceJson("c", 0)}));
        // The recipient c is not the one picked by default: the second opening below, with no
        // recipient given, chooses b. So finding c here shows that the preset was followed.
        auto o = shown(std::nullopt, TransferPreset{QStringLiteral("a"), 505, QStringLiteral("c")});
        QVERIFY(o);
        auto* form = o->findChild<TransferForm*>(QStringLiteral("transfer-a"));
        QVERIFY(form);
        QCOMPARE(form->to().value_or(QString()), QStringLiteral("c"));
        QCOMPARE(form->amountField()->text(), QStringLiteral("5,05"));
        // Opened again through its row: no recipient chosen ahead, the amount again.
        o->closeForms();
        // The closed form is deleted later, so its event is handled first; otherwise the lookup
        // could still find the old form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!o->findChild<TransferForm*>());
        o->openTransfer(QStringLiteral("a"));
        form = o->findChild<TransferForm*>(QStringLiteral("transfer-a"));
        QVERIFY(form);
        QCOMPARE(form->to().value_or(QString()), QStringLiteral("b"));
        QCOMPARE(form->amountField()->text(), QStringLiteral("5,05"));
    }

    // A row kept across a change of the account's rights opens its panel with the rights as they
    // are now, not as they were when the row was made.
    // Before the accounts are read, and after their read failed, no money action is offered:
    // no transfer or collection, no hint, and an opened row says why. The live store's copy of
    // the list, kept whatever became of the reads, grants nothing.
    void nothingOfferedUnread_data() {
        QTest::addColumn<bool>("failed");
        // Whether the live store holds a copy of the accounts, crossed with whether the read
        // failed. The four rows expect the same outcome.
        QTest::addColumn<bool>("storeCopy");
        QTest::newRow("not read yet") << false << false;
        QTest::newRow("read failed") << true << false;
        QTest::newRow("not read yet, the live store holds the list") << false << true;
        QTest::newRow("read failed, the live store holds the list") << true << true;
    }
    void nothingOfferedUnread() {
        QFETCH(bool, failed);
        QFETCH(bool, storeCopy);
        std::unique_ptr<ShellLive> live;
        if (storeCopy) {
            auto client = ApiClient::create(_f.server().baseUrl(), "ru", QStringLiteral("t0k"));
            live = std::make_unique<ShellLive>(client, [client] { return client; });
            for (const char* id : {"a", "b"}) {
                MarketAccount a;
                a.id = QString::fromLatin1(id);
                a.label = a.id;
                // Put straight into the store, with no read by the accounts holder behind it.
                live->accounts.push_back(a);
            }
        }
        if (failed) {
            // A good read comes first and the failed one after it, so the case also covers a list
            // that was known once: its rights must not outlive the failure.
            QVERIFY(_f.holdOwnAccounts({"a", "b"}));
            _f.server().answerJson("GET", "/accounts", Json{{"message", "down"}}, 500);
            // Loading settles as ok even on a 500, since the failure is kept in the controller's
            // state and not raised to the caller.
            QVERIFY(test::settle(_f.scope->scope->get<AccountsHolder>().controller().load()).ok());
        }
        // 300000 against 0 is enough for the imbalance hint, so its absence below comes from the
        // unread accounts and not from the amounts.
        _f.server().answerJson("GET", "/accounts/balances",
                               test::balancesAnswer({test::balanceJson("a", 300000), test::balanceJson("b", 0)}));
        // The object gets a bare pointer to the store. `live` is declared before `o`, so it is
        // destroyed after it.
        auto o = shown(std::nullopt, std::nullopt, live.get());
        QVERIFY(o);
        QCOMPARE(actKeys(*o), QStringList{});
        QVERIFY(!o->findChild<ObjRow*>(QStringLiteral("money-tilt")));
        auto* row = o->findChild<ObjRow*>(QStringLiteral("balance-a"));
        QVERIFY(row);
        row->tap();
        auto* panel = o->findChild<AccountMoney*>(QStringLiteral("account-money-a"));
        QVERIFY(panel);
        auto* why = panel->findChild<QWidget*>(QStringLiteral("money-view-only-a"));
        QVERIFY(why);
    }

    void aKeptRowOpensWithTheLatestRights() {
        // Answers the accounts request with the one account in the given role and reads it, so a
        // second call changes the rights of an account already on screen.
        const auto accounts = [this](const char* role) {
            Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z"})");
            a["id"] = "own";
            a["label"] = "own";
            a["role"] = role;
            a["running"] = false;
            Json list = Json::object();
            list["accounts"] = Json::array({a});
            _f.server().answerJson("GET", "/accounts", list);
            return test::settle(_f.scope->scope->get<AccountsHolder>().controller().load()).ok();
        };
        QVERIFY(accounts("owner"));
        _f.server().answerJson("GET", "/accounts/balances", test::balancesAnswer({test::balanceJson("own", 300000)}));
        auto o = shown();
        QVERIFY(o);
        // Watched by a QPointer so that the check after the change of role tells a kept row from a
        // new one with the same name.
        const QPointer<ObjRow> row = o->findChild<ObjRow*>(QStringLiteral("balance-own"));
        QVERIFY(row);
        QVERIFY(accounts("viewer"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(row);
        // The panel is built at the tap, after the role became "viewer", and so has to carry the
        // view-only note.
        row->tap();
        auto* panel = o->findChild<AccountMoney*>(QStringLiteral("account-money-own"));
        QVERIFY(panel);
        QVERIFY(panel->findChild<QWidget*>(QStringLiteral("money-view-only-own")));
    }

    // An account shared for viewing only is shown, but never a source or a target of a money
    // action: no transfer from it, no recipient or collection onto it, no hint, no limits or sale.
    void viewerAccountsAreNeverMoved() {
        const auto account = [](const char* id, const char* role) {
            Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z"})");
            a["id"] = id;
            a["label"] = id;
            a["role"] = role;
            a["running"] = false;
            return a;
        };
        Json list = Json::object();
        // One account of each role: the owner's and the editor's may take part in moves, the
        // viewer's may not.
        list["accounts"] = Json::array({account("own", "owner"), account("seen", "viewer"), account("mate", "editor")});
        _f.server().answerJson("GET", "/accounts", list);
        QVERIFY(test::settle(_f.scope->scope->get<AccountsHolder>().controller().load()).ok());
        const AccountsState& accounts = _f.scope->scope->get<AccountsHolder>().state();
        // Checked apart from the load, which settles as ok on a failed read too; the error text is
        // printed if there is one.
        QVERIFY2(!accounts.error, qPrintable(accounts.error.value_or(QString())));
        QCOMPARE(int(accounts.accounts.size()), 3);
        // The viewer's account is the richest and the one an imbalance would start from.
        _f.server().answerJson("GET", "/accounts/balances",
                               test::balancesAnswer({test::balanceJson("seen", 900000), test::balanceJson("own", 0),
                                                     test::balanceJson("mate", 1000)}));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(o->findChild<ObjRow*>(QStringLiteral("balance-seen")));
        // Between the two accounts that may be moved the gap is 1000, far below 100000. A hint
        // here would mean that the viewer's 900000 was counted.
        QVERIFY(!o->findChild<ObjRow*>(QStringLiteral("money-tilt")));
        QCOMPARE(actKeys(*o), (QStringList{"money-transfer", "money-collect"}));
        // Asking for the form directly must not get round the missing button: for a viewer's
        // account nothing opens.
        o->openTransfer(QStringLiteral("seen"));
        QVERIFY(!o->findChild<TransferForm*>());
        o->openTransfer(QStringLiteral("own"));
        auto* form = o->findChild<TransferForm*>(QStringLiteral("transfer-own"));
        QVERIFY(form);
        // An account shared for editing is a valid recipient, and the only one left once the
        // source and the viewer's account are taken out.
        QCOMPARE(form->to().value_or(QString()), QStringLiteral("mate"));
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("choice-mate")));
        QVERIFY(!form->findChild<QWidget*>(QStringLiteral("choice-seen")));
        o->openCollect();
        auto* sweep = o->findChild<SweepForm*>();
        QVERIFY(sweep);
        // The collection form is checked from each side: the target it picked, the targets it
        // offers, the sources it lists and those already ticked.
        QVERIFY(sweep->target() != QStringLiteral("seen"));
        QVERIFY(!sweep->findChild<QWidget*>(QStringLiteral("choice-seen")));
        QVERIFY(!sweep->findChild<QWidget*>(QStringLiteral("sweep-from-seen")));
        for (const AccountBalance& b : sweep->chosen()) QVERIFY(b.accountId() != QStringLiteral("seen"));
        // The viewer's own panel offers no money action at all; the same panel of a co-author does.
        for (const bool viewer : {true, false}) {
            const QString id = viewer ? QStringLiteral("seen") : QStringLiteral("mate");
            // The panel is built directly, with the last input as the view-only flag and the rest
            // alike, so the flag decides which parts are there.
            AccountMoney panel(AccountMoneyInputs{AccountBalance::fromJson(test::balanceJson(id.toLatin1().constData(),
                                                                                             900000, "RUB", false)),
                                                  [] {}, {}, nullptr, true, true, viewer});
            QCOMPARE(panel.findChild<QWidget*>(QStringLiteral("money-view-only-") + id) != nullptr, viewer);
            for (const QString& key : {QStringLiteral("transfer-from-"), QStringLiteral("withdraw-site-"),
                                       QStringLiteral("fold-limits-"), QStringLiteral("fold-emergency-"),
                                       QStringLiteral("fold-money-pay-")})
                QVERIFY2((panel.findChild<QWidget*>(key + id) != nullptr) == !viewer, qPrintable(key + id));
            // The history of withdrawals moves no money, so both kinds of user get it.
            QVERIFY(panel.findChild<QWidget*>(QStringLiteral("fold-withdrawals-") + id));
        }
        // Opening the transfer and collection forms has to stay free of requests that move money.
        QCOMPARE(_f.server().count("POST", "/accounts/transfer"), 0);
    }
};

QUANDREL_TEST(TstMoneyObject);
#include "tst_money_object.moc"
