// Builds the security and results objects over the demo's answers (served by the fake server)
// in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-security-*, gallery/objects-my-results-*), for people to look at. The security
// object is shown with the second factor on, as the demo's user has it.
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/object_clock.h"
#include "objects/settings/my_results_object.h"
#include "objects/settings/security_object.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "sign_in.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"

using namespace quandrel;

class GallerySecurityResultsTest final : public QObject {
    Q_OBJECT

    static void serveDemoAnswers(test::FakeServer& server) {
        for (const auto& [key, answer] : test::demoAnswers().items()) {
            const QString k = QString::fromStdString(key);
            if (!k.startsWith(QLatin1String("GET /")) || k.contains(QLatin1Char('?'))) continue;
            server.answerJson("GET", k.mid(4), answer);
        }
    }

    void shoot(const QString& name, const QString& look, int width) {
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        serveDemoAnswers(*rest.server);
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        AuthState s = holder<AuthController>().state();
        s.user->twoFactorEnabled = true;
        s.user->emailVerified = name == QLatin1String("my-results");
        holder<AuthController>().setState(s);
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());

        QScrollArea page;
        page.setWidgetResizable(true);
        page.resize(width, 1400);
        OverlayHost::set(&page);
        // Objects stand on the conversation's dark ground in both looks.
        auto* ground = new QWidget;
        ground->setAutoFillBackground(true);
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(objtone::pageGround));
        ground->setPalette(palette);
        auto* column = new QVBoxLayout(ground);
        column->setContentsMargins(16, 16, 16, 16);
        QWidget* object = nullptr;
        if (name == QLatin1String("security")) {
            auto* security = new SecurityObject;
            QSignalSpy settled(security, &SecurityObject::settled);
            object = security;
            column->addWidget(new InlineHost(InlineServices{}, object));
            column->addStretch(1);
            page.setWidget(ground);
            page.show();
            QVERIFY(settled.wait(10000));
        } else {
            auto* results = new MyResultsObject;
            object = results;
            column->addWidget(new InlineHost(InlineServices{}, object));
            column->addStretch(1);
            page.setWidget(ground);
            page.show();
            QVERIFY(QTest::qWaitFor([results] { return results->loaded() && !results->loading(); }, 10000));
        }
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

    void security_data() { test::galleryRows({}); }
    void security() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("security"), look, width);
    }

    void myResults_data() { test::galleryRows({}); }
    void myResults() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("my-results"), look, width);
    }
};

QUANDREL_TEST(GallerySecurityResultsTest);
#include "tst_gallery_security_results.moc"
