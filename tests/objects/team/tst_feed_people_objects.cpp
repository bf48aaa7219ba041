// The team feed and people panels over the fake server: the feed's paging by 40 and its day
// groups with timeless events last, an event row's title, line and key, what a tap opens by the
// event's kind and what the overview holds, 10,000 events; the people by role and activity, a
// person's line and what opening one shows.
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/team/team_feed_people.h"
#include "screens/team/team_views.h"
#include "team_room_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using test::trU8;

namespace {

// Checks the feed and people panels from the outside: each test hands the fixture an overview
// answer, opens a panel that reads it, then looks up the shown rows by object name and compares
// their spec, order and texts. Taps are followed to the fixture's recording host, which lists what
// was opened. Times are given in minutes before the fixture's fixed clock, so day names and ages
// come out the same on any date. The helpers count visible widgets only, so a row that exists but
// is hidden is taken as absent.
Json feedEvent(const char* kind, Json number, Json at, const char* text = "сделал", Json actor = nullptr,
               const char* title = "") {
    return Json{{"kind", kind}, {"number", number}, {"at", at}, {"text", text}, {"actor", actor}, {"title", title}};
}

// Keys come in the order findChildren walks the widget tree, not by place on the screen. A key
// shown twice is listed twice.
QStringList shownKeys(const QWidget* o, const QString& prefix) {
    QStringList keys;
    for (ObjRow* row : o->findChildren<ObjRow*>())
        if (row->isVisible() && row->objectName().startsWith(prefix)) keys << row->objectName();
    return keys;
}

// Texts shown in order, from the top down, that are one of `among`.
QStringList shownInOrder(const QWidget* o, const QStringList& among) {
    QList<QPair<int, QString>> found;
    // Heights are mapped to the panel, since a label's own y is relative to its direct parent and
    // cannot be compared across groups.
    for (QLabel* l : o->findChildren<QLabel*>())
        if (l->isVisible() && among.contains(l->text())) found.append({l->mapTo(o, QPoint(0, 0)).y(), l->text()});
    // Sorts by height first; labels at the same height fall back to the order of their texts.
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto& f : found) out << f.second;
    return out;
}

}  // namespace

class TstFeedPeopleObjects final : public QObject {
    Q_OBJECT
    test::TeamRoomPanels _f;

    // Null once there is nothing more to show, which feedPages uses as its last check.
    ObjButton* moreButton(const QWidget* o) { return test::shownChild<ObjButton>(o, QStringLiteral("feed-more")); }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void feedPages() {
        Json events = Json::array();
        // One event a minute, with numbers from 1000 to 1094, so every row has its own key. The 95
        // events make pages of 40, 40 and 15.
        for (int i = 0; i < 95; ++i) events.push_back(feedEvent("comment", 1000 + i, test::teamAt(i)));
        _f.answerOverview(test::teamOverviewJson({{"activity", events}}));
        auto o = _f.team<TeamFeedObject>();
        QVERIFY(o);
        QCOMPARE(shownKeys(o.get(), QStringLiteral("event-")).size(), 40);
        // 95 − 40 = 55: the label counts all that is left, not the size of the next page.
        QCOMPARE(moreButton(o.get())->spec().label, trU8("Ещё · 55"));
        // «Ещё» and a re-read keep the rows drawn before them (the same widgets).
        QHash<QString, QPointer<ObjRow>> drawn;
        // QPointer turns null when its row is deleted, so a row rebuilt at the same address is not
        // mistaken for the old one.
        for (ObjRow* row : o->findChildren<ObjRow*>())
            if (row->isVisible() && row->objectName().startsWith(QLatin1String("event-"))) drawn.insert(row->objectName(), row);
        // Compares widgets, not texts: true only if each recorded key still leads to the very same
        // row. The record holds the first 40 rows and is not extended by later pages.
        const auto keptSince = [&o, &drawn] {
            for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
                if (test::shownChild<ObjRow>(o.get(), it.key()) != it.value().data()) return false;
            return true;
        };
        moreButton(o.get())->click();
        test::settleViews();
        QCOMPARE(shownKeys(o.get(), QStringLiteral("event-")).size(), 80);
        QCOMPARE(moreButton(o.get())->spec().label, trU8("Ещё · 15"));
        QVERIFY(keptSince());
        // A re-read keeps what is shown.
        QSignalSpy reads(o->reader(), &TeamOverviewReader::read);
        // The spy is set up before the refresh, so the read it waits for cannot be missed.
        o->frame()->object().onRefresh();
        QVERIFY(reads.wait(10000));
        test::settleViews();
        // The re-read must not fold the list back to its first page of 40.
        QCOMPARE(o->shownCount(), 80);
        QVERIFY(keptSince());
        moreButton(o.get())->click();
        test::settleViews();
        // The last page is a short one: 80 + 15 = 95, and the button goes away with it.
        QCOMPARE(shownKeys(o.get(), QStringLiteral("event-")).size(), 95);
        QVERIFY(!moreButton(o.get()));
    }

