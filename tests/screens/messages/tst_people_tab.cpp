// The people tab over the fake server: the search trimmed and free of case over the server's
// order, the count line over everyone whatever the search, the lines for nobody found and for a
// user alone, the creator's row, the failed first load with retry, a failed reload that keeps the
// list, the newest of overlapping loads, and a row that opens the thread.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "screens/messages/messages_fixture.h"
#include "screens/messages/messages_screen.h"
#include "screens/messages/people_tab.h"
#include "test_registry.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;

namespace {

QString ppU8(const char* s) { return QString::fromUtf8(s); }
const QString kPeople = QStringLiteral("/messages/people");

// An empty vector still gives {"people": []}, as the array is made explicitly. alone() uses that
// form for a user with no one else around.
Json peopleOf(std::vector<Json> people) {
    Json a = Json::array();
    for (Json& p : people) a.push_back(std::move(p));
    return Json{{"people", a}};
}

// Three of the four are online (u-1, u-3 and u-4), which gives the "4 · 3" of the count line. Only
// u-4 is the creator, and u-2 serves as the offline, ordinary person to compare with.
Json fourPeople() {
    return peopleOf({test::personJson("u-1", "Антон", true), test::personJson("u-2", "Мария"),
                     test::personJson("u-3", "Иван", true), test::personJson("u-4", "Пётр", true, true)});
}

// Keeps the order, so comparing the result checks both who is left and that the server's order was
// not changed.
QStringList names(const std::vector<Person>& people) {
    QStringList out;
    for (const Person& p : people) out << p.displayName;
    return out;
}

}  // namespace

// The answer has to be set before opened(), as the tab loads by itself. A test that wants another
// answer later replaces it and then calls load() or clicks the retry button.
class TstPeopleTab final : public QObject {
    Q_OBJECT
    test::MessagesWorld _w;

