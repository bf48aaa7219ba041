// The blocker gate against the loopback server: lock or banner from the answer, the sentences
// and titles, the foreground rules, cards kept by kind and account, the newest check winning,
// and the fix cards' forms.
#include <QTextLayout>
#include <QtTest>
#include <QLabel>
#include <QLineEdit>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "lifecycle_steps.h"
#include "network_wait.h"
#include "platform/launcher.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "services/client_errors_hook.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "widgets/blocker_gate.h"
#include "widgets/gates/blocker_fix.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;


namespace {

// A null accountId or label leaves the key out instead of writing a JSON null. Blocker::fromJson
// then reads the absent field as the text "null".
Json blockerJson(const char* kind, const char* accountId = "acc-1", const char* label = "Основной") {
    Json b = Json::object();
    b["kind"] = kind;
    if (accountId) b["accountId"] = accountId;
    if (label) b["accountLabel"] = label;
    b["message"] = "Исправьте в маркете";
    return b;
}

// keepsOut is a Json and not a bool, so that a row can also send the text "true".
Json answerOf(Json blockers, Json keepsOut = true) {
    Json a = Json::object();
    a["blockers"] = std::move(blockers);
    a["keepsOut"] = std::move(keepsOut);
    return a;
}

Blocker blockerOf(const char* kind, const char* accountId = "acc-1") { return Blocker::fromJson(blockerJson(kind, accountId)); }

const QString kBlockersPath = QStringLiteral("/accounts/blockers");

}  // namespace