    // Newest first in day groups; events without a time last, under «—».
    void feedDays() {
        // Given out of order, with the timeless event first, so the panel has to sort them itself.
        // The fixed clock stands at 12:00 UTC on 19.12.2026: 30 minutes before is still today,
        // 1,440 minutes is yesterday, and 10,080 minutes is 12.12.2026.
        Json events = Json::array({feedEvent("comment", 1, nullptr, "без времени"),
                                   feedEvent("comment", 2, test::teamAt(60 * 24 * 7), "неделя"),
                                   feedEvent("comment", 3, test::teamAt(30), "сегодня"),
                                   feedEvent("comment", 4, test::teamAt(60 * 24), "вчера")});
        _f.answerOverview(test::teamOverviewJson({{"activity", events}}));
        auto o = _f.team<TeamFeedObject>();
        QVERIFY(o);
        const QStringList days{trU8("Сегодня"), trU8("Вчера"), QStringLiteral("12.12.2026"), trU8("—")};
        // The list serves as filter and as expected order. The result follows the labels' heights,
        // so a wrong order on the screen still fails.
        QCOMPARE(shownInOrder(o.get(), days), days);
        QCOMPARE(shownInOrder(o.get(), {trU8("без времени"), trU8("неделя"), trU8("сегодня"), trU8("вчера")}),
                 (QStringList{trU8("сегодня"), trU8("вчера"), trU8("неделя"), trU8("без времени")}));
    }

