// The team board over the fake server: the columns each filter shows and the notes when none
// has a task, 40 rows a column with the rest sent to the site, a task row's line and dot, the
// role notes, the new task form (checked title, sent body, refusal kept under the title, the
// created task opened), and the 30 s re-read that reads only while the board is on screen and
// never two reads at once.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "async_test.h"
#include "platform/launcher.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "platform/launcher.h"
#include "objects/team/team_board_object.h"
#include "platform/notices.h"
#include "screens/team/team_views.h"
#include "team_room_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using test::trU8;

namespace {

// The board the tests share: task 57 opened by alexey, 55 opened by marina-k, 53 taken by alexey,
// 47 accepted and assigned to marina-k. The filter rows are worked out from these roles: alexey's
// own tasks are 53 and 57, marina-k's are 47 and 55. Moving a task or changing its author or
// assignee changes the expected lists below.
Json boardTasks() {
    Json mine{{"login", "alexey"}, {"name", "Алексей"}};
    Json marina{{"login", "marina-k"}, {"name", "Марина К."}};
    return Json{
        {"обсуждение", Json::array({test::teamTaskJson(57, "Подсказка по комиссии", {{"author", mine}}),
                                    test::teamTaskJson(55, "Падает экспорт", {{"author", marina}})})},
        {"в работе", Json::array({test::teamTaskJson(53, "Кэш цен", {{"assignees", Json::array({mine})}})})},
        {"на ревью", Json::array()},
        {"принято", Json::array({test::teamTaskJson(47, "Ночные часы", {{"assignees", Json::array({marina})}})})},
        {"отклонено", Json::array()}};
}

// Asks for the columns by name in one fixed order, so the result follows the list of keys and not
// the layout. It tells which columns are shown, not how they are arranged. A column that is not
// found leaves no entry, which is how an empty column shows up in the expected lists.
QStringList boardGroups(const QWidget* o) {
    QStringList keys;
    for (const char* key : {"обсуждение", "в работе", "на ревью", "принято", "отклонено"}) {
        if (test::shownChild<QWidget>(o, QStringLiteral("column-") + QString::fromUtf8(key)))
            keys << QString::fromUtf8(key);
    }
    return keys;
}

// Collects the names of the task rows from the whole widget tree. isVisible is true only when the
// ancestors are shown as well, so on a hidden panel the list is empty even if its rows exist.
QStringList boardRows(const QWidget* o) {
    QStringList keys;
    for (ObjRow* row : o->findChildren<ObjRow*>())
        if (row->isVisible() && row->objectName().startsWith(QStringLiteral("task-"))) keys << row->objectName();
    // findChildren gives the rows in tree order, which a redraw may change, so they are sorted to
    // compare. The order is by text, not by number: "task-101" would come before "task-53", and an
    // expected list has to be written the same way.
    keys.sort();
    return keys;
}

}  // namespace

