// Which of the user's accounts an order names and in which role: labels whole, declined or in
// pieces, roles from prepositions, and labels that are odd as patterns.
#include <QtTest>

#include "models/balance_records.h"
#include "order_accounts_fixture.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/market/router_readers.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Keeps the order of the list, which matters: one row below is settled by it, and namesOf picks
// accounts by index. fromUtf8 keeps the Cyrillic labels intact.
AccountRefs refs(std::initializer_list<std::pair<const char*, const char*>> list) {
    AccountRefs out;
    for (const auto& [id, label] : list) out.append(AccountRef{QString::fromUtf8(id), QString::fromUtf8(label)});
    return out;
}

// "from → to" by labels, "-" for none.
QString endsForm(const TransferEnds& e) {
    // Shows labels, not ids, so the rows read like the orders. When neither end is found the
    // result is "- → -".
    return (e.from ? e.from->label : QStringLiteral("-")) + QStringLiteral(" → ") +
           (e.to ? e.to->label : QStringLiteral("-"));
}

// Sets only the id and the label; everything else keeps its default.
MarketAccount account(const char* id, const char* label) {
    MarketAccount a;
    a.id = QString::fromUtf8(id);
    a.label = QString::fromUtf8(label);
    return a;
}

// Goes through JSON and fromJson, so the label reaches the record by the parser and not by direct
// assignment.
AccountBalance balance(const char* id, const char* label) {
    Json b = liveBalance(id, "RUB", 1000, 0);
    b["label"] = label;
    return AccountBalance::fromJson(b);
}

}  // namespace

// Lets AccountRefs be a test column and be read by QFETCH. The macro has to stand outside any
// namespace and before the type's first use as a column.
Q_DECLARE_METATYPE(AccountRefs)

