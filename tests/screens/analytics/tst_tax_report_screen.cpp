// The tax report screen: the year it starts on and the five it offers, a reload of the same
// year, the dropped answer of a year no longer chosen, its views and the CSV export; and the
// per-currency total card.
#include <QTemporaryDir>
#include <QtTest>

#include "report_screens_support.h"
#include "screens/analytics/tax_report_screen.h"
#include "screens/analytics/tax_rounds_pieces.h"
#include "task_wait.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

#include <QMenu>

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kTax = QStringLiteral("/accounts/sales/tax-report");

// The year in the body is 2025 whatever year was asked, so a test that chooses another year has to
// read year() and not the report. With months false the list is empty while the totals still hold
// one sale, which gives a card and the no-sales text together.
Json rsTaxReport(bool months) {
    Json m = Json::array();
    if (months) m.push_back(Json{{"month", "2025-02"}, {"currency", "RUB"}, {"revenue", 50000}, {"netProfit", 4000}, {"count", 1}});
    return Json{{"year", 2025},
                {"months", m},
                {"totals", Json::array({Json{{"currency", "RUB"}, {"revenue", 50000}, {"grossProfit", 6000}, {"netProfit", 4000},
                                             {"count", 1}, {"costedCount", 1}, {"estimatedCostCount", 0}}})},
                {"disclaimer", "Не налоговая консультация"},
                {"notes", Json{{"lisSkinsTopupFeeApplies", ""}}}};
}
}  // namespace

// A test sets its route first and opens the screen second, because opening the screen already
// starts a load.
class TstTaxReportScreen final : public QObject, ReportScreens {
    Q_OBJECT

