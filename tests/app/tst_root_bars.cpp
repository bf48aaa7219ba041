#include <QtTest>
#include <QLabel>

#include "../screens/common/fake_web_views.h"
#include "platform/navigator.h"
#include "screens/common/venue_pages.h"
#include "services/demo_mode.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/common/venue_browser_screen.h"
#include "state/venue_session.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/update_banner.h"

using namespace quandrel;
using quandrel::test::FakeWebPage;

// The two bars the root view lays above every screen: nothing shows while nothing is kept or
// known, and the venue resume bar brings a minimised venue page back or closes it.
class TstRootBars final : public QObject {
    Q_OBJECT

    static void keepPage(VenueSession& session, QPointer<QObject>& controller, std::optional<QString> address) {
        controller = new QObject;
        session.keep(std::move(address), QStringLiteral("acc-1"), true, QStringLiteral("lis-skins"), {},
                     std::unique_ptr<QObject>(controller.data()));
    }

private Q_SLOTS:
    void barsTakeNoSpaceAtStart() {
        test::ScopeFixture f;
        QuandrelApp root;
        root.resize(800, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto* update = root.findChild<UpdateBanner*>();
        auto* resume = root.findChild<VenueResumeBar*>();
        QVERIFY(update && resume);
        QVERIFY(update->isHidden() && resume->isHidden());
        // The screen below starts at the top of the window.
        QCOMPARE(Navigator::root()->mapTo(&root, QPoint(0, 0)).y(), 0);
    }

    void resumeBarBringsTheKeptPageBack_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opens");
        QTest::newRow("the page's own address") << "https://lis-skins.com/market/csgo/ak-47" << "https://lis-skins.com/market/csgo/ak-47";
        QTest::newRow("no address held") << "" << "https://lis-skins.com";
    }
    void resumeBarBringsTheKeptPageBack() {
        QFETCH(QString, address);
        QFETCH(QString, opens);
        test::ScopeFixture f;
        QuandrelApp root;
        root.resize(800, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto* bar = root.findChild<VenueResumeBar*>();
        auto& session = f.scope->get<VenueSession>();
        QPointer<QObject> controller;
        keepPage(session, controller, address.isEmpty() ? std::nullopt : std::optional<QString>(address));
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->text(), QString("lis-skins свёрнут — нажмите, чтобы вернуться"));
        const int routes = int(Navigator::root()->routes().size());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        QCOMPARE(int(Navigator::root()->routes().size()), routes + 1);
        auto* browser = qobject_cast<VenueBrowserScreen*>(Navigator::root()->top()->page.data());
        QVERIFY(browser);
        QVERIFY(browser->page().resume);
        QVERIFY(browser->page().queue);
        QCOMPARE(browser->page().title, QString("lis-skins"));
        QCOMPARE(browser->page().address.toString(), opens);
        QCOMPARE(browser->page().profile.value_or(""), QString("acc-1"));
        // The browser took the page over: the session holds none and the bar is gone.
        QCOMPARE(browser->resumedController(), controller.data());
        QVERIFY(!session.minimised() && !session.holdsController());
        QVERIFY(bar->isHidden());
    }

