/*
 * Checks the message kinds section and the form it reads against a fake HTTP server on the same
 * machine. A test scripts the answer to the settings GET, builds a section, waits until its form
 * has arrived, then acts on the controls and compares both the widgets and the requests the server
 * recorded. Changes go out as POSTs, and the answer decides what the controls show next, so
 * several answers are delayed to make the waiting state visible. The server, scope and host widget
 * are shared fields, set up afresh around each test; answers must be scripted before the code that
 * asks for them runs.
 */
#include <QtTest>
#include <QComboBox>
#include <QLabel>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "network_wait.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "screens/common/settings_screen.h"
#include "scope_fixture.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The order of the choices matters: tests pick by index, so 0 is "instant", 1 is "digest" and 2 is
// "off". Only the sales choice and the quiet flag vary, which lets a POST answer differ from the
// loaded form in exactly one value.
Json kindsForm(const char* salesChoice = "instant", bool quiet = true) {
    return Json{{"kinds", Json::array({Json{{"kind", "sales"}, {"title", "Продажи"}, {"example", "Продан AK-47"}, {"choice", salesChoice}},
                                       Json{{"kind", "tips"}, {"title", "Советы"}, {"example", "Снизить цену?"}, {"choice", "off"}}})},
                {"choices", Json::array({Json{{"choice", "instant"}, {"title", "Сразу"}},
                                         Json{{"choice", "digest"}, {"title", "В сводке"}},
                                         Json{{"choice", "off"}, {"title", "Не присылать"}}})},
                {"quietHours", quiet},
                {"quietFrom", 23},
                {"quietTo", 8},
                {"note", "Приходят в Telegram."}};
}

}  // namespace

