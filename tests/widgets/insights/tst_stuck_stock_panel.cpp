/*
 * Feeds ready reports to StuckStockPanel and checks what it draws, how its skin list opens and how
 * numbers are worded. stuckReportJson makes the report, a test changes the field it is about, and
 * stuckRead turns it into the record the panel takes. No test here waits or registers an answer,
 * since the report is passed in and the panel redraws on the spot. The skin list has two steps
 * that tests go through in order: the toggle opens it with up to eight skins, then a second button
 * shows the rest.
 */
#include <QtTest>
#include <QLabel>

#include "panel_fixture.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/insights/stuck_stock_panel.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/money_lines.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Carries just the fields a row needs; a shortfall, a weekly rate, a door and a swap are left out
// and get their own test.
Json stuckSkinJson(int i) {
    return Json{{"marketHashName", "Skin " + std::to_string(i)}, {"copies", 1}, {"outlayMinor", 100000},
                {"causeText", "Стакан ниже закупки"}};
}

// The totals are fixed and do not follow skinCount: a report with 0 skins still says 11 copies and
// is drawn. Tests lean on this to look at the summary without a list.
Json stuckReportJson(int skinCount, Json byCause, qint64 shortMinor = 412600, qint64 doorsCopies = 3) {
    Json skins = Json::array();
    for (int i = 0; i < skinCount; ++i) skins.push_back(stuckSkinJson(i));
    return Json{{"currency", "RUB"}, {"stuckAfterDays", 14},
                {"copies", 11},      {"outlayMinor", 3958200},
                {"shortMinor", shortMinor}, {"byCause", std::move(byCause)},
                {"doorsClear", Json{{"copies", doorsCopies}, {"overBookMinor", 41500}}},
                {"skins", std::move(skins)}};
}

// The one cause that brings a door note. Its shortfall of 362600 differs from the report's 412600,
// so a mix-up of the two would show.
Json stuckUnderBe() {
    return Json::array({Json{{"cause", "under_be"}, {"text", "Ниже безубытка"}, {"copies", 7}, {"outlayMinor", 2880000},
                             {"shortMinor", 362600}}});
}

StuckStockReport stuckRead(const Json& j) { return StuckStockReport::fromJson(j); }
const QString kStuckRub = QStringLiteral("RUB");

}  // namespace

// The stuck stock panel, fed its report: what it draws at all, the summary and cause lines, the
// door notes, the folded skin list and the lines of one skin.
class TstStuckStockPanel final : public QObject, SignedInPanels {
    Q_OBJECT

private Q_SLOTS:
    // The panel needs a context even though it loads nothing here, so the signed in fixture is set
    // up for each test and data row.
    void initTestCase() { prepareOnce(); }
    void init() { signedInStart(); }
    void cleanup() { signedInStop(); }

    void drawsNothingWithoutCopiesOrCurrency_data() {
        QTest::addColumn<Json>("report");
        QTest::addColumn<bool>("drawn");
        Json none = stuckReportJson(2, stuckUnderBe());
        // Both failing reports keep their skins and causes, so it is the copies or the currency
        // alone that stops the drawing.
        none["copies"] = 0;
        Json noCurrency = stuckReportJson(2, stuckUnderBe());
        noCurrency.erase("currency");
        QTest::newRow("no copies") << none << false;
        QTest::newRow("no currency") << noCurrency << false;
        QTest::newRow("both") << stuckReportJson(2, stuckUnderBe()) << true;
    }
    void drawsNothingWithoutCopiesOrCurrency() {
        QFETCH(Json, report);
        QFETCH(bool, drawn);
        StuckStockPanel panel(_f->context(), stuckRead(report));
        QCOMPARE(!panel.isHidden(), drawn);
        // A hidden panel must hold no texts either, and a visible one must hold some.
        QCOMPARE(shownTexts(&panel).isEmpty(), !drawn);
    }

    void theSummaryEndsWhereItShould_data() {
        QTest::addColumn<qint64>("shortMinor");
        QTest::addColumn<QString>("tail");
        // With nothing short the sentence ends after the outlay; otherwise the missing sum is
        // added to the same sentence.
        QTest::newRow("nothing short") << qint64(0) << QStringLiteral(" по закупке.");
        QTest::newRow("short of break-even")
            << qint64(412600) << QStringLiteral(" — до безубытка по стакану не хватает ") + moneyText(412600, kStuckRub) + ".";
    }
    void theSummaryEndsWhereItShould() {
        QFETCH(qint64, shortMinor);
        QFETCH(QString, tail);
        StuckStockPanel panel(_f->context(), stuckRead(stuckReportJson(0, stuckUnderBe(), shortMinor)));
        const QString summary = shownChild<QLabel>(&panel, "stuck-summary")->text();
        // The 14 and the 11 come from stuckAfterDays and copies in the report.
        QVERIFY(summary.startsWith(QStringLiteral("Разблокированы 14+ дн. назад и не проданы: 11 копий на ")));
        QVERIFY2(summary.endsWith(tail), qPrintable(summary));
        QVERIFY(!shownChild<QWidget>(&panel, "stuck-stock-toggle"));  // no skins, no fold
    }

