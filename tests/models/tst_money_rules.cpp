// The money rules both the money panels and the funds screens call: a typed amount read exactly
// (refusals told in the user's language), viewer accounts kept out of every move, sums that never
// wrap, and the imbalance hint in its two forms.
#include <QtTest>
#include <limits>

#include "l10n/app_localizations.h"
#include "models/money_rules.h"
#include "state/accounts_controller.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The literals are UTF-8; read as Latin-1, Cyrillic letters and signs such as U+2212 would fall
// apart into several characters each.
QString mrU8(const char* text) { return QString::fromUtf8(text); }

// The id doubles as the label, and a pay password is always set so that its absence is not what
// rules an account out. total is written only when given; without it the balance works its total
// out from money and hold, which sumsNearTheLimit relies on.
AccountBalance mrBalance(const char* id, qint64 money, const char* currency = "RUB", qint64 hold = 0,
                         std::optional<qint64> total = std::nullopt) {
    Json b = Json::object();
    b["accountId"] = id;
    b["label"] = id;
    b["money"] = money;
    b["hold"] = hold;
    b["currency"] = currency;
    b["hasPayPassword"] = true;
    if (total) b["total"] = *total;
    return AccountBalance::fromJson(b);
}

// Keeps the order of the list, so the comparisons check order as well as membership.
QStringList idsOf(const std::vector<AccountBalance>& list) {
    QStringList out;
    for (const AccountBalance& b : list) out << b.accountId();
    return out;
}

constexpr qint64 kMost = std::numeric_limits<qint64>::max();

// Sets the fields directly instead of going through fromJson, so an empty or blank role reaches
// AccountRights just as written.
MarketAccount mrAccount(const char* id, const char* role) {
    MarketAccount a;
    a.id = QString::fromLatin1(id);
    a.role = QString::fromLatin1(role);
    return a;
}

}  // namespace

class TstMoneyRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each row of a table, also when a check
    // failed. The language is a global setting, so without the reset an English slot would leave
    // its language to the slots after it.
    void cleanup() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void typedAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("minor");  // -1: refused
        QTest::addColumn<int>("refusal");
        const int none = int(TypedRefusal::none);
        // The factor depends on the currency: roubles have two decimals, so 1234.56 becomes
        // 123456, while dollars have three, so 12.5 below becomes 12500.
        QTest::newRow("groups and comma") << mrU8("1 234,56") << "RUB" << qint64(123456) << none;
        QTest::newRow("narrow no-break groups") << mrU8("1\u202F234\u00A0000") << "RUB" << qint64(123400000) << none;
        QTest::newRow("comma, dollars") << "12,5" << "USD" << qint64(12500) << none;
        QTest::newRow("point, dollars") << "2.5" << "USD" << qint64(2500) << none;
        // The point is read as the decimal mark, so this is one and a half dollars; with a comma
        // the same digits are refused as ambiguous further down.
        QTest::newRow("three decimals, point") << "1.500" << "USD" << qint64(1500) << none;
        QTest::newRow("leading point") << ".5" << "RUB" << qint64(50) << none;
        // Three digits after a comma could be a group of thousands, but not with four digits
        // before it, so this can only mean 1500 dollars.
        QTest::newRow("whole thousands of dollars") << "1500,000" << "USD" << qint64(1500000) << none;
        // A lone 0 before the comma cannot start a group of thousands, so the reading is clear: 5
        // thousandths.
        QTest::newRow("a fraction of a dollar") << "0,005" << "USD" << qint64(5) << none;
        // The upper bound is inclusive: 10^13 roubles times 100 is exactly 10^15, and one kopeck
        // more is refused as tooLarge below.
        QTest::newRow("10^15 minor units") << "10000000000000" << "RUB" << qint64(1'000'000'000'000'000) << none;
        // refused, each for its own reason
        QTest::newRow("both marks") << "1,234.56" << "RUB" << qint64(-1) << int(TypedRefusal::mixedMarks);
        QTest::newRow("both marks, dollars") << "1.234,5" << "USD" << qint64(-1) << int(TypedRefusal::mixedMarks);
        // One digit, a comma and three digits fit both 1.5 and 1500 in a currency with three
        // decimals, so neither is picked.
        QTest::newRow("1,500 dollars") << "1,500" << "USD" << qint64(-1) << int(TypedRefusal::ambiguous);
        QTest::newRow("half a kopeck") << "0,005" << "RUB" << qint64(-1) << int(TypedRefusal::decimals);
        // The same text in roubles is refused for its third decimal instead, as the currency has
        // two; it is not rounded either.
        QTest::newRow("1,500 roubles") << "1,500" << "RUB" << qint64(-1) << int(TypedRefusal::decimals);
        QTest::newRow("four decimals of a dollar") << "1,2345" << "USD" << qint64(-1) << int(TypedRefusal::decimals);
        QTest::newRow("negative") << "-5" << "RUB" << qint64(-1) << int(TypedRefusal::negative);
        QTest::newRow("typographic minus") << mrU8("\u22125,5") << "RUB" << qint64(-1) << int(TypedRefusal::negative);
        QTest::newRow("zero") << "0,00" << "RUB" << qint64(-1) << int(TypedRefusal::zero);
        QTest::newRow("one past 10^15") << "10000000000000,01" << "RUB" << qint64(-1) << int(TypedRefusal::tooLarge);
        // The number does not fit a qint64 at all, so its size has to be noticed before it could
        // wrap.
        QTest::newRow("huge") << "99999999999999999999999" << "USD" << qint64(-1) << int(TypedRefusal::tooLarge);
        QTest::newRow("exponent") << "1e3" << "RUB" << qint64(-1) << int(TypedRefusal::notAmount);
        QTest::newRow("two commas") << "12,5,3" << "RUB" << qint64(-1) << int(TypedRefusal::notAmount);
        QTest::newRow("letters") << "abc" << "RUB" << qint64(-1) << int(TypedRefusal::notAmount);
        QTest::newRow("empty") << "  " << "RUB" << qint64(-1) << int(TypedRefusal::notAmount);
        QTest::newRow("infinity") << "inf" << "RUB" << qint64(-1) << int(TypedRefusal::notAmount);
    }
    void typedAmount() {
        QFETCH(QString, typed);
        QFETCH(QString, currency);
        QFETCH(qint64, minor);
        QFETCH(int, refusal);
        const TypedAmount read = readTypedAmount(typed, currency);
        // -1 can stand for "no value" because an accepted amount is above zero: zero and negative
        // texts are refused.
        QCOMPARE(read.minor.value_or(-1), minor);
        QCOMPARE(int(read.refusal), refusal);
        // every refusal but "no number at all" has its own words, in both languages
        const bool told = refusal != int(TypedRefusal::none) && refusal != int(TypedRefusal::notAmount);
        // The reading is done once, before the switch, and only the words are asked for again, so
        // a text missing in one language shows up.
        for (const char* language : {"ru", "en"}) {
            AppLocalizations::setCurrentLanguage(QString::fromLatin1(language));
            const std::optional<QString> words = typedAmountRefusal(read, typed);
            QCOMPARE(words.has_value(), told);
            if (words) QVERIFY(!words->isEmpty());
        }
    }

    void refusalWords() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QCOMPARE(*typedAmountRefusal(readTypedAmount("0,005", "RUB"), "0,005"),
                 QString("At most 2 digits after the point for this currency"));
        // The message quotes the text trimmed, without the spaces typed around it, and offers both
        // readings in a form that is no longer ambiguous.
        QCOMPARE(*typedAmountRefusal(readTypedAmount("1,500", "USD"), " 1,500 "),
                 QString("\"1,500\" reads both as 1.5 and as 1500 — type 1.5 or 1500"));
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QCOMPARE(*typedAmountRefusal(readTypedAmount("0,005", "RUB"), "0,005"),
                 mrU8("После запятой — не больше 2 знаков для этой валюты"));
        QCOMPARE(*typedAmountRefusal(readTypedAmount("-3", "RUB"), "-3"), mrU8("Сумма не может быть отрицательной"));
        // the deposits' cents: two decimals whatever the currency
        QCOMPARE(readTypedCents("12,34").minor, std::optional<qint64>(1234));
        QCOMPARE(readTypedCents("0,005").refusal, TypedRefusal::decimals);
        QCOMPARE(readTypedCents("1,234.5").refusal, TypedRefusal::mixedMarks);
    }

    // What a form fills in reads back as the same amount.
    void fieldTextReadsBack_data() {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("shown");
        QTest::newRow("roubles") << "1500.00" << "RUB" << "1500,00";
        // 12,345 would be ambiguous in dollars when read back, so the point stays. In the next row
        // four digits stand before the mark, which no group of thousands allows, so the comma is
        // used.
        QTest::newRow("dollars, three decimals") << "12.345" << "USD" << "12.345";
        QTest::newRow("dollars, four digits") << "1234.567" << "USD" << "1234,567";
        QTest::newRow("cents of dollars") << "12.50" << "USD" << "12,50";
    }
    void fieldTextReadsBack() {
        QFETCH(QString, point);
        QFETCH(QString, currency);
        QFETCH(QString, shown);
        QCOMPARE(amountFieldText(point, currency), shown);
        // Compares two readings, not a fixed number: 12.345 is 12345 minor units both as given and
        // as shown, so filling in a form does not alter the amount.
        QCOMPARE(readTypedAmount(shown, currency).minor, readTypedAmount(point, currency).minor);
    }

    void viewersMoveNothing() {
        const std::vector<AccountBalance> all{mrBalance("a", 100), mrBalance("v", 100), mrBalance("b", 100),
                                              mrBalance("u", 100, "USD")};
        const AccountRights watched = AccountRights::of(
            {mrAccount("a", "owner"), mrAccount("v", "viewer"), mrAccount("b", "owner"), mrAccount("u", "owner")});
        QVERIFY(watched.watched("v"));
        QVERIFY(!watched.watched("a"));
        QCOMPARE(noMovesText("v", watched), viewerNoMovesText());
        QCOMPARE(idsOf(movableBalances(all, watched)), QStringList({"a", "b", "u"}));
        // From a only b is left: a is the sender, v is watched and u holds dollars. A watched
        // sender, as in the next check, gets no recipients at all.
        QCOMPARE(idsOf(transferRecipients(all, all[0], watched)), QStringList({"b"}));
        QCOMPARE(idsOf(transferRecipients(all, all[1], watched)), QStringList());
        // A sweep into a takes from b only; one into the watched v takes from nobody, since the
        // target has to be an account the user may act on too.
        QCOMPARE(idsOf(sweepSources(all, "a", watched)), QStringList({"b"}));
        QCOMPARE(idsOf(sweepSources(all, "v", watched)), QStringList());
        // the hint never names a watched account, however lopsided
        const std::vector<AccountBalance> tilted{mrBalance("a", 500000), mrBalance("v", 0), mrBalance("b", 400000)};
        // imbalanceSuggestion is given no rights, so a caller has to filter with movableBalances
        // first. Unfiltered, 500000 against v's 0 gives a hint; with v gone, 500000 against 400000
        // is too even for one.
        QVERIFY(imbalanceSuggestion(tilted).has_value());
        QVERIFY(!imbalanceSuggestion(movableBalances(tilted, watched)).has_value());
    }

    // The rule fails closed: with no list read (a copy kept from an earlier run is none), a
    // failed read, a re-read or any other change after a failure, and for an account the list
    // does not hold, no money moves and nothing is offered. A re-read after a successful read
    // keeps that read's rights while it runs.
    void rightsFailClosed_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("movable");
        QTest::newRow("no list yet") << 0 << QStringList{};
        QTest::newRow("a kept copy, never read") << 1 << QStringList{};
        QTest::newRow("the read failed") << 2 << QStringList{};
        QTest::newRow("read: only the accounts it holds") << 3 << QStringList{"a", "b"};
        QTest::newRow("re-read pending after a failure") << 4 << QStringList{};
        QTest::newRow("a change after a failure clears the error") << 5 << QStringList{};
        QTest::newRow("re-read pending after a read") << 6 << QStringList{"a", "b"};
        QTest::newRow("read again after a failure") << 7 << QStringList{"a", "b"};
    }
    void rightsFailClosed() {
        QFETCH(int, state);
        QFETCH(QStringList, movable);
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // x has a balance but no entry in the list below, so it may not move money in whichever
        // state is tried.
        const std::vector<AccountBalance> all{mrBalance("a", 900), mrBalance("b", 100), mrBalance("x", 500)};
        const std::vector<MarketAccount> list{mrAccount("a", "owner"), mrAccount("b", "owner")};
        // The last argument marks a successful read. Case 1 passes the same list without it and
        // gets no rights.
        const AccountsState read = AccountsState{}.copyWith(list, false, std::nullopt, true);
        const AccountsState failed = read.copyWith(std::nullopt, false, QStringLiteral("down"), false);
        AccountsState accounts;
        switch (state) {
            case 1: accounts = AccountsState{}.copyWith(list, false, std::nullopt); break;
            case 2: accounts = failed; break;
            case 3: accounts = read; break;
            // Starting a re-read clears the error, but the rights come back only with a read that
            // succeeds.
            case 4: accounts = failed.copyWith(std::nullopt, true, std::nullopt); break;
            // Differs from case 7 only in the missing read mark: a new list and no error do not
            // restore the rights, a marked read does.
            case 5: accounts = failed.copyWith(list, false, std::nullopt); break;
            // The read mark is left out here too, yet the rights of the earlier read stay, so a
            // refresh does not block moves while it runs.
            case 6: accounts = read.copyWith(std::nullopt, true, std::nullopt); break;
            case 7: accounts = failed.copyWith(list, false, std::nullopt, true); break;
            default: break;
        }
        const AccountRights rights = accounts.rights();
        QCOMPARE(idsOf(movableBalances(all, rights)), movable);
        QVERIFY(!mayMoveMoney("x", rights));
        QCOMPARE(idsOf(sweepSources(all, "a", rights)), movable.isEmpty() ? QStringList{} : QStringList{"b"});
        QCOMPARE(idsOf(transferRecipients(all, all[0], rights)), movable.isEmpty() ? QStringList{} : QStringList{"b"});
        if (movable.isEmpty()) {
            QCOMPARE(noMovesText("a", rights), accountsUnreadText());
            // While the list is unread, x gets the same words as a, because it cannot be known yet
            // whether the list holds it. Once the list is read, the words turn to the missing
            // entry.
            QCOMPARE(noMovesText("x", rights), mrU8("The accounts list is not read yet — money moves and listing are unavailable"));
            QCOMPARE(noListingText("x", rights), accountsUnreadText());
        } else {
            QCOMPARE(noMovesText("x", rights), mrU8("This account is not in your accounts list — no action is taken on it"));
        }
    }

    // Of a read list, an id it does not hold, an empty id and an account without a role are no
    // account the user may act on, each with words of its own; another role than the viewer's
    // (a shared account he may change) is one.
    void badAccountsAreRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("acts");
        QTest::addColumn<QString>("why");
        const QString notInList = mrU8("This account is not in your accounts list — no action is taken on it");
        QTest::newRow("own") << "a" << true << QString();
        QTest::newRow("an editor's") << "e" << true << QString();
        QTest::newRow("unknown id") << "nope" << false << notInList;
        QTest::newRow("empty id") << "" << false << notInList;
        QTest::newRow("empty role") << "r" << false << mrU8("Your role on this account is not given — no action is taken on it");
        QTest::newRow("blank role") << "s" << false << mrU8("Your role on this account is not given — no action is taken on it");
        // One entry without a role is enough to refuse the id, although the other says owner, so a
        // duplicate does not widen the rights.
        QTest::newRow("listed twice, once without a role") << "d" << false
                                                           << mrU8("Your role on this account is not given — no action is taken on it");
        QTest::newRow("watched") << "v" << false
                                 << mrU8("This account is shared with you for viewing only — nothing is listed or changed on it");
    }
    void badAccountsAreRefused() {
        QFETCH(QString, id);
        QFETCH(bool, acts);
        QFETCH(QString, why);
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        const AccountRights rights =
            AccountRights::of({mrAccount("a", "owner"), mrAccount("e", "editor"), mrAccount("r", ""), mrAccount("s", "  "),
                               mrAccount("d", "owner"), mrAccount("d", ""), mrAccount("v", "viewer")});
        QCOMPARE(rights.mayAct(id), acts);
        QCOMPARE(mayMoveMoney(id, rights), acts);
        // An allowed account has no refusal to put into words, so the text is compared for refused
        // ids only.
        if (!acts) QCOMPARE(noListingText(id, rights), why);
    }

    // Balances near the integer limit sum without wrapping.
    void sumsNearTheLimit() {
        const std::vector<AccountBalance> all{mrBalance("a", kMost, "RUB", kMost), mrBalance("b", kMost, "RUB", 1),
                                              mrBalance("c", 5, "USD", 0, kMost)};
        const auto sums = balanceTotalsByCurrency(all);
        QCOMPARE(sums.size(), std::size_t(2));
        // The conversion comes before the multiplication; otherwise the expected value itself
        // would overflow a qint64.
        QVERIFY(sums[0].second.available == 2 * wide::Int(kMost));
        QVERIFY(sums[0].second.hold == wide::Int(kMost) + 1);
        // a adds its money and hold, 2 * kMost, and b adds kMost + 1, which makes 3 * kMost + 1.
        QVERIFY(sums[0].second.total == 3 * wide::Int(kMost) + 1);
        // narrow gives a value only when it fits 64 bits, so a sum that is too large comes out
        // empty, not wrapped.
        QVERIFY(!wide::narrow(sums[0].second.available).has_value());
        // c has only 5 in money and nothing on hold, so this shows that a given total is used as
        // it stands and not worked out anew.
        QVERIFY(sums[1].second.total == wide::Int(kMost));
    }

    // The two forms of the hint, side by side: the screen's from a gap of 1 000, the panel's from
    // 100 000; both worked out without wrapping.
    void imbalanceForms_data() {
        QTest::addColumn<qint64>("rich");
        QTest::addColumn<qint64>("poor");
        QTest::addColumn<bool>("screen");
        QTest::addColumn<bool>("panel");
        QTest::newRow("10 000 and 0") << qint64(10000) << qint64(0) << true << false;
        QTest::newRow("3 000 and 1 000") << qint64(3000) << qint64(1000) << true << false;
        QTest::newRow("1 500 and 600") << qint64(1500) << qint64(600) << false << false;
        QTest::newRow("300 000 and 100 000") << qint64(300000) << qint64(100000) << true << true;
        // The gap of 150 000 is enough for both forms, but 2.5 times as much is not lopsided
        // enough; three times, as in the row before, is.
        QTest::newRow("250 000 and 100 000") << qint64(250000) << qint64(100000) << false << false;
        // The division rounds down, so the richer side is just over three times the poorer one, at
        // the edge of what a tripled qint64 can hold.
        QTest::newRow("the limit and its third") << kMost << kMost / 3 << true << true;
        // The gap is 2 * kMost, more than a plain qint64 subtraction could give.
        QTest::newRow("the limit and below zero") << kMost << qint64(-kMost) << true << true;
    }
    void imbalanceForms() {
        QFETCH(qint64, rich);
        QFETCH(qint64, poor);
        QFETCH(bool, screen);
        QFETCH(bool, panel);
        // The poorer account comes first, so the two sides cannot simply follow list order. The
        // dollar account with 0 must not be picked as the poorer side, since it holds another
        // currency.
        const std::vector<AccountBalance> all{mrBalance("p", poor), mrBalance("r", rich), mrBalance("u", 0, "USD")};
        const std::optional<BalanceImbalance> onScreen = imbalanceSuggestion(all);
        const std::optional<BalanceImbalance> inPanel = moneyImbalance(all);
        QCOMPARE(onScreen.has_value(), screen);
        QCOMPARE(inPanel.has_value(), panel);
        for (const auto& hint : {onScreen, inPanel}) {
            if (!hint) continue;
            QCOMPARE(hint->richer.accountId(), QString("r"));
            QCOMPARE(hint->poorer.accountId(), QString("p"));
        }
    }

    // The words of a transfer whose outcome is not known, in the user's language: a message that
    // already tells to check the balance stands, in either language; the promise is the kept
    // key's, for this session.
    void unconfirmedWords_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("sweep");
        // The notes open with a space because they are appended straight to the text before them.
        const char* ruNote = " Повторное нажатие с теми же данными в этом сеансе отправит этот же перевод, а не второй.";
        const char* enNote = " Pressing again with the same details in this session sends this same transfer, not a second one.";
        const char* ruGeneral = "Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором.";
        const char* enGeneral = "No answer from the market — the transfer may have gone through. Check the balance before retrying.";
        const char* ruTells = "Ответ маркета не пришёл — проверьте баланс перед повтором";
        const char* enTells = "No answer from the market — check the balance before retrying";
        const char* ruSweep = "не пришёл ответ по A, B — перевод мог пройти, проверьте баланс";
        const char* enSweep = "no answer came for A, B — the transfer may have gone through, check the balance";
        // A message that says nothing about the balance is replaced by the general text, not shown
        // beside it; one that does is kept and only gets the note.
        QTest::newRow("ru, general") << "ru" << "no answer" << mrU8(ruGeneral) + mrU8(ruNote) << mrU8(ruSweep);
        QTest::newRow("ru, message tells") << "ru" << mrU8(ruTells) << mrU8(ruTells) + mrU8(ruNote) << mrU8(ruSweep);
        QTest::newRow("en, general") << "en" << "no answer" << mrU8(enGeneral) + mrU8(enNote) << mrU8(enSweep);
        QTest::newRow("en, message tells") << "en" << mrU8(enTells) << mrU8(enTells) + mrU8(enNote) << mrU8(enSweep);
    }
    void unconfirmedWords() {
        QFETCH(QString, lang);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QFETCH(QString, sweep);
        AppLocalizations::setCurrentLanguage(lang);
        // The guard needs a name to live until the slot ends; it restores Russian also when a
        // failed check returns early.
        const auto backToRussian = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); });
        QCOMPARE(transferUnknownText(message), expected);
        QCOMPARE(unconfirmedTransferText(message, false), expected);
        // after a key met again the client's own words stand, with no promise of the same transfer
        QCOMPARE(unconfirmedTransferText("The earlier transfer may have gone", true), QString("The earlier transfer may have gone"));
        QCOMPARE(sweepUnknownText({QStringLiteral("A"), QStringLiteral("B")}), sweep);
    }
};

QUANDREL_TEST(TstMoneyRules);
#include "tst_money_rules.moc"
