/*
 * Sends typed texts through the whole rule chain and compares the cards made from the store's own
 * figures. Before each test the store is renewed and given two accounts; balances and issues are
 * added only by the tests that need them, because a store without balances is a case of its own.
 * The cards are compared as flat lists of lines and steps, so an extra line or a changed order
 * fails too.
 */
#include <QtTest>

#include "sales_fixture.h"
#include "l10n/app_localizations.h"
#include "shell/router/rule_chain.h"
#include "shell/core/shell_app.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::sales;

namespace {

// The issue is made with an empty message first; the account and the text are then written over
// it, which lets one helper place issues on either account.
Json issueOf(const char* account, const char* severity, const QString& message) {
    Json i = liveIssue(severity, "");
    i["accountId"] = account;
    i["message"] = fromQString(message);
    return i;
}

}  // namespace


// The account, balance and money cards the chain answers with, over the store's figures.
class OwnCardsTest final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    QList<ShellApp> _sections;

    // The two accounts are opposites. alpha runs and has no problems, beta is stopped, needs a new
    // Steam login and has no Steam Guard. The account cards below get their lines and colours from
    // these differences.
    void addAccounts() {
        MarketAccount alpha = liveAccount("a1", true);
        alpha.label = u8("alpha");
        MarketAccount beta = liveAccount("a2", false);
        beta.label = u8("beta");
        beta.steamSessionNeedsRelogin = true;
        beta.steamGuardEnabled = false;
        _f.live->setAccounts({alpha, beta}, 0);
    }
    // Roubles add up to 100000 + 50000 = 150000 minor units, with 5000 on hold kept apart. The
    // third balance is in dollars and must stay out of that sum.
    void addBalances() {
        std::vector<AccountBalance> list;
        for (const Json& b : {liveBalance("a1", "RUB", 100000, 5000), liveBalance("a2", "RUB", 50000, 0),
                              liveBalance("a3", "USD", 2000, 0)})
            list.push_back(AccountBalance::fromJson(b));
        _f.live->takeBalances(std::move(list));
    }
    IntentAnswer ask(const char* text) { return readChain(u8(text), u8(text), _f.live.get(), _sections); }

