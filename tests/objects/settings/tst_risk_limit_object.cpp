// The risk limit object over the fake server: the cap and the share read together, the cap
// checked before it is sent (1..100, whole, between blanks), the notice of each save, the switch
// off sending null, the note while the share is not yet counted, the share's one decimal and
// colour, and the failures of a load and of a save.
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/settings/risk_limit_object.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Drives the settings form against scripted server answers: a test lays the answers down, shows
// the object, runs its primary action, then compares the recorded requests, the notice and what
// the panel displays. The answers must stand before the object is shown, because showing it starts
// both reads. QtTest runs the set-up and tear-down around every data row, so the request counts
// compared here belong to one row. Saving goes through one helper that waits for the end of a
// save, whether it was sent, refused in the form or turned down by the server.
QString rlU8(const char* s) { return QString::fromUtf8(s); }

const QString kRiskCap = QStringLiteral("/settings/risk-limit");
const QString kRiskShare = QStringLiteral("/accounts/portfolio/risk");

// Builds the answer of the share read when there is something counted; the uncounted case is a
// plain null under the same "risk" key. The two flags are passed separately from the numbers, so a
// test decides them itself and nothing here derives them from worst and cap.
Json riskShareAnswer(qint64 cap, double worst, bool exceeded, bool approaching) {
    return Json{{"risk", Json{{"limitPct", cap}, {"worstPct", worst}, {"exceeded", exceeded}, {"approaching", approaching},
                              {"byCurrency", Json::array()}}}};
}

}  // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, or the slots below have no
// meta-object code and the build fails.
class TstRiskLimitObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // A cap of nullptr becomes JSON null, which stands for no cap. The PUT answer is an empty
    // object, so a test of a successful save can't lean on anything the server echoes back.
    void serve(const Json& cap, const Json& share) {
        _f.server().answerJson("GET", kRiskCap, Json{{"limitPct", cap}});
        _f.server().answerJson("GET", kRiskShare, share);
        _f.server().answerJson("PUT", kRiskCap, Json::object());
    }
    // Saves and waits for the end of the save.
    static bool saved(RiskLimitObject* o) {
        // The spy must exist before the action runs: a cap refused in the form can end the save
        // inside run(), and a spy made later would miss the signal. For the same reason the count
        // is looked at before waiting, since wait() only reacts to a further signal and would sit
        // out its 10 seconds. True means the save ended, not that it succeeded.
        QSignalSpy done(o, &RiskLimitObject::saved);
        o->frame()->object().primary->run();
        return done.count() > 0 || done.wait(10000);
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void noCapSendsNull() {
        serve(nullptr, Json{{"risk", nullptr}});
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        QVERIFY(!o->capOn());
        QVERIFY(!test::shownChild<QLineEdit>(o.get(), QStringLiteral("risk-percent")));
        QVERIFY(o->frame()->object().figures.isEmpty());
        QVERIFY(saved(o.get()));
        const test::RecordedRequest* put = test::lastRequest(_f.server(), "PUT", kRiskCap);
        QVERIFY(put);
        // Comparing the whole body shows that the key is sent with null, not left out, and that
        // nothing else goes along.
        QCOMPARE(put->json().dump(), std::string(R"({"limitPct":null})"));
        QTRY_COMPARE(Notices::currentText(), rlU8("Лимит снят"));
    }

    void typedCap_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sent");  // 0: refused, nothing sent
        // The blanks are trimmed before the check, so the number 25 is sent.
        QTest::newRow("25 between blanks") << " 25 " << 25;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("100") << "100" << 100;
        // Zero can double as the mark for "refused" because 0 itself lies outside 1..100 and is
        // never a value to send.
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("101") << "101" << 0;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("a fraction") << "2,5" << 0;
        // An integer parser such as QString::toInt would take "+25" as 25, so this row holds the
        // form to digits alone.
        QTest::newRow("signed") << "+25" << 0;
    }
    void typedCap() {
        QFETCH(QString, typed);
        QFETCH(int, sent);
        // The stored cap of 35 differs from every value in the rows, so a sent number can't be the
        // old cap passing for the typed one.
        serve(35, riskShareAnswer(35, 12.0, false, false));
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        QVERIFY(o->capOn());
        auto* edit = test::shownChild<QLineEdit>(o.get(), QStringLiteral("risk-percent"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("35"));
        edit->setText(typed);
        QVERIFY(saved(o.get()));
        if (sent == 0) {
            QCOMPARE(_f.server().count("PUT", kRiskCap), 0);
            QCOMPARE(o->percentField()->shownNote(), rlU8("Введите число от 1 до 100"));
            // A refusal leaves the text exactly as typed, without trimming or falling back to 35.
            QCOMPARE(edit->text(), typed);
            return;
        }
        QTRY_COMPARE(_f.server().count("PUT", kRiskCap), 1);
        QCOMPARE(test::lastRequest(_f.server(), "PUT", kRiskCap)->json().at("limitPct").get<int>(), sent);
        QTRY_COMPARE(Notices::currentText(), rlU8("Лимит сохранён: ") + QString::number(sent) + QLatin1Char('%'));
        // The share is read again after the save; the cap is not.
        QTRY_COMPARE(_f.server().count("GET", kRiskShare), 2);
        QTRY_COMPARE(_f.server().count("GET", kRiskCap), 1);
    }

    void switchOffSendsNull() {
        serve(35, riskShareAnswer(35, 12.0, false, false));
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        // The cap of 35 loads with the switch on, so a single click turns it off; a real click is
        // used here to cover the box's own connection to the object.
        auto* box = test::shownChild<QCheckBox>(o.get(), QStringLiteral("risk-switch"));
        QVERIFY(box);
        box->click();
        QVERIFY(!o->capOn());
        QVERIFY(saved(o.get()));
        QVERIFY(test::lastRequest(_f.server(), "PUT", kRiskCap)->json().at("limitPct").is_null());
        QTRY_COMPARE(Notices::currentText(), rlU8("Лимит снят"));
    }

    void fourthCharacterRefused() {
        serve(nullptr, Json{{"risk", nullptr}});
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        // With no cap stored the percent field is not shown, so the switch has to go on before the
        // field can be found.
        o->setCapOn(true);
        auto* edit = test::shownChild<QLineEdit>(o.get(), QStringLiteral("risk-percent"));
        QVERIFY(edit);
        // Keys arrive one at a time: "1", "10" and "100" are accepted and the last zero is
        // dropped, leaving the first three characters.
        QTest::keyClicks(edit, QStringLiteral("1000"));
        QCOMPARE(edit->text(), QStringLiteral("100"));
    }

    void capWithoutShareYet() {
        serve(30, Json{{"risk", nullptr}});
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        QVERIFY(o->frame()->object().figures.isEmpty());
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("risk-no-share")));
        QVERIFY(test::showsText(o.get(), rlU8("Текущую долю бот посчитает после нескольких проходов переоценки.")));
    }

    void shareAndNote_data() {
        QTest::addColumn<double>("worst");
        QTest::addColumn<bool>("exceeded");
        QTest::addColumn<bool>("approaching");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<uint>("mark");
        QTest::addColumn<QString>("note");
        // Both flags are true here, and the exceeded note and colour must win over the approaching
        // ones. 37.26 rounds to 37,3.
        QTest::newRow("exceeded") << 37.26 << true << true << rlU8("37,3%") << uint(0xFFFF4F73)
                                  << rlU8("Лимит превышен: волатильные скины занимают 37,3% портфеля.");
        // 33.04 rounds to 33,0: the zero after the comma stays, while the whole cap is written
        // without a decimal.
        QTest::newRow("approaching") << 33.04 << false << true << rlU8("33,0%") << uint(0xFFF2E35C)
                                     << rlU8("Близко к лимиту: 33,0% из 35%.");
        QTest::newRow("within") << 8.7 << false << false << rlU8("8,7%") << uint(0xFF45E89A)
                                << rlU8("В пределах лимита: 8,7% из 35%.");
    }
    void shareAndNote() {
        QFETCH(double, worst);
        QFETCH(bool, exceeded);
        QFETCH(bool, approaching);
        QFETCH(QString, figure);
        QFETCH(uint, mark);
        QFETCH(QString, note);
        serve(35, riskShareAnswer(35, worst, exceeded, approaching));
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        const QList<ObjFigure>& figures = o->frame()->object().figures;
        // The size is compared first because QCOMPARE leaves the test on a mismatch, before the
        // indexing below could run past the list.
        QCOMPARE(figures.size(), 2);
        QCOMPARE(figures[0].label, rlU8("Волатильные сейчас"));
        QCOMPARE(figures[0].value, figure);
        QCOMPARE(figures[0].color, QRgb(mark));
        QCOMPARE(figures[1].value, QStringLiteral("35%"));
        QVERIFY(test::showsText(o.get(), note));
    }

    // Either read failing fails the load; a retry that reads shows the form.
    void failedLoad_data() {
        QTest::addColumn<bool>("capFails");
        QTest::newRow("the cap") << true;
        QTest::newRow("the share") << false;
    }
    void failedLoad() {
        QFETCH(bool, capFails);
        const test::Reply busy = test::Reply::json(Json{{"message", "Сервер занят"}}, 503);
        if (capFails) {
            // The sequence gives the 503 to the first read and the good answer to the second, so
            // the same object fails once and then recovers.
            _f.server().answerSequence("GET", kRiskCap, {busy, test::Reply::json(Json{{"limitPct", 20}})});
            _f.server().answerJson("GET", kRiskShare, Json{{"risk", nullptr}});
        } else {
            _f.server().answerJson("GET", kRiskCap, Json{{"limitPct", 20}});
            _f.server().answerSequence("GET", kRiskShare, {busy, test::Reply::json(Json{{"risk", nullptr}})});
        }
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QVERIFY(test::showsText(o.get(), rlU8("Сервер занят")));
        // A failed load leaves no primary action, so a form whose cap was never read can't be
        // saved.
        QVERIFY(!o->frame()->object().primary);
        QVERIFY(!test::shownChild<QCheckBox>(o.get(), QStringLiteral("risk-switch")));
        // The retry runs on the same object; the error must go away and the cap of 20 from the
        // second answer must fill the field.
        QVERIFY(test::settle(o->load()).ok());
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QCOMPARE(test::shownChild<QLineEdit>(o.get(), QStringLiteral("risk-percent"))->text(), QStringLiteral("20"));
    }

    // A refused save shows the server's words where the form is, and keeps the switch and the text.
    void failedSave_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("under the field") << true;
        QTest::newRow("as a red note") << false;
    }
    void failedSave() {
        QFETCH(bool, on);
        _f.server().answerJson("GET", kRiskCap, Json{{"limitPct", 40}});
        _f.server().answerJson("GET", kRiskShare, Json{{"risk", nullptr}});
        _f.server().answerJson("PUT", kRiskCap, Json{{"message", "Лимит сейчас не меняется"}}, 409);
        auto o = _f.shown<RiskLimitObject>();
        QVERIFY(o);
        // The text is set before the switch, because in the second row switching off takes the
        // field away and 45 has to survive that.
        o->percentField()->setText(QStringLiteral("45"));
        o->setCapOn(on);
        QVERIFY(saved(o.get()));
        // The error text is the same in both rows; only its place depends on the switch, since
        // with the cap off there is no field to put it under.
        QCOMPARE(o->fieldError(), std::optional<QString>(rlU8("Лимит сейчас не меняется")));
        QCOMPARE(o->capOn(), on);
        QCOMPARE(o->percentField()->text(), QStringLiteral("45"));
        if (on) {
            QCOMPARE(o->percentField()->shownNote(), rlU8("Лимит сейчас не меняется"));
        } else {
            QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("risk-error")));
        }
        // The saving state has to end on a failure too, and the button must carry its usual label
        // again so that the user can retry.
        QVERIFY(!o->saving());
        QCOMPARE(o->frame()->object().primary->label, rlU8("Сохранить"));
    }
};

QUANDREL_TEST(TstRiskLimitObject);
#include "tst_risk_limit_object.moc"
