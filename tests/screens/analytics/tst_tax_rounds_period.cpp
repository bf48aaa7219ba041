// The tax report's year taken from the local calendar at opening (a year's first minutes ask for
// the new year), the total card's lines in both languages, and the trade rounds period: every
// menu choice (the one shown included) drops the report at once, clears an earlier failure and
// asks the first page of its days.
#include <QMenu>
#include <QtTest>

#include "report_screens_support.h"
#include "screens/analytics/tax_report_screen.h"
#include "screens/analytics/tax_rounds_pieces.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "l10n/app_localizations.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kTrpTax = QStringLiteral("/accounts/sales/tax-report");
const QString kTrpRounds = QStringLiteral("/accounts/trade-rounds");

// Puts the asked year into the answer, so the report always agrees with the request it belongs to.
Json trpTax(int year) {
    return Json{{"year", year},
                {"months", Json::array()},
                {"totals", Json::array({Json{{"currency", "RUB"}, {"revenue", 50000}, {"grossProfit", 6000},
                                             {"netProfit", 4000}, {"count", 1}, {"costedCount", 1},
                                             {"estimatedCostCount", 0}}})},
                {"disclaimer", "—"}};
}

// The total of 1 matches the single round carried, so no further page is due and the request
// counts stay exact. The days are echoed so that a test can tell which period was answered.
Json trpRounds(int days) {
    return Json{{"days", days},
                {"totals", Json::array({Json{{"currency", "RUB"}, {"rounds", 1}, {"profitMinor", 500},
                                             {"avgActualRoiPercent", 5.0}, {"medianDays", 6.0}}})},
                {"skins", Json::array()},
                {"totalRounds", 1},
                {"rounds", Json::array({Json{{"marketHashName", "Skin " + std::to_string(days)},
                                             {"accountLabel", "Main"},
                                             {"boughtAt", "2025-03-05T10:00:00Z"},
                                             {"soldAt", "2025-03-12T10:00:00Z"},
                                             {"costMinor", 9900},
                                             {"actualNetSaleMinor", 12000},
                                             {"buyerPaidMinor", 12600},
                                             {"actualRoiPercent", 8.5},
                                             {"actualProfitMinor", 850},
                                             {"actualDays", 7.0}}})}};
}

QString trpText(const QWidget* card, const char* name) {
    auto* l = card->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}
}  // namespace

