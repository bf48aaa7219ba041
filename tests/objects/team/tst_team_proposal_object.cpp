// One proposal of the team room over the fake server: who may approve, accept, send back or
// reject; the blocker note naming the checks not passed; a success the pipeline did not set
// counted as a failure; accepting without a second factor (no request, the security object
// offered); the six-digit accept dialog and the commit it sends; refusals (a 409 rereads,
// "totp_required" offers the authenticator); the decision dialogs; the acceptance's line; the
// reread only while an acceptance runs and the panel is on screen; 200 files and their diffs.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/team/passport_views.h"
#include "objects/team/team_proposal_object.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

QString tpU8(const char* s) { return QString::fromUtf8(s); }

// The number 44 appears here, in the body tpProposal builds and in the panel made by shown(). All
// three have to agree, or the panel asks for a path the server was given no answer for.
const QString kProposalPath = QStringLiteral("/team/proposals/44");
const QString kAcceptPath = QStringLiteral("/team/proposals/44/accept");
// Sixteen characters long. The accept dialog shows the first ten, 9f3c2a71be, while the request
// carries the whole value, and acceptDialog checks both.
const char* kSha = "9f3c2a71be5d40c8";

Json tpCheck(const char* context, const char* state, const char* description = "") {
    return Json{{"context", context}, {"state", state}, {"description", description}};
}

// Proposal 44 by vera, open, every check passed unless `extra` says otherwise.
Json tpProposal(Json extra = Json::object()) {
    // Vera is the author, which is what sets a developer who may approve apart from one who may
    // not. The createdAt value is what closedProposal expects to read as three hours ago, so the
    // two have to change together.
    Json p = Json::parse(R"({"number":44,"title":"Пол цены по медиане за 7 дней","url":"https://git.example/rivud/pr/44",)"
                         R"("author":{"login":"vera","name":"Вера"},"createdAt":"2026-12-19T09:00:00Z","state":"open",)"
                         R"("passport":{"files":2,"additions":40,"deletions":3,"risk":"medium"},)"
                         R"("files":[{"path":"app/floor.cpp","status":"modified","additions":30,"deletions":3},)"
                         R"({"path":"app/floor.h","status":"added","additions":10,"deletions":0}],)"
                         R"("body":"Меняет пол цены.","timeline":[]})");
    p["headSha"] = kSha;
    // offered() replaces the last of these four checks by its index, 3, so their order matters.
    p["checks"] = Json{{"state", "success"},
                       {"items", Json::array({tpCheck("rivud/секреты", "success"), tpCheck("rivud/бэкенд", "success"),
                                              tpCheck("rivud/приложение", "success"), tpCheck("rivud/демо", "success")})}};
    // Replaces whole top-level keys and does not merge inside them. Passing {"state": "merged"}
    // changes that one field, but passing "checks" would drop all four items, which is why
    // offered() edits the nested item directly.
    for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
    return p;
}

// The user's role and login come from the overview, not from the proposal, so the panel needs both
// reads to decide what to offer. The empty proposals list means that the board has no copy to fall
// back on; failedRead adds one.
Json tpOverview(const char* role, const char* login) {
    return Json{{"me", Json{{"login", login}, {"role", role}, {"name", login}}}, {"proposals", Json::array()}};
}

// A missing note gives an empty text, the same as an empty label. Tests can thus compare with ""
// where no note is expected, as the 200-file case does, but a test that needs to tell the two
// apart has to check the pointer itself.
QString tpNoteText(const QWidget* note) {
    const auto* l = note ? note->findChild<QLabel*>(QStringLiteral("obj-note")) : nullptr;
    return l ? l->text() : QString();
}

