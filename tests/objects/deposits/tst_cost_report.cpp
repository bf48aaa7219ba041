// The accountant's purchase report: the period it opens with and how the range picker changes it,
// the totals lines from whatever the server answers, a failed total under the totals kept, and the
// CSV saved byte for byte only where the user chose.
#include <QTemporaryDir>
#include <QtTest>

#include "deposits_fixture.h"
#include "objects/deposits/cost_report.h"
#include "objects/framework/obj_pieces.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Replaces all occurrences of both marks, so a string given here can't hold "·" or "␣" for their
// own sake. "12·345,50␣₽" comes out with U+202F after the 12 and U+00A0 before the sign, and
// QCOMPARE then fails if the report uses an ordinary space in either place.
QString crU8(const char* text) {
    // The tables write U+202F between thousands as "·" and U+00A0 before the sign as "␣".
    QString s = QString::fromUtf8(text);
    s.replace(QStringLiteral("·"), QString(QChar(0x202F)));
    s.replace(QStringLiteral("␣"), QString(QChar(0x00A0)));
    return s;
}

// The text of each shown line of the report, by its key.
QMap<QString, QString> crLines(const CostReport& r) {
    // A line that is not shown has no entry, so comparing the whole map also proves that no other
    // listed line is up. Each listed line must contain a label named "obj-note", because the
    // result of findChild is used without a check.
    QMap<QString, QString> out;
    // A key missing here is invisible to the tests that read this map, so a new report line has to
    // be added to the list.
    for (const char* key : {"cost-period", "cost-purchases", "cost-usd", "cost-cbr", "cost-exact", "cost-deposits",
                            "cost-truncated", "cost-error"}) {
        if (auto* w = test::shownChild<QWidget>(&r, QString::fromLatin1(key)))
            out.insert(QString::fromLatin1(key), w->findChild<QLabel*>(QStringLiteral("obj-note"))->text());
    }
    return out;
}

}  // namespace

// Qt Test runs init and cleanup around each data row as well as each plain test, so every row
// starts with a freshly raised fixture. The report is a local of the test and is destroyed before
// cleanup takes the fixture down.
class TstCostReport final : public QObject {
    Q_OBJECT
    test::DepositPanels _f;
    // Set by the callback handed to the report and reset by open(), so it speaks only for the
    // report opened last.
    bool _closed = false;

