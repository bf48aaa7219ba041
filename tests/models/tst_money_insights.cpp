/*
 * Checks how the money insight models read JSON answers: what missing fields become, which wrong
 * kinds are refused, and how fractions turn into whole numbers. The models do not share one rule,
 * as some fields round and others cut the fraction off, and some lists refuse a malformed element
 * that others leave out. The tables pin these differences down. Two lookups over the models that
 * were read are checked as well, the week's profit per currency and the concentration of one skin.
 */
#include <QtTest>

#include "models/money_insights.h"
#include "record_test_types.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
Json insightJson(const char* text) { return Json::parse(text); }
// Written out by hand, so a cause added to the enum is looked up in causesMap only once it is
// added here too.
constexpr LossCause kAllCauses[] = {LossCause::fx, LossCause::purchase, LossCause::lockFall, LossCause::avoidable,
                                    LossCause::unknown};
}  // namespace

class MoneyInsightsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectsReadAsDefaults() {
        // An empty object is readable: a missing name becomes "?", a missing currency RUB, and a
        // missing number either zero or an unset optional, depending on the field.
        const auto r = LossCauseReport::fromJson(Json::object());
        QCOMPARE(r.days, 0);
        QVERIFY(r.totals.empty() && r.skins.empty() && r.months.empty());
        QCOMPARE(r.skippedReferenceCost, 0);

        const auto skin = LossSkin::fromJson(Json::object());
        QCOMPARE(skin.marketHashName, QStringLiteral("?"));
        QCOMPARE(skin.currency, QStringLiteral("RUB"));
        QCOMPARE(skin.mainCause, LossCause::unknown);

        const auto account = AccountPnl::fromJson(Json::object());
        QCOMPARE(account.label, QStringLiteral("?"));
        QVERIFY(account.accountId.isEmpty());
        QVERIFY(!account.capitalMinor);
        QVERIFY(account.windows.empty());

        const auto shadow = ChallengerShadow::fromJson(Json::object());
        QVERIFY(shadow.ranker.isEmpty() && !shadow.day && !shadow.overlap && !shadow.note);
        QCOMPARE(shadow.laidRub, 0.0);
        QVERIFY(shadow.rankers.isEmpty() && shadow.rows.empty() && shadow.leading.empty());