// The dialogs are looked for among all widgets of the application, as they need not be children of
// the panel. The first visible match is returned and allWidgets has no set order, so a name must
// be on screen just once. Callers cast the result by what the name stands for.
QWidget* tpShownWidget(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

// A test sets the server's answers with serve, then the second factor if it matters, and then
// calls shown, which returns when the panel has both the proposal and the user's role. Answers
// changed later take effect at the next load.
class TstTeamProposalObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    void serve(const Json& proposal, const char* role = "owner", const char* login = "boss") {
        _f.server().answerJson("GET", kProposalPath, proposal);
        _f.server().answerJson("GET", QStringLiteral("/team/overview"), tpOverview(role, login));
    }
    // Changes one flag in a copy of the sign-in state and sets the whole state back, so the
    // controller learns of it the normal way. It needs a signed-in user, because s.user is
    // dereferenced.
    void twoFactor(bool on) {
        AuthState s = holder<AuthController>().state();
        s.user->twoFactorEnabled = on;
        holder<AuthController>().setState(s);
    }
    // Shown inside `parent` (the host window by default) once both reads have ended.
    std::unique_ptr<TeamProposalObject> shown(std::chrono::milliseconds every = TeamProposalObject::kRereadEvery,
                                              QWidget* parent = nullptr) {
        auto o = std::make_unique<TeamProposalObject>(44, every);
        // The panel has a Qt parent and a unique_ptr at once. That works because the pointer goes
        // out of scope at the end of the test, before cleanup takes the fixture down, and a
        // destroyed child removes itself from its parent. Kept any longer, the panel would be
        // deleted twice.
        o->setParent(parent ? parent : _f._host.get());
        o->resize(900, 1400);
        // Both spies are in place before show, so neither signal can slip by. The loaded signal
        // comes for a failed read too, which lets failedRead use this helper.
        QSignalSpy loaded(o.get(), &TeamProposalObject::loaded);
        QSignalSpy me(o.get(), &TeamProposalObject::meLoaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        // The overview may have arrived while the proposal was being waited for. Its signal is
        // then already recorded, and another wait would run out, so the spy is looked at first. A
        // null result means that one of the reads did not end in time.
        if (me.isEmpty() && !me.wait(10000)) return nullptr;
        test::settleViews();
        return o;
    }
    // The result points into the action list held by the frame, so it is for use at once, before
    // the panel is redrawn. It is null when the action is not offered.
    static const ObjAct* more(const TeamProposalObject* o, const QString& key) {
        for (const ObjAct& a : o->frame()->object().more)
            if (a.key == key) return &a;
        return nullptr;
    }
    static QStringList moreKeys(const TeamProposalObject* o) {
        QStringList keys;
        for (const ObjAct& a : o->frame()->object().more) keys << a.key;
        return keys;
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() {
        // Takes down a notice left by the last test, whose text could otherwise satisfy a check of
        // Notices::currentText in the next one.
        Notices::hide();
        _f.down();
    }

    void acceptLineText_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("version");  // empty: none
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("line");
        // A state that is one of the known steps gets its place, here 3 of 5, and the version if
        // there is one. The empty note adds neither a line break nor a blank line.
        QTest::newRow("checking, version, empty note") << tpU8("проверяется") << "1.2" << ""
                                                       << tpU8("Перенос в бот: проверяется (шаг 3 из 5) · версия 1.2");
        QTest::newRow("queued with a note") << tpU8("в очереди") << "" << tpU8("  ждёт окна  ")
                                            << tpU8("Перенос в бот: в очереди (шаг 1 из 5)\nждёт окна");
        // A failure is laid out differently: the trimmed note follows after a dash on the same
        // line, and both the step and the version are left out, though 1.3 was given.
        QTest::newRow("failed with a note") << tpU8("ошибка") << "1.3" << tpU8(" сборка упала ")
                                            << tpU8("Перенос в бот: ошибка — сборка упала");
        QTest::newRow("failed, blank note") << tpU8("ошибка") << "" << "   " << tpU8("Перенос в бот: ошибка");
        // A state with no known step is shown word for word without a step count, so a new state
        // from the server still gives a readable line.
        QTest::newRow("unknown step") << tpU8("ждёт владельца") << "" << "" << tpU8("Перенос в бот: ждёт владельца");
    }
    void acceptLineText() {
        QFETCH(QString, state);
        QFETCH(QString, version);
        QFETCH(QString, note);
        QFETCH(QString, line);
        TeamAccept a;
        a.state = state;
        // The version is optional, and an empty column leaves it unset, so the rows test a missing
        // version and not an empty one.
        if (!version.isEmpty()) a.version = version;
        a.note = note;
        QCOMPARE(acceptLine(a), line);
    }

    // What each role is offered on an open proposal, and what the checks make of it.
    void offered_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("demoState");
        QTest::addColumn<QString>("demoDescription");
        QTest::addColumn<QString>("primary");  // empty: none
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("checksFigure");
        QTest::addColumn<QString>("why");  // the blocker note; empty: none
        // A check still running counts as not passed: 3 of 4. The primary action is there but
        // disabled, and the note says "not yet passed"; for a failed check the wording drops the
        // "yet".
        QTest::newRow("owner, демо pending") << "owner" << "boss" << "pending" << "" << "team-accept" << false
                                             << QStringList{"team-rework", "team-reject", "team-site"} << tpU8("3 из 4")
                                             << tpU8("Ещё не пройдены проверки: демо. Принять можно, когда все четыре зелёные");
        QTest::newRow("owner, all green") << "owner" << "boss" << "success" << "" << "team-accept" << true
                                          << QStringList{"team-rework", "team-reject", "team-site"} << tpU8("4 из 4") << "";
        // The state is success, yet the description says that the pipeline did not set it. It has
        // to count as failed everywhere at once: in the figure, in the blocker note, in the
        // disabled action and in the check's own row.
        QTest::newRow("owner, a success set by hand")
            << "owner" << "boss" << "success" << tpU8("Статус поставлен не конвейером") << "team-accept" << false
            << QStringList{"team-rework", "team-reject", "team-site"} << tpU8("3 из 4")
            << tpU8("Не пройдены проверки: демо. Принять можно, когда все четыре зелёные");
        QTest::newRow("developer, not the author") << "developer" << "oleg" << "success" << "" << "team-approve" << true
                                                   << QStringList{"team-site"} << tpU8("4 из 4") << "";
        // The same role as in the row above but with the proposal's own author signed in:
        // approving one's own proposal is not offered, and the own-proposal note is shown instead.
        QTest::newRow("developer, the author") << "developer" << "vera" << "success" << "" << "" << false
                                               << QStringList{"team-site"} << tpU8("4 из 4") << "";
        QTest::newRow("member") << "member" << "ira" << "success" << "" << "" << false << QStringList{"team-site"}
                                << tpU8("4 из 4") << "";
    }
    void offered() {
        QFETCH(QString, role);
        QFETCH(QString, login);
        QFETCH(QString, demoState);
        QFETCH(QString, demoDescription);
        QFETCH(QString, primary);
        QFETCH(bool, enabled);
        QFETCH(QStringList, more);
        QFETCH(QString, checksFigure);
        QFETCH(QString, why);
        Json p = tpProposal();
        // Index 3 is the demo check. The byte arrays from toUtf8 live until the end of this
        // statement, long enough for tpCheck to build its Json from them.
        p["checks"]["items"][3] =
            tpCheck("rivud/демо", demoState.toUtf8().constData(), demoDescription.toUtf8().constData());
        serve(p, role.toUtf8().constData(), login.toUtf8().constData());
        auto o = shown();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.primary.has_value(), !primary.isEmpty());
        if (frame.primary) {
            QCOMPARE(frame.primary->key, primary);
            QCOMPARE(frame.primary->enabled(), enabled);
        }
        QCOMPARE(moreKeys(o.get()), more);
        QCOMPARE(frame.figures.first().value, checksFigure);
        QWidget* note = test::shownChild<QWidget>(o.get(), QStringLiteral("team-accept-why"));
        // The note has to be there exactly when a reason is expected. Comparing texts alone would
        // let an empty note pass as none.
        QCOMPARE(note != nullptr, !why.isEmpty());
        if (note) QCOMPARE(tpNoteText(note), why);
        QCOMPARE(test::shownChild<QWidget>(o.get(), QStringLiteral("team-own")) != nullptr, login == QLatin1String("vera"));
        // The hand-set success reads as a failure of the check.
        auto* demo = test::shownChild<ObjRow>(o.get(), tpU8("check-rivud/демо"));
        QVERIFY(demo);
        // The one row with a description is the success set by hand, so the description tells
        // which word and colour to expect. Its state is still "success", and judging by that would
        // give the wrong word.
        const bool handSet = !demoDescription.isEmpty();
        const QString word = handSet ? tpU8("сбой") : demoState == QLatin1String("pending") ? tpU8("идёт") : tpU8("пройдена");
        QCOMPARE(demo->spec().title, tpU8("демо — ") + word);
        QCOMPARE(*demo->spec().dot, handSet ? objtone::danger : demoState == QLatin1String("pending") ? objtone::warning : objtone::positive);
    }

    // On a proposal that is not open only the site link remains, and the caption says why.
    void closedProposal_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("word");
        QTest::newRow("merged") << "merged" << tpU8("в боте");
        QTest::newRow("closed") << "closed" << tpU8("закрыто");
    }
    void closedProposal() {
        QFETCH(QString, state);
        QFETCH(QString, word);
        // The owner is signed in and the four checks are green, so the same proposal, if open,
        // would offer an enabled accept. The missing action is therefore due to the state alone.
        serve(tpProposal(Json{{"state", state.toStdString()}}));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(!o->frame()->object().primary);
        QCOMPARE(moreKeys(o.get()), QStringList{"team-site"});
        QCOMPARE(*o->frame()->object().subtitle, tpU8("№44 · Вера · 3 ч назад · ") + word);
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("team-accept-why")));
    }

    // The owner without a second factor is offered the security object; nothing is sent.
    void acceptWithoutSecondFactor() {
        serve(tpProposal());
        twoFactor(false);
        std::optional<ShownObject> opened;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&opened](const ShownObject& s) { opened = s; });
        // The panel is placed inside this host instead of the fixture's window, so its request to
        // show an object reaches the callback above, which stores it in opened.
        auto* host = new InlineHost(services, nullptr, _f._host.get());
        host->resize(900, 1400);
        host->show();
        auto o = shown(TeamProposalObject::kRereadEvery, host);
        QVERIFY(o);
        o->frame()->object().primary->run();
        QTRY_COMPARE(test::confirmTitle(), tpU8("Нужен аутентификатор"));
        QVERIFY(test::answerConfirm(true));
        QTRY_VERIFY(opened.has_value());
        QCOMPARE(opened->line.id, QStringLiteral("security"));
        // Saying yes leads to the security object and ends the accept there: no request goes out
        // and the code dialog does not appear afterwards.
        QCOMPARE(_f.server().count("POST", kAcceptPath), 0);
        QVERIFY(!tpShownWidget(QStringLiteral("team-accept-dialog")));
    }

    // The code input takes digits only, at most six; the button and Enter act on six alone. The
    // commit sent is the one shown, even when a reread brought another meanwhile.
    void acceptDialog() {
        serve(tpProposal());
        _f.server().answerJson("POST", kAcceptPath, Json::object());
        twoFactor(true);
        auto o = shown();
        QVERIFY(o);
        o->frame()->object().primary->run();
        QTRY_VERIFY(tpShownWidget(QStringLiteral("team-accept-code")));
        // The dialog may be destroyed when it is accepted, taking the input with it. QPointer
        // turns null then, so the checks after Enter do not touch a dead widget.
        QPointer<QLineEdit> code = static_cast<QLineEdit*>(tpShownWidget(QStringLiteral("team-accept-code")));
        auto* confirm = static_cast<QAbstractButton*>(tpShownWidget(QStringLiteral("team-accept-confirm")));
        QVERIFY(confirm);
        QCOMPARE(static_cast<QLabel*>(tpShownWidget(QStringLiteral("team-accept-commit")))->text(),
                 tpU8("Принимается коммит 9f3c2a71be — тот, что вы видите."));
        // The letters are dropped as they are typed, leaving 12345. Five digits are one short: the
        // button is disabled, and Enter must leave the dialog open.
        QTest::keyClicks(code, QStringLiteral("12a34x5"));
        QCOMPARE(code->text(), QStringLiteral("12345"));
        QVERIFY(!confirm->isEnabled());
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(code && code->isVisible());
        // The 6 completes the code and the 7 no longer fits, so the field holds 123456.
        QTest::keyClicks(code, QStringLiteral("67"));
        QCOMPARE(code->text(), QStringLiteral("123456"));
        QVERIFY(confirm->isEnabled());
        // A reread while the dialog is up brings a newer commit.
        _f.server().answerJson("GET", kProposalPath, tpProposal(Json{{"headSha", "0000000000aaaa"}}));
        // The panel now knows a newer commit, but the dialog still names the old one. Below, the
        // request has to carry kSha, as the user agreed to the commit in the text and not to the
        // one that came in behind it.
        QVERIFY(test::settle(o->load()).ok());
        QSignalSpy acted(o.get(), &TeamProposalObject::acted);
        QTest::keyClick(code, Qt::Key_Return);
        // Once the code is sent, either the input is gone or it is empty, so the code does not
        // stay in the field.
        QVERIFY(!code || code->text().isEmpty());
        QVERIFY(acted.wait(10000));
        const Json sent = test::lastRequest(_f.server(), "POST", kAcceptPath)->json();
        QCOMPARE(sent.at("sha").get<std::string>(), std::string(kSha));
        QCOMPARE(sent.at("code").get<std::string>(), std::string("123456"));
        // The server answered with an empty object, without a state, and the notice then speaks of
        // the acceptance as queued.
        QTRY_COMPARE(Notices::currentText(), tpU8("Принято: в очереди"));
    }

    void acceptCancelled() {
        serve(tpProposal());
        twoFactor(true);
        auto o = shown();
        QVERIFY(o);
        o->frame()->object().primary->run();
        QTRY_VERIFY(tpShownWidget(QStringLiteral("team-accept-cancel")));
        static_cast<QAbstractButton*>(tpShownWidget(QStringLiteral("team-accept-cancel")))->click();
        QTRY_VERIFY(!tpShownWidget(QStringLiteral("team-accept-dialog")));
        QCOMPARE(_f.server().count("POST", kAcceptPath), 0);
        // Cancelling has to clear the busy state as well, or the panel would be left unable to
        // start another action.
        QVERIFY(!o->busy());
    }

    // A refused accept: the refusal shown and kept; a 409 rereads the proposal first; the code
    // "totp_required" then offers the authenticator.
    void acceptRefused_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rereads");
        QTest::addColumn<bool>("offersTotp");
        // Only the 409 leads to a reread, as it means that the proposal shown is out of date. The
        // other two refusals say nothing about the proposal, so it is not read again.
        QTest::newRow("changed meanwhile") << 409 << "stale_head" << 1 << false;
        QTest::newRow("no second factor on the server") << 403 << "totp_required" << 0 << true;
        QTest::newRow("wrong code") << 400 << "bad_code" << 0 << false;
    }
    void acceptRefused() {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(int, rereads);
        QFETCH(bool, offersTotp);
        serve(tpProposal());
        _f.server().answerJson("POST", kAcceptPath, Json{{"error", code.toStdString()}, {"message", "Отказано"}}, status);
        twoFactor(true);
        auto o = shown();
        QVERIFY(o);
        // The panel has read the proposal by now, so the rereads are counted from here and not
        // from zero.
        const int readsBefore = _f.server().count("GET", kProposalPath);
        o->frame()->object().primary->run();
        QTRY_VERIFY(tpShownWidget(QStringLiteral("team-accept-code")));
        auto* input = static_cast<QLineEdit*>(tpShownWidget(QStringLiteral("team-accept-code")));
        QSignalSpy acted(o.get(), &TeamProposalObject::acted);
        QTest::keyClicks(input, QStringLiteral("654321"));
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(acted.wait(10000));
        QCOMPARE(acted.first().first().toBool(), false);
        QTRY_COMPARE(_f.server().count("GET", kProposalPath) - readsBefore, rereads);
        // For the 409 this is checked after the reread has gone out, so a fresh read must not wipe
        // the refusal from the panel.
        QCOMPARE(o->actionError(), std::optional<QString>(tpU8("Отказано")));
        QCOMPARE(tpNoteText(test::shownChild<QWidget>(o.get(), QStringLiteral("team-error"))), tpU8("Отказано"));
        if (offersTotp) {
            QTRY_COMPARE(test::confirmTitle(), tpU8("Нужен аутентификатор"));
            // Declining closes the offer without opening the security object. Here the user's own
            // state says that the second factor is on; it is the server's code that brings the
            // offer up.
            QVERIFY(test::answerConfirm(false));
        } else {
            QTRY_COMPARE(Notices::currentText(), tpU8("Отказано"));
            QCOMPARE(test::confirmTitle(), QString());
        }
        QVERIFY(!o->busy());
    }

    // The decision dialogs: what a required text asks for, and what is sent.
    void decisions_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");  // empty: the dialog stays and nothing is sent
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // An approval may go without words, and the empty text is still sent as the body. Sending
        // back and rejecting need a text, so one letter or just blanks keep the dialog open.
        QTest::newRow("approve, empty") << "developer" << "approve" << "" << "/team/proposals/44/review" << "body" << "";
        QTest::newRow("rework, one letter") << "owner" << "rework" << "x" << "" << "" << "";
        QTest::newRow("rework") << "owner" << "rework" << tpU8(" добавь тест ") << "/team/proposals/44/review"
                                << "body" << tpU8("добавь тест");
        QTest::newRow("reject, empty") << "owner" << "reject" << "   " << "" << "" << "";
        QTest::newRow("reject") << "owner" << "reject" << tpU8("дубль №41") << "/team/proposals/44/reject" << "reason"
                                << tpU8("дубль №41");
    }
    void decisions() {
        QFETCH(QString, role);
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // The login oleg is not the author's. With vera signed in, a developer would have no
        // approve action, and the approve row would have nothing to run.
        serve(tpProposal(), role.toUtf8().constData(), "oleg");
        _f.server().answerJson("POST", QStringLiteral("/team/proposals/44/review"), Json::object());
        _f.server().answerJson("POST", QStringLiteral("/team/proposals/44/reject"), Json::object());
        auto o = shown();
        QVERIFY(o);
        if (which == QLatin1String("approve")) o->frame()->object().primary->run();
        else more(o.get(), QStringLiteral("team-") + which)->run();
        QTRY_VERIFY(tpShownWidget(QStringLiteral("team-dialog-text")));
        auto* edit = static_cast<QPlainTextEdit*>(tpShownWidget(QStringLiteral("team-dialog-text")));
        edit->setPlainText(typed);
        QSignalSpy acted(o.get(), &TeamProposalObject::acted);
        static_cast<QAbstractButton*>(tpShownWidget(QStringLiteral("team-dialog-ok")))->click();
        if (path.isEmpty()) {
            test::settleViews();
            QVERIFY(tpShownWidget(QStringLiteral("team-dialog-text")));
            auto* error = static_cast<QLabel*>(tpShownWidget(QStringLiteral("team-dialog-error")));
            QVERIFY(error);
            QCOMPARE(error->text(), tpU8("Напишите хотя бы пару слов"));
            static_cast<QAbstractButton*>(tpShownWidget(QStringLiteral("team-dialog-cancel")))->click();
            QTRY_VERIFY(!tpShownWidget(QStringLiteral("team-dialog-text")));
            // The two counts are added so that a request sent to the wrong one of the two paths is
            // caught as well.
            QCOMPARE(_f.server().count("POST", QStringLiteral("/team/proposals/44/review")) +
                         _f.server().count("POST", QStringLiteral("/team/proposals/44/reject")),
                     0);
            return;
        }
        QVERIFY(acted.wait(10000));
        const Json sent = test::lastRequest(_f.server(), "POST", path)->json();
        QCOMPARE(QString::fromStdString(sent.at(field.toStdString()).get<std::string>()), value);
        // Approving and sending back share the review path and differ by the decision field, where
        // sending back is written as "changes". Rejecting has a path of its own and gives its text
        // as the reason.
        if (path.endsWith(QLatin1String("review")))
            QCOMPARE(sent.at("decision").get<std::string>(), std::string(which == QLatin1String("approve") ? "approve" : "changes"));
        QTRY_COMPARE(Notices::currentText(), tpU8("Отправлено"));
    }

    // The timer rereads only while an acceptance is under way and the panel is on screen.
    void rereadWhileAccepting_data() {
        QTest::addColumn<QString>("acceptState");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("rereads");
        QTest::newRow("no acceptance") << "none" << true << false;
        QTest::newRow("transferring") << tpU8("переносится") << true << true;
        QTest::newRow("transferring, hidden") << tpU8("переносится") << false << false;
        // Being in the bot ends an acceptance, and so does the failure in the next row. In either
        // case there is nothing left to wait for, so the ticks go on without reading.
        QTest::newRow("in the bot") << tpU8("в боте") << true << false;
        QTest::newRow("failed") << tpU8("ошибка") << true << false;
    }
    void rereadWhileAccepting() {
        QFETCH(QString, acceptState);
        QFETCH(bool, visible);
        QFETCH(bool, rereads);
        serve(tpProposal(Json{{"accept", Json{{"state", acceptState.toStdString()}}}}));
        auto o = shown(std::chrono::milliseconds(15));
        QVERIFY(o);
        // The timer runs in every row, also where nothing is to be reread. The decision is made at
        // each tick, which is why the test counts ticks and reads separately.
        QVERIFY(o->timerRunning());
        if (!visible) o->hide();
        // A tick before the hide may have a read in flight.
        QTRY_VERIFY(!o->loading());
        const int before = _f.server().count("GET", kProposalPath);
        QSignalSpy ticked(o.get(), &TeamProposalObject::ticked);
        // The ticked signal comes on ticks that read nothing too. Waiting for four of them gives a
        // wrong reread time to happen; without that the unchanged count would prove nothing.
        QTRY_VERIFY(ticked.count() >= 4);
        if (rereads) {
            QTRY_VERIFY(_f.server().count("GET", kProposalPath) > before);
        } else {
            QTRY_COMPARE(_f.server().count("GET", kProposalPath), before);
        }
    }

    // At most 200 files are listed, the rest counted; none gives its note.
    void filesListed_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("note");
        // 205 files less the 200 listed leaves 5 for the note. The next row sits right on the
        // limit, where no note may appear.
        QTest::newRow("205 files") << 205 << 200 << tpU8("И ещё 5 — на сайте «Фарны».");
        QTest::newRow("200 files") << 200 << 200 << "";
        QTest::newRow("no files") << 0 << 0 << tpU8("Файлов нет.");
    }
    void filesListed() {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(QString, note);
        Json files = Json::array();
        for (int i = 0; i < count; ++i)
            files.push_back(Json{{"path", "src/f" + std::to_string(i) + ".cpp"}, {"additions", 1}, {"deletions", 0}});
        serve(tpProposal(Json{{"files", files}}));
        auto o = shown();
        QVERIFY(o);
        auto* head = test::shownChild<QWidget>(o.get(), QStringLiteral("fold-files"));
        QVERIFY(head);
        // The file list starts folded, and its rows are counted only after it is opened. The named
        // widget is the head, and the fold that can be toggled is its parent.
        auto* fold = qobject_cast<ObjFold*>(head->parentWidget());
        QVERIFY(fold && !fold->isOpen());
        fold->toggle();
        test::settleViews();
        int listed = 0;
        for (ObjRow* r : o->findChildren<ObjRow*>())
            if (r->isVisibleTo(o.get()) && r->objectName().startsWith(QLatin1String("team-file-"))) ++listed;
        QCOMPARE(listed, rows);
        // The note has one name when there are files and another when there are none. With exactly
        // 200 files no such widget is found, and tpNoteText turns that into the empty text
        // expected.
        const QString shownNote = tpNoteText(test::shownChild<QWidget>(o.get(), count ? QStringLiteral("team-more-files")
                                                                                         : QStringLiteral("team-no-files")));
        QCOMPARE(shownNote, note);
    }

    // A file's diff is read when its row unfolds, kept while the panel redraws, and read anew
    // when the row unfolds again.
    void diffReadOnUnfold() {
        serve(tpProposal());
        _f.server().answerJson("GET", QStringLiteral("/team/proposals/44/diff"),
                               Json{{"path", "app/floor.cpp"}, {"patch", "@@ -1 +1 @@\n-a\n+b\n"}});
        auto o = shown();
        QVERIFY(o);
        const QString diff = QStringLiteral("/team/proposals/44/diff");
        qobject_cast<ObjFold*>(test::shownChild<QWidget>(o.get(), QStringLiteral("fold-files"))->parentWidget())->toggle();
        test::settleViews();
        // Opening the list of files must not read any diff; the first request belongs to the tap
        // on a row below.
        QCOMPARE(_f.server().count("GET", diff), 0);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("team-file-app/floor.cpp"));
        QVERIFY(row);
        row->tap();
        QTRY_VERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("patch-app/floor.cpp")));
        QTRY_COMPARE(_f.server().count("GET", diff), 1);
        QCOMPARE(test::lastRequest(_f.server(), "GET", diff)->queryValue(QStringLiteral("path")),
                 std::optional<QString>(QStringLiteral("app/floor.cpp")));
        // A reread redraws the panel while the diff is open. The patch has to be there afterwards
        // with the count still at 1, so it is kept and not fetched again.
        QVERIFY(test::settle(o->load()).ok());
        test::settleViews();
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("patch-app/floor.cpp")));
        QTRY_COMPARE(_f.server().count("GET", diff), 1);
        // The redraw may have replaced the row, so it is looked up again instead of using the
        // pointer from before. The first tap folds the diff, and the second unfolds it and brings
        // the count to 2.
        row = test::shownChild<ObjRow>(o.get(), QStringLiteral("team-file-app/floor.cpp"));
        row->tap();
        test::settleViews();
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("patch-app/floor.cpp")));
        row->tap();
        QTRY_VERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("patch-app/floor.cpp")));
        QTRY_COMPARE(_f.server().count("GET", diff), 2);
    }

    // Nothing read yet: the failure line with its retry; with the board's copy, the red note.
    // Of two reads under way only the newer one's answer shows; the older, held until the newer
    // has shown, is dropped when it comes.
    void outrunReadIsDropped() {
        // Counts the reads to give each its answer: the first is the one shown() waits for, the
        // second is held on the server as the older, and the third is the newer that overtakes it.
        int asked = 0;
        _f.server().on("GET", kProposalPath, [&asked](const test::RecordedRequest&) {
            ++asked;
            if (asked == 2) return test::Reply::json(tpProposal(Json{{"body", "старое"}})).held(QStringLiteral("older"));
            return test::Reply::json(tpProposal(Json{{"body", asked == 1 ? "первое" : "новое"}}));
        });
        _f.server().answerJson("GET", QStringLiteral("/team/overview"), tpOverview("owner", "boss"));
        auto o = shown();
        QVERIFY(o);
        QSignalSpy loaded(o.get(), &TeamProposalObject::loaded);
        launch(o->load());
        // The third read may start only when the server holds the second. Otherwise the two
        // requests could arrive in the other order and the wrong one would be held.
        QTRY_COMPARE_WITH_TIMEOUT(_f.server().heldCount(QStringLiteral("older")), 1, 10000);
        launch(o->load());
        QVERIFY(loaded.wait(10000));
        QCOMPARE(o->detail()->body, QString::fromUtf8("новое"));
        QCOMPARE(_f.server().release(QStringLiteral("older")), 1);
        // A dropped read still signals its end. That gives the test a moment when the older answer
        // has certainly been handled, so the unchanged body means that it was dropped and not that
        // it is still on its way.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 10000);
        QCOMPARE(o->detail()->body, QString::fromUtf8("новое"));
        QVERIFY(!o->loading());
    }

    void failedRead_data() {
        QTest::addColumn<bool>("boardCopy");
        QTest::newRow("nothing to show") << false;
        QTest::newRow("the board's copy") << true;
    }
    void failedRead() {
        QFETCH(bool, boardCopy);
        _f.server().answerJson("GET", kProposalPath, Json{{"message", "Сервер занят"}}, 503);
        Json overview = tpOverview("owner", "boss");
        // The copy comes with the overview, which is read apart from the proposal and succeeds
        // here, so the panel has a title to show although its own read failed.
        if (boardCopy) overview["proposals"] = Json::array({tpProposal()});
        _f.server().answerJson("GET", QStringLiteral("/team/overview"), overview);
        auto o = shown();
        QVERIFY(o);
        if (!boardCopy) {
            QVERIFY(test::showsText(o.get(), tpU8("Не прочиталось предложение №44: Сервер занят")));
            return;
        }
        QVERIFY(test::showsText(o.get(), tpU8("Пол цены по медиане за 7 дней")));
        // With the copy on screen the refusal is a note beside it, not the full failure line of
        // the other case. The files and the discussion are still shown as being read, since the
        // copy does not stand in for them.
        QCOMPARE(tpNoteText(test::shownChild<QWidget>(o.get(), QStringLiteral("team-load-error"))), tpU8("Сервер занят"));
        QVERIFY(test::showsText(o.get(), tpU8("Читаю файлы и обсуждение…")));
    }
};

QUANDREL_TEST(TstTeamProposalObject);
#include "tst_team_proposal_object.moc"
