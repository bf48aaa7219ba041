// The proposal page: the decision row by role, the acceptance code dialog and what it sends, the
// authenticator gate, one action at a time, a reload after 409, the poll only while accepting.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "network_wait.h"
#include "screens/team/proposal_screen.h"
#include "screens/team/team_views.h"
#include "team_test_support.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Only role and login are set, the two values that these tests vary; everything else in TeamMe
// keeps its default.
TeamMe meAs(TeamRole role, const char* login = "me") {
    TeamMe me;
    me.role = role;
    me.login = QString::fromUtf8(login);
    return me;
}

}  // namespace

// Each test gets a fresh world with its own fake server. A test sets the server's answers, opens
// the page through open(), acts on its widgets and then counts the requests that arrived.
class TstProposalScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _world;
    // The page is handed over to the world; this pointer only watches it and turns null when the
    // page is deleted.
    QPointer<ProposalScreen> _screen;
    int _teamReloads = 0;

    // Ends in 41 like the number given to the page in open(); the two have to agree, or the page
    // would ask an address without an answer.
    const QString path = QStringLiteral("/team/proposals/41");

    // The answer is set before the page is made because the page loads by itself. On return the
    // first load has arrived, so counts taken after open() are a firm base for comparing later.
    void open(const Json& detail, TeamMe me) {
        _world->server->answerJson("GET", path, detail);
        std::function<QCoro::Task<>()> reload = [this]() -> QCoro::Task<> {
            ++_teamReloads;
            // This statement makes the lambda a coroutine; without it the body would have to
            // return a task of its own.
            co_return;
        };
        _screen = new ProposalScreen(_world->context(), 41, std::nullopt, me, std::move(reload), {});
        _world->show(_screen.data(), QStringLiteral("ProposalScreen"));
        QTRY_VERIFY(_screen->detail());
    }
    static Json detailJson(Json proposal) {
        // Only spaces, so the page has to trim the text before it decides that there is no
        // description.
        proposal["body"] = "  ";
        proposal["files"] = Json::array();
        proposal["timeline"] = Json::array();
        return proposal;
    }
    // Null when the page has no such button. The decision row test uses this to tell a missing
    // control from a disabled one.
    KitButton* button(const char* name) const { return _screen->findChild<KitButton*>(QString::fromLatin1(name)); }

