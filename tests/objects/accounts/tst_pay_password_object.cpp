// One account's payment password: the state note and word for each server state, who gets the
// form and the re-check, the short button in a narrow window, and the answers a save or a
// re-check can bring.
#include <QLineEdit>
#include <QtTest>

#include "account_fixture.h"
#include "objects/accounts/pay_password_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "services/api_exception.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Drives a PayPasswordObject against the fake server and compares what it shows with what the
// server was told to answer. Each data method feeds account states, window widths or replies to
// the test of the same name, and open() queues the account, builds the panel and waits for its
// load. Server answers have to be registered before the step that asks for them. Afterwards the
// tests look at both sides: the texts and buttons on screen, and the requests the server counted.
QString ppU8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class TstPayPasswordObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

    // The account answer goes in before the panel is built, because the panel reads it while
    // loading. The spy is attached after show(), so loaded() is asked first: a load that had
    // already ended would never emit for this spy. The default width of 700 is on the wide side of
    // the 400 limit that narrowButton() checks.
    std::unique_ptr<PayPasswordObject> open(Json extra, int width = 700) {
        _f.answerAccounts({test::accountJson("a1", "Main", std::move(extra))});
        auto o = std::make_unique<PayPasswordObject>(QStringLiteral("a1"), QStringLiteral("Main"));
        o->resize(width, 700);
        o->show();
        QSignalSpy settled(o.get(), &PayPasswordObject::settled);
        if (!o->loaded()) settled.wait();
        return o;
    }
    // Joins the visible texts without a separator, so a note spread over several labels still
    // compares as one string. A missing note gives an empty string, which matches no row of
    // states_data().
    QString stateNote(const PayPasswordObject& o) {
        auto* note = test::shownChild<QWidget>(&o, QStringLiteral("pay-state"));
        return note ? test::shownTexts(note).join(QString()) : QString();
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // `word` is just the tail of the subtitle; states() puts the fixed beginning in front of it.
    // `form` and `recheck` are separate columns because an account can have the form without the
    // re-check.
    void states_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("asOperator");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("form");
        QTest::addColumn<bool>("recheck");
        const QString notSet = ppU8("Не задан. Он нужен для переводов между аккаунтами и списания комиссии.");
        // With no saved password there is nothing to re-check, so the form stands alone.
        QTest::newRow("not set") << R"({})" << false << notSet << ppU8("не задан") << true << false;
        QTest::newRow("refused, empty note")
            << R"({"hasPayPassword":true,"payPasswordCheckStatus":"failed","payPasswordCheckNote":""})" << false
            << ppU8("Маркет не принял сохранённый пароль") << ppU8("неверный") << true << true;
        // The server's note follows a colon. The row above has an empty note and expects the
        // sentence to end without one.
        QTest::newRow("refused with a note")
            << R"({"hasPayPassword":true,"payPasswordCheckStatus":"failed","payPasswordCheckNote":"не тот"})" << false
            << ppU8("Маркет не принял сохранённый пароль: не тот") << ppU8("неверный") << true << true;
        QTest::newRow("verified") << R"({"hasPayPassword":true,"payPasswordVerified":true})" << false
                                  << ppU8("Проверен переводом 1 ₽ туда и обратно.") << ppU8("проверен") << true << true;
        QTest::newRow("saved, not yet checked")
            << R"({"hasPayPassword":true,"payPasswordCheckNote":"ждёт"})" << false
            << ppU8("Сохранён, проверка ещё не прошла: ждёт") << ppU8("не проверен") << true << true;
        // A saved password offers a re-check to the ordinary session in the rows above; here the
        // operator session takes it away and leaves the form.
        QTest::newRow("operator gets no re-check") << R"({"hasPayPassword":true})" << true
                                                   << ppU8("Сохранён, проверка ещё не прошла") << ppU8("не проверен")
                                                   << true << false;
        // The viewer role comes from the account's own JSON, not from the sign-in, and removes
        // both the form and the re-check.
        QTest::newRow("viewer") << R"({"role":"viewer","hasPayPassword":true})" << false
                                << ppU8("Сохранён, проверка ещё не прошла") << ppU8("не проверен") << false << false;
    }
    void states() {
        QFETCH(QString, account);
        QFETCH(bool, asOperator);
        QFETCH(QString, note);
        QFETCH(QString, word);
        QFETCH(bool, form);
        QFETCH(bool, recheck);
        // init() has already started an ordinary session, so it is taken down before the operator
        // one starts, and both happen before the panel is opened.
        if (asOperator) {
            _f.down();
            _f.up(true);
        }
        const auto o = open(Json::parse(account.toStdString()));
        QCOMPARE(stateNote(*o), note);
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()), ppU8("Платёжный пароль: ") + word);
        QCOMPARE(o->findChild<ObjSecretForm*>() != nullptr, form);
        QCOMPARE(test::showsText(o.get(), ppU8("Платёжный пароль задаёт владелец аккаунта.")), !form);
        const auto& primary = o->frame()->object().primary;
        QCOMPARE(primary.has_value(), recheck);
        if (primary) QCOMPARE(primary->key, QStringLiteral("pay-recheck"));
        if (form) {
            // Looks for the key's name in the raw JSON text, not for its value. That is enough
            // while each row that names the key sets it to true; a row with false would be taken
            // for a saved password.
            const bool has = account.contains(QLatin1String("hasPayPassword"));
            QCOMPARE(test::showsText(o.get(), ppU8("Новый платёжный пароль")), has);
            QCOMPARE(test::showsPart(o.get(), ppU8("Платёжный пароль ") + failureTexts::marketSite()), !has);
        }
    }

    void narrowButton_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("button");
        // The two rows sit on either side of the limit: 400 still gets the long label, 399 the
        // short one.
        QTest::newRow("400 wide") << 400 << ppU8("Сохранить и проверить");
        QTest::newRow("399 wide") << 399 << ppU8("Сохранить");
    }
    void narrowButton() {
        QFETCH(int, width);
        QFETCH(QString, button);
        const auto o = open(Json::object(), width);
        QTRY_COMPARE(test::shownChild<ObjButton>(o.get(), QStringLiteral("pay-save"))->spec().label, button);
        // Crossing the width again rewords the same form, keeping what was typed.
        test::shownChild<QLineEdit>(o.get(), QStringLiteral("pay-field"))->setText(QStringLiteral("typed"));
        // Each row crosses the limit in its own direction: 400 shrinks to 300, 399 grows to 500.
        o->resize(width < 400 ? 500 : 300, 700);
        QTRY_VERIFY(test::shownChild<ObjButton>(o.get(), QStringLiteral("pay-save"))->spec().label != button);
        QCOMPARE(test::shownChild<QLineEdit>(o.get(), QStringLiteral("pay-field"))->text(), QStringLiteral("typed"));
    }

    void save_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("done");   // empty: refused
        QTest::addColumn<QString>("error");
        // An answer without a `check` is treated as a success and gets the same words as the
        // verified row.
        QTest::newRow("no check") << R"({})" << ppU8("Платёжный пароль проверен: 1 ₽ ушёл и вернулся.") << QString();
        QTest::newRow("verified") << R"({"check":{"status":"ok","verified":true}})"
                                  << ppU8("Платёжный пароль проверен: 1 ₽ ушёл и вернулся.") << QString();
        QTest::newRow("refused, no note") << R"({"check":{"status":"failed","verified":false}})" << QString()
                                          << failureTexts::marketSite() + ppU8(" не принял этот платёжный пароль.");
        QTest::newRow("refused with a note") << R"({"check":{"status":"failed","note":"Неверный"}})" << QString()
                                             << ppU8("Неверный");
        // Pending counts as saved: the text lands in the form's note, there is no error, and the
        // field is emptied.
        QTest::newRow("pending, no note") << R"({"check":{"status":"pending"}})"
                                          << ppU8("Пароль сохранён, проверку бот повторит сам.") << QString();
    }
    void save() {
        QFETCH(QString, answer);
        QFETCH(QString, done);
        QFETCH(QString, error);
        const auto o = open(Json::object());
        _f.server().answerJson("POST", "/accounts/a1/pay-password", Json::parse(answer.toStdString()));
        auto* form = o->findChild<ObjSecretForm*>();
        auto* field = test::shownChild<QLineEdit>(o.get(), QStringLiteral("pay-field"));
        field->setText(QStringLiteral("   "));
        // Three blanks trim to nothing, so submit() ends normally without sending a request.
        QVERIFY(test::settle(form->submit()).ok());
        QCOMPARE(_f.server().count("POST", "/accounts/a1/pay-password"), 0);
        field->setText(QStringLiteral(" secret "));
        // ok() holds for the refused rows too: a refusal is not a failed call, and its text is
        // found in error().
        QVERIFY(test::settle(form->submit()).ok());
        // The blanks around the word are cut before sending: " secret " arrives as "secret".
        QCOMPARE(test::lastRequest(_f.server(), "POST", "/accounts/a1/pay-password")->json()["payPassword"], Json("secret"));
        QCOMPARE(form->note().value_or(QString()), done);
        QCOMPARE(form->error().value_or(QString()), error);
        // A refused password stays typed for another try.
        QCOMPARE(field->text().isEmpty(), error.isEmpty());
    }

    void recheck_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("verified") << 200 << R"({"status":"ok","verified":true})"
                                  << ppU8("Пароль проверен: 1 ₽ ушёл и вернулся");
        // An empty note falls back to the general sentence, so the user is not left with a blank
        // result.
        QTest::newRow("not verified, empty note") << 200 << R"({"status":"failed","verified":false,"note":""})"
                                                  << ppU8("Проверка не прошла");
        QTest::newRow("with a note") << 200 << R"({"status":"failed","note":"Маркет занят"})" << ppU8("Маркет занят");
        QTest::newRow("server refuses") << 409 << R"({"message":"Уже проверяется"})" << ppU8("Уже проверяется");
    }
    void recheck() {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        const auto o = open(Json{{"hasPayPassword", true}});
        _f.server().answer("POST", "/accounts/a1/pay-password/check",
                           test::Reply::json(Json::parse(answer.toStdString()), status));
        // Opening the panel has already read the accounts, so later reads are measured against
        // this count.
        const int reads = _f.server().count("GET", "/accounts");
        // Starts the check without waiting for its end, which lets the lines below see the button
        // while it is busy.
        auto running = test::start(o->check());
        QVERIFY(o->checking());
        QCOMPARE(o->frame()->object().primary->label, ppU8("Проверяю…"));
        QVERIFY(!o->frame()->object().primary->enabled());
        // A second press while one runs sends nothing more.
        QVERIFY(test::settle(o->check()).ok());
        QTRY_VERIFY(running->done);
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a1/pay-password/check"), 1);
        QCOMPARE(o->checkText().value_or(QString()), text);
        QVERIFY(test::showsText(o.get(), text));
        QVERIFY(!o->checking());
        QVERIFY(o->frame()->object().primary->enabled());
        // A 200 brings one more read of the accounts even when the check itself failed; the 409
        // row expects the count to stay at `reads`.
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), reads + (status == 200 ? 1 : 0));
    }
};

QUANDREL_TEST(TstPayPasswordObject);
#include "tst_pay_password_object.moc"
