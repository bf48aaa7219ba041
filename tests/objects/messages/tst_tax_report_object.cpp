// The tax report object over the fake server: the figures, notes and month rows of a year (the
// "~" mark where a cost is unknown or estimated, the sales' plural), the year chips (this year
// and the two before; the same year asks nothing, another drops the report, an older answer is
// dropped), the failed first read, and the server's CSV saved as it came, under its year's name
// (the month rows kept meanwhile).
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "navigation/deferred_sections.h"
#include "shell/cards/object_views.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/tax_report_object.h"
#include "objects/overview/service_objects_fixture.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "screens/analytics/tax_report_screen.h"
#include "shell/chat/inline/inline_kit.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

QString taxU8(const char* s) { return QString::fromUtf8(s); }

// Paths are kept without a query: the year travels as the "year" query parameter, so one
// registered answer serves whichever year is asked.
const QString kTaxPath = QStringLiteral("/accounts/sales/tax-report");
const QString kTaxCsvPath = QStringLiteral("/accounts/sales/tax-report.csv");

// Builds one month row. The money is fixed and adds up: 1250000 revenue - 980000 cost - 62500 fees
// = 207500 net. Only the counts steer a test: costed below count means some cost is unknown and
// brings the "~", while equal counts with estimated at 0 leave the net unmarked.
Json taxMonth(const char* month, const char* currency, qint64 count, qint64 costed, qint64 estimated = 0) {
    return Json{{"month", month},         {"currency", currency}, {"revenue", 1250000}, {"costBasis", 980000},
                {"saleFees", 62500},      {"netProfit", 207500},  {"count", count},     {"costedCount", costed},
                {"estimatedCostCount", estimated}};
}

// A year of four sales, one of unknown cost, and a dollar total besides.
Json fourSales() {
    // The numbers agree with each other, so a change to one needs the others: the 0.05 fee on
    // 1250000 is 62500, and gross 270000 less that is 207500; in dollars 34400 - 9120 = 25280. The
    // rouble total repeats the month's 4 sales and 3 costed. The dollar total has no month row, so
    // it can show only as a line of its own.
    return Json{{"year", 2026},
                {"months", Json::array({taxMonth("2026-11", "RUB", 4, 3)})},
                {"totals", Json::array({Json{{"currency", "RUB"}, {"revenue", 1250000}, {"grossProfit", 270000},
                                             {"netProfit", 207500}, {"count", 4}, {"costedCount", 3}},
                                        Json{{"currency", "USD"}, {"revenue", 182400}, {"grossProfit", 34400},
                                             {"netProfit", 25280}, {"count", 8}, {"costedCount", 8}}})},
                {"notes", Json{{"saleFeeRate", 0.05}, {"lisSkinsTopupFeeApplies", "Комиссия пополнения входит в закупку"}}},
                {"disclaimer", "Не налоговая консультация."}};
}

// The total leaves out grossProfit and costedCount, and the answer has no notes or disclaimer, so
// this also checks that a report lacking them is still accepted.
Json emptyYear() {
    return Json{{"year", 2024},
                {"months", Json::array()},
                {"totals", Json::array({Json{{"currency", "RUB"}, {"revenue", 0}, {"netProfit", 0}, {"count", 0}}})}};
}

// A request without the parameter gives an empty string, which equals none of the years the tests
// compare with.
QString yearOf(const test::RecordedRequest& r) { return r.queryValue(QStringLiteral("year")).value_or(QString()); }

}  // namespace

class TstTaxReportObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // Counts the report requests recorded for one year. The query is cut off before the path is
    // compared, and the comparison is of the whole path, so a CSV download is not counted as a
    // read.
    int reads(const QString& year) {
        int n = 0;
        for (const test::RecordedRequest& r : _f.server().requests())
            if (r.path.section(QLatin1Char('?'), 0, 0) == kTaxPath && yearOf(r) == year) ++n;
        return n;
    }
    // Dereferences the report, so call it only after a load has succeeded; while a year is being
    // read report() is null.
    static QStringList monthsShown(const TaxReportObject* o) {
        QStringList out;
        for (const TaxReportMonth& m : o->report()->months) out << m.month;
        return out;
    }
    // Presses the panel's main button and waits for the export to end. True means only that it
    // ended: a cancelled dialog and a refused download emit exported too, so the caller checks the
    // outcome itself.
    static bool exportedNow(TaxReportObject* o) {
        // The spy must exist before run(). The count is looked at first because wait() needs a new
        // emission and would time out if the export had already ended inside run(). The long limit
        // leaves room for the 20 MB file.
        QSignalSpy done(o, &TaxReportObject::exported);
        o->frame()->object().primary->run();
        return done.count() > 0 || done.wait(20000);
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() {
        // The pickers set by the tests capture locals by reference, and those are gone once the
        // test function returns, so the picker is cleared before the next test can reach it.
        FilePicker::setSavePickerForTests({});
        _f.down();
    }

    // Four sales, one of unknown cost: "~" before the net money of the figure and of the month,
    // the yellow note counting 3 of 4, the other currency's line, the gross profit, the notes.
    void yearShown() {
        _f.server().answerJson("GET", kTaxPath, fourSales());
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        // Nothing has been pressed yet: the very first request must already name the current year.
        QCOMPARE(yearOf(_f.server().requests().front()), QStringLiteral("2026"));
        const QList<ObjFigure> figures = o->frame()->object().figures;
        QCOMPARE(figures.size(), 3);
        QCOMPARE(figures[0].value, priceText(1250000, QStringLiteral("RUB")));
        // 3 of the 4 rouble sales are costed, so the net figure is marked; the revenue above and
        // the count below do not depend on cost and stay plain.
        QCOMPARE(figures[1].value, QStringLiteral("~") + priceText(207500, QStringLiteral("RUB")));
        QCOMPARE(figures[1].color, objtone::positive);
        QCOMPARE(figures[2].value, QStringLiteral("4"));
        QVERIFY(test::showsText(o.get(), taxU8("~ посчитано по 3 из 4 продаж: у остальных закупка неизвестна")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("tax-note")));
        // All 8 dollar sales are costed, so this line carries no "~" even though the rouble
        // figures do.
        QVERIFY(test::showsText(o.get(), taxU8("USD: выручка ") + priceText(182400, QStringLiteral("USD")) +
                                             taxU8(", прибыль ") + priceText(34400, QStringLiteral("USD")) +
                                             taxU8(", чистыми ") + priceText(25280, QStringLiteral("USD")) +
                                             taxU8(" · продаж 8")));
        QVERIFY(test::showsText(o.get(), taxU8("Прибыль до комиссий маркета: ") +
                                             priceText(270000, QStringLiteral("RUB")) + QLatin1Char('.')));
        QVERIFY(test::showsText(o.get(), taxU8("Не налоговая консультация.")));
        QVERIFY(test::showsText(o.get(), taxU8("Комиссия пополнения входит в закупку")));
        // A row's object name joins month and currency, which keeps rows of one month in two
        // currencies apart.
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("tax-2026-11-RUB"));
        QVERIFY(row);
        QCOMPARE(row->spec().title, taxU8("2026-11 · RUB"));
        // The row writes its money with moneyText, while the figures at the top use priceText; the
        // two are not interchangeable in these checks.
        QVERIFY(test::showsText(row, taxU8("чистыми ~") + moneyText(207500, QStringLiteral("RUB"))));
        QCOMPARE(o->frame()->object().primary->label, taxU8("Скачать CSV за 2026"));
        QVERIFY(o->frame()->object().primary->enabled());
    }

    // Russian takes the form from the last digit, except that 11 to 14 take the "many" form: 1 and
    // 21 share one word, 3 and 22 another, while 11 goes with 5 in spite of its final 1.
    void monthPlural_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1 << taxU8("1 продажа");
        QTest::newRow("3") << 3 << taxU8("3 продажи");
        QTest::newRow("5") << 5 << taxU8("5 продаж");
        QTest::newRow("11") << 11 << taxU8("11 продаж");
        QTest::newRow("21") << 21 << taxU8("21 продажа");
        QTest::newRow("22") << 22 << taxU8("22 продажи");
    }
    void monthPlural() {
        QFETCH(int, count);
        QFETCH(QString, words);
        Json answer = fourSales();
        // Count is passed as the costed number too, so the month has no unknown cost. The totals
        // still say 3 of 4, so the panel's own figure keeps its "~"; that is why the net text
        // below is looked for inside the row and not in the whole panel.
        answer["months"] = Json::array({taxMonth("2026-10", "RUB", count, count)});
        _f.server().answerJson("GET", kTaxPath, answer);
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("tax-2026-10-RUB"));
        // The detail label is checked here because the next line dereferences it.
        QVERIFY(row && row->detail());
        QCOMPARE(row->detail()->text(), words + taxU8(" · закупка ") + moneyText(980000, QStringLiteral("RUB")) +
                                            taxU8(" · комиссии ") + moneyText(62500, QStringLiteral("RUB")));
        // Every sale costed exactly: no mark.
        QVERIFY(test::showsText(row, taxU8("чистыми ") + moneyText(207500, QStringLiteral("RUB"))));
    }

    // A year without sales: the empty note and no CSV; the figures still stand on the total.
    void yearWithoutSales() {
        _f.server().answerJson("GET", kTaxPath, emptyYear());
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("tax-empty")));
        // The answer does hold a rouble total, but one of zero sales: that alone must not enable
        // the download.
        QVERIFY(!o->frame()->object().primary->enabled());
        QCOMPARE(o->frame()->object().figures.size(), 3);
        // Zero sales with no costed count is not a case of unknown cost, so the yellow note must
        // stay away.
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("tax-note")));
    }

    // This year and the two before; the same year asks nothing; another drops the report at once
    // and reads that year.
    void yearChips() {
        _f.server().answerJson("GET", kTaxPath, fourSales());
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        for (const char* y : {"2026", "2025", "2024"})
            QVERIFY(test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-") + QLatin1String(y)));
        QVERIFY(!test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-2023")));
        test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-2026"))->click();
        // The one read is the opening one; the press on the chosen year added none.
        QCOMPARE(reads(QStringLiteral("2026")), 1);
        QVERIFY(o->report());
        // The answer is swapped before the press, since the 2024 request goes out because of it.
        _f.server().answerJson("GET", kTaxPath, emptyYear());
        QSignalSpy loaded(o.get(), &TaxReportObject::loaded);
        test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-2024"))->click();
        // Checked without returning to the event loop: the old report must go within the click
        // itself, so 2026 figures never stand under the 2024 chip.
        QVERIFY(!o->report());
        QVERIFY(test::showsText(o.get(), taxU8("Считаю год…")));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(reads(QStringLiteral("2024")), 1);
        // Counted again after a full round trip, which would also reveal a 2026 request that left
        // only after the first count.
        QCOMPARE(reads(QStringLiteral("2026")), 1);
        QCOMPARE(o->year(), 2024);
        QCOMPARE(o->frame()->object().primary->label, taxU8("Скачать CSV за 2024"));
    }

    // Switched on while the first switch's answer is on its way: that answer comes first and is
    // dropped; only the newest year's answer is shown.
    void olderAnswerDropped() {
        _f.server().answerJson("GET", kTaxPath, fourSales());
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        // The handler tells the years apart by the query and gives each its own month, so the
        // month shown reveals whose answer was taken. The delays, 50 against 400, bring the 2025
        // answer in while 2024 is still awaited.
        _f.server().on("GET", kTaxPath, [](const test::RecordedRequest& r) {
            Json answer = fourSales();
            answer["months"] = Json::array({taxMonth(yearOf(r) == QLatin1String("2025") ? "2025-03" : "2024-07", "RUB", 2, 2)});
            return test::Reply::json(answer).after(yearOf(r) == QLatin1String("2025") ? 50 : 400);
        });
        QSignalSpy loaded(o.get(), &TaxReportObject::loaded);
        // Both calls run with no event loop between them, so the second switch surely happens
        // before the first answer can be handled.
        o->chooseYear(2025);
        o->chooseYear(2024);
        QVERIFY(loaded.wait(10000));
        // One emission for two requests: a dropped answer must not announce itself as loaded. The
        // read count below shows that 2025 really was asked, so there was an answer to drop.
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(reads(QStringLiteral("2025")), 1);
        QCOMPARE(monthsShown(o.get()), QStringList{QStringLiteral("2024-07")});
        // The busy state must end with the newest answer and not be left on by the dropped one.
        QVERIFY(!o->busy());
    }

    // A failed first read: the error row with its retry, no CSV; a failed refresh keeps the report.
    void failedReads() {
        _f.server().answerJson("GET", kTaxPath, Json{{"message", "Отчёт сейчас не собрать"}}, 503);
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), taxU8("Отчёт сейчас не собрать")));
        QVERIFY(!o->frame()->object().primary->enabled());
        // The good answer is put in place before the retry is pressed, as the press sends the
        // request at once.
        _f.server().answerJson("GET", kTaxPath, fourSales());
        QSignalSpy loaded(o.get(), &TaxReportObject::loaded);
        // This is only a starting value; the loop picks the button by its words, and the check
        // after it fails if none had them.
        auto* retry = test::shownChild<QAbstractButton>(o.get(), QString());
        for (QAbstractButton* b : test::shownChildren<QAbstractButton>(o.get(), QString()))
            if (b->text() == taxU8("Ещё раз")) retry = b;
        QVERIFY(retry && retry->text() == taxU8("Ещё раз"));
        retry->click();
        QVERIFY(loaded.wait(10000));
        QVERIFY(o->report());
        _f.server().answerJson("GET", kTaxPath, Json{{"message", "Отчёт сейчас не собрать"}}, 503);
        o->frame()->object().onRefresh();
        // The failed refresh emits loaded as well, so the signal means that a read ended, not that
        // it succeeded. The same spy can be reused because wait() looks for a further emission.
        QVERIFY(loaded.wait(10000));
        QVERIFY(o->report());
        // Error and report are held side by side: the failure is recorded while the earlier rows
        // stay on show.
        QCOMPARE(o->error(), std::optional<QString>(taxU8("Отчёт сейчас не собрать")));
        QVERIFY(test::shownChild<ObjRow>(o.get(), QStringLiteral("tax-2026-11-RUB")));
    }

    // The year's CSV is saved byte for byte as the server sent it (a large one too), named by the
    // year, under the dialog's title; the button says it is saving meanwhile.
    void csvSavedUnchanged_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("size");
        // Size 0 adds no rows, leaving just the opening bytes; the other case repeats one row
        // until the file reaches 20 MB.
        QTest::newRow("this year") << 2026 << 0;
        QTest::newRow("2025, 20 MB") << 2025 << 20 * 1024 * 1024;
    }
    void csvSavedUnchanged() {
        QFETCH(int, year);
        QFETCH(int, size);
        // The content is chosen to break if it is handled as text: FF FE is not valid UTF-8 and
        // would not survive decoding, the leading byte order mark could be stripped, and the CRLF
        // line ends could be converted.
        QByteArray csv("\xEF\xBB\xBF\xD0\x9C\xD0\xB5\xD1\x81\xD1\x8F\xD1\x86;Sales\r\n2025-03;RUB;\xFF\xFE;1\r\n");
        while (csv.size() < size) csv += "2025-03;RUB;14;21040,00;17940,00;1052,00;2048,00\r\n";
        _f.server().answerJson("GET", kTaxPath, fourSales());
        _f.server().answer("GET", kTaxCsvPath, test::Reply::raw(csv, 200, "text/csv"));
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("chosen.csv"));
        QString title, proposed, labelMeanwhile;
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        // The picker may be called from a coroutine after the panel is gone, so it looks at the
        // panel through a guarded pointer.
        QPointer<TaxReportObject> watched(o.get());
        // The label is read inside the picker because that is a moment when the export is surely
        // under way; by the time exported arrives the button has its usual words again.
        FilePicker::setSavePickerForTests([&](QString t, QString offered) -> QCoro::Task<std::optional<QString>> {
            title = t;
            proposed = offered;
            if (watched) labelMeanwhile = watched->frame()->object().primary->label;
            co_return target;
        });
        // The panel opens on 2026, and choosing the year already shown reads nothing, so waiting
        // for loaded there would time out.
        if (year != 2026) {
            QSignalSpy loaded(o.get(), &TaxReportObject::loaded);
            o->chooseYear(year);
            QVERIFY(loaded.wait(10000));
        }
        // Saving redraws the panel: the month rows, whose figures stay, keep their widgets.
        const QPointer<ObjRow> month = test::shownChild<ObjRow>(o.get(), QStringLiteral("tax-2026-11-RUB"));
        // The fake answers fourSales() for whichever year is asked, so the 2026-11 row is there in
        // the 2025 case too.
        QVERIFY(month);
        QVERIFY(exportedNow(o.get()));
        // The guarded pointer turns null if the row is deleted, so a new row that happened to get
        // the old address could not pass for the same widget.
        QCOMPARE(test::shownChild<ObjRow>(o.get(), QStringLiteral("tax-2026-11-RUB")), month.data());
        const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", kTaxCsvPath);
        QVERIFY(asked);
        // The download must follow the chosen chip, not the current year.
        QCOMPARE(yearOf(*asked), QString::number(year));
        QCOMPARE(title, taxU8("Сохранить налоговый отчёт"));
        QCOMPARE(proposed, QStringLiteral("tax-report-%1.csv").arg(year));
        QCOMPARE(labelMeanwhile, taxU8("Сохраняю…"));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll() == csv);
        // The notice may come a little after exported, hence the retrying comparison.
        QTRY_COMPARE(Notices::currentText(), taxU8("Отчёт сохранён"));
        QVERIFY(!o->exporting());
        QVERIFY(o->frame()->object().primary->enabled());
    }

    // A cancelled dialog says nothing; a refused file says why.
    void csvNotSaved_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("cancelled") << 200 << QString();
        QTest::newRow("refused") << 500 << taxU8("Ошибка на сервере (500) — повторите через минуту");
    }
    void csvNotSaved() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        _f.server().answerJson("GET", kTaxPath, fourSales());
        if (status == 200) _f.server().answer("GET", kTaxCsvPath, test::Reply::raw("a;b\r\n", 200, "text/csv"));
        else _f.server().answerJson("GET", kTaxCsvPath, Json{{"message", notice.toStdString()}}, status);
        bool asked = false;
        FilePicker::setSavePickerForTests([&](QString, QString) -> QCoro::Task<std::optional<QString>> {
            asked = true;
            co_return std::nullopt;
        });
        auto o = _f.shown<TaxReportObject>();
        QVERIFY(o);
        // Takes away a notice left by an earlier test; without this the empty text expected after
        // a cancelled dialog would prove nothing.
        Notices::hide();
        QVERIFY(exportedNow(o.get()));
        // The file is fetched before the dialog opens: a refused download never asks where to
        // save, while the cancelled case must have asked.
        QCOMPARE(asked, status == 200);
        if (notice.isEmpty()) QCOMPARE(Notices::currentText(), QString());
        else QTRY_COMPARE(Notices::currentText(), notice);
        // Both ways out have to release the exporting state, or the panel would stay at saving.
        QVERIFY(!o->exporting());
    }

    // The demo answers each year chip (the bot began selling in September 2026: the years before
    // are empty) and the CSV of the year it has sales in.
    void demoAnswersEveryYear_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("sales");
        QTest::newRow("2026") << 2026 << true;
        QTest::newRow("2025") << 2025 << false;
        QTest::newRow("2024") << 2024 << false;
    }
    void demoAnswersEveryYear() {
        QFETCH(int, year);
        QFETCH(bool, sales);
        auto demo = test::demoClient(_f.server().baseUrl());
        const auto out = test::settle(demo->getTaxReport(year));
        if (!out.ok()) QFAIL(qPrintable(test::failureSaid(out)));
        QCOMPARE(!out.value->months.empty(), sales);
        // The disclaimer is required for the empty years as well, not just where there are sales.
        QCOMPARE(!out.value->disclaimer.isEmpty(), true);
        if (sales) {
            const auto csv = test::settle(demo->exportTaxReportCsv(year));
            // The demo's CSV starts directly with its header word, with no byte order mark before
            // it.
            QVERIFY(csv.ok() && csv.value->startsWith(QByteArray("Месяц;")));
        }
    }

    // The tax report's window shows its classic screen.
    void windowShowsTheScreen() {
        _f.server().answerJson("GET", kTaxPath, fourSales());
        std::unique_ptr<DeferredSection> window(taxReportSection(*openerContext()));
        // The section builds its content later, so the check retries until there is a widget and
        // it is the classic screen.
        QTRY_VERIFY(window->content() && qobject_cast<TaxReportScreen*>(window->content()));
    }

    // In a conversation that takes questions, the menu asks about this year's taxes; elsewhere
    // there is no such action.
    void askInConversation_data() {
        QTest::addColumn<bool>("canAsk");
        QTest::newRow("conversation") << true;
        QTest::newRow("no host") << false;
    }
    void askInConversation() {
        QFETCH(bool, canAsk);
        _f.server().answerJson("GET", kTaxPath, fourSales());
        QStringList asked;
        InlineServices services;
        // Leaving ask unset is what makes the "no host" case: the action depends on the host
        // offering the call. The callback writes to asked, which is declared before the host and
        // so outlives it.
        if (canAsk) services.ask = HostCall<const QString&>::of([&asked](const QString& q) { asked << q; });
        auto* o = new TaxReportObject;
        QSignalSpy loaded(o, &TaxReportObject::loaded);
        auto host = std::make_unique<InlineHost>(services, o);
        // The host has both a parent and a unique_ptr. That works because the pointer goes first,
        // at the end of the test, and a deleted child detaches itself from its parent.
        host->setParent(_f._host.get());
        host->show();
        QVERIFY(loaded.wait(10000));
        const QList<ObjAct> more = o->frame()->object().more;
        QCOMPARE(more.size(), canAsk ? 1 : 0);
        // Without the action the list is empty, and more[0] below would be out of range.
        if (!canAsk) return;
        QCOMPARE(more[0].label, taxU8("Спросить zirudorу"));
        QCOMPARE(more[0].hint, taxU8("Сколько платить и когда — оценка, не совет"));
        more[0].run();
        // The question names the year the report stands on, and one press asks exactly once.
        QCOMPARE(asked, QStringList{taxU8("налоги с моих продаж за 2026")});
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it, as the
// last line does.
QUANDREL_TEST(TstTaxReportObject);
#include "tst_tax_report_object.moc"
