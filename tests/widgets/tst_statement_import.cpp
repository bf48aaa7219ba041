#include <QtTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "async_test.h"
#include "fake_server.h"
#include "platform/file_picker.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/gates/statement_import.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

Json statementPayment(const char* clientId, const char* venue, const char* paidAt, bool added = false) {
    return Json{{"clientId", clientId}, {"venue", venue}, {"paidAt", paidAt}, {"rubMinor", 1000000},
                {"description", "Оплата LIS-SKINS.COM"}, {"alreadyAdded", added}, {"rateGuess", 91.5},
                {"usdCentsGuess", 10929}};
}

std::vector<StatementPayment> paymentsOf(const Json& list) {
    std::vector<StatementPayment> out;
    for (const Json& e : list) out.push_back(StatementPayment::fromJson(e));
    return out;
}

}  // namespace

class TstStatementImport final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    RestFixture _rest;
    std::unique_ptr<QWidget> _host;
    QTemporaryDir _dir;

    static QCheckBox* tick(const QWidget& w, int i) {
        return w.findChild<QCheckBox*>(QStringLiteral("statement-tick-%1").arg(i));
    }
    static TextField* dollars(const QWidget& w, int i) {
        return w.findChild<TextField*>(QStringLiteral("statement-usd-%1").arg(i));
    }
    static QString under(const QWidget& w, int i) {
        return w.findChild<ClampedText*>(QStringLiteral("statement-under-%1").arg(i))->text();
    }
    static KitButton* button(const QWidget& w) { return w.findChild<KitButton*>("statement-save"); }
    static void type(const QWidget& w, int i, const QString& text) {
        dollars(w, i)->edit()->setFocus();
        QTest::keyClicks(dollars(w, i)->edit(), text);
    }

    QString file(const char* name, const QByteArray& bytes) {
        const QString path = _dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("temporary file");
        f.write(bytes);
        return path;
    }
    static void pick(std::optional<QString> path) {
        FilePicker::setPickerForTests([path]() -> QCoro::Task<std::optional<QString>> { co_return path; });
    }

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        qputenv("TZ", "Europe/Moscow");
        tzset();
    }
    void cleanupTestCase() {
        qunsetenv("TZ");
        tzset();
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _rest.fresh();
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        _host = std::make_unique<QWidget>();
        _host->resize(900, 800);
        _host->show();
        OverlayHost::set(_host.get());
    }
    void cleanup() {
        FilePicker::setPickerForTests({});
        Notices::hide();
        OverlayHost::set(nullptr);
        _host.reset();
        _f.reset();
        _rest.done();
    }

    void dollarsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");  // -1: not typed
        QTest::newRow("comma") << "12,5" << qint64(1250);
        QTest::newRow("point") << "12.5" << qint64(1250);
        QTest::newRow("grouped with a space") << "1 250" << qint64(125000);
        QTest::newRow("grouped with a no-break space") << QString::fromUtf8("1\u00A0250,75") << qint64(125075);
        QTest::newRow("trimmed") << "  7 " << qint64(700);
        QTest::newRow("three decimals") << "0.005" << qint64(-1);
        QTest::newRow("below half a cent") << "0.004" << qint64(-1);
        QTest::newRow("zero") << "0" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("two points") << "1,2.5" << qint64(-1);
        QTest::newRow("infinite") << "inf" << qint64(-1);
        QTest::newRow("huge") << "1e300" << qint64(-1);
        QTest::newRow("beyond 2^53 cents") << "100000000000000" << qint64(-1);
        QTest::newRow("largest kept") << "10000000000000" << qint64(1000000000000000);
        QTest::newRow("past the largest") << "10000000000000.01" << qint64(-1);
        QTest::newRow("exponent") << "1e4" << qint64(-1);
        QTest::newRow("a comma group and a point") << "1,250.75" << qint64(-1);
    }
    void dollarsTyped() {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const auto read = StatementPaymentsSheet::parseCents(text);
        if (cents < 0) QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
        else QCOMPARE(read.value_or(-1), cents);
    }

    void paymentsReadLeniently() {
        const BankStatement s = BankStatement::fromJson(parseJson(
            R"({"payments":[3,"x",{"venue":"csfloat","paidAt":"not a time","rubMinor":"9"},{"clientId":"b","rubMinor":150099.9,"alreadyAdded":"true"}],"otherPayments":3.8})"));
        QCOMPARE(int(s.payments().size()), 2);
        QCOMPARE(s.otherPayments(), qint64(3));
        QCOMPARE(s.rowsRead(), QString("0"));
        const StatementPayment& a = s.payments()[0];
        QCOMPARE(StatementPaymentsSheet::venueLabel(a.venue()), QString("csfloat"));  // unknown code as it is
        QCOMPARE(StatementPaymentsSheet::dayText(a.paidAt()), QString("01.01.1970"));
        QCOMPARE(a.rubMinor(), qint64(0));
        QVERIFY(!a.rateGuess());
        const StatementPayment& b = s.payments()[1];
        QCOMPARE(b.venue(), QString("other"));
        QCOMPARE(StatementPaymentsSheet::venueLabel(b.venue()), QString("Другое"));
        QCOMPARE(b.rubMinor(), qint64(150099));
        QVERIFY(!b.alreadyAdded());
        QCOMPARE(BankStatement::fromJson(parseJson(R"({"payments":{},"rowsRead":17})")).rowsRead(), QString("17"));
    }

    void onlyAddedPaymentsLeaveNothingToDo() {
        const Json list = Json::array({statementPayment("a", "lis-skins", "2026-12-10T09:30:00Z", true),
                                       statementPayment("b", "waxpeer", "2026-12-11T09:30:00Z", true)});
        StatementPaymentsSheet sheet(_f->context(), paymentsOf(list), 0);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(tick(sheet, i)->isChecked());
            QVERIFY(!tick(sheet, i)->isEnabled());
            QCOMPARE(under(sheet, i), QString("уже добавлено"));
            QVERIFY(!dollars(sheet, i)->isVisibleTo(&sheet));
        }
        QVERIFY(!button(sheet)->isEnabled());
        QCOMPARE(button(sheet)->text(), QString("Отметьте платёж и впишите доллары"));
    }

    void otherPaymentsNote_data() {
        QTest::addColumn<qint64>("others");
        QTest::addColumn<bool>("told");
        QTest::newRow("0") << qint64(0) << false;
        QTest::newRow("3") << qint64(3) << true;
    }
    void otherPaymentsNote() {
        QFETCH(qint64, others);
        QFETCH(bool, told);
        StatementPaymentsSheet sheet(_f->context(), paymentsOf(Json::array({statementPayment("a", "tradeit", "2026-12-02T10:00:00Z")})), others);
        const QString note = sheet.findChild<QLabel*>("statement-note")->text();
        QCOMPARE(note.endsWith(QString(" Других платежей в выписке: 3 — они не показаны.")), told);
        QVERIFY(note.startsWith("Отметьте свои пополнения"));
    }

    void theButtonFollowsTicksAndDollars() {
        StatementPaymentsSheet sheet(_f->context(),
                                     paymentsOf(Json::array({statementPayment("a", "lis-skins", "2026-12-10T09:30:00Z"),
                                                             statementPayment("b", "tradeit", "2026-12-02T10:00:00Z")})),
                                     0);
        sheet.resize(540, 700);
        sheet.show();
        QVERIFY(!dollars(sheet, 0)->isVisible());
        tick(sheet, 0)->click();
        QVERIFY(dollars(sheet, 0)->isVisible());
        QCOMPARE(sheet.findChild<QLabel*>("statement-guess-0")->text(), QString("≈ 109,29 $ по курсу 91,50 — проверьте"));
        QVERIFY(dollars(sheet, 0)->text().isEmpty());  // the guess is never filled in
        QCOMPARE(sheet.ready(), 0);
        type(sheet, 0, "109,3");
        QCOMPARE(button(sheet)->text(), QString("Добавить отмеченные (1)"));
        QVERIFY(button(sheet)->isEnabled());
        tick(sheet, 0)->click();  // unticked: typed but not counted
        QCOMPARE(sheet.ready(), 0);
        QVERIFY(!button(sheet)->isEnabled());
    }

    // One of three fails: the others are recorded and never sent again; the next press sends only
    // the failed one, and the sheet is done with the whole count.
    void aPartialSaveResendsOnlyTheRest() {
        const Json list = Json::array({statementPayment("a", "lis-skins", "2026-12-10T09:30:00Z"),
                                       statementPayment("b", "tradeit", "2026-12-02T10:00:00Z"),
                                       statementPayment("c", "waxpeer", "2026-12-03T10:00:00Z")});
        int bTries = 0;
        _rest.server->on("POST", "/accounts/venue-deposits", [&bTries](const RecordedRequest& r) {
            if (r.json().value("clientId", "") == "b" && bTries++ == 0)
                return Reply::json(Json{{"message", "Площадка не ответила"}}, 500);
            return Reply::json(Json{{"deposit", Json{{"id", "dep-1"}}}});
        });
        StatementPaymentsSheet sheet(_f->context(), paymentsOf(list), 0);
        sheet.resize(540, 800);
        sheet.show();
        QSignalSpy done(&sheet, &StatementPaymentsSheet::done);
        for (int i = 0; i < 3; ++i) {
            tick(sheet, i)->click();
            type(sheet, i, QStringLiteral("1%1,5").arg(i));
        }
        QCOMPARE(button(sheet)->text(), QString("Добавить отмеченные (3)"));
        QTest::mouseClick(button(sheet), Qt::LeftButton);
        QTRY_VERIFY(!sheet.saving());
        QCOMPARE(done.count(), 0);  // stays open
        QCOMPARE(sheet.recorded(), 2);
        QCOMPARE(sheet.error().value_or(""), QString("Tradeit 02.12.2026: Площадка не ответила"));
        QVERIFY(sheet.findChild<QLabel*>("statement-error")->isVisible());
        QCOMPARE(under(sheet, 0), QString("уже добавлено"));
        QCOMPARE(under(sheet, 2), QString("уже добавлено"));
        QVERIFY(!tick(sheet, 0)->isEnabled() && tick(sheet, 0)->isChecked());
        QVERIFY(tick(sheet, 1)->isEnabled() && tick(sheet, 1)->isChecked());
        QCOMPARE(button(sheet)->text(), QString("Добавить отмеченные (1)"));

        QTest::mouseClick(button(sheet), Qt::LeftButton);
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toInt(), 3);
        QStringList sent;
        Json first;
        for (const auto& r : _rest.server->requests()) {
            if (r.path != "/accounts/venue-deposits") continue;
            if (first.is_null()) first = r.json();
            sent << QString::fromStdString(r.json().value("clientId", ""));
        }
        QCOMPARE(sent, (QStringList{"a", "b", "c", "b"}));
        QCOMPARE(first.value("usdCents", 0), 1050);
        QCOMPARE(first.value("rubMinor", 0), 1000000);
        QCOMPARE(first.value("venue", ""), std::string("lis-skins"));
        QCOMPARE(first.value("note", ""), std::string("из выписки банка"));
        QCOMPARE(first.value("paidAt", ""), std::string("2026-12-10T09:30:00.000Z"));
    }

    void badFilesGiveANoticeAndZero_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice");
        QTest::newRow("missing") << "missing" << "Не удалось прочитать файл выписки — выберите другой файл";
        QTest::newRow("empty") << "empty" << "Не удалось прочитать файл выписки — выберите другой файл";
        QTest::newRow("a folder") << "folder" << "Не удалось прочитать файл выписки — выберите другой файл";
        QTest::newRow("oversized") << "big" << "Файл выписки больше 16 МБ — выгрузите выписку за меньший срок";
    }
    void badFilesGiveANoticeAndZero() {
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        QString path;
        if (kind == "missing") path = _dir.filePath("none.csv");
        else if (kind == "empty") path = file("empty.csv", {});
        else if (kind == "folder") path = _dir.path();
        else {
            path = file("big.csv", "x");
            QFile f(path);
            QVERIFY(f.resize(kStatementMaxBytes + 1));  // sparse: nothing real is written
        }
        pick(path);
        const auto out = settle(importBankStatement(_f->context(), _host.get()));
        QVERIFY(out.ok());
        QCOMPARE(*out.value, 0);
        QCOMPARE(Notices::currentText(), notice);
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }

    void uploadOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << 400 << QByteArray(R"({"message":"Формат выписки не распознан"})")
                                 << "Формат выписки не распознан";
        QTest::newRow("nothing found")
            << 200 << QByteArray(R"({"payments":[],"rowsRead":42})")
            << "В выписке нет платежей площадкам (прочитано операций: 42). Узнаём lis-skins, tradeit, waxpeer, avan и "
               "Aim Market по описанию платежа.";
    }
    void uploadOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        _rest.server->answer("POST", "/accounts/venue-deposits/statement", Reply::raw(answer, status, "application/json"));
        pick(file("s.csv", "date;amount\n2026-12-10;-10000\n"));
        const auto out = settle(importBankStatement(_f->context(), _host.get()));
        QVERIFY(out.ok());
        QCOMPARE(*out.value, 0);
        QCOMPARE(Notices::currentText(), notice);
        QTRY_COMPARE(_rest.server->count("POST", "/accounts/venue-deposits/statement"), 1);
        RecordedRequest sent;
        for (const auto& r : _rest.server->requests())
            if (r.path == "/accounts/venue-deposits/statement") sent = r;
        QCOMPARE(sent.body, QByteArray("date;amount\n2026-12-10;-10000\n"));
        QCOMPARE(sent.header("content-type").value_or(""), QByteArray("application/octet-stream"));
        QCOMPARE(sent.header("content-length").value_or(""), QByteArray::number(sent.body.size()));
    }

    void cancelledPickSendsNothing() {
        pick(std::nullopt);
        const auto out = settle(importBankStatement(_f->context(), _host.get()));
        QCOMPARE(out.value.value_or(-1), 0);
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }

    // Closing the sheet after a partial save gives what was recorded, not 0.
    void closingAfterAPartialSaveGivesTheRecorded() {
        const Json list = Json::array({statementPayment("a", "lis-skins", "2026-12-10T09:30:00Z"),
                                       statementPayment("b", "avan", "2026-12-02T10:00:00Z")});
        _rest.server->answerJson("POST", "/accounts/venue-deposits/statement", Json{{"payments", list}, {"otherPayments", 2}});
        _rest.server->on("POST", "/accounts/venue-deposits", [](const RecordedRequest& r) {
            if (r.json().value("clientId", "") == "b") return Reply::json(Json{{"message", "Сбой"}}, 500);
            return Reply::json(Json::object());
        });
        pick(file("s.csv", "rows"));
        const auto out = start(importBankStatement(_f->context(), _host.get()));
        StatementPaymentsSheet* sheet = nullptr;
        QTRY_VERIFY((sheet = _host->findChild<StatementPaymentsSheet*>()) && sheet->isVisible());
        for (int i = 0; i < 2; ++i) {
            tick(*sheet, i)->click();
            type(*sheet, i, "100");
        }
        QTest::mouseClick(button(*sheet), Qt::LeftButton);
        QTRY_VERIFY(sheet->error());
        QVERIFY(!out->done);
        auto* modal = qobject_cast<ModalSheet*>(sheet->parentWidget());
        QVERIFY(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
        QTRY_VERIFY(out->done);
        QCOMPARE(out->value.value_or(-1), 1);
    }
};

QUANDREL_TEST(TstStatementImport);
#include "tst_statement_import.moc"
