// Builds the accounts object over the demo's answers (served by the fake server) in the light and
// dark looks, at 1280 and 420 px, closed and with the add-account form unfolded, and saves each as
// a PNG under the build folder (gallery/objects-accounts-*), for people to look at. The demo's five
// accounts must all show, each read answered.
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "models/market_account.h"
#include "objects/accounts/accounts_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/object_clock.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "sign_in.h"
#include "state/api_client_holder.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"

using namespace quandrel;

class GalleryAccountsObjectTest final : public QObject {
    Q_OBJECT

    static void serveDemo(test::FakeServer& server) {
        for (const auto& [key, answer] : test::demoAnswers().items()) {
            const QString k = QString::fromStdString(key);
            if (!k.startsWith(QLatin1String("GET /")) || k.contains(QLatin1Char('?'))) continue;
            server.answerJson("GET", k.mid(4), answer);
        }
    }

    void shoot(const QString& name, const QString& look, int width, bool adding) {
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        serveDemo(*rest.server);
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());

        ShellLive live(holder<ApiClientHolder>().get(), [] { return holder<ApiClientHolder>().get(); });
        QVERIFY(test::settle(live.refreshSetupGaps()).ok());

        QScrollArea page;
        page.setWidgetResizable(true);
        page.resize(width, 1600);
        OverlayHost::set(&page);
        auto* ground = new QWidget;
        ground->setAutoFillBackground(true);
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(objtone::pageGround));
        ground->setPalette(palette);
        auto* column = new QVBoxLayout(ground);
        column->setContentsMargins(16, 16, 16, 16);
        auto* object = new AccountsObject(&live, adding);
        QSignalSpy settled(object, &AccountsObject::settled);
        InlineServices services;
        services.ask = HostCall<const QString&>::of([](const QString&) {});
        column->addWidget(new InlineHost(services, object));
        column->addStretch(1);
        page.setWidget(ground);
        page.show();
        QVERIFY(settled.wait(10000));
        // The demo's five accounts, their blockers read (two problems) and the week of roubles.
        QCOMPARE(object->shownAccounts().size(), size_t(5));
        QCOMPARE(object->frame()->object().figures.size(), 3);
        QCOMPARE(object->frame()->object().figures[0].value, QString::fromUtf8("3 из 5"));
        QTest::qWait(300);
        const QImage shot = ground->grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(shot.save(test::galleryDir() + QStringLiteral("/objects-%1-%2-%3.png").arg(name, look).arg(width)));
        OverlayHost::set(nullptr);
        setObjectClock({});
        rest.done();
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void accounts_data() { test::galleryRows({}); }
    void accounts() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("accounts"), look, width, false);
    }

    void adding_data() { test::galleryRows({}); }
    void adding() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("accounts-adding"), look, width, true);
    }
};

QUANDREL_TEST(GalleryAccountsObjectTest);
#include "tst_gallery_accounts_object.moc"