// Gate tests script the server first and build the gate after, because a gate sends its first
// check by itself. Checks are then followed at three points: checksStarted counts them as they
// start, checksSeen counts the requests that reached the server, and the checked signal counts the
// answers applied.
class TstBlockerGate final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    // A gate that has applied its first answer.
    std::unique_ptr<BlockerGate> gateAfterFirstCheck() {
        // The spy is attached before the event loop runs again, so the first answer cannot slip
        // past it.
        auto gate = std::make_unique<BlockerGate>(_f->context(), new QWidget);
        QSignalSpy applied(gate.get(), &BlockerGate::checked);
        gate->resize(900, 700);
        gate->show();
        // The answer may already have been applied, and waiting then would ask for a second
        // signal. After five seconds without one the gate is returned all the same, and the
        // caller's own checks have to catch it.
        if (applied.isEmpty()) applied.wait(5000);
        return gate;
    }
    int checksSeen() const { return _server->count("GET", kBlockersPath); }
    // The changes sent, and the body of the last one.
    int postsSent() const {
        int n = 0;
        for (const RecordedRequest& r : _server->requests()) n += r.method == "POST" ? 1 : 0;
        return n;
    }
    // Reads the record from its end. Without a POST the result is a default Json with no fields to
    // read, so callers wait for the request to be counted first.
    Json lastPostBody() const {
        for (auto it = _server->requests().rbegin(); it != _server->requests().rend(); ++it)
            if (it->method == "POST") return it->json();
        return Json();
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        // Failures provoked below, such as the 500 answer, end in this empty reporter if they are
        // reported.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        // Each test has a new server with its own address, so this comes before a gate or a card
        // is built.
        holder<ServerUrlHolder>().set(_server->baseUrl());
        // The lifecycle is one instance for the whole process. It is set to resumed before and
        // after each test, so that a test ending in the hidden state does not stop the ticks of
        // the next one.
        AppLifecycle::instance().report(LifecycleState::resumed);
    }
    void cleanup() {
        // The tick length is static as well. Restored here and not in the test that shortens it to
        // 40 ms, because cleanup also runs after a failed check.
        BlockerGate::setTickMsForTests(BlockerGate::kTickMs);
        AppLifecycle::instance().report(LifecycleState::resumed);
        _f.reset();
        _server.reset();
    }

    // ---- reading ----

    void blockerFieldsAreTextForms_data() {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("label");
        QTest::newRow("texts") << QByteArray(R"({"accountId":"a-1","accountLabel":"Основной"})") << "a-1" << "Основной";
        // Absent and JSON null both become the text "null", which hasAccount takes for no account.
        // Other values become their JSON text: 42 gives "42", true gives "true".
        QTest::newRow("absent") << QByteArray("{}") << "null" << "null";
        QTest::newRow("json null") << QByteArray(R"({"accountId":null})") << "null" << "null";
        QTest::newRow("number") << QByteArray(R"({"accountId":42,"accountLabel":true})") << "42" << "true";
        QTest::newRow("object") << QByteArray(R"({"accountLabel":{"a":1}})") << "null" << R"({"a":1})";
    }
    void blockerFieldsAreTextForms() {
        QFETCH(QByteArray, object);
        QFETCH(QString, accountId);
        QFETCH(QString, label);
        const Blocker b = Blocker::fromJson(parseJson(object));
        QCOMPARE(b.accountId, accountId);
        QCOMPARE(b.accountLabel, label);
        QCOMPARE(b.hasAccount(), accountId != QLatin1String("null"));
    }

    // ---- lock or banner ----

    void lockOrBanner_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<int>("cards");
        const Json one = Json::array({blockerJson("pay_password")});
        const auto text = [](const Json& j) { return dumpJson(j); };
        QTest::newRow("keeps out with a blocker") << text(answerOf(one)) << true << false << 1;
        // keepsOut alone does not lock: without a blocker neither the panel nor the banner shows.
        QTest::newRow("keeps out, empty list") << text(answerOf(Json::array())) << false << false << 0;
        // Just the JSON boolean true locks. The text "true", false and an absent key leave the
        // same blocker in the banner.
        QTest::newRow("keeps out as text") << text(answerOf(one, "true")) << false << true << 1;
        QTest::newRow("keeps out false") << text(answerOf(one, false)) << false << true << 1;
        QTest::newRow("keeps out absent") << text(Json{{"blockers", one}}) << false << true << 1;
        QTest::newRow("blockers null") << text(answerOf(nullptr)) << false << false << 0;
        // Of four entries 1, "x" and null are dropped and one card remains; a malformed entry does
        // not spoil the rest of the answer.
        QTest::newRow("entries not objects skipped")
            << text(answerOf(Json::array({1, "x", nullptr, blockerJson("market_key")}))) << true << false << 1;
    }
    void lockOrBanner() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, locked);
        QFETCH(bool, banner);
        QFETCH(int, cards);
        _server->answerJson("GET", kBlockersPath, parseJson(answer));
        auto gate = gateAfterFirstCheck();
        QCOMPARE(gate->locked(), locked);
        QCOMPARE(gate->lockPanel()->isVisible(), locked);
        QCOMPARE(gate->banner()->isVisible(), banner);
        QCOMPARE(int(gate->cards().size()), cards);
        // The home stays the same widget underneath and takes no input while locked.
        QVERIFY(gate->child());
        QCOMPARE(gate->child()->isEnabled(), !locked);
    }

    void failedCheckChangesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray("{}");
        // An object in place of the list fails the check, while "blockers": null in lockOrBanner
        // counts as an empty list.
        QTest::newRow("blockers not a list") << 200 << QByteArray(R"({"blockers":{"kind":"x"},"keepsOut":true})");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
    }
    void failedCheckChangesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        _server->answerJson("GET", kBlockersPath, answerOf(Json::array({blockerJson("market_key")})));
        auto gate = gateAfterFirstCheck();
        QVERIFY(gate->locked());
        // Replaces the locking answer for the same path, so the next check meets the failure with
        // a lock already in place. Had the failure been applied as an empty answer, the lock would
        // open.
        _server->answer("GET", kBlockersPath, Reply::raw(body, status, "application/json"));
        const int before = checksSeen();
        QVERIFY(test::settle(gate->check()).done);  // the failed answer has been taken
        QCOMPARE(checksSeen(), before + 1);
        QVERIFY(gate->locked());
        QCOMPARE(int(gate->cards().size()), 1);
    }

    void newestCheckWins() {
        // The first check's answer (a lock) comes late; the second one (nothing) is already applied.
        _server->answerSequence("GET", kBlockersPath,
                                {Reply::json(answerOf(Json::array({blockerJson("pay_password")}))).held("late"),
                                 Reply::json(answerOf(Json::array()))});
        // Built directly, as gateAfterFirstCheck would wait for the answer that is being held.
        BlockerGate gate(_f->context(), new QWidget);
        // The first request has to arrive before the second check starts; otherwise the second
        // could take the held answer from the sequence.
        QTRY_COMPARE(checksSeen(), 1);
        QSignalSpy applied(&gate, &BlockerGate::checked);
        launch(gate.check());
        QTRY_COMPARE(applied.size(), 1);
        // The late answer goes now; a check after it comes back only once that answer was read.
        QCOMPARE(_server->release("late"), 1);
        QVERIFY(test::settle(gate.check()).done);
        QCOMPARE(applied.size(), 2);  // the newest check alone, never the late lock
        QVERIFY(!gate.locked());
        QVERIFY(gate.blockers().isEmpty());
    }

    // ---- texts ----

    void summaryPlurals_data() {
        // Russian has three forms here, and the last digit alone does not choose: 21 takes the
        // singular like 1, 2 takes проблемы, but 12 takes проблем like 5.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("form");
        QTest::newRow("2") << 2 << "2 проблемы,";
        QTest::newRow("5") << 5 << "5 проблем,";
        QTest::newRow("21") << 21 << "21 проблема,";
        QTest::newRow("12") << 12 << "12 проблем,";
    }
    void summaryPlurals() {
        QFETCH(int, count);
        QFETCH(QString, form);
        QCOMPARE(blockersSummary(count),
                 QString("На ваших аккаунтах ") + form +
                     " которые можете решить только вы. Исправьте их здесь — и бот сразу откроется.");
    }

    void lockSentence_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("start");
        // A single blocker gets a sentence without a number; with two the text starts as
        // blockersSummary does.
        QTest::newRow("one") << 1 << "На одном из ваших аккаунтов проблема, которую";
        QTest::newRow("two") << 2 << "На ваших аккаунтах 2 проблемы";
    }
    void lockSentence() {
        QFETCH(int, count);
        QFETCH(QString, start);
        Json list = Json::array();
        // Ids "0" and "1" keep the blockers apart, as cards are told apart by kind and account.
        // The temporary byte array lives to the end of the statement, by which time the text has
        // been copied into the Json.
        for (int i = 0; i < count; ++i) list.push_back(blockerJson("market_key", QByteArray::number(i).constData()));
        _server->answerJson("GET", kBlockersPath, answerOf(list));
        auto gate = gateAfterFirstCheck();
        QVERIFY(gate->locked());
        QVERIFY2(gate->lockPanel()->sentence()->text().startsWith(start), qPrintable(gate->lockPanel()->sentence()->text()));
    }

    void bannerTitleAndTone_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("tone");
        // The fix count is named first although the restriction comes first in the list, and one
        // fix is enough to set the tone of the whole banner.
        QTest::newRow("fix and restricted") << QStringList{"trade_restricted", "market_key"}
                                            << "Требует исправления: 1 · Ограничен обмен: 1" << QRgb(0xFFFF4F73);
        QTest::newRow("restricted only") << QStringList{"trade_restricted", "trade_restricted"} << "Ограничен обмен: 2"
                                         << QRgb(0xFFF2E35C);
        // A kind the client does not know is counted with those that need a fix, so 1 + 1 gives 2
        // and the problem does not vanish from the title.
        QTest::newRow("unknown counts as fix") << QStringList{"pay_password", "something_new"}
                                               << "Требует исправления: 2" << QRgb(0xFFFF4F73);
    }
    void bannerTitleAndTone() {
        QFETCH(QStringList, kinds);
        QFETCH(QString, title);
        QFETCH(QRgb, tone);
        QList<Blocker> list;
        for (const QString& k : kinds) list.append(blockerOf(k.toUtf8().constData()));
        // The title holds no-break spaces; they are made plain so that the expected text can be
        // written normally.
        QCOMPARE(bannerTitle(list).replace(QChar(0x00A0), QLatin1Char(' ')), title);
        QCOMPARE(bannerTone(list).rgba(), tone);
    }

    // On a narrow window the title breaks between its parts, never between a count and its words.
    void bannerTitleKeepsCountsWithTheirWords_data() {
        QTest::addColumn<int>("width");
        for (int w : {420, 360, 300, 260}) QTest::addRow("%d px", w) << w;
    }
    // QLabel does not tell where it wraps, so the lines are worked out again with QTextLayout from
    // the label's own text, font and width.
    void bannerTitleKeepsCountsWithTheirWords() {
        QFETCH(int, width);
        BlockerBanner banner;
        banner.resize(width, 200);
        banner.showBlockers({blockerOf("trade_restricted"), blockerOf("market_key")}, true);
        banner.show();
        // Waits until the window is on screen, so that the label's width below is the one it was
        // laid out with.
        QVERIFY(QTest::qWaitForWindowExposed(&banner));
        QLabel* title = banner.findChild<QLabel*>(QStringLiteral("blocker-banner-title"));
        QVERIFY(title);
        QTextLayout layout(title->text(), title->font());
        layout.beginLayout();
        QStringList lines;
        // Each createLine goes on where the previous line ended, so a line needs its width before
        // the next is asked for. An invalid line marks the end of the text.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(title->contentsRect().width());
            lines << title->text().mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // A digit at the start of a line means that a count was torn from the words before it, a
        // colon at the end is the same break seen from the line above. front() needs a line that
        // is not empty.
        for (const QString& line : lines)
            QVERIFY2(!line.front().isDigit() && !line.endsWith(QLatin1Char(':')), qPrintable(lines.join(QLatin1Char('|'))));
    }

    void bannerTogglesAndKeepsItsFlag() {
        _server->answerJson("GET", kBlockersPath, answerOf(Json::array({blockerJson("market_key")}), false));
        auto gate = gateAfterFirstCheck();
        QVERIFY(gate->banner()->isVisible());
        // The banner starts collapsed: its cards already exist but are hidden.
        QVERIFY(gate->bannerCollapsed());
        QVERIFY(!gate->cards().first()->isVisible());
        // The tooltip names what the next click will do, so it changes with the state.
        QCOMPARE(gate->banner()->toggle()->toolTip(), QString("Показать"));
        QTest::mouseClick(gate->banner()->toggle(), Qt::LeftButton);
        QVERIFY(!gate->bannerCollapsed());
        QTRY_VERIFY(gate->cards().first()->isVisible());
        QCOMPARE(gate->banner()->toggle()->toolTip(), QString("Свернуть"));
        // Created after the first answer, so the one signal it waits for belongs to the check
        // started below.
        QSignalSpy applied(gate.get(), &BlockerGate::checked);
        launch(gate->check());
        QTRY_COMPARE(applied.size(), 1);
        QVERIFY(!gate->bannerCollapsed());  // the flag survives checks
    }

    // The absent label has become the text "null" in fromJson, and the title shows it in the
    // quotes a real name would have.
    void blockerWithoutLabelReadsNull() {
        _server->answerJson("GET", kBlockersPath, answerOf(Json::array({blockerJson("market_key", "acc-1", nullptr)})));
        auto gate = gateAfterFirstCheck();
        QCOMPARE(gate->cards().first()->findChild<QLabel*>("blocker-fix-title")->text(),
                 QString("Маркет не принимает API-ключ · «null»"));
    }

    // ---- the foreground ----

    void returnToForeground_data() {
        // r resumed, i inactive, h hidden, p paused, d detached
        QTest::addColumn<QString>("states");
        // A return adds a check if the app was hidden, paused or detached since it was last
        // resumed; inactive alone does not count as leaving. In "drir" the first r adds one, and
        // the r after i adds none.
        QTest::addColumn<int>("extra");
        QTest::newRow("hidden, resumed") << "hr" << 1;
        QTest::newRow("inactive, resumed") << "ir" << 0;
        QTest::newRow("paused, inactive, resumed") << "pir" << 1;
        QTest::newRow("detached, resumed, inactive, resumed") << "drir" << 1;
        QTest::newRow("hidden twice") << "hrhr" << 2;
    }
    void returnToForeground() {
        QFETCH(QString, states);
        QFETCH(int, extra);
        _server->answerJson("GET", kBlockersPath, answerOf(Json::array()));
        auto gate = gateAfterFirstCheck();
        QCOMPARE(checksSeen(), 1);
        // The gate has already counted its first check, so the rows compare the difference from
        // here.
        const quint64 started = gate->checksStarted();
        test::reportLifecycle(states);
        QCOMPARE(gate->checksStarted(), started + extra);  // the returns start their checks at once
        QTRY_COMPARE(checksSeen(), 1 + extra);
        // Compared again after the requests have arrived, to catch a check that was started late.
        // With extra 0 the wait above ends at once.
        QCOMPARE(gate->checksStarted(), started + extra);
    }

    void tickRunsOnlyInTheForeground() {
        // Set before the gate exists, so the test does not depend on when the gate reads the
        // value.
        BlockerGate::setTickMsForTests(40);
        _server->answerJson("GET", kBlockersPath, answerOf(Json::array()));
        auto gate = gateAfterFirstCheck();
        // Three reads are the first check and at least two ticks.
        QTRY_VERIFY(checksSeen() >= 3);
        AppLifecycle::instance().report(LifecycleState::inactive);  // still the foreground
        const int inactiveFrom = checksSeen();
        QTRY_VERIFY(checksSeen() >= inactiveFrom + 2);
        AppLifecycle::instance().report(LifecycleState::hidden);
        // Each check sends one read: those under way arrive, and no tick starts another while hidden.
        const quint64 hiddenFrom = gate->checksStarted();
        QVERIFY(test::passTimersDueWithin(250));  // several 40 ms ticks would have fallen due
        QCOMPARE(gate->checksStarted(), hiddenFrom);
        QTRY_COMPARE(checksSeen(), int(hiddenFrom));
    }

    // ---- cards across checks ----

    void typedTextSurvivesACheck() {
        _server->answerJson("GET", kBlockersPath,
                            answerOf(Json::array({blockerJson("pay_password"), blockerJson("market_key", "acc-2")})));
        auto gate = gateAfterFirstCheck();
        QCOMPARE(int(gate->cards().size()), 2);
        // A QPointer turns null when its card is deleted, so the test can tell a card that was
        // removed from one that was kept.
        QPointer<BlockerFix> pay = gate->cards().at(0);
        QPointer<BlockerFix> key = gate->cards().at(1);
        QTest::keyClicks(pay->field(), "half-typed");
        QTest::keyClicks(key->field(), "KEY-1");

        // Same blockers again, the message changed: the cards stay with their text.
        Json again = answerOf(Json::array({blockerJson("pay_password"), blockerJson("market_key", "acc-2")}));
        // The message is not part of what identifies a card, so the label changes in place and the
        // field is left alone.
        again["blockers"][0]["message"] = "Новый текст";
        _server->answerJson("GET", kBlockersPath, again);
        QSignalSpy applied(gate.get(), &BlockerGate::checked);
        QTest::mouseClick(gate->lockPanel()->findChild<KitButton*>("blocker-lock-recheck"), Qt::LeftButton);
        QTRY_COMPARE(applied.size(), 1);
        // The same object, not an equal one: a rebuilt card would have lost the typed text and the
        // cursor.
        QCOMPARE(gate->cards().at(0), pay.data());
        QCOMPARE(pay->field()->text(), QString("half-typed"));
        QCOMPARE(pay->findChild<QLabel*>("blocker-fix-message")->text(), QString("Новый текст"));

        // The password blocker is gone: its card goes with its text, the other stays.
        _server->answerJson("GET", kBlockersPath, answerOf(Json::array({blockerJson("market_key", "acc-2")})));
        launch(gate->check());
        // The spy goes on counting from the recheck above, hence 2.
        QTRY_COMPARE(applied.size(), 2);
        // Waited for, as the card may be deleted in a later turn of the event loop than the one
        // that applied the answer.
        QTRY_VERIFY(!pay);
        QCOMPARE(int(gate->cards().size()), 1);
        // The remaining card moves from place 1 to place 0 as the same object.
        QCOMPARE(gate->cards().first(), key.data());
        QCOMPARE(key->field()->text(), QString("KEY-1"));
    }

    void fixRechecksAndTheCardGoes() {
        // The first answer locks, the second belongs to the recheck after the fix and opens the
        // gate.
        _server->answerSequence("GET", kBlockersPath,
                                {Reply::json(answerOf(Json::array({blockerJson("market_key")}))),
                                 Reply::json(answerOf(Json::array()))});
        _server->answerJson("POST", "/accounts/acc-1/market-key", Json{{"ok", true}});
        auto gate = gateAfterFirstCheck();
        QVERIFY(gate->locked());
        QPointer<BlockerFix> card = gate->cards().first();
        QTest::keyClicks(card->field(), "NEW-KEY");
        // Return in the field submits the form. The test does not call check() itself, so the
        // second read has to come from the card's fix.
        QTest::keyClick(card->field(), Qt::Key_Return);
        QTRY_VERIFY(!gate->locked());
        QCOMPARE(checksSeen(), 2);
        QTRY_VERIFY(!card);
        QVERIFY(!gate->lockPanel()->isVisible());
        QVERIFY(gate->child()->isEnabled());
    }

    void blockerWithoutAccountOffersNoFix_data() {
        QTest::addColumn<QString>("kind");
        // other_thing is included because an unknown kind with an account does get a field, see
        // unknownKindSendsNothing; the missing account has to outweigh that.
        for (const char* k : {"pay_password", "market_key", "steam_relogin", "steam_inventory_private", "other_thing"})
            QTest::newRow(k) << k;
    }
    void blockerWithoutAccountOffersNoFix() {
        QFETCH(QString, kind);
        const QByteArray k = kind.toUtf8();
        _server->answerJson("GET", kBlockersPath, answerOf(Json::array({blockerJson(k.constData(), nullptr)})));
        auto gate = gateAfterFirstCheck();
        QCOMPARE(int(gate->cards().size()), 1);
        BlockerFix* card = gate->cards().first();
        QCOMPARE(card->blocker().accountId, QString("null"));
        QVERIFY(!card->field());
        QVERIFY(card->findChildren<KitButton*>().isEmpty());
        // Called directly although the card offers no button, so submit itself has to refuse and
        // not just the missing controls.
        QVERIFY(test::settle(card->submit()).done);  // a fix that sends has sent by its end
        QCOMPARE(postsSent(), 0);
    }

    // ---- the fix card's forms ----

    void payPassword_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("success");
        QTest::addColumn<bool>("fixed");
        // A refusal arrives with status 200, so verified decides and not the status. The note is
        // trimmed; if nothing is left, a built-in sentence takes its place. An answer without
        // check counts as accepted.
        QTest::newRow("refused with a note") << 200
            << QByteArray(R"({"check":{"verified":false,"note":"  Пароль не подошёл  "}})") << "Пароль не подошёл"
            << "" << false;
        QTest::newRow("refused, blank note") << 200 << QByteArray(R"({"check":{"verified":false,"note":"   "}})")
            << "Маркет не принял этот платёжный пароль. Проверьте его и введите снова." << "" << false;
        QTest::newRow("no check") << 200 << QByteArray(R"({"ok":true})") << "" << "Пароль подтверждён" << true;
        QTest::newRow("verified") << 200 << QByteArray(R"({"check":{"verified":true}})") << "" << "Пароль подтверждён"
                                  << true;
        // For an HTTP error the message in the body becomes the error line.
        QTest::newRow("server refuses") << 404 << QByteArray(R"({"message":"Аккаунт не найден"})") << "Аккаунт не найден"
                                        << "" << false;
    }
    void payPassword() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(QString, success);
        QFETCH(bool, fixed);
        _server->answer("POST", "/accounts/acc-1/pay-password", Reply::raw(body, status, "application/json"));
        int fixes = 0;
        // Takes the place of the gate's recheck and counts its calls. fixes is captured by
        // reference, so it is declared before the card and outlives it.
        BlockerFix card(_f->context(), blockerOf("pay_password"), [&fixes]() -> QCoro::Task<> {
            ++fixes;
            co_return;
        });
        card.show();
        QCOMPARE(card.field()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(card.field(), " pass word ");
        launch(card.submit());
        QTRY_VERIFY(!card.busy());
        QTRY_COMPARE(_server->count("POST", "/accounts/acc-1/pay-password"), 1);
        // Only the ends are trimmed for sending: " pass word " goes out as "pass word", with the
        // inner space kept.
        QCOMPARE(QString::fromStdString(lastPostBody().value("payPassword", std::string())), QString("pass word"));
        QCOMPARE(card.errorLine(), error);
        QCOMPARE(card.successLine(), success);
        QCOMPARE(fixes, fixed ? 1 : 0);
        // A refusal keeps the typed text for a correction; a fix empties the field.
        QCOMPARE(card.field()->text(), fixed ? QString() : QString(" pass word "));
    }

    void blankInputSendsNothing() {
        int fixes = 0;
        BlockerFix card(_f->context(), blockerOf("pay_password"), [&fixes]() -> QCoro::Task<> {
            ++fixes;
            co_return;
        });
        // Three spaces trim to nothing, so submit ends quietly: no request, no message and no
        // recheck.
        QTest::keyClicks(card.field(), "   ");
        QVERIFY(test::settle(card.submit()).done);  // a fix that sends has sent by its end
        QCOMPARE(postsSent(), 0);
        QVERIFY(card.errorLine().isEmpty() && card.successLine().isEmpty());
        QCOMPARE(fixes, 0);
    }

    void keyIsReplaced_data() {
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain id") << "acc-1" << "/accounts/acc-1/market-key";
        // The id has to stay one segment of the path, so its slash is encoded: "a/b" gives a%2Fb.
        // Left as it is, it would split the id into two segments and miss the scripted path.
        QTest::newRow("id with a slash") << "a/b" << "/accounts/a%2Fb/market-key";
    }
    void keyIsReplaced() {
        QFETCH(QString, accountId);
        QFETCH(QString, path);
        _server->answerJson("POST", path, Json{{"ok", true}});
        int fixes = 0;
        const QByteArray id = accountId.toUtf8();
        BlockerFix card(_f->context(), blockerOf("market_key", id.constData()), [&fixes]() -> QCoro::Task<> {
            ++fixes;
            co_return;
        });
        QTest::keyClicks(card.field(), "  NEW-KEY-1  ");
        launch(card.submit());
        QTRY_COMPARE(fixes, 1);
        QTRY_COMPARE(_server->count("POST", path), 1);
        QCOMPARE(QString::fromStdString(lastPostBody().value("apiKey", std::string())), QString("NEW-KEY-1"));
        QCOMPARE(card.successLine(), QString("Ключ принят"));
        QVERIFY(card.field()->text().isEmpty());
        QVERIFY(!card.busy());
    }

    // A kind the client does not know still gets a general title and a field, but nothing is sent
    // for it: submit runs the recheck and empties the field.
    void unknownKindSendsNothing() {
        int fixes = 0;
        BlockerFix card(_f->context(), blockerOf("brand_new_problem"), [&fixes]() -> QCoro::Task<> {
            ++fixes;
            co_return;
        });
        QCOMPARE(card.findChild<QLabel*>("blocker-fix-title")->text(), QString("Требует исправления · «Основной»"));
        QVERIFY(card.field());
        QTest::keyClicks(card.field(), "anything");
        launch(card.submit());
        QTRY_COMPARE(fixes, 1);
        QCOMPARE(postsSent(), 0);
        QVERIFY(card.field()->text().isEmpty());
    }

    void buttonActionsRecheckOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::newRow("steam sign-in") << "steam_relogin" << "blocker-fix-sign-in";
        QTest::newRow("inventory opened") << "steam_inventory_private" << "blocker-fix-opened";
    }
    void buttonActionsRecheckOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        int fixes = 0;
        const QByteArray k = kind.toUtf8();
        BlockerFix card(_f->context(), blockerOf(k.constData()), [&fixes]() -> QCoro::Task<> {
            ++fixes;
            co_return;
        });
        QVERIFY(!card.field());
        auto* action = card.findChild<KitButton*>(button);
        QVERIFY(action);
        QTest::mouseClick(action, Qt::LeftButton);
        // The inventory button leads straight to the recheck; only the sign-in has a dialog in
        // between.
        if (kind == QLatin1String("steam_relogin")) {
            // The sign-in dialog opens; closing it before signing in still rechecks once.
            const auto closeButton = [] {
                // Goes through all widgets of the application by object name, so the test need not
                // know where the dialog is attached.
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == QLatin1String("steam-sign-in-close")) return qobject_cast<KitButton*>(w);
                // The cast gives both returns the same type, which the lambda's deduced return
                // type requires.
                return static_cast<KitButton*>(nullptr);
            };
            QTRY_VERIFY(closeButton());
            // Opening the dialog is not yet a recheck; that comes when it closes.
            QCOMPARE(fixes, 0);
            closeButton()->click();
        }
        QTRY_COMPARE(fixes, 1);
        // Gives a second, unwanted recheck time to show up before the count is compared again.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(fixes, 1);
        QCOMPARE(postsSent(), 0);
        QVERIFY(!card.busy());
    }

    void formRowFrom380_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        // The limit belongs to the row: 379 still stacks the button under the field, 380 puts it
        // beside.
        QTest::newRow("379") << 379 << false;
        QTest::newRow("380") << 380 << true;
        QTest::newRow("640") << 640 << true;
    }
    void formRowFrom380() {
        QFETCH(int, width);
        QFETCH(bool, row);
        // An empty recheck will do, as this card is not submitted.
        BlockerFix card(_f->context(), blockerOf("market_key"), {});
        card.resize(width, 300);
        card.show();
        // If the card's minimum width were larger, it would not reach 379 and the row would test
        // some other width.
        QTRY_COMPARE(card.width(), width);
        QCOMPARE(card.formInRow(), row);
        // formInRow states the choice; the geometry shows that the layout carried it out.
        const QRect field = card.field()->geometry();
        const QRect button = card.findChild<KitButton*>("blocker-fix-submit")->geometry();
        if (row) QVERIFY(button.left() >= field.right());
        else QVERIFY(button.top() >= field.bottom());
    }

    void hintNamesTheMarketSite() {
        BlockerFix card(_f->context(), blockerOf("market_key"), {});
        QCOMPARE(card.findChild<QLabel*>("blocker-fix-field-label")->text(), QString("Новый API-ключ market.csgo.com"));
        QVERIFY(card.findChild<QLabel*>("blocker-fix-hint")->text().startsWith("Новый ключ: market.csgo.com → настройки"));
    }

    void demoAnswersShowARedBanner() {
        // The demo client is given the loopback server's address, so a POST that went out after
        // all would be counted by postsSent below.
        auto demo = demoClient(_server->baseUrl());
        const auto out = settle(demo->getBlockers());
        QVERIFY(out.ok());
        const BlockersAnswer& answer = *out.value;
        QVERIFY(!answer.locks());
        // The market_key blocker is enough for this tone, although a trade_restricted one stands
        // beside it.
        QCOMPARE(bannerTone(answer.blockers).rgba(), QRgb(0xFFFF4F73));
        QStringList kinds;
        for (const Blocker& b : answer.blockers) kinds << b.kind;
        // The outer parentheses keep the comma between the two kinds from splitting the macro's
        // arguments.
        QCOMPARE(kinds, (QStringList{"market_key", "trade_restricted"}));
        // A fix in the demo meets its read-only refusal.
        const auto fix = settle(demo->replaceAccountMarketKey(answer.blockers.first().accountId, "KEY"));
        // The refusal has to arrive as an ApiException, the type asked for here, and the count
        // after it shows that no change was sent.
        QVERIFY(fix.failure<ApiException>());
        QCOMPARE(postsSent(), 0);
    }
};

QUANDREL_TEST(TstBlockerGate);
#include "tst_blocker_gate.moc"