    void feedRow_data() {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");  // "-": none
        QTest::addColumn<QString>("clock");
        QTest::addColumn<bool>("taps");
        const QByteArray at = QByteArray::fromStdString(test::teamAt(5));
        // An event's key ends in its time in milliseconds. 300 seconds is the same moment as
        // teamAt(5), so key and event agree.
        const QString ms = QString::number(test::kServiceNow.addSecs(-300).toMSecsSinceEpoch());
        // Covers the full row: the text loses its outer spaces and follows the actor's name, the
        // number goes before the title on the second line, and five minutes before 12:00 gives
        // 11:55.
        QTest::newRow("everything")
            << QByteArray(R"({"kind":"review","number":43,"at":")" + at + R"(","text":"  попросил тест  ",
                             "actor":{"login":"roman","name":"Роман"},"title":"Быстрый выход"})")
            << QStringLiteral("event-review-43-") + ms << trU8("Роман попросил тест") << trU8("№43 · Быстрый выход")
            << "11:55" << true;
        // Without an actor the text stands alone, and without a title there is no second line. The
        // missing time becomes "null" in the key. The number alone is enough to make the row open
        // something.
        QTest::newRow("a number, no title")
            << QByteArray(R"({"kind":"check","number":44,"text":"зелёные"})") << "event-check-44-null"
            << trU8("зелёные") << "-" << "" << true;
        // Without a number there is nothing to open, so the row takes no tap; the title is then
        // shown with no number before it.
        QTest::newRow("no number") << QByteArray(R"({"kind":"deployed","text":"в боте","title":"Версия"})")
                                   << "event-deployed-null-null" << trU8("в боте") << trU8("Версия") << "" << false;
    }
    void feedRow() {
        QFETCH(QByteArray, event);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(QString, clock);
        QFETCH(bool, taps);
        const Json e = Json::parse(event.toStdString());
        _f.answerOverview(test::teamOverviewJson({{"activity", Json::array({e})}}));
        auto o = _f.team<TeamFeedObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), key);
        // On failure this prints the keys that are shown, which tells a wrong key from a missing
        // row.
        QVERIFY2(row, qPrintable(shownKeys(o.get(), QStringLiteral("event-")).join(' ')));
        QCOMPARE(row->spec().title, title);
        // Turns an absent second line into the "-" of the table, so that it differs from a line
        // that is present but empty.
        QCOMPARE(row->spec().text.value_or(QStringLiteral("-")), line);
        // The expected colour comes from eventColor itself, so this checks that the row uses it
        // for its kind, not which colour that is.
        QCOMPARE(row->spec().dot, std::optional<QRgb>(eventColor(QString::fromStdString(e["kind"].get<std::string>()))));
        QVERIFY(test::showsText(row, clock) || clock.isEmpty());
        QCOMPARE(bool(row->spec().onTap), taps);
    }

    void feedTaps_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("hasTask");
        QTest::addColumn<bool>("hasProposal");
        QTest::addColumn<QString>("opens");
        // A comment's number may belong to a task or a proposal, so the overview decides: the task
        // opens only when a task alone has that number, and in the other three cases the proposal
        // does.
        QTest::newRow("comment, only a task") << "comment" << true << false << "team-task";
        QTest::newRow("comment, only a proposal") << "comment" << false << true << "team-proposal";
        QTest::newRow("comment, both") << "comment" << true << true << "team-proposal";
        QTest::newRow("comment, neither") << "comment" << false << false << "team-proposal";
        // A kind the panel does not know is treated like a comment and also follows the overview.
        QTest::newRow("unknown kind, only a task") << "wiki_edited" << true << false << "team-task";
        // Kinds about tasks open the task even when the overview holds just a proposal with that
        // number, or nothing at all.
        QTest::newRow("task moved, only a proposal") << "task_moved" << false << true << "team-task";
        QTest::newRow("task opened") << "task_opened" << false << false << "team-task";
        // Review, deployed and check go the other way: they open the proposal even when only a
        // task has the number.
        QTest::newRow("review, only a task") << "review" << true << false << "team-proposal";
        QTest::newRow("deployed") << "deployed" << true << false << "team-proposal";
        QTest::newRow("check") << "check" << true << false << "team-proposal";
    }
    void feedTaps() {
        QFETCH(QString, kind);
        QFETCH(bool, hasTask);
        QFETCH(bool, hasProposal);
        QFETCH(QString, opens);
        Json extra{{"activity", Json::array({feedEvent(kind.toStdString().c_str(), 12, test::teamAt(3))})}};
        if (hasProposal) extra["proposals"] = Json::array({Json{{"number", 12}, {"title", "Стенки"}}});
        Json tasks = Json::object();
        // The name must be one of the column keys of teamOverviewJson, which ignores tasks given
        // under any other.
        if (hasTask) tasks["в работе"] = Json::array({test::teamTaskJson(12, "Кэш")});
        _f.answerOverview(test::teamOverviewJson(extra, tasks));
        auto o = _f.team<TeamFeedObject>();
        QVERIFY(o);
        // The key is made from the event as the panel read it, so the test need not work out its
        // time part.
        const QList<ObjRow*> rows = test::shownChildren<ObjRow>(o.get(), teamEventKey(o->reader()->overview()->activity[0]));
        QCOMPARE(rows.size(), 1);
        rows[0]->tap();
        const QString title = opens == QLatin1String("team-task") ? trU8("Задача №12") : trU8("Предложение №12");
        // The whole list is compared, so a tap that opened two things, or the right kind with a
        // wrong number, fails.
        QTRY_COMPARE(_f.openedTexts(), QStringList{opens + QLatin1Char(' ') + title});
    }

    void feedEmptyAndHuge() {
        _f.answerOverview(test::teamOverviewJson());
        auto empty = _f.team<TeamFeedObject>();
        QVERIFY(empty);
        QVERIFY(test::showsText(empty.get(), trU8("Пока ничего не случилось.")));
        QCOMPARE(empty->frame()->object().subtitle.value_or(QString()), trU8("Rivud · что случилось в команде"));
        Json events = Json::array();
        // Times repeat after 5,000 events: events 0 and 5000 share a minute, for example. Their
        // numbers differ, so their keys do too.
        for (int i = 0; i < 10000; ++i) events.push_back(feedEvent("comment", i, test::teamAt(i % 5000)));
        _f.answerOverview(test::teamOverviewJson({{"activity", events}}));
        auto o = _f.team<TeamFeedObject>();
        QVERIFY(o);
        QCOMPARE(shownKeys(o.get(), QStringLiteral("event-")).size(), 40);
        // 10,000 − 40 = 9,960 left, while the rows shown stay at one page.
        QCOMPARE(moreButton(o.get())->spec().label, trU8("Ещё · 9960"));
    }

    void peopleOrderAndLines() {
        // Mixed on purpose. Role comes first: the owner leads although last active three days ago,
        // and the member is last although active ten minutes ago. Among developers the latest
        // activity wins, 5 minutes before 600, and the one with no activity comes after both.
        Json people = Json::array(
            {Json{{"login", "kira"}, {"name", "  "}, {"role", "member"}, {"lastActiveAt", test::teamAt(10)}},
             Json{{"login", "dmitry-dev"}, {"name", "Дмитрий"}, {"role", "developer"}, {"lastActiveAt", test::teamAt(600)},
                  {"working", Json::array({53, 99})}},
             Json{{"login", "marina-k"}, {"name", "marina-k"}, {"role", "developer"}, {"lastActiveAt", test::teamAt(5)}},
             Json{{"login", "oleg"}, {"name", "Олег"}, {"role", "developer"}},
             Json{{"login", "roman"}, {"name", "Роман"}, {"role", "owner"}, {"lastActiveAt", test::teamAt(60 * 24 * 3)}}});
        _f.answerOverview(test::teamOverviewJson({{"people", people}}));
        auto o = _f.team<TeamPeopleObject>();
        QVERIFY(o);
        QStringList order;
        for (const QString& k : shownKeys(o.get(), QStringLiteral("person-"))) order << k;
        // Rows are found in creation order, which is the shown order.
        QCOMPARE(order, (QStringList{"person-roman", "person-marina-k", "person-dmitry-dev", "person-oleg", "person-kira"}));
        // Returns null for a row that is not shown. The calls below use the result unchecked,
        // relying on the order check above to have ended the test if one of the five were missing.
        const auto row = [&](const char* login) {
            return test::shownChild<ObjRow>(o.get(), QStringLiteral("person-") + QString::fromUtf8(login));
        };
        // A name of spaces counts as none, so the login becomes the title and the line does not
        // repeat it with an @. The same holds for marina-k, whose name equals her login.
        QCOMPARE(row("kira")->spec().title, QStringLiteral("kira"));
        QCOMPARE(row("kira")->spec().text.value_or(QString()), trU8("участник · в деле 10 мин назад"));
        QCOMPARE(row("kira")->spec().dot, std::optional<QRgb>(teamtone::cyan));
        // The 2 counts the numbers in "working", although the board here holds neither task; 600
        // minutes are shown as 10 hours.
        QCOMPARE(row("dmitry-dev")->spec().text.value_or(QString()),
                 trU8("разработчик · @dmitry-dev · в работе: 2 · в деле 10 ч назад"));
        QCOMPARE(row("dmitry-dev")->spec().dot, std::optional<QRgb>(teamtone::violet));
        QCOMPARE(row("marina-k")->spec().text.value_or(QString()), trU8("разработчик · в деле 5 мин назад"));
        QCOMPARE(row("oleg")->spec().text.value_or(QString()), trU8("разработчик · @oleg · ещё ничего не делал(а)"));
        QCOMPARE(row("roman")->spec().dot, std::optional<QRgb>(teamtone::yellow));
    }

    void personOpened_data() {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("absent");
        // With all three counts at zero and no areas, both lines are left out altogether instead
        // of showing zeros.
        QTest::newRow("nothing taken, no counts")
            << QByteArray(R"({"login":"kira","role":"member","bugs":{"reported":0,"accepted":0,"fixed":0}})") << false
            << QStringList{trU8("Сейчас ничего не взято.")} << QStringList{"person-kira-bugs", "person-kira-knows"};
        // Task 53 is on the board and gets its title, while 99 is not and shows its number alone.
        // One count above zero is enough to bring the whole line, zeros included.
        QTest::newRow("a task on the board and one not, a proposal, fixed only")
            << QByteArray(R"({"login":"dmitry-dev","role":"developer","working":[53,99],"openProposals":[44],
                             "bugs":{"reported":0,"accepted":0,"fixed":2},"knows":["цены","выкатка"]})")
            << false
            << QStringList{trU8("№53 · Кэш цен"), trU8("№99"), trU8("№44 · Стенки"),
                           trU8("Нашёл(ла) ошибок: 0, принято 0, исправлено своими предложениями 2"),
                           trU8("Лучше всех знает: цены, выкатка")}
            << QStringList{};
        // The panel's own words change with the language, but the areas are data and stay as they
        // were sent.
        QTest::newRow("english counts and areas")
            << QByteArray(R"({"login":"roman","role":"owner","bugs":{"reported":4,"accepted":3,"fixed":1},
                             "knows":["деньги"]})")
            << true
            << QStringList{QStringLiteral("Bugs found: 4, accepted 3, fixed by own proposals 1"),
                           trU8("Knows best: деньги")}
            << QStringList{};
    }
    void personOpened() {
        QFETCH(QByteArray, person);
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, absent);
        // The language is shared by the whole process and must be set before the panel is built,
        // as its texts are made from it.
        if (english) AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // Restores the language even when a check returns early. Declared before the panel, it
        // runs after the panel is destroyed.
        const auto back = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); });
        const Json p = Json::parse(person.toStdString());
        // The same board and proposal serve all three rows of the table: task 53 in one column,
        // and proposal 44.
        _f.answerOverview(test::teamOverviewJson(
            {{"people", Json::array({p})}, {"proposals", Json::array({Json{{"number", 44}, {"title", "Стенки"}}})}},
            Json{{"в работе", Json::array({test::teamTaskJson(53, "Кэш цен")})}}));
        auto o = _f.team<TeamPeopleObject>();
        QVERIFY(o);
        const QString login = QString::fromStdString(p["login"].get<std::string>());
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("person-") + login);
        QVERIFY(row);
        // The tap unfolds the person within the same panel, so the texts are looked for there and
        // not in what the host recorded.
        row->tap();
        test::settleViews();
        for (const QString& t : texts) QVERIFY2(test::showsText(o.get(), t), qPrintable(t));
        for (const QString& k : absent) QVERIFY2(!test::shownChild<QWidget>(o.get(), k), qPrintable(k));
        // Only the dmitry-dev row of the table has this task; for the others the block is skipped.
        // Tapping a task that is not on the board still opens it by number.
        if (auto* task = test::shownChild<ObjRow>(o.get(), QStringLiteral("person-dmitry-dev-task-99"))) {
            task->tap();
            QTRY_COMPARE(_f.openedTexts(), QStringList{QStringLiteral("team-task ") + trU8("Задача №99")});
            test::shownChild<ObjRow>(o.get(), QStringLiteral("person-dmitry-dev-proposal-44"))->tap();
            // Waits for the second entry before the next line reads it by index.
            QTRY_COMPARE(_f.openedTexts().size(), 2);
            QCOMPARE(_f.openedTexts()[1], QStringLiteral("team-proposal ") + trU8("Предложение №44"));
        }
    }

    void noPeople() {
        _f.answerOverview(test::teamOverviewJson());
        auto o = _f.team<TeamPeopleObject>();
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), trU8("В команде пока никого.")));
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()), trU8("Rivud · кто что делает"));
        QStringList labels;
        for (const ObjAct& a : o->frame()->object().more) labels << a.label;
        // The menu leads to the other team panels and does not list the people panel itself.
        QCOMPARE(labels, (QStringList{trU8("Доска задач"), trU8("Лента")}));
        QVERIFY(!o->frame()->object().primary);
    }
};

QUANDREL_TEST(TstFeedPeopleObjects);
#include "tst_feed_people_objects.moc"
