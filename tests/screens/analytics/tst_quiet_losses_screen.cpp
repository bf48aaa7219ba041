// The quiet-losses overview: the overview first, then the three lists on the same load; a list
// that fails is left out (and empties on a reload); a failed overview shows the failure even over
// an earlier page; the problem rows' notes and warnings; six rows a list at most; English.
#include <QtTest>

#include "platform/launcher.h"
#include "report_screen_support.h"
#include "screens/analytics/quiet_losses_screen.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The same constants serve to set the answers and to look up the recorded requests, so the two
// cannot drift apart.
const QString kOverviewPath = QStringLiteral("/accounts/overview");
const QString kLossesPath = QStringLiteral("/accounts/pricing-losses");
const QString kBuyersPath = QStringLiteral("/accounts/buyers");
const QString kCrossPath = QStringLiteral("/accounts/cross-market");

// Builds a losses answer with n skins named "Skin 0" to "Skin n-1". The distinct names give each
// row its own object name, and the shared prefix lets a test count these rows alone.
Json pushedOutOf(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(Json{{"marketHashName", "Skin " + std::to_string(i)}, {"ourStock", 2}, {"cheaperRivals", 3},
                            {"bookSize", 20}, {"frozenMinor", 10000}});
    return Json{{"days", 7}, {"pushedOut", list}, {"totalMissedMinor", 0}};
}

}  // namespace

