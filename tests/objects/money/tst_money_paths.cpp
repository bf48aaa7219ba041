// The same inputs through the money panel's transfer form and the balances screen's transfer
// dialog, over the loopback server: a typed amount is sent or refused alike (in the same words),
// a move left unconfirmed on one path is resent on the other under its key, and the form's
// recipient stays what was chosen when the press came, whatever is picked while it waits.
#include <QtTest>

#include "money_fixture.h"
#include "objects/framework/obj_pieces.h"
#include "objects/money/transfer_form.h"
#include "screens/funds/funds_dialog.h"
#include "screens/funds/transfer_dialog.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "state/transfer_keys.h"
#include "test_registry.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;

namespace {

// A request without the header gives an empty string here rather than a failure.
QString mpKey(const test::RecordedRequest& r) { return QString::fromLatin1(r.header("Idempotency-Key").value_or(QByteArray())); }

// Copies the transfers out of the server's log in the order recorded, so back() is the newest and
// sent[0], sent[1] are the first and second press.
std::vector<test::RecordedRequest> mpTransfers(const test::FakeServer& server) {
    std::vector<test::RecordedRequest> out;
    for (const test::RecordedRequest& r : server.requests())
        if (r.path == QLatin1String("/accounts/transfer")) out.push_back(r);
    return out;
}

// What one path did with the typed text: the amount sent, or the words shown.
struct PathEnd {
    // In minor units, as read from the request body. When this and the words are both empty, the
    // send itself did not end well.
    std::optional<qint64> sent;
    QString words;
};

}  // namespace

