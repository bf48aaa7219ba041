// Pages pushed for a result: what they close with reaches the opener, and a page that goes any
// other way answers nothing; closing a page below the top keeps the top shown.
#include <QLabel>
#include <QTest>
#include <memory>

#include "async_test.h"
#include "platform/navigator.h"
#include "test_registry.h"

using namespace quandrel;

class NavigatorResultsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closeWithResultReachesOpener() {
        Navigator nav;
        nav.push(new QLabel(QStringLiteral("first")), QStringLiteral("First"));
        auto* page = new QLabel(QStringLiteral("second"));
        auto outcome = test::start(nav.pushForResult(page, QStringLiteral("Second")));
        QCOMPARE(nav.routes().size(), std::size_t(2));
        Navigator::close(page, true);
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->value->toBool(), true);
        QCOMPARE(nav.routes().size(), std::size_t(1));
        QTRY_VERIFY(nav.findChildren<QLabel*>().size() == 1);
    }

    void backArrowAnswersNothing() {
        Navigator nav;
        nav.push(new QLabel, QStringLiteral("First"));
        auto outcome = test::start(nav.pushForResult(new QLabel, QStringLiteral("Second")));
        QVERIFY(nav.pop());
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->ok());
        QVERIFY(!outcome->value->isValid());
    }

    void secondCloseKeepsFirstResult() {
        Navigator nav;
        nav.push(new QLabel, QStringLiteral("First"));
        auto* page = new QLabel;
        auto outcome = test::start(nav.pushForResult(page, QStringLiteral("Second")));
        Navigator::close(page, QStringLiteral("yes"));
        Navigator::close(page, QStringLiteral("no"));
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->value->toString(), QStringLiteral("yes"));
        QCOMPARE(nav.routes().size(), std::size_t(1));
    }

    // Pages that go with their navigator answer nothing at once: no turn of the event loop may
    // come after it (the end of a test, the app's exit), and a waiting frame would stay.
    void pagesGoingWithTheNavigatorAnswerAtOnce() {
        auto nav = std::make_unique<Navigator>();
        nav->push(new QLabel, QStringLiteral("First"));
        auto lower = test::start(nav->pushForResult(new QLabel, QStringLiteral("Second")));
        auto upper = test::start(nav->pushForResult(new QLabel, QStringLiteral("Third")));
        nav.reset();
        QVERIFY(lower->done);
        QVERIFY(upper->done);
        QVERIFY(!lower->value->isValid());
        QVERIFY(!upper->value->isValid());
    }

    // Deferred deletions may be carried out before other posted events (the test runner does so
    // after each test): the answer given before still reaches the opener.
    void answerSurvivesDeletingThePageFirst() {
        Navigator nav;
        nav.push(new QLabel, QStringLiteral("First"));
        auto* page = new QLabel;
        auto outcome = test::start(nav.pushForResult(page, QStringLiteral("Second")));
        Navigator::close(page, 7);
        QVERIFY(!outcome->done);  // the opener resumes on a later turn, as before
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(outcome->done);
        QCOMPARE(outcome->value->toInt(), 7);
        QCoreApplication::processEvents();
        QCOMPARE(outcome->value->toInt(), 7);
    }

    void closingAPageBelowTheTopKeepsTheTop() {
        Navigator nav;
        nav.push(new QLabel, QStringLiteral("First"));
        auto* middle = new QLabel;
        auto* top = new QLabel;
        nav.push(middle, QStringLiteral("Middle"));
        nav.push(top, QStringLiteral("Top"));
        Navigator::close(middle);
        QCOMPARE(nav.routes().size(), std::size_t(2));
        QCOMPARE(nav.top()->page.data(), top);
        QVERIFY(!Navigator::root() || Navigator::root() != &nav);
    }

    void theFirstRouteNeverCloses() {
        Navigator nav;
        auto* first = new QLabel;
        nav.push(first, QStringLiteral("First"));
        Navigator::close(first);
        QCOMPARE(nav.routes().size(), std::size_t(1));
    }
};

QUANDREL_TEST(NavigatorResultsTest);
#include "tst_navigator_results.moc"