// Drives the real screen against a test server. Each test sets the answers, opens the screen,
// waits on its count of finished loads and then reads both the parsed lists and the widgets found
// by object name.
class TstQuietLossesScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // A QPointer turns null when the screen is destroyed, so it cannot dangle between tests after
    // the world is reset.
    QPointer<OverviewScreen> _screen;

    // Sets all four answers at once. Tests that need one of them different call this first and
    // then set that path again, since the later answer replaces the earlier; calling it the other
    // way round would undo their change.
    void serveDemo(Json overview = demoAnswer("GET /accounts/overview")) {
        _world->server->answerJson("GET", kOverviewPath, overview);
        _world->server->answerJson("GET", kLossesPath, demoAnswer("GET /accounts/pricing-losses"));
        _world->server->answerJson("GET", kBuyersPath, demoAnswer("GET /accounts/buyers"));
        _world->server->answerJson("GET", kCrossPath, demoAnswer("GET /accounts/cross-market"));
    }
    // Returns void because QVERIFY and QTRY_COMPARE use a plain return on failure. The server's
    // answers must be set before the call, as the load starts with the screen.
    void open(int loads = 1) {
        // The page is built by its section name, so the test also covers that "report" leads to an
        // OverviewScreen; another type makes the cast null and fails the check below.
        _screen = qobject_cast<OverviewScreen*>(buildSectionPage(QStringLiteral("report"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("OverviewScreen"));
        // Waits for the whole load, lists included, and not just for the overview's cards.
        QTRY_COMPARE(_screen->loadsDone(), loads);
    }
    // Counts rows by object name. The labels inside a row carry the row's name plus "-title",
    // "-note" or "-value", so they are left out; otherwise a row with all three would count as
    // four.
    int rowsNamed(const QString& prefix) const {
        int n = 0;
        for (QWidget* w : _screen->findChildren<QWidget*>())
            if (w->objectName().startsWith(prefix) && !w->objectName().endsWith("-title") &&
                !w->objectName().endsWith("-note") && !w->objectName().endsWith("-value"))
                ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { prepareReportsOnce(); }
    void init() { _world = reportWorld(); }
    // Runs after every test, failed ones too. The language is shared by the whole process, so
    // without the reset inEnglish() would leave later tests reading English texts. The world goes
    // first, before the language changes.
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The overview of 30 days, then the three lists of their own windows; every part shows.
    void overviewThenLists() {
        serveDemo();
        open();
        // The windows differ by request: 30 days for the overview and the buyers, 7 for the
        // losses. The cross-market request is only checked to be sent once.
        QCOMPARE(getsOf(*_world->server, kOverviewPath).at(0).queryValue("days"), QString("30"));
        QCOMPARE(getsOf(*_world->server, kLossesPath).at(0).queryValue("days"), QString("7"));
        QCOMPARE(getsOf(*_world->server, kBuyersPath).at(0).queryValue("days"), QString("30"));
        QCOMPARE(getsOf(*_world->server, kCrossPath).size(), std::size_t(1));
        QCOMPARE(_screen->pushedOut().size(), std::size_t(2));
        QCOMPARE(_screen->failing().size(), std::size_t(2));
        QCOMPARE(_screen->crossMarket().size(), std::size_t(3));
        QVERIFY(_screen->findChild<QWidget*>("overview-earning"));
        QVERIFY(_screen->findChild<QWidget*>("overview-frozen"));
        // The texts follow from the demo answers, so changing those answers means changing these
        // strings too.
        QCOMPARE(shownLabel(_screen, "overview-fell-through-note"),
                 QString::fromUtf8("Обменов не принято: 1 — выручкой они больше не считаются"));
        QCOMPARE(shownLabel(_screen, "overview-cross-AWP | Asiimov (Field-Tested)-note"),
                 QString::fromUtf8("мы просим 9\u202f375\u00a0₽ · дороже на skinport · у нас 2 шт."));
        QCOMPARE(shownLabel(_screen, "overview-cross-AWP | Asiimov (Field-Tested)-value"), QString("+8%"));
    }

    // The lists land under the overview already shown: its cards stay the same widgets and the
    // lists' rows come in under them.
    void listsLandUnderTheOverview() {
        serveDemo();
        // The cross-market answer is held back on the server, which freezes the load between the
        // overview and the last of its lists.
        _world->server->answer("GET", kCrossPath,
                               Reply::json(demoAnswer("GET /accounts/cross-market")).held("cross"));
        // open() cannot be used here: it waits for a finished load, and this one does not finish
        // until the held answer is released.
        _screen = qobject_cast<OverviewScreen*>(buildSectionPage(QStringLiteral("report"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("OverviewScreen"));
        // Once the request is held at the server, the lists are known to have been asked for, and
        // the checks below see the state in between.
        QTRY_COMPARE(_world->server->heldCount("cross"), 1);
        QTRY_VERIFY(_screen->findChild<QWidget*>("overview-earning"));
        // These pointers turn null if their widgets are deleted, so they show later whether the
        // page was rebuilt or only added to.
        const QPointer<QWidget> earning = _screen->findChild<QWidget*>("overview-earning");
        const QPointer<QWidget> frozen = _screen->findChild<QWidget*>("overview-frozen");
        const QPointer<QWidget> body = _screen->findChild<QWidget*>("overview-body");
        QVERIFY(frozen);
        // Without this check, the rows found after the release could have been there all along.
        QCOMPARE(rowsNamed("overview-cross-"), 0);
        _world->server->release("cross");
        QTRY_COMPARE(_screen->loadsDone(), 1);
        QTRY_VERIFY(rowsNamed("overview-cross-") > 0);
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With deferred deletions already carried out, a pointer that still holds means the card
        // survived. The comparisons below add that the name still leads to that same widget and
        // not to a second copy.
        QVERIFY(earning);
        QVERIFY(frozen);
        QCOMPARE(_screen->findChild<QWidget*>("overview-earning"), earning.data());
        QCOMPARE(_screen->findChild<QWidget*>("overview-body"), body.data());
        QTRY_COMPARE(shownLabel(_screen, "overview-cross-AWP | Asiimov (Field-Tested)-value"), QString("+8%"));
    }

    // Notes and warnings follow the figures; the frozen card shows for copies alone.
    void problemRows_data() {
        QTest::addColumn<int>("staleOffers");
        QTest::addColumn<qint64>("failedMinor");
        QTest::addColumn<qint64>("contested");
        QTest::addColumn<bool>("staleNote");
        QTest::addColumn<bool>("contestedNote");
        // With nothing stale, failed or contested, both notes are absent and the two values share
        // one colour.
        QTest::newRow("all quiet") << 0 << qint64(0) << qint64(0) << false << false;
        // Each figure drives its own check: 2 stale offers the first note, 500 of failed sales the
        // colour, 1 contested skin the second note.
        QTest::newRow("two stale, one contested") << 2 << qint64(500) << qint64(1) << true << true;
    }
    void problemRows() {
        QFETCH(int, staleOffers);
        QFETCH(qint64, failedMinor);
        QFETCH(qint64, contested);
        QFETCH(bool, staleNote);
        QFETCH(bool, contestedNote);
        Json o = demoAnswer("GET /accounts/overview");
        // The demo overview is kept as a base and only the fields under test are replaced, before
        // serveDemo() hands it to the server.
        o["staleOffers"] = staleOffers;
        o["failedSalesMinor"] = failedMinor;
        o["contestedSkins"] = contested;
        o["frozenMinor"] = 0;
        o["deadCopies"] = 3;
        o["missedPriceMinor"] = 12800;
        serveDemo(o);
        open();
        // An empty text stands for a note that is not shown, so one comparison covers both the
        // present and the absent case.
        QCOMPARE(!shownLabel(_screen, "overview-fell-through-note").isEmpty(), staleNote);
        if (staleNote)
            QCOMPARE(shownLabel(_screen, "overview-fell-through-note"),
                     QString::fromUtf8("Обменов не принято: 2 — выручкой они больше не считаются"));
        QCOMPARE(!shownLabel(_screen, "overview-contested-note").isEmpty(), contestedNote);
        QVERIFY(_screen->findChild<QWidget*>("overview-frozen"));
        // The price not asked for is never a warning: its value keeps the ordinary colour.
        auto* missed = _screen->findChild<QLabel*>("overview-missed-price-value");
        // Both labels must exist before their palettes are read, hence the joint check below.
        auto* fell = _screen->findChild<QLabel*>("overview-fell-through-value");
        QVERIFY(missed && fell);
        // The colours are compared with each other and not with a fixed value, so a change of
        // theme does not break the test. They are equal for failed sales of 0 and differ for 500.
        QCOMPARE(missed->palette().color(QPalette::WindowText) != fell->palette().color(QPalette::WindowText),
                 failedMinor > 0);
    }

    // Ten pushed-out skins list six.
    void sixRowsAList() {
        serveDemo();
        // Replaces the losses answer that serveDemo() has just set; the other three stay as they
        // are.
        _world->server->answerJson("GET", kLossesPath, pushedOutOf(10));
        open();
        // The limit applies to the rows only: the screen still holds all ten skins.
        QCOMPARE(_screen->pushedOut().size(), std::size_t(10));
        QCOMPARE(rowsNamed("overview-pushed-Skin "), 6);
    }

    // A failing list request leaves only its section out; a reload whose cross-market request
    // fails empties the section the previous load filled.
    void failedListLeftOut() {
        serveDemo();
        open();
        // The section has to be filled first, or the check for no rows after the reload would
        // prove nothing.
        QVERIFY(rowsNamed("overview-cross-") > 0);
        _world->server->answerJson("GET", kCrossPath, errorJson("down", "нет"), 500);
        // Emitting the signal starts the reload the way a pull on the page does, without imitating
        // the gesture.
        Q_EMIT _screen->scroll()->refreshRequested();
        // A load counts as done even when one of its lists has failed.
        QTRY_COMPARE(_screen->loadsDone(), 2);
        // Both the stored list and its rows must be empty, so that nothing of the earlier load
        // stays behind in either.
        QVERIFY(_screen->crossMarket().empty());
        QCOMPARE(rowsNamed("overview-cross-"), 0);
        QVERIFY(rowsNamed("overview-pushed-Desert Eagle") > 0);
        QVERIFY(rowsNamed("overview-failing-") > 0);
        // The failure page belongs to a failed overview alone; a failed list must not bring it up.
        QVERIFY(!_screen->findChild<EmptyState*>());
    }

    // A failed overview shows the failure even over an earlier page, and asks no list.
    void failedOverview() {
        serveDemo();
        open();
        _world->server->answerJson("GET", kOverviewPath, errorJson("down", "Сервер недоступен"), 500);
        // The first load has already asked for the lists. Clearing the record here makes the zero
        // below speak of the reload only.
        _world->server->clearRequests();
        Q_EMIT _screen->scroll()->refreshRequested();
        QTRY_COMPARE(_screen->loadsDone(), 2);
        auto* failed = _screen->findChild<EmptyState*>();
        QVERIFY(failed);
        QCOMPARE(failed->title(), QString::fromUtf8("Не удалось загрузить отчёт"));
        QCOMPARE(getsOf(*_world->server, kLossesPath).size(), std::size_t(0));
        // The server has to answer well again before the click, because the button starts the
        // third load at once.
        serveDemo();
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_COMPARE(_screen->loadsDone(), 3);
        QVERIFY(_screen->findChild<QWidget*>("overview-earning"));
    }

    // An older load's answers are dropped: the page shows the newest load's.
    void newestLoadWins() {
        serveDemo();
        open();
        // The old load's answer carries four skins and the new one's carries one, so the size of
        // the list tells which of them the page shows.
        _world->server->answer("GET", kLossesPath, Reply::json(pushedOutOf(4)).held("old"));
        Q_EMIT _screen->scroll()->refreshRequested();
        // The old request must have reached the server before the answer is replaced; otherwise it
        // could pick up the new answer and nothing would be held.
        QTRY_COMPARE(_world->server->heldCount("old"), 1);
        _world->server->answerJson("GET", kLossesPath, pushedOutOf(1));
        // Starts a second load directly while the refresh is still waiting for its held answer.
        launch(_screen->load());
        QTRY_COMPARE(_screen->loadsDone(), 2);
        _world->server->release("old");
        // The refresh stops only when the old load has run out, so the checks below come after its
        // answer was handled, not before.
        QTRY_VERIFY(!_screen->scroll()->isRefreshing());
        QCOMPARE(_screen->pushedOut().size(), std::size_t(1));
        // The count stays at 2, the opening load and the newest one: a dropped load does not count
        // as done.
        QCOMPARE(_screen->loadsDone(), 2);
    }

    // English texts; the server's names stay plain text.
    void inEnglish() {
        // The language is set before the screen is built so that its texts are made in English
        // from the start.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        serveDemo();
        open();
        QCOMPARE(shownLabel(_screen, "overview-fell-through-note"),
                 QString::fromUtf8("1 trade offers never accepted — no longer counted as revenue"));
        QCOMPARE(shownLabel(_screen, "overview-hold-note"),
                 QString::fromUtf8("counted across 2 of 3 accounts — the rest have not been read yet"));
        auto* title = _screen->findChild<QLabel*>("overview-failing-Kilowatt Case-title");
        QVERIFY(title);
        // A QLabel left to guess the format may render markup. With plain text, a name from the
        // server that holds tags is shown letter for letter.
        QCOMPARE(title->textFormat(), Qt::PlainText);
    }
};

QUANDREL_TEST(TstQuietLossesScreen);
#include "tst_quiet_losses_screen.moc"
