/*
 * Feeds small JSON records to the market intel cards and checks the lines, marks and colours they
 * give. No server or session takes part: a record goes through its fromJson into a card or row, or
 * into a static text function of DecisionsCard, and the result is read straight away. Many records
 * leave fields out, so the tests also fix the default values the records fall back to. Texts are
 * Russian unless IntelLanguage switches the language, which is shared by the whole application and
 * must be set back afterwards.
 */
#include <QtTest>
#include <QLabel>

#include "l10n/app_localizations.h"
#include "panel_fixture.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/insights/market_intel_cards.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kIntelRub = QStringLiteral("RUB");

// Holds a language for one scope. The destructor sets Russian rather than the language found
// before, as the other tests here expect Russian texts. It also runs when a failed check leaves
// the test early.
struct IntelLanguage {
    explicit IntelLanguage(const char* code) { AppLocalizations::setCurrentLanguage(QString::fromLatin1(code)); }
    ~IntelLanguage() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }
};
}  // namespace

// The market intel cards: what each says for its record, in both languages, and the rows they
// leave out.
class TstMarketIntelCards final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noDecisionsYet() {
        // Only the pending count is given. Without scorecards the card says that no decision was
        // made yet, and the missing hour check reads as 3:00 and quiet.
        const DecisionReport r = DecisionReport::fromJson(Json{{"pending", 3}});
        DecisionsCard card(r);
        QVERIFY(showsPart(&card, QStringLiteral("Бот ещё не принял ни одного автоматического решения")));
        QVERIFY(showsText(&card, QStringLiteral("Ждут оценки: 3")));
        QVERIFY(showsText(&card, QStringLiteral("Суточные пересчёты идут в 3:00 UTC — это действительно один из самых "
                                                "тихих часов.")));
    }

    void aScorecardsShareAndMark_data() {
        QTest::addColumn<Json>("share");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mark");
        // Half is the edge and counts as worked: 0.5 gets decision-worked, 0.49 gets
        // decision-alert.
        QTest::newRow("half works") << Json(0.5) << QStringLiteral("4 решений · сработало 50%")
                                    << QStringLiteral("decision-worked");
        QTest::newRow("just under") << Json(0.49) << QStringLiteral("4 решений · сработало 49%")
                                    << QStringLiteral("decision-alert");
        // A scorecard without a share reads as 0%, which puts it on the alert side.
        QTest::newRow("none given") << Json() << QStringLiteral("4 решений · сработало 0%")
                                    << QStringLiteral("decision-alert");
    }
    void aScorecardsShareAndMark() {
        QFETCH(Json, share);
        QFETCH(QString, line);
        QFETCH(QString, mark);
        Json card{{"source", "manual"}, {"decisions", 4}};
        // Null stands for "no such field" in the data table: the key is left out rather than sent
        // as null.
        if (!share.is_null()) card["workedShare"] = share;
        DecisionsCard view(DecisionReport::fromJson(Json{{"scorecards", Json::array({card})}}));
        // The source "manual" is printed as it is, and a scorecard without a direction is
        // described as lowering the floor. The yellow line test below covers a source with its own
        // words and the raise direction.
        QVERIFY(showsText(&view, QStringLiteral("manual · снижение порога")));
        QVERIFY(showsText(&view, line));
        QVERIFY(shownChild<QWidget>(&view, mark));
    }

    void theHourLine_data() {
        QTest::addColumn<Json>("quiet");
        QTest::addColumn<QString>("line");
        // No scheduled hour is given, so the text falls back to 3:00.
        QTest::newRow("another hour is quieter")
            << Json{{"quietestHourUtc", 4}, {"scheduleIsQuiet", false}}
            << QStringLiteral("Суточные пересчёты идут в 3:00 UTC, но самый тихий час — 4:00 UTC.");
        // The flag decides, not the two hours: 2 and 4 differ, yet the line calls the schedule
        // quiet and names only the scheduled hour.
        QTest::newRow("quiet") << Json{{"scheduledHourUtc", 2}, {"quietestHourUtc", 4}, {"scheduleIsQuiet", true}}
                               << QStringLiteral("Суточные пересчёты идут в 2:00 UTC — это действительно один из самых "
                                                 "тихих часов.");
    }
    void theHourLine() {
        QFETCH(Json, quiet);
        QFETCH(QString, line);
        QCOMPARE(DecisionsCard::hourLine(QuietHourCheck::fromJson(quiet)), line);
    }

    void moneyLines_data() {
        QTest::addColumn<Json>("money");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("third");
        const Json base{{"revenueBeforeMinor", 100000}, {"revenueAfterMinor", 120000}, {"marginBeforeMinor", 10000},
                        {"marginAfterMinor", 15000},    {"costedBefore", 3},          {"costedAfter", 4}};
        // Without a control ratio there are just two lines, and the comparison with similar skins
        // is left out.
        QTest::newRow("no control") << base << 2 << QString();
        Json losing = base;
        // The ratio is shown as a change: 1.12 means the control group grew by 12%.
        losing["controlRevenueRatio"] = 1.12;
        // A negative excess is written as a minus sign in front of the amount without its sign,
        // hence moneyText(15000) in the expected text.
        losing["excessRevenueMinor"] = -15000;
        QTest::newRow("behind the control") << losing << 3
                                            << QStringLiteral("Против похожих скинов без решений (те же недели, та же "
                                                              "цена, у них +12%): −") +
                                                   moneyText(15000, kIntelRub);
        Json even = base;
        // A ratio of exactly 1 gives "0%" with no plus, while the positive excess of 500 does get
        // one.
        even["controlRevenueRatio"] = 1.0;
        even["excessRevenueMinor"] = 500;
        QTest::newRow("level with it") << even << 3
                                       << QStringLiteral("Против похожих скинов без решений (те же недели, та же цена, "
                                                         "у них 0%): +") +
                                              moneyText(500, kIntelRub);
    }
    void moneyLines() {
        QFETCH(Json, money);
        QFETCH(int, lines);
        QFETCH(QString, third);
        const QStringList got = DecisionsCard::moneyLines(DecisionMoney::fromJson(money), kIntelRub);
        // Guards the indexing below: a wrong size ends the test before got[0] or got[2] is read.
        QCOMPARE(got.size(), lines);
        QCOMPARE(got[0], QStringLiteral("Выручка: ") + moneyText(100000, kIntelRub) + QStringLiteral(" → ") +
                             moneyText(120000, kIntelRub));
        // Compares the last 30 characters of the third line, which hold the sign and the amount.
        if (lines == 3) QCOMPARE(got[2].right(30), third.right(30));
    }

    void theControlLineIsYellowWhenBehind() {
        // The decisions worked in 90% of cases, yet the control line is still yellow: its colour
        // follows the excess of -15000, not the share.
        Json card{{"source", "auto_floor"}, {"direction", "raise"}, {"decisions", 2}, {"workedShare", 0.9},
                  {"money", Json{{"controlRevenueRatio", 1.1}, {"excessRevenueMinor", -15000}}}};
        DecisionsCard view(DecisionReport::fromJson(Json{{"scorecards", Json::array({card})}}));
        QVERIFY(showsText(&view, QStringLiteral("по цене продаж · подъём порога")));
        // The expected colour is asked from the current theme, so the check does not depend on one
        // theme's exact shade.
        QCOMPARE(shownChild<QLabel>(&view, "decision-control")->palette().color(QPalette::WindowText),
                 AppTheme::current().shown(tone::yellow));
    }

    void theUntestedPremiumBox_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<Json>("median");
        QTest::addColumn<QString>("text");
        // One tenth is already enough to hide the box, even though a median is given.
        QTest::newRow("a tenth shows no box") << 0.1 << Json(1.2) << QString();
        // A missing median premium reads as ×1,00, and 0.035 is printed as 3,5%, with its decimal
        // kept.
        QTest::newRow("3.5 percent of days, no median")
            << 0.035 << Json()
            << QStringLiteral("Обычно бот стоит ×1,00 к самому дешёвому предложению, а выше ×1,1 держался всего 3,5% "
                              "дней. Пока мы не просили дороже, никакая история не скажет, сколько покупатель готов "
                              "заплатить.");
    }
    void theUntestedPremiumBox() {
        QFETCH(double, share);
        QFETCH(Json, median);
        QFETCH(QString, text);
        Json r{{"daysAbovePremiumShare", share}, {"skinsCompared", 2}, {"skinsTracked", 14}};
        if (!median.is_null()) r["medianPremium"] = median;
        ElasticityCard card(ElasticityReport::fromJson(r));
        auto* box = shownChild<QLabel>(&card, "elasticity-untested-text");
        // A missing box and an empty expected text compare equal, so both rows share this line.
        QCOMPARE(box ? box->text() : QString(), text);
        // The count of comparable skins is shown with the box and without it.
        QVERIFY(showsText(&card, QStringLiteral("Сравнимых скинов: 2 из 14")));
    }

    void eightTestedSkinsAtMost() {
        // Twelve tested skins against a limit of eight, plus two untested ones that must not get a
        // row.
        Json skins = Json::array();
        for (int i = 0; i < 12; ++i)
            skins.push_back(Json{{"marketHashName", "Skin " + std::to_string(i)}, {"verdict", "sensitive"}});
        // No verdict at all is treated like "untested".
        skins.push_back(Json{{"marketHashName", "Untested"}});
        // Put at the front, where it would take one of the eight rows if skins were cut before the
        // untested were dropped.
        skins.insert(skins.begin(), Json{{"marketHashName", "Also untested"}, {"verdict", "untested"}});
        ElasticityCard card(ElasticityReport::fromJson(Json{{"skins", skins}, {"daysAbovePremiumShare", 0.4}}));
        QCOMPARE(shownChildren<QWidget>(&card, "elasticity-row").size(), 8);
        QVERIFY(!showsText(&card, QStringLiteral("Untested")));
        QCOMPARE(shownChild<QLabel>(&card, "elasticity-verdict")->text(), QStringLiteral("Цена мешает"));
    }

    void idleCapitalWithoutForegone() {
        // No foregone profit is given. The whole list of shown texts is compared, so an extra line
        // about it would fail the test.
        IdleCapitalCard card(IdleCapital::fromJson(Json{{"frozenMinor", 2576000}, {"deadCopies", 1}, {"deadSkins", 1}}));
        QCOMPARE(shownTexts(&card),
                 QStringList{moneyText(2576000, kIntelRub) + QStringLiteral(" лежит в 1 копиях (1 скинов), которые не "
                                                                       "продались ни разу.")});
    }

    void theEnglishForms() {
        // Must come before the cards are built, and stays in force until the end of the test.
        IntelLanguage en("en");
        StockoutRow out(StockoutRisk::fromJson(Json{{"marketHashName", "AWP | Asiimov (Field-Tested)"}, {"listed", 2},
                                                    {"daysOfStock", 6.7}, {"profitAtRiskMinor", 158600}}),
                        kIntelRub);
        // The decimal comma stays in English too: 6.7 is expected as "6,7".
        QVERIFY(showsText(&out, QStringLiteral("6,7 days of stock (2 left) · ") + moneyText(158600, kIntelRub) +
                                    QStringLiteral(" at risk")));
        // maxBuyPrice lacks the Minor ending but is in minor units like the others: 1196000 goes
        // into moneyText unchanged.
        StockGapRow gap(StockGap::fromJson(Json{{"marketHashName", "Desert Eagle"}, {"profitPerWeekMinor", 94200},
                                                {"maxBuyPrice", 1196000}}),
                        kIntelRub);
        QVERIFY(showsText(&gap, moneyText(94200, kIntelRub) + QStringLiteral(" a week missed · buy up to ") +
                                    moneyText(1196000, kIntelRub)));
        ForecastCard forecast(CapitalPlan::fromJson(Json{{"forecastRevenueMinor", 100000}, {"forecastProfitMinor", 5000}}));
        QVERIFY(showsText(&forecast, QStringLiteral("From stock already on hand: ") + moneyText(100000, kIntelRub) +
                                         QStringLiteral(" revenue, ") + moneyText(5000, kIntelRub) +
                                         QStringLiteral(" profit.")));
        DecisionsCard decisions(DecisionReport::fromJson(Json{{"pending", 2}}));
        QVERIFY(showsText(&decisions, QStringLiteral("Awaiting evaluation: 2")));
    }
};

QUANDREL_TEST(TstMarketIntelCards);
#include "tst_market_intel_cards.moc"
