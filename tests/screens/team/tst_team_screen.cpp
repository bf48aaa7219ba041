// The team screen: a refused first load names the team, a failed refresh keeps the board with a
// notice, the poll skips while hidden or covered and runs on return, a move shows at once and a
// refusal is put back, an action's reload waits behind a running load, the target slot, counts.
#include <QLabel>
#include <QtTest>

#include "navigation/deferred_sections.h"
#include "network_wait.h"
#include "screens/team/board_tab.h"
#include "screens/team/proposal_screen.h"
#include "screens/team/task_page.h"
#include "screens/team/team_screen.h"
#include "screens/team/team_views.h"
#include "shell/words/section_presets.h"
#include "team_test_support.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Runs the whole team screen against a scripted server: a test sets the answers, opens the screen,
// drives it by calls or clicks, then checks both what the screen shows and how many requests
// arrived. Answers must be in place before the screen opens, because opening it starts the first
// load. Replies can be held and released by name, which lets a test look at the state between a
// request and its answer. Checks that nothing was sent first let requests under way pass. Columns
// are compared as ordered lists of task numbers, where an unknown column reads as empty.
QStringList columnNumbers(const TeamOverview& ov, const QString& key) {
    QStringList out;
    for (const BoardColumn& c : ov.columns)
        if (c.key == key)
            for (const TeamTask& t : c.tasks) out << QString::number(t.number);
    return out;
}

}  // namespace

class TstTeamScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _world;
    // Tracks the screen without owning it, and turns null if the screen is destroyed.
    QPointer<TeamScreen> _screen;

    // Returns once the first overview has arrived, so a test that starts here already has one load
    // on the count.
    void open(const Json& overview) {
        _world->server->answerJson("GET", kTeamOverviewPath, overview);
        openScreen();
        QTRY_VERIFY(_screen->overview());
    }
    // Builds the screen through the section registry by name, as navigation would, instead of
    // calling its constructor; the cast gives null if the name leads to another type. Tests that
    // script a failing first load or a target call this directly, since open waits for a
    // successful load.
    void openScreen() {
        QWidget* built = buildNamedScreen(QStringLiteral("team"), _world->context(), "TeamScreen", Text{"", ""});
        _screen = qobject_cast<TeamScreen*>(built);
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("TeamScreen"));
    }
    // Counts from the creation of the current world, so the first load is included: 1 after
    // opening, 2 after one reload.
    int overviewLoads() const { return _world->server->count("GET", kTeamOverviewPath); }