private Q_SLOTS:
    // The store has to be renewed first: accounts added before fresh() would not belong to the
    // store the test then uses.
    void init() {
        _f.fresh();
        addAccounts();
        _sections = shellApps(l10n(), false, std::nullopt);
    }
    void cleanup() { _f.done(); }

    // All rows get the same card over the same balances. What differs is how sure the reading is:
    // a bare "сколько" has no topic and a loose basis, while words for money or balance give the
    // topic and make it figures.
    void moneyCard_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<std::optional<QString>>("topic");
        QTest::addColumn<AnswerBasis>("basis");
        QTest::newRow("bare how much") << u8("сколько?") << std::optional<QString>() << AnswerBasis::loose;
        QTest::newRow("how much now") << u8("а сколько сейчас") << std::optional<QString>() << AnswerBasis::loose;
        QTest::newRow("money words") << u8("сколько денег") << std::optional(u8("money")) << AnswerBasis::figures;
        QTest::newRow("balance") << u8("мой баланс") << std::optional(u8("money")) << AnswerBasis::figures;
        QTest::newRow("on the account") << u8("что на счету") << std::optional(u8("money")) << AnswerBasis::figures;
    }
    void moneyCard() {
        QFETCH(QString, heard);
        QFETCH(std::optional<QString>, topic);
        QFETCH(AnswerBasis, basis);
        addBalances();
        const IntentAnswer a = readChain(heard, heard, _f.live.get(), _sections);
        QCOMPARE(a.title, u8("На маркете ") + rub(150000));
        QCOMPARE(a.topic, topic);
        QCOMPARE(a.basis, basis);
        QCOMPARE(a.glyph, u8("balances"));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        // Money in another currency shows on its own line, never summed into roubles.
        QCOMPARE(linesOf(a), (QStringList{u8("В удержании, придёт позже — ") + rub(5000),
                                          u8("Всего в USD: ") + moneyText(2000, u8("USD"))}));
        QCOMPARE(stepsOf(a), (QStringList{u8("*Вывести>withdraw"), u8("Балансы>balances")}));
    }

    // No balances are added, so the card must say they are loading instead of showing a sum of
    // zero.
    void moneyWhileBalancesLoad() {
        const IntentAnswer a = ask("сколько денег");
        QCOMPARE(a.title, u8("Балансы ещё загружаются"));
        QVERIFY(a.lines.isEmpty());
    }

    // "счет" also occurs in questions about how to do something. Only the money title is ruled out
    // here; which other answer comes is left open.
    void howToNeverGetsTheMoneyCard() {
        addBalances();
        const IntentAnswer a = ask("как пополнить счет");
        QVERIFY(a.title != u8("На маркете ") + rub(150000));
    }

    // The title shows alpha's 100000 alone, and the total of 150000 moves down to a line of its
    // own.
    void oneAccountsBalance() {
        addBalances();
        const IntentAnswer a = ask("сколько денег на alpha");
        QCOMPARE(a.title, u8("На «alpha» ") + rub(100000));
        QCOMPARE(linesOf(a), (QStringList{u8("В удержании, придёт позже — ") + rub(5000),
                                          u8("На всех аккаунтах — ") + rub(150000)}));
        QCOMPARE(stepsOf(a), (QStringList{u8("*Вывести>withdraw"), u8("Балансы>balances")}));
        QCOMPARE(a.glyph, u8("balances"));
    }

    void oneAccountsBalanceWhileLoading() {
        const IntentAnswer a = ask("баланс beta");
        QCOMPARE(a.title, u8("Баланс «beta» ещё загружается"));
        QVERIFY(a.lines.isEmpty());
    }

    void runningAccountWithoutProblems() {
        const IntentAnswer a = ask("alpha");
        QCOMPARE(a.title, u8("Аккаунт «alpha»"));
        QCOMPARE(linesOf(a), (QStringList{u8("Бот — торгует"), u8("Проблем не видно")}));
        QCOMPARE(stepsOf(a), QStringList{u8("*Аккаунты>accounts")});
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(a.glyph, u8("accounts"));
    }

    void accountShowsFourIssuesAtMost() {
        // setIssues takes a whole list, so the present issues are copied and extended to keep
        // them. Six new ones belong to alpha, of which four are shown. The one of a2 must not
        // appear on this card.
        std::vector<Json> issues = _f.live->issues;
        for (int i = 1; i <= 6; ++i)
            issues.push_back(issueOf("a1", i == 6 ? "error" : "warning", u8("беда ") + QString::number(i)));
        issues.push_back(issueOf("a2", "warning", u8("чужая беда")));
        _f.live->setIssues(std::move(issues));
        const IntentAnswer a = ask("alpha");
        QCOMPARE(linesOf(a), (QStringList{u8("Бот — торгует"), u8("беда 1"), u8("беда 2"), u8("беда 3"), u8("беда 4")}));
        // The error is the sixth issue: not shown, yet it still colours the card.
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
        QCOMPARE(stepsOf(a), (QStringList{u8("*Аккаунты>accounts"), u8("Внимание>health")}));
    }

    // The start step carries the account's id, a2, not the label that was typed.
    void stoppedAccountOffersAStart() {
        const IntentAnswer a = ask("beta");
        QCOMPARE(linesOf(a), (QStringList{u8("Бот — остановлен"), u8("Steam — нужно войти снова"),
                                          u8("Steam Guard — не подключён — трейды подтверждать вручную")}));
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
        QCOMPARE(stepsOf(a), (QStringList{u8("*Аккаунты>accounts"), u8("Запустить!start:a2")}));
    }

    // Without a store the money rule has no figures to answer from. The chain must cope with the
    // null pointer and end as not understood.
    void withoutAStoreNothingNeedsIt() {
        const IntentAnswer a = readChain(u8("сколько денег"), u8("сколько денег"), nullptr, _sections);
        QVERIFY(a.notUnderstood);
    }
};

QUANDREL_TEST(OwnCardsTest);
#include "tst_own_cards.moc"