    std::unique_ptr<TaxReportScreen> open() {
        // The caller owns the screen, so it is destroyed when the test function returns, before
        // cleanup() calls reportStop().
        auto s = std::make_unique<TaxReportScreen>(_f->context());
        s->resize(600, 800);
        s->show();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { prepareReports(); }
    // Qt Test runs init() and cleanup() around every data row as well as every plain test, so no
    // row sees the requests or routes of the row before through this fixture.
    void init() { reportStart(); }
    void cleanup() { reportStop(); }

    void startsOnThisYearAndOffersTheLastFive() {
        server().answerJson("GET", kTax, rsTaxReport(true));
        auto s = open();
        // Read before any wait: the answer carries 2025 too, so a later check could not tell the
        // screen's own starting year from the answer's.
        QCOMPARE(s->year(), 2025);
        QTRY_VERIFY(!s->loading());
        QCOMPARE(asked(kTax).first()->queryValue("year"), std::optional<QString>(QStringLiteral("2025")));
        QStringList years;
        for (QAction* a : s->yearMenu()->menu()->actions()) {
            years << a->text();
            // Compares both ways, so 2025 must be checked and the other years must not be.
            QCOMPARE(a->isChecked(), a->text() == QLatin1String("2025"));
        }
        QCOMPARE(years, (QStringList{"2025", "2024", "2023", "2022", "2021"}));
        // The year shown is asked again when chosen.
        s->chooseYear(2025);
        // One request from opening and one from the choice. A screen that ignored an unchanged
        // year would stay at 1 until the wait times out.
        QTRY_COMPARE(asked(kTax).size(), 2);
    }

    void anAnswerForAYearNoLongerChosenIsDropped() {
        // Only the answer for 2025 is held back, so the one for 2024 overtakes it. The two also
        // differ in content: one month for 2025, none for 2024.
        server().on("GET", kTax, [](const RecordedRequest& r) {
            Reply reply = Reply::json(rsTaxReport(r.queryValue("year") == QStringLiteral("2025")));
            return r.queryValue("year") == QStringLiteral("2025") ? reply.held(QStringLiteral("late")) : reply;
        });
        auto s = open();
        // Waits until the first request has reached the server; otherwise the year could change
        // before there is any late answer to drop.
        QTRY_COMPARE(server().heldCount(QStringLiteral("late")), 1);
        QSignalSpy ended(s.get(), &TaxReportScreen::loadEnded);
        s->chooseYear(2024);
        QTRY_COMPARE(ended.count(), 1);
        server().release(QStringLiteral("late"));
        // A dropped answer also ends its load with loadEnded, so the second signal proves that the
        // late one was handled. Without this wait the checks below could pass simply because it
        // had not arrived yet.
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(s->year(), 2024);
        // The late 2025 answer has one month, so a list that is still empty shows it did not
        // replace the report for 2024.
        QVERIFY(s->report()->months.empty());
        QVERIFY(shownTexts(s.get()).contains(u("Пока нет подтверждённых продаж")));
    }

    void views_data() {
        QTest::addColumn<Json>("report");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("months") << rsTaxReport(true)
                                << QStringList{u("2025-02 · RUB"), u("1 продаж (RUB)"), u("По месяцам"), u("Не налоговая консультация")}
                                << QStringList{u("Пока нет подтверждённых продаж")};
        QTest::newRow("totals without months")
            << rsTaxReport(false) << QStringList{u("Пока нет подтверждённых продаж")} << QStringList{u("По месяцам")};
        // Starts from the months row's report, so the note is the only difference between the two.
        Json fee = rsTaxReport(true);
        fee["notes"]["lisSkinsTopupFeeApplies"] = "Учтён 1% пополнения";
        QTest::newRow("the fee note last") << fee << QStringList{u("Учтён 1% пополнения")} << QStringList{};
    }
    void views() {
        QFETCH(Json, report);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        server().answerJson("GET", kTax, report);
        auto s = open();
        QTRY_VERIFY(!s->loading());
        const QStringList seen = shownTexts(s.get());
        // Matches whole label texts, not parts of them, and the text is the failure message, so a
        // failing row names the string at fault.
        for (const QString& t : shown) QVERIFY2(seen.contains(t), qPrintable(t));
        for (const QString& t : absent) QVERIFY2(!seen.contains(t), qPrintable(t));
    }

    void aFailedLoadShowsRetry() {
        server().answerJson("GET", kTax, Json{{"message", "Нет связи"}}, 503);
        auto s = open();
        QTRY_VERIFY(s->error().has_value());
        QVERIFY(shownTexts(s.get()).contains(u("Не удалось загрузить статистику")));
        // Takes over the route from the 503 above, so the same screen gets a good answer when it
        // reloads.
        server().answerJson("GET", kTax, rsTaxReport(true));
        s->reload();
        QTRY_VERIFY(s->report().has_value() && !s->loading());
        // A successful reload must also clear the earlier error, not just fill the report.
        QVERIFY(!s->error());
    }

    void exportSuggestsTheYearsFileAndWritesItsText() {
        server().answerJson("GET", kTax, rsTaxReport(true));
        // Raw bytes with CRLF line ends and Cyrillic text: re-encoding them or changing the line
        // ends on the way to disk would fail the final compare.
        const QByteArray csv = QByteArray("Месяц;Валюта\r\n2024-05;RUB\r\n");
        server().answer("GET", "/accounts/sales/tax-report.csv", Reply::raw(csv, 200, "text/csv"));
        QTemporaryDir dir;
        QString offered;
        // Captures locals by reference, so it may only run while this test function is active. It
        // returns t.csv and not the offered name, which shows that the file goes where the picker
        // says.
        FilePicker::setSavePickerForTests([&](QString, QString name) -> QCoro::Task<std::optional<QString>> {
            offered = name;
            co_return dir.path() + QStringLiteral("/t.csv");
        });
        auto s = open();
        QTRY_VERIFY(!s->loading());
        // Moves off the opening year, so a file name or query still tied to 2025 would be caught.
        // The report body says 2025 as well, so 2024 can only come from the choice.
        s->chooseYear(2024);
        QTRY_VERIFY(!s->loading());
        QCoro::Task<> run = s->exportCsv();
        awaitDone(std::move(run));
        QCOMPARE(offered, u("tax-report-2024.csv"));
        QCOMPARE(lastRequest(server(), "GET", "/accounts/sales/tax-report.csv")->queryValue("year"),
                 std::optional<QString>(QStringLiteral("2024")));
        // Opened without the Text flag, so Qt does not translate line ends and the compare is byte
        // for byte.
        QFile f(dir.path() + QStringLiteral("/t.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), csv);
        QCOMPARE(Notices::currentText(), u("Отчёт сохранён"));
        QVERIFY(!s->exporting());
    }

    void totalCard_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("costed");
        QTest::addColumn<int>("estimated");
        QTest::addColumn<bool>("approx");
        QTest::addColumn<QString>("noteStart");
        // The profit is marked approximate when some sales have no cost (3 of 5) or when some
        // costs are estimates (2 of 5), even if all five are costed.
        QTest::newRow("all costed") << 5 << 5 << 0 << false << QString();
        QTest::newRow("3 of 5 costed") << 5 << 3 << 0 << true << u("~ посчитано по 3");
        QTest::newRow("2 estimated") << 5 << 5 << 2 << true << u("~ у 2");
    }
    void totalCard() {
        QFETCH(int, count);
        QFETCH(int, costed);
        QFETCH(int, estimated);
        QFETCH(bool, approx);
        QFETCH(QString, noteStart);
        TaxReportCurrencyTotal t;
        t.currency = QStringLiteral("RUB");
        t.revenue = 123456;
        t.netProfit = 1000;
        t.count = count;
        t.costedCount = costed;
        t.estimatedCostCount = estimated;
        // The card comes back without a parent to delete it, so the test takes ownership.
        std::unique_ptr<QWidget> card(taxTotalCard(t));
        const QString net = card->findChild<QLabel*>(QStringLiteral("tax-net"))->text();
        QCOMPARE(net, u("Чистая прибыль: ") + (approx ? u("~") : QString()) + priceText(1000, "RUB"));
        auto* note = card->findChild<QLabel*>(QStringLiteral("tax-note"));
        // An exact total must have no note label at all; a blank one would fail here.
        QCOMPARE(note != nullptr, !noteStart.isEmpty());
        if (note) QVERIFY2(note->text().startsWith(noteStart), qPrintable(note->text()));
        // The revenue has no tilde in any row, since missing or estimated costs affect only the
        // profit.
        QVERIFY(shownTexts(card.get()).contains(u("Выручка: ") + priceText(123456, "RUB")));
    }

    void grossProfitTone_data() {
        QTest::addColumn<qint64>("gross");
        QTest::addColumn<uint>("tone");
        // The boundary lies between 0 and -1: breaking even takes the gain tone.
        QTest::newRow("zero is a gain") << qint64(0) << uint(0xFF45E89A);
        QTest::newRow("minus one is a loss") << qint64(-1) << uint(0xFFFF7591);
    }
    void grossProfitTone() {
        QFETCH(qint64, gross);
        QFETCH(uint, tone);
        TaxReportCurrencyTotal t;
        t.currency = QStringLiteral("RUB");
        t.grossProfit = gross;
        std::unique_ptr<QWidget> card(taxTotalCard(t));
        auto* label = card->findChild<QLabel*>(QStringLiteral("tax-gross"));
        // Compares with the tone as the current theme shows it, because the card's colour passes
        // through the theme and may differ from the raw value.
        QCOMPARE(label->palette().color(QPalette::WindowText), AppTheme::current().shown(QRgb(tone)));
    }
};

// The class has Q_OBJECT in a source file, so the .moc include below is needed for its meta-object
// code to be built.
QUANDREL_TEST(TstTaxReportScreen);
#include "tst_tax_report_screen.moc"