private Q_SLOTS:
    void initTestCase() { prepareTeamOnce(); }
    void init() {
        // Emptied first on purpose: a direct assignment would build the new world while the old
        // one with its server and page was still alive.
        _world.reset();
        _world = teamWorld();
        _teamReloads = 0;
    }
    void cleanup() { _world.reset(); }

    // Who sees which controls.
    void decisionRow_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("owner") << int(TeamRole::owner) << "me" << QStringList{"team-accept", "team-rework", "team-reject"};
        QTest::newRow("developer, someone else's")
            << int(TeamRole::developer) << "me" << QStringList{"team-comment", "team-approve"};
        // The sample proposal is by "bob", so this developer is its author: he may comment but not
        // approve his own work.
        QTest::newRow("developer, his own") << int(TeamRole::developer) << "bob" << QStringList{"team-comment"};
        QTest::newRow("member") << int(TeamRole::member) << "me" << QStringList{"team-comment"};
    }
    void decisionRow() {
        QFETCH(int, role);
        QFETCH(QString, login);
        QFETCH(QStringList, shown);
        const QByteArray l = login.toUtf8();
        Json p = proposalJson(41, "Стены");
        p["checks"] = allGreenChecks();
        open(detailJson(p), meAs(TeamRole(role), l.constData()));
        QStringList got;
        // The order of this list decides the order of the result, so the expected lists in the
        // data rows must follow it.
        for (const char* key : {"team-accept", "team-rework", "team-reject", "team-comment", "team-approve"})
            if (button(key)) got << QString::fromLatin1(key);
        QCOMPARE(got, shown);
        // The "yours" label belongs to the author, but not when he is also the owner, who gets the
        // deciding buttons.
        QCOMPARE(bool(_screen->findChild<QLabel*>("team-yours")), login == "bob" && role != int(TeamRole::owner));
        QCOMPARE(_screen->findChild<QLabel*>("proposal-description")->text(), QString("Автор ничего не написал"));
    }

    // Why the owner cannot accept, in the row.
    void acceptBlocked_data() {
        QTest::addColumn<bool>("draft");
        QTest::addColumn<QString>("sha");
        QTest::addColumn<QString>("why");
        QTest::newRow("draft") << true << "abc" << "Это черновик: автор ещё не отдал его на решение";
        // Acceptance names the exact commit, so without a head there is nothing to accept, even
        // with all checks green.
        QTest::newRow("no head") << false << "" << "Сервер не назвал последний коммит — обновите";
    }
    void acceptBlocked() {
        QFETCH(bool, draft);
        QFETCH(QString, sha);
        QFETCH(QString, why);
        Json p = proposalJson(41, "Стены");
        p["checks"] = allGreenChecks();
        p["draft"] = draft;
        p["headSha"] = sha.toStdString();
        open(detailJson(p), meAs(TeamRole::owner));
        QVERIFY(!button("team-accept")->isEnabled());
        // Only acceptance is blocked; sending the proposal back or rejecting it stays possible.
        QVERIFY(button("team-rework")->isEnabled());
        QVERIFY(button("team-reject")->isEnabled());
        QCOMPARE(_screen->findChild<QLabel*>("team-accept-why")->text(), why);
    }

    // Five digits: the confirm stays off and Enter does nothing; six: sha and code are sent.
    void acceptanceCode() {
        Json p = proposalJson(41, "Стены");
        p["checks"] = allGreenChecks();
        open(detailJson(p), meAs(TeamRole::owner));
        _world->server->answerJson("POST", path + "/accept", Json{{"accept", Json{{"state", "переносится"}}}});
        teamTap("team-accept");
        QTRY_VERIFY(teamShown("team-accept-code"));
        // The dialog shows the first ten characters of the commit, while the request below must
        // carry all sixteen.
        QCOMPARE(teamShown<QLabel>("team-accept-commit")->text(),
                 QString("Принимается коммит 0123456789 — тот, что вы видите."));
        auto* code = teamShown<QLineEdit>("team-accept-code");
        // The letter is dropped while typing, so six keys leave five digits.
        QTest::keyClicks(code, "12a345");
        QCOMPARE(code->text(), QString("12345"));
        QVERIFY(!teamShown<QAbstractButton>("team-accept-confirm")->isEnabled());
        QTest::keyClick(code, Qt::Key_Return);
        // A request sent by mistake needs time to arrive; counting without this wait would give 0
        // in either case.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_world->server->count("POST", path + "/accept"), 0);
        QVERIFY(teamShown("team-accept-code"));
        // The 6 completes the code and the 7 no longer fits, so the text stops at six digits.
        QTest::keyClicks(code, "67");
        QCOMPARE(code->text(), QString("123456"));
        QTest::keyClick(code, Qt::Key_Return);
        QTRY_COMPARE(_world->server->count("POST", path + "/accept"), 1);
        const Json body = lastBody(*_world->server, "POST", path + "/accept");
        QCOMPARE(body["sha"].get<std::string>(), std::string("0123456789abcdef"));
        QCOMPARE(body["code"].get<std::string>(), std::string("123456"));
        QTRY_COMPARE(Notices::currentText(), QString("Принято: переносится"));
        QTRY_COMPARE(_teamReloads, 1);
    }

    // Without the second factor nothing is asked or sent: the explanation offers the security page.
    void needsAnAuthenticator() {
        _world.reset();
        // Replaces the world made in init() by one whose user has no authenticator; the old one is
        // dropped first, as there.
        _world = teamWorld("owner", false);
        Json p = proposalJson(41, "Стены");
        p["checks"] = allGreenChecks();
        open(detailJson(p), meAs(TeamRole::owner));
        teamTap("team-accept");
        QTRY_VERIFY(teamShown("team-accept-totp-required"));
        QVERIFY(!teamShown("team-accept-code"));
        teamTap("team-open-security");
        QTRY_COMPARE(_world->topName(), QString("SecurityScreen"));
        // Counted at the end, after the security page has opened, so it covers the whole way
        // through the dialog.
        QCOMPARE(_world->server->count("POST", path + "/accept"), 0);
    }

    // Each decision asks its text in the dialog and sends it where it belongs, then reloads.
    void decisionsSendTheText_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("decision");
        QTest::newRow("comment") << int(TeamRole::member) << "team-comment" << "/comment" << "body" << "";
        QTest::newRow("approve") << int(TeamRole::developer) << "team-approve" << "/review" << "body" << "approve";
        QTest::newRow("rework") << int(TeamRole::owner) << "team-rework" << "/review" << "body" << "changes";
        // A rejection differs from the other three: it has its own address and sends the text as
        // "reason" and not as "body". An empty decision in a row means that the field is not
        // looked at.
        QTest::newRow("reject") << int(TeamRole::owner) << "team-reject" << "/reject" << "reason" << "";
    }
    void decisionsSendTheText() {
        QFETCH(int, role);
        // Inside this function the name hides the helper button(), so the buttons are tapped by
        // name through teamTap.
        QFETCH(QString, button);
        QFETCH(QString, sent);
        QFETCH(QString, field);
        QFETCH(QString, decision);
        open(detailJson(proposalJson(41, "Стены")), meAs(TeamRole(role)));
        _world->server->answerJson("POST", path + sent, Json{{"ok", true}});
        // Taken after the page has loaded, so the check below means exactly one reload, whatever
        // number came before.
        const int loads = _world->server->count("GET", path);
        teamTap(button);
        QTRY_VERIFY(teamShown("team-dialog-text"));
        // Surrounded by spaces, which must be gone from the text that is sent.
        teamShown<QPlainTextEdit>("team-dialog-text")->setPlainText("  по делу  ");
        teamTap("team-dialog-ok");
        QTRY_COMPARE(_world->server->count("POST", path + sent), 1);
        const Json body = lastBody(*_world->server, "POST", path + sent);
        QCOMPARE(QString::fromStdString(body[field.toStdString()].get<std::string>()), QString("по делу"));
        if (!decision.isEmpty())
            QCOMPARE(QString::fromStdString(body["decision"].get<std::string>()), decision);
        QTRY_VERIFY(!_screen->busy());
        // Both reloads are expected after a successful action: this page's own data and, through
        // the callback, the team's.
        QTRY_COMPARE(_world->server->count("GET", path), loads + 1);
        QCOMPARE(_teamReloads, 1);
    }

    // A refused action tells its text; after 409 the page reloads before the buttons return.
    void conflictReloads() {
        open(detailJson(proposalJson(41, "Стены")), meAs(TeamRole::member));
        const int loads = _world->server->count("GET", path);
        _world->server->answerJson("POST", path + "/comment", Json{{"error", "stale"}, {"message", "Предложение изменилось"}}, 409);
        // An action is a function that makes the request, not a request already running, so the
        // page can mark itself busy before anything is sent.
        ProposalScreen::Action action = [this]() {
            return _world->context().get<ApiClientHolder>().get()->teamProposalComment(41, QStringLiteral("x"));
        };
        bool ok = true;
        // Named and kept until the end of the test, because the running coroutine reads its
        // captures through this closure.
        const auto run = [&]() -> QCoro::Task<> {
            auto acting = _screen->act(std::move(action), std::nullopt);
            ok = co_await std::move(acting);
        };
        launch(run());
        // Both parts are tested in the same moment: when the page is no longer busy, the reload
        // must already have been asked for.
        QTRY_VERIFY(!_screen->busy() && _world->server->count("GET", path) == loads + 1);
        QVERIFY(!ok);
        QCOMPARE(*_screen->actionError(), QString("Предложение изменилось"));
        QCOMPARE(Notices::currentText(), QString("Предложение изменилось"));
        // A refused action changed nothing for the team, so only the page itself loads again.
        QCOMPARE(_teamReloads, 0);
    }

    // A reply while another action runs is refused and keeps its text.
    void oneActionAtATime() {
        open(detailJson(proposalJson(41, "Стены")), meAs(TeamRole::member));
        // The server holds this answer back until "c" is released, so the first comment is sure to
        // be under way while the second is tried.
        _world->server->answer("POST", path + "/comment", Reply::json(Json{{"ok", true}}).held("c"));
        auto* reply = _screen->findChild<TeamReplyBox*>();
        QVERIFY(reply);
        reply->field()->setPlainText("первый");
        launch(reply->send());
        QTRY_VERIFY(_screen->busy());
        auto* second = _screen->findChild<TeamReplyBox*>();
        second->field()->setPlainText("второй");
        launch(second->send());
        QTRY_COMPARE(_world->server->heldCount("c"), 1);
        QVERIFY(test::passRequestsUnderWay(1));  // the held comment alone
        // Still one request: the second reply was turned away by the page and never reached the
        // server.
        QTRY_COMPARE(_world->server->count("POST", path + "/comment"), 1);
        _world->server->release("c");
        QTRY_VERIFY(!_screen->busy());
    }

    // The poll loads only while an acceptance is under way.
    void pollsOnlyWhileAccepting_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("polls");
        QTest::newRow("transferring") << "переносится" << true;
        // In this state the acceptance has left the transfer, so there is nothing more to wait for
        // and a tick must not load.
        QTest::newRow("in the bot") << "в боте" << false;
        QTest::newRow("failed") << "ошибка" << false;
    }
    void pollsOnlyWhileAccepting() {
        QFETCH(QString, state);
        QFETCH(bool, polls);
        Json p = proposalJson(41, "Стены");
        p["accept"] = Json{{"state", state.toStdString()}};
        open(detailJson(p), meAs(TeamRole::owner));
        // Half a minute is much longer than the test takes, so the timer stays out of the way and
        // tick() is called by hand.
        QCOMPARE(_screen->pollTimer().interval(), 30'000);
        const int loads = _world->server->count("GET", path);
        _screen->tick();
        if (polls) {
            QTRY_COMPARE(_world->server->count("GET", path), loads + 1);
        } else {
            // Gives an unwanted load the time to arrive before the count is compared.
            QVERIFY(test::passRequestsUnderWay());
            QTRY_COMPARE(_world->server->count("GET", path), loads);
        }
    }

    // A poll while the acceptance moves on refills the page in place: every part but the
    // acceptance line stays the same widget, and a reply being typed keeps its text and focus.
    void pollMovesOnlyTheAcceptanceLine() {
        Json p = proposalJson(41, "Стены");
        p["checks"] = allGreenChecks();
        p["accept"] = Json{{"state", "переносится"}};
        Json detail = detailJson(p);
        detail["body"] = "Описание";
        detail["files"] = Json::array({Json{{"path", "app/a.cpp"}, {"status", "modified"}, {"additions", 3}}});
        open(detail, meAs(TeamRole::owner));
        // The parts that must survive the refill. The accept button is among them, although the
        // state it depends on changes.
        QStringList kept{"proposal-head", "team-passport", "team-checks", "team-preview-view", "proposal-description",
                         "team-files", "team-accept"};
        // Guarded pointers, because a new widget may get the address of a deleted one; a plain
        // pointer would then look unchanged.
        QList<QPointer<QWidget>> before;
        for (const QString& name : kept) {
            before << _screen->findChild<QWidget*>(name);
            // Each part must exist at the start, otherwise a missing widget would later compare
            // null with null and pass.
            QVERIFY2(before.last(), qPrintable(name));
        }
        // The one part that has to be replaced; the pointer must be null at the end.
        const QPointer<QWidget> line = _screen->findChild<QWidget*>("team-accept-line");
        auto* reply = _screen->findChild<TeamReplyBox*>();
        reply->field()->setFocus();
        reply->field()->setPlainText("пишу");
        QTRY_VERIFY(reply->field()->hasFocus());
        // Nothing else in the answer changes, so any other part that is rebuilt is rebuilt without
        // need.
        detail["accept"] = Json{{"state", "проверяется"}};
        _world->server->answerJson("GET", path, detail);
        const int loads = _world->server->count("GET", path);
        _screen->tick();
        QTRY_COMPARE(_world->server->count("GET", path), loads + 1);
        QTRY_COMPARE(_screen->detail()->proposal.accept.state, QString("проверяется"));
        // The old line is gone for good only after its deferred deletion has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (qsizetype i = 0; i < kept.size(); ++i)
            QVERIFY2(_screen->findChild<QWidget*>(kept[i]) == before[i].data(), qPrintable(kept[i]));
        QVERIFY(line.isNull());
        auto* stages = _screen->findChild<QLabel*>("team-accept-stages");
        QVERIFY(stages && stages->isVisible());
        // The stage reached now is the bold one, so the new state has to follow the bold style
        // directly in the text.
        QVERIFY(stages->text().contains(QStringLiteral("font-weight:700\">проверяется")));
        QCOMPARE(_screen->findChild<TeamReplyBox*>(), reply);
        QCOMPARE(reply->field()->toPlainText(), QString("пишу"));
        QVERIFY(reply->field()->hasFocus());
    }

    void codeRule_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::newRow("six") << "123456" << true;
        QTest::newRow("five") << "12345" << false;
        QTest::newRow("seven") << "1234567" << false;
        // These are digits by Unicode, and QChar::isDigit() says yes to them, so the rule has to
        // look for 0 to 9 and not for digits in general.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢٣٤٥٦") << false;
    }
    void codeRule() {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        QCOMPARE(isAcceptCode(code), ok);
        // A commit name shorter than the cut comes back whole, without padding.
        QCOMPARE(shortSha("abc"), QString("abc"));
    }
};

QUANDREL_TEST(TstProposalScreen);
#include "tst_proposal_screen.moc"
