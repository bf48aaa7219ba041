// The setup-steps object over the fake server: the counts and their defaults, which step is next,
// what a tap on each kind of step does (with and without accounts), the Steam buttons, the market
// key form, the reminder switch, a 404 that ends the re-reading for good, and the re-read that
// sends nothing while the panel is hidden.
#include <QtTest>

#include "objects/accounts/account_fixture.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/settings/setup_object.h"
#include "platform/notices.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_setup.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString soU8(const char* s) { return QString::fromUtf8(s); }

// The same path sets the fake server's answer and counts the reads, so the read counts below cover
// the requests the object makes for its steps.
const QString kSteps = QStringLiteral("/accounts/onboarding");

Json setupStep(const char* id, bool done = false, Json extra = Json::object()) {
    Json st{{"id", id}, {"title", std::string("T ") + id}, {"detail", std::string("D ") + id}, {"done", done}};
    for (auto it = extra.begin(); it != extra.end(); ++it) st[it.key()] = it.value();
    return st;
}

// Returns the mark the row displays, or "missing" if no such row is shown. That keeps an absent
// row apart from a row whose mark is "none", which the tap table expects for a step that does
// nothing.
QString rowMark(const QWidget* o, const QString& id) {
    const auto* row = test::shownChild<ObjRow>(o, QStringLiteral("setup-step-") + id);
    return row ? row->property("mark").toString() : QStringLiteral("missing");
}

}  // namespace

