// The team room over the fake server: the head, the figures and their colours, the actions, the
// open proposals with those awaiting a decision first (8 at most, the count of all), the columns
// with their first three tasks, the feed fold and its notes, the people count, the in-place new
// task form, and a failed read before and after the first answer.
#include <QtTest>

#include "platform/launcher.h"
#include "async_test.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "shell/cards/object_views.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "platform/launcher.h"
#include "objects/team/team_board_object.h"
#include "objects/team/team_room_object.h"
#include "screens/team/team_screen.h"
#include "platform/launcher.h"
#include "team_room_fixture.h"
#include "platform/launcher.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;
using test::trU8;

namespace {

// An open proposal; awaiting a decision unless `waits` is false (then a draft).
Json roomProposal(int number, bool waits, Json extra = Json::object()) {
    // The defaults describe an open proposal with no decision on it. With `waits` false only the
    // draft flag changes: the decision stays "none", so the room has to leave drafts out of those
    // awaiting by itself.
    Json p{{"number", number}, {"title", "Правка"}, {"state", "open"}, {"draft", !waits},
           {"author", {{"login", "marina-k"}, {"name", "Марина К."}}}, {"review", {{"decision", "none"}}}};
    // Keys in `extra` replace whole top-level values and are not merged into them: passing
    // {"state", "closed"} swaps the state, while passing "review" would drop the default decision
    // along with the rest of that object.
    for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
    return p;
}

// Gives the names of the shown rows in the order findChildren walks the object tree, which is
// child order and not position on screen. isVisible() is false while any ancestor is hidden, so a
// room that is not shown yields an empty list.
QStringList roomRows(const QWidget* o, const QString& prefix) {
    QStringList keys;
    for (ObjRow* row : o->findChildren<ObjRow*>())
        if (row->isVisible() && row->objectName().startsWith(prefix)) keys << row->objectName();
    return keys;
}

}  // namespace

