// The service fee object: the rate as a percent, the words of fee states, what the panel shows
// for a statement (exempt, missing defaults, totals beyond three, charges beyond 40, blocked and
// password-less accounts), collecting an account's fee (asked first; an unconfirmed outcome
// said so and the statement read again), overlapping loads and failed loads.
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/fee_object.h"
#include "platform/launcher.h"
#include "service_objects_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/clamped_text.h"

using namespace quandrel;

namespace {

// Decodes a narrow literal as UTF-8, so the Cyrillic words compare character by character with the
// texts the panel shows.
QString feU8(const char* text) { return QString::fromUtf8(text); }

// The defaults describe an account that can be charged: it has a payment password and is not
// blocked. The id serves as the label too, so the account "stop" is found by the key
// fee-account-stop and read on screen as «stop».
Json feeAccount(const char* id, bool pay = true, bool blocked = false, const char* message = nullptr) {
    Json a = Json::object();
    a["id"] = id;
    a["label"] = id;
    a["currency"] = "RUB";
    a["hasPayPassword"] = pay;
    a["blocked"] = blocked;
    // Without a message the key is left out, not sent as null. This separates the two blocked
    // cases: "stop" gets the panel's own words, while "x" shows the text the server sent.
    if (message) a["blockMessage"] = message;
    return a;
}

// Amounts are in minor units, so 300 stands for 3 roubles.
Json feeTotal(const char* status, qint64 amount, const char* currency = "RUB") {
    Json t = Json::object();
    t["status"] = status;
    t["amountMinor"] = amount;
    t["currency"] = currency;
    return t;
}

// Builds the charge with index i. The commission is 1% of what was received: 114000 × 0.01 = 1140.
// The profit of 7290 is deliberately not 114000 − 100000 = 14000, so a row showing it must have
// taken the statement's own figure and not subtracted.
Json feeCharge(int i) {
    Json c = Json::object();
    c["id"] = "fee-" + std::to_string(i);
    c["marketHashName"] = "Skin " + std::to_string(i);
    c["receivedMinor"] = 114000;
    c["costMinor"] = 100000;
    c["profitMinor"] = 7290;
    c["commissionMinor"] = 1140;
    c["currency"] = "RUB";
    // 09:00 UTC falls on the 18th in every zone from UTC−9 to UTC+14, so an expected date of
    // 18.12.2026 holds there even if the time is turned into local time.
    c["soldAt"] = "2026-12-18T09:00:00Z";
    // Even indexes are accrued and odd ones settled, so charge 0 is accrued and charge 1 settled.
    c["status"] = i % 2 ? "settled" : "accrued";
    return c;
}

// Builds a complete statement for an account holder who pays: a rate of 1% and a threshold of 5000
// minor units, that is 50 roubles. The lists come in by value because their elements are moved
// into the result.
Json statementWith(std::vector<Json> accounts, std::vector<Json> totals = {}, int charges = 0) {
    Json s = Json::object();
    s["exempt"] = false;
    s["rate"] = 0.01;
    s["minCollectionMinor"] = 5000;
    // Each list is created before its loop, so an empty one is still sent as an empty array. An
    // absent list is a different case, which missingDefaults covers with a bare object.
    s["accounts"] = Json::array();
    for (Json& a : accounts) s["accounts"].push_back(std::move(a));
    s["totals"] = Json::array();
    for (Json& t : totals) s["totals"].push_back(std::move(t));
    s["charges"] = Json::array();
    for (int i = 0; i < charges; ++i) s["charges"].push_back(feeCharge(i));
    return s;
}

// Finds a shown row by its key. The result is null when there is none, which exemptWithoutTotals
// relies on to prove that an account row is absent.
ObjRow* feeRow(const QWidget* o, const QString& key) { return test::shownChild<ObjRow>(o, key); }

}  // namespace

