/*
 * Checks how a message about money the user already holds is read, put into words and remembered.
 * readSaidFunds takes one sum at one venue, while readPlanFunds splits a whole message into venue
 * sums, a market sum and the remaining request. Sums are in minor units, so 3000 roubles are
 * 300000. SaidFundsMemory is reached through static calls and keeps its sums in Preferences under
 * a key for each signed-in user, so those tests create a scope, reset the memory and sign in
 * before they use it.
 */
#include <QtTest>

#include "async_test.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "services/last_figures.h"
#include "shell/words/venue_funds_said.h"
#include "test_registry.h"
#include "utils/json.h"
#include "utils/money_text.h"
#include "word_readings.h"

using namespace quandrel;

namespace {
// Puts a whole result on one line, so a table row can check each part at once. A missing result is
// "-". The market part is written only when it is not zero, so a row without it also states that
// no market money was found.
QString fundsReading(const std::optional<PlanFunds>& f) {
    if (!f) return QStringLiteral("-");
    QStringList parts;
    for (const auto& [venue, minor] : f->onVenues) parts.append(venue + QLatin1Char('=') + QString::number(minor));
    if (f->onMarketMinor) parts.append(QStringLiteral("market=") + QString::number(f->onMarketMinor));
    parts.append(QStringLiteral("budget=") + QString::number(f->budget()));
    parts.append(QStringLiteral("rest=«") + f->rest + QStringLiteral("»"));
    return parts.join(QLatin1Char(' '));
}
QString rub(qint64 minor) { return moneyText(minor, QStringLiteral("RUB")); }

// Waits until the new owner is bound, since the memory depends on who is signed in. The id given
// here is the last part of the preference keys that the tests write and read.
void signInAs(quandrel::test::ScopeFixture& scope, const QString& userId) {
    (void)quandrel::test::settle(scope.scope->get<LastFigures>().bindOwner(userId));
}

Preferences& prefsOf(quandrel::test::ScopeFixture& scope) { return scope.scope->get<Preferences>(); }
}  // namespace

class SaidFundsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void said_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<qint64>("minor");
        const auto row = [](const char* request, const char* venue, qint64 minor) {
            QTest::newRow(request) << QString::fromUtf8(request) << QString::fromUtf8(venue) << minor;
        };
        row("на waxpeer лежит 3000", "waxpeer", 300000);
        row("на тредите лежит 3000", "tradeit", 300000);
        // The comma is a decimal mark and «к» means thousands: 2,5к is 2500 roubles, or 250000
        // minor units.
        row("на лисе есть 2,5к", "lis-skins", 250000);
        row("на вакспире уже 1 500", "waxpeer", 150000);
        row("i have 4000 on waxpeer", "waxpeer", 400000);
        // A statement of funds has to stand alone. Once a wish to buy follows, readSaidFunds gives
        // nothing, and such mixed messages are the work of readPlanFunds.
        row("на waxpeer лежит 3к, хочу купить", "", 0);
        row("на waxpeer лежит $30", "", 0);
        // One sum with two venues cannot be assigned to either, so neither gets it.
        row("на waxpeer и tradeit лежит 3000", "", 0);
        // Sums have a lower and an upper bound: 50 roubles here and 20 million below are both
        // refused.
        row("на waxpeer лежит 50", "", 0);
        row("на waxpeer лежит 30 скинов", "", 0);
        row("на waxpeer 3000", "", 0);  // no cue
        row("на waxpeer лежит 20000000", "", 0);
    }
    void said() {
        QFETCH(QString, request);
        QFETCH(QString, venue);
        QFETCH(qint64, minor);
        const auto funds = readSaidFunds(request);
        // An empty venue in the table means that the request must not be read as funds at all.
        if (venue.isEmpty()) {
            QVERIFY(!funds);
        } else {
            QVERIFY(funds);
            QCOMPARE(funds->venue, venue);
            QCOMPARE(funds->amountMinor, minor);
        }
    }

    void plan_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reading");
        const auto row = [](const char* request, const char* reading) {
            QTest::newRow(request) << QString::fromUtf8(request) << QString::fromUtf8(reading);
        };
        // Venue money counts in full but market money loses 5% on the way out: 500000 + 200000 ×
        // 0.95 = 690000. The text that is left goes on as the request.
        row("у меня на waxpeer 5к, на маркете 2к. что купить?", "waxpeer=500000 market=200000 budget=690000 rest=«что купить?»");
        // A conjunction between a place and a sum keeps them apart, as a comma does.
        row("у меня 5к на waxpeer и 2к на маркете", "waxpeer=500000 market=200000 budget=690000 rest=«»");
        row("у меня на waxpeer 5к и на маркете 2к", "waxpeer=500000 market=200000 budget=690000 rest=«»");
        // Here 500 is a price limit in a question, not a balance. The same holds for "скины до
        // 500" further down, and "30 шт" is a count.
        row("есть ли на waxpeer скины до 500", "-");
        row("на лисе лежит 3000, подбери ножи", "lis-skins=300000 budget=300000 rest=«подбери ножи»");
        // Two sums for the same venue are added, 300000 + 100000, and the second does not replace
        // the first.
        row("на лисе лежит 3000 и на лисе ещё 1000", "lis-skins=400000 budget=400000 rest=«»");
        row("у меня на балансе маркета 10к, что взять", "market=1000000 budget=950000 rest=«что взять»");
        row("у меня waxpeer", "-");
        row("у меня на waxpeer скины до 500", "-");
        row("у меня на waxpeer 30 шт", "-");
        // The long run of blanks puts the sum too far from the venue for the two to be joined.
        row("у меня на waxpeer " "                                                  " "5000", "-");
        row("купи ножи до 5к", "-");
    }
    void plan() {
        QFETCH(QString, request);
        QFETCH(QString, reading);
        QCOMPARE(fundsReading(readPlanFunds(request)), reading);
    }

    void asksAndLines() {
        QVERIFY(asksToBuyWith(QStringLiteral("у меня на waxpeer 5к, на маркете 2к. что купить?")));
        // Stating a balance is not enough; the text must also ask what to buy.
        QVERIFY(!asksToBuyWith(QStringLiteral("на waxpeer лежит 3000")));
        QCOMPARE(saidFundsLead({QStringLiteral("waxpeer"), 300000}, QStringLiteral("3000 ₽")),
                 QStringLiteral("Учла: на Waxpeer уже 3000 ₽ — вычитаю из «Закинуть на площадки». Этот баланс бот сам не видит, поэтому помню вашу цифру 12 часов."));
        PlanFunds marketOnly;
        marketOnly.onMarketMinor = 200000;
        const QString line = planFundsLine(marketOnly, rub, true);
        QVERIFY(line.startsWith(QStringLiteral("Поняла: ") + rub(200000) + QStringLiteral(" на маркете — это сторона продажи")));
        // The line names the sum left after the 5% loss, 190000 out of 200000, because that is
        // what the plan can spend.
        QVERIFY(line.endsWith(QStringLiteral("Добавляю к бюджету плана ") + rub(190000) + QStringLiteral(".")));
        QCOMPARE(marketOnly.marketOutMinor(), qint64(190000));
        PlanFunds venue;
        venue.onVenues = {{QStringLiteral("tradeit"), 300000}};
        // Money at a venue is already where it will be spent, so the budget is the full 300000.
        QCOMPARE(planFundsLine(venue, rub),
                 QStringLiteral("Поняла: на Tradeit уже лежит ") + rub(300000) +
                     QStringLiteral(" — берём оттуда, закидывать не нужно. Бюджет плана — ") + rub(300000) + QStringLiteral("."));
    }

    // Sums said within twelve hours are given; older ones, future ones and other people's are not.
    void memoryTimes() {
        quandrel::test::ScopeFixture scope;
        SaidFundsMemory::reset();
        signInAs(scope, QStringLiteral("u1"));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        Json stored = Json::object();
        // One minute short of the limit, so the time that passes before the memory is read cannot
        // make the entry too old.
        stored["tradeit"] = Json::array({300000, now - SaidFundsMemory::kKeptMs + 60'000});
        // Exactly at the limit, which already counts as too old.
        stored["avan"] = Json::array({1000, now - SaidFundsMemory::kKeptMs});
        // An hour ahead of the clock, as after the clock was set back. Without a check for this
        // the age would be negative and pass as fresh.
        stored["csmoney"] = Json::array({2000, now + 3'600'000});
        // What an older build wrote reads too.
        stored["waxpeer"] = Json{{"minor", 5000}, {"at", now - 1000}};
        // Written straight to the preferences after signing in and before the first read, so the
        // memory has to load it from there.
        prefsOf(scope).setString(QStringLiteral("home.venueFunds.u1"), QString::fromUtf8(dumpJson(stored)));
        const QMap<QString, qint64> fresh = SaidFundsMemory::fresh();
        // QMap keeps its keys sorted, so this order is alphabetical and not that of writing.
        QCOMPARE(fresh.keys(), (QStringList{QStringLiteral("tradeit"), QStringLiteral("waxpeer")}));
        QCOMPARE(fresh.value(QStringLiteral("tradeit")), 300000);
        signInAs(scope, QStringLiteral("u2"));
        QVERIFY(SaidFundsMemory::fresh().isEmpty());
    }

    // A later sum for a venue wins; what is written is [amount, time] for every venue.
    void memoryWrites() {
        quandrel::test::ScopeFixture scope;
        SaidFundsMemory::reset();
        signInAs(scope, QStringLiteral("u3"));
        SaidFundsMemory::put(QStringLiteral("tradeit"), 100);
        SaidFundsMemory::put(QStringLiteral("tradeit"), 200);
        SaidFundsMemory::put(QStringLiteral("avan"), 300);
        QCOMPARE(SaidFundsMemory::fresh().value(QStringLiteral("tradeit")), 200);
        // Reads the stored text itself, since fresh() accepts the older object form too and would
        // not show which form was written.
        const Json written = parseJson(prefsOf(scope).string(QStringLiteral("home.venueFunds.u3"))->toUtf8());
        QVERIFY(written.at("tradeit").is_array());
        QCOMPARE(written.at("tradeit").at(0).get<qint64>(), 200);
        QCOMPARE(written.at("avan").size(), std::size_t(2));
    }

    // A stored value that is not JSON leaves the memory empty and the next sum overwrites it.
    void memoryDamaged() {
        quandrel::test::ScopeFixture scope;
        SaidFundsMemory::reset();
        signInAs(scope, QStringLiteral("u4"));
        // The text breaks off in the middle of an object, so parsing it fails.
        prefsOf(scope).setString(QStringLiteral("home.venueFunds.u4"), QStringLiteral("{oops"));
        QVERIFY(SaidFundsMemory::fresh().isEmpty());
        SaidFundsMemory::put(QStringLiteral("avan"), 700);
        const Json written = parseJson(prefsOf(scope).string(QStringLiteral("home.venueFunds.u4"))->toUtf8());
        QCOMPARE(written.at("avan").at(0).get<qint64>(), 700);
        // Nobody signed in: the sum is kept for the run only.
        quandrel::test::ScopeFixture nobody;
        SaidFundsMemory::put(QStringLiteral("avan"), 800);
        // The memory was not reset after 700 was put for this venue, so the answer has to be the
        // new sum.
        QCOMPARE(SaidFundsMemory::fresh().value(QStringLiteral("avan")), 800);
    }

    // Long repeated text, a huge number and a text full of pattern characters must not make any
    // pattern fail. The readings themselves are dropped.
    void badInput() {
        (void)readPlanFunds(QStringLiteral("у меня на waxpeer 5к ").repeated(5000));
        (void)readSaidFunds(QStringLiteral("лежит на waxpeer ") + QString(100000, QLatin1Char('9')));
        (void)readPlanFunds(QStringLiteral("((( [a- \\ $^ *+?"));
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }
};

QUANDREL_TEST(SaidFundsTest);
#include "tst_said_funds.moc"