// Each helper builds a new form or dialog, so what carries over from one path to the other lives
// in the fixture's scope and the server's log, not in the widgets.
class TstMoneyPaths final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    // A's balance of 10^15 minor units covers the largest amount the table expects to be sent,
    // 123456. B is last in the list, which throughScreen() relies on when it offers all.back() as
    // the target.
    std::vector<AccountBalance> accounts(const char* currency) const {
        return {test::balanceOf("A", 1'000'000'000'000'000, currency), test::balanceOf("B", 0, currency)};
    }

    // Sent or refused is judged by whether the server logged one more transfer, not by what the
    // form reports. A 202 reply therefore counts as sent, which unconfirmedCrossesPaths relies on.
    PathEnd throughPanel(const QString& typed, const char* currency) {
        const std::size_t before = mpTransfers(_f.server()).size();
        const std::vector<AccountBalance> all = accounts(currency);
        // No recipient is preset, yet unconfirmedCrossesPaths looks the move up under B, the one
        // account besides the source.
        TransferForm form(TransferFormInputs{all.front(), all, {}, std::nullopt, std::nullopt, [] {}, {}, nullptr});
        form.amountField()->setText(typed);
        if (!test::settle(form.send()).ok()) return {};
        const auto sent = mpTransfers(_f.server());
        if (sent.size() > before) return {sent.back().json()["amount"].get<qint64>(), {}};
        // The field's own error goes before the form's; with neither, the words stay empty and the
        // refused rows fail.
        return {std::nullopt, form.amountField()->error().value_or(form.errorText().value_or(QString()))};
    }

    PathEnd throughScreen(const QString& typed, const char* currency) {
        const std::size_t before = mpTransfers(_f.server()).size();
        const std::vector<AccountBalance> all = accounts(currency);
        TransferDialog dialog(_f.scope->context(), all.front(), {all.back()}, std::nullopt);
        // The test takes the card over; declared after the dialog, it is destroyed before it.
        const std::unique_ptr<FundsDialogCard> card(dialog.card());
        dialog.card()->findChild<TextField*>("transfer-amount")->setText(typed);
        if (!test::settle(dialog.press()).ok()) return {};
        const auto sent = mpTransfers(_f.server());
        if (sent.size() > before) return {sent.back().json()["amount"].get<qint64>(), {}};
        return {std::nullopt, dialog.card()->error().value_or(QString())};
    }

private Q_SLOTS:
    void init() {
        _f.up();
        QVERIFY(_f.holdOwnAccounts({"A", "B", "C"}));
        // The standing answer; a test that needs another sets its own after init().
        _f.server().answerJson("POST", "/accounts/transfer", Json{{"ok", true}});
    }
    void cleanup() {
        // The language is set statically, so an "en" row would otherwise carry over into the next
        // test.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.down();
    }

    void sameAmountBothPaths_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("minor");  // -1: refused
        QTest::newRow("1,5 roubles") << "1,5" << "RUB" << "ru" << qint64(150);
        // Dollars have three decimals here and roubles two: 1,5 is 1500 in one and 150 in the
        // other.
        QTest::newRow("1,5 dollars") << "1,5" << "USD" << "ru" << qint64(1500);
        QTest::newRow("groups") << QString::fromUtf8("1\u00A0234,56") << "RUB" << "ru" << qint64(123456);
        // This is 0.5 of a minor unit, which is refused, not rounded to 0 or 1.
        QTest::newRow("half a kopeck") << "0,005" << "RUB" << "ru" << qint64(-1);
        // Read with a group mark this is 1500 dollars, with a decimal mark 1.5, so it is refused,
        // not guessed.
        QTest::newRow("1,500 dollars") << "1,500" << "USD" << "en" << qint64(-1);
        QTest::newRow("both marks") << "1,234.56" << "RUB" << "en" << qint64(-1);
        QTest::newRow("negative") << "-3" << "RUB" << "ru" << qint64(-1);
        // 10^17 roubles would be 10^19 kopecks, past the 9.2 * 10^18 that a qint64 holds.
        QTest::newRow("huge") << "100000000000000000" << "RUB" << "en" << qint64(-1);
        QTest::newRow("zero") << "0" << "RUB" << "ru" << qint64(-1);
        QTest::newRow("letters") << "abc" << "RUB" << "ru" << qint64(-1);
    }
    void sameAmountBothPaths() {
        QFETCH(QString, typed);
        QFETCH(QString, currency);
        QFETCH(QString, language);
        QFETCH(qint64, minor);
        AppLocalizations::setCurrentLanguage(language);
        // Kept in a variable because constData() points into it during both calls.
        const QByteArray code = currency.toLatin1();
        const PathEnd panel = throughPanel(typed, code.constData());
        const PathEnd screen = throughScreen(typed, code.constData());
        QCOMPARE(panel.sent.value_or(-1), minor);
        QCOMPARE(screen.sent.value_or(-1), minor);
        QCOMPARE(panel.words, screen.words);
        // Two empty texts would pass the comparison above, so a refusal must also have words.
        if (minor < 0) QVERIFY(!panel.words.isEmpty());
    }

    // Unconfirmed in the panel, pressed again in the screen's dialog: one key for the one move.
    void unconfirmedCrossesPaths() {
        _f.server().answerSequence("POST", "/accounts/transfer",
                                   {test::Reply::json(Json{{"status", "unknown"}}, 202), test::Reply::json(Json{{"ok", true}})});
        const PathEnd panel = throughPanel("10", "RUB");
        QCOMPARE(panel.sent, std::optional<qint64>(1000));
        // The signature is made of source, recipient and minor units, so "10" and "10,00", both
        // 1000, name the same move.
        const QString signature = transferSignature("A", accountRecipient("B"), 1000);
        QVERIFY(_f.scope->scope->get<TransferKeys>().unconfirmed(signature).has_value());
        const PathEnd screen = throughScreen("10,00", "RUB");
        QCOMPARE(screen.sent, std::optional<qint64>(1000));
        const auto sent = mpTransfers(_f.server());
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(mpKey(sent[1]), mpKey(sent[0]));
        // The confirmed second answer ends the move, so its key must be gone and a later equal
        // transfer starts afresh.
        QCOMPARE(_f.scope->scope->get<TransferKeys>().size(), 0);
    }

    // The press came with B chosen; C picked while the usual-amount check is out changes nothing:
    // the choice is locked, and the transfer and its key are B's.
    void recipientFixedBeforeTheWait() {
        _f.server().answer("GET", "/accounts/transfer-usual", test::Reply::json(Json::object()).held("usual"));
        const std::vector<AccountBalance> all{test::balanceOf("A", 100000), test::balanceOf("B", 0), test::balanceOf("C", 0)};
        const std::shared_ptr<ApiClient> api = StateScope::current().get<ApiClientHolder>().get();
        ShellLive live(api, [api] { return api; });
        TransferForm form(TransferFormInputs{all.front(), all, {}, QStringLiteral("B"), std::nullopt, [] {}, {}, &live});
        form.amountField()->setText("10");
        // Started without waiting for the end, since the held reply keeps the send from finishing
        // until release().
        const auto sending = test::start(form.send());
        // Once the check has reached the server the press is under way, so the pick below falls
        // inside the wait.
        QTRY_COMPARE(_f.server().heldCount("usual"), 1);
        form.chooseRecipient(QStringLiteral("C"));
        QCOMPARE(form.to(), std::optional<QString>("B"));
        QVERIFY(!form.amountField()->isEnabled());
        _f.server().release("usual");
        QTRY_VERIFY(sending->done);
        const auto sent = mpTransfers(_f.server());
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent[0].json()["toAccountId"].get<std::string>(), std::string("B"));
    }
};

QUANDREL_TEST(TstMoneyPaths);
#include "tst_money_paths.moc"