    void theDoorNote_data() {
        QTest::addColumn<Json>("byCause");
        QTest::addColumn<qint64>("doorsCopies");
        QTest::addColumn<QString>("note");
        const Json thin = Json::array({Json{{"cause", "thin"}, {"text", "Мало покупателей"}, {"copies", 4}}});
        // Three copies would clear at another door, but without the under_be cause the note is not
        // drawn.
        QTest::newRow("no under-break-even cause, no note") << thin << qint64(3) << QString();
        QTest::newRow("a door clears") << stuckUnderBe() << qint64(3)
                                       << QStringLiteral("Другая дверь (ордер маркета, waxpeer) взяла бы не ниже "
                                                         "закупки 3 копий — на ") +
                                              moneyText(41500, kStuckRub) +
                                              QStringLiteral(" больше стакана. Только расчёт: бот там не продаёт.");
        // A copy count of 0 picks the other wording. The report still carries overBookMinor 41500,
        // and it is not mentioned.
        QTest::newRow("no door clears") << stuckUnderBe() << qint64(0)
                                        << QStringLiteral("Другие двери (ордер маркета, waxpeer) тоже ниже закупки: "
                                                          "дело в цене покупки, а не в том, где продавать.");
    }
    void theDoorNote() {
        QFETCH(Json, byCause);
        QFETCH(qint64, doorsCopies);
        QFETCH(QString, note);
        // The shortfall is 0 here, so the note depends on the cause and not on the sum in the
        // summary.
        StuckStockPanel panel(_f->context(), stuckRead(stuckReportJson(1, byCause, 0, doorsCopies)));
        auto* shown = shownChild<QWidget>(&panel, "stuck-door-note");
        QCOMPARE(shown != nullptr, !note.isEmpty());
        if (shown) QVERIFY(showsText(&panel, note));
    }

    // Lines keep the order of the report, so lines[0] is under_be and lines[1] is thin.
    void causeLinesColourUnderBreakEven() {
        Json causes = stuckUnderBe();
        causes.push_back(Json{{"cause", "thin"}, {"text", "Мало покупателей"}, {"copies", 4}, {"outlayMinor", 1078200}});
        StuckStockPanel panel(_f->context(), stuckRead(stuckReportJson(0, causes)));
        const auto lines = shownChildren<MoneyLine>(&panel, "stuck-cause");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(*lines[0]->config().color, AppTheme::current().shown(tone::yellow));
        // The tooltip uses the cause's own shortfall. The thin cause has none, so its tooltip is
        // left unset, not empty.
        QCOMPARE(*lines[0]->config().tooltip, QStringLiteral("До безубытка не хватает ") + moneyText(362600, kStuckRub));
        QCOMPARE(*lines[0]->config().extra, QStringLiteral("7 шт."));
        QVERIFY(!lines[1]->config().tooltip);
    }