class TstMessageKinds final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    RestFixture _rest;
    // Parent of the sections made by loaded(). Such a section is also owned by the test's
    // unique_ptr, which must let go first: destroying the host earlier would delete the child and
    // leave that pointer dangling. Locals of a test end before cleanup(), so the order holds.
    std::unique_ptr<QWidget> _host;

    // Finds the combo by object name, built from the kind's code, and gives null when there is
    // none. Tests look it up again after an answer instead of keeping the old pointer.
    [[nodiscard]] static QComboBox* combo(const QWidget& w, const char* kind) {
        return w.findChild<QComboBox*>(QStringLiteral("message-kind-") + QLatin1String(kind));
    }
    [[nodiscard]] static SwitchRow* quiet(const QWidget& w) { return w.findChild<SwitchRow*>("message-kinds-quiet"); }

    // A section loaded from `form`, shown in the window.
    std::unique_ptr<MessageKindsSection> loaded(const Json& form, int width = 640) {
        // Scripted before the section exists, so its first request already finds this answer.
        _rest.server->answerJson("GET", "/settings/message-kinds", form);
        auto s = std::make_unique<MessageKindsSection>(_f->context(), _host.get());
        s->resize(width, 600);
        s->show();
        // On a timeout QTRY_VERIFY leaves the function with a plain return, which a function
        // returning a value can't hold, hence the lambda. Only the lambda is left then: the
        // failure is recorded, but the section is still returned, without a form.
        [&] { QTRY_VERIFY(s->form()); }();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _rest.fresh();
        // Set after fresh() and before a section is built, so requests go to the server of this
        // test.
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        _host = std::make_unique<QWidget>();
        _host->resize(800, 700);
        _host->show();
        OverlayHost::set(_host.get());
    }
    void cleanup() {
        // Takes things down in the reverse order of init(). The notice and the overlay pointer go
        // while the host is still alive, so OverlayHost isn't left pointing at a deleted widget.
        Notices::hide();
        OverlayHost::set(nullptr);
        _host.reset();
        _f.reset();
        _rest.done();
    }

    void drawsTheForm() {
        const auto s = loaded(kindsForm());
        QVERIFY(s->findChild<QWidget*>("message-kinds"));
        // The form holds codes; the combo shows the title of the matching choice, here "instant"
        // as "Сразу".
        QCOMPARE(combo(*s, "sales")->currentText(), QString("Сразу"));
        QCOMPARE(combo(*s, "tips")->currentText(), QString("Не присылать"));
        QCOMPARE(combo(*s, "sales")->count(), 3);
        QVERIFY(quiet(*s)->isOn());
    }

    void readsLeniently_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("choices");
        QTest::addColumn<bool>("quietOn");
        QTest::addColumn<QString>("subtitle");
        const QString plain = QStringLiteral(":00 по Москве обычные сообщения ждут утренней сводки. Срочное — сразу.");
        // Missing hours have different defaults: the start becomes 0 and the end 7.
        QTest::newRow("empty: hours 0 and 7") << QByteArray("{}") << 0 << 0 << false << "С 0:00 до 7" + plain;
        // Values of the wrong type count as missing and aren't converted: the text "true" leaves
        // quiet hours off, and the text "22" gives a start of 0, not 22.
        QTest::newRow("wrong kinds") << QByteArray(R"({"kinds":{"a":1},"choices":"x","quietHours":"true","quietFrom":"22"})")
                                     << 0 << 0 << false << "С 0:00 до 7" + plain;
        // The bare 1 and the null are dropped because they aren't objects, leaving one kind and
        // one choice. Their numeric codes are kept as text, and 22.9 is cut to 22, not rounded to
        // 23.
        QTest::newRow("entries skipped, codes as text")
            << QByteArray(R"({"kinds":[1,{"kind":5,"choice":2}],"choices":[null,{"choice":2,"title":3}],"quietHours":true,"quietFrom":22.9,"quietTo":6})")
            << 1 << 1 << true << "С 22:00 до 6" + plain;
    }
    void readsLeniently() {
        QFETCH(QByteArray, answer);
        QFETCH(int, kinds);
        QFETCH(int, choices);
        QFETCH(bool, quietOn);
        QFETCH(QString, subtitle);
        // The same bytes are read twice, first by the parser alone and then by a section over
        // HTTP, so a failure shows which of the two steps went wrong.
        const MessageKindsForm form = MessageKindsForm::fromJson(parseJson(answer));
        QCOMPARE(int(form.kinds().size()), kinds);
        QCOMPARE(int(form.choices().size()), choices);
        QCOMPARE(form.quietHours(), quietOn);
        _rest.server->answer("GET", "/settings/message-kinds", Reply::raw(answer, 200, "application/json"));
        MessageKindsSection s(_f->context());
        QTRY_VERIFY(s.form());
        // The switch is there even when the form has no kinds at all.
        QVERIFY(quiet(s));
        QCOMPARE(quiet(s)->isOn(), quietOn);
        QCOMPARE(quiet(s)->accessibleName(), QString("Тихие часы"));
        QCOMPARE(s.findChildren<QComboBox*>().size(), kinds);
        if (kinds == 1) {
            // a code that is a number is its text, and the kind's choice matches the option's
            QCOMPARE(combo(s, "5")->currentText(), QString("3"));
        }
        // The hours are spelled out whether quiet hours are on or off; two of the rows have them
        // off.
        QCOMPARE(quiet(s)->subtitle(), subtitle);
    }

    void aPickIsSentAtOnceAndShownWhenConfirmed() {
        const auto s = loaded(kindsForm());
        // The 300 ms delay leaves time to look at the controls while the request is out. The
        // answer is a whole form, now with "digest" for sales.
        _rest.server->answer("POST", "/settings/message-kinds", Reply::json(kindsForm("digest")).after(300));
        QComboBox* sales = combo(*s, "sales");
        // Emitting the signal runs the connected handlers without opening the popup, and doesn't
        // itself move the combo's current index.
        sales->activated(1);  // the user picks "В сводке"
        QTRY_COMPARE(_rest.server->count("POST", "/settings/message-kinds"), 1);
        // Only the changed kind is sent, as a code-to-choice object and not as the array the GET
        // answer uses; tips isn't mentioned.
        QCOMPARE(_rest.server->last().json(), (Json{{"kinds", Json{{"sales", "digest"}}}}));
        // out: the old value stays and every control is disabled
        QVERIFY(s->saving());
        QCOMPARE(combo(*s, "sales")->currentText(), QString("Сразу"));
        QVERIFY(!combo(*s, "sales")->isEnabled());
        QVERIFY(!combo(*s, "tips")->isEnabled());
        QVERIFY(!quiet(*s)->isEnabled());
        QTRY_VERIFY(!s->saving());
        QTRY_COMPARE(combo(*s, "sales")->currentText(), QString("В сводке"));
        QVERIFY(combo(*s, "sales")->isEnabled());
    }

    void aRefusedPickKeepsTheOldValue() {
        const auto s = loaded(kindsForm());
        _rest.server->answerJson("POST", "/settings/message-kinds", Json{{"message", "Этот вид нельзя выключить"}}, 400);
        combo(*s, "sales")->activated(2);
        // Both conditions are needed: saving() is also false before a request starts, so the count
        // rules out passing too early.
        QTRY_VERIFY(_rest.server->count("POST", "/settings/message-kinds") == 1 && !s->saving());
        // The notice shows the message from the body of the 400 answer.
        QTRY_COMPARE(Notices::currentText(), QString("Этот вид нельзя выключить"));
        // The null check keeps the wait polling if the combo can't be found at that moment.
        QTRY_VERIFY(combo(*s, "sales") && combo(*s, "sales")->isEnabled());
        QCOMPARE(combo(*s, "sales")->currentText(), QString("Сразу"));
    }

    void theSameChoiceSendsNothing() {
        const auto s = loaded(kindsForm());
        // Index 0 is "instant" for sales and index 2 is "off" for tips, the values both already
        // have.
        combo(*s, "sales")->activated(0);
        combo(*s, "tips")->activated(2);
        // Requests travel asynchronously, so a count of zero means something only after this wait.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_rest.server->count("POST", "/settings/message-kinds"), 0);
    }

    void quietHoursFollowTheServer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("after");
        QTest::newRow("confirmed off") << 200 << false;
        // The refused answer carries the same body as the confirmed one, with quiet hours off. The
        // switch staying on shows that the form in a failed answer isn't applied.
        QTest::newRow("refused: still on") << 500 << true;
    }
    void quietHoursFollowTheServer() {
        QFETCH(int, status);
        QFETCH(bool, after);
        const auto s = loaded(kindsForm());
        _rest.server->answer("POST", "/settings/message-kinds", Reply::json(kindsForm("instant", false), status).after(200));
        QTest::mouseClick(quiet(*s), Qt::LeftButton);
        QVERIFY(quiet(*s)->isOn());  // not moved by the tap
        QTRY_COMPARE(_rest.server->count("POST", "/settings/message-kinds"), 1);
        // The body holds this one flag and no kinds, so a tap can't overwrite a choice.
        QCOMPARE(_rest.server->last().json(), (Json{{"quietHours", false}}));
        QVERIFY(!quiet(*s)->isEnabled());
        QTRY_VERIFY(!s->saving());
        QTRY_VERIFY(quiet(*s) && quiet(*s)->isEnabled());
        QCOMPARE(quiet(*s)->isOn(), after);
    }

    void wideRowFrom460_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // 459 and 460 stand on either side of the switch to the wide layout, so moving the limit
        // by one pixel fails a row.
        QTest::newRow("459 stacked") << 459 << false;
        QTest::newRow("460 wide") << 460 << true;
        QTest::newRow("1200 wide") << 1200 << true;
        QTest::newRow("320 stacked") << 320 << false;
    }
    void wideRowFrom460() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        const auto s = loaded(kindsForm(), width);
        QComboBox* c = combo(*s, "sales");
        auto* row = qobject_cast<MessageKindRow*>(c->parentWidget());
        QVERIFY(row);
        // The row takes the section's whole width, without side margins; the checks below count on
        // that.
        QTRY_COMPARE(row->width(), width);
        QCOMPARE(row->isWide(), wide);
        if (wide) {
            // QRect::right() is x + width - 1, so in a row 460 wide the last pixel is 459.
            QCOMPARE(c->geometry().right(), width - 1);  // on the right
            // Allows at most half the row: for 460 the width must be below 231, so 230 still
            // passes.
            QVERIFY(c->width() < width / 2 + 1);
            QVERIFY(c->x() >= MessageKindRow::kGap);
        } else {
            QCOMPARE(c->x(), 0);  // under the texts, the whole width
            QCOMPARE(c->width(), width);
            QVERIFY(c->y() > 0);
        }
    }

    void aFailedLoadShowsItsText() {
        _rest.server->answerJson("GET", "/settings/message-kinds", Json{{"message", "Раздел недоступен"}}, 503);
        MessageKindsSection s(_f->context());
        QTRY_VERIFY(s.loadError());
        auto* error = s.findChild<QLabel*>("message-kinds-error");
        QVERIFY(error);
        // The label is compared with the section's own error text; the wait above has made sure
        // there is one to dereference.
        QCOMPARE(error->text(), *s.loadError());
        QVERIFY(!s.findChild<QWidget*>("message-kinds"));
        QVERIFY(!s.isHidden());
    }

    // The kinds belong to a linked Telegram bot: they stand in its linked form.
    void placedInTheSignedInSettingsOnly() {
        _rest.server->answerJson("GET", "/settings/message-kinds", kindsForm());
        // Both answers are needed: this one, with a chat id, puts the bot in its linked form, and
        // the one above fills the kinds.
        _rest.server->answerJson("GET", "/settings/telegram", Json{{"configured", true}, {"chatId", "7"}});
        AuthState state;
        state.token = "tok";
        state.user = AppUser::fromJson(Json{{"id", "u1"}, {"email", "u1@example.test"}, {"approved", true}});
        holder<AuthController>().setState(state);
        SettingsScreen signedIn(_f->context(), true, false);
        QTRY_VERIFY(signedIn.findChild<MessageKindsSection*>());
        // The stored sign-in state and the scripted answers are the same for both screens, so the
        // second argument alone makes the difference.
        SettingsScreen signedOut(_f->context(), false, false);
        QVERIFY(!signedOut.findChild<MessageKindsSection*>());
    }

    void demoAnswerReads() {
        // The demo client is given the live server's address on purpose: a real request would be
        // recorded there and break the zero count at the end.
        auto demo = demoClient(_rest.server->baseUrl());
        const auto out = settle(demo->messageKinds());
        QVERIFY(out.ok());
        QVERIFY(out.value->kinds().size() >= 3);
        QVERIFY(!out.value->choices().empty());
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the definition.
QUANDREL_TEST(TstMessageKinds);
#include "tst_message_kinds.moc"