    PeopleTab* opened() {
        auto* tab = new PeopleTab(_w.context());
        _w.pushed(tab, QStringLiteral("MessagesScreen"));
        QSignalSpy loaded(tab, &PeopleTab::loaded);
        // The load may end before the spy exists, so people and error are looked at first and the
        // wait happens only when neither is there. A failed load counts as ended too; nullptr
        // means that nothing came within 10 s.
        if (!tab->people() && !tab->error() && !loaded.wait(10000)) return nullptr;
        return tab;
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _w.up(); }
    void cleanup() { _w.down(); }

    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("none");  // the line shown when nobody is left
        QTest::newRow("nothing typed") << "" << QStringList{ppU8("Антон"), ppU8("Мария"), ppU8("Иван"), ppU8("Пётр")}
                                       << "";
        // Trimmed and folded this is "ан", which opens "Антон" and closes "Иван": the match may
        // stand anywhere in the name, not just at its start.
        QTest::newRow("АН with blanks, any case") << ppU8("  АН ") << QStringList{ppU8("Антон"), ppU8("Иван")} << "";
        QTest::newRow("blanks only") << "   " << QStringList{ppU8("Антон"), ppU8("Мария"), ppU8("Иван"), ppU8("Пётр")}
                                     << "";
        QTest::newRow("nobody") << ppU8("Зоя") << QStringList{} << ppU8("Никого не нашлось.");
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, none);
        _w.server().answerJson("GET", kPeople, fourPeople());
        PeopleTab* tab = opened();
        QVERIFY(tab);
        // The filter runs within setText() on the people already held, so the results are compared
        // at once, with no wait.
        tab->searchField()->setText(typed);
        QCOMPARE(names(tab->shownPeople()), shown);
        // The count is over everyone, whatever the search.
        QCOMPARE(tab->countView()->text(), ppU8("Участников: 4 · в сети: 3"));
        QCOMPARE(tab->noneView()->isVisibleTo(tab), !none.isEmpty());
        if (!none.isEmpty()) QCOMPARE(tab->noneView()->text(), none);
        // The list view has to follow the same filter as shownPeople(); an empty result leaves it
        // with no rows and the line in their place.
        QCOMPARE(tab->rows()->count(), shown.size());
    }

    void alone() {
        _w.server().answerJson("GET", kPeople, peopleOf({}));
        PeopleTab* tab = opened();
        QVERIFY(tab);
        // Having nobody else is a state of the list and not a failure. The line also differs from
        // the one for a search that found no one.
        QCOMPARE(tab->shownState(), QStringLiteral("list"));
        QCOMPARE(tab->countView()->text(), ppU8("Участников: 0 · в сети: 0"));
        QCOMPARE(tab->noneView()->text(), ppU8("Кроме вас, в боте пока никого нет."));
        QVERIFY(tab->noneView()->isVisibleTo(tab));
    }

    // An online creator: yellow disc, the badge, «в сети» in green and the dot.
    void creatorRow() {
        _w.server().answerJson("GET", kPeople, fourPeople());
        PeopleTab* tab = opened();
        QVERIFY(tab);
        // Rows are made lazily, so this one may not exist yet when the load has ended.
        QTRY_VERIFY_WITH_TIMEOUT(tab->rows()->rowWidget(QStringLiteral("u-4")), 10000);
        QWidget* row = tab->rows()->rowWidget(QStringLiteral("u-4"));
        auto* disc = row->findChild<MessagesAvatar*>();
        QVERIFY(disc);
        QCOMPARE(disc->colour(), QRgb(0xFFF2E35C));
        QVERIFY(disc->online());
        auto* badge = row->findChild<QLabel*>(QStringLiteral("person-creator"));
        QVERIFY(badge);
        QCOMPARE(badge->text(), ppU8("создатель"));
        auto* state = row->findChild<QLabel*>(QStringLiteral("person-state"));
        QCOMPARE(state->text(), ppU8("в сети"));
        // The expected green goes through shown() of the current theme, as the label's colour is
        // the one adapted to the look and not the raw value.
        QCOMPARE(state->palette().color(QPalette::WindowText), AppTheme::current().shown(QRgb(0xFF45E89A)));
        QWidget* other = tab->rows()->rowWidget(QStringLiteral("u-2"));
        // The badge must be missing altogether for others, not just hidden: findChild() would find
        // a hidden label as well.
        QVERIFY(!other->findChild<QLabel*>(QStringLiteral("person-creator")));
        QCOMPARE(other->findChild<QLabel*>(QStringLiteral("person-state"))->text(), ppU8("не в сети"));
    }

    void failedFirstLoadRetries() {
        _w.server().answerJson("GET", kPeople, Json{{"error", "x"}, {"message", "Люди недоступны"}}, 503);
        PeopleTab* tab = opened();
        QVERIFY(tab);
        QCOMPARE(tab->shownState(), QStringLiteral("failed"));
        auto* failed = test::shownChild<EmptyState>(tab, QStringLiteral("people-failed"));
        QVERIFY(failed);
        QVERIFY(test::showsText(failed, ppU8("Люди недоступны")));
        _w.server().answerJson("GET", kPeople, fourPeople());
        // Made after the first load has ended, so it counts only the retry.
        QSignalSpy loaded(tab, &PeopleTab::loaded);
        failed->action()->click();
        // The state changes within the click itself, before any answer can arrive, so the failed
        // view is gone at once.
        QCOMPARE(tab->shownState(), QStringLiteral("loading"));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(tab->shownState(), QStringLiteral("list"));
    }

    void failedReloadKeepsTheList() {
        _w.server().answerJson("GET", kPeople, fourPeople());
        PeopleTab* tab = opened();
        QVERIFY(tab);
        _w.server().answerJson("GET", kPeople, Json{{"error", "x"}, {"message", "нет"}}, 500);
        test::settle(tab->load());
        QCOMPARE(tab->shownState(), QStringLiteral("list"));
        // The four people of the first load are still held after the failure, not just the name of
        // the state.
        QCOMPARE(tab->people()->size(), size_t(4));
    }

    // Two loads overlap and the older answer arrives last: the newer one stays.
    void newestLoadWins() {
        _w.server().answerJson("GET", kPeople, fourPeople());
        PeopleTab* tab = opened();
        QVERIFY(tab);
        _w.server().answer("GET", kPeople, test::Reply::json(peopleOf({test::personJson("u-old", "Старый")})).held("old"));
        auto older = test::start(tab->load());
        // The older request must have reached the server before the answer is replaced; otherwise
        // it would simply get the new answer and nothing would overlap.
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("old"), 1, 10000);
        _w.server().answerJson("GET", kPeople, peopleOf({test::personJson("u-new", "Новый")}));
        test::settle(tab->load());
        QCOMPARE(names(*tab->people()), QStringList{ppU8("Новый")});
        _w.server().release("old");
        // Waits until the older load has really run to its end. Comparing sooner would pass
        // without showing that its late answer was dropped.
        QTRY_VERIFY_WITH_TIMEOUT(older->done, 10000);
        QCOMPARE(names(*tab->people()), QStringList{ppU8("Новый")});
    }

    void rowOpensTheThread() {
        _w.server().answerJson("GET", kPeople, fourPeople());
        // The thread screen asks for this as soon as the click opens it, so it is set beforehand.
        _w.server().answerJson("GET", QStringLiteral("/messages/with/u-3"), test::threadJson("Иван", {}));
        PeopleTab* tab = opened();
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(tab->rows()->rowWidget(QStringLiteral("u-3")), 10000);
        auto* well = tab->rows()->rowWidget(QStringLiteral("u-3"))->findChild<GlowInkWell*>(QStringLiteral("person-row"));
        QVERIFY(well);
        QTest::mouseClick(well, Qt::LeftButton, {}, well->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ThreadScreen*>(_w.top()), 10000);
        QCOMPARE(qobject_cast<ThreadScreen*>(_w.top())->otherUserId(), QStringLiteral("u-3"));
    }

    // A long list makes only the rows near the view.
    void manyPeople() {
        std::vector<Json> many;
        for (int i = 0; i < 10000; ++i)
            many.push_back(test::personJson(QStringLiteral("u-%1").arg(i).toUtf8().constData(),
                                            QStringLiteral("Человек %1").arg(i).toUtf8().constData(), i % 3 == 0));
        _w.server().answerJson("GET", kPeople, peopleOf(std::move(many)));
        PeopleTab* tab = opened();
        QVERIFY(tab);
        QCOMPARE(tab->rows()->count(), 10000);
        QVERIFY(tab->rows()->madeCount() < 200);
        // Every third person from 0 on is online: 0, 3, … 9999 makes 3,334. The count comes from
        // the data, not from the few rows made.
        QCOMPARE(tab->countView()->text(), ppU8("Участников: 10000 · в сети: 3334"));
    }
};

QUANDREL_TEST(TstPeopleTab);
#include "tst_people_tab.moc"
