// The venue deposits ledger: rows read leniently, the figures and their colours, the rows as
// listed, the add form with its typed amounts, its rate and one client id per top-up, the paid-at
// pickers, and deletion only after a yes.
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "deposits_fixture.h"
#include "objects/deposits/cost_report.h"
#include "objects/deposits/deposits_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/object_confirm.h"
#include "platform/file_picker.h"
#include "platform/notices.h"
#include "widgets/gates/statement_import.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"
#include "platform/launcher.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

QString depU8(const char* text) { return QString::fromUtf8(text); }

// Keys in `extra` are written last, so they replace the defaults: deletion() passes a venue and
// turns "lis-skins" into "waxpeer". `extra` has to be an object, because the loop asks each entry
// for its key.
Json dpRow(const char* id, qint64 rub, qint64 usd, Json extra = Json::object()) {
    Json r{{"id", id}, {"venue", "lis-skins"}, {"paidAt", "2026-03-05T10:00:00Z"}, {"rubMinor", rub}, {"usdCents", usd}};
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// The expected day goes through the machine's local zone, so that the tests do not depend on where
// they run. 1970-01-01T00:00:00Z, for one, gives 31.12.1969 west of Greenwich and 01.01.1970 in
// UTC.
QString dpDay(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

// Rows are told apart by the "deposit-" prefix of their spec key, so an ObjRow with another kind
// of key does not enter the counts. The order is the one in which the widgets are found.
QList<ObjRow*> dpRows(const QWidget* root) {
    QList<ObjRow*> out;
    for (ObjRow* r : test::shownChildren<ObjRow>(root, QString()))
        if (r->spec().key.startsWith(QLatin1String("deposit-"))) out << r;
    return out;
}

// Looks a figure up by its label and returns the first match. An empty result means that the
// object does not show the figure, which figures() relies on for the average rate.
std::optional<ObjFigure> dpFigure(const DepositsObject& o, const char* label) {
    for (const ObjFigure& f : o.frame()->object().figures)
        if (f.label == QString::fromUtf8(label)) return f;
    return std::nullopt;
}

}  // namespace

// Qt Test runs init() and cleanup() around each data row, so the rows share no server answers. A
// test sets its answers first and calls open() after that, because open() returns only when the
// first read has ended or its wait has timed out.
class TstDepositsObject final : public QObject {
    Q_OBJECT
    test::DepositPanels _f;

    // Returns with the first read finished, whether it brought rows or an error. The spy is
    // attached after show(), so a read that is already over would never reach it; the check of
    // rows() and loadError() avoids waiting for a signal that has passed.
    std::unique_ptr<DepositsObject> open() {
        auto o = std::make_unique<DepositsObject>();
        o->resize(760, 1400);
        o->show();
        QSignalSpy loaded(o.get(), &DepositsObject::loaded);
        if (!o->rows() && !o->loadError()) loaded.wait();
        return o;
    }
    // The form is fetched after the views have settled, because formOpen() and form() do not
    // change together: formClosedAndOpened() sees the flag fall at once but has to wait for the
    // form itself to go.
    AddDepositForm* openForm(DepositsObject& o) {
        o.setFormOpen(true);
        test::settleViews();
        return o.form();
    }
    QLineEdit* edit(QWidget* root, const char* key) {
        return test::shownChild<QLineEdit>(root, QString::fromLatin1(key));
    }
    ObjButton* button(QWidget* root, const char* key) { return test::shownChild<ObjButton>(root, QString::fromLatin1(key)); }

private Q_SLOTS:
    void init() { _f.up(); }
    // The picker set by statementImport() is static and would outlive its test. Resetting it here
    // also covers a failed check, which leaves the test slot early but still runs cleanup().
    void cleanup() {
        FilePicker::setPickerForTests({});
        _f.down();
    }

    // `epoch` says whether paidAt falls back to the start of 1970 in UTC, and `hasRate` whether a
    // rate survives the reading.
    void readsRows_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<qint64>("rub");
        QTest::addColumn<qint64>("usd");
        QTest::addColumn<bool>("epoch");
        QTest::addColumn<bool>("hasRate");
        QTest::newRow("nothing") << "{}" << "other" << qint64(0) << qint64(0) << true << false;
        // Truncation differs from both other roundings here: 1234.9 gives 1234 and not 1235, and
        // -5.7 gives -5 where rounding down would give -6.
        QTest::newRow("fractions cut toward zero")
            << R"({"venue":"waxpeer","rubMinor":1234.9,"usdCents":-5.7,"paidAt":"2026-01-02T03:04:05Z","rate":91.5})"
            << "waxpeer" << qint64(1234) << qint64(-5) << false << true;
        // The first number is 2^64 - 1, which fits an unsigned 64-bit integer but not a qint64,
        // and the second is a double far outside the range. Both read as 0 instead of a wrapped or
        // undefined value.
        QTest::newRow("beyond 64 bits") << R"({"rubMinor":18446744073709551615,"usdCents":1e30})" << "other" << qint64(0)
                                        << qint64(0) << true << false;
        // A venue that is a string is kept even when it is unknown. Only the time falls back, and
        // the amounts beside it are still read.
        QTest::newRow("unknown venue kept, unreadable time")
            << R"({"venue":"csfloat","paidAt":"вчера","rubMinor":100,"usdCents":1})" << "csfloat" << qint64(100)
            << qint64(1) << true << false;
        // A value of the wrong JSON type is not converted: "100" in quotes gives 0 kopecks, "90"
        // gives no rate, and a numeric venue becomes "other" just as a missing one does.
        QTest::newRow("other kinds") << R"({"venue":7,"paidAt":17,"rubMinor":"100","rate":"90","id":5})" << "other"
                                     << qint64(0) << qint64(0) << true << false;
    }
    void readsRows() {
        QFETCH(QString, json);
        QFETCH(QString, venue);
        QFETCH(qint64, rub);
        QFETCH(qint64, usd);
        QFETCH(bool, epoch);
        QFETCH(bool, hasRate);
        const DepositRow r = DepositRow::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(r.venue, venue);
        QCOMPARE(r.rubMinor, rub);
        QCOMPARE(r.usdCents, usd);
        QCOMPARE(r.paidAt == QDateTime::fromSecsSinceEpoch(0, Qt::UTC), epoch);
        QCOMPARE(r.rate.has_value(), hasRate);
        // A numeric id may be read as "5" or dropped to an empty string; both are accepted. For
        // JSON without "id":5 the last clause holds, so the id is not judged there.
        QVERIFY(r.id.isEmpty() || r.id == QLatin1String("5") || !json.contains(QLatin1String("\"id\":5")));
    }

    // Each row gives the ledger and today's bank rate, then the texts expected from them. An empty
    // `average` means that the figure must be absent, and its colour is then not compared.
    void figures_data() {
        QTest::addColumn<QString>("deposits");
        QTest::addColumn<QString>("today");  // JSON of cbrToday
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("average");  // empty: not shown
        QTest::addColumn<uint>("averageColour");
        QTest::addColumn<QString>("hint");
        // Opaque ARGB values. The average is yellow when it lies above today's bank rate, and
        // green when it lies below or there is no rate to compare with.
        const uint yellow = 0xFFF2E35C, green = 0xFF45E89A;
        // 9 250 ₽ for 100 $ and 10 000 ₽ for 100 $: 96,25 on average.
        const QString two = R"([{"id":"a","rubMinor":925000,"usdCents":10000},{"id":"b","rubMinor":1000000,"usdCents":10000}])";
        // The average is total kopecks over total cents: 1 925 000 / 20 000 = 96.25, which is also
        // roubles per dollar since both sides are in hundredths. It exceeds 90, hence yellow. The
        // bank rate of 90 is padded to two decimals in the hint.
        QTest::newRow("above today's rate") << two << R"({"rate":90})" << depU8("19 250 ₽") << depU8("96,25 ₽") << yellow
                                            << depU8("курс ЦБ сегодня 90,00 ₽ за $");
        // The average of 96.25 is now under 97.123, so the colour turns green. The third decimal
        // of the bank rate is kept in the hint.
        QTest::newRow("below today's rate") << two << R"({"rate":97.123})" << depU8("19 250 ₽") << depU8("96,25 ₽")
                                            << green << depU8("курс ЦБ сегодня 97,123 ₽ за $");
        // A null answer for today leaves nothing to compare with: the average still shows, in
        // green, and the subtitle falls back to the general sentence.
        QTest::newRow("no rate today") << two << "null" << depU8("19 250 ₽") << depU8("96,25 ₽") << green
                                       << depU8("по каким курсам вы пополняли площадки");
        // The cents add up to 0, so there is no divisor and no average. The roubles still count:
        // 50 050 + 100 = 50 150 kopecks, shown as 501,50.
        QTest::newRow("only rows of 0 cents")
            << R"([{"id":"a","rubMinor":50050,"usdCents":0},{"id":"b","rubMinor":100,"usdCents":0}])" << R"({"rate":90})"
            << depU8("501,50 ₽") << QString() << 0u << depU8("курс ЦБ сегодня 90,00 ₽ за $");
    }
    void figures() {
        QFETCH(QString, deposits);
        QFETCH(QString, today);
        QFETCH(QString, paid);
        QFETCH(QString, average);
        QFETCH(uint, averageColour);
        QFETCH(QString, hint);
        _f.answerDeposits(Json::parse(deposits.toStdString()), Json::parse(today.toStdString()));
        const auto o = open();
        // The order matters, because the second replacement looks for what the first one leaves.
        // "19 250 ₽" first gets U+202F in both gaps, then the gap before the sign becomes U+00A0,
        // so thousands and currency end up with different spaces.
        paid.replace(QLatin1Char(' '), QChar(0x202F)).replace(QStringLiteral("\u202F₽"), QStringLiteral("\u00A0₽"));
        // Each data row holds two deposits, and those of 0 cents are counted like the others.
        QCOMPARE(dpFigure(*o, "Пополнений")->value, QStringLiteral("2"));
        QCOMPARE(dpFigure(*o, "Заплачено")->value, paid);
        QCOMPARE(dpFigure(*o, "Заплачено")->color, QRgb(0xFFF2E35C));
        const std::optional<ObjFigure> avg = dpFigure(*o, "Средний курс");
        QCOMPARE(avg.has_value(), !average.isEmpty());
        if (avg) {
            QCOMPARE(avg->value, average);
            QCOMPARE(avg->color, QRgb(averageColour));
        }
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()), hint);
    }

    // Huge amounts summed past 64 bits show no figure rather than a wrapped one.
    void hugeSum() {
        // Each amount fits a qint64, whose maximum is about 9.22e18, but the sum of 18e18 does
        // not. Signed overflow is undefined in C++, so the sum has to be checked before it is
        // made.
        _f.answerDeposits(Json::parse(R"([{"id":"a","rubMinor":9000000000000000000,"usdCents":1},
                                          {"id":"b","rubMinor":9000000000000000000,"usdCents":1}])"));
        const auto o = open();
        QCOMPARE(dpFigure(*o, "Заплачено")->value, QString::fromUtf8("—"));
    }

    // The expected titles use the local day from dpDay(), as the page does. An empty subtitle
    // stands for a spec without text.
    void rowTexts_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");  // empty: none
        QTest::addColumn<QString>("caption");
        const QString day = dpDay("2026-03-05T10:00:00Z");
        // The row's own rate is worked out from its amounts: 925 050 / 10 000 = 92.505, shown with
        // three decimals, while 88.5 is padded to 88,50. Rate, bank rate and note are joined in
        // that order.
        QTest::newRow("own rate, bank rate and note")
            << R"({"id":"r","venue":"tradeit","paidAt":"2026-03-05T10:00:00Z","rubMinor":925050,"usdCents":10000,"cbrRate":88.5,"note":"карта"})"
            << depU8("Tradeit · ") + day << depU8("курс 92,505 ₽ · ЦБ 88,50 · карта") << depU8("100,00 $");
        // Without cents nothing can be divided, and the server sent no rate either, so the
        // subtitle is left out altogether.
        QTest::newRow("no cents, no rate") << R"({"id":"r","venue":"avan","paidAt":"2026-03-05T10:00:00Z","rubMinor":100})"
                                           << depU8("Avan · ") + day << QString() << depU8("0,00 $");
        // With no cents to divide by, the server's rate is used, rounded to four decimals:
        // 95.1234567 becomes 95,1235. The empty note adds no separator, and the missing venue
        // takes the title of "other".
        QTest::newRow("the server's rate with no cents")
            << R"({"id":"r","paidAt":"2026-03-05T10:00:00Z","rubMinor":100,"rate":95.1234567,"note":""})"
            << depU8("Другое · ") + day << depU8("курс 95,1235 ₽") << depU8("0,00 $");
        // An unknown venue is shown under its raw name, and the unreadable time shows as the local
        // day of the epoch.
        QTest::newRow("unknown venue, unreadable time") << R"({"id":"r","venue":"csfloat","paidAt":"soon"})"
                                                        << depU8("csfloat · ") + dpDay("1970-01-01T00:00:00Z") << QString()
                                                        << depU8("0,00 $");
        // The roubles are missing and read as 0, but there are cents to divide by, so 0 / 1234
        // gives a shown rate of 0,00 and not an absent one.
        QTest::newRow("aim-market") << R"({"id":"r","venue":"aim-market","paidAt":"2026-03-05T10:00:00Z","usdCents":1234})"
                                    << depU8("Aim Market · ") + day << depU8("курс 0,00 ₽") << depU8("12,34 $");
    }
    void rowTexts() {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, caption);
        _f.answerDeposits(Json::array({Json::parse(row.toStdString())}));
        const auto o = open();
        const QList<ObjRow*> rows = dpRows(o.get());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]->spec().key, QStringLiteral("deposit-r"));
        QCOMPARE(rows[0]->spec().title, title);
        QCOMPARE(rows[0]->spec().text.value_or(QString()), subtitle);
        QVERIFY(test::showsText(rows[0], caption));
        // The row does not open.
        rows[0]->tap();
        QVERIFY(!rows[0]->isOpen());
    }

    // A note of a megabyte from the server shows as its first 200 characters.
    void hugeNote() {
        // The note is 1 048 576 characters long. With 0 cents and no rate the subtitle consists of
        // the note alone, so the expected text is exactly 200 letters and one ellipsis.
        _f.answerDeposits(Json::array({dpRow("r", 100, 0, Json{{"note", std::string(1 << 20, 'x')}})}));
        const auto o = open();
        const QList<ObjRow*> rows = dpRows(o.get());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]->spec().text.value_or(QString()), QString(200, QLatin1Char('x')) + QChar(0x2026));
    }

    // At most 60 rows are listed: 75 are cut to 60, exactly 60 stay whole, and a short list is not
    // touched.
    void listedRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("listed");
        QTest::newRow("75") << 75 << 60;
        QTest::newRow("60") << 60 << 60;
        QTest::newRow("3") << 3 << 3;
    }
    void listedRows() {
        QFETCH(int, count);
        QFETCH(int, listed);
        Json list = Json::array();
        // The temporary QByteArray lives until the end of the whole statement, so the pointer
        // stays valid while dpRow() copies the text into the JSON.
        for (int i = 0; i < count; ++i) list.push_back(dpRow(QByteArray::number(i).constData(), 900000, 10000));
        _f.answerDeposits(list);
        const auto o = open();
        QCOMPARE(dpRows(o.get()).size(), listed);
        // When the list is cut, the head of the server's answer is what remains: the row with id 0
        // comes first.
        QCOMPARE(dpRows(o.get()).first()->spec().key, QStringLiteral("deposit-0"));
        // The number shown is that of all deposits, not of the listed ones: 75 where only 60 rows
        // are on the page.
        QVERIFY(test::showsText(o.get(), QString::number(count)));
        QVERIFY(test::showsText(o.get(), depU8("Пополнения")));
    }

    void emptyAndBadLists_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty list") << R"({"deposits":[]})";
        QTest::newRow("no list") << R"({})";
        // Both keys are present but of the wrong type: a string for the list and a number for
        // today's rate. Neither may turn into an error.
        QTest::newRow("a list that is no list") << R"({"deposits":"many","cbrToday":5})";
        // Entries that are not objects are dropped. They do not become blank rows, although an
        // empty object would read as a row of defaults.
        QTest::newRow("entries that are no objects") << R"({"deposits":[1,"x",null]})";
    }
    void emptyAndBadLists() {
        QFETCH(QString, answer);
        // The whole answer is set here, not through answerDeposits(), because the "deposits" key
        // itself is missing or malformed in some rows.
        _f.server().answerJson("GET", "/accounts/venue-deposits", Json::parse(answer.toStdString()));
        const auto o = open();
        // rows() must hold a value and that value must be empty: an empty ledger that was read
        // differs from one that was not read yet, for which open() waits.
        QVERIFY(o->rows() && o->rows()->isEmpty());
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("deposits-empty")));
        QVERIFY(o->frame()->object().figures.isEmpty());
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()), depU8("по каким курсам вы пополняли площадки"));
    }

    // A first failure shows the error line with a retry; once rows are known a failure keeps them.
    void loadFailures() {
        // The replies are used up in order, one per read: open() gets the 503, the retry gets one
        // row, and the refresh gets the second 503.
        _f.server().answerSequence("GET", "/accounts/venue-deposits",
                                   {test::Reply::json(Json{{"message", "Сервер занят"}}, 503),
                                    test::Reply::json(Json{{"deposits", Json::array({dpRow("a", 100, 1)})}}),
                                    test::Reply::json(Json{{"message", "Сервер занят"}}, 503)});
        const auto o = open();
        QVERIFY(o->loadError());
        QVERIFY(test::showsPart(o.get(), depU8("Пополнения не прочитались: ")));
        QVERIFY(!test::showsText(o.get(), depU8("Читаю пополнения…")));
        QSignalSpy loaded(o.get(), &DepositsObject::loaded);
        auto* retry = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("inline-retry"));
        // Either way the same second read starts: by the retry button of the error line, or by the
        // page's refresh action when no such button is found.
        if (retry) retry->click();
        else o->frame()->object().onRefresh();
        QVERIFY(loaded.wait());
        QCOMPARE(dpRows(o.get()).size(), 1);
        o->frame()->object().onRefresh();
        // wait() needs a new emission during the wait, so the signal from the retry does not
        // satisfy this second call.
        QVERIFY(loaded.wait());
        // The failed refresh leaves the row in place, and the error line stays away because there
        // is something to show.
        QCOMPARE(dpRows(o.get()).size(), 1);
        QVERIFY(!test::showsPart(o.get(), depU8("Пополнения не прочитались")));
    }

    // The primary action toggles the form and its label follows the state, whereas the report
    // action below only opens.
    void primaryAndMore() {
        _f.answerDeposits(Json::array());
        const auto o = open();
        QCOMPARE(o->frame()->object().primary->label, depU8("Добавить пополнение"));
        QCOMPARE(o->frame()->object().primary->key, QStringLiteral("deposit-add"));
        o->frame()->object().primary->run();
        QVERIFY(o->formOpen());
        QCOMPARE(o->frame()->object().primary->label, depU8("Свернуть форму"));
        // The list is taken as a copy, so the actions stay valid if the page rebuilds its
        // description while one of them runs.
        const QList<ObjAct> more = o->frame()->object().more;
        QCOMPARE(more.size(), 2);
        QCOMPARE(more[0].label, depU8("Загрузить выписку банка (CSV)"));
        QCOMPARE(more[0].hint, depU8("Платежи площадкам найдутся сами — отметите нужные"));
        QCOMPARE(more[1].label, depU8("Отчёт о закупках для бухгалтера"));
        more[1].run();
        // The second run shows that the action opens the report and does not toggle it: the report
        // is still open afterwards.
        more[1].run();
        QVERIFY(o->reportOpen() && o->report());
        o->frame()->object().primary->run();
        QVERIFY(!o->formOpen());
        // Form and report are independent of each other, so folding the form leaves the report
        // open.
        QVERIFY(o->reportOpen());
    }

    // The amounts as typed reach the server in hundredths with the form's client id; the note
    // goes trimmed and only when there is one.
    void savesTheTopUp_data() {
        QTest::addColumn<QString>("rub");
        QTest::addColumn<QString>("usd");
        QTest::addColumn<QString>("note");
        QTest::addColumn<qint64>("rubMinor");
        QTest::addColumn<qint64>("usdCents");
        QTest::addColumn<QString>("rate");
        // "1 000,50" is 100 050 kopecks, and the single decimal of "12,3" means tenths, so 1230
        // cents. 100 050 / 1230 = 81.34146, shown as 81,3415. The blanks around the note are to be
        // trimmed.
        QTest::newRow("blank between thousands") << "1 000,50" << "12,3" << "  карта  " << qint64(100050) << qint64(1230)
                                                 << depU8("Курс этого пополнения: 81,3415 ₽ за $");
        // U+00A0 between the thousands is accepted like a plain blank. 100 050 / 1234 = 81.07780,
        // shown as 81,0778. The empty note must not be sent.
        QTest::newRow("no-break space") << depU8("1\u00A0000,50") << "12,34" << "" << qint64(100050) << qint64(1234)
                                        << depU8("Курс этого пополнения: 81,0778 ₽ за $");
        // Amounts without decimals are whole units: 9250 gives 925 000 kopecks and 100 gives 10
        // 000 cents. The rate of 92.5 is padded to two decimals, and a note of blanks counts as
        // none.
        QTest::newRow("narrow no-break space") << depU8("9\u202F250") << "100" << "   " << qint64(925000) << qint64(10000)
                                               << depU8("Курс этого пополнения: 92,50 ₽ за $");
    }
    void savesTheTopUp() {
        QFETCH(QString, rub);
        QFETCH(QString, usd);
        QFETCH(QString, note);
        QFETCH(qint64, rubMinor);
        QFETCH(qint64, usdCents);
        QFETCH(QString, rate);
        _f.answerDeposits(Json::array());
        _f.server().answerJson("POST", "/accounts/venue-deposits", Json{{"id", "n1"}});
        const auto o = open();
        AddDepositForm* form = openForm(*o);
        QVERIFY(form);
        form->setVenue(QStringLiteral("waxpeer"));
        form->rubField()->setText(rub);
        form->usdField()->setText(usd);
        form->noteField()->setText(note);
        QCOMPARE(form->rateNote().value_or(QString()), rate);
        QVERIFY(test::showsText(o.get(), rate));
        // The id is copied before the save, because a successful save replaces it in the form and
        // the request has to be compared with the old one.
        const QString id = form->clientId();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{10}$")).match(id).hasMatch());
        // Opening the page has already read the list, so the read after the save is counted from
        // this baseline.
        const int reads = _f.server().count("GET", "/accounts/venue-deposits");
        QSignalSpy settled(form, &AddDepositForm::settled);
        button(o.get(), "deposit-save")->click();
        QVERIFY(settled.wait());
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "POST", "/accounts/venue-deposits");
        QVERIFY(sent);
        const Json body = sent->json();
        QCOMPARE(body["clientId"], Json(id.toStdString()));
        QCOMPARE(body["venue"], Json("waxpeer"));
        QCOMPARE(body["rubMinor"], Json(rubMinor));
        QCOMPARE(body["usdCents"], Json(usdCents));
        // The key itself must be absent for a blank note; an empty string in its place would fail
        // here.
        QCOMPARE(body.contains("note"), !note.trimmed().isEmpty());
        if (body.contains("note")) QCOMPARE(body["note"], Json(note.trimmed().toStdString()));
        // The time is compared as a moment and not as text, so the way it is written in the
        // request, with its zone or fractions, plays no part.
        QCOMPARE(parseIsoTime(QString::fromStdString(body["paidAt"].get<std::string>())), std::optional(test::kDepositsNow));
        // Done: the fields empty, a new id, the notice, the list read again; venue and time stay.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/venue-deposits"), reads + 1);
        QVERIFY(form->rubField()->text().isEmpty() && form->usdField()->text().isEmpty() && form->noteField()->text().isEmpty());
        QVERIFY(form->clientId() != id);
        QCOMPARE(form->venue(), QStringLiteral("waxpeer"));
        QCOMPARE(form->paidAt(), test::kDepositsNow);
        QCOMPARE(Notices::currentText(), depU8("Пополнение добавлено"));
        QVERIFY(o->formOpen());
    }

    // The rate follows every keystroke; an amount missing shows no rate and sends nothing.
    void rateAndMissingAmounts_data() {
        // `said` is the message expected on saving. An empty field and letters share the message
        // about missing amounts, while a zero, a negative amount and too many decimals each have
        // their own.
        QTest::addColumn<QString>("rub");
        QTest::addColumn<QString>("usd");
        QTest::addColumn<QString>("said");
        const QString missing = depU8("Укажите, сколько рублей списано и сколько долларов зачислено");
        QTest::newRow("dollars empty") << "1000" << "" << missing;
        QTest::newRow("roubles zero") << "0" << "10" << depU8("Сумма должна быть больше нуля");
        QTest::newRow("negative dollars") << "1000" << "-10" << depU8("Сумма не может быть отрицательной");
        // The amounts travel as whole hundredths, so 0,005 cannot be expressed. It is refused and
        // not rounded to 0 or 1 kopeck.
        QTest::newRow("half a kopeck") << "0,005" << "10" << depU8("После запятой — не больше 2 знаков для этой валюты");
        QTest::newRow("letters") << "abc" << "10" << missing;
    }
    void rateAndMissingAmounts() {
        QFETCH(QString, rub);
        QFETCH(QString, usd);
        QFETCH(QString, said);
        _f.answerDeposits(Json::array());
        const auto o = open();
        AddDepositForm* form = openForm(*o);
        // The text is typed as single key events, so the rate and the checks see each intermediate
        // state of the field, as with a real user.
        QTest::keyClicks(edit(o.get(), "deposit-rub"), rub);
        QTest::keyClicks(edit(o.get(), "deposit-usd"), usd);
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("deposit-rate")));
        button(o.get(), "deposit-save")->click();
        QTRY_COMPARE(form->error().value_or(QString()), said);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("deposit-error")));
        // The amounts are checked before anything is sent, so the server sees no request at all.
        QCOMPARE(_f.server().count("POST", "/accounts/venue-deposits"), 0);
        // Typing the missing part brings the rate in at once.
        edit(o.get(), "deposit-rub")->clear();
        edit(o.get(), "deposit-usd")->clear();
        QTest::keyClicks(edit(o.get(), "deposit-rub"), QStringLiteral("925"));
        QTest::keyClicks(edit(o.get(), "deposit-usd"), QStringLiteral("10"));
        QVERIFY(test::showsText(o.get(), depU8("Курс этого пополнения: 92,50 ₽ за $")));
        // One more digit turns 10 dollars into 100, and the rate goes from 925 / 10 = 92,50 to 925
        // / 100 = 9,25 with no other step.
        QTest::keyClicks(edit(o.get(), "deposit-usd"), QStringLiteral("0"));
        QVERIFY(test::showsText(o.get(), depU8("Курс этого пополнения: 9,25 ₽ за $")));
    }

    // A failed or lost save keeps the client id, so the same top-up is recorded once; a save
    // that went through renews it.
    void clientIdPerTopUp_data() {
        QTest::addColumn<int>("firstStatus");  // 0: the connection drops
        QTest::addColumn<bool>("kept");
        QTest::newRow("refused") << 500 << true;
        // When the connection drops, the form cannot know whether the server recorded the top-up,
        // so the repeat has to carry the same id.
        QTest::newRow("lost answer") << 0 << true;
        // The body of this reply has no id, only a message; the status of 200 alone makes the save
        // count as done.
        QTest::newRow("recorded") << 200 << false;
    }
    void clientIdPerTopUp() {
        QFETCH(int, firstStatus);
        QFETCH(bool, kept);
        _f.answerDeposits(Json::array());
        const test::Reply first = firstStatus == 0 ? test::Reply::dropConnection()
                                                   : test::Reply::json(Json{{"message", "Не сохранилось"}}, firstStatus);
        _f.server().answerSequence("POST", "/accounts/venue-deposits", {first, test::Reply::json(Json{{"id", "n"}})});
        const auto o = open();
        AddDepositForm* form = openForm(*o);
        QSignalSpy settled(form, &AddDepositForm::settled);
        // Both fields are filled before each press, because a successful save empties them and the
        // second press would otherwise be refused for missing amounts.
        const auto send = [&] {
            form->rubField()->setText(QStringLiteral("925"));
            form->usdField()->setText(QStringLiteral("10"));
            button(o.get(), "deposit-save")->click();
            QVERIFY(settled.wait());
        };
        send();
        QCOMPARE(form->error().has_value(), firstStatus != 200);
        send();
        QVERIFY(!form->error());
        // The ids are read from the server's log of requests and not from the form, so they are
        // what was really sent, in the order of sending.
        const auto& all = _f.server().requests();
        QStringList ids;
        for (const auto& r : all)
            if (r.method == "POST" && r.path == QLatin1String("/accounts/venue-deposits"))
                ids << QString::fromStdString(r.json()["clientId"].get<std::string>());
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids[0] == ids[1], kept);
    }

    // Presses while the save is on its way send nothing more; the form cannot be changed meanwhile.
    void pressWhileSaving() {
        _f.answerDeposits(Json::array());
        // The reply is held under the name "save" until release(), which keeps the form in its
        // saving state for as long as the checks need.
        _f.server().answer("POST", "/accounts/venue-deposits", test::Reply::json(Json{{"id", "n"}}).held("save"));
        const auto o = open();
        AddDepositForm* form = openForm(*o);
        form->rubField()->setText(QStringLiteral("925"));
        form->usdField()->setText(QStringLiteral("10"));
        QSignalSpy settled(form, &AddDepositForm::settled);
        button(o.get(), "deposit-save")->click();
        // Waits until the request has reached the server, so that the presses below really fall
        // within a running save.
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("save")), 1);
        QVERIFY(form->saving());
        ObjButton* save = button(o.get(), "deposit-save");
        QVERIFY(!save->reacts());
        save->click();
        // The save is also called directly, past the button, so the form itself has to refuse a
        // second save; a disabled button would not be enough.
        launch(form->save());
        QVERIFY(!button(o.get(), "deposit-cancel")->reacts());
        form->setVenue(QStringLiteral("avan"));
        // The choice made during the save was ignored, and the venue the form started with is
        // still set.
        QCOMPARE(form->venue(), QStringLiteral("lis-skins"));
        // One held reply is let go, so the extra presses left no second request waiting behind the
        // first.
        QCOMPARE(_f.server().release(QStringLiteral("save")), 1);
        QVERIFY(settled.wait());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/venue-deposits"), 1);
        QVERIFY(!form->saving());
    }

    // Closing the form drops what was typed; it opens again with empty fields and a fresh id.
    void formClosedAndOpened() {
        _f.answerDeposits(Json::array());
        const auto o = open();
        AddDepositForm* form = openForm(*o);
        form->setVenue(QStringLiteral("tradeit"));
        form->rubField()->setText(QStringLiteral("500"));
        // Taken by value, since the form it comes from is gone by the time of the comparison.
        const QString id = form->clientId();
        button(o.get(), "deposit-cancel")->click();
        QVERIFY(!o->formOpen());
        // The form disappears somewhat after the flag falls. Waiting for that makes openForm()
        // return a newly built form and not the one being closed.
        QTRY_VERIFY(!o->form());
        AddDepositForm* again = openForm(*o);
        QVERIFY(again);
        QVERIFY(again->rubField()->text().isEmpty());
        // The venue is back at its default here, unlike after a successful save, which keeps the
        // chosen venue.
        QCOMPARE(again->venue(), QStringLiteral("lis-skins"));
        QVERIFY(again->clientId() != id);
    }

    // "Изменить": a day, then a time on it; a dismissed time is noon, a dismissed day changes nothing.
    void paidAtPicked_data() {
        // `timeChosen` has no effect when the day is dismissed, because the time picker is then
        // not expected to appear.
        QTest::addColumn<bool>("dayChosen");
        QTest::addColumn<bool>("timeChosen");
        QTest::addColumn<QDateTime>("want");
        const QDate day(2025, 7, 14);
        QTest::newRow("day and time") << true << true << QDateTime(day, QTime(8, 15));
        QTest::newRow("time dismissed") << true << false << QDateTime(day, QTime(12, 0));
        QTest::newRow("day dismissed") << false << false << test::kDepositsNow;
    }
    void paidAtPicked() {
        QFETCH(bool, dayChosen);
        QFETCH(bool, timeChosen);
        QFETCH(QDateTime, want);
        _f.answerDeposits(Json::array());
        const auto o = open();
        AddDepositForm* form = openForm(*o);
        QVERIFY(test::showsText(o.get(), depU8("Когда: 15.12.2026 14:30")));
        QSignalSpy settled(form, &AddDepositForm::settled);
        button(o.get(), "deposit-when-change")->click();
        auto* dayCard = test::pickerUp<DatePickerCard>();
        QVERIFY(dayCard);
        // Not before 2020, not past today.
        QCOMPARE(dayCard->calendar()->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(dayCard->calendar()->maximumDate(), QDate(2026, 12, 15));
        QCOMPARE(dayCard->calendar()->selectedDate(), QDate(2026, 12, 15));
        // The date is changed even in the row that dismisses the card, so that row proves that a
        // touched calendar has no effect without a confirmation.
        dayCard->calendar()->setSelectedDate(QDate(2025, 7, 14));
        test::endPick(dayCard, dayChosen);
        if (dayChosen) {
            auto* timeCard = test::pickerUp<TimePickerCard>();
            QVERIFY(timeCard);
            // The time picker starts from the time the form already had, 14:30, although the day
            // has just changed.
            QCOMPARE(timeCard->editor()->time(), QTime(14, 30));
            // Set before the dismissal too: a dismissed card must give 12:00, and neither the
            // 08:15 entered here nor the earlier 14:30.
            timeCard->editor()->setTime(QTime(8, 15));
            test::endPick(timeCard, timeChosen);
        }
        // The signal comes at the end of the picking in all three rows, also when nothing was
        // changed, so it can be waited for without regard to the outcome.
        QVERIFY(settled.wait());
        QCOMPARE(form->paidAt(), want);
        QVERIFY(test::showsText(o.get(), depU8("Когда: ") + want.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    }

    // Top-ups recorded from a bank statement are said and the list is read again; a statement
    // left unpicked says and reads nothing.
    void statementImport_data() {
        QTest::addColumn<bool>("picked");
        QTest::newRow("one recorded") << true;
        QTest::newRow("no file picked") << false;
    }
    void statementImport() {
        QFETCH(bool, picked);
        _f.answerDeposits(Json::array());
        // The server does the reading of the statement and returns one payment in roubles only;
        // the dollars have to be typed in the sheet.
        _f.server().answerJson(
            "POST", "/accounts/venue-deposits/statement",
            Json{{"payments", Json::array({Json{{"clientId", "s1"}, {"venue", "lis-skins"}, {"paidAt", "2026-12-10T09:30:00Z"},
                                                {"rubMinor", 1000000}, {"description", "Оплата LIS-SKINS.COM"}}})}});
        _f.server().answerJson("POST", "/accounts/venue-deposits", Json::object());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("statement.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content does not matter, as the server's answer is fixed above. The file only has to
        // exist, and closing it writes the bytes to disk before they are read.
        file.write("rows");
        file.close();
        const std::optional<QString> chosen = picked ? std::optional<QString>(path) : std::nullopt;
        // An empty result stands for a picker closed without a choice. The capture lives in the
        // lambda object and not in the coroutine's frame, so the lambda has to stay alive until
        // the task has run.
        FilePicker::setPickerForTests([chosen]() -> QCoro::Task<std::optional<QString>> { co_return chosen; });
        const auto o = open();
        // The current notice is static too, so an earlier text is cleared first; otherwise the
        // check for no notice at all could meet an old one.
        Notices::hide();
        const int reads = _f.server().count("GET", "/accounts/venue-deposits");
        QSignalSpy imported(o.get(), &DepositsObject::imported);
        o->frame()->object().more[0].run();
        if (picked) {
            // The sheet is looked for among all widgets of the application and not below the page,
            // because it may be a window of its own. The result is null until a visible one
            // exists, so it can be polled.
            const auto shownSheet = [] {
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* sheet = qobject_cast<StatementPaymentsSheet*>(w); sheet && sheet->isVisible()) return sheet;
                // The cast gives both returns the same type, which the deduced return type of a
                // lambda requires; a bare nullptr would not compile.
                return static_cast<StatementPaymentsSheet*>(nullptr);
            };
            QTRY_VERIFY(shownSheet());
            StatementPaymentsSheet* sheet = shownSheet();
            sheet->findChild<QCheckBox*>(QStringLiteral("statement-tick-0"))->click();
            auto* dollars = sheet->findChild<TextField*>(QStringLiteral("statement-usd-0"));
            dollars->edit()->setFocus();
            QTest::keyClicks(dollars->edit(), QStringLiteral("110"));
            QTest::mouseClick(sheet->findChild<KitButton*>(QStringLiteral("statement-save")), Qt::LeftButton);
        }
        // The signal comes exactly once in both rows, so it also marks the end of an import that
        // was given up at the file picker.
        QTRY_COMPARE(imported.count(), 1);
        QCOMPARE(Notices::currentText(), picked ? depU8("Из выписки добавлено: 1") : QString());
        QTRY_COMPARE(_f.server().count("GET", "/accounts/venue-deposits"), reads + (picked ? 1 : 0));
    }

    // "refused" is the user's no in the dialog, where the status goes unused because no request is
    // sent. A refusal by the server is the row with 409.
    void deletion_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << false << 200;
        QTest::newRow("confirmed") << true << 200;
        QTest::newRow("confirmed, server refuses") << true << 409;
    }
    void deletion() {
        QFETCH(bool, yes);
        QFETCH(int, status);
        // The blank in the id is deliberate: the request path must carry it encoded as d%201,
        // while the key of the delete button keeps it as it is.
        _f.answerDeposits(Json::array({dpRow("d 1", 925050, 10000, Json{{"venue", "waxpeer"}})}));
        _f.server().answerJson("DELETE", "/accounts/venue-deposits/d%201",
                               status == 200 ? Json::object() : Json{{"message", "Нельзя удалить"}}, status);
        const auto o = open();
        const int reads = _f.server().count("GET", "/accounts/venue-deposits");
        auto* mark = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("deposit-delete-d 1"));
        QVERIFY(mark);
        QCOMPARE(mark->toolTip(), depU8("Удалить"));
        QSignalSpy removed(o.get(), &DepositsObject::removed);
        mark->click();
        QTRY_COMPARE(test::confirmTitle(), depU8("Удалить пополнение?"));
        // The question names what would be lost: venue title, local day, roubles and dollars. The
        // roubles go through priceText() so that the expected spacing matches that of the page.
        QVERIFY(test::showsText(mark->window(), depU8("Waxpeer, ") + dpDay("2026-03-05T10:00:00Z") + QStringLiteral(": ") +
                                               priceText(925050, QStringLiteral("RUB")) + depU8(" → 100,00 $")));
        QVERIFY(test::answerConfirm(yes));
        if (!yes) {
            // After a no, the dialog has to be gone before the count means anything; only then is
            // the absence of a request checked.
            QTRY_COMPARE(test::confirmTitle(), QString());
            QCOMPARE(_f.server().count("DELETE", "/accounts/venue-deposits/d%201"), 0);
            return;
        }
        QVERIFY(removed.wait());
        QTRY_COMPARE(_f.server().count("DELETE", "/accounts/venue-deposits/d%201"), 1);
        // The list is read again only after a successful deletion. `removed` is also emitted after
        // the 409, but then the count stays at the baseline and the server's own message is shown.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/venue-deposits"), reads + (status == 200 ? 1 : 0));
        if (status != 200) QCOMPARE(Notices::currentText(), depU8("Нельзя удалить"));
    }
};

// Registers the class with the test runner. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file here, so its meta-object code has to be compiled in this
// same unit.
QUANDREL_TEST(TstDepositsObject);
#include "tst_deposits_object.moc"
