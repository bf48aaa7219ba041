// Builds the overview and health objects over the demo's answers (served by the fake server, the
// user an operator so the health object shows the heartbeat line) in the light and dark looks, at
// 1280 and 420 px, and saves each as a PNG under the build folder (gallery/objects-overview-*,
// gallery/objects-health-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "models/market_account.h"
#include "objects/framework/object_clock.h"
#include "objects/overview/health_object.h"
#include "objects/overview/overview_object.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "sign_in.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"

using namespace quandrel;

// Draws two objects through one path: the overview and health slots differ only in the name and
// the flag they give to shoot(). That method fills the fake server with the demo's answers, signs
// in, raises the user to operator and loads a live store, and only then builds the object inside a
// scroll area. Session, clock, theme and overlay host are shared state, so each is set before the
// object exists, and the clock and the host are cleared again at the end.
class GalleryOverviewObjectsTest final : public QObject {
    Q_OBJECT

    // Every GET of the demo answered by the fake server at its path.
    static void serveDemo(test::FakeServer& server) {
        for (const auto& [key, answer] : test::demoAnswers().items()) {
            const QString k = QString::fromStdString(key);
            // Keys look like "GET /accounts". Other methods are left out, and so are keys with a
            // query, as answers are registered by path alone.
            if (!k.startsWith(QLatin1String("GET /")) || k.contains(QLatin1Char('?'))) continue;
            // Cuts off the four characters of "GET ", so "GET /accounts" is served at "/accounts".
            server.answerJson("GET", k.mid(4), answer);
        }
    }

    void shoot(const QString& name, const QString& look, int width, bool health) {
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        serveDemo(*rest.server);
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        // Works on a copy and hands it back through setState, so the controller learns of the
        // change. The user is read without a check, so signing in has to come first.
        AuthState s = holder<AuthController>().state();
        s.user->isOperator = true;
        holder<AuthController>().setState(s);
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());

        // The second argument asks the holder each time it is called, so the store can get the
        // current client instead of keeping the first one.
        ShellLive live(holder<ApiClientHolder>().get(), [] { return holder<ApiClientHolder>().get(); });
        QVERIFY(test::settle(live.refresh()).ok());
        std::vector<MarketAccount> accounts;
        // Read from the same demo answers the server gives out, so the store's accounts match what
        // the objects load.
        for (const Json& a : test::demoAnswers().at("GET /accounts").at("accounts")) accounts.push_back(MarketAccount::fromJson(a));
        live.setAccounts(accounts, 0);
        QCoreApplication::processEvents();

        QScrollArea page;
        page.setWidgetResizable(true);
        page.resize(width, 1400);
        // The host is given the address of a local widget, so it must be cleared before this
        // method ends.
        OverlayHost::set(&page);
        // Objects stand on the conversation's dark ground in both looks.
        auto* ground = new QWidget;
        // The fill is painted with the palette's Window colour, so both this flag and the colour
        // below are needed; without the flag the colour wouldn't show.
        ground->setAutoFillBackground(true);
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(objtone::pageGround));
        ground->setPalette(palette);
        auto* column = new QVBoxLayout(ground);
        column->setContentsMargins(16, 16, 16, 16);
        // The two object types have no common pointer type that the conditional could find by
        // itself, so one side is cast to the base.
        QWidget* object = health ? static_cast<QWidget*>(new HealthObject(&live)) : new OverviewObject(&live);
        InlineServices services;
        services.ask = HostCall<const QString&>::of([](const QString&) {});
        column->addWidget(new InlineHost(services, object));
        column->addStretch(1);
        page.setWidget(ground);
        page.show();
        // Only the overview is asked whether it is still reading, for up to ten seconds. For the
        // health object the cast gives null and the wait is skipped.
        if (auto* overview = qobject_cast<OverviewObject*>(object)) {
            QVERIFY(QTest::qWaitFor([overview] { return !overview->reading(); }, 10000));
        }
        test::settleForShot(ground, 300);
        // Takes the whole ground, also what the scroll area doesn't show at its height of 1400.
        const QImage shot = ground->grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/objects-%1-%2-%3.png").arg(name, look).arg(width)));
        OverlayHost::set(nullptr);
        setObjectClock({});
        rest.done();
    }

    static void grid() {
        test::galleryRows({});
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void overview_data() { grid(); }
    void overview() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("overview"), look, width, false);
    }

    void health_data() { grid(); }
    void health() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("health"), look, width, true);
    }
};

QUANDREL_TEST(GalleryOverviewObjectsTest);
#include "tst_gallery_overview_objects.moc"
