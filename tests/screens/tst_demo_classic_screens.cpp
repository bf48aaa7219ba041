// The classic look in the demo: every section screen opened from the home stands under the
// demo's bar, whose way out leaves from there; the buy board has its own bar with its title
// and the way back. The pictures land beside the bundle, in "demo-classic".
#include <QtTest>

#include "async_test.h"
#include "auth_gate.h"
#include "demo_start.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "platform/navigator.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/buy/buy_board_view.h"
#include "screens/home/home_screen.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using test::FakeServer;

// Runs the whole app for each row: openClassicDemo brings it to the classic home, openFromHome
// pushes one section over that, and the test then looks at widget geometry and the navigator's
// routes.
class TstDemoClassicScreens final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<QuandrelApp> _root;

    // Reads the app's own property, so it needs _root, which openClassicDemo creates.
    QString screen() const { return _root->property("currentScreen").toString(); }
    // Searches anew on each call instead of keeping a pointer, since the button goes away with the
    // demo; null is the expected answer after leaving.
    QWidget* exitButton() const { return _root->findChild<QWidget*>(QStringLiteral("demo-exit")); }

    // The demo in the classic look at a width, its home shown; the look and the language as the
    // device keeps them (the app restores them at start).
    HomeScreen* openClassicDemo(int width, const QString& look = QStringLiteral("dark"),
                                const QString& language = QStringLiteral("ru")) {
        // Both preferences must be written before QuandrelApp is constructed; written later, they
        // would miss the restore at start.
        _f->scope->get<Preferences>().setString("theme_mode", look);
        _f->scope->get<Preferences>().setString("locale", language);
        _root = std::make_unique<QuandrelApp>();
        _root->resize(width, 900);
        _root->show();
        HomeScreen* home = nullptr;
        // The QTest macros leave the function with a bare return, which a function returning a
        // pointer can't have, so they run in a void lambda. A failed check ends only the lambda;
        // callers must look at currentTestFailed() before using the result.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(_root.get()));
            QTRY_COMPARE(screen(), QString("LoginScreen"));
            QVERIFY(test::settle(_f->scope->get<AuthController>().startDemo()).ok());
            QTRY_COMPARE(screen(), QString("DemoFrame"));
            // The switch comes once the demo frame is up, and the classic home is then waited for.
            QVERIFY(test::settle(_f->scope->get<ClassicShellNotifier>().setClassic(true)).ok());
            // The assignment sits inside the retried condition, so the search is repeated until a
            // home exists and is visible.
            QTRY_VERIFY((home = _root->findChild<HomeScreen*>()) != nullptr && home->isVisible());
        }();
        return home;
    }
    // Opens a section from the home as the home's tiles do; answers the screen pushed for it.
    QWidget* openFromHome(HomeScreen* home, const QString& section) {
        Navigator* nav = _root->navigator();
        home->openSection(section);
        QWidget* page = nullptr;
        [&] {
            // Two routes are the base and the section pushed over it, so this helper expects to be
            // called with nothing but the base on the stack.
            QTRY_COMPARE(int(nav->routes().size()), 2);
            page = nav->top()->page;
            QVERIFY(page);
            QTRY_VERIFY(page->isVisible());
        }();
        return page;
    }

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    void init() {
        Demo::resetForTests();
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        // Takes both the server and the preferences, so the scope and the server have to exist by
        // now.
        test::readyForDemo(*_server, _f->scope->get<Preferences>());
    }
    void cleanup() {
        // The app goes first, while the server and the scope it works with still stand.
        _root.reset();
        // Outside a running event loop, widgets given to deleteLater() stay alive until their
        // deferred deletes are sent explicitly; this clears them before the scope goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Demo::stop();
        _server.reset();
        _f.reset();
        // The current language is static and outlives the scope, so an English row would otherwise
        // pass its language on to the next test.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void demoBarStandsOverEveryClassicScreen_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("width");
        // Eight sections at 1600 wide, and two of them again at 420 below, make ten rows.
        for (const char* s : {"buying", "accounts", "balances", "skins", "analytics", "messages", "settings", "team"})
            QTest::newRow(s) << QString::fromLatin1(s) << 1600;
        QTest::newRow("buying, narrow") << QStringLiteral("buying") << 420;
        QTest::newRow("accounts, narrow") << QStringLiteral("accounts") << 420;
    }
    void demoBarStandsOverEveryClassicScreen() {
        QFETCH(QString, section);
        QFETCH(int, width);
        HomeScreen* home = openClassicDemo(width);
        // A failure in the helper doesn't stop the test by itself; without this the next step
        // would work with a null home.
        if (QTest::currentTestFailed()) return;
        QWidget* page = openFromHome(home, section);
        if (QTest::currentTestFailed()) return;

        QWidget* exit = exitButton();
        QVERIFY(exit);
        QTRY_VERIFY(exit->isVisible());
        // The bar stands above the screen, not over it: nothing of the screen lies under the way out.
        const QRect exitRect(exit->mapTo(_root.get(), QPoint(0, 0)), exit->size());
        // Both rectangles are mapped to the app's coordinates, since the button and the page have
        // different parents.
        const QRect pageRect(page->mapTo(_root.get(), QPoint(0, 0)), page->size());
        // QRect::bottom() is top + height - 1, so the strict comparison still lets the two touch:
        // a button at top 8 with height 32 ends at 39, and a screen starting at 40 passes.
        QVERIFY2(exitRect.bottom() < pageRect.top(), qPrintable(QStringLiteral("exit %1, screen top %2")
                                                                   .arg(exitRect.bottom())
                                                                   .arg(pageRect.top())));
        // Geometry alone wouldn't show a widget lying over the button; childAt answers the topmost
        // one at that point.
        QCOMPARE(_root->childAt(exitRect.center()), exit);

        QTest::mouseClick(exit, Qt::LeftButton);
        QTRY_COMPARE(screen(), QString("LoginScreen"));
        QVERIFY(!DemoMode::isOn());
        // Leaving from a pushed section must drop that section too, not only swap the page beneath
        // it.
        QCOMPARE(int(_root->navigator()->routes().size()), 1);
        QTRY_VERIFY(!exitButton());
    }

    void buyBoardHasItsBar_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("Russian") << "ru" << "Арбитраж";
        QTest::newRow("English") << "en" << "Arbitrage";
    }
    void buyBoardHasItsBar() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        HomeScreen* home = openClassicDemo(1600);
        if (QTest::currentTestFailed()) return;
        // The app started in Russian, so the English row changes the language while it runs,
        // before the board is built.
        _f->scope->get<LocaleHolder>().set(language);
        QTRY_COMPARE(AppLocalizations::current().localeName(), language);
        auto* board = qobject_cast<BuyingOpportunitiesScreen*>(openFromHome(home, QStringLiteral("buying")));
        QVERIFY(board);
        AppBar* bar = board->bar();
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->titleText(), title);
        QVERIFY(bar->backButton()->isVisible());

        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        // Back takes off only the board: the home shows again, and the demo with its way out goes
        // on.
        QTRY_COMPARE(int(_root->navigator()->routes().size()), 1);
        QTRY_VERIFY(home->isVisible());
        QVERIFY(exitButton() && exitButton()->isVisible());
        QCOMPARE(screen(), QString("DemoFrame"));
    }

    void pictures_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("language");
        // Two sections, two widths, two looks and two languages give sixteen pictures.
        for (const char* section : {"buying", "accounts"})
            for (const int width : {1600, 420})
                for (const char* look : {"dark", "light"})
                    for (const char* language : {"ru", "en"})
                        QTest::addRow("%s %d %s %s", section, width, look, language)
                            << QString::fromLatin1(section) << width << QString::fromLatin1(look)
                            << QString::fromLatin1(language);
    }
    void pictures() {
        QFETCH(QString, section);
        QFETCH(int, width);
        QFETCH(QString, look);
        QFETCH(QString, language);
        HomeScreen* home = openClassicDemo(width, look, language);
        if (QTest::currentTestFailed()) return;
        QWidget* page = openFromHome(home, section);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(exitButton() && exitButton()->isVisible());
        // Only the buy board reports its body kind; waiting for the list keeps a picture from
        // being taken before the deals are shown.
        if (auto* board = qobject_cast<BuyingOpportunitiesScreen*>(page))
            QTRY_VERIFY(board->bodyKind() == BuyBodyKind::list);
        // A few rounds of events let pending layout and repaint work finish before the grab.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QImage shot = _root->grab().toImage();
        QVERIFY(test::hasContent(shot));
        // The three-string arg fills %1 to %3 at once and the width then takes %4, giving for
        // instance "buying-ru-dark-1600.png". All four values are in the name, so no row
        // overwrites another's picture.
        QVERIFY(test::savePng(shot, test::galleryDir("demo-classic") +
                                        QStringLiteral("/%1-%2-%3-%4.png").arg(section, language, look).arg(width)));
    }
};

QUANDREL_TEST(TstDemoClassicScreens);
#include "tst_demo_classic_screens.moc"