// Each test scripts the fixture's server first and then shows a FeeObject, which reads the
// statement as it is shown. The head is checked through frame()->object() and the body through the
// widgets found by key. An answer set after the object is shown can only reach a later read, and
// newestLoadWins uses exactly that.
class TstFeeObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // The answer stays in place for later reads as well: collectOutcome sets it once through here
    // and still expects two reads. Callers verify the returned pointer before they use it.
    std::unique_ptr<FeeObject> shownWith(const Json& statement) {
        _f.server().answerJson("GET", "/accounts/service-fee", statement);
        return _f.shown<FeeObject>();
    }
    // Opens the fold "Как считается" and gives its texts.
    static QStringList howTexts(FeeObject& o) {
        // The key belongs to the fold's head, and the fold itself is the head's direct parent. The
        // static_cast below holds only while that is so; a widget placed between the two would
        // make it undefined behaviour.
        auto* head = test::shownChild<QWidget>(&o, QStringLiteral("fold-fee-how"));
        // With no head found, the empty list makes the caller's text check fail instead of the
        // helper crashing.
        if (!head) return {};
        // The fold has to be closed on entry, as toggle() would shut an open one and hide the
        // texts that are about to be read.
        static_cast<ObjFold*>(head->parentWidget())->toggle();
        return test::shownTexts(head->parentWidget());
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    // Qt Test runs init and cleanup around every data row, not just around every function. The
    // exact request counts in the collecting and loading tests depend on starting from zero each
    // time.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void percent_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("one percent") << 0.01 << QStringLiteral("1%");
        // A fraction is shown with one digit after a decimal comma: 0.015 × 100 = 1.5 gives
        // "1,5%".
        QTest::newRow("one and a half") << 0.015 << QStringLiteral("1,5%");
        // 0.07 × 100 is not exactly 7 in double precision.
        QTest::newRow("seven, not whole in doubles") << 0.07 << QStringLiteral("7,0%");
        // Here 0.1 × 100 rounds to exactly 10 in double precision, so no decimal digit appears,
        // unlike the row for seven.
        QTest::newRow("ten") << 0.1 << QStringLiteral("10%");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0%");
    }
    void percent() {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(feePct(rate), text);
    }

    void statusWords_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("word");
        // The tone travels as a plain uint, and both sides are cast to it, so the comparison does
        // not depend on the type of the tone constants.
        QTest::addColumn<uint>("colour");
        QTest::newRow("settled") << "settled" << feU8("Удержано") << uint(objtone::positive);
        QTest::newRow("waived") << "waived" << feU8("Аннулировано") << uint(objtone::grey);
        QTest::newRow("sending") << "sending" << feU8("Проверяется") << uint(objtone::warning);
        QTest::newRow("credit") << "credit" << feU8("Возврат") << uint(objtone::positive);
        QTest::newRow("credited") << "credited" << feU8("Возвращено") << uint(objtone::positive);
        QTest::newRow("accrued") << "accrued" << feU8("Начислено") << uint(objtone::accent);
        // A status the panel has no words for is shown like "accrued", with the same word and
        // tone, and is not left blank.
        QTest::newRow("unknown") << "whatever" << feU8("Начислено") << uint(objtone::accent);
    }
    void statusWords() {
        QFETCH(QString, status);
        QFETCH(QString, word);
        QFETCH(uint, colour);
        QCOMPARE(feeStatusWords(status).word, word);
        QCOMPARE(uint(feeStatusWords(status).colour), colour);
    }

    // The statement still carries a rate of 0.01 and an account, so the 0% and the missing account
    // rows can come only from the exempt flag.
    void exemptWithoutTotals() {
        Json s = statementWith({feeAccount("a")});
        s["exempt"] = true;
        auto o = shownWith(s);
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(*frame.subtitle, feU8("Для вас комиссия не взимается"));
        QCOMPARE(frame.figures.size(), 1);
        QCOMPARE(frame.figures[0].label, feU8("Ставка"));
        QCOMPARE(frame.figures[0].value, QStringLiteral("0%"));
        QVERIFY(!feeRow(o.get(), QStringLiteral("fee-account-a")));
        QVERIFY(!test::showsText(o.get(), feU8("По аккаунтам")));
    }

    // Missing rate and threshold, no accounts: 1%, and 50 roubles in the threshold note.
    void missingDefaults() {
        Json s = Json::object();
        auto o = shownWith(s);
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(*frame.subtitle, feU8("Ставка: 1% от того, что продажа принесла на баланс маркета"));
        // With no totals in the statement the rate is the single figure left.
        QCOMPARE(frame.figures.size(), 1);
        QCOMPARE(frame.figures[0].value, QStringLiteral("1%"));
        QVERIFY(!frame.primary);  // no assistant around
        const QStringList how = howTexts(*o);
        // The answer names no threshold, so the 5000 has to come from the object itself. Building
        // the expected sum with moneyText keeps its spacing and currency sign the same as the
        // panel's.
        QVERIFY2(how.contains(feU8("Удержание — когда набирается ") + moneyText(5000, "RUB") +
                              feU8(", в пределах баланса аккаунта.")),
                 qPrintable(how.join(QLatin1Char('|'))));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("fee-no-charges")));
    }

    // Once there are totals, the three figures are the first three of them in the statement's
    // order, and the rate is no longer among them: figures[2] is the third total, "waived".
    void fiveTotals() {
        auto o = shownWith(statementWith({}, {feeTotal("accrued", 100), feeTotal("settled", 200), feeTotal("waived", 300),
                                              feeTotal("credit", 400), feeTotal("sending", 500, "USD")}));
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures.size(), 3);
        QCOMPARE(frame.figures[2].label, feU8("Аннулировано"));
        QCOMPARE(frame.figures[2].value, moneyText(300, "RUB"));
        // The fourth and fifth totals share one line, joined by a dot, and each keeps its own
        // currency.
        QVERIFY(test::showsText(o.get(), feU8("Возврат: ") + moneyText(400, "RUB") + feU8(" · Проверяется: ") +
                                             moneyText(500, "USD")));
    }

    void charges_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("closing");
        QTest::newRow("none") << 0 << 0 << QString();
        QTest::newRow("forty") << 40 << 40 << QString();
        // The limit is 40 rows, so 41 charges leave 41 − 40 = 1 for the closing line. Exactly 40
        // still needs no such line.
        QTest::newRow("forty-one") << 41 << 40 << feU8("И ещё 1 — полный список в прежнем виде раздела («⋯»).");
    }
    void charges() {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(QString, closing);
        auto o = shownWith(statementWith({}, {}, count));
        QVERIFY(o);
        // The statement has no accounts: every row is a charge.
        QCOMPARE(test::shownChildren<ObjRow>(o.get(), {}).size(), qsizetype(rows));
        // The pointer is turned into a bool to compare presence with the expected condition, so
        // one line checks both that the note is there for zero charges and that it is gone
        // otherwise.
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("fee-no-charges"))), count == 0);
        QCOMPARE(test::showsText(o.get(), feU8("Начислений пока нет.")), count == 0);
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("fee-charges-more"))), !closing.isEmpty());
        if (!closing.isEmpty()) QVERIFY(test::showsText(o.get(), closing));
        if (count > 0) {
            QVERIFY(test::showsText(o.get(), QString::number(count)));  // the group's trailing count
            ObjRow* first = feeRow(o.get(), QStringLiteral("fee-charge-0"));
            QVERIFY(first);
            // The profit is formatted with a MoneyStyle of its own, while the other two sums use
            // the default one.
            QCOMPARE(first->detail()->text(), feU8("18.12.2026 · поступило ") + moneyText(114000, "RUB") +
                                                  feU8(" · себестоимость ") + moneyText(100000, "RUB") +
                                                  feU8(" · прибыль ") + moneyText(7290, "RUB", MoneyStyle{false, true}));
        }
    }

    // One account per standing, checked by the dot: chargeable is positive, no payment password is
    // a warning, blocked is danger.
    void accountsStanding() {
        auto o = shownWith(statementWith({feeAccount("ok"), feeAccount("nopay", false), feeAccount("stop", true, true)}));
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), feU8("«stop»: списание остановлено")));
        QCOMPARE(test::rowDot(feeRow(o.get(), QStringLiteral("fee-account-ok"))), QColor::fromRgba(objtone::positive));
        QCOMPARE(test::rowDot(feeRow(o.get(), QStringLiteral("fee-account-nopay"))), QColor::fromRgba(objtone::warning));
        QCOMPARE(test::rowDot(feeRow(o.get(), QStringLiteral("fee-account-stop"))), QColor::fromRgba(objtone::danger));
        QVERIFY(feeRow(o.get(), QStringLiteral("fee-account-nopay"))
                    ->detail()
                    ->text()
                    .contains(feU8("нет платёжного пароля — списать нечем")));
        // Every account offers the button, blocked and password-less ones too.
        for (const char* id : {"ok", "nopay", "stop"}) {
            auto* b = test::shownChild<ObjButton>(o.get(), QStringLiteral("fee-collect-") + QLatin1String(id));
            QVERIFY(b);
            QVERIFY(b->reacts());
        }
    }

    // Server texts are shown as they are, never read as markup.
    void serverTextsArePlain() {
        auto o = shownWith(statementWith({feeAccount("x", true, true, "<b>стоп</b>")}));
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), feU8("«x»: <b>стоп</b>")));
        // The default format of QLabel is AutoText, which would render the <b> as bold. Checking
        // all labels, not just the one with the message, catches a label that was left at the
        // default.
        for (QLabel* l : o->findChildren<QLabel*>()) QVERIFY(l->textFormat() == Qt::PlainText);
    }

    // The "fee" kind builds this object; with an assistant around, the primary action asks it.
    void registeredAndAsking() {
        // This widget only proves which type the kind builds. The second object below is made by
        // hand because it has to stand under a host with an ask service.
        const std::unique_ptr<QWidget> built(ObjectPanels::build(ObjectPanelAsk{QStringLiteral("fee")}));
        QVERIFY(qobject_cast<FeeObject*>(built.get()));
        _f.server().answerJson("GET", "/accounts/service-fee", statementWith({}));
        QString asked;
        InlineServices services;
        // The callback writes to a local by reference, so that string is declared ahead of the
        // services and the host and outlives both.
        services.ask = HostCall<const QString&>::of([&asked](const QString& text) { asked = text; });
        auto* o = new FeeObject;
        InlineHost host(services, o);
        // The spy has to exist before the host is shown, because showing starts the load and a
        // signal emitted earlier would not be recorded.
        QSignalSpy loaded(o, &FeeObject::loaded);
        host.show();
        QVERIFY(loaded.wait(10000));
        const std::optional<ObjAct> primary = o->frame()->object().primary;
        QVERIFY(primary);
        QCOMPARE(primary->label, feU8("Что такое комиссия сервиса"));
        primary->run();
        // The question sent begins with a small letter, unlike the button's label, so the two are
        // separate strings.
        QCOMPARE(asked, feU8("что такое комиссия сервиса"));
    }

    void collectAsksFirst() {
        auto o = shownWith(statementWith({feeAccount("a")}));
        QVERIFY(o);
        // An answer is scripted although no request should come, so the zero count below shows
        // that none was sent, not that there was nothing to reply.
        _f.server().answerJson("POST", "/accounts/a/service-fee/collect", Json::object());
        // The task is started without waiting for it, since it stops at the confirmation that the
        // next line has to answer.
        auto run = test::start(o->collect(o->statement()->accounts.front()));
        QVERIFY(test::answerConfirm(false));
        // The count of zero means something only once the declined task has run to its end.
        QTRY_VERIFY(run->done);
        QCOMPARE(_f.server().count("POST", "/accounts/a/service-fee/collect"), 0);
        QVERIFY(!o->collecting(QStringLiteral("a")));
    }

    void collectOutcome_data() {
        QTest::addColumn<int>("status");  // 0: the connection is dropped without an answer
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("reads");  // statement reads in all
        QTest::newRow("note said") << 200 << feU8("Удержано 12 ₽") << feU8("Удержано 12 ₽") << 2;
        QTest::newRow("empty note") << 200 << QString() << feU8("Готово") << 2;
        // After a 502 or a dropped connection the charge may have gone through, so the words tell
        // the user to check, and the statement is read again: 1 read on showing + 1 after = 2.
        QTest::newRow("server failure") << 502 << QString() << feU8("Ответ не пришёл — проверьте начисления") << 2;
        QTest::newRow("no answer") << 0 << QString() << feU8("Ответ не пришёл — проверьте начисления") << 2;
        // A refusal is a definite answer: the server's message is shown as it came and the
        // statement is not read again, which leaves the single read from showing.
        QTest::newRow("refused") << 400 << feU8("Нет платёжного пароля") << feU8("Нет платёжного пароля") << 1;
    }
    void collectOutcome() {
        QFETCH(int, status);
        QFETCH(QString, note);
        QFETCH(QString, said);
        QFETCH(int, reads);
        auto o = shownWith(statementWith({feeAccount("a")}));
        QVERIFY(o);
        Json body = Json::object();
        if (status == 200) body["note"] = note.toStdString();
        if (status == 400) {
            body["error"] = "refused";
            body["message"] = note.toStdString();
        }
        _f.server().answer("POST", "/accounts/a/service-fee/collect",
                           status == 0 ? test::Reply::dropConnection() : test::Reply::json(body, status));
        // The spy is set up before the launch, so a quick answer cannot slip past it.
        QSignalSpy collected(o.get(), &FeeObject::collected);
        launch(o->collect(o->statement()->accounts.front()));
        QVERIFY(test::answerConfirm(true));
        // Either state will do, because a fast reply can end the collecting before this check
        // first looks.
        QTRY_VERIFY(o->collecting(QStringLiteral("a")) || collected.count() > 0);
        // The count is tested first, as wait() only notices a new emission and would time out if
        // the signal had already come.
        QVERIFY(collected.count() > 0 || collected.wait(10000));
        QCOMPARE(Notices::currentText(), said);
        // The repeated read may reach the server a little after the signal, so the count is
        // polled.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/service-fee"), reads);
        // One request is expected in all rows, the unconfirmed ones included: sending it again
        // could charge the account twice.
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a/service-fee/collect"), 1);
        QVERIFY(!o->collecting(QStringLiteral("a")));
    }

    // A slow older load that answers last does not replace the newer statement.
    void newestLoadWins() {
        Json older = statementWith({feeAccount("old")});
        Json newer = statementWith({feeAccount("new")});
        auto o = shownWith(statementWith({}));
        QVERIFY(o);
        // The sequence is set after the first showing, so its delayed entry goes to the first
        // reload and the immediate one to the second.
        _f.server().answerSequence("GET", "/accounts/service-fee",
                                   {test::Reply::json(older).after(600), test::Reply::json(newer)});
        auto first = test::start(o->load());
        // Waits until the first reload has reached the server: 1 read on showing + 1 = 2. If the
        // second load started sooner, the two requests could take each other's answers.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/service-fee"), 2);
        auto second = test::start(o->load());
        QTRY_VERIFY(second->done);
        // The newer load alone ends the busy state, though the older one may still be waiting for
        // its answer.
        QVERIFY(!o->busy());
        // The late answer has to have arrived before the checks below, or they would pass without
        // testing anything.
        QTRY_VERIFY_WITH_TIMEOUT(first->done, 10000);
        QCOMPARE(o->statement()->accounts.front().id, QStringLiteral("new"));
        QVERIFY(feeRow(o.get(), QStringLiteral("fee-account-new")));
    }

    void failedLoads() {
        // The three answers go to the showing, the first reload and the second reload, in that
        // order.
        _f.server().answerSequence("GET", "/accounts/service-fee",
                                   {test::Reply::json(Json::object(), 500), test::Reply::json(statementWith({feeAccount("a")})),
                                    test::Reply::json(Json::object(), 500)});
        auto o = _f.shown<FeeObject>();
        QVERIFY(o);
        auto* error = test::shownChild<ClampedText>(o.get(), QStringLiteral("inline-error-text"));
        QVERIFY(error);
        // Only the start is compared, as what follows the colon depends on the failure.
        QVERIFY(error->text().startsWith(feU8("Комиссия не прочиталась: ")));
        QVERIFY(o->frame()->object().figures.isEmpty());
        QVERIFY(test::settle(o->load()).ok());
        QVERIFY(feeRow(o.get(), QStringLiteral("fee-account-a")));
        // A failed reload is silent and keeps the statement.
        QVERIFY(test::settle(o->load()).ok());
        QVERIFY(feeRow(o.get(), QStringLiteral("fee-account-a")));
        // The error text from the first failure went with the good read, and the later failure
        // does not bring it back.
        QVERIFY(!test::shownChild<ClampedText>(o.get(), QStringLiteral("inline-error-text")));
    }
};

QUANDREL_TEST(TstFeeObject);
#include "tst_fee_object.moc"
