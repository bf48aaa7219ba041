// One team task over the fake server: what each role may do with it in each column (take, give
// back, move), the identity the panel decides with before the overview names the user, the
// description open or closed by its length, the discussion's last 40 entries, comments (blank
// ones not sent, refused ones kept), the confirmations and requests of the board actions, the
// refusals as the team words them, and the failed reads.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "models/team_overview.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/team/talk_pieces.h"
#include "objects/team/team_task_object.h"
#include "platform/launcher.h"
#include "services/demo_server.h"
#include "state/auth_controller.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Cyrillic literals reach QString through here because their bytes are UTF-8; read as Latin-1 each
// byte would become its own character, and the column names and labels compared below would not
// match.
QString ttU8(const char* s) { return QString::fromUtf8(s); }

// The number 53 is repeated and has to agree with ttTask, with the constructor argument in shown()
// and with the expected texts. The POST paths are built from this one by appending /comment,
// /assign or /move.
const QString kTaskPath = QStringLiteral("/team/tasks/53");
const QString kOverviewPath = QStringLiteral("/team/overview");

// The name is left empty so that only the login can be shown: headAndRows expects the takers as
// «dmitry-dev, marina-k».
Json ttPerson(const QString& login) { return Json{{"login", login.toStdString()}, {"name", ""}}; }

// Several tests lean on these fixed values. The author's name is padded with blanks and is
// expected trimmed in the subtitle, createdAt lies three hours before test::kServiceNow and gives
// «3 ч назад», and the linked proposal 43 gives the row linked-43. The column goes into "state"
// exactly as passed, in lower case, while the panel's texts show it capitalised.
Json ttTask(const QString& column, const QStringList& assignees) {
    Json takers = Json::array();
    for (const QString& a : assignees) takers.push_back(ttPerson(a));
    return Json{{"number", 53},
                {"title", "Пересчитывать безубыток в долларах"},
                {"url", "https://git.vovuzuro.app/rivud/bot/-/issues/53"},
                {"kind", "оптимизация"},
                {"state", column.toStdString()},
                {"assignees", takers},
                {"author", {{"login", "roman"}, {"name", " Роман "}}},
                {"createdAt", test::kServiceNow.addSecs(-3 * 3600).toString(Qt::ISODate).toStdString()},
                {"linkedProposals", Json::array({43})}};
}

// The answer to the task read is the board's task with body and timeline added at the same level.
// Building both answers on ttTask keeps the detail and the overview's copy alike except where a
// test passes different arguments.
Json ttDetail(const QString& column, const QStringList& assignees, const QString& body = QStringLiteral("Текст"),
              Json timeline = Json::array()) {
    Json d = ttTask(column, assignees);
    d["body"] = body.toStdString();
    d["timeline"] = std::move(timeline);
    return d;
}

// The only column takes its key from the task's own state, so the task cannot sit in a column it
// does not name. The "me" part is the identity from which the panel learns the user's login.
Json ttOverview(const QString& role, const QString& login, const Json& task) {
    Json column{{"key", task.at("state")}, {"title", ""}, {"tasks", Json::array({task})}};
    return Json{{"me", {{"login", login.toStdString()}, {"role", role.toStdString()}, {"name", ""}}},
                {"board", {{"columns", Json::array({column})}}}};
}

// Bodies are numbered from 1, so a test can tell by its text which entry survived the cut. A null
// "at" leaves the entries without a time, and a count of 0 gives an empty array.
Json ttEntries(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(Json{{"kind", "comment"}, {"author", {{"login", "roman"}, {"name", "Роман"}}},
                            {"body", QStringLiteral("запись %1").arg(i).toStdString()}, {"at", nullptr}});
    return list;
}

// The key may name the label itself or a widget around it, in which case the first label inside is
// read. A note that is not found gives an empty string: a comparison with expected words then
// fails, and timelineCut takes the emptiness as proof that there is no note.
QString ttNoteText(const QWidget* root, const QString& key) {
    const auto* note = test::shownChild<QWidget>(root, key);
    if (!note) return {};
    if (const auto* l = qobject_cast<const QLabel*>(note)) return l->text();
    const auto* l = note->findChild<QLabel*>();
    return l ? l->text() : QString();
}