class TstTeamBoardObject final : public QObject {
    Q_OBJECT
    test::TeamRoomPanels _f;

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    // Qt Test calls init and cleanup around each data row, not just around each test function, and
    // calls cleanup after a failed check too. So up and down stay paired when a QVERIFY leaves a
    // test early.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // An empty note means the board must show no empty-board widget. The groups are listed in the
    // order boardGroups asks for them, the rows in text order.
    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("closedEmpty");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("note");
        const QString ob = trU8("обсуждение"), wk = trU8("в работе"), ok = trU8("принято");
        // Review has no tasks in the shared board, so it is missing from the expected groups: a
        // column without tasks is not drawn. Accepted task 47 is left to the closed filter.
        QTest::newRow("open") << "open" << "alexey" << false << QStringList{ob, wk}
                              << QStringList{"task-53", "task-55", "task-57"} << "";
        QTest::newRow("closed") << "closed" << "alexey" << false << QStringList{ok} << QStringList{"task-47"} << "";
        QTest::newRow("closed, both empty") << "closed" << "alexey" << true << QStringList{} << QStringList{}
                                            << trU8("Здесь задач нет.");
        QTest::newRow("mine: taken and opened") << "mine" << "alexey" << false << QStringList{ob, wk}
                                                << QStringList{"task-53", "task-57"} << "";
        // The mine filter cuts across open and closed columns: marina-k opened 55, still under
        // discussion, and is assigned 47, already accepted, so both are expected.
        QTest::newRow("mine: a closed one") << "mine" << "marina-k" << false << QStringList{ob, ok}
                                            << QStringList{"task-47", "task-55"} << "";
        QTest::newRow("mine: none own") << "mine" << "oleg" << false << QStringList{} << QStringList{}
                                        << trU8("Ваших задач нет.");
        QTest::newRow("mine: no login") << "mine" << "" << false << QStringList{} << QStringList{}
                                        << trU8("Ваших задач нет.");
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QString, login);
        QFETCH(bool, closedEmpty);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, rows);
        QFETCH(QString, note);
        Json tasks = boardTasks();
        // The rejected column is empty in the shared board already, so emptying the accepted one
        // leaves the closed filter with nothing to show.
        if (closedEmpty) tasks["принято"] = Json::array();
        // A task with an empty author must not count as the user's when the login is empty.
        tasks["на ревью"] = Json::array({test::teamTaskJson(50, "Без автора")});
        // Task 50 is there to test the mine filter. Left in for the open filter, it would add the
        // review column and a "task-50" row that the expected lists do not have.
        if (filter != QLatin1String("mine")) tasks["на ревью"] = Json::array();
        _f.answerOverview(test::teamOverviewJson(
            {{"me", {{"login", login.toStdString()}, {"role", "developer"}, {"name", ""}}}}, tasks));
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        auto* chip = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-") + filter);
        QVERIFY(chip);
        // The board starts on the open filter, as rowsKeptAcrossChanges sees before it clicks
        // anything. For the open rows this click therefore lands on the chip already chosen, which
        // must stay chosen.
        chip->click();
        test::settleViews();
        QCOMPARE(o->filter(), filter);
        QCOMPARE(boardGroups(o.get()), groups);
        QCOMPARE(boardRows(o.get()), rows);
        // Checked in both directions: the empty-board note has to appear when a text is expected
        // and be absent otherwise. The cast turns the found pointer into a bool, since QCOMPARE
        // wants the same type on both sides.
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("team-board-empty"))), !note.isEmpty());
        if (!note.isEmpty()) QVERIFY(test::showsText(o.get(), note));
    }

    // A filter switch or a reload keeps the rows of tasks it leaves as they were (the same widgets)
    // and makes only the others.
    void rowsKeptAcrossChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("remade");
        // Task 55 is in neither list. The mine filter drops it and the open filter brings it back,
        // and whether its row is then the old widget or a new one is left open here.
        QTest::newRow("to mine and back") << "mine" << QStringList{"task-53", "task-57"} << QStringList{};
        QTest::newRow("a reload of the same board") << "reload" << QStringList{"task-53", "task-55", "task-57"}
                                                    << QStringList{};
        QTest::newRow("a reload with one task renamed") << "renamed" << QStringList{"task-53", "task-55"}
                                                        << QStringList{"task-57"};
    }
    void rowsKeptAcrossChanges() {
        QFETCH(QString, change);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, remade);
        _f.answerOverview(test::teamOverviewJson({{"me", {{"login", "alexey"}, {"role", "developer"}, {"name", ""}}}},
                                                 boardTasks()));
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        QCOMPARE(boardRows(o.get()), (QStringList{"task-53", "task-55", "task-57"}));
        // QPointer turns null when its widget is destroyed. With a plain pointer, a new row that
        // happened to get the freed address would pass for the old one; here a destroyed row gives
        // null and the comparison for a kept row fails.
        QHash<QString, QPointer<QWidget>> before;
        for (const QString& key : boardRows(o.get())) before.insert(key, test::shownChild<QWidget>(o.get(), key));
        if (change == QLatin1String("mine")) {
            // Goes to mine and back to open, letting the views settle after each click, so that
            // the smaller board is really drawn before the full one returns. Without the first
            // settling the two switches could fold into one redraw that changes nothing.
            for (const char* f : {"mine", "open"}) {
                auto* chip = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-") + QString::fromLatin1(f));
                QVERIFY(chip);
                chip->click();
                test::settleViews();
            }
        } else {
            Json tasks = boardTasks();
            // Index 0 of the discussion column is task 57, the one named in the remade list. Its
            // number stays the same, so the row is looked up under the same name and just its
            // title differs.
            if (change == QLatin1String("renamed")) tasks["обсуждение"][0]["title"] = "Подсказка по комиссии, иначе";
            _f.answerOverview(test::teamOverviewJson({{"me", {{"login", "alexey"}, {"role", "developer"}, {"name", ""}}}},
                                                     tasks));
            // The spy is set up before the refresh is asked for, so the end of that read cannot be
            // missed. The refresh goes through the frame's own onRefresh, the same way a user's
            // refresh would.
            QSignalSpy reads(o->reader(), &TeamOverviewReader::read);
            o->frame()->object().onRefresh();
            QVERIFY(reads.wait(10000));
            test::settleViews();
        }
        QCOMPARE(boardRows(o.get()), (QStringList{"task-53", "task-55", "task-57"}));
        for (const QString& key : kept) QCOMPARE(test::shownChild<QWidget>(o.get(), key), before.value(key).data());
        for (const QString& key : remade) {
            QWidget* now = test::shownChild<QWidget>(o.get(), key);
            // The old row may be gone by now, in which case the stored pointer is null and differs
            // from any live row. The first half of the condition keeps a missing new row from
            // passing as a changed one.
            QVERIFY(now && now != before.value(key).data());
            QVERIFY(test::showsPart(now, trU8("Подсказка по комиссии, иначе")));
        }
    }

    // 45 tasks: 40 rows, the note of the 5 on the site, the group counting 45.
    void fortyRowsAColumn() {
        Json many = Json::array();
        // The numbers run from 101 to 145, so with 40 rows the last one shown is 140 and the first
        // left out is 141. That also checks that the first tasks of the answer are the ones kept.
        for (int i = 1; i <= 45; ++i) many.push_back(test::teamTaskJson(100 + i, "Задача"));
        // The answer has a single column and no keys for the other four, so the board also has to
        // cope with columns missing from the answer. The 40 rows counted below all come from this
        // one.
        _f.answerOverview(test::teamOverviewJson({}, Json{{"обсуждение", many}}));
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        QCOMPARE(boardRows(o.get()).size(), 40);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("task-140")));
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("task-141")));
        // 45 tasks less the 40 shown leaves 5 for the note.
        QVERIFY(test::showsText(o.get(), trU8("И ещё 5 — на сайте «Фарны».")));
        QVERIFY(test::showsText(test::shownChild<QWidget>(o.get(), trU8("column-обсуждение")), QStringLiteral("45")));
    }

    void taskRow_data() {
        QTest::addColumn<QByteArray>("task");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kind");
        // The number and title are the least a task carries here. With no kind, assignees,
        // comments or proposals the line is just the words for a task nobody took: missing parts
        // are left out, not shown as zero.
        QTest::newRow("bare") << QByteArray(R"({"number":9,"title":"Пусто"})") << trU8("№9 · Пусто")
                              << trU8("никто не взял") << "";
        // Shows how the line is put together: kind, assignees, comment count and linked proposals,
        // joined by a middle dot. The blanks around marina-k's name are trimmed, and oleg, whose
        // name is empty, appears under his login.
        QTest::newRow("everything")
            << QByteArray(R"({"number":12,"title":"Экспорт","kind":"баг","comments":3,"linkedProposals":[44,45],
                             "assignees":[{"login":"marina-k","name":" Марина К. "},{"login":"oleg","name":""}]})")
            << trU8("№12 · Экспорт") << trU8("баг · Марина К., oleg · комментариев: 3 · предложение №44, №45")
            << trU8("баг");
    }
    void taskRow() {
        QFETCH(QByteArray, task);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(QString, kind);
        const Json t = Json::parse(task.toStdString());
        _f.answerOverview(test::teamOverviewJson({}, Json{{"обсуждение", Json::array({t})}}));
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("task-") + QString::number(t["number"].get<int>()));
        QVERIFY(row);
        QCOMPARE(row->spec().title, title);
        QCOMPARE(row->spec().text.value_or(QString()), line);
        const std::optional<QString> k = kind.isEmpty() ? std::nullopt : std::optional<QString>(kind);
        // A task without a kind gets the muted dot; one with a kind gets the colour kindColor
        // gives that kind. The expected colour comes from the same function, so the test checks
        // the choice between the two and not the colour value.
        QCOMPARE(row->spec().dot, std::optional<QRgb>(kind.isEmpty() ? teamtone::muted : kindColor(k)));
        row->tap();
        // An opened object is recorded as its type followed by its title. The opening may come
        // after tap returns, so the list is polled. Comparing the whole list also shows that one
        // tap opened one object.
        QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-task ") + trU8("Задача №") +
                                                   QString::number(t["number"].get<int>())});
    }

    void roleNotes_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("head");
        QTest::newRow("owner") << "owner" << "" << trU8("Rivud · вы — владелец");
        QTest::newRow("developer") << "developer" << trU8("«Принято» и «Отклонено» ставит владелец.")
                                   << trU8("Rivud · вы — разработчик");
        QTest::newRow("member") << "member"
                                << trU8("Вы участник команды: задачи можно предлагать и комментировать, брать и "
                                        "переносить — разработчикам.")
                                << trU8("Rivud · вы — участник");
    }
    // Both role notes are looked for in every row, so a role must get its own note and must not
    // get the other one's. For the owner the expected note is empty, equal to neither text, and so
    // both have to be absent.
    void roleNotes() {
        QFETCH(QString, role);
        QFETCH(QString, note);
        QFETCH(QString, head);
        _f.answerOverview(
            test::teamOverviewJson({{"me", {{"login", "alexey"}, {"role", role.toStdString()}}}}, boardTasks()));
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()), head);
        const QString member = trU8("Вы участник команды: задачи можно предлагать и комментировать, брать и "
                                    "переносить — разработчикам.");
        const QString developer = trU8("«Принято» и «Отклонено» ставит владелец.");
        QCOMPARE(test::showsText(o.get(), member), note == member);
        QCOMPARE(test::showsText(o.get(), developer), note == developer);
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("team-member-hint"))), role == "member");
    }

    void siteAction_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("more");
        QTest::newRow("with a site") << "https://git.example.org/rivud"
                                     << QStringList{trU8("Лента"), trU8("Люди"), trU8("Открыть на сайте «Фарны»")};
        // An empty url takes the site action out of the menu instead of leaving it there disabled.
        QTest::newRow("without") << "" << QStringList{trU8("Лента"), trU8("Люди")};
    }
    void siteAction() {
        QFETCH(QString, url);
        QFETCH(QStringList, more);
        _f.answerOverview(test::teamOverviewJson({{"url", url.toStdString()}}));
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        QStringList labels;
        for (const ObjAct& a : o->frame()->object().more) labels << a.label;
        QCOMPARE(labels, more);
        // Index 0 is the feed, which the comparison of labels just above has established. If the
        // menu is reordered, this line has to change with the expected list.
        o->frame()->object().more[0].run();
        QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-feed ") + trU8("Лента «Фарны»")});
    }

    void formTitleChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("two letters") << "ab" << false;
        // Six characters are typed but two remain once the blanks are trimmed, so the minimum of
        // three is measured on the trimmed title.
        QTest::newRow("two between blanks") << "  ab  " << false;
        QTest::newRow("three") << "abc" << true;
    }
    void formTitleChecked() {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        _f.answerOverview(test::teamOverviewJson());
        // The server would accept the task in every row. A count of zero requests in the refused
        // rows therefore shows that the form itself stopped the title, not the server.
        _f.server().answerJson("POST", "/team/tasks", Json{{"number", 58}});
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        // The primary action opens the form and sends nothing yet. While the form is up the action
        // stays in place but is disabled; after a successful create it is enabled again.
        o->frame()->object().primary->run();
        test::settleViews();
        QVERIFY(o->formShown());
        QVERIFY(!o->frame()->object().primary->enabled());
        auto* title = test::shownChild<QLineEdit>(o.get(), QStringLiteral("task-title"));
        auto* body = test::shownChild<QPlainTextEdit>(o.get(), QStringLiteral("task-body"));
        QVERIFY(title && body && test::shownChild<QWidget>(o.get(), QStringLiteral("task-create")));
        o->form()->titleField()->setText(typed);
        body->setPlainText(trU8("  Чтобы было видно  "));
        o->form()->setKind(trU8("баг"));
        QSignalSpy ended(o->form(), &TeamTaskForm::saveEnded);
        test::shownChild<QAbstractButton>(o.get(), QStringLiteral("task-create"))->click();
        // A title that is too short can end the save inside the click itself. The signal has then
        // already come, and waiting for another would run out after ten seconds, so the count is
        // looked at first.
        QVERIFY(ended.count() > 0 || ended.wait(10000));
        if (!sent) {
            QCOMPARE(_f.server().count("POST", "/team/tasks"), 0);
            QCOMPARE(o->form()->titleField()->shownNote(), trU8("Назовите задачу — хотя бы три буквы"));
            QVERIFY(o->formShown());
            return;
        }
        const Json b = test::lastRequest(_f.server(), "POST", "/team/tasks")->json();
        // The whole body is compared, so an extra field would fail as well as a missing one. The
        // description was typed with blanks on both sides and is sent trimmed.
        QCOMPARE(b, (Json{{"title", "abc"}, {"body", "Чтобы было видно"}, {"kind", "баг"}}));
        QVERIFY(!o->formShown());
        QTRY_COMPARE(Notices::currentText(), trU8("Задача №58 создана"));
        QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-task ") + trU8("Задача №58")});
        // One read came with the panel and the second follows the create, so the new task reaches
        // the board without waiting for the next tick.
        QTRY_COMPARE(_f.overviewReads(), 2);
        QVERIFY(o->frame()->object().primary->enabled());
    }

    // A refusal stays under the title with what was typed; a form hidden and shown again is empty.
    void formRefusedAndDropped() {
        _f.answerOverview(test::teamOverviewJson());
        _f.server().answerJson("POST", "/team/tasks", Json{{"message", "Такая задача уже есть"}}, 409);
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        o->showForm(true);
        test::settleViews();
        o->form()->titleField()->setText(trU8("Экспорт в CSV"));
        QSignalSpy ended(o->form(), &TeamTaskForm::saveEnded);
        launch(o->form()->save());
        QVERIFY(ended.count() > 0 || ended.wait(10000));
        QCOMPARE(o->form()->titleField()->shownNote(), trU8("Такая задача уже есть"));
        QCOMPARE(o->form()->titleField()->text(), trU8("Экспорт в CSV"));
        // After the refusal the form is still open and no longer saving, so the user can change
        // the title and send again. Together with the empty list below, this shows that a refused
        // task is not opened.
        QVERIFY(o->formShown() && !o->form()->saving());
        QCOMPARE(_f.openedTexts(), QStringList{});
        o->form()->cancel();
        test::settleViews();
        QVERIFY(!o->formShown());
        o->showForm(true);
        test::settleViews();
        // The form is asked for again through o->form(), not through a pointer kept from before
        // the cancel, so the test holds whether the form is cleared or made anew. The kind returns
        // to its default too.
        QCOMPARE(o->form()->titleField()->text(), QString());
        QCOMPARE(o->form()->kind(), trU8("идея"));
    }

    // The body keeps its first 5000 characters.
    void formBodyBound() {
        _f.answerOverview(test::teamOverviewJson());
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        o->showForm(true);
        test::settleViews();
        // QPlainTextEdit has no length limit of its own, so the bound has to be kept by the form,
        // also for text put in at once, as a paste would. Of 7000 characters 5000 stay; the title
        // has a separate bound, 200 of 300.
        o->form()->bodyEdit()->setPlainText(QString(7000, QLatin1Char('x')));
        QCOMPARE(o->form()->bodyEdit()->toPlainText().size(), 5000);
        o->form()->titleField()->setText(QString(300, QLatin1Char('y')));
        QCOMPARE(o->form()->titleField()->text().size(), 200);
    }

    // Hidden, the ticks read nothing; shown again, the next tick reads.
    void readsOnlyOnScreen() {
        _f.answerOverview(test::teamOverviewJson());
        // Ticks every 15 ms in place of 30 s let the test see several of them quickly. The
        // interval is set before the panel and its reader are made.
        TeamOverviewReader::setTickMsForTests(15);
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        o->hide();
        // A tick may have started a read just before: let it end first.
        QTRY_VERIFY(!o->reader()->loading());
        QSignalSpy ticks(o->reader(), &TeamOverviewReader::ticked);
        QSignalSpy reads(o->reader(), &TeamOverviewReader::read);
        const int before = _f.overviewReads();
        // Without waiting for some ticks the checks below would pass simply because nothing had
        // happened yet. The signal's argument tells whether that tick started a read, and the
        // server's count and the read signal confirm that none did.
        QTRY_VERIFY(ticks.count() >= 3);
        for (const QList<QVariant>& t : ticks) QVERIFY(!t[0].toBool());
        QCOMPARE(_f.overviewReads(), before);
        QCOMPARE(reads.count(), 0);
        o->show();
        QVERIFY(reads.wait(10000));
        QVERIFY(_f.overviewReads() > before);
    }

    // A first failure shows the error row; the retry's answer replaces it; a later failure keeps
    // the board without a word.
    void failedReads() {
        // The three answers are used up in order: the first read fails, the refresh after it
        // succeeds, and the last refresh fails again. An extra read in between would shift them
        // and break the checks that follow.
        _f.server().answerSequence("GET", "/team/overview",
                                   {test::Reply::json(Json{{"message", "Команда недоступна"}}, 500),
                                    test::Reply::json(test::teamOverviewJson({}, boardTasks())),
                                    test::Reply::json(Json{{"message", "Команда недоступна"}}, 500)});
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QVERIFY(test::showsPart(o.get(), trU8("«Rivud» не ответила: Команда недоступна")));
        // Until the board has been read once there is no primary action, so no new task can be
        // started from the error row.
        QVERIFY(!o->frame()->object().primary);
        QSignalSpy reads(o->reader(), &TeamOverviewReader::read);
        o->frame()->object().onRefresh();
        QVERIFY(reads.wait(10000));
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("task-57")));
        o->frame()->object().onRefresh();
        QVERIFY(reads.wait(10000));
        // A failed read sets the error but leaves the last overview in place. Having both at once
        // is the state in which the panel goes on showing the board and hides the error row.
        QVERIFY(o->reader()->overview() && o->reader()->error());
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("task-57")));
    }

    // After a failed first read the ticks go on, and one of them reads the board.
    void ticksGoOnAfterAFailure() {
        _f.server().answerSequence("GET", "/team/overview",
                                   {test::Reply::json(Json{{"message", "Команда недоступна"}}, 500),
                                    test::Reply::json(test::teamOverviewJson({}, boardTasks()))});
        TeamOverviewReader::setTickMsForTests(15);
        auto o = _f.team<TeamBoardObject>();
        QVERIFY(o);
        // Only a tick reads after the first read.
        QTRY_VERIFY(o->reader()->overview().has_value());
        // At least two, not exactly two: with ticks 15 ms apart another read may have started
        // before this line runs.
        QVERIFY(_f.overviewReads() >= 2);
        QVERIFY(o->frame()->object().primary.has_value());
    }

    // While a read is in flight a second one is dropped.
    void oneReadAtATime() {
        _f.server().answer("GET", "/team/overview", test::Reply::hangUp());
        // The panel is made by hand here because _f.team would wait for the first read to end, and
        // this test needs to look at the panel while that read is still under way.
        auto o = std::make_unique<TeamBoardObject>(_f._host.get());
        o->show();
        QTRY_COMPARE(_f.overviewReads(), 1);
        QVERIFY(o->reader()->loading());
        QVERIFY(o->frame()->object().busy);
        QVERIFY(test::showsPart(o.get(), trU8("Читаю «Фарну»…")));
        // The second load is expected to finish at once, with no request of its own, instead of
        // queueing behind the first. The refresh below goes through the frame and has to be
        // dropped in the same way.
        auto again = test::start(o->reader()->load());
        QTRY_VERIFY(again->done);
        o->frame()->object().onRefresh();
        // Gives a wrongly started request the chance to go out before the requests are counted.
        QCoreApplication::processEvents();
        QCOMPARE(_f.overviewReads(), 1);
    }
};

QUANDREL_TEST(TstTeamBoardObject);
#include "tst_team_board_object.moc"