    void theFoldAndTheRest_data() {
        QTest::addColumn<int>("skins");
        QTest::addColumn<int>("folded");
        QTest::addColumn<QString>("more");
        // Twelve skins show eight, and the button names the hidden rest: 12 - 8 = 4. Exactly eight
        // leaves nothing to hide and so no button.
        QTest::newRow("twelve") << 12 << 8 << QStringLiteral("Ещё 4");
        QTest::newRow("exactly eight") << 8 << 8 << QString();
        QTest::newRow("three") << 3 << 3 << QString();
    }
    void theFoldAndTheRest() {
        QFETCH(int, skins);
        QFETCH(int, folded);
        QFETCH(QString, more);
        StuckStockPanel panel(_f->context(), stuckRead(stuckReportJson(skins, stuckUnderBe())));
        auto* toggle = shownChild<KitButton>(&panel, "stuck-stock-toggle");
        // While closed, the toggle counts all skins of the report, not the eight that opening it
        // will show.
        QCOMPARE(toggle->text(), QStringLiteral("Скины (%1)").arg(skins));
        // The note that this is only a calculation belongs to the open list; it is checked here
        // before the click and again after it.
        QVERIFY(!showsPart(&panel, QStringLiteral("Только расчёт: бот не продаёт")));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(shownChild<KitButton>(&panel, "stuck-stock-toggle")->text(), QStringLiteral("Свернуть"));
        QCOMPARE(shownChildren<QWidget>(&panel, QStringLiteral("stuck-skin-Skin 0")).size(), 1);
        // The object name of a row contains its skin's name, so rows are counted by trying every
        // name.
        int lines = 0;
        for (int i = 0; i < skins; ++i)
            lines += shownChildren<QWidget>(&panel, QStringLiteral("stuck-skin-Skin %1").arg(i)).size();
        QCOMPARE(lines, folded);
        QVERIFY(showsPart(&panel, QStringLiteral("Только расчёт: бот не продаёт")));
        auto* moreButton = shownChild<KitButton>(&panel, "stuck-more");
        QCOMPARE(moreButton ? moreButton->text() : QString(), more);
        // The rows with eight and three skins end here, as there is nothing left to unfold.
        if (!moreButton) return;
        QTest::mouseClick(moreButton, Qt::LeftButton);
        // The last skin, "Skin 11" in the row with twelve, is the one that the limit of eight had
        // hidden.
        QVERIFY(shownChild<QWidget>(&panel, QStringLiteral("stuck-skin-Skin %1").arg(skins - 1)));
        QVERIFY(!shownChild<KitButton>(&panel, "stuck-more"));
        // A new report from the parent keeps the fold open and unfolded.
        panel.setReport(stuckRead(stuckReportJson(skins, stuckUnderBe())));
        // Both states belong to the panel and not to the report, so replacing the report must not
        // reset them.
        QVERIFY(panel.isOpen() && panel.showsAll());
        QVERIFY(shownChild<QWidget>(&panel, QStringLiteral("stuck-skin-Skin %1").arg(skins - 1)));
    }

    void theWeeklyRate_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        // The number of decimals is chosen before rounding: 9.96 is below ten, so it keeps one
        // decimal and becomes 10,0, while 10.4 becomes 10.
        QTest::newRow("9.96 below ten") << 9.96 << QStringLiteral("10,0");
        QTest::newRow("10.4") << 10.4 << QStringLiteral("10");
        // Halves round away from zero. Rounding to the nearest even number would give 12.
        QTest::newRow("12.5 away from zero") << 12.5 << QStringLiteral("13");
        QTest::newRow("3") << 3.0 << QStringLiteral("3,0");
    }
    void theWeeklyRate() {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(StuckStockPanel::weeklyRate(rate), text);
    }

    void oneSkinsLines() {
        // Starts with no skins and then sets the list, so the labels looked up below can belong to
        // this one skin only.
        Json j = stuckReportJson(0, stuckUnderBe());
        j["skins"] = Json::array({Json{{"marketHashName", "USP-S | Kill Confirmed (Field-Tested)"},
                                       {"copies", 2}, {"outlayMinor", 1034000}, {"shortMinor", 143200},
                                       {"causeText", "Стакан ниже"}, {"marketSalesPerWeek", 12.5},
                                       {"door", Json{{"title", "Waxpeer"}, {"netMinor", 342100}, {"clears", true}}},
                                       {"swap", Json{{"takeName", "AK-47 | Slate (Field-Tested)"}, {"directMinor", 445400},
                                                     {"viaTradeMinor", 476300}, {"gainPercent", 6.9}, {"clears", false}}}}});
        StuckStockPanel panel(_f->context(), stuckRead(j));
        QTest::mouseClick(shownChild<KitButton>(&panel, "stuck-stock-toggle"), Qt::LeftButton);
        // Every optional part is present, joined by dots. The rate of 12.5 appears as ~13 by the
        // same rounding as in weeklyRate.
        QCOMPARE(shownChild<QLabel>(&panel, "stuck-detail")->text(),
                 QStringLiteral("2 шт. на ") + moneyText(1034000, kStuckRub) + QStringLiteral(" · Стакан ниже · не хватает ") +
                     moneyText(143200, kStuckRub) + QStringLiteral(" · рынок берёт ~13 в нед."));
        // The door clears, so the label says the price is not below the purchase.
        QCOMPARE(shownChild<QLabel>(&panel, "stuck-door")->text(), QStringLiteral("не ниже закупки"));
        // The swap line appears although its clears is false. It puts the sum through the trade
        // first and the direct one second, and rounds the gain of 6.9 to +7%.
        QCOMPARE(shownChild<QLabel>(&panel, "stuck-swap")->text(),
                 QStringLiteral("Обмен на tradeit за AK-47 | Slate (Field-Tested): ") + moneyText(476300, kStuckRub) +
                     QStringLiteral(" вместо ") + moneyText(445400, kStuckRub) + QStringLiteral(" (+7%; у взятого скина ещё "
                                                                                          "неделя лока)"));
    }
};

QUANDREL_TEST(TstStuckStockPanel);
#include "tst_stuck_stock_panel.moc"