    // The caller owns the report. It has to be shown, since crLines and the button lookups see
    // only shown children.
    std::unique_ptr<CostReport> open() {
        _closed = false;
        auto r = std::make_unique<CostReport>([this] { _closed = true; });
        r->resize(700, 600);
        r->show();
        return r;
    }
    // Works for a refused answer too, as the 503 in failureAndPeriod relies on the same signal.
    // The spy exists before the click so the signal can't slip past it. A failed QVERIFY here
    // returns from this helper only: the calling test is marked failed but runs on.
    void showTotals(CostReport& r) {
        QSignalSpy shown(&r, &CostReport::shown);
        test::shownChild<ObjButton>(&r, QStringLiteral("cost-show"))->click();
        QVERIFY(shown.wait());
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() {
        // The picker set by csv() refers to locals of that test, so it has to go before anything
        // else could call it. Cleanup also runs when a check has ended the test early.
        FilePicker::setSavePickerForTests({});
        _f.down();
    }

    // The last 30 calendar days, nothing fetched until asked; "Закрыть" hands back.
    void opensOnTheLastThirtyDays() {
        const auto r = open();
        // Both ends count: 16 to 30 November is 15 days and 1 to 15 December another 15, with
        // today fixed at 15 December.
        QCOMPARE(r->from(), QDate(2026, 11, 16));
        QCOMPARE(r->to(), QDate(2026, 12, 15));
        QCOMPARE(crLines(*r), (QMap<QString, QString>{{"cost-period", crU8("Период: 16.11.2026 — 15.12.2026")}}));
        QCOMPARE(r->fileName(), QStringLiteral("cost-report-2026-11-16-2026-12-15.csv"));
        QCOMPARE(_f.server().count("GET", "/accounts/cost-report"), 0);
        test::shownChild<ObjButton>(r.get(), QStringLiteral("cost-close"))->click();
        QVERIFY(_closed);
    }

    void totals_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("lines");  // key=text, in the order shown
        // Amounts arrive in hundredths: 1234550 reads 12 345,50. Whole rubles drop the decimals
        // (925000 reads 9 250), while dollars keep them (10000 reads 100,00).
        QTest::newRow("every line")
            << R"({"totals":{"purchases":12,"rubMinor":1234550,"withUsd":3,"usdCents":10000,"rubOfUsdRowsMinor":925000,
                  "rubAtCbrMinor":900000,"exact":2,"depositsRubMinor":1850000,"depositsUsdCents":20000},"truncated":true})"
            << QStringList{crU8("cost-purchases=Закупок: 12, на 12·345,50␣₽"),
                           crU8("cost-usd=Из них в долларах: 3 на 100,00 $ = 9·250␣₽"),
                           crU8("cost-cbr=По курсу ЦБ те же: 9·000␣₽"), crU8("cost-exact=Точно по вашим пополнениям: 2"),
                           crU8("cost-deposits=Пополнения за период: 18·500␣₽ → 200,00 $"),
                           crU8("cost-truncated=Показаны первые 100 000 закупок — сузьте период.")};
        // The purchases and exact lines stay at zero; the others disappear when their numbers are
        // absent.
        QTest::newRow("no totals") << R"({})"
                                   << QStringList{crU8("cost-purchases=Закупок: 0, на 0␣₽"),
                                                  crU8("cost-exact=Точно по вашим пополнениям: 0")};
        // An array in place of the totals reads as no totals, and the string "yes" does not count
        // as true, so no truncated line appears.
        QTest::newRow("totals that are no object") << R"({"totals":[1,2],"truncated":"yes"})"
                                                   << QStringList{crU8("cost-purchases=Закупок: 0, на 0␣₽"),
                                                                  crU8("cost-exact=Точно по вашим пополнениям: 0")};
        // With withUsd at 0 both the dollar line and the bank rate line are hidden, even though
        // rubAtCbrMinor carries 900.
        QTest::newRow("no dollars, a bank rate") << R"({"totals":{"purchases":1,"rubMinor":5050,"withUsd":0,"rubAtCbrMinor":900}})"
                                                 << QStringList{crU8("cost-purchases=Закупок: 1, на 50,50␣₽"),
                                                                crU8("cost-exact=Точно по вашим пополнениям: 0")};
        // 4.9 is cut to 4, not rounded. 18446744073709551616 is 2^64, one past the largest
        // unsigned 64-bit value, and it reads as 0, as does 1e40, instead of wrapping or sticking
        // at a limit. The string "3" is not taken as a number, so the dollar line stays hidden.
        QTest::newRow("fractions and numbers past 64 bits")
            << R"({"totals":{"purchases":4.9,"rubMinor":18446744073709551616,"exact":1e40,"withUsd":"3"}})"
            << QStringList{crU8("cost-purchases=Закупок: 4, на 0␣₽"), crU8("cost-exact=Точно по вашим пополнениям: 0")};
    }
    void totals() {
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        _f.server().answerJson("GET", "/accounts/cost-report", Json::parse(answer.toStdString()));
        const auto r = open();
        showTotals(*r);
        const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", "/accounts/cost-report");
        QCOMPARE(asked->queryValue(QStringLiteral("from")), std::optional<QString>(QStringLiteral("2026-11-16")));
        QCOMPARE(asked->queryValue(QStringLiteral("to")), std::optional<QString>(QStringLiteral("2026-12-15")));
        QMap<QString, QString> shown = crLines(*r);
        // The period line is up in each row and is not part of the expected lines.
        shown.remove(QStringLiteral("cost-period"));
        QStringList got;
        // QMap iterates by sorted key, which would put cost-cbr ahead of cost-purchases; walking
        // this list gives the order the rows are written in.
        for (const char* key : {"cost-purchases", "cost-usd", "cost-cbr", "cost-exact", "cost-deposits", "cost-truncated"})
            if (shown.contains(QLatin1String(key))) got << QLatin1String(key) + QLatin1Char('=') + shown.value(QLatin1String(key));
        QCOMPARE(got, lines);
    }

    // A failed total keeps the totals shown under the error; a new period drops the totals, not
    // the error.
    void failureAndPeriod() {
        // The replies are used up in order: the first showTotals gets the 7 purchases, the second
        // the 503.
        _f.server().answerSequence("GET", "/accounts/cost-report",
                                   {test::Reply::json(Json{{"totals", Json{{"purchases", 7}}}}),
                                    test::Reply::json(Json{{"message", "Отчёт занят"}}, 503)});
        const auto r = open();
        showTotals(*r);
        QVERIFY(r->report());
        showTotals(*r);
        QCOMPARE(r->report()->purchases, 7);
        QCOMPARE(crLines(*r).value(QStringLiteral("cost-error")), crU8("Отчёт занят"));
        QVERIFY(crLines(*r).contains(QStringLiteral("cost-purchases")));

        QSignalSpy chosen(r.get(), &CostReport::periodChosen);
        test::shownChild<ObjButton>(r.get(), QStringLiteral("cost-period-change"))->click();
        auto* card = test::pickerUp<RangePickerCard>();
        QVERIFY(card);
        QCOMPARE(card->range(), (DayRange{QDate(2026, 11, 16), QDate(2026, 12, 15)}));
        // The latest day on offer is today by the fixed objects' clock, not by the machine's.
        QCOMPARE(card->calendar()->maximumDate(), QDate(2026, 12, 15));
        QCOMPARE(card->calendar()->minimumDate(), QDate(2020, 1, 1));
        // The first click starts a range and the second ends it, so the same date twice makes a
        // range of one day.
        Q_EMIT card->calendar()->clicked(QDate(2026, 12, 3));
        Q_EMIT card->calendar()->clicked(QDate(2026, 12, 3));
        test::endPick(card, true);
        QVERIFY(chosen.wait());
        QVERIFY(!r->report());
        QVERIFY(!crLines(*r).contains(QStringLiteral("cost-purchases")));
        QCOMPARE(crLines(*r).value(QStringLiteral("cost-error")), crU8("Отчёт занят"));
        QCOMPARE(crLines(*r).value(QStringLiteral("cost-period")), crU8("Период: 03.12.2026 — 03.12.2026"));
        // One day: the same date twice, in the query and in the file name.
        QCOMPARE(r->fileName(), QStringLiteral("cost-report-2026-12-03-2026-12-03.csv"));
        // An empty object is still a successful answer, and that success is what clears the error
        // left by the 503.
        _f.server().answerJson("GET", "/accounts/cost-report", Json::object());
        showTotals(*r);
        const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", "/accounts/cost-report");
        QCOMPARE(asked->queryValue(QStringLiteral("from")), std::optional<QString>(QStringLiteral("2026-12-03")));
        QCOMPARE(asked->queryValue(QStringLiteral("to")), std::optional<QString>(QStringLiteral("2026-12-03")));
        QVERIFY(!r->error());
    }

    // periodChosen also fires on a cancel, so it marks the end of the picking and not a change.
    // The single click on 3 January leaves a half-made range, which must alter neither the period
    // nor the totals.
    void pickerDismissed() {
        _f.server().answerJson("GET", "/accounts/cost-report", Json{{"totals", Json{{"purchases", 2}}}});
        const auto r = open();
        showTotals(*r);
        QSignalSpy chosen(r.get(), &CostReport::periodChosen);
        test::shownChild<ObjButton>(r.get(), QStringLiteral("cost-period-change"))->click();
        auto* card = test::pickerUp<RangePickerCard>();
        QVERIFY(card);
        Q_EMIT card->calendar()->clicked(QDate(2026, 1, 3));
        test::endPick(card, false);
        QVERIFY(chosen.wait());
        QCOMPARE(r->from(), QDate(2026, 11, 16));
        QVERIFY(r->report());
    }

    // The server's bytes land as they are where the user chose; a cancel writes and says nothing;
    // a failure is a notice that leaves the report's error alone.
    void csv_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("chooses");
        // Empty for the cancelled row, where the notice text is compared whole and so must be
        // empty too.
        QTest::addColumn<QString>("notice");  // a failure's: how it begins
        QTest::newRow("saved") << 200 << true << crU8("Отчёт сохранён");
        QTest::newRow("cancelled") << 200 << false << QString();
        QTest::newRow("refused") << 409 << true << crU8("Данные изменились (409)");
    }
    void csv() {
        QFETCH(int, status);
        QFETCH(bool, chooses);
        QFETCH(QString, notice);
        // CRLF and bare LF are mixed and a byte order mark sits mid-file, so a save that went
        // through text conversion or tidied line ends would probably change the bytes. The array's
        // size counts the closing null, hence the minus one below.
        static constexpr char kCrCsv[] = "date;usd;rate;rub\r\n2026-12-01;10,00;92,5;925,00\r\n\xEF\xBB\xBF;\"x\"\n";
        const QByteArray bytes(kCrCsv, sizeof(kCrCsv) - 1);  // byte for byte, the mark inside included
        _f.server().answer("GET", "/accounts/cost-report",
                           status == 200 ? test::Reply::raw(bytes, 200, "text/csv")
                                         : test::Reply::json(Json{{"message", "Экспорт не удался"}}, status));
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("chosen.csv"));
        QString offered;
        // A coroutine can't have its return type deduced, so it is spelled out. The captures are
        // references, which hold because the test waits for exported before its locals go.
        FilePicker::setSavePickerForTests([&](QString, QString name) -> QCoro::Task<std::optional<QString>> {
            offered = name;
            if (!chooses) co_return std::nullopt;
            co_return target;
        });
        // The notice is shared state that outlives a row: one left from "saved" would break the
        // empty text expected by "cancelled".
        Notices::hide();
        const auto r = open();
        // Fires for a save, a cancel and a refusal alike, so one wait serves all three rows.
        QSignalSpy exported(r.get(), &CostReport::exported);
        test::shownChild<ObjButton>(r.get(), QStringLiteral("cost-csv"))->click();
        QVERIFY(exported.wait());
        // The CSV comes from the same path as the totals, and only the format value tells them
        // apart. The cancelled row passes here too, so the request is made even when no file gets
        // written.
        const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", "/accounts/cost-report");
        QCOMPARE(asked->queryValue(QStringLiteral("format")), std::optional<QString>(QStringLiteral("csv")));
        // A failure says the service's own text for it.
        if (status == 200) QCOMPARE(Notices::currentText(), notice);
        else QVERIFY2(Notices::currentText().startsWith(notice), qPrintable(Notices::currentText()));
        QVERIFY(!r->error());
        if (status != 200) return;
        QCOMPARE(offered, QStringLiteral("cost-report-2026-11-16-2026-12-15.csv"));
        QCOMPARE(QFile::exists(target), chooses);
        // Hidden files are counted so that a temporary file left beside the target, or after a
        // cancel, shows up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), chooses ? 1 : 0);
        if (!chooses) return;
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
    }

    // Presses while the totals or the file are on their way do nothing; the two do not wait on
    // each other.
    void pressesWhileBusy() {
        // The held reply keeps the request in flight until it is released by name, which gives the
        // checks below a steady busy state.
        _f.server().answer("GET", "/accounts/cost-report", test::Reply::json(Json::object()).held("report"));
        const auto r = open();
        QSignalSpy shown(r.get(), &CostReport::shown);
        test::shownChild<ObjButton>(r.get(), QStringLiteral("cost-show"))->click();
        QTRY_VERIFY(r->showing());
        QVERIFY(!test::shownChild<ObjButton>(r.get(), QStringLiteral("cost-show"))->reacts());
        // Calls the method directly, past the button that no longer reacts, so the report itself
        // has to ignore the repeat. The count of 1 at the end shows that no second request went
        // out.
        launch(r->showTotals());
        QVERIFY(test::shownChild<ObjButton>(r.get(), QStringLiteral("cost-csv"))->reacts());
        // The request must have reached the server before the release, or there would be nothing
        // to let go and the count returned would not be 1.
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("report")), 1);
        QCOMPARE(_f.server().release(QStringLiteral("report")), 1);
        QVERIFY(shown.wait());
        QTRY_COMPARE(_f.server().count("GET", "/accounts/cost-report"), 1);
        QVERIFY(!r->showing());
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output is included below it, where the
// full definition is already known.
QUANDREL_TEST(TstCostReport);
#include "tst_cost_report.moc"
