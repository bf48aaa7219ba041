// The sales, accounts and hold cards over a live store.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/market/router_cards.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Sales cards are made from figures written by hand: question() ties a SalesQuestion to the
// fixture's store, and its card() turns SalesFigures into an IntentAnswer. The accounts and hold
// cards take no figures and read the store itself, so those tests fill it first. Time comes from
// `_now`, which init() also installs as the store's clock. Cards are compared as text through
// linesOf and stepsOf, which makes wording and order part of what is checked.
RecentSale soldCopy(const char* name, qint64 price, std::optional<qint64> profit, const QDateTime& at,
                std::optional<QString> currency = std::nullopt) {
    RecentSale s;
    s.marketHashName = QString::fromUtf8(name);
    s.price = price;
    s.netProfit = profit;
    s.confirmedAt = at;
    s.currency = std::move(currency);
    return s;
}

// A null label leaves "accountLabel" out, and the card then prints the message alone; with "acc1"
// it prints "дело 0 — acc1".
Json healthIssue(const char* severity, const char* message, const char* label) {
    Json i = liveIssue(severity, message);
    if (label) i["accountLabel"] = label;
    return i;
}
}  // namespace

class TstRouterCards final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    // The moment of asking, 15 June 2026 15:30 local time. Sale times and windows are offsets from
    // it, so results do not depend on the day of the run.
    QDateTime _now;

    // Only 7 days gives the week words; any other number reads as a day. The question holds a bare
    // pointer to the store, so it must not be used after the fixture lets that store go.
    SalesQuestion question(int days) const {
        SalesQuestion q;
        q.live = _f.live.get();
        q.days = days;
        q.periodWords = days == 7 ? QStringLiteral("за неделю") : QStringLiteral("за сутки");
        return q;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        // This goes first, since the lines below write the clock and the week's profit into the
        // store it prepares.
        _f.fresh();
        _now = QDateTime(QDate(2026, 6, 15), QTime(15, 30));
        // The local copy lets the clock lambda hold a value of its own instead of reaching back
        // into the test object.
        const QDateTime now = _now;
        _f.live->now = [now] { return now; };
        // This is the source of the seven-day profit line that dayQuestionAddsWeek expects.
        _f.live->weekProfitMinor = 50000;
    }
    void cleanup() { _f.done(); }

    // Yesterday is the closed window of the 24 hours that ended 24 hours before the question.
    void yesterday() {
        SalesQuestion q = question(1);
        // With the window words set as well, the card says "вчера" in place of "за сутки" and adds
        // a line with the bounds of the window.
        q.exact = true;
        q.windowWords = QStringLiteral("вчера");
        SalesFigures f;
        f.count = 3;
        f.revenue = 90000;
        f.profit = 12000;
        f.from = _now.addDays(-2);
        f.to = _now.addDays(-1);
        // The first sale, at 14.06 14:30, lies inside the window and is listed. The second, at
        // 15.06 14:30, is later than `to` and is left out. The title still says 3 items and 90000,
        // because its totals come from the figures and not from the listed sales.
        f.recent = {soldCopy("AK-47 | Redline (Field-Tested)", 30000, 4000, _now.addDays(-1).addSecs(-3600)),
                    soldCopy("AWP | Asiimov (Field-Tested)", 60000, 8000, _now.addSecs(-3600))};
        const IntentAnswer a = q.card(f);
        QCOMPARE(a.title, "Вчера продано 3 предмета на " + rub(90000));
        QCOMPARE(linesOf(a), (QStringList{"Чистая прибыль вчера — " + signedRub(12000),
                                          "Это сутки с 13.06 15:30 по 14.06 15:30",
                                          "AK-47 | Redline (Field-Tested) — " + rub(30000) + " " + signedRub(4000)}));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(stepsOf(a), (QStringList{"*Статистика продаж>sales", "Отчёт>report"}));
        QCOMPARE(a.topic, std::optional<QString>("sales"));
    }

    void dayQuestionAddsWeek() {
        SalesFigures f;
        f.count = 1;
        f.revenue = 5000;
        // The mark goes before the profit; the revenue in the title is expected without it.
        f.approx = QStringLiteral("~");
        f.profit = 700;
        const IntentAnswer a = question(1).card(f);
        QCOMPARE(a.title, "За сутки продано 1 предмет на " + rub(5000));
        // A plain one-day question gets a second line with the store's seven-day profit. The exact
        // question in yesterday() has no such line.
        QCOMPARE(linesOf(a), (QStringList{"Чистая прибыль за сутки — ~" + signedRub(700),
                                          "Чистая прибыль за 7 дней — " + *_f.live->weekProfitText()}));
        // An unset count means the figures have not arrived, and it outweighs the revenue and
        // profit still present. A count of zero is different: countWord expects "0 предметов" for
        // it.
        f.count.reset();
        QCOMPARE(question(1).card(f).title, QStringLiteral("Продажи ещё загружаются"));
    }

    // Russian picks the noun form by the last digits: 21 ends in 1 and takes the singular, 23
    // takes the form for 2 to 4, while 12 belongs to the 11 to 14 exception and takes the same
    // form as 0.
    void countWord_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("word");
        QTest::newRow("21") << qint64(21) << "предмет";
        QTest::newRow("12") << qint64(12) << "предметов";
        QTest::newRow("23") << qint64(23) << "предмета";
        QTest::newRow("0") << qint64(0) << "предметов";
    }
    void countWord() {
        QFETCH(qint64, count);
        QFETCH(QString, word);
        SalesFigures f;
        f.count = count;
        // No revenue was set, so the title is expected to end in a zero sum.
        QCOMPARE(question(7).card(f).title, "За неделю продано " + QString::number(count) + " " + word + " на " + rub(0));
    }

    // Losses: the worst first, the count marked "не меньше" once the store lists 50 sales.
    void losses_data() {
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("mark");
        QTest::newRow("49 listed") << 49 << "";
        QTest::newRow("50 listed") << 50 << "не меньше ";
    }
    void losses() {
        QFETCH(int, listed);
        QFETCH(QString, mark);
        SalesQuestion q = question(7);
        q.losses = true;
        SalesFigures f;
        f.count = listed;
        // The sale one minute old lost 100, the one two minutes old lost 200, and the rest earned
        // 50 each. The losses therefore add up to -300 over 2 items, and the bigger loss is the
        // older one, so an order by time would fail the check of the lines.
        for (int i = 0; i < listed; ++i)
            f.recent.push_back(soldCopy("Case", 1000, i < 2 ? std::optional<qint64>(-100 * (i + 1)) : 50, _now.addSecs(-60 * (i + 1))));
        const IntentAnswer a = q.card(f);
        const QStringList lines = linesOf(a);
        // No profit was set, so the loss line comes first; in hugeFigures a profit line stands
        // before it. The mark is expected twice, before the count and before the sum, since both
        // may be too small when the list is full.
        QCOMPARE(lines.at(0), "Продано в минус — " + mark + "2 шт · " + mark + signedRub(-300));
        QCOMPARE(lines.at(1), QStringLiteral("Чаще всего это закупка: весь рынок уже был ниже её цены."));
        QCOMPARE(lines.mid(2), (QStringList{"Case — " + rub(1000) + " " + signedRub(-200), "Case — " + rub(1000) + " " + signedRub(-100)}));
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
    }

    // A loss total and the card's figures are summed wide: a sum past the 64-bit range is "—".
    void hugeFigures_data() {
        QTest::addColumn<qint64>("revenue");
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<qint64>("eachLoss");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLine");
        // One such loss fits in 64 bits, whose limit is about 9.22e18, but two make 1e19 and do
        // not.
        constexpr qint64 big = 5'000'000'000'000'000'000;
        QTest::newRow("two huge losses") << qint64(1000) << qint64(-100) << -big
                                         << "За неделю продано 2 предмета на " + rub(1000)
                                         << QStringLiteral("Чистая прибыль за неделю — ") + signedRub(-100);
        // The smallest 64-bit number has no positive twin, so code that flips the sign before
        // printing would overflow on this profit.
        QTest::newRow("the 64-bit edges still show whole") << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::min()
                                                 << qint64(-100) << "За неделю продано 2 предмета на " + rub(std::numeric_limits<qint64>::max())
                                                 << QStringLiteral("Чистая прибыль за неделю — ") + signedRub(std::numeric_limits<qint64>::min());
    }
    void hugeFigures() {
        QFETCH(qint64, revenue);
        QFETCH(qint64, profit);
        QFETCH(qint64, eachLoss);
        QFETCH(QString, title);
        QFETCH(QString, firstLine);
        SalesQuestion q = question(7);
        q.losses = true;
        SalesFigures f;
        f.count = 2;
        f.revenue = revenue;
        f.profit = profit;
        f.recent = {soldCopy("Case", 1000, eachLoss, _now.addSecs(-60)), soldCopy("Case", 1000, eachLoss, _now.addSecs(-120))};
        const IntentAnswer a = q.card(f);
        QCOMPARE(a.title, title);
        const QStringList lines = linesOf(a);
        QCOMPARE(lines.value(0), firstLine);
        // The limit is tested before doubling, because overflow of a signed number is undefined.
        // For -5e18, below about -4.61e18, a dash is expected; for -100 the sum is -200.
        const QString lossSum = eachLoss < -(std::numeric_limits<qint64>::max() / 2) ? QStringLiteral("—") : signedRub(2 * eachLoss);
        // value() gives an empty string past the end, so a missing line shows up as a failed
        // comparison.
        QCOMPARE(lines.value(1), "Продано в минус — 2 шт · " + lossSum);
    }

    void noLosses() {
        SalesQuestion q = question(7);
        q.losses = true;
        SalesFigures f;
        f.count = 1;
        // The only sale earned 50, so a single sentence replaces both the loss total and the line
        // about its cause, and the accent is the one of a good result.
        f.recent = {soldCopy("Case", 1000, 50, _now.addSecs(-60))};
        const IntentAnswer a = q.card(f);
        QCOMPARE(linesOf(a), QStringList{"Среди последних продаж убыточных нет"});
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
    }

    // A query keeps the sales that fit it, in the card's currency, inside the window.
    void query_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("knifeSold");
        QTest::addColumn<QStringList>("lines");
        const QString knife = "★ Karambit | Doppler (Factory New) — " + rub(900000) + " " + signedRub(50000);
        // The count line "Из них" appears only with a label. When nothing fits, the heading stays
        // and a sentence takes the place of the sales.
        QTest::newRow("labelled") << "ножи" << true << QStringList{"Из них (ножи): 1 шт", "Последние продажи (ножи):", knife};
        QTest::newRow("no label") << "" << true << QStringList{"Последние продажи:", knife};
        QTest::newRow("nothing fits") << "ножи" << false
                                      << QStringList{"Последние продажи (ножи):", "Таких продаж за неделю нет среди последних"};
    }
    void query() {
        QFETCH(QString, label);
        QFETCH(bool, knifeSold);
        QFETCH(QStringList, lines);
        SalesQuestion q = question(7);
        DealQuery deals;
        deals.label = label;
        q.query = deals;
        // The card asks this predicate about each name; here a leading star stands for a fitting
        // sale.
        q.fits = [](const QString& name) { return name.startsWith(u'★'); };
        SalesFigures f;
        f.count = 3;
        // Each sale is dropped for a reason of its own: the AK-47 does not fit the predicate, the
        // Bayonet is in dollars, and the Flip Knife was sold 8 days ago, outside the 7-day window.
        // The Karambit, added below at 2 days old, passes all three; it names no currency and so
        // counts as the card's own.
        f.recent = {soldCopy("AK-47 | Redline (Field-Tested)", 30000, 4000, _now.addSecs(-60)),
                    soldCopy("★ Bayonet | Fade (Factory New)", 500000, 9000, _now.addSecs(-120), QStringLiteral("USD")),
                    soldCopy("★ Flip Knife | Fade (Factory New)", 400000, 9000, _now.addDays(-8))};
        if (knifeSold) f.recent.push_back(soldCopy("★ Karambit | Doppler (Factory New)", 900000, 50000, _now.addDays(-2)));
        QCOMPARE(linesOf(q.card(f)), lines);
    }

    void windowWords() {
        // Single-digit days, months, hours and minutes are padded to two places, and the year is
        // left out. The qualifier gets past this slot, which has the function's name.
        QCOMPARE(quandrel::windowWords(QDateTime(QDate(2026, 1, 3), QTime(4, 5)), QDateTime(QDate(2026, 1, 4), QTime(0, 0))),
                 QStringLiteral("с 03.01 04:05 по 04.01 00:00"));
    }

    void accounts() {
        // Five accounts, acc0 to acc4, of which acc0 alone is trading.
        for (int i = 0; i < 5; ++i) _f.live->accounts.push_back(liveAccount(qPrintable(QString("acc%1").arg(i)), i == 0));
        std::vector<Json> issues = _f.live->issues;
        // Of the seven issues the first names an account and the last is the only error.
        for (int i = 0; i < 7; ++i) issues.push_back(healthIssue(i == 6 ? "error" : "warning", qPrintable(QString("дело %1").arg(i)), i == 0 ? "acc1" : nullptr));
        _f.live->setIssues(std::move(issues));
        const IntentAnswer a = accountsCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Торгуют 1 из 5"));
        // The card shows at most five issues and then three stopped accounts, so "дело 5", "дело
        // 6" and acc4 are missing from the expected lines.
        QCOMPARE(linesOf(a), (QStringList{"дело 0 — acc1", "дело 1", "дело 2", "дело 3", "дело 4", "acc1 — остановлен",
                                          "acc2 — остановлен", "acc3 — остановлен"}));
        QCOMPARE(stepsOf(a), (QStringList{"*Аккаунты>accounts", "Внимание>health"}));
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));  // the error is the seventh, past the ones shown
        QCOMPARE(a.glyph, QStringLiteral("accounts"));
        QVERIFY(!a.topic);
    }

    void accountsAllWell() {
        // With all accounts trading and no issues, the title gains "всё в порядке" and the health
        // step goes away.
        _f.live->accounts = {liveAccount("a1", true), liveAccount("a2", true)};
        IntentAnswer a = accountsCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Торгуют 2 из 2 · всё в порядке"));
        QCOMPARE(stepsOf(a), QStringList{"*Аккаунты>accounts"});
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        _f.live->accounts.clear();
        // An issue is still listed when there are no accounts at all, so an empty account list
        // must not end the card early.
        _f.live->setIssues({healthIssue("warning", "Нет ключа", nullptr)});
        a = accountsCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Аккаунтов пока нет"));
        QCOMPARE(linesOf(a), QStringList{"Нет ключа"});
    }

    // An unset sum means the balances have not arrived, while zero means that nothing is held. A
    // negative sum is printed as it is, but without the sentence promising that the money will
    // come.
    void hold_data() {
        QTest::addColumn<std::optional<qint64>>("held");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        const QString available = "Доступно сейчас — " + rub(100000);
        QTest::newRow("not arrived") << std::optional<qint64>() << "Балансы ещё загружаются" << QStringList{};
        QTest::newRow("nothing held") << std::optional<qint64>(0) << "В удержании денег нет" << QStringList{available};
        QTest::newRow("held") << std::optional<qint64>(250000) << "В удержании " + rub(250000)
                              << QStringList{"Продано, деньги придут на баланс маркета позже. Они уже ваши и учтены в прибыли.", available};
        QTest::newRow("negative") << std::optional<qint64>(-500) << "В удержании " + rub(-500) << QStringList{available};
    }
    void hold() {
        QFETCH(std::optional<qint64>, held);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        _f.live->holdMinor = held;
        // The market balance is set only when the held sum is there, which is why the "not
        // arrived" row expects no line about available money.
        if (held) _f.live->marketMinor = 100000;
        const IntentAnswer a = holdCard(*_f.live);
        QCOMPARE(a.title, title);
        QCOMPARE(linesOf(a), lines);
        // Steps and accent are the same for all rows, the loading one included.
        QCOMPARE(stepsOf(a), (QStringList{"*Когда придут?когда придут деньги", "Балансы>balances"}));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
    }
};

QUANDREL_TEST(TstRouterCards);
#include "tst_router_cards.moc"
