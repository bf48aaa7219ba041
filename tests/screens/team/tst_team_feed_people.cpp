// The feed by day, newest first, with entries opening what they are about, and the people by
// role then by last activity, with the lines each card shows or leaves out.
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include "screens/team/feed_people_tabs.h"
#include "screens/team/team_views.h"
#include "team_test_support.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kept_column.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds team overviews from hand-written JSON, hands them to the feed and people tabs with a
// fixed clock, and reads the result back from the child widgets by object name. The sorting
// functions are also called directly, so a wrong order can be told from a wrong display. Clicks go
// to real rows and reach callbacks that collect numbers, which shows both what opens and what
// stays silent. The clock stands at ten minutes past midnight UTC, so an entry only eleven minutes
// old already belongs to yesterday.
const QDateTime kFeedNow(QDate(2026, 12, 16), QTime(0, 10), Qt::UTC);

// A missing number, time or actor leaves its key out altogether instead of writing null or an
// empty value, while text and title are written even when empty.
Json eventJson(const char* kind, std::optional<qint64> number, std::optional<const char*> at, const char* text,
               bool actor = true, const char* title = "") {
    Json e{{"kind", kind}, {"text", text}, {"title", title}};
    if (number) e["number"] = *number;
    if (at) e["at"] = *at;
    if (actor) e["actor"] = Json{{"login", "ann"}, {"name", "Анна"}};
    return e;
}

// Without lastActive the key is absent, which is how the tests make a person with no known
// activity.
Json personJson(const char* login, const char* name, const char* role, std::optional<const char*> lastActive) {
    Json p{{"login", login}, {"name", name}, {"role", role}};
    if (lastActive) p["lastActiveAt"] = *lastActive;
    return p;
}

// Reads the day from a property of the heading widget, so the check does not depend on how the
// heading draws its text. A day that got two headings would appear twice in the list.
QStringList dayHeadings(QWidget* tab) {
    QStringList out;
    for (auto* h : tab->findChildren<QWidget*>("team-feed-day")) out << h->property("quandrel.day").toString();
    return out;
}

}  // namespace