// The keys are read from the frame's model, not from buttons, and keep the order of the model.
// Comparing the whole list therefore checks the order of the columns as well as which ones are
// offered.
QStringList ttMoreKeys(const TeamTaskObject* o) {
    QStringList keys;
    // The list also holds actions that are not moves, such as the link to the site, so the prefix
    // picks out the moves.
    for (const ObjAct& a : o->frame()->object().more)
        if (a.key.startsWith(QLatin1String("task-move-"))) keys << a.key;
    return keys;
}

// No main action reads as an empty key, which is why the data rows can write "" for a role that
// may neither take nor give back.
QString ttPrimaryKey(const TeamTaskObject* o) {
    const std::optional<ObjAct>& p = o->frame()->object().primary;
    return p ? p->key : QString();
}

// What the shown confirmation says: title, text and buttons.
QStringList ttConfirmTexts() {
    // The search covers the widgets of the whole application, so it does not depend on which
    // parent the confirmation was given. The visibility check passes over one that is closed but
    // not yet deleted.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("obj-confirm") && w->isVisible()) return test::shownTexts(w);
    return {};
}

// A fold is found by its head, named "fold-" plus the key, whose parent is the fold itself. Null
// means the head is not shown or sits in something else; failedRead uses that to check that there
// is no description.
ObjFold* ttFold(const QWidget* root, const QString& key) {
    auto* head = test::shownChild<QWidget>(root, QStringLiteral("fold-") + key);
    return head ? qobject_cast<ObjFold*>(head->parentWidget()) : nullptr;
}

}  // namespace

// Each test first puts the answers on the fake server, then calls shown(), which builds the panel
// and waits for its reads, and only then acts and looks. The order matters because the panel asks
// the server during shown(). The checks go three ways: the frame's model for the actions offered,
// the visible widgets for the words, and the server's record for what was really sent.
class TstTeamTaskObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // The state is copied, changed and set back whole. The user is dereferenced without a test, so
    // somebody has to be signed in already. Leaving out the url clears an earlier one, and both
    // callers do this before the panel is built.
    void setUserTeam(const std::optional<QString>& role, const std::optional<QString>& url = std::nullopt) {
        AuthState s = holder<AuthController>().state();
        s.user->teamRole = role;
        s.user->teamUrl = url;
        holder<AuthController>().setState(s);
    }
    // The panel once its task read ended and, unless told, its overview read too.
    std::unique_ptr<TeamTaskObject> shown(bool waitOverview = true) {
        // The panel has two owners, the returned pointer and its Qt parent. That works because the
        // test's local pointer is destroyed before cleanup() takes the host down, and a deleted
        // child removes itself from its parent.
        auto o = std::make_unique<TeamTaskObject>(53);
        o->setParent(_f._host.get());
        o->resize(900, 1400);
        // Both spies are attached before show(), since a spy does not count signals emitted
        // earlier; attached later, the wait could run out its ten seconds and give null.
        QSignalSpy loaded(o.get(), &TeamTaskObject::loaded);
        QSignalSpy me(o.get(), &TeamTaskObject::meRead);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        // The overview may be answered before the task, and wait() only notices a further
        // emission, so the count is looked at first. The signal is expected after a failed
        // overview read too: failedRead waits here on a 503.
        if (waitOverview && me.count() == 0 && !me.wait(10000)) return nullptr;
        test::settleViews();
        return o;
    }
    // Whatever the detail says, the overview's copy of the task stays in «в работе» with no
    // assignees. A test that serves another column or a taker therefore also checks that the panel
    // goes by the task read once it has come, not by the board.
    void serve(const Json& detail, const QString& role = QStringLiteral("developer"),
               const QString& login = QStringLiteral("dmitry-dev")) {
        _f.server().answerJson("GET", kTaskPath, detail);
        _f.server().answerJson("GET", kOverviewPath, ttOverview(role, login, ttTask(ttU8("в работе"), {})));
    }