// Each test function first sets the fake server's answers, then builds the room through
// `_f.team<>()`, so the room's first read already meets them. Tests with a `_data` partner run
// once per row, with the room built anew each time.
class TstTeamRoomObject final : public QObject {
    Q_OBJECT
    test::TeamRoomPanels _f;

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    // Qt Test calls init() and cleanup() around every data row, not just every function, so opened
    // windows and request counts do not carry over from one row to the next.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The two rows take opposite sides of three choices: a given name or the login in its place, a
    // warning or grey figure for 1 or 0 awaiting, and a fourth action that is there only when the
    // team has a git address.
    void headAndFigures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("awaiting");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("head");
        QTest::addColumn<uint>("awaitingColour");
        QTest::addColumn<QStringList>("more");
        const QStringList three{trU8("Новая задача"), trU8("Лента"), trU8("Люди")};
        QTest::newRow("named, one awaiting, a git")
            << trU8("Алексей") << 1 << "https://git.example.org/rivud" << trU8("Rivud · вы — Алексей")
            << uint(objtone::warning) << (three + QStringList{trU8("Git команды")});
        QTest::newRow("no name, none awaiting, no git")
            << "" << 0 << "" << trU8("Rivud · вы — alexey") << uint(objtone::grey) << three;
    }
    void headAndFigures() {
        QFETCH(QString, name);
        QFETCH(int, awaiting);
        QFETCH(QString, url);
        QFETCH(QString, head);
        QFETCH(uint, awaitingColour);
        QFETCH(QStringList, more);
        _f.answerOverview(test::teamOverviewJson(
            {{"me", {{"login", "alexey"}, {"role", "member"}, {"name", name.toStdString()}}},
             {"url", url.toStdString()},
             {"counts", {{"awaitingDecision", awaiting}, {"inWork", 2}, {"tasksOpen", 5}}}}));
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        const DeskObject& f = o->frame()->object();
        QCOMPARE(f.kind, QStringLiteral("team"));
        QCOMPARE(f.subtitle.value_or(QString()), head);
        // QCOMPARE leaves the function on a mismatch, so this size check also guards the indexing
        // below.
        QCOMPARE(f.figures.size(), 3);
        QCOMPARE(f.figures[0].label, trU8("Ждут решения"));
        QCOMPARE(f.figures[0].value, QString::number(awaiting));
        QCOMPARE(f.figures[0].color, QRgb(awaitingColour));
        QCOMPARE(f.figures[1].value, QStringLiteral("2"));
        QCOMPARE(f.figures[1].color, objtone::accent);
        QCOMPARE(f.figures[2].label, trU8("Открытых задач"));
        QCOMPARE(f.primary->key, QStringLiteral("team-open"));
        QStringList labels;
        for (const ObjAct& a : f.more) labels << a.label;
        QCOMPARE(labels, more);
        // The opening may come after run() has returned, hence the polling comparison. The whole
        // list is compared, so a second opening would fail it too.
        f.primary->run();
        QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-board ") + trU8("Доска задач")});
    }

    void proposals_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("rows");
        // A merged proposal is not an open one: it is neither counted nor listed.
        QTest::newRow("none open") << QByteArray(R"([{"number":39,"state":"merged"}])") << trU8("0 открыто")
                                   << QStringList{};
        // 10 open, 3 of them awaiting: those 3 first, then the first 5 others, each in answer order.
        Json ten = Json::array();
        // Only 4, 7 and 9 wait for a decision; the other seven are drafts.
        for (int n = 1; n <= 10; ++n) ten.push_back(roomProposal(n, n == 4 || n == 7 || n == 9));
        // This one is closed though its decision is still "none". It must not raise the count to
        // 11 or take a place among the awaiting ones.
        ten.push_back(roomProposal(20, true, {{"state", "closed"}}));
        // 3 awaiting and 5 others fill the limit of 8, so 8 and 10 get no row, while the heading
        // still counts all 10.
        QTest::newRow("ten, three awaiting")
            << QByteArray::fromStdString(ten.dump()) << trU8("10 открыто")
            << QStringList{"proposal-4", "proposal-7", "proposal-9", "proposal-1",
                           "proposal-2", "proposal-3", "proposal-5", "proposal-6"};
    }
    void proposals() {
        QFETCH(QByteArray, list);
        QFETCH(QString, count);
        QFETCH(QStringList, rows);
        _f.answerOverview(test::teamOverviewJson({{"proposals", Json::parse(list.toStdString())}}));
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), count));
        QCOMPARE(roomRows(o.get(), QStringLiteral("proposal-")), rows);
        // Checked both ways: the empty note shows when there are no rows, and must be absent when
        // there are some.
        QCOMPARE(test::showsText(o.get(), trU8("Открытых предложений нет.")), rows.isEmpty());
        // Without rows there is nothing to tap, and rows[0] below would be out of range.
        if (rows.isEmpty()) return;
        // The title expected below names №4 because the only data set with rows starts with
        // proposal-4.
        auto* first = test::shownChild<ObjRow>(o.get(), rows[0]);
        first->tap();
        QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-proposal ") + trU8("Предложение №4")});
    }

    void proposalRow_data() {
        QTest::addColumn<QByteArray>("proposal");
        QTest::addColumn<QString>("line");
        QTest::addColumn<uint>("dot");
        const QByteArray failed = R"({"state":"failure","items":[{"context":"rivud/бэкенд","state":"failure"}]})";
        QTest::newRow("awaiting") << QByteArray(R"({"number":44,"title":"Стенки","state":"open","review":{"decision":"none"},
                                                   "author":{"login":"marina-k","name":"Марина К."}})")
                                  << trU8("Марина К. · ждёт решения") << uint(objtone::warning);
        // A name of one space counts as no name, so the login stands in. Failed checks decide the
        // dot's colour even on a draft, and a draft is not said to await a decision.
        QTest::newRow("checks failed, a draft, a blank name")
            << QByteArray(R"({"number":44,"title":"Стенки","state":"open","draft":true,"checks":)" + failed +
                          R"(,"author":{"login":"oleg","name":" "}})")
            << trU8("oleg · проверки не прошли · черновик") << uint(objtone::danger);
        // With a decision made and no checks or draft flag, the line is the author alone and the
        // dot takes the plain accent.
        QTest::newRow("reviewed") << QByteArray(R"({"number":44,"title":"Стенки","state":"open",
                                                   "review":{"decision":"approve"},"author":{"login":"oleg"}})")
                                  << QStringLiteral("oleg") << uint(objtone::accent);
    }
    void proposalRow() {
        QFETCH(QByteArray, proposal);
        QFETCH(QString, line);
        QFETCH(uint, dot);
        _f.answerOverview(test::teamOverviewJson({{"proposals", Json::array({Json::parse(proposal.toStdString())})}}));
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("proposal-44"));
        QVERIFY(row);
        QCOMPARE(row->spec().title, trU8("№44 · Стенки"));
        QCOMPARE(row->spec().text.value_or(QString()), line);
        // The dot is optional, so comparing with a filled optional also fails a row that has no
        // dot at all.
        QCOMPARE(row->spec().dot, std::optional<QRgb>(QRgb(dot)));
    }

    void columns() {
        // Four tasks in one column: the row's line stops after the third, while its number must
        // still say 4.
        Json tasks{{"обсуждение", Json::array({test::teamTaskJson(57, "Подсказка"), test::teamTaskJson(55, "Экспорт"),
                                               test::teamTaskJson(54, "Тема"), test::teamTaskJson(51, "Четвёртая")})}};
        _f.answerOverview(test::teamOverviewJson({}, tasks));
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        auto* first = test::shownChild<ObjRow>(o.get(), trU8("column-обсуждение"));
        auto* empty = test::shownChild<ObjRow>(o.get(), trU8("column-на ревью"));
        QVERIFY(first && empty);
        QCOMPARE(first->spec().text.value_or(QString()), trU8("#57 Подсказка · #55 Экспорт · #54 Тема"));
        QVERIFY(test::showsText(first, QStringLiteral("4")));
        QCOMPARE(empty->spec().text.value_or(QString()), QString());
        QVERIFY(test::showsText(empty, QStringLiteral("0")));
        // All five columns get a row, although the answer above gives tasks for just one of them.
        QCOMPARE(roomRows(o.get(), QStringLiteral("column-")).size(), 5);
        // A column without tasks still leads to the board.
        empty->tap();
        QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-board ") + trU8("Доска задач")});
    }

    void feedFold_data() {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QString>("note");
        const QByteArray at = QByteArray::fromStdString(test::teamAt(5));
        QTest::newRow("everything") << QByteArray(R"({"at":")" + at + R"(","actor":{"login":"roman","name":"Роман"},
                                                    "title":"Стенки","text":"принял"})")
                                    << trU8("5 мин назад · Роман принял");
        QTest::newRow("no time") << QByteArray(R"({"actor":{"login":"roman","name":"Роман"},"text":"принял"})")
                                 << trU8("Роман принял");
        // An empty text falls back to the title. The space that would follow the actor stays, so
        // the expected note begins with one.
        QTest::newRow("no actor, the title") << QByteArray(R"({"title":"Версия 12","text":""})")
                                             << trU8(" Версия 12");
        QTest::newRow("a blank name") << QByteArray(R"({"actor":{"login":"kira","name":"  "},"text":"спросила"})")
                                      << trU8("kira спросила");
    }
    void feedFold() {
        QFETCH(QByteArray, event);
        QFETCH(QString, note);
        Json events = Json::array({Json::parse(event.toStdString())});
        // Nine more events beside the one under test make the 10 the closed fold shows.
        for (int i = 0; i < 9; ++i) events.push_back(Json{{"text", "ещё"}});
        _f.answerOverview(test::teamOverviewJson({{"activity", events}}));
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        auto* fold = o->findChild<ObjFold*>();
        // The fold starts closed and has no body yet; the notes can be looked for only after
        // toggle() and a settled layout.
        QVERIFY(fold && !fold->isOpen() && !fold->body());
        QVERIFY(test::showsText(fold, QStringLiteral("10")));
        fold->toggle();
        test::settleViews();
        QVERIFY(test::showsText(fold, note));
        int shown = 0;
        for (QLabel* l : fold->body()->findChildren<QLabel*>())
            if (l->text() == trU8(" ещё")) ++shown;
        // Of 10 events the open fold shows 8: the one under test and 7 of the 9 fillers. Fillers
        // have no actor, so their labels carry the leading space.
        QCOMPARE(shown, 7);
    }

    // Two people known by login alone are still counted, and with no activity in the answer the
    // fold is not created at all, not merely left empty.
    void noFeedNoPeople() {
        _f.answerOverview(test::teamOverviewJson(
            {{"people", Json::array({Json{{"login", "roman"}}, Json{{"login", "oleg"}}})}}));
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        QVERIFY(!o->findChild<ObjFold*>());
        QVERIFY(test::showsText(o.get(), trU8("Людей в команде: 2")));
    }

    // Exactly one of `error` and `opens` is filled in each row, and newTask() chooses its branch
    // by `error`.
    void newTask_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("opens");
        // Trimmed, " ab " is 2 characters, under the minimum of 3, so the form refuses it itself
        // and the server's answer is never used.
        QTest::newRow("two letters") << " ab " << QByteArray("{}") << 200 << trU8("Назовите задачу") << "";
        QTest::newRow("created") << "Экспорт" << QByteArray(R"({"number":58})") << 200 << "" << trU8("Задача №58");
        // A created task whose answer lacks a number still counts as success and opens as №0.
        QTest::newRow("created, no number") << "Экспорт" << QByteArray("{}") << 200 << "" << trU8("Задача №0");
        QTest::newRow("refused") << "Экспорт" << QByteArray(R"({"message":"Нет доступа к команде"})") << 403
                                 << trU8("Нет доступа к команде") << "";
    }
    void newTask() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QString, opens);
        _f.answerOverview(test::teamOverviewJson());
        _f.server().answerJson("POST", "/team/tasks", Json::parse(answer.toStdString()), status);
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        // The new task action comes first in `more`, the order headAndFigures() checks.
        o->frame()->object().more[0].run();
        test::settleViews();
        QVERIFY(o->formShown() && o->form());
        // The room's form carries no keys of its own.
        QVERIFY(!o->findChild<QWidget*>(QStringLiteral("task-title")));
        o->form()->titleField()->setText(typed);
        // The spy must exist before save() is launched, or an end signalled at once would be
        // missed.
        QSignalSpy ended(o->form(), &TeamTaskForm::saveEnded);
        launch(o->form()->save());
        // wait() sees only signals sent after it begins. A local refusal may end the save before
        // that, so the count is looked at first.
        QVERIFY(ended.count() > 0 || ended.wait(10000));
        QTRY_COMPARE(_f.server().count("POST", "/team/tasks"), typed.trimmed().size() >= 3 ? 1 : 0);
        if (!error.isEmpty()) {
            QVERIFY(o->formShown());
            QCOMPARE(o->form()->titleField()->shownNote(), error);
            // The field keeps the text as typed, outer spaces included; trimming matters only for
            // the length check.
            QCOMPARE(o->form()->titleField()->text(), typed);
            QCOMPARE(_f.openedTexts(), QStringList{});
            return;
        }
        QVERIFY(!o->formShown());
        QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-task ") + opens});
        // One read built the room and a second follows the created task, so the room's figures and
        // columns catch up.
        QTRY_COMPARE(_f.overviewReads(), 2);
    }

    // A failed first read: the error row and its retry; a failed later read keeps the room.
    void failedReads() {
        // The replies are used in order, one per read: the first fails, the retry succeeds, the
        // later reload fails again.
        _f.server().answerSequence("GET", "/team/overview",
                                   {test::Reply::json(Json{{"message", "Команда недоступна"}}, 500),
                                    test::Reply::json(test::teamOverviewJson()),
                                    test::Reply::json(Json{{"message", "Команда недоступна"}}, 500)});
        auto o = _f.team<TeamRoomObject>();
        QVERIFY(o);
        QVERIFY(test::showsPart(o.get(), trU8("«Rivud» не ответила: Команда недоступна")));
        QVERIFY(o->frame()->object().figures.isEmpty() && !o->frame()->object().primary);
        // Made after the failed first read is over, so the wait below answers to the retry and not
        // to that read.
        QSignalSpy loaded(o.get(), &TeamRoomObject::loaded);
        o->frame()->object().onRefresh();
        QVERIFY(loaded.wait(10000));
        test::settleViews();
        QVERIFY(o->overview());
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        // This read takes the third reply, a failure. `loaded` is sent for it as well, which is
        // why the state is checked afterwards: the earlier overview and its three figures stay,
        // with no error row.
        launch(o->load());
        QVERIFY(loaded.wait(10000));
        test::settleViews();
        QVERIFY(o->overview());
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QCOMPARE(o->frame()->object().figures.size(), 3);
    }

    // The team's window shows the team's own screen, no longer the room standing in for it.
    void teamWindowShowsTheTeamScreen() {
        _f.answerOverview(test::teamOverviewJson());
        const std::optional<AppContext> app = openerContext();
        QVERIFY(app);
        DeferredSection window(*app, QStringLiteral("team"));
        // The section fills its content later, so the type is polled. A failure here leaves the
        // function, which makes the static_cast below sound.
        QTRY_VERIFY(qobject_cast<TeamScreen*>(window.content()));
        QVERIFY(!qobject_cast<TeamRoomObject*>(window.content()));
        QTRY_VERIFY(static_cast<TeamScreen*>(window.content())->overview());
    }
};

QUANDREL_TEST(TstTeamRoomObject);
#include "tst_team_room_object.moc"
