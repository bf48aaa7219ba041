// The board: wide from 600 px with clamped columns and drops only where the role may move a task,
// narrow pages with pills; the task card's menu by role; the new-task dialog's checks.
#include <QLabel>
#include <QtTest>

#include "screens/team/board_tab.h"
#include "screens/team/team_views.h"
#include "team_test_support.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Takes the tasks by value and moves them into the overview's JSON, which then goes through
// TeamOverview::fromJson. A board in these tests is therefore parsed, not filled in by hand, and a
// change of the JSON keys shows up here too.
TeamOverview boardOf(const char* role, const char* login, std::vector<Json> tasks) {
    return TeamOverview::fromJson(overviewJson(role, login, std::move(tasks)));
}

}  // namespace

// The board and the menus get callbacks that only write down what was asked of them, so a test
// does something to the widget and then reads the vectors. Every tab and menu is a local of one
// test and ends before this object, which the callbacks point back to.
class TstBoardTab final : public QObject {
    Q_OBJECT
    std::vector<std::pair<qint64, QString>> _moves;
    // The flag is passed on as it came: true when the person takes the task.
    std::vector<std::pair<qint64, bool>> _takes;
    std::vector<qint64> _opened;
    int _newTasks = 0;

    // The callbacks receive the task by reference and store only its number and plain values, so
    // the records stay valid after the task itself is gone.
    BoardOps ops() {
        BoardOps o;
        o.move = [this](const TeamTask& t, const QString& key) { _moves.emplace_back(t.number, key); };
        o.take = [this](const TeamTask& t, bool take) { _takes.emplace_back(t.number, take); };
        o.openTask = [this](const TeamTask& t) { _opened.push_back(t.number); };
        o.newTask = [this] { ++_newTasks; };
        return o;
    }
    // The size is set before show(), so the first visible layout already has the width that
    // decides between columns and pages. The tab has no parent; the returned pointer is its only
    // owner.
    std::unique_ptr<BoardTab> shown(const TeamOverview& ov, int width) {
        auto tab = std::make_unique<BoardTab>(ov, ops());
        tab->resize(width, 700);
        tab->show();
        QCoreApplication::sendPostedEvents();  // the steps the first layout leaves for later
        return tab;
    }

private Q_SLOTS:
    void initTestCase() { prepareTeamOnce(); }
    // QtTest runs this before each data row as well as before each test, so every row starts with
    // empty records. The language is set again each time because the tests compare Russian texts.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _moves.clear();
        _takes.clear();
        _opened.clear();
        _newTasks = 0;
    }

    // All rows use five columns. At 1400 they take 5 × 265 = 1325, which leaves 75 outside the
    // columns. At 800 an even share would be 160, so the lower bound of 250 holds; at 2400 it
    // would be 480, so the upper bound of 340 does.
    void columnWidth_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("width");
        QTest::newRow("1400: 265") << 1400 << 265;
        QTest::newRow("800: the least") << 800 << 250;
        QTest::newRow("2400: the most") << 2400 << 340;
    }
    void columnWidth() {
        QFETCH(int, board);
        QFETCH(int, width);
        QCOMPARE(BoardTab::columnWidth(board, 5), width);
    }

    // Who may drop what where.
    void drops_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("developer: work to review") << "developer" << "в работе" << "на ревью" << true;
        QTest::newRow("developer: work to accepted") << "developer" << "в работе" << "принято" << false;
        QTest::newRow("developer: work to rejected") << "developer" << "в работе" << "отклонено" << false;
        // For a developer an accepted task is closed in both directions: he can neither drop a
        // task there nor take one out.
        QTest::newRow("developer: out of accepted") << "developer" << "принято" << "в работе" << false;
        QTest::newRow("owner: rejected to accepted") << "owner" << "отклонено" << "принято" << true;
        // Even the owner gets a refusal here: a drop onto the column the task already stands in is
        // no move and must not reach the callback.
        QTest::newRow("owner: onto its own column") << "owner" << "в работе" << "в работе" << false;
        QTest::newRow("member: anything") << "member" << "обсуждение" << "в работе" << false;
    }
    void drops() {
        QFETCH(QString, role);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, accepted);
        // These arrays own the bytes behind the raw pointers handed on below, so they have to stay
        // alive as named locals.
        const QByteArray r = role.toUtf8(), f = from.toUtf8();
        auto tab = shown(boardOf(r.constData(), "me", {taskJson(4, f.constData(), "Четыре")}), 1400);
        QVERIFY(!tab->narrow());
        BoardColumnView* column = tab->column(to);
        QVERIFY(column);
        QCOMPARE(column->accepts(from), accepted);
        // drop() is called whatever accepts() said, so a refusal has to hold in the drop itself
        // and not only in the drag feedback. The temporary overview lives until the end of this
        // statement, which keeps the task taken from it valid during the call.
        column->drop(*TeamOverview::fromJson(overviewJson(r.constData(), "me", {taskJson(4, f.constData(), "Ч")})).task(4));
        QCOMPARE(_moves.size(), std::size_t(accepted ? 1 : 0));
        // A refused drop leaves the vector empty, and front() of an empty vector is undefined,
        // hence the condition.
        if (accepted) QCOMPARE(_moves.front().second, to);
    }

    // A member sees the hint and no dragging; a developer gets his own hint.
    void hintsByRole() {
        auto member = shown(boardOf("member", "me", {taskJson(1, "обсуждение", "Один")}), 1280);
        auto* hint = member->findChild<QLabel*>("team-member-hint");
        QVERIFY(hint && hint->isVisible());
        QVERIFY(hint->text().startsWith("Вы участник команды"));
        // Either half is enough: the column starts no drag, or the neighbouring column refuses
        // what is dragged from it.
        QVERIFY(!member->column("обсуждение")->drags() || !member->column("в работе")->accepts("обсуждение"));
        // The board has no tasks here, yet the columns exist and allow dragging, so dragging
        // depends on the role and not on there being a card.
        auto owner = shown(boardOf("owner", "me", {}), 1280);
        QVERIFY(!owner->findChild<QLabel*>("team-member-hint"));
        QVERIFY(!owner->findChild<QLabel*>("team-developer-hint"));
        QVERIFY(owner->column("обсуждение")->drags());
        QVERIFY(owner->findChild<QWidget*>("team-board-wide"));
    }

    // Narrow: one page per column; an empty column's pill has no number and its page says «Пусто».
    void narrowPages() {
        auto tab = shown(boardOf("owner", "me", {taskJson(1, "в работе", "Один"), taskJson(2, "в работе", "Два")}), 420);
        QVERIFY(tab->narrow());
        QVERIFY(tab->findChild<QWidget*>("team-board-pages"));
        // Pills are named after the column's title with a capital letter, while column() and the
        // task's state use the key in lower case.
        auto* empty = tab->findChild<TeamPill*>("team-pill-Обсуждение");
        auto* two = tab->findChild<TeamPill*>("team-pill-В работе");
        QVERIFY(empty && two);
        QVERIFY(!empty->showsCount());
        QCOMPARE(two->count().value_or(0), 2);
        // The first page is chosen at the start even though it is empty and the next one has two
        // tasks.
        QVERIFY(empty->selected());
        QTRY_VERIFY(tab->findChild<QLabel*>("team-column-empty"));
        QTest::mouseClick(two, Qt::LeftButton);
        QTRY_COMPARE(tab->current(), 1);
        // The pill is looked up again on each try instead of using the earlier pointer, so the
        // check also holds if changing the page replaces the pills.
        QTRY_VERIFY(tab->findChild<TeamPill*>("team-pill-В работе") &&
                    tab->findChild<TeamPill*>("team-pill-В работе")->selected());
        // The owner may move tasks, but not by dragging on narrow pages, where a single column is
        // in view.
        QVERIFY(!tab->findChild<BoardColumnView*>()->drags());
        teamTap("team-new-task");
        QCOMPARE(_newTasks, 1);
    }

    // An answer that changes nothing on the board keeps it as it is; a moved task rebuilds it.
    void unchangedAnswerKeepsTheBoard() {
        const TeamOverview ov = boardOf("owner", "me", {taskJson(1, "обсуждение", "Один")});
        auto tab = shown(ov, 1400);
        // A QPointer turns null once the column is destroyed; the last part of the test relies on
        // this to see that the board was rebuilt.
        QPointer<BoardColumnView> before = tab->column("обсуждение");
        tab->setOverview(ov);
        // Widgets removed with deleteLater() go only when this event is handled. Sending it now
        // makes sure that a replaced column would really be gone before the comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tab->column("обсуждение"), before.data());
        tab->setOverview(boardOf("owner", "me", {taskJson(1, "в работе", "Один")}));
        QTRY_VERIFY(!before);
        QVERIFY(tab->column("в работе")->findChild<TaskCard*>("task-1"));
    }

    // The card's menu offers what the role and the task allow.
    void menuByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<QStringList>("values");
        // The lists are compared in order, so the rows fix the sequence of the menu too: open,
        // then take or give, then the moves in column order.
        QTest::newRow("member") << "member" << "обсуждение" << false << QStringList{"open"};
        QTest::newRow("developer on accepted") << "developer" << "принято" << false << QStringList{"open"};
        QTest::newRow("developer on his accepted") << "developer" << "принято" << true << QStringList{"open", "give"};
        // The task's own state is left out of the moves, and so are accepted and rejected, which a
        // developer may not set.
        QTest::newRow("developer took it")
            << "developer" << "в работе" << true << QStringList{"open", "give", "move:обсуждение", "move:на ревью"};
        QTest::newRow("owner on rejected")
            << "owner" << "отклонено" << false
            << QStringList{"open", "move:обсуждение", "move:в работе", "move:на ревью", "move:принято"};
    }
    void menuByRole() {
        QFETCH(QString, role);
        QFETCH(QString, state);
        QFETCH(bool, mine);
        QFETCH(QStringList, values);
        TeamTask task;
        task.number = 3;
        task.state = state;
        // A task is "mine" when the login of one of its assignees equals the login in TeamMe, so
        // both sides get "me" here.
        if (mine) task.assignees.push_back(TeamPersonRef{QStringLiteral("me"), QString()});
        TeamMe me;
        me.login = QStringLiteral("me");
        me.role = role == "owner" ? TeamRole::owner : role == "developer" ? TeamRole::developer : TeamRole::member;
        TaskMenu menu(task, me, ops());
        QCOMPARE(menu.values(), values);
        menu.choose(QStringLiteral("open"));
        QCOMPARE(_opened, std::vector<qint64>{3});
    }

    // With an empty login the task is never "mine": "take" is offered even on a task he took.
    void emptyLoginIsNeverMine() {
        TeamTask task;
        task.number = 8;
        task.state = QStringLiteral("в работе");
        // Both this login and the one in TeamMe are empty. A bare comparison would find them equal
        // and offer "give" instead of "take".
        task.assignees.push_back(TeamPersonRef{QString(), QString()});
        TeamMe me;
        me.role = TeamRole::developer;
        TaskMenu menu(task, me, ops());
        QVERIFY(menu.values().contains("take"));
        menu.choose(QStringLiteral("take"));
        QCOMPARE(_takes.size(), std::size_t(1));
        QVERIFY(_takes.front().second);
        // The part after "move:" is the state's key and reaches the callback unchanged: "move:на
        // ревью" arrives as "на ревью".
        menu.choose(QStringLiteral("move:на ревью"));
        QCOMPARE(_moves.front().second, QString("на ревью"));
    }

    // Two letters are refused in place; three pass with an empty description and the first kind.
    void newTaskDialog() {
        NoticeHost host;
        std::optional<NewTaskAnswer> answer;
        bool done = false;
        // The coroutine reads its captures through this closure even after it has been suspended,
        // so the closure must be a named local that outlives it and not a temporary.
        const auto asking = [&]() -> QCoro::Task<> {
            auto dialog = askNewTask(host.window());
            answer = co_await std::move(dialog);
            done = true;
        };
        launch(asking());
        QTRY_VERIFY(teamShown("task-title"));
        // The spaces do not count: four characters are typed, but two remain after trimming, one
        // short of the three needed.
        teamShown<TextField>("task-title")->setText(" ab ");
        teamTap("task-create");
        QTRY_COMPARE(teamShown<QLabel>("team-new-task-dialog-error")->text(), QString("Напишите хотя бы пару слов"));
        QVERIFY(!done);
        teamShown<TextField>("task-title")->setText(" abc ");
        teamTap("task-create");
        QTRY_VERIFY(done);
        QVERIFY(answer);
        QCOMPARE(answer->title, QString("abc"));
        QCOMPARE(answer->body, QString());
        QCOMPARE(answer->kind, QString("идея"));
    }

    void cancelledDialogAnswersNothing() {
        NoticeHost host;
        // Starts with a value on purpose: only an empty answer that came from the dialog can make
        // the last check pass.
        std::optional<NewTaskAnswer> answer{NewTaskAnswer{}};
        bool done = false;
        const auto asking = [&]() -> QCoro::Task<> {
            auto dialog = askNewTask(host.window());
            answer = co_await std::move(dialog);
            done = true;
        };
        launch(asking());
        QTRY_VERIFY(teamShown("team-new-task-dialog-cancel"));
        teamTap("team-new-task-dialog-cancel");
        QTRY_VERIFY(done);
        QVERIFY(!answer);
    }
};

// The moc include after this line has to stay, because a class with Q_OBJECT that is defined in a
// .cpp file needs its generated code compiled in the same file.
QUANDREL_TEST(TstBoardTab);
#include "tst_board_tab.moc"
