#include <QtTest>

#include "shell/words/venue_funds_said.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "word_readings.h"

using namespace quandrel;

namespace {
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
        row("на лисе есть 2,5к", "lis-skins", 250000);
        row("на вакспире уже 1 500", "waxpeer", 150000);
        row("i have 4000 on waxpeer", "waxpeer", 400000);
        row("на waxpeer лежит 3к, хочу купить", "", 0);
        row("на waxpeer лежит $30", "", 0);
        row("на waxpeer и tradeit лежит 3000", "", 0);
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
        row("у меня на waxpeer 5к, на маркете 2к. что купить?", "waxpeer=500000 market=200000 budget=690000 rest=«что купить?»");
        // A conjunction between a place and a sum keeps them apart, as a comma does.
        row("у меня 5к на waxpeer и 2к на маркете", "waxpeer=500000 market=200000 budget=690000 rest=«»");
        row("у меня на waxpeer 5к и на маркете 2к", "waxpeer=500000 market=200000 budget=690000 rest=«»");
        row("есть ли на waxpeer скины до 500", "-");
        row("на лисе лежит 3000, подбери ножи", "lis-skins=300000 budget=300000 rest=«подбери ножи»");
        row("на лисе лежит 3000 и на лисе ещё 1000", "lis-skins=400000 budget=400000 rest=«»");
        row("у меня на балансе маркета 10к, что взять", "market=1000000 budget=950000 rest=«что взять»");
        row("у меня waxpeer", "-");
        row("у меня на waxpeer скины до 500", "-");
        row("у меня на waxpeer 30 шт", "-");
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
        QVERIFY(!asksToBuyWith(QStringLiteral("на waxpeer лежит 3000")));
        QCOMPARE(saidFundsLead({QStringLiteral("waxpeer"), 300000}, QStringLiteral("3000 ₽")),
                 QStringLiteral("Учла: на Waxpeer уже 3000 ₽ — вычитаю из «Закинуть на площадки». Этот баланс бот сам не видит, поэтому помню вашу цифру 12 часов."));
        PlanFunds marketOnly;
        marketOnly.onMarketMinor = 200000;
        const QString line = planFundsLine(marketOnly, rub, true);
        QVERIFY(line.startsWith(QStringLiteral("Поняла: ") + rub(200000) + QStringLiteral(" на маркете — это сторона продажи")));
        QVERIFY(line.endsWith(QStringLiteral("Добавляю к бюджету плана ") + rub(190000) + QStringLiteral(".")));
        QCOMPARE(marketOnly.marketOutMinor(), qint64(190000));
        PlanFunds venue;
        venue.onVenues = {{QStringLiteral("tradeit"), 300000}};
        QCOMPARE(planFundsLine(venue, rub),
                 QStringLiteral("Поняла: на Tradeit уже лежит ") + rub(300000) +
                     QStringLiteral(" — берём оттуда, закидывать не нужно. Бюджет плана — ") + rub(300000) + QStringLiteral("."));
    }

    void badInput() {
        (void)readPlanFunds(QStringLiteral("у меня на waxpeer 5к ").repeated(5000));
        (void)readSaidFunds(QStringLiteral("лежит на waxpeer ") + QString(100000, QLatin1Char('9')));
        (void)readPlanFunds(QStringLiteral("((( [a- \\ $^ *+?"));
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }
};

QUANDREL_TEST(SaidFundsTest);
#include "tst_said_funds.moc"