private Q_SLOTS:
    // QtTest runs init and cleanup around each data row, not once per test function. The exact
    // request counts rest on that: "take" and "give back" both post to /assign and each expects
    // exactly one request.
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The rights table: role × column × whether the user is an assignee (login known or not).
    void rights_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("assigned");
        // Being assigned is not enough to be his: the member's row and the row without a login are
        // both assigned, yet expect false.
        QTest::addColumn<bool>("his");
        // Taking needs an owner or developer, a task that is not his already, and a column that is
        // neither accepted nor rejected.
        QTest::addColumn<bool>("mayTake");
        // Moves are listed in board order without the column the task is in. An owner gets the
        // other four; a developer moves only among discussion, work and review, and gets nothing
        // from accepted or rejected.
        QTest::addColumn<QStringList>("moves");
        const QString talk = ttU8("обсуждение"), work = ttU8("в работе"), review = ttU8("на ревью"),
                      done = ttU8("принято"), dropped = ttU8("отклонено");
        QTest::newRow("owner, discussion, free") << "owner" << "roman" << talk << false << false << true
                                                 << QStringList{work, review, done, dropped};
        QTest::newRow("owner, accepted, his") << "owner" << "roman" << done << true << true << false
                                              << QStringList{talk, work, review, dropped};
        QTest::newRow("owner, rejected, free") << "owner" << "roman" << dropped << false << false << false
                                               << QStringList{talk, work, review, done};
        QTest::newRow("developer, in work, his") << "developer" << "dmitry-dev" << work << true << true << false
                                                 << QStringList{talk, review};
        QTest::newRow("developer, review, free") << "developer" << "dmitry-dev" << review << false << false << true
                                                 << QStringList{talk, work};
        QTest::newRow("developer, accepted, free") << "developer" << "dmitry-dev" << done << false << false << false
                                                   << QStringList{};
        // The task remains his after acceptance though he can no longer move it, so he can still
        // give it back; actionsShown expects task-give for the same case.
        QTest::newRow("developer, accepted, his") << "developer" << "dmitry-dev" << done << true << true << false
                                                  << QStringList{};
        QTest::newRow("developer, rejected, his") << "developer" << "dmitry-dev" << dropped << true << true << false
                                                  << QStringList{};
        QTest::newRow("member, discussion, assigned") << "member" << "alexey" << talk << true << false << false
                                                      << QStringList{};
        // The empty login is put among the assignees as well, so a bare comparison would find ""
        // equal to "" and call the task his. An unknown login must match nobody, and the task
        // stays open to taking.
        QTest::newRow("no login yet, assigned") << "developer" << "" << work << true << false << true
                                                << QStringList{talk, review};
    }
    void rights() {
        QFETCH(QString, role);
        QFETCH(QString, login);
        QFETCH(QString, column);
        QFETCH(bool, assigned);
        QFETCH(bool, his);
        QFETCH(bool, mayTake);
        QFETCH(QStringList, moves);
        TeamMe me = TeamMe::fromJson(Json{{"login", login.toStdString()}, {"role", role.toStdString()}});
        TeamTask task;
        task.state = column;
        // A stranger holds the task in each row, so "free" here means not taken by this user. The
        // user is added second, which a look at the first assignee alone would miss.
        task.assignees.push_back(TeamPersonRef{QStringLiteral("someone"), {}});
        if (assigned) task.assignees.push_back(TeamPersonRef{login, {}});
        const TeamTaskRights r = teamTaskRights(me, task);
        QCOMPARE(r.his, his);
        QCOMPARE(r.mayTake, mayTake);
        QCOMPARE(r.moves, moves);
    }

    // The panel offers what the overview's identity allows; a member is told why and may comment.
    void actionsShown_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("assigned");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QStringList>("moves");
        QTest::newRow("member") << "member" << ttU8("обсуждение") << true << "" << QStringList{};
        QTest::newRow("owner, discussion")
            << "owner" << ttU8("обсуждение") << false << "task-take"
            << QStringList{ttU8("task-move-в работе"), ttU8("task-move-на ревью"), ttU8("task-move-принято"),
                           ttU8("task-move-отклонено")};
        QTest::newRow("developer, accepted, free") << "developer" << ttU8("принято") << false << "" << QStringList{};
        QTest::newRow("developer, accepted, his") << "developer" << ttU8("принято") << true << "task-give"
                                                  << QStringList{};
    }
    void actionsShown() {
        QFETCH(QString, role);
        QFETCH(QString, column);
        QFETCH(bool, assigned);
        QFETCH(QString, primary);
        QFETCH(QStringList, moves);
        // The same login is served as the overview's identity and as the taker, so the match has
        // to come from the overview.
        const QStringList takers = assigned ? QStringList{QStringLiteral("me-login")} : QStringList{};
        serve(ttDetail(column, takers), role, QStringLiteral("me-login"));
        auto o = shown();
        QVERIFY(o);
        QCOMPARE(ttPrimaryKey(o.get()), primary);
        QCOMPARE(ttMoreKeys(o.get()), moves);
        const bool member = role == QLatin1String("member");
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("team-member-hint"))), member);
        // The comment box and its send button are checked for each role, including the member who
        // has no board actions.
        QVERIFY(test::shownChild<QPlainTextEdit>(o.get(), QStringLiteral("task-reply")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("task-reply-send")));
        for (const ObjAct& a : o->frame()->object().more) {
            if (!a.key.startsWith(QLatin1String("task-move-"))) continue;
            QCOMPARE(a.hint, ttU8("Переместить задачу"));
            QVERIFY(a.label.startsWith(ttU8("В «")));
        }
        // The site link closes the list even when no moves stand before it, as for a member.
        // last() needs a non-empty list, so the link has to be offered in each row.
        QCOMPARE(o->frame()->object().more.last().label, ttU8("Открыть на сайте «Фарны»"));
    }

    // Until the overview names the user, his own task is not his: he sees «Взять себе».
    void beforeOverviewTheTaskIsNotHis() {
        setUserTeam(QStringLiteral("developer"));
        _f.server().answerJson("GET", kTaskPath, ttDetail(ttU8("в работе"), {QStringLiteral("dmitry-dev")}));
        // With the connection dropped no overview names the login, so the role checked below can
        // only come from the signed-in user's state, set above.
        _f.server().answer("GET", kOverviewPath, test::Reply::hangUp());
        // The wait for the overview is switched off, because the state without it is the thing
        // under test. The task is taken by dmitry-dev, yet the main action must be to take it, not
        // to give it back.
        auto o = shown(false);
        QVERIFY(o);
        QCOMPARE(o->who().role, TeamRole::developer);
        QCOMPARE(ttPrimaryKey(o.get()), QStringLiteral("task-take"));
    }

    void headAndRows() {
        serve(ttDetail(ttU8("в работе"), {QStringLiteral("dmitry-dev"), QStringLiteral("marina-k")}));
        auto o = shown();
        QVERIFY(o);
        // One comparison covers the order and the form of all five parts: number, kind,
        // capitalised column, trimmed author name and age.
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()),
                 ttU8("№53 · оптимизация · В работе · Роман · 3 ч назад"));
        QCOMPARE(ttNoteText(o.get(), QStringLiteral("task-takers")), ttU8("Взяли: dmitry-dev, marina-k"));
        QVERIFY(test::shownChild<ObjRow>(o.get(), QStringLiteral("linked-43")));
        QVERIFY(test::showsText(o.get(), ttU8("Предложение №43")));
    }

    void nobodyTook() {
        serve(ttDetail(ttU8("обсуждение"), {}));
        auto o = shown();
        QVERIFY(o);
        QCOMPARE(ttNoteText(o.get(), QStringLiteral("task-takers")), ttU8("Никто не взял."));
    }

    // The description starts open below 400 characters (trimmed), closed from 400.
    void descriptionFold_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("open");
        QTest::newRow("399") << QString(399, QLatin1Char('x')) << true;
        QTest::newRow("400") << QString(400, QLatin1Char('x')) << false;
        // Here 399 letters stand between four blanks, 403 characters in all. Measured raw, the
        // description would start closed; measured trimmed, it is 399 and starts open.
        QTest::newRow("399 between blanks") << QStringLiteral("  ") + QString(399, QLatin1Char('x')) + QStringLiteral("\n ")
                                            << true;
        QTest::newRow("blanks only") << QStringLiteral("   \n ") << true;
    }
    void descriptionFold() {
        QFETCH(QString, body);
        QFETCH(bool, open);
        serve(ttDetail(ttU8("в работе"), {}, body));
        auto o = shown();
        QVERIFY(o);
        ObjFold* fold = ttFold(o.get(), QStringLiteral("description"));
        QVERIFY(fold);
        QCOMPARE(fold->isOpen(), open);
        // The blank row expects an open fold too, so it must be caught before the branch for open
        // ones, which looks for a task-body label.
        if (body.trimmed().isEmpty()) {
            QVERIFY(test::showsText(o.get(), ttU8("Описания нет.")));
        } else if (open) {
            auto* text = test::shownChild<QLabel>(o.get(), QStringLiteral("task-body"));
            QVERIFY(text);
            QCOMPARE(text->text(), body.trimmed());
            // Plain text keeps anything in the description that looks like markup as the
            // characters typed, instead of having the label render it.
            QCOMPARE(text->textFormat(), Qt::PlainText);
        }
    }

    // The discussion shows at most the last 40 entries and says how many there are.
    void timelineCut_data() {
        QTest::addColumn<int>("entries");
        // With more than 40 entries the first one left is entries − 39: 41 gives 2 and 5000 gives
        // 4961.
        QTest::addColumn<int>("firstShown");
        QTest::newRow("40") << 40 << 1;
        QTest::newRow("41") << 41 << 2;
        QTest::newRow("5000") << 5000 << 4961;
    }
    void timelineCut() {
        QFETCH(int, entries);
        QFETCH(int, firstShown);
        serve(ttDetail(ttU8("в работе"), {}, QStringLiteral("x"), ttEntries(entries)));
        auto o = shown();
        QVERIFY(o);
        ObjFold* fold = ttFold(o.get(), QStringLiteral("discussion"));
        QVERIFY(fold && fold->isOpen());
        // The fold tells the full number, 5000 for instance, while the next check finds only 40
        // entries drawn.
        QVERIFY(test::showsText(fold, QString::number(entries)));
        QCOMPARE(test::shownChildren<QWidget>(o.get(), QStringLiteral("timeline-entry")).size(), std::min(entries, 40));
        const QString cut = ttNoteText(o.get(), QStringLiteral("timeline-cut"));
        if (entries > 40) {
            QCOMPARE(cut, ttU8("Показаны последние 40 из %1 — всё целиком на сайте «Фарны».").arg(entries));
        } else {
            QVERIFY(cut.isEmpty());
        }
        // For 41 entries «запись 1» must be gone while «запись 10» is still shown, so this works
        // only with a comparison of whole texts. For 40 it looks for «запись 0», which was not
        // served at all.
        QVERIFY(!test::showsText(o.get(), QStringLiteral("запись %1").arg(firstShown - 1)));
        QVERIFY(test::showsText(o.get(), QStringLiteral("запись %1").arg(firstShown)));
        QVERIFY(test::showsText(o.get(), QStringLiteral("запись %1").arg(entries)));
    }

    void entryWithoutAuthor() {
        // A status entry with a null author comes from no person, and the panel is expected to put
        // «Конвейер» in the author's place. Only a part of the text is compared, since other words
        // may stand around it.
        Json timeline = Json::array({Json{{"kind", "status"}, {"author", nullptr}, {"body", "rivud/бэкенд"},
                                          {"state", "failure"}, {"at", nullptr}}});
        serve(ttDetail(ttU8("в работе"), {}, QStringLiteral("x"), timeline));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::showsPart(o.get(), ttU8("Конвейер")));
    }

    // Only the trimmed text goes; blanks send nothing; a refused comment stays in the box.
    void comment_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        // What the box holds afterwards: untouched blanks when nothing was sent, nothing after a
        // taken comment, the typed text after a refused one so that it need not be written again.
        QTest::addColumn<QString>("left");
        QTest::newRow("spaces only") << "   " << 200 << false << "   ";
        QTest::newRow("taken") << ttU8("  Беру на завтра \n") << 200 << true << "";
        QTest::newRow("refused") << ttU8("Беру") << 409 << true << ttU8("Беру");
    }
    void comment() {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(bool, sent);
        QFETCH(QString, left);
        serve(ttDetail(ttU8("в работе"), {}));
        const QString path = kTaskPath + QStringLiteral("/comment");
        _f.server().answerJson("POST", path, status == 200 ? Json::object() : Json{{"message", "Обсуждение закрыто"}},
                               status);
        auto o = shown();
        QVERIFY(o);
        ReplyField* reply = o->reply();
        QVERIFY(reply);
        reply->setText(typed);
        QSignalSpy acted(o.get(), &TeamTaskObject::acted);
        QSignalSpy replied(reply, &ReplyField::sent);
        reply->send();
        if (!sent) {
            QVERIFY(!reply->busy());
            QCOMPARE(replied.count(), 0);
            QCOMPARE(_f.server().count("POST", path), 0);
            QCOMPARE(reply->text(), left);
            return;
        }
        // The signal may already have come when this line is reached, and wait() would then stand
        // until its timeout, so the count is tested first.
        QVERIFY(replied.count() > 0 || replied.wait(10000));
        QTRY_COMPARE(_f.server().count("POST", path), 1);
        QCOMPARE(QString::fromStdString(test::lastRequest(_f.server(), "POST", path)->json().at("body").get<std::string>()),
                 typed.trimmed());
        QCOMPARE(reply->text(), left);
        // The signal's first argument tells whether the comment was taken; it is sent in both
        // cases, so a listener has to read it.
        QCOMPARE(replied.first().first().toBool(), status == 200);
        if (status != 200) {
            QCOMPARE(ttNoteText(o.get(), QStringLiteral("team-error")), ttU8("Обсуждение закрыто"));
        } else {
            // A taken comment reread the task.
            QTRY_COMPARE(_f.server().count("GET", kTaskPath), 2);
        }
    }

    // Each board action asks first with its own words, sends its request and says it is done.
    void confirmedActions_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        // The expected value is written as text even where the request carries a boolean: "true"
        // and "false" stand for take, which is the only difference between taking and giving back
        // on the shared path.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("done");
        QTest::newRow("take") << "take" << true << ttU8("Взять задачу №53?")
                              << ttU8("Она будет за вами и встанет в «В работе».") << ttU8("Взять себе") << "/assign" << "take" << "true"
                              << ttU8("Задача ваша");
        QTest::newRow("give back") << "give" << true << ttU8("Отдать задачу №53?")
                                   << ttU8("С вас снимут задачу — её сможет взять другой.") << ttU8("Отдать") << "/assign" << "take" << "false"
                                   << ttU8("Задача отдана");
        QTest::newRow("move") << "move" << true << ttU8("Переместить №53?") << ttU8("Из «В работе» в «На ревью».")
                              << ttU8("Переместить") << "/move" << "state" << ttU8("на ревью")
                              << ttU8("Перемещено в «На ревью»");
        // The empty field, value and notice are not read, because the test returns for a cancelled
        // row before it looks at a request.
        QTest::newRow("move cancelled") << "move" << false << ttU8("Переместить №53?")
                                        << ttU8("Из «В работе» в «На ревью».") << ttU8("Переместить") << "/move" << "" << "" << "";
    }
    void confirmedActions() {
        QFETCH(QString, which);
        QFETCH(bool, confirmed);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, yes);
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, done);
        serve(ttDetail(ttU8("в работе"), {QStringLiteral("dmitry-dev")}));
        const QString posted = kTaskPath + path;
        _f.server().answerJson("POST", posted, Json::object());
        auto o = shown();
        QVERIFY(o);
        QSignalSpy acted(o.get(), &TeamTaskObject::acted);
        // The action is started and left running, since it ends only after the confirmation is
        // answered. Waiting for it here would stop the test before it could answer.
        std::shared_ptr<test::Outcome<bool>> pending;
        if (which == QLatin1String("move")) pending = test::start(o->moveTask(ttU8("на ревью")));
        else pending = test::start(o->takeTask(which == QLatin1String("take")));
        QTRY_COMPARE(test::confirmTitle(), title);
        // The texts are collected before the answer, as the confirmation is gone from view
        // afterwards. On a mismatch the joined list is printed.
        const QStringList asked = ttConfirmTexts();
        QVERIFY2(asked.contains(text), qPrintable(asked.join(QLatin1Char('|'))));
        QVERIFY2(asked.contains(yes), qPrintable(asked.join(QLatin1Char('|'))));
        QVERIFY(test::answerConfirm(confirmed));
        QTRY_VERIFY(pending->done);
        if (!confirmed) {
            QCOMPARE(_f.server().count("POST", posted), 0);
            QCOMPARE(acted.count(), 0);
            return;
        }
        QTRY_COMPARE(_f.server().count("POST", posted), 1);
        const Json body = test::lastRequest(_f.server(), "POST", posted)->json();
        // Assigning sends a boolean and moving sends a string, so both are brought to text for the
        // one column of the table. at() throws if the field is missing, which fails the row.
        const QString sentValue = body.at(field.toStdString()).is_boolean()
                                      ? QString(body.at(field.toStdString()).get<bool>() ? "true" : "false")
                                      : QString::fromStdString(body.at(field.toStdString()).get<std::string>());
        QCOMPARE(sentValue, value);
        // One read came from shown() and the second follows the action, so the panel shows the
        // server's state and not its own guess.
        QTRY_COMPARE(_f.server().count("GET", kTaskPath), 2);
        QTRY_COMPARE(Notices::currentText(), done);
        QVERIFY(!o->busy());
        QVERIFY(!o->actionError());
    }

    // A refusal is shown in the panel and as a notice, in the team's words.
    void refusedAction_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("teamUrl");
        QTest::addColumn<QString>("shown");
        // The server sends «Задачу уже взяли» in all three rows. The code no_team_account
        // overrides that message with the team's own words, with the site's address when the user
        // has one; another code lets the message through.
        QTest::newRow("no team account") << 403 << "no_team_account" << ""
                                         << ttU8("Сначала войдите в «Rivud» один раз — в git команды");
        QTest::newRow("no team account, with its site")
            << 403 << "no_team_account" << "https://git.vovuzuro.app"
            << ttU8("Сначала войдите в «Rivud» один раз: https://git.vovuzuro.app");
        QTest::newRow("another refusal") << 409 << "taken" << "" << ttU8("Задачу уже взяли");
    }
    void refusedAction() {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, teamUrl);
        QFETCH(QString, shown);
        setUserTeam(QStringLiteral("developer"), teamUrl.isEmpty() ? std::nullopt : std::optional<QString>(teamUrl));
        serve(ttDetail(ttU8("в работе"), {}));
        const QString posted = kTaskPath + QStringLiteral("/assign");
        _f.server().answerJson("POST", posted, Json{{"error", code.toStdString()}, {"message", "Задачу уже взяли"}},
                               status);
        // The fetched string named shown hides the method of the same name, so the call needs
        // this->.
        auto o = this->shown();
        QVERIFY(o);
        auto pending = test::start(o->takeTask(true));
        QVERIFY(test::answerConfirm(true));
        QTRY_VERIFY(pending->done);
        QCOMPARE(o->actionError().value_or(QString()), shown);
        QCOMPARE(ttNoteText(o.get(), QStringLiteral("team-error")), shown);
        QTRY_COMPARE(Notices::currentText(), shown);
        QVERIFY(!o->busy());
        // After a refusal the action can be tried again. The key is compared first because it is
        // empty when there is no main action, so the dereference is reached only with one present.
        QVERIFY(ttPrimaryKey(o.get()) == QLatin1String("task-take") && o->frame()->object().primary->enabled());
    }

    // With nothing to show a failed read gives the failure line; with the board's copy, a red note.
    void failedRead_data() {
        QTest::addColumn<bool>("boardCopy");
        QTest::newRow("nothing to show") << false;
        QTest::newRow("board copy shown") << true;
    }
    void failedRead() {
        QFETCH(bool, boardCopy);
        _f.server().answerJson("GET", kTaskPath, Json{{"message", "Сервер занят"}}, 503);
        if (boardCopy)
            _f.server().answerJson("GET", kOverviewPath, ttOverview("developer", "dmitry-dev", ttTask(ttU8("на ревью"), {})));
        else
            _f.server().answerJson("GET", kOverviewPath, Json{{"message", "Сервер занят"}}, 503);
        auto o = shown();
        QVERIFY(o);
        if (!boardCopy) {
            QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
            QVERIFY(test::showsText(o.get(), ttU8("Не прочиталась задача №53: Сервер занят")));
            QVERIFY(!o->frame()->object().primary);
            return;
        }
        QCOMPARE(ttNoteText(o.get(), QStringLiteral("task-load-error")), ttU8("Сервер занят"));
        QVERIFY(test::showsText(o.get(), ttU8("Пересчитывать безубыток в долларах")));
        // The board's copy carries no description, so the fold must be absent, not shown empty.
        // Its column and assignees are known, which is enough to offer taking it.
        QVERIFY(!ttFold(o.get(), QStringLiteral("description")));
        QCOMPARE(ttPrimaryKey(o.get()), QStringLiteral("task-take"));
    }

    // Of two reads under way only the newer one's answer shows; the older, held until the newer
    // has shown, is dropped when it comes.
    void outrunReadIsDropped() {
        int asked = 0;
        // The answers are told apart by the order of asking: the first, made by shown(), gives
        // «первое», the second is held back with «старое», and the third gives «новое» at once.
        _f.server().on("GET", kTaskPath, [&asked](const test::RecordedRequest&) {
            ++asked;
            if (asked == 2) return test::Reply::json(ttDetail(ttU8("в работе"), {}, ttU8("старое"))).held(QStringLiteral("older"));
            return test::Reply::json(ttDetail(ttU8("в работе"), {}, asked == 1 ? ttU8("первое") : ttU8("новое")));
        });
        _f.server().answerJson("GET", kOverviewPath, ttOverview("developer", "dmitry-dev", ttTask(ttU8("в работе"), {})));
        auto o = shown();
        QVERIFY(o);
        // This spy starts after the first load has finished, so its count covers only the two
        // reads launched below.
        QSignalSpy loaded(o.get(), &TeamTaskObject::loaded);
        launch(o->load());
        // The second request must have reached the server before the third is launched; otherwise
        // the handler could number them the other way round and hold the newer one.
        QTRY_COMPARE_WITH_TIMEOUT(_f.server().heldCount(QStringLiteral("older")), 1, 10000);
        launch(o->load());
        QVERIFY(loaded.wait(10000));
        QCOMPARE(o->detail()->body, ttU8("новое"));
        QCOMPARE(_f.server().release(QStringLiteral("older")), 1);
        // The dropped read still announces its end, which brings the count to 2. Waiting for that
        // matters: a check made earlier would pass before the old answer had its chance to
        // overwrite the body.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 10000);
        QCOMPARE(o->detail()->body, ttU8("новое"));
        QVERIFY(!o->loading());
    }

    // The demo answers each task of its board with that task's own detail.
    void demoHasEveryBoardTask() {
        const auto server = DemoServer::fromJson(test::demoFile());
        const TeamOverview board = TeamOverview::fromJson(server->answer(QStringLiteral("GET"), kOverviewPath, {}).second);
        // An empty board would let the loop below pass without checking a single task.
        QVERIFY(board.tasks().size() >= 5);
        for (const TeamTask& t : board.tasks()) {
            const auto [status, answer] = server->answer(QStringLiteral("GET"), QStringLiteral("/team/tasks/%1").arg(t.number), {});
            QCOMPARE(status, 200);
            const TaskDetail d = TaskDetail::fromJson(answer);
            // The fields both answers carry are compared one by one, so opening a task from the
            // demo's board does not change what it said there.
            QCOMPARE(d.task.number, t.number);
            QCOMPARE(d.task.state, t.state);
            QCOMPARE(d.task.kind, t.kind);
            QCOMPARE(d.task.author, t.author);
            QCOMPARE(d.task.assignees, t.assignees);
            QCOMPARE(d.task.linkedProposals, t.linkedProposals);
            QVERIFY(!d.body.trimmed().isEmpty());
            QVERIFY(!d.timeline.empty());
        }
    }
};

QUANDREL_TEST(TstTeamTaskObject);
#include "tst_team_task_object.moc"