        QVERIFY(PnlByAccount::fromJson(Json::object()).accounts.empty());
        QVERIFY(!WhatIfSell::fromJson(Json::object()).failedAccounts);
    }

    void causesMap_data() {
        QTest::addColumn<QString>("total");
        // The enum travels as an int, so the column needs no metatype for LossCause. Row values
        // must match the column type exactly, hence 0LL for the qint64 columns.
        QTest::addColumn<int>("cause");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("loss");
        QTest::addColumn<qint64>("avoidable");
        QTest::newRow("no causes") << R"({})" << int(LossCause::fx) << 0LL << 0LL << 0LL;
        QTest::newRow("one cause given") << R"({"causes":{"lock_fall":{"count":2}}})" << int(LossCause::lockFall) << 2LL
                                         << 0LL << 0LL;
        QTest::newRow("the others stay zero") << R"({"causes":{"lock_fall":{"count":2}}})" << int(LossCause::purchase)
                                              << 0LL << 0LL << 0LL;
        // The JSON key is lock_fall; the enumerator's own spelling is an unknown key and is passed
        // over without an error.
        QTest::newRow("value name is no key") << R"({"causes":{"lockFall":{"count":2}}})" << int(LossCause::lockFall)
                                              << 0LL << 0LL << 0LL;
        // An entry, or a whole causes value, that is no object reads as zeros, but a wrong kind
        // inside an entry makes the read fail, as wrongKindsFail checks.
        QTest::newRow("entry that is no object") << R"({"causes":{"fx":5}})" << int(LossCause::fx) << 0LL << 0LL << 0LL;
        QTest::newRow("causes that are no object") << R"({"causes":[1,2]})" << int(LossCause::unknown) << 0LL << 0LL
                                                   << 0LL;
        // Halves round away from zero: 2.5 becomes 3 and -0.5 becomes -1, where cutting the
        // fraction off would give 2 and 0.
        QTest::newRow("count 2.5 rounds to 3") << R"({"causes":{"avoidable":{"count":2.5,"lossMinor":-0.5,
                                                   "avoidableMinor":700}}})"
                                               << int(LossCause::avoidable) << 3LL << -1LL << 700LL;
    }
    void causesMap() {
        QFETCH(QString, total);
        QFETCH(int, cause);
        QFETCH(qint64, count);
        QFETCH(qint64, loss);
        QFETCH(qint64, avoidable);
        // qPrintable points into a temporary that lives to the end of this statement, so the text
        // has to be parsed within it.
        const auto t = LossTotal::fromJson(insightJson(qPrintable(total)));
        QCOMPARE(t.currency, QStringLiteral("RUB"));
        const CauseTotal& c = t.causes[LossCause(cause)];
        QCOMPARE(c.count, count);
        QCOMPARE(c.lossMinor, loss);
        QCOMPARE(c.avoidableMinor, avoidable);
        // Every cause can be looked up.
        for (LossCause any : kAllCauses) (void)t.causes[any].count;
    }

    void mainCause_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("cause");
        QTest::newRow("wire key") << R"({"mainCause":"lock_fall"})" << int(LossCause::lockFall);
        // Matching is exact and case-sensitive. Unknown text, empty text and null fall back to
        // unknown, but a number in the same field is refused in wrongKindsFail.
        QTest::newRow("value name") << R"({"mainCause":"lockFall"})" << int(LossCause::unknown);
        QTest::newRow("other case") << R"({"mainCause":"FX"})" << int(LossCause::unknown);
        QTest::newRow("empty") << R"({"mainCause":""})" << int(LossCause::unknown);
        QTest::newRow("null") << R"({"mainCause":null})" << int(LossCause::unknown);
        QTest::newRow("purchase") << R"({"mainCause":"purchase"})" << int(LossCause::purchase);
    }
    void mainCause() {
        QFETCH(QString, skin);
        QFETCH(int, cause);
        QCOMPARE(int(LossSkin::fromJson(insightJson(qPrintable(skin))).mainCause), cause);
    }

    void wholeNumbers() {
        const auto account =
            AccountPnl::fromJson(insightJson(R"({"windows":[{"days":30},{"days":6.5,"profitMinor":1200.4}]})"));
        // window() goes by the rounded day count: 6.5 is stored as 7, so 7 finds the window and 6
        // finds nothing.
        const auto week = account.window(7);
        QVERIFY(week);
        QCOMPARE(week->profitMinor, 1200);
        QVERIFY(!account.window(6));
        // This window was given no profitMinor, which reads as 0.
        QCOMPARE(account.window(30)->profitMinor, 0);

        // These fields cut the fraction off instead of rounding: 2.9 becomes 2, -1.7 becomes -1
        // and 4.99 becomes 4. The bare 3 in leading is no object and is left out, so two elements
        // remain.
        const auto shadow = ChallengerShadow::fromJson(insightJson(
            R"({"leading":[{"input":"lisGap","picks":2.9},{"picks":-1.7},3],"rows":[{"rank":4.99,"rulesPlace":2.5}]})"));
        QCOMPARE(shadow.leading.size(), size_t(2));
        QCOMPARE(shadow.leading[0].picks, 2);
        QCOMPARE(shadow.leading[1].picks, -1);
        QVERIFY(shadow.leading[1].input.isEmpty());
        QCOMPARE(shadow.rows[0].rank, 4);
        QCOMPARE(shadow.rows[0].rulesPlace, std::optional<qint64>(2));
    }

    void wrongKindsFail_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("answer");
        QTest::newRow("report days as text") << "loss" << R"({"days":"30"})";
        // A malformed element fails this report, whereas ChallengerShadow leaves such elements
        // out; see shadowKeepsOnlyWellFormedElements.
        QTest::newRow("total that is no object") << "loss" << R"({"totals":["RUB"]})";
        QTest::newRow("skins as object") << "loss" << R"({"skins":{}})";
        QTest::newRow("cause loss as flag") << "loss" << R"({"totals":[{"causes":{"fx":{"lossMinor":true}}}]})";
        QTest::newRow("skin causes malformed, not kept") << "loss" << R"({"skins":[{"causes":{"fx":{"count":"2"}}}]})";
        QTest::newRow("currency as number") << "loss" << R"({"months":[{"currency":643}]})";
        QTest::newRow("main cause as number") << "loss" << R"({"skins":[{"mainCause":3}]})";
        // 1e308 is a finite double but far beyond a 64-bit integer, so it is refused instead of
        // being clamped.
        QTest::newRow("too large to be whole") << "loss" << R"({"skippedReferenceCost":1e308})";
        QTest::newRow("stock as text, not kept") << "pnl" << R"({"accounts":[{"stockMinor":"5"}]})";
        QTest::newRow("roi as text") << "pnl" << R"({"accounts":[{"windows":[{"roiPercent":"5%"}]}]})";
        QTest::newRow("accounts as object") << "pnl" << R"({"accounts":{"a":1}})";
        QTest::newRow("share as text") << "sell" << R"({"concentration":[{"sharePercent":"12"}]})";
        QTest::newRow("failed accounts as flag") << "sell" << R"({"failedAccounts":false})";
        QTest::newRow("overlap as text") << "shadow" << R"({"overlap":"half"})";
        QTest::newRow("input as number, not kept") << "shadow" << R"({"rows":[{"why":[{"input":5}]}]})";
        QTest::newRow("contribution as text") << "shadow" << R"({"rows":[{"why":[{"contribution":"a"}]}]})";
        QTest::newRow("rankers as text") << "shadow" << R"({"rankers":"gbm"})";
    }
    void wrongKindsFail() {
        QFETCH(QString, family);
        QFETCH(QString, answer);
        // Parsed outside the expectation, so broken JSON in a row is not counted as the awaited
        // JsonReadError.
        const Json j = insightJson(qPrintable(answer));
        // family selects the reader, and a name other than loss, pnl or sell goes to
        // ChallengerShadow. In several rows the wrong kind sits deep inside, so the error has to
        // come up through the nested readers.
        if (family == "loss") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)LossCauseReport::fromJson(j));
        else if (family == "pnl") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PnlByAccount::fromJson(j));
        else if (family == "sell") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)WhatIfSell::fromJson(j));
        else QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ChallengerShadow::fromJson(j));
    }

    // The week's profit per currency: each account's first 7-day window, summed wide.
    void weeklyProfitInOneCurrency_data() {
        QTest::addColumn<QByteArray>("accounts");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<quandrel::test::OptInt>("profit");
        const QByteArray three = R"([{"currency":"RUB","windows":[{"days":30,"profitMinor":9000},{"days":7,"profitMinor":500}]},
            {"currency":"RUB","windows":[{"days":7,"profitMinor":-200},{"days":7,"profitMinor":1000}]},
            {"currency":"USD","windows":[{"days":7,"profitMinor":70}]}])";
        // The first account's 7-day window gives 500 and the second's first one -200, together
        // 300. The second's later 7-day window of 1000 is ignored, as is the 30-day one.
        QTest::newRow("roubles") << three << "RUB" << quandrel::test::OptInt(300);
        QTest::newRow("dollars") << three << "USD" << quandrel::test::OptInt(70);
        QTest::newRow("no account in euros") << three << "EUR" << quandrel::test::OptInt();
        QTest::newRow("no 7-day window") << QByteArray(R"([{"currency":"RUB","windows":[{"days":30,"profitMinor":5}]}])")
                                         << "RUB" << quandrel::test::OptInt();
        // The account names no currency and so counts as RUB. A profit of 0 is an answer, kept
        // apart from the empty one above.
        QTest::newRow("a zero week counts") << QByteArray(R"([{"windows":[{"days":7,"profitMinor":0}]}])") << "RUB"
                                            << quandrel::test::OptInt(0);
        // The first profit is the largest qint64, so adding 1 has no 64-bit result and the answer
        // is empty, not wrapped.
        QTest::newRow("a sum beyond 64 bits")
            << QByteArray(R"([{"windows":[{"days":7,"profitMinor":9223372036854775807}]},
                             {"windows":[{"days":7,"profitMinor":1}]}])")
            << "RUB" << quandrel::test::OptInt();
        // Only the final sum has to fit: the maximum plus 1 minus 2 is 9223372036854775806, though
        // the first two profits alone pass the limit.
        QTest::newRow("back within 64 bits")
            << QByteArray(R"([{"windows":[{"days":7,"profitMinor":9223372036854775807}]},
                             {"windows":[{"days":7,"profitMinor":1}]},{"windows":[{"days":7,"profitMinor":-2}]}])")
            << "RUB" << quandrel::test::OptInt(9223372036854775806);
    }
    void weeklyProfitInOneCurrency() {
        QFETCH(QByteArray, accounts);
        QFETCH(QString, currency);
        QFETCH(quandrel::test::OptInt, profit);
        Json answer = Json::object();
        // Wrapped into a full answer so that the accounts go through the real reader and its
        // defaults.
        answer["accounts"] = Json::parse(accounts.toStdString());
        QCOMPARE(pnlProfitIn(PnlByAccount::fromJson(answer).accounts, currency), profit);
    }

    void concentrationOfTheAskedCurrency() {
        const auto w = WhatIfSell::fromJson(insightJson(R"({"concentration":[
            {"marketHashName":"Kilowatt Case","currency":"RUB","count":460,"sharePercent":13.4},
            {"marketHashName":"Kilowatt Case","currency":"USD","count":12,"sharePercent":2.5}],
            "totals":[{"currency":"USD","nowHaircutPercent":null,"monthHaircutPercent":9.6}]})"));
        // The RUB entry of the same name comes first, so getting 12 and not 460 shows that the
        // lookup compares the currency as well as the name.
        const auto usd = w.concentrationOf(QStringLiteral("Kilowatt Case"), QStringLiteral("USD"));
        QVERIFY(usd);
        QCOMPARE(usd->count, 12);
        QCOMPARE(usd->sharePercent, 2.5);
        QCOMPARE(w.concentrationOf(QStringLiteral("Kilowatt Case"), QStringLiteral("RUB"))->count, 460);
        QVERIFY(!w.concentrationOf(QStringLiteral("Kilowatt Case"), QStringLiteral("EUR")));
        // Null means no figure, which is not a haircut of 0 percent.
        QVERIFY(!w.totals[0].nowHaircutPercent);
        QCOMPARE(w.totals[0].monthHaircutPercent, std::optional<double>(9.6));
    }

    void shadowKeepsOnlyWellFormedElements() {
        const auto s = ChallengerShadow::fromJson(insightJson(
            R"({"ranker":"gbm-v4","rankers":["gbm-v4",3,null,"linear"],"rows":[{"marketHashName":"A","rulesPicked":1,
                "why":[{"label":"Продажи"},"x"]},"text"],"rulesOnly":[{"rulesPicked":true,"promise":null}],
                "laidRub":12,"day":"2026-12-14"})"));
        QCOMPARE(s.rankers, (QStringList{"gbm-v4", "linear"}));
        QCOMPARE(s.rows.size(), size_t(1));
        // The number 1 is not taken for true: it reads as false without failing the read, while
        // the real true in rulesOnly is kept.
        QVERIFY(!s.rows[0].rulesPicked);
        QCOMPARE(s.rows[0].why.size(), size_t(1));
        QCOMPARE(s.rows[0].why[0].label, QStringLiteral("Продажи"));
        QVERIFY(s.rulesOnly[0].rulesPicked);
        QVERIFY(!s.rulesOnly[0].promise);
        QCOMPARE(s.laidRub, 12.0);
        QCOMPARE(s.day, std::optional<QString>(QStringLiteral("2026-12-14")));
    }
};

QUANDREL_TEST(MoneyInsightsTest);
#include "tst_money_insights.moc"