class TstTaxRoundsPeriod final : public QObject, ReportScreens {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareReports(); }
    void init() { reportStart(); }
    void cleanup() {
        // The language is global and taxCardLines changes it. Restoring it here works even after a
        // failed row, so later tests that expect Russian texts are not left in English.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        reportStop();
    }

    void taxYearFromTheCalendar_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("year");
        // This row and the next are 90 seconds apart, on either side of New Year, and must give
        // 2026 and 2025.
        QTest::newRow("the new year's first minute") << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 30), QTimeZone::utc()) << 2026;
        QTest::newRow("the old year's last minute") << QDateTime(QDate(2025, 12, 31), QTime(23, 59), QTimeZone::utc()) << 2025;
        QTest::newRow("the middle of a year") << QDateTime(QDate(2024, 7, 1), QTime(12, 0), QTimeZone::utc()) << 2024;
    }
    void taxYearFromTheCalendar() {
        QFETCH(QDateTime, now);
        QFETCH(int, year);
        // Must come before the screen is built, since the year is taken at opening. The lambda
        // keeps its own copy of the time.
        setReportClock([now] { return now; });
        server().on("GET", kTrpTax, [](const RecordedRequest& r) {
            return Reply::json(trpTax(r.queryValue("year").value_or("0").toInt()));
        });
        TaxReportScreen s(_f->context());
        s.resize(600, 800);
        s.show();
        // Checked before the answer can arrive, so the year comes from the clock and not from the
        // report.
        QCOMPARE(s.year(), year);
        QTRY_VERIFY(!s.loading());
        // Opening asks once: the starting year must not be loaded first and then corrected by a
        // second request.
        QCOMPARE(asked(kTrpTax).size(), 1);
        QCOMPARE(asked(kTrpTax).first()->queryValue("year"), std::optional<QString>(QString::number(year)));
        QCOMPARE(s.yearMenu()->face(), QString::number(year));
    }

    void taxCardLines_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("net");
        QTest::newRow("ru") << "ru" << u("Выручка: ") << u("5 продаж (USD)") << u("До комиссий: ") << u("Чистая прибыль: ");
        QTest::newRow("en") << "en" << u("Revenue: ") << u("5 sales (USD)") << u("Before fees: ") << u("Net profit: ");
    }
    void taxCardLines() {
        QFETCH(QString, language);
        QFETCH(QString, revenue);
        QFETCH(QString, count);
        QFETCH(QString, gross);
        QFETCH(QString, net);
        // Set before the card is built, because its texts are read straight after and nothing
        // redraws them.
        AppLocalizations::setCurrentLanguage(language);
        TaxReportCurrencyTotal t;
        t.currency = QStringLiteral("USD");
        t.revenue = 123456;
        // Losses in both profit lines check that the minus sign comes from priceText, after the
        // label.
        t.grossProfit = -250;
        t.netProfit = -900;
        t.count = 5;
        // As many costed as sold, and none estimated, so the figures are exact: the net line has
        // no tilde and there is no note.
        t.costedCount = 5;
        t.estimatedCostCount = 0;
        std::unique_ptr<QWidget> card(taxTotalCard(t));
        const QStringList texts = shownTexts(card.get());
        QCOMPARE(texts.value(0), revenue + priceText(123456, "USD"));
        QCOMPARE(texts.value(1), count);
        QCOMPARE(trpText(card.get(), "tax-gross"), gross + priceText(-250, "USD"));
        QCOMPARE(trpText(card.get(), "tax-net"), net + priceText(-900, "USD"));
        QCOMPARE(trpText(card.get(), "tax-note"), u("<none>"));
        // Revenue, count, gross and net are the only texts, so an extra line on the card would
        // fail here.
        QCOMPARE(texts.size(), 4);
    }

    // Every choice, the period shown included, drops the report so the placeholder shows at once,
    // clears the failure shown before, and asks the first 200 rounds of its days.
    void roundsChoice_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("label");
        QTest::newRow("30 days") << 30 << u("30 дней");
        QTest::newRow("60 days again") << 60 << u("60 дней");
        QTest::newRow("90 days") << 90 << u("90 дней");
        QTest::newRow("a year") << 365 << u("Год");
    }
    void roundsChoice() {
        QFETCH(int, days);
        QFETCH(QString, label);
        // The first load fails; the choice's load answers.
        auto calls = std::make_shared<int>(0);
        server().on("GET", kTrpRounds, [calls](const RecordedRequest& r) {
            // The server keeps the handler and calls it for each request, so the counter sits
            // behind a shared pointer. Call 1 fails with 503 and every later call gets rounds.
            if (++*calls == 1) return Reply::json(Json{{"message", "Сервер занят"}}, 503);
            // Held so that the state between the choice and its answer lasts long enough to be
            // checked.
            return Reply::json(trpRounds(r.queryValue("days").value_or("0").toInt())).held(QStringLiteral("choice"));
        });
        TradeRoundsScreen s(_f->context());
        s.resize(600, 800);
        s.show();
        // The screen starts on 60 days, so the "60 days again" row chooses the period already
        // shown.
        QCOMPARE(s.days(), 60);
        QTRY_VERIFY(s.error().has_value());
        QVERIFY(!s.report());
        QMenu* menu = s.periodMenu()->menu();
        QStringList labels, checked;
        for (QAction* a : menu->actions()) {
            labels << a->text();
            if (a->isChecked()) checked << a->text();
        }
        QCOMPARE(labels, (QStringList{u("30 дней"), u("60 дней"), u("90 дней"), u("Год")}));
        QCOMPARE(checked, QStringList{u("60 дней")});
        // The labels compare above ends the test if an entry is missing, so one of the actions
        // always matches and pick is set.
        QAction* pick = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == label) pick = a;
        // Goes through the menu action itself, so the link from the menu to the load is tested as
        // well.
        pick->trigger();
        // The choice runs once the menu has closed.
        QTRY_COMPARE(asked(kTrpRounds).size(), 2);
        // The new request is out but its answer is held, so the error was cleared by the choice
        // and not by a successful load.
        QVERIFY(!s.error());
        QVERIFY(!s.report());
        auto* status = s.findChild<QWidget*>(QStringLiteral("rounds-status"));
        QVERIFY(status);
        // Checks by class name, so the widget's header is not needed; Qt's meta-object name
        // includes the namespace.
        QVERIFY(status->inherits("quandrel::SkeletonCardList"));
        const RecordedRequest* r = asked(kTrpRounds).last();
        QCOMPARE(r->queryValue("days"), std::optional<QString>(QString::number(days)));
        // The first page may leave the offset out or send 0; both mean the start of the list.
        QCOMPARE(r->queryValue("offset").value_or("0"), u("0"));
        QCOMPARE(r->queryValue("limit"), std::optional<QString>(u("200")));
        // The request being recorded does not yet mean that its answer is held, so this waits
        // before releasing it.
        QTRY_COMPARE(server().heldCount(QStringLiteral("choice")), 1);
        server().release(QStringLiteral("choice"));
        QTRY_VERIFY2(s.report().has_value(), qPrintable(s.error().value_or(QString())));
        QCOMPARE(s.report()->days, days);
        QCOMPARE(s.days(), days);
        // The button shows the number of days even where the menu has a word: "Год" in the menu
        // becomes "365 дн." here.
        QCOMPARE(s.periodMenu()->face(), QString::number(days) + u(" дн."));
        checked.clear();
        // Fetches the menu again, so the check does not depend on the screen keeping the same menu
        // object after a load.
        for (QAction* a : s.periodMenu()->menu()->actions())
            if (a->isChecked()) checked << a->text();
        QCOMPARE(checked, QStringList{label});
    }
};

QUANDREL_TEST(TstTaxRoundsPeriod);
#include "tst_tax_rounds_period.moc"