class TstTeamFeedPeople final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTeamOnce(); }
    // Runs before every test function and data row; the expected headings and card lines are
    // Russian, so the language must be set before a tab is built.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    // Yesterday 23:59 and today 00:01 fall under two headings; two of one day under one; an
    // entry without a time goes last under "—".
    void daysAndOrder() {
        // The entries go in as 1, 2, 3, 4, oldest first and with the undated one in the middle, so
        // neither the given order nor its reverse passes by chance.
        const TeamOverview ov = TeamOverview::fromJson(overviewJson(
            "owner", "me", {}, {}, Json::object(),
            {eventJson("comment", 1, "2026-12-15T23:59:00Z", "a"), eventJson("comment", 2, std::nullopt, "b"),
             eventJson("review", 3, "2026-12-16T00:01:00Z", "c"), eventJson("check", 4, "2026-12-16T00:05:00Z", "d")}));
        const std::vector<TeamEvent> sorted = feedOrder(ov.activity);
        QStringList numbers;
        for (const TeamEvent& e : sorted) numbers << QString::number(e.number.value_or(0));
        // 00:05, 00:01, then 23:59 of the day before, then the entry without a time.
        QCOMPARE(numbers, (QStringList{"4", "3", "1", "2"}));
        FeedTab tab(ov, {}, {}, kFeedNow);
        // Four entries make three headings, because 3 and 4 share today.
        QCOMPARE(dayHeadings(&tab), (QStringList{"Сегодня", "Вчера", "—"}));
    }

    // An entry with a number opens its event; one without is no target and its title has no "№".
    void entriesAndTaps() {
        std::vector<qint64> opened;
        const TeamOverview ov = TeamOverview::fromJson(overviewJson(
            "owner", "me", {}, {}, Json::object(),
            {eventJson("task_opened", 7, "2026-12-16T00:02:00Z", "", true, "Стена"),
             eventJson("deployed", std::nullopt, "2026-12-16T00:03:00Z", "выкатили", false, "Версия 5")}));
        // The callback writes to a local declared before the tab, so the vector outlives the
        // widget that refers to it. An entry without a number would be recorded as -1.
        FeedTab tab(ov, {}, [&](const TeamEvent& e) { opened.push_back(e.number.value_or(-1)); }, kFeedNow);
        // The rows need a size and a place before a click at their centre means anything, hence
        // the resize and show before any lookup.
        tab.resize(800, 600);
        tab.show();
        const TeamEvent withNumber = ov.activity.front();
        auto* row = tab.findChild<QWidget*>(eventKey(withNumber));
        QVERIFY(row);
        QVERIFY(eventKey(withNumber).startsWith("event-task_opened-7-"));
        // The entry's text is empty, so only the actor's name and the space after it remain.
        QCOMPARE(row->findChild<QLabel*>("event-text")->accessibleName(), QString("Анна "));
        QCOMPARE(row->findChild<ClampedText*>("event-title")->text(), QString("№7 · Стена"));
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        QCOMPARE(opened, std::vector<qint64>{7});
        // The row's name is put together by hand here to pin the key's form: kind, then "null" in
        // place of the number, then the time in milliseconds since the epoch.
        auto* plain = tab.findChild<QWidget*>(QStringLiteral("event-deployed-null-") +
                                              QString::number(ov.activity.back().at->toMSecsSinceEpoch()));
        QVERIFY(plain);
        QCOMPARE(plain->findChild<ClampedText*>("event-title")->text(), QString("Версия 5"));
        QTest::mouseClick(plain, Qt::LeftButton, {}, plain->rect().center());
        // Still the one entry from the first click; a callback for the plain row would have added
        // a second.
        QCOMPARE(opened.size(), std::size_t(1));
    }

    // A list that names one entry or person twice shows it twice, each row in the list's layout,
    // and the same list again keeps both rows as they were.
    void namedTwiceShowsTwice_data() {
        QTest::addColumn<bool>("feed");
        QTest::newRow("feed") << true;
        QTest::newRow("people") << false;
    }
    void namedTwiceShowsTwice() {
        QFETCH(bool, feed);
        const Json event = eventJson("comment", 1, "2026-12-16T00:02:00Z", "a");
        const Json person = personJson("ann", "Анна", "developer", std::nullopt);
        const TeamOverview ov =
            TeamOverview::fromJson(overviewJson("owner", "me", {}, {}, Json::object(), {event, event}, {person, person}));
        // Exactly one of the two pointers is set. Both are kept beside the owning unique_ptr
        // because setOverview is called on the concrete tab type, not on QWidget.
        FeedTab* feedTab = feed ? new FeedTab(ov, {}, {}, kFeedNow) : nullptr;
        TeamPeopleTab* peopleTab = feed ? nullptr : new TeamPeopleTab(ov, {}, {}, {}, kFeedNow);
        std::unique_ptr<QWidget> tab(feed ? static_cast<QWidget*>(feedTab) : peopleTab);
        tab->resize(800, 600);
        tab->show();
        const QString name = feed ? eventKey(ov.activity.front()) : QStringLiteral("person-ann");
        const QList<QWidget*> rows = tab->findChildren<QWidget*>(name);
        QCOMPARE(rows.size(), 2);
        auto* list = tab->findChild<KeptColumn*>();
        QVERIFY(list);
        // Being a child of the tab is not enough: indexOf gives -1 for a widget the layout does
        // not hold, which would leave the second row outside the column.
        for (QWidget* row : rows) QVERIFY(list->box()->indexOf(row) >= 0);
        if (feedTab) feedTab->setOverview(ov, kFeedNow);
        else peopleTab->setOverview(ov, kFeedNow);
        // Compares the pointers and not just the count, so rows made again under the same name
        // would fail.
        QCOMPARE(tab->findChildren<QWidget*>(name), rows);
    }

    void emptyFeedAndPeople() {
        const TeamOverview ov = TeamOverview::fromJson(overviewJson("owner", "me", {}));
        FeedTab feed(ov, {}, {}, kFeedNow);
        QCOMPARE(feed.findChild<QLabel*>("team-feed-empty")->text(), QString("Пока ничего не происходило"));
        TeamPeopleTab people(ov, {}, {}, {}, kFeedNow);
        QCOMPARE(people.findChild<QLabel*>("team-people-empty")->text(), QString("В команде пока никого"));
    }

    // Two owners and a member: the owners first, the more recently active on top.
    void peopleOrder() {
        // The member has the latest activity of all and the developer none, yet the developer
        // comes first: role decides before time, and time only orders the two owners, 14 December
        // above 1 December.
        const TeamOverview ov = TeamOverview::fromJson(overviewJson(
            "owner", "me", {}, {}, Json::object(), {},
            {personJson("m", "M", "member", "2026-12-15T10:00:00Z"), personJson("o1", "O1", "owner", "2026-12-01T10:00:00Z"),
             personJson("o2", "O2", "owner", "2026-12-14T10:00:00Z"), personJson("d", "D", "developer", std::nullopt)}));
        QStringList logins;
        // Qualified because the test slot of the same name hides the free function inside this
        // class.
        for (const TeamPerson& p : quandrel::peopleOrder(ov.people)) logins << p.login;
        QCOMPARE(logins, (QStringList{"o2", "o1", "d", "m"}));
    }

    // What a card shows or leaves out.
    void cardLines_data() {
        QTest::addColumn<QString>("name");
        // Reported, accepted and fixed, split by commas; an empty string leaves the counts out of
        // the JSON.
        QTest::addColumn<QString>("bugs");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("atLine");
        QTest::addColumn<bool>("bugsLine");
        QTest::newRow("name equals login, no counts") << "ann" << "" << "ann" << false << false;
        // A name of spaces only falls back to the login, and the login line is then left out,
        // since it would say the same again.
        QTest::newRow("blank name, all zero") << "   " << "0,0,0" << "ann" << false << false;
        // One count above zero is enough for the line, which then shows the zeros as well.
        QTest::newRow("own name, fixed two") << "Анна" << "0,0,2" << "Анна" << true << true;
    }
    void cardLines() {
        QFETCH(QString, name);
        QFETCH(QString, bugs);
        QFETCH(QString, shownName);
        QFETCH(bool, atLine);
        QFETCH(bool, bugsLine);
        // Holds the UTF-8 bytes while personJson reads them through a bare pointer.
        const QByteArray n = name.toUtf8();
        Json person = personJson("ann", n.constData(), "developer", "2026-12-15T23:10:00Z");
        if (!bugs.isEmpty()) {
            const QStringList c = bugs.split(',');
            person["bugs"] = Json{{"reported", c[0].toInt()}, {"accepted", c[1].toInt()}, {"fixed", c[2].toInt()}};
        }
        // The overview below has task 12 but not 99, so the card has one task it can look up and
        // one it cannot.
        person["working"] = Json::array({12, 99});
        person["knows"] = Json::array({"цены", "стены"});
        const TeamOverview ov = TeamOverview::fromJson(
            overviewJson("owner", "me", {taskJson(12, "в работе", "Стена")}, {}, Json::object(), {}, {person}));
        std::vector<qint64> tasks;
        TeamPeopleTab tab(ov, {}, [&](qint64 t) { tasks.push_back(t); }, {}, kFeedNow);
        tab.resize(800, 900);
        tab.show();
        QCOMPARE(tab.findChild<QLabel*>("person-ann-name")->text(), shownName);
        QCOMPARE(bool(tab.findChild<QLabel*>("person-ann-login")), atLine);
        QCOMPARE(bool(tab.findChild<QLabel*>("person-ann-bugs")), bugsLine);
        if (bugsLine)
            QCOMPARE(tab.findChild<QLabel*>("person-ann-bugs")->text(),
                     QString("Нашёл(ла) ошибок: 0, принято 0, исправлено своими предложениями 2"));
        QCOMPARE(tab.findChild<QLabel*>("person-ann-knows")->text(), QString("Лучше всех знает: цены, стены"));
        // Active at 23:10, seen at 00:10: one hour, counted across midnight.
        QCOMPARE(tab.findChild<QLabel*>("person-ann-last")->text(), QString("Последний раз в деле: 1 ч назад"));
        auto* known = tab.findChild<QWidget*>("person-ann-task-12");
        auto* unknown = tab.findChild<QWidget*>("person-ann-task-99");
        QVERIFY(known && unknown);
        // The click goes to the task the overview does not know; its number must still reach the
        // callback.
        QTest::mouseClick(unknown, Qt::LeftButton, {}, unknown->rect().center());
        QCOMPARE(tasks, std::vector<qint64>{99});
    }
};

// The class with Q_OBJECT lives in a .cpp, so its generated moc code has to be included at the end
// of the same file.
QUANDREL_TEST(TstTeamFeedPeople);
#include "tst_team_feed_people.moc"
