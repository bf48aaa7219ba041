// The deal kinds and the velocity: their odd defaults, the time-to-sell and per-day texts.
#include <QtTest>

#include "models/deal_kinds.h"
#include "test_registry.h"

using namespace quandrel;

// An absent key gets a default here, while a key of the wrong kind throws JsonReadError. The cases
// pin down both halves, and between them the rounding, which isn't the same for all fields.
class DealKindsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectsTakeTheDefaults() {
        const auto cycle = CycleDeal::fromJson(Json::object());
        // The number of rises starts at 1, unlike the other counts of the deal, which start at 0.
        QCOMPARE(cycle.rises, 1);
        QCOMPARE(cycle.peakMinor, 0);
        QCOMPARE(cycle.targetMinor, 0);
        QCOMPARE(cycle.historyDays, 0);
        QVERIFY(!cycle.periodDays);
        const auto pump = PumpCase::fromJson(Json::object());
        QCOMPARE(pump.confidence, QStringLiteral("medium"));
        QVERIFY(!pump.high() && !pump.bottomMinor && !pump.nextMinor && !pump.percentNow);
        // The comparison is exact: "High" is read without an error but doesn't count as high.
        QVERIFY(!PumpCase::fromJson(Json::parse(R"({"confidence":"High"})")).high());
        QVERIFY(PumpCase::fromJson(Json::parse(R"({"confidence":"high"})")).high());
        const auto swap = SwapGive::fromJson(Json::object());
        QVERIFY(swap.takeName.isEmpty() && !swap.multiple && !swap.profitMeasuredMinor);
        const auto flip = MarketFlip::fromJson(Json::object());
        // The sum checks three zero defaults in one go.
        QCOMPARE(flip.copies + flip.costMinor + flip.monthSales, 0);
        const auto spike = PriceSpike::fromJson(Json::object());
        QVERIFY(!spike.overMonthPercent && !spike.thinSales && !spike.pullbackPercent);
        const auto v = BuyVelocity::fromJson(Json::object());
        QCOMPARE(v.queueCopies, 0);
        // These four stay without a value instead of becoming 0. Zero would mean something else:
        // sellTexts shows that a clearShare of 0 has its own sentence.
        QVERIFY(!v.sellDays && !v.cashDays && !v.clearShare && !v.percentPerDay);
    }

    void cycleTarget_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("target");
        QTest::newRow("peak only") << R"({"peakMinor":5000})" << qint64(5000);
        QTest::newRow("both") << R"({"peakMinor":5000,"targetMinor":4500})" << qint64(4500);
        // Null counts as absent, so the target falls back to the peak of 5000. A zero in the next
        // row is a real value and is kept.
        QTest::newRow("target null") << R"({"peakMinor":5000,"targetMinor":null})" << qint64(5000);
        QTest::newRow("target zero") << R"({"peakMinor":5000,"targetMinor":0})" << qint64(0);
    }
    void cycleTarget() {
        QFETCH(QString, value);
        QFETCH(qint64, target);
        QCOMPARE(CycleDeal::fromJson(parseJson(value.toUtf8())).targetMinor, target);
    }

    void sellTexts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // The days are made whole when read, with halves going away from zero, so 6.5 is shown as
        // 7.
        QTest::newRow("6.5 days") << R"({"sellDays":6.5})" << "продастся за ~7 дн.";
        // Known days win over the share, even when that share says nothing sells.
        QTest::newRow("days beat share") << R"({"sellDays":2,"clearShare":0})" << "продастся за ~2 дн.";
        QTest::newRow("share 0") << R"({"clearShare":0})" << "по нашей цене не продаётся";
        // A share above zero without days gives the same sentence as no data at all. Only a share
        // of exactly 0 says that the item doesn't sell at our price.
        QTest::newRow("share 0.2") << R"({"clearShare":0.2})" << "продастся дольше 4 мес.";
        QTest::newRow("nothing") << "{}" << "продастся дольше 4 мес.";
    }
    void sellTexts() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(BuyVelocity::fromJson(parseJson(value.toUtf8())).sellText(), text);
    }

    // Two decimals are always written, with a decimal comma and a sign. Zero takes the plus, and
    // the minus is the typographic one.
    void perDayTexts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");  // empty: none
        QTest::newRow("0.456") << R"({"percentPerDay":0.456})" << "≈+0,46% в день";
        QTest::newRow("-1.5") << R"({"percentPerDay":-1.5})" << "≈−1,50% в день";
        QTest::newRow("0") << R"({"percentPerDay":0})" << "≈+0,00% в день";
        QTest::newRow("12.345") << R"({"percentPerDay":12.3456})" << "≈+12,35% в день";
        QTest::newRow("none") << "{}" << "";
    }
    void perDayTexts() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        // An absent text and an empty one look alike in this comparison, which lets the table use
        // an empty string for none.
        QCOMPARE(BuyVelocity::fromJson(parseJson(value.toUtf8())).perDayText().value_or(QString()), text);
    }

    void wholeNumbers() {
        // The fraction is cut towards zero here: 3.9 gives 3 and −3.9 gives −3.
        QCOMPARE(PriceSpike::fromJson(Json::parse(R"({"thinSales":3.9})")).thinSales, std::optional<qint64>(3));
        QCOMPARE(PriceSpike::fromJson(Json::parse(R"({"overMonthPercent":-3.9})")).overMonthPercent,
                 std::optional<qint64>(-3));
        // One record follows two rules: sellDays and cashDays are rounded, so −2.5 gives −3 and
        // 2.4 gives 2, while queueCopies is cut, so 9.9 gives 9.
        const auto v = BuyVelocity::fromJson(Json::parse(R"({"sellDays":-2.5,"cashDays":2.4,"queueCopies":9.9})"));
        QCOMPARE(v.sellDays, std::optional<qint64>(-3));  // halves away from zero
        QCOMPARE(v.cashDays, std::optional<qint64>(2));
        QCOMPARE(v.queueCopies, 9);
    }

    void wrongKindsFail_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::newRow("swap takeName") << "swap" << R"({"takeName":7})";
        QTest::newRow("pump confidence") << "pump" << R"({"confidence":true})";
        QTest::newRow("pump targetMinor text") << "pump" << R"({"targetMinor":"1"})";
        QTest::newRow("cycle rises bool") << "cycle" << R"({"rises":true})";
        // The number is valid JSON but far beyond any integer type, so it has to be refused before
        // it is converted.
        QTest::newRow("flip copies huge") << "flip" << R"({"copies":1e300})";
        QTest::newRow("spike percent list") << "spike" << R"({"pullbackPercent":[]})";
        QTest::newRow("velocity demandMark number") << "velocity" << R"({"demandMark":2})";
        // This is 2^63, one more than the largest signed 64-bit number.
        QTest::newRow("velocity cashDays above 64 bits") << "velocity" << R"({"cashDays":9223372036854775808})";
    }
    void wrongKindsFail() {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        const Json o = parseJson(value.toUtf8());
        // The lambda turns the choice of a reader into one expression for the macro below. The
        // last branch takes any other name as the velocity, so a new kind needs a branch of its
        // own before it.
        auto read = [&] {
            if (kind == QLatin1String("swap")) (void)SwapGive::fromJson(o);
            else if (kind == QLatin1String("pump")) (void)PumpCase::fromJson(o);
            else if (kind == QLatin1String("cycle")) (void)CycleDeal::fromJson(o);
            else if (kind == QLatin1String("flip")) (void)MarketFlip::fromJson(o);
            else if (kind == QLatin1String("spike")) (void)PriceSpike::fromJson(o);
            else (void)BuyVelocity::fromJson(o);
        };
        QVERIFY_THROWS_EXCEPTION(JsonReadError, read());
    }
};

QUANDREL_TEST(DealKindsTest);
#include "tst_deal_kinds.moc"