private Q_SLOTS:
    void initTestCase() { prepareTeamOnce(); }
    void init() { _world = teamWorld(); }
    void cleanup() {
        // AppLifecycle is one shared instance and outlasts the world, so a state of hidden would
        // carry over into the next test. Cleanup runs after a failed check too, which is why the
        // reset is here and not at the end of the test that hides the app.
        _world.reset();
        AppLifecycle::instance().report(LifecycleState::resumed);
    }

    // The check is the cast inside openScreen; the answer is there only so that the load the
    // screen starts gets a reply.
    void registeredUnderTheTeamSection() {
        _world->server->answerJson("GET", kTeamOverviewPath, overviewJson("owner", "me", {}));
        openScreen();
    }

    // The first load refused: the body names the team and the failure; "Повторить" loads again.
    void refusedFirstLoad() {
        // Answers are used in order: the first request gets the 503, the retry gets the overview.
        _world->server->answerSequence("GET", kTeamOverviewPath,
                                       {Reply::json(Json{{"error", "down"}, {"message", "Сервер недоступен"}}, 503),
                                        Reply::json(overviewJson("owner", "me", {}))});
        openScreen();
        QTRY_VERIFY(_screen->findChild<EmptyState*>("team-failed"));
        auto* failed = _screen->findChild<EmptyState*>("team-failed");
        // No overview has arrived and the refusal does not carry the team's name, so the title
        // must take it from elsewhere.
        QCOMPARE(failed->title(), QString("Не удалось загрузить «Rivud»"));
        // The failure already fills the body, so it is not told a second time as a notice.
        QVERIFY(Notices::currentText().isEmpty());
        QVERIFY(failed->action());
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_VERIFY(_screen->overview());
        QCOMPARE(overviewLoads(), 2);
    }

    // A refresh the user asked for that fails tells it and keeps the board; a silent one says nothing.
    void failedRefreshKeepsTheBoard() {
        open(overviewJson("owner", "me", {taskJson(1, "обсуждение", "Одна")}));
        _world->server->answerJson("GET", kTeamOverviewPath, Json{{"error", "x"}, {"message", "Нет связи с сервером"}}, 502);
        // The silent load comes first, while no notice has been shown, so the empty notice text
        // below really speaks for this load.
        launch(_screen->load(true));
        QTRY_VERIFY(!_screen->loading());
        // Silent does not mean lost: the error is kept on the screen object even though no notice
        // appears.
        QTRY_VERIFY(_screen->errorText());
        QVERIFY(Notices::currentText().isEmpty());
        QVERIFY(_screen->overview());
        teamTap("team-refresh");
        QTRY_VERIFY(Notices::currentText().startsWith("Не обновилось: "));
        QVERIFY(_screen->overview());
        // The failure body belongs to a first load only; with an overview in hand the board stays.
        QVERIFY(!_screen->findChild<EmptyState*>("team-failed"));
    }

    // Hidden: the tick sends nothing; coming back to the front loads at once. Covered by a page:
    // no tick either.
    void pollFollowsForegroundAndCover() {
        open(overviewJson("owner", "me", {taskJson(3, "обсуждение", "Три")}));
        QCOMPARE(overviewLoads(), 1);
        AppLifecycle::instance().report(LifecycleState::hidden);
        // Calling tick directly stands in for the timer, so the test need not wait for its
        // interval.
        _screen->tick();
        // A request just sent may not have reached the server's count yet. Comparing at once would
        // pass even if the tick had sent one.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(overviewLoads(), 1);
        AppLifecycle::instance().report(LifecycleState::resumed);
        // No tick is called here; the return to the front alone takes the count from 1 to 2.
        QTRY_COMPARE(overviewLoads(), 2);
        // Waits for this load to end, so that the next tick's silence comes from the covering page
        // and not from a load still running.
        QTRY_VERIFY(!_screen->loading());
        // The task page asks for its own data, so it needs an answer before it is opened.
        _world->server->answerJson("GET", "/team/tasks/3", Json{{"number", 3}, {"title", "Три"}, {"state", "обсуждение"}});
        _screen->openTask(3);
        QTRY_COMPARE(_world->topName(), QString("TaskScreen"));
        _screen->tick();
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(overviewLoads(), 2);
        _world->navigator->pop();
        QTRY_VERIFY(_screen->isVisible());
        _screen->tick();
        QTRY_COMPARE(overviewLoads(), 3);
        // In milliseconds, so the poll runs every half minute.
        QCOMPARE(_screen->pollTimer().interval(), 30'000);
        QVERIFY(_screen->pollTimer().isActive());
    }

    // The move shows at once at the top of its column; the refusal's notice shows and the reload
    // puts the task back.
    void refusedMoveGoesBack() {
        // Also the answer to the later reload: the server keeps task 7 in its old column, and that
        // is what puts it back.
        const Json before = overviewJson("owner", "me", {taskJson(7, "в работе", "Семь"), taskJson(8, "на ревью", "Восемь")});
        open(before);
        // The refusal is held, so the state before the answer can be checked for as long as
        // needed.
        _world->server->answer("POST", "/team/tasks/7/move",
                               Reply::json(Json{{"error", "nope"}, {"message", "Задачу нельзя перенести"}}, 400).held("mv"));
        // A copy, because the move changes the overview this task is read from.
        const TeamTask task = *_screen->overview()->task(7);
        launch(_screen->move(task, QStringLiteral("на ревью")));
        // Checked straight after the launch without waiting: the screen moves the task before the
        // server has answered, and puts 7 above the 8 already there.
        QCOMPARE(columnNumbers(*_screen->overview(), "на ревью"), (QStringList{"7", "8"}));
        QCOMPARE(_screen->overview()->task(7)->state, QString("на ревью"));
        QTRY_COMPARE(_world->server->heldCount("mv"), 1);
        _world->server->release("mv");
        QTRY_COMPARE(Notices::currentText(), QString("Задачу нельзя перенести"));
        // Waited for, since the old place returns with the reload's answer, which comes after the
        // notice.
        QTRY_COMPARE(columnNumbers(*_screen->overview(), "в работе"), QStringList{"7"});
        const Json sent = lastBody(*_world->server, "POST", "/team/tasks/7/move");
        QCOMPARE(sent["state"].get<std::string>(), std::string("на ревью"));
    }

    // A developer's drop on a final column goes nowhere: no call, no change.
    void developerCannotSettle() {
        // The role is fixed when the world is made, so the owner's world from init is replaced.
        // Resetting first makes sure the old one is gone before the new one is built; plain
        // assignment would let the two overlap.
        _world.reset();
        _world = teamWorld("developer");
        open(overviewJson("developer", "dev", {taskJson(5, "в работе", "Пять")}));
        const TeamTask task = *_screen->overview()->task(5);
        launch(_screen->move(task, QStringLiteral("принято")));
        // Gives a wrongly sent move time to arrive, so the count of 0 below means something.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(columnNumbers(*_screen->overview(), "в работе"), QStringList{"5"});
        QCOMPARE(_world->server->count("POST", "/team/tasks/5/move"), 0);
    }

    // An action that ends while a load runs gets its reload after that load, once.
    void actionReloadWaitsBehindARunningLoad() {
        open(overviewJson("owner", "me", {taskJson(9, "обсуждение", "Девять")}));
        // Replaces the answer from open, so the next load hangs on the server until "ov" is
        // released.
        _world->server->answer("GET", kTeamOverviewPath, Reply::json(overviewJson("owner", "me", {})).held("ov"));
        _world->server->answerJson("POST", "/team/tasks/9/assign", Json{{"ok", true}});
        launch(_screen->load(true));
        QTRY_COMPARE(_world->server->heldCount("ov"), 1);
        // Taken from the first overview; the held answer has no tasks, so task 9 would be gone
        // once it arrives.
        const TeamTask task = *_screen->overview()->task(9);
        launch(_screen->take(task, true));
        QTRY_COMPARE(_world->server->count("POST", "/team/tasks/9/assign"), 1);
        QVERIFY(test::passRequestsUnderWay(1));
        // The first load and the held one; the reload the action asked for has not been sent yet.
        QCOMPARE(overviewLoads(), 2);
        // Set before the release, because the waiting reload may go out as soon as the held load
        // ends and must not be held as well.
        _world->server->answerJson("GET", kTeamOverviewPath, overviewJson("owner", "me", {}));
        _world->server->release("ov");
        QTRY_COMPARE(overviewLoads(), 3);
        QTRY_VERIFY(!_screen->loading());
        // A second reload would show up only after the third load, so the count is checked again
        // once everything has settled.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(overviewLoads(), 3);
    }

    // The target slot: its tab, then the task page on top; the slot is empty afterwards.
    void takesTheTarget() {
        _world->server->answerJson("GET", kTeamOverviewPath, overviewJson("owner", "me", {taskJson(12, "обсуждение", "Д")}));
        _world->server->answerJson("GET", "/team/tasks/12", Json{{"number", 12}, {"title", "Д"}});
        _world->server->answerJson("GET", "/team/proposals/4", Json{{"number", 4}, {"title", "П"}});
        // The target names both a proposal, 4, and a task, 12. It has to be in the slot before the
        // screen opens, since the screen takes it from there.
        _world->fixture->scope->get<TeamPreset>().set(TeamTarget{TeamTab::board, 4, 12});
        openScreen();
        QTRY_COMPARE(_world->topName(), QString("TaskScreen"));
        QCOMPARE(_screen->tab(), TeamTab::board);
        const auto& routes = _world->navigator->routes();
        // The last route is the task page, so the one before it shows that the proposal was opened
        // first and lies beneath.
        QCOMPARE(routes.at(routes.size() - 2).name, QString("ProposalScreen"));
        // Emptied on use, otherwise the next opening of the section would jump to the same pages
        // again.
        QVERIFY(!_world->fixture->scope->get<TeamPreset>().value());
    }

    // The proposals pill counts what waits for the owner, the open ones for anyone else.
    void proposalsPillCount_data() {
        // The owner's 3 is awaitingDecision from the counts; the member's 2 are proposals 1 and 2,
        // as the third is merged and no longer open.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("label");
        QTest::newRow("owner") << "owner" << "3";
        QTest::newRow("member") << "member" << "2";
    }
    void proposalsPillCount() {
        QFETCH(QString, role);
        QFETCH(QString, label);
        _world.reset();
        _world = teamWorld(role);
        const QByteArray r = role.toUtf8();
        open(overviewJson(r.constData(), "me", {}, {proposalJson(1, "А"), proposalJson(2, "Б"), proposalJson(3, "В", "merged")},
                          Json{{"awaitingDecision", 3}, {"tasksOpen", 4}, {"inWork", 1}}));
        auto* pill = _screen->findChild<TeamPill*>("team-pill-Решения");
        QVERIFY(pill);
        // Without a target the screen opens on the proposals tab, which is why the board tests
        // switch tabs first.
        QVERIFY(pill->selected());
        QVERIFY(pill->showsCount());
        // A pill without a count reads as -1 and cannot match either row.
        QCOMPARE(pill->count().value_or(-1), label.toLongLong());
        auto* counts = _screen->findChild<QLabel*>("team-counts");
        QVERIFY(counts);
        QVERIFY(counts->text().contains("ждут решения: "));
        // The counts line shows 3 in both rows: unlike the pill, it does not depend on the role.
        // The label holds rich text, so the number is looked for inside its bold markup.
        QVERIFY(counts->text().contains("font-weight:700\">3<"));
    }

    // Creating a task tells its number; an answer without one gives 0; then a silent reload.
    void createsATask() {
        open(overviewJson("owner", "me", {}));
        _world->server->answerJson("POST", "/team/tasks", Json{{"number", 61}});
        // newTask goes on only when the dialog is done, so it is launched and the test then fills
        // in the dialog itself.
        launch(_screen->newTask());
        QTRY_VERIFY(teamShown("task-title"));
        // Two letters once the spaces are stripped: the dialog stays open with an error and
        // nothing is posted.
        teamShown<TextField>("task-title")->setText("  Ок  ");
        teamTap("task-create");
        QTRY_VERIFY(teamShown<QLabel>("team-new-task-dialog-error"));
        QCOMPARE(_world->server->count("POST", "/team/tasks"), 0);
        teamShown<TextField>("task-title")->setText("  Новая стена  ");
        teamTap("kind-оптимизация");
        teamTap("task-create");
        QTRY_COMPARE(Notices::currentText(), QString("Задача №61 создана"));
        const Json body = lastBody(*_world->server, "POST", "/team/tasks");
        // The spaces around the typed title are gone in what is sent.
        QCOMPARE(body["title"].get<std::string>(), std::string("Новая стена"));
        QCOMPARE(body["kind"].get<std::string>(), std::string("оптимизация"));
        // The opening load and the one reload after the task was made.
        QTRY_COMPARE(overviewLoads(), 2);
    }

    // A poll whose answer equals the one shown changes nothing on screen; a changed task makes
    // only its own card again; a task in another column makes those two columns again. The
    // counts line stays while the counts do.
    void pollRebuildsOnlyWhatChanged_data() {
        QTest::addColumn<QString>("second");  // the task's title, or "moved"
        QTest::addColumn<bool>("cardNew");
        QTest::addColumn<bool>("columnsNew");
        // The two flags are what must be made anew: the card of task 2, and the columns "в работе"
        // and "на ревью".
        QTest::newRow("the same answer") << "Два" << false << false;
        QTest::newRow("one task retitled") << "Два, иначе" << true << false;
        QTest::newRow("a task moved") << "moved" << true << true;
    }
    void pollRebuildsOnlyWhatChanged() {
        QFETCH(QString, second);
        QFETCH(bool, cardNew);
        QFETCH(bool, columnsNew);
        // Used for both answers, so the counts line has no reason to be made again in any row.
        const Json counts{{"awaitingDecision", 0}, {"tasksOpen", 3}, {"inWork", 2}};
        open(overviewJson("owner", "me",
                          {taskJson(1, "обсуждение", "Один"), taskJson(2, "в работе", "Два"), taskJson(3, "в работе", "Три")},
                          {}, counts));
        _screen->setTab(TeamTab::board);
        auto* board = qobject_cast<BoardTab*>(_screen->tabView());
        QVERIFY(board);
        QTRY_VERIFY(board->column("в работе"));
        // These guarded pointers turn null when their widget is destroyed, which tells a widget
        // that was kept from one made again in its place.
        const QPointer<QWidget> countsLine = _screen->findChild<QLabel*>("team-counts");
        const QPointer<BoardColumnView> untouched = board->column("обсуждение");
        const QPointer<BoardColumnView> inWork = board->column("в работе");
        const QPointer<BoardColumnView> review = board->column("на ревью");
        const QPointer<TaskCard> card2 = inWork->findChild<TaskCard*>("task-2");
        const QPointer<TaskCard> card3 = inWork->findChild<TaskCard*>("task-3");
        QVERIFY(card2 && card3);
        const bool moved = second == QLatin1String("moved");
        const QByteArray title = second.toUtf8();
        _world->server->answerJson(
            "GET", kTeamOverviewPath,
            overviewJson("owner", "me",
                         {taskJson(1, "обсуждение", "Один"), taskJson(2, moved ? "на ревью" : "в работе", moved ? "Два" : title.constData()),
                          taskJson(3, "в работе", "Три")},
                         {}, counts));
        // Created before the load starts, so the signal cannot be missed.
        QSignalSpy ended(_screen.data(), &TeamScreen::loadEnded);
        launch(_screen->load(true));
        QVERIFY(ended.wait(10000));
        // Widgets dropped with deleteLater live on until this event is delivered. Without it the
        // guarded pointers could still be set and a rebuilt card would look kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(_screen->tabView(), board);
        QVERIFY(countsLine);
        QCOMPARE(board->column("обсуждение"), untouched.data());
        QCOMPARE(inWork.isNull(), columnsNew);
        QCOMPARE(review.isNull(), columnsNew);
        QCOMPARE(card2.isNull(), cardNew);
        // Task 3 never changes, so its card survives a retitled neighbour and goes only when its
        // whole column is made again.
        QCOMPARE(card3.isNull(), columnsNew);
        // Looked up afresh, as the earlier pointer is null in the rows where the card was
        // replaced.
        auto* shown = board->column(moved ? "на ревью" : "в работе")->findChild<TaskCard*>("task-2");
        QVERIFY(shown);
        QCOMPARE(shown->task().title, moved ? QString("Два") : second);
        QCOMPARE(shown->task().state, QString(moved ? "на ревью" : "в работе"));
    }

    // A poll that changes one proposal, event or person refills the tab in place: the tab, its
    // scroll and the rows that show the same stay the same widgets; the changed row shows anew.
    void pollRefillsTheTabInPlace_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("proposals") << int(TeamTab::proposals) << "proposal-1" << "proposal-2" << "5 комментариев";
        // The names end in the entries' times, 10:00 and 11:00 UTC on 30 December 2026, in
        // milliseconds. The text is no part of the name, so the changed entry is found under the
        // same name before and after.
        QTest::newRow("feed") << int(TeamTab::feed) << "event-comment-1-1798624800000" << "event-comment-2-1798628400000"
                              << "сказал иначе";
        QTest::newRow("people") << int(TeamTab::people) << "person-ann" << "person-bob" << "касса";
    }
    void pollRefillsTheTabInPlace() {
        QFETCH(int, tab);
        QFETCH(QString, kept);
        QFETCH(QString, changed);
        QFETCH(QString, shown);
        // Both answers come from one place and differ in a single item per list: comments 1 to 5,
        // a reworded entry, "склад" to "касса". All three change together, and each data row looks
        // only at its own tab.
        const auto overview = [](bool second) {
            Json p2 = proposalJson(2, "Второе");
            p2["comments"] = second ? 5 : 1;
            const auto event = [](int n, const char* at, const char* text) {
                return Json{{"kind", "comment"}, {"number", n}, {"at", at}, {"text", text}, {"title", "Т"},
                            {"actor", Json{{"login", "ann"}, {"name", "Анна"}}}};
            };
            const auto person = [](const char* login, const char* role, const char* knows) {
                return Json{{"login", login}, {"name", login}, {"role", role}, {"knows", Json::array({knows})}};
            };
            return overviewJson("owner", "me", {}, {proposalJson(1, "Первое"), p2}, Json::object(),
                                {event(1, "2026-12-30T10:00:00Z", "сказал"),
                                 event(2, "2026-12-30T11:00:00Z", second ? "сказал иначе" : "сказал")},
                                {person("ann", "owner", "бот"), person("bob", "developer", second ? "касса" : "склад")});
        };
        open(overview(false));
        _screen->setTab(TeamTab(tab));
        const QPointer<QWidget> view = _screen->tabView();
        QTRY_VERIFY(view->findChild<QWidget*>(changed));
        const QPointer<QWidget> keptRow = view->findChild<QWidget*>(kept);
        const QPointer<QWidget> changedRow = view->findChild<QWidget*>(changed);
        QVERIFY(keptRow);
        _world->server->answerJson("GET", kTeamOverviewPath, overview(true));
        QSignalSpy ended(_screen.data(), &TeamScreen::loadEnded);
        launch(_screen->load(true));
        // The end of the load is awaited by its signal, since the overview is present all along
        // and cannot tell when the refill is done.
        QVERIFY(ended.wait(10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(_screen->tabView(), view.data());
        QCOMPARE(view->findChild<QWidget*>(kept), keptRow.data());
        // The old row must be gone and not merely hidden; this relies on the deferred deletes sent
        // above.
        QVERIFY(changedRow.isNull());
        QWidget* fresh = view->findChild<QWidget*>(changed);
        QVERIFY(fresh);
        QStringList texts;
        // Accessible names are gathered as well, because a row's wording may be found there and
        // not in the label's plain text.
        for (const QLabel* label : fresh->findChildren<QLabel*>()) texts << label->text() << label->accessibleName();
        QVERIFY2(texts.join(QLatin1Char('|')).contains(shown), qPrintable(texts.join(QLatin1Char('|'))));
    }

    void withTaskMovedKeepsTheRest() {
        TeamOverview ov = TeamOverview::fromJson(
            overviewJson("owner", "me", {taskJson(1, "обсуждение", "a"), taskJson(2, "в работе", "b")}));
        // The result is a new overview and the source stays as it was; the calls below start from
        // the same one and rely on that.
        const TeamOverview moved = TeamScreen::withTaskMoved(ov, 1, QStringLiteral("в работе"));
        // The moved task goes in front of those already in the column: 1, then 2.
        QCOMPARE(columnNumbers(moved, "в работе"), (QStringList{"1", "2"}));
        QCOMPARE(columnNumbers(moved, "обсуждение"), QStringList{});
        // With no column of that name the task is taken out of its old one and put nowhere.
        const TeamOverview lost = TeamScreen::withTaskMoved(ov, 1, QStringLiteral("нет такой"));
        QVERIFY(!lost.task(1));
        const TeamOverview same = TeamScreen::withTaskMoved(ov, 99, QStringLiteral("в работе"));
        // An unknown number changes nothing. That 1 is absent here also shows the first call did
        // not touch the source.
        QCOMPARE(columnNumbers(same, "в работе"), QStringList{"2"});
    }
};

// As the class is declared in this .cpp, the moc output included after it supplies its slots and
// meta-object.
QUANDREL_TEST(TstTeamScreen);
#include "tst_team_screen.moc"