// Each test first sets the server's answers, then calls `shown()`, which returns after the first
// read has ended, and then inspects the frame or presses something. Answers set after `shown()`
// would come too late for that first read. Questions the object puts to the chat end up in
// `_asked`, and account data comes from the fixture.
class TstSetupObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;
    QStringList _asked;
    // Kept as a member because the object returned by `shown()` is its child and needs it until
    // the test function ends.
    std::unique_ptr<InlineHost> _inline;

    // The object shown inside a host that records what it asks, after its first read.
    std::unique_ptr<SetupObject> shown(std::chrono::milliseconds period = SetupObject::kPeriod) {
        InlineServices services;
        // Records the text instead of sending it to a chat, so a test can compare exactly what was
        // asked and how often.
        services.ask = HostCall<const QString&>::of([this](const QString& t) { _asked << t; });
        _inline = std::make_unique<InlineHost>(services);
        _inline->setParent(_f._host.get());
        auto o = std::make_unique<SetupObject>(period);
        // The object has both a Qt parent and a unique pointer. This works because the pointer is
        // a local of the test and goes first: a destroyed QObject removes itself from its parent.
        // If the inline host were reset while the pointer still held the object, it would be
        // deleted twice.
        o->setParent(_inline.get());
        _inline->setChild(o.get());
        o->resize(900, 1400);
        // The spy is attached before anything is shown, so a `loaded` signal sent early is not
        // missed.
        QSignalSpy loaded(o.get(), &SetupObject::loaded);
        _inline->show();
        o->show();
        // Null means that no read ended within ten seconds. Callers verify the pointer before
        // using it.
        if (!loaded.wait(10000)) return nullptr;
        test::settleViews();
        return o;
    }
    // Sets up `n` accounts with ids a1, a2 and a3. `n` must stay between 0 and 3, the length of
    // the two arrays. `extra` is given to each account alike, so a test that needs differing
    // accounts builds its own list.
    void accounts(int n, Json extra = Json::object()) {
        std::vector<Json> list;
        const char* ids[] = {"a1", "a2", "a3"};
        const char* labels[] = {"Main", "Second", "Third"};
        for (int i = 0; i < n; ++i) list.push_back(test::accountJson(ids[i], labels[i], extra));
        _f.answerAccounts(list);
        // With zero accounts the empty answer is set but nothing is loaded.
        if (n > 0) _f.loadAccounts();
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() {
        _f.up();
        _asked.clear();
        // Each test starts without accounts. Those that need some call this again with their own
        // number before showing the object.
        accounts(0);
    }
    void cleanup() {
        Notices::hide();
        // The inline host is a child of the fixture's host, so it is destroyed while that host
        // still stands. A parent destroyed first would delete it and leave this unique pointer
        // dangling.
        _inline.reset();
        _f.down();
    }

    void counts_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("hasNext");
        QTest::newRow("no steps") << QByteArray("{}") << "0 из 0" << false;
        // Step z is done but optional, so it counts on neither side: x is done and y is not, which
        // gives 1 of 2.
        QTest::newRow("counted from the steps, optional left out")
            << QByteArray(R"({"steps":[{"id":"x","done":true},{"id":"y"},{"id":"z","done":true,"optional":true}]})")
            << "1 из 2" << false;
        // The single step alone would give 1 of 1. The server's `done` and `required` replace both
        // numbers, and 4.9 is cut down to 4 rather than rounded to 5.
        QTest::newRow("the server's counts win")
            << QByteArray(R"({"steps":[{"id":"x","done":true}],"done":4.9,"required":7})") << "4 из 7" << false;
        // A step without an id still counts towards the total, hence 0 of 1. The named next step,
        // "telegram", is not in the list, so no primary action appears.
        QTest::newRow("a step without id stays a plain row")
            << QByteArray(R"({"steps":[{"title":"no id"}],"next":"telegram"})") << "0 из 1" << false;
        // The figure is not clamped: 5 done of 3 required is displayed just so.
        QTest::newRow("done above required is shown as given")
            << QByteArray(R"({"steps":[],"done":5,"required":3})") << "5 из 3" << false;
    }
    void counts() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, figure);
        QFETCH(bool, hasNext);
        _f.server().answerJson("GET", kSteps, Json::parse(answer.toStdString()));
        auto o = shown();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures.size(), 1);
        QCOMPARE(frame.figures[0].label, soU8("Готово шагов"));
        QCOMPARE(frame.figures[0].value, figure);
        // All rows expect false, since none of these answers leads to a next step. The cases that
        // do are in `nextStep`.
        QCOMPARE(frame.primary.has_value(), hasNext);
    }

    void nextStep_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("next");  // empty: none
        // Step x comes first, is recommended and has a usable fix, yet the step named by the
        // server wins.
        QTest::newRow("the server names it")
            << QByteArray(R"({"steps":[{"id":"x","fix":"add_account","recommended":true},{"id":"telegram","title":"TG"}],"next":"telegram"})")
            << "telegram";
        // "nope" matches no step, so the list is walked in order: "other" is recommended but has
        // nothing to act on, "lis_skins_key" is already done, "telegram2" is not recommended, and
        // "telegram" is the first to pass on every count.
        QTest::newRow("unknown next falls back to the first recommended actionable")
            << QByteArray(R"({"steps":[{"id":"other","recommended":true},{"id":"lis_skins_key","done":true,"recommended":true},{"id":"telegram2"},{"id":"telegram","recommended":true}],"next":"nope"})")
            << "telegram";
        // Each step fails one condition: "other" is recommended but not actionable, and "telegram"
        // is actionable but not recommended.
        QTest::newRow("nothing qualifies")
            << QByteArray(R"({"steps":[{"id":"other","recommended":true},{"id":"telegram"}],"next":"nope"})") << "";
    }
    void nextStep() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, next);
        _f.server().answerJson("GET", kSteps, Json::parse(answer.toStdString()));
        auto o = shown();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        if (next.isEmpty()) {
            // Without a next step there is no primary action, and no row may carry the yellow dot
            // that marks the next one.
            QVERIFY(!frame.primary);
            for (const ObjRow* row : test::shownChildren<ObjRow>(o.get(), QStringLiteral("setup-step-other")))
                QVERIFY(test::rowDot(row) != QColor::fromRgba(0xFFF2E35C));
            return;
        }
        QVERIFY(frame.primary);
        QCOMPARE(frame.primary->key, QStringLiteral("setup-next"));
        QVERIFY(frame.primary->enabled());
        QCOMPARE(test::rowDot(test::shownChild<ObjRow>(o.get(), QStringLiteral("setup-step-") + next)),
                 QColor::fromRgba(0xFFF2E35C));
        // "Дальше" opens the form and never shuts it.
        frame.primary->run();
        QVERIFY(o->isOpen(next));
        // The action is fetched from the frame again, so this second press uses whatever is
        // displayed after the first. A plain toggle would close the form here.
        o->frame()->object().primary->run();
        QVERIFY(o->isOpen(next));
    }

    // The mark tells in advance what a tap does: "chevron" puts a question to the chat, "down"
    // unfolds a form in place, "check" is a finished step, and "none" has no action. Each row ties
    // the mark to the behaviour, so the two cannot drift apart.
    void tap_data() {
        QTest::addColumn<QByteArray>("step");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<QString>("asked");  // empty: nothing asked
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("unfolds");
        // The market key belongs to an account. With none, the tap asks to add one; with one, as
        // in the next row, the same step unfolds its form.
        QTest::newRow("market key, no accounts") << QByteArray(R"({"id":"market_key"})") << 0 << "добавить аккаунт" << "chevron" << false;
        QTest::newRow("market key, an account") << QByteArray(R"({"id":"market_key"})") << 1 << "" << "down" << true;
        // Telegram needs no account, so its form unfolds even with zero of them.
        QTest::newRow("telegram, no accounts") << QByteArray(R"({"id":"telegram"})") << 0 << "" << "down" << true;
        QTest::newRow("pay password, no accounts") << QByteArray(R"({"id":"pay_password"})") << 0 << "добавить аккаунт" << "chevron" << false;
        // The id is not a known one, so `fix` decides. The question is asked even though an
        // account already exists.
        QTest::newRow("add-account fix") << QByteArray(R"({"id":"x","fix":"add_account"})") << 1 << "добавить аккаунт" << "chevron" << false;
        // The answer here has no question of its own, so the built-in one about 5000 is used. The
        // next row supplies one about 300, which replaces it.
        QTest::newRow("a plan, its question") << QByteArray(R"({"id":"x","fix":"buy_plan"})") << 1 << "что купить на 5000" << "chevron" << false;
        QTest::newRow("a plan, the server's question")
            << QByteArray(R"({"id":"x","fix":"buy_plan"})") << 1 << "что купить на 300" << "chevron" << false;
        QTest::newRow("unknown id and fix") << QByteArray(R"({"id":"x","fix":"y"})") << 1 << "" << "none" << false;
        // The same step unfolds when it is not done, so this row shows that `done` overrides the
        // action.
        QTest::newRow("done does nothing") << QByteArray(R"({"id":"telegram","done":true})") << 1 << "" << "check" << false;
    }
    void tap() {
        QFETCH(QByteArray, step);
        QFETCH(int, accounts);
        QFETCH(QString, asked);
        QFETCH(QString, mark);
        QFETCH(bool, unfolds);
        // The fetched local `accounts` hides the method of the same name, so the call needs
        // `this->`.
        this->accounts(accounts);
        Json answer{{"steps", Json::array({Json::parse(step.toStdString())})}};
        // The server's own question is added for the one row that expects it, recognized by its
        // expected text.
        if (asked == soU8("что купить на 300")) answer["firstPlanQuestion"] = "что купить на 300";
        _f.server().answerJson("GET", kSteps, answer);
        auto o = shown();
        QVERIFY(o);
        const QString id = toQString(answer["steps"][0]["id"]);
        QCOMPARE(rowMark(o.get(), id), mark);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("setup-step-") + id);
        QVERIFY(row);
        row->tap();
        test::settleViews();
        // Compares the whole list, so a question asked twice fails, as does any question where
        // none is expected.
        QCOMPARE(_asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        QCOMPARE(o->isOpen(id), unfolds);
        if (unfolds) {
            // After the tap the row is looked up afresh, so the test does not depend on the
            // earlier widget surviving a redraw. The second tap must close the form and bring the
            // mark back from "up" to "down".
            QCOMPARE(rowMark(o.get(), id), QStringLiteral("up"));
            test::shownChild<ObjRow>(o.get(), QStringLiteral("setup-step-") + id)->tap();
            QVERIFY(!o->isOpen(id));
            QCOMPARE(rowMark(o.get(), id), QStringLiteral("down"));
        }
    }

    void inPlaceForms_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<QString>("shownKey");
        QTest::newRow("pay password") << "pay_password" << 1 << "setup-fix-pay";
        QTest::newRow("lis-skins") << "lis_skins_key" << 1 << "setup-fix-lis";
        QTest::newRow("telegram") << "telegram" << 0 << "setup-fix-telegram";
        // With a single account there is nothing to choose, so the form for a1 appears at once.
        // Two accounts bring up the account chips, as the next row expects.
        QTest::newRow("market key, one account: no chips") << "market_key" << 1 << "setup-market-key-a1";
        QTest::newRow("market key, two accounts: chips") << "market_key" << 2 << "setup-market-key-account";
    }
    void inPlaceForms() {
        QFETCH(QString, id);
        QFETCH(int, accounts);
        QFETCH(QString, shownKey);
        this->accounts(accounts);
        _f.server().answerJson("GET", kSteps, Json{{"steps", Json::array({Json{{"id", id.toStdString()}}})}});
        auto o = shown();
        QVERIFY(o);
        // Opens the step by its id without going through a row.
        o->press(id);
        test::settleViews();
        QVERIFY(test::shownChild<QWidget>(o.get(), shownKey));
        // Checked in both directions: the chips must be there with two accounts and must be absent
        // with one.
        if (id == QLatin1String("market_key"))
            QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("setup-market-key-account"))), accounts > 1);
        if (id == QLatin1String("telegram")) {
            QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("setup-all-telegram")));
            QVERIFY(test::shownChild<SetupFieldInline>(o.get(), shownKey));
        }
    }

    void steamButtons_data() {
        QTest::addColumn<bool>("allHaveSteam");
        QTest::addColumn<QStringList>("steam");
        QTest::newRow("every account has Steam: all of them") << true << QStringList{"a1", "a2"};
        QTest::newRow("only those that lack it") << false << QStringList{"a2"};
    }
    void steamButtons() {
        QFETCH(bool, allHaveSteam);
        QFETCH(QStringList, steam);
        // The accounts show their Steam in different ways: a1 by `steamGuardEnabled`, a2 by
        // `hasSteamSession`. Either one is enough. With a2's flag true nobody lacks Steam and both
        // get a button; with it false only a2 does.
        _f.answerAccounts({test::accountJson("a1", "Main", Json{{"steamGuardEnabled", true}}),
                           test::accountJson("a2", "Second", Json{{"hasSteamSession", allHaveSteam}})});
        _f.loadAccounts();
        _f.server().answerJson("GET", kSteps, Json{{"steps", Json::array({Json{{"id", "steam_on_account"}}})}});
        auto o = shown();
        QVERIFY(o);
        o->press(QStringLiteral("steam_on_account"));
        // Both ids are checked each time, so a button that should not be there fails the test as
        // well.
        for (const QString id : {QStringLiteral("a1"), QStringLiteral("a2")})
            QCOMPARE(bool(test::shownChild<ObjButton>(o.get(), QStringLiteral("setup-steam-") + id)), steam.contains(id));
        // The account button only for the first of them.
        QVERIFY(test::shownChild<ObjButton>(o.get(), QStringLiteral("setup-account-") + steam.first()));
        // Adding up both ids proves that there is one account button in total; the check above has
        // already shown whose it is.
        QCOMPARE(test::shownChildren<ObjButton>(o.get(), QStringLiteral("setup-account-a2")).size() +
                     test::shownChildren<ObjButton>(o.get(), QStringLiteral("setup-account-a1")).size(),
                 1);
    }

    // Length is measured after trimming: three spaces count as empty, nine characters inside
    // spaces are too short, and ten are the shortest key that is sent.
    void marketKey_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");  // empty: sent
        QTest::newRow("empty") << "   " << "Поле пустое";
        QTest::newRow("nine characters") << " 123456789 " << "Слишком коротко — проверьте, что скопировано целиком";
        QTest::newRow("ten characters") << " 1234567890 " << "";
    }
    void marketKey() {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        accounts(1);
        _f.server().answerJson("GET", kSteps, Json{{"steps", Json::array({Json{{"id", "market_key"}}})}});
        // The market would accept the key in each row, so when nothing is posted it is the form's
        // own check that stopped it.
        _f.server().answerJson("POST", "/accounts/a1/market-key", Json{{"ok", true}});
        auto o = shown();
        QVERIFY(o);
        o->press(QStringLiteral("market_key"));
        auto* form = test::shownChild<ObjSecretForm>(o.get(), QStringLiteral("setup-market-key-a1"));
        QVERIFY(form);
        form->first()->setText(typed);
        // The object and the account list have already been read by now, so the re-reads are
        // measured as differences from these counts.
        const int readsBefore = _f.server().count("GET", kSteps);
        const int listsBefore = _f.server().count("GET", "/accounts");
        QVERIFY(test::settle(form->submit()).ok());
        if (!error.isEmpty()) {
            QCOMPARE(form->error(), std::optional<QString>(soU8(error.toUtf8().constData())));
            QCOMPARE(_f.server().count("POST", "/accounts/a1/market-key"), 0);
            // A rejected entry stays in the field exactly as typed, spaces included, so it can be
            // corrected.
            QCOMPARE(form->first()->text(), typed);
            return;
        }
        // The key is sent without the surrounding spaces.
        QCOMPARE(test::lastRequest(_f.server(), "POST", "/accounts/a1/market-key")->json().at("apiKey").get<std::string>(),
                 std::string("1234567890"));
        QCOMPARE(form->note(), std::optional<QString>(soU8("Ключ принят маркетом и сохранён.")));
        // The accounts and then the steps are read again.
        QTRY_COMPARE(_f.server().count("GET", kSteps), readsBefore + 1);
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), listsBefore + 1);
    }

    void finishedHidesTheReminder_data() {
        QTest::addColumn<bool>("finished");
        QTest::newRow("finished") << true;
        QTest::newRow("not finished") << false;
    }
    void finishedHidesTheReminder() {
        QFETCH(bool, finished);
        // The reminder is enabled in both rows, so `finished` alone decides whether the switch is
        // offered.
        _f.server().answerJson("GET", kSteps, Json{{"steps", Json::array()}, {"finished", finished}, {"nudges", Json{{"enabled", true}}}});
        auto o = shown();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures[0].color, finished ? QRgb(0xFF45E89A) : QRgb(0xFF2EE6F0));
        QCOMPARE(*frame.subtitle, soU8(finished ? "всё готово: бот работает" : "шаги подключения, как их видит сервер"));
        const bool hasSwitch = std::any_of(frame.more.begin(), frame.more.end(),
                                           [](const ObjAct& a) { return a.key == QLatin1String("setup-nudges"); });
        QCOMPARE(hasSwitch, !finished);
    }

    void reminderSwitch_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("switched off") << 200;
        QTest::newRow("refused: stays on, notice") << 500;
    }
    void reminderSwitch() {
        QFETCH(int, status);
        _f.server().answerJson("GET", kSteps, Json{{"steps", Json::array()}, {"nudges", Json{{"enabled", true}, {"hour", 10}}}});
        // The successful reply holds only `enabled` and leaves out `hour`. That sets up the later
        // check that the reply is merged into the held answer rather than replacing its `nudges`.
        _f.server().answerJson("PUT", "/accounts/onboarding/nudges",
                               status == 200 ? Json{{"nudges", Json{{"enabled", false}}}} : Json{{"message", "Нельзя"}}, status);
        auto o = shown();
        QVERIFY(o);
        // Finds the switch in the current frame on each call and returns a copy, so the label and
        // enabled state are always the latest. If the switch is gone, an empty action comes back
        // and the label comparison fails.
        const auto nudges = [&o] {
            for (const ObjAct& a : o->frame()->object().more)
                if (a.key == QLatin1String("setup-nudges")) return a;
            return ObjAct{};
        };
        QCOMPARE(nudges().label, soU8("Не напоминать о настройке"));
        QSignalSpy settled(o.get(), &SetupObject::nudgesSettled);
        nudges().run();
        // Checked straight after `run()`, before the test waits for the reply; waiting first would
        // miss the busy state.
        QVERIFY(!nudges().enabled());  // busy while the request runs
        QVERIFY(settled.wait(10000));
        // The whole body is compared: just the changed flag is sent, without the hour.
        QCOMPARE(test::lastRequest(_f.server(), "PUT", "/accounts/onboarding/nudges")->json().dump(),
                 std::string(R"({"enabled":false})"));
        if (status == 200) {
            QCOMPARE(nudges().label, soU8("Напоминать о следующем шаге"));
            // The hour from the first answer is still there although the reply did not repeat it.
            QCOMPARE(o->answer()->raw["nudges"]["hour"].get<int>(), 10);
        } else {
            QCOMPARE(nudges().label, soU8("Не напоминать о настройке"));
            QTRY_COMPARE(Notices::currentText(), soU8("Нельзя"));
        }
    }

    void notFoundEndsTheReading() {
        _f.server().answerSequence("GET", kSteps,
                                   {test::Reply::json(Json{{"steps", Json::array({Json{{"id", "telegram"}}})}}),
                                    test::Reply::json(Json{{"message", "no"}}, 404)});
        // A period of five milliseconds lets the object's own timer make the second read, the one
        // answered with 404.
        auto o = shown(std::chrono::milliseconds(5));
        QVERIFY(o);
        QVERIFY(o->answer());
        QTRY_VERIFY(o->unsupported());
        QVERIFY(!o->timerRunning());
        test::settleViews();
        QVERIFY(test::showsText(o.get(), soU8("Сервер пока не умеет проверять шаги подключения.")));
        // The first answer had put a figure on the frame. It must go once the server turns out not
        // to support the steps, and adding an account becomes the main action.
        QVERIFY(o->frame()->object().figures.isEmpty());
        QCOMPARE(o->frame()->object().primary->label, soU8("Добавить аккаунт"));
        const int reads = _f.server().count("GET", kSteps);
        // One read for the answer and one for the 404; the timer has made no further ones.
        QCOMPARE(reads, 2);
        // Unsupported is final: a tick or a refresh reads nothing more.
        o->tick();
        // The read still completes successfully, but without sending a request.
        QVERIFY(test::settle(o->read()).ok());
        QTRY_COMPARE(_f.server().count("GET", kSteps), reads);
    }

    void failuresBeforeAndAfterAnAnswer() {
        _f.server().answerSequence("GET", kSteps,
                                   {test::Reply::json(Json{{"message", "Сломалось"}}, 500),
                                    test::Reply::json(Json{{"steps", Json::array()}, {"done", 2}, {"required", 3}}),
                                    test::Reply::json(Json{{"message", "Снова"}}, 500)});
        // The first read fails with 500, yet `shown()` still returns the object, because `loaded`
        // is also signalled after a failure.
        auto o = shown();
        QVERIFY(o);
        QCOMPARE(o->errorText(), std::optional<QString>(soU8("Сломалось")));
        QVERIFY(test::settle(o->read()).ok());
        QVERIFY(!o->errorText());
        QVERIFY(test::settle(o->read()).ok());
        // Once there is an answer, a later failure is not displayed as an error: the earlier one
        // stays up, still reading 2 of 3.
        QVERIFY(!o->errorText());
        QCOMPARE(o->frame()->object().figures[0].value, soU8("2 из 3"));
    }

    // A tick while the panel is hidden sends nothing; shown again, it reads.
    void hiddenTicksSendNothing() {
        _f.server().answerJson("GET", kSteps, Json{{"steps", Json::array()}});
        auto o = shown(std::chrono::milliseconds(5));
        QVERIFY(o);
        o->hide();
        // A read started before the hide has reached the server once it has ended.
        QTRY_VERIFY(!o->reading());
        // Taken only after the running read has ended, so a request already on its way is not
        // mistaken for one sent while hidden.
        const int reads = _f.server().count("GET", kSteps);
        QSignalSpy ticks(o.get(), &SetupObject::ticked);
        // Ten ticks prove that the timer keeps running while the panel is hidden. Without them, an
        // unchanged count could simply mean that no tick had come yet.
        QTRY_VERIFY(ticks.count() >= 10);
        QTRY_COMPARE(_f.server().count("GET", kSteps), reads);
        o->show();
        // Asks for more reads rather than an exact number, since how many five-millisecond ticks
        // pass before the check depends on timing.
        QTRY_VERIFY(_f.server().count("GET", kSteps) > reads);
    }
};

QUANDREL_TEST(TstSetupObject);
#include "tst_setup_object.moc"
