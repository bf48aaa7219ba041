// The task page: actions by role and ownership, the move sheet's columns, one action at a time,
// a refused action shown twice, the board's copy while the detail loads, and a failed load.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QtTest>

#include "screens/team/task_page.h"
#include "screens/team/team_views.h"
#include "team_test_support.h"

using namespace quandrel;
using namespace quandrel::test;

// Drives the real task screen against a fake server that is made anew for each test. A test sets
// the answers, shows the screen, waits for the detail, then acts and compares the requests sent
// with the widgets left on the page. Answers can be held back, which lets a test look at the page
// while a request is still running.
class TstTaskPage final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _world;
    // A watching pointer: it does not own the screen and turns null by itself if the screen is
    // destroyed.
    QPointer<TaskScreen> _screen;
    // Counts calls to the team reload callback, apart from the page's own reading of its task. One
    // test object serves all the tests, so init() must reset it.
    int _teamReloads = 0;

    // Sets the answer before the screen is made, so the first load finds it. It returns without
    // waiting for that load; callers wait for detail() before touching the actions.
    void open(qint64 number, const Json& detail, TeamRole role, const char* login = "me",
              std::optional<TeamTask> boardTask = std::nullopt) {
        _world->server->answerJson("GET", QStringLiteral("/team/tasks/%1").arg(number), detail);
        TeamMe me;
        me.role = role;
        me.login = QString::fromUtf8(login);
        std::function<QCoro::Task<>()> reload = [this]() -> QCoro::Task<> {
            ++_teamReloads;
            co_return;
        };
        _screen = new TaskScreen(_world->context(), number, std::move(boardTask), me, std::move(reload), {});
        _world->show(_screen.data(), QStringLiteral("TaskScreen"));
    }
    // Lists the actions present on the page in a fixed order, take, give, move. Expected lists
    // must use that order, not the order on screen.
    QStringList actionKeys() const {
        QStringList out;
        for (const char* key : {"task-take", "task-give", "task-move"})
            if (_screen->findChild<QWidget*>(QString::fromLatin1(key))) out << QString::fromLatin1(key);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { prepareTeamOnce(); }
    void init() {
        _world = teamWorld();
        _teamReloads = 0;
    }
    void cleanup() { _world.reset(); }

    // Taking needs a free task, and giving back needs one's own. "принято" stops a developer from
    // moving a task but not from giving back his own, while the owner may move even a rejected
    // one. Roles travel as int and are cast back when the page opens.
    void actionsByRole_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("his");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("member") << int(TeamRole::member) << "обсуждение" << false << QStringList{};
        QTest::newRow("developer, accepted") << int(TeamRole::developer) << "принято" << false << QStringList{};
        QTest::newRow("developer, his accepted") << int(TeamRole::developer) << "принято" << true << QStringList{"task-give"};
        QTest::newRow("developer, his in work")
            << int(TeamRole::developer) << "в работе" << true << QStringList{"task-give", "task-move"};
        QTest::newRow("developer, free") << int(TeamRole::developer) << "обсуждение" << false
                                         << QStringList{"task-take", "task-move"};
        QTest::newRow("owner, rejected") << int(TeamRole::owner) << "отклонено" << false << QStringList{"task-move"};
    }
    void actionsByRole() {
        QFETCH(int, role);
        QFETCH(QString, state);
        QFETCH(bool, his);
        QFETCH(QStringList, keys);
        const QByteArray st = state.toUtf8();
        // The login "me" matches the default login in open(), and that match is what makes the
        // task his.
        Json task = taskJson(30, st.constData(), "Тридцать",
                             his ? Json::array({Json{{"login", "me"}, {"name", "Я"}}}) : Json::array());
        // A body of spaces counts as empty, so the page shows its "nothing written" text instead
        // of a blank.
        task["body"] = "   ";
        open(30, task, TeamRole(role));
        QTRY_VERIFY(_screen->detail());
        QCOMPARE(actionKeys(), keys);
        QCOMPARE(_screen->findChild<QLabel*>("task-description")->text(), QString("Автор ничего не написал"));
        // The button exists but stays hidden for this task; boardCopyFirst, whose copy has a url,
        // sees it shown.
        QVERIFY(!_screen->findChild<QWidget*>("task-git")->isVisible());
    }

    // The owner's sheet offers the four other columns; the chosen one is sent, then both reload.
    void moveSheet() {
        open(31, taskJson(31, "отклонено", "Т"), TeamRole::owner);
        QTRY_VERIFY(_screen->detail());
        _world->server->answerJson("POST", "/team/tasks/31/move", Json{{"ok", true}});
        // Taken after the first load, so loads + 1 below means exactly one more reading of the
        // task.
        const int loads = _world->server->count("GET", "/team/tasks/31");
        teamTap("task-move");
        QTRY_VERIFY(teamShown("sheet-move-принято"));
        for (const char* key : {"обсуждение", "в работе", "на ревью", "принято"})
            QVERIFY(teamShown(QStringLiteral("sheet-move-") + QString::fromUtf8(key)));
        // The column the task already stands in is not offered.
        QVERIFY(!teamShown("sheet-move-отклонено"));
        teamTap("sheet-move-принято");
        QTRY_COMPARE(_world->server->count("POST", "/team/tasks/31/move"), 1);
        QCOMPARE(lastBody(*_world->server, "POST", "/team/tasks/31/move")["state"].get<std::string>(),
                 std::string("принято"));
        QTRY_COMPARE(_world->server->count("GET", "/team/tasks/31"), loads + 1);
        QTRY_COMPARE(_teamReloads, 1);
        // Lets the action finish before cleanup() destroys the world it runs in.
        QTRY_VERIFY(!_screen->busy());
    }

    // A refusal: a notice and the error line; a comment sent meanwhile stays in the box.
    void refusedAndBusy() {
        open(32, taskJson(32, "обсуждение", "Т"), TeamRole::developer);
        QTRY_VERIFY(_screen->detail());
        // The refusal is held under the key "a", so the page stays busy for as long as the test
        // needs rather than for a moment it might miss.
        _world->server->answer("POST", "/team/tasks/32/assign",
                               Reply::json(Json{{"error", "no_team_account"}, {"message", "x"}}, 403).held("a"));
        teamTap("task-take");
        QTRY_VERIFY(_screen->busy());
        QVERIFY(!_screen->findChild<QWidget*>("task-move")->isEnabled());
        auto* reply = _screen->findChild<TeamReplyBox*>();
        reply->field()->setPlainText("пока занято");
        // Calls send() directly while the page is busy. The zero count of comment requests below
        // shows that it is turned away before reaching the server.
        launch(reply->send());
        // The request must have reached the server before it is released.
        QTRY_COMPARE(_world->server->heldCount("a"), 1);
        _world->server->release("a");
        QTRY_VERIFY(!_screen->busy());
        // The text comes from the error code "no_team_account"; the server's own message "x" is
        // not shown.
        QCOMPARE(*_screen->actionError(), QString("Сначала войдите в «Rivud» один раз — в git команды"));
        QCOMPARE(Notices::currentText(), *_screen->actionError());
        QVERIFY(_screen->findChild<TeamErrorLine*>());
        QCOMPARE(_world->server->count("POST", "/team/tasks/32/comment"), 0);
        // The same widget, not a new one with copied text: rebuilding the box would cost the user
        // what he typed.
        QCOMPARE(_screen->findChild<TeamReplyBox*>(), reply);
        QCOMPARE(reply->field()->toPlainText(), QString("пока занято"));
        // A refused action changes nothing, so the board is not read again.
        QCOMPARE(_teamReloads, 0);
    }

    // A comment posted reads the task again and the page refills in place: the title, the
    // description and the reply box stay the same widgets; the discussion shows the comment.
    void commentRefillsInPlace() {
        Json task = taskJson(34, "обсуждение", "Тридцать четыре");
        task["body"] = "Описание";
        open(34, task, TeamRole::developer);
        QTRY_VERIFY(_screen->detail());
        // QPointer turns null when its widget dies. A plain pointer could not tell a kept widget
        // from a new one placed at the same address.
        const QPointer<QLabel> title = _screen->findChild<QLabel*>("task-page-title");
        const QPointer<QLabel> description = _screen->findChild<QLabel*>("task-description");
        const QPointer<QWidget> timeline = _screen->findChild<QWidget*>("team-timeline");
        const QPointer<TeamReplyBox> reply = _screen->findChild<TeamReplyBox*>();
        QVERIFY(title && description && timeline && reply);
        task["timeline"] = Json::array({Json{{"kind", "comment"}, {"author", Json{{"login", "me"}, {"name", "Я"}}},
                                             {"body", "Готово"}}});
        // Replaces the first answer after it has been used, so the comment can reach the page only
        // through a second reading.
        _world->server->answerJson("GET", "/team/tasks/34", task);
        _world->server->answerJson("POST", "/team/tasks/34/comment", Json{{"ok", true}});
        reply->field()->setPlainText("Готово");
        launch(reply->send());
        QTRY_COMPARE(_world->server->count("POST", "/team/tasks/34/comment"), 1);
        QTRY_VERIFY(!_screen->busy() && !_screen->detail()->timeline.empty());
        // Widgets dropped with deleteLater() stay in the tree until this event is delivered.
        // Without it the old timeline could still be alive at the isNull() check, and findChild
        // might return an old part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(_screen->findChild<QLabel*>("task-page-title"), title.data());
        QCOMPARE(_screen->findChild<QLabel*>("task-description"), description.data());
        QCOMPARE(_screen->findChild<TeamReplyBox*>(), reply.data());
        // The timeline is the part that is rebuilt, in contrast to the three kept above.
        QVERIFY(timeline.isNull());
        auto* said = _screen->findChild<QLabel*>("team-timeline-body");
        QVERIFY(said && said->isVisible());
        QCOMPARE(said->text(), QString("Готово"));
    }

    // A look switch makes the page's parts anew, all but the reply box, which keeps its text.
    void lookSwitchKeepsTheReply() {
        open(35, taskJson(35, "обсуждение", "Т"), TeamRole::developer);
        QTRY_VERIFY(_screen->detail());
        const QPointer<QLabel> title = _screen->findChild<QLabel*>("task-page-title");
        const QPointer<TeamReplyBox> reply = _screen->findChild<TeamReplyBox*>();
        QVERIFY(title && reply);
        reply->field()->setPlainText("черновик");
        QWidget* window = _screen->window();
        // A failed check returns from the test at once, so the guard is what brings the dark look
        // back in that case too. It runs at the end of this function, before cleanup() resets the
        // world, while the window is still there.
        const auto back = qScopeGuard([window] {
            AppTheme::setCurrent(AppTheme::dark());
            AppTheme::current().applyTo(window);
        });
        AppTheme::setCurrent(AppTheme::light());
        AppTheme::current().applyTo(window);
        // Waits until the old title is really destroyed, which shows that the parts were remade
        // and not just restyled.
        QTRY_VERIFY(title.isNull());
        QVERIFY(_screen->findChild<QLabel*>("task-page-title"));
        QCOMPARE(_screen->findChild<TeamReplyBox*>(), reply.data());
        // Keeping the box is not enough: it must also be put back on the new page where it can be
        // seen.
        QVERIFY(reply->isVisible());
        QCOMPARE(reply->field()->toPlainText(), QString("черновик"));
    }

    // A task the board does not hold: a spinner under its number, then the error line.
    void unknownTaskFails() {
        _world->server->answerJson("GET", "/team/tasks/77", Json{{"error", "nf"}, {"message", "Задача не найдена"}}, 404);
        TeamMe me;
        _screen = new TaskScreen(_world->context(), 77, std::nullopt, me, {}, {});
        _world->show(_screen.data(), QStringLiteral("TaskScreen"));
        QTRY_VERIFY(_screen->loadError());
        QVERIFY(_screen->findChild<TeamErrorLine*>());
        // With neither a detail nor a board copy there is no task to show, so the page rests on
        // the error alone.
        QVERIFY(!_screen->shownTask());
    }

    // The board's copy shows at once; the detail replaces it.
    void boardCopyFirst() {
        TeamTask copy;
        copy.number = 33;
        copy.title = QStringLiteral("С доски");
        copy.url = QStringLiteral("https://git.example.test/t/33");
        // Holding the answer keeps the server's title from replacing the board's before the first
        // checks are made.
        _world->server->answer("GET", "/team/tasks/33", Reply::json(taskJson(33, "обсуждение", "С сервера")).held("t"));
        TeamMe me;
        _screen = new TaskScreen(_world->context(), 33, copy, me, {}, {});
        _world->show(_screen.data(), QStringLiteral("TaskScreen"));
        // Compared at once, without waiting: the copy must be on the page as soon as it is shown.
        QCOMPARE(_screen->findChild<QLabel*>("task-page-title")->text(), QString("С доски"));
        // isVisibleTo asks whether the button would show along with the screen, so the result does
        // not depend on the window being on display yet.
        QVERIFY(_screen->findChild<QWidget*>("task-git")->isVisibleTo(_screen));
        QTRY_COMPARE(_world->server->heldCount("t"), 1);
        _world->server->release("t");
        QTRY_COMPARE(_screen->findChild<QLabel*>("task-page-title")->text(), QString("С сервера"));
    }
};

QUANDREL_TEST(TstTaskPage);
#include "tst_task_page.moc"