class TstOrderAccounts final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // Each row gives a text, the accounts to look among, the pair flag and the expected ends in
    // the form made by endsForm.
    void resolves_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<AccountRefs>("accounts");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("ends");
        // The rows rely on the fixture holding acc1, acc2, Основной and shop77 reserve; a new
        // label there could change what a piece or a stem matches.
        const AccountRefs four = orderAccounts();
        auto row = [&](const char* name, const char* text, const char* ends, bool pair = false) {
            QTest::newRow(name) << QString::fromUtf8(text) << four << pair << QString::fromUtf8(ends);
        };
        row("from and to", "переведи с acc1 на acc2", "acc1 → acc2");
        row("roles, not order of mention", "переведи всё на acc2 с acc1", "acc1 → acc2");
        // An account behind "не на" must take no role at all; acc1 does not slip into the empty
        // source either.
        row("excluded dropped", "переведи деньги на acc2 не на acc1", "- → acc2");
        row("excluded first", "переведи не на acc1, а на acc2", "- → acc2");
        // With the pair flag two bare names read as source and target in order of mention. Without
        // it, in the next row, the first name becomes the target and the second is ignored.
        row("pair", "переведи acc1 acc2", "acc1 → acc2", true);
        row("no pair", "переведи acc1 acc2", "- → acc1");
        // The typed form is genitive, but the result shows the account's own label.
        row("declined source", "переведи с основного на acc2", "Основной → acc2");
        row("declined, Ukrainian", "переказуй з основному на acc1", "Основной → acc1");
        // The word starts with the label and runs on past any case ending, so it is not a match.
        row("declined too far", "переведи на основнойкакой", "- → -");
        row("piece reserve", "переведи на reserve", "- → shop77 reserve");
        row("piece shop77", "переведи на shop77", "- → shop77 reserve");
        row("whole two-word label", "переведи на Shop77 Reserve", "- → shop77 reserve");
        // The underscore has to end the piece. A regular expression's \b counts it as a word
        // character and would see shop77_old as one word.
        row("piece before underscore", "перекинь с shop77_old на acc1", "shop77 reserve → acc1");
        row("shorthand", "переведи на акк 2", "- → acc2");
        // An account named without a transfer preposition falls into the target slot, which is how
        // orders that only concern one account find it.
        row("no preposition", "скрой предупреждения у acc1", "- → acc1");
        row("source only", "переведи с acc1", "acc1 → -");
        row("account word between", "переведи с аккаунта acc1 на аккаунт acc2", "acc1 → acc2");
        row("en from to", "transfer from acc1 to acc2", "acc1 → acc2");
        row("en into", "move everything into acc2 from основной", "Основной → acc2");
        row("uk from", "перекажи з acc1 на acc2", "acc1 → acc2");
        // acc1 is a prefix of acc12 and must not match: a digit right after the label makes it
        // another name.
        row("longer number", "переведи на acc12", "- → -");
        row("unknown", "переведи на acc3", "- → -");
        row("nothing named", "переведи все деньги", "- → -");

        // Both labels fit right after "с", and the one listed first wins, not the longer one. The
        // later "alpha" does not make the source its own target as well.
        QTest::newRow("same place, list order")
            << QStringLiteral("переведи с alpha beta7 на alpha") << refs({{"x1", "Alpha"}, {"x2", "Alpha Beta7"}})
            << false << QStringLiteral("Alpha → -");
        QTest::newRow("no accounts") << QStringLiteral("переведи с acc1 на acc2") << AccountRefs{} << false
                                     << QStringLiteral("- → -");
        // Bad labels: one letter is never a name; pattern characters are taken literally.
        QTest::newRow("one letter") << QStringLiteral("переведи на a") << refs({{"x1", "a"}, {"x2", "acc2"}}) << false
                                    << QStringLiteral("- → -");
        // "с я" looks like a source with a preposition, but a single letter is skipped and acc2 is
        // still found.
        QTest::newRow("one Cyrillic letter") << QStringLiteral("переведи с я на acc2") << refs({{"x1", "Я"}, {"x2", "acc2"}})
                                             << false << QStringLiteral("- → acc2");
        // Unescaped, the pluses would be quantifiers and the brackets a group, and the label would
        // not match its own text.
        QTest::newRow("pattern characters") << QStringLiteral("переведи на c++ (main)")
                                            << refs({{"x1", "c++ (main)"}, {"x2", "acc2"}}) << false
                                            << QStringLiteral("- → c++ (main)");
        QTest::newRow("dot is no wildcard") << QStringLiteral("переведи на a-b") << refs({{"x1", "a.b"}}) << false
                                            << QStringLiteral("- → -");
        // This label begins and ends with characters that are not word characters, so a plain \b
        // at its edges would not hold beside a space.
        QTest::newRow("brackets and dollar") << QStringLiteral("переведи с [x]$ на acc2")
                                             << refs({{"x1", "[x]$"}, {"x2", "acc2"}}) << false
                                             << QStringLiteral("[x]$ → acc2");
        // The C++ literal holds one backslash. As a pattern, \s would stand for white space and
        // miss the label.
        QTest::newRow("backslash") << QStringLiteral("переведи на bot\\s1") << refs({{"x1", "bot\\s1"}}) << false
                                   << QStringLiteral("- → bot\\s1");
        // Labels by the stem of their words: the label declined, or its first telling word declined;
        // a stem two accounts share names neither.
        const AccountRefs demo = refs({{"m", "Основной RUB"}, {"u", "Долларовый"}, {"c", "Склад кейсов"},
                                       {"n", "Новый, без Steam"}});
        // Like row, but takes its own accounts and leaves the pair flag off.
        auto stem = [&](const char* name, const char* text, const char* ends, const AccountRefs& accounts) {
            QTest::newRow(name) << QString::fromUtf8(text) << accounts << false << QString::fromUtf8(ends);
        };
        stem("stem, adjective", "выключи бота на долларовом", "- → Долларовый", demo);
        // One telling word is enough: "основного" stands for "Основной RUB", and "новый" for the
        // label that goes on after a comma.
        stem("stem, first words", "переведи 5000 с основного на новый", "Основной RUB → Новый, без Steam", demo);
        // The target has no preposition here; the dative "новому акку" gives it its role.
        stem("stem, whole label declined", "переведи со склада кейсов новому акку", "Склад кейсов → Новый, без Steam",
             demo);
        stem("stem, uk", "переказуй зі складу кейсів на новий", "Склад кейсов → Новый, без Steam", demo);
        stem("stem, uk adjective", "перекажи з долларового на основному", "Долларовый → Основной RUB", demo);
        stem("stem, en with labels as named", "move 5000 from основной to новый", "Основной RUB → Новый, без Steam",
             demo);
        // "долларов" shares a stem with "Долларовый" but is not one of its case forms, so the
        // currency is not taken for an account.
        stem("stem alone is no case", "переведи 50 долларов на склад", "- → Склад кейсов", demo);
        stem("no case ending", "переведи на складной", "- → -", demo);
        // Two pairs that share a word: both "Касса" labels begin with it, and "основной" is one
        // label whole and part of another.
        const AccountRefs alike = refs({{"r", "Касса RUB"}, {"d", "Касса USD"}, {"e", "Основной"}, {"k", "ЕКБ основной"}});
        stem("shared stem names neither", "переведи с кассы на основного", "- → -", alike);
        stem("whole labels declined tell them apart", "переведи с кассы usd на кассу rub", "Касса USD → Касса RUB",
             alike);
        // The exact label beats the account that merely contains the word, though its declined
        // form two rows above was ambiguous.
        stem("a whole label still names", "переведи на основной", "- → Основной", alike);
        // Two accounts of one label cannot be told apart: neither is taken.
        QTest::newRow("two of one label") << QStringLiteral("переведи с acc1 на acc2")
                                          << refs({{"a1", "acc1"}, {"d1", "acc2"}, {"d2", "ACC2"}}) << false
                                          << QStringLiteral("acc1 → -");
    }
    void resolves() {
        QFETCH(QString, text);
        QFETCH(AccountRefs, accounts);
        QFETCH(bool, pair);
        QFETCH(QString, ends);
        QCOMPARE(endsForm(resolveTransfer(text, accounts, pair)), ends);
    }

    // The reading finds a target it can only know by label.
    void readingUsesLabels() {
        // The same text is read twice: with the accounts it is a transfer, and without them
        // "основной" is just a word and nothing is read.
        const auto read = readAction(QStringLiteral("переведи 500 на основной"), orderAccounts());
        QVERIFY(read);
        QCOMPARE(read->kind, ActionKind::transfer);
        QVERIFY(!readAction(QStringLiteral("переведи 500 на основной")));
        // A buying word gives way when an account is named.
        QCOMPARE(readingForm(readAction(QStringLiteral("переведи на сделки acc2"), orderAccounts())),
                 QStringLiteral("transfer"));
    }

    // Counts the patterns made for one account. Shared pieces are judged against the whole list,
    // which is why a row holds accounts and an index.
    void namesOf_data() {
        QTest::addColumn<AccountRefs>("accounts");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("names");
        QTest::newRow("short label") << orderAccounts() << 0 << 1;
        // One pattern for the label as written and one for its declined forms.
        QTest::newRow("declinable") << orderAccounts() << 2 << 2;
        // The whole label plus each of its two pieces makes 3. In the next row the other account
        // also has shop77, so that piece is left out and 2 remain.
        QTest::newRow("two pieces") << orderAccounts() << 3 << 3;
        QTest::newRow("piece shared with another")
            << refs({{"x1", "shop77 reserve"}, {"x2", "shop77 spare_9"}}) << 0 << 2;
        QTest::newRow("filler piece does not count") << refs({{"x1", "main bot7"}}) << 0 << 1;
        QTest::newRow("two letters") << refs({{"x1", "ab"}}) << 0 << 1;
        QTest::newRow("one letter") << refs({{"x1", "a"}}) << 0 << 0;
        QTest::newRow("empty") << refs({{"x1", ""}}) << 0 << 0;
    }
    void namesOf() {
        QFETCH(AccountRefs, accounts);
        QFETCH(int, index);
        QFETCH(int, names);
        const QList<QRegularExpression> list = _namesOf(accounts[index], accounts);
        QCOMPARE(list.size(), names);
        // An invalid QRegularExpression matches nothing, so without this check a bad label would
        // look like an account that was simply not named.
        for (const QRegularExpression& re : list) QVERIFY2(re.isValid(), qPrintable(re.pattern()));
    }

    void withoutAccounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<AccountRefs>("accounts");
        QTest::addColumn<QString>("left");
        // The text comes back in lower case with a space at each end. A name is cut out and the
        // spaces around it stay, hence the double gaps.
        QTest::newRow("names out") << QStringLiteral("переведи 500 с acc1 на shop77") << orderAccounts()
                                   << QStringLiteral(" переведи 500 с  на  ");
        QTest::newRow("declined out") << QStringLiteral("с основного 300") << orderAccounts()
                                      << QStringLiteral(" с  300 ");
        QTest::newRow("no accounts") << QStringLiteral("Переведи с ACC1") << AccountRefs{}
                                     << QStringLiteral(" переведи с acc1 ");
    }
    void withoutAccounts() {
        QFETCH(QString, text);
        QFETCH(AccountRefs, accounts);
        QFETCH(QString, left);
        QCOMPARE(_withoutAccounts(text, accounts), left);
    }

    // Digits of account names never read as a sum once the names are out.
    void noSumInNames() {
        // Left in, the 1 of acc1 or the 77 of shop77 could be taken for an amount.
        QVERIFY(!sumIn(_withoutAccounts(QStringLiteral("переведи с acc1 на shop77 reserve"), orderAccounts())));
        QCOMPARE(sumIn(_withoutAccounts(QStringLiteral("переведи 700 с acc1 на acc2"), orderAccounts())),
                 std::optional<double>(700));
    }

    void knownAccounts() {
        ShellLive& live = *_f.live;
        live.setAccounts({account("a1", "acc1"), account("a2", "acc2")}, 0);
        // a2 is in both sources and a9 only in the balances.
        live.takeBalances({balance("a2", "other name"), balance("a9", "Склад кейсов")});
        // The qualifier is needed because the slot of the same name hides the free function inside
        // the class.
        const AccountRefs known = quandrel::knownAccounts(live);
        // Merged by id: a2 appears once and keeps its live label, not "other name", and a9 comes
        // after the live accounts.
        QCOMPARE(known.size(), 3);
        QCOMPARE(known[1].label, QStringLiteral("acc2"));
        QCOMPARE(known[2].id, QStringLiteral("a9"));
        QCOMPARE(known[2].label, QStringLiteral("Склад кейсов"));
    }

    // The live accounts alone: one known only from the balances is not found; the router's lookup
    // falls back on the pieces of a label.
    void accountByPart() {
        ShellLive& live = *_f.live;
        live.setAccounts({account("a1", "acc1"), account("a4", "shop77 reserve")}, 0);
        live.takeBalances({balance("a9", "склад")});
        const auto byPiece = quandrel::accountByPart(QStringLiteral("сколько денег на reserve"), live);
        QVERIFY(byPiece);
        QCOMPARE(byPiece->id, QStringLiteral("a4"));
        // The lookup has no roles: an account named as a source is found just like any other.
        const auto source = quandrel::accountByPart(QStringLiteral("переведи с acc1"), live);
        QVERIFY(source);
        QCOMPARE(source->id, QStringLiteral("a1"));
        QVERIFY(!quandrel::accountByPart(QStringLiteral("переведи на склад"), live));
        const auto named = accountNamed(QStringLiteral("сколько денег на reserve"), live);
        QVERIFY(named);
        QCOMPARE(named->id, QStringLiteral("a4"));
    }

    // Runs once after the last row, so a failure here does not tell which row caused it.
    void cleanupTestCase() { QCOMPARE(Patterns::failedTexts(), QStringList()); }
};

QUANDREL_TEST(TstOrderAccounts);
#include "tst_order_accounts.moc"