    void closingFromTheBarReleasesThePage() {
        test::ScopeFixture f;
        QuandrelApp root;
        root.resize(800, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto* bar = root.findChild<VenueResumeBar*>();
        auto& session = f.scope->get<VenueSession>();
        QPointer<QObject> controller;
        keepPage(session, controller, QStringLiteral("https://lis-skins.com/x"));
        QVERIFY(!bar->isHidden());
        const int routes = int(Navigator::root()->routes().size());
        QTest::mouseClick(bar->findChild<IconButton*>("venue-resume-close"), Qt::LeftButton);
        QVERIFY(bar->isHidden());
        QVERIFY(!controller);  // released
        // A later tap has nothing to bring back, and opens nothing.
        bar->resume();
        QCOMPARE(int(Navigator::root()->routes().size()), routes);
    }

    // «Свернуть» on a purchase run's page keeps it: the page goes, the bar shows, and the bar
    // brings it back as it was or closes it; in the demo's offline view the same.
    void minimisedRunPageComesBackOrCloses_data() {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("reopen");
        QTest::newRow("a page, reopened") << false << true;
        QTest::newRow("a page, closed") << false << false;
        QTest::newRow("the demo's offline view, reopened") << true << true;
        QTest::newRow("the demo's offline view, closed") << true << false;
    }
    void minimisedRunPageComesBackOrCloses() {
        QFETCH(bool, demo);
        QFETCH(bool, reopen);
        const QString item = QStringLiteral("https://lis-skins.com/ru/market/csgo/ak-47-redline-field-tested/");
        test::ScopeFixture f;
        test::FakeBrowserScope engine;
        DemoMode::setOn(demo);
        QuandrelApp root;
        root.resize(1000, 700);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto* bar = root.findChild<VenueResumeBar*>();
        const int routes = int(Navigator::root()->routes().size());
        QVERIFY(openBuyQueueInApp(f.context(Navigator::root()), nullptr, QUrl(item)));
        QPointer<VenueBrowserScreen> screen = qobject_cast<VenueBrowserScreen*>(Navigator::root()->top()->page.data());
        QVERIFY(screen && screen->page().queue);
        if (demo) QVERIFY(screen->offline());
        else QTRY_VERIFY(screen->ready());
        auto* minimise = screen->findChild<IconButton*>(QStringLiteral("venue-minimise"));
        QTRY_VERIFY(minimise->isVisible());
        QVERIFY(minimise->isEnabled());
        QTest::mouseClick(minimise, Qt::LeftButton);
        QTRY_VERIFY(!screen);
        QTRY_COMPARE(int(Navigator::root()->routes().size()), routes);
        auto& session = f.scope->get<VenueSession>();
        QVERIFY(session.minimised() && session.holdsController());
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->text(), QString("lis-skins свёрнут — нажмите, чтобы вернуться"));
        if (!reopen) {
            QTest::mouseClick(bar->findChild<IconButton*>("venue-resume-close"), Qt::LeftButton);
            QVERIFY(bar->isHidden());
            QVERIFY(!session.holdsController() && !session.minimised());
            QCOMPARE(engine.engine->live.size(), 0);
            bar->resume();
            QCOMPARE(int(Navigator::root()->routes().size()), routes);
        } else {
            FakeWebPage* page = engine.engine->newest();
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
            QCOMPARE(int(Navigator::root()->routes().size()), routes + 1);
            auto* back = qobject_cast<VenueBrowserScreen*>(Navigator::root()->top()->page.data());
            QVERIFY(back && back->page().queue);
            QCOMPARE(back->page().title, QString("lis-skins"));
            if (demo) {
                QVERIFY(back->offline());
                QTRY_VERIFY(back->findChild<QLabel*>(QStringLiteral("venue-offline-address")));
                QCOMPARE(back->findChild<QLabel*>(QStringLiteral("venue-offline-address"))->text(), item);
            } else {
                QVERIFY(back->ready());
                QCOMPARE(back->webPage(), page);
            }
            QVERIFY(!session.minimised() && !session.holdsController());
            QVERIFY(bar->isHidden());
        }
        DemoMode::setOn(false);
    }

    // A venue page opened afresh ends the kept one.
    void openingAnotherPageDiscardsTheKeptOne() {
        test::ScopeFixture f;
        auto& session = f.scope->get<VenueSession>();
        QPointer<QObject> controller;
        keepPage(session, controller, QStringLiteral("https://lis-skins.com/x"));
        VenueBrowserPage page;
        page.address = QUrl(QStringLiteral("https://lis-skins.com/y"));
        VenueBrowserScreen fresh(f.context(), page);
        QVERIFY(!controller);
        QVERIFY(!session.minimised() && !fresh.resumedController());
    }
};

QUANDREL_TEST(TstRootBars);
#include "tst_root_bars.moc"
