// Builds the settings and setup-steps objects over the demo's answers (served by the fake server)
// in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-settings-*, gallery/objects-setup-*), for people to look at. The user is an
// operator so the creator fold shows; the settings object is shown with its Telegram and data
// folds open, the setup object with its next step's form unfolded.
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/settings/settings_object.h"
#include "objects/settings/setup_object.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "sign_in.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"

using namespace quandrel;

class GallerySettingsObjectTest final : public QObject {
    Q_OBJECT

    static void serveDemoAnswers(test::FakeServer& server) {
        for (const auto& [key, answer] : test::demoAnswers().items()) {
            const QString k = QString::fromStdString(key);
            if (!k.startsWith(QLatin1String("GET /")) || k.contains(QLatin1Char('?'))) continue;
            server.answerJson("GET", k.mid(4), answer);
        }
    }

    static void openFold(QWidget* root, const char* key) {
        for (QWidget* head : root->findChildren<QWidget*>(QStringLiteral("fold-") + QLatin1String(key)))
            if (auto* fold = qobject_cast<ObjFold*>(head->parentWidget()); fold && head->isVisibleTo(root) && !fold->isOpen())
                fold->toggle();
    }

    void shoot(const QString& name, const QString& look, int width) {
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        serveDemoAnswers(*rest.server);
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        AuthState s = holder<AuthController>().state();
        s.user->isOperator = true;
        holder<AuthController>().setState(s);
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        QVERIFY(test::settle(holder<AccountsHolder>().controller().load()).ok());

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
        const bool settings = name == QLatin1String("settings");
        QWidget* object = settings ? static_cast<QWidget*>(new SettingsObject) : new SetupObject;
        QSignalSpy loaded(object, SIGNAL(loaded()));
        InlineServices services;
        services.ask = HostCall<const QString&>::of([](const QString&) {});
        column->addWidget(new InlineHost(services, object));
        column->addStretch(1);
        page.setWidget(ground);
        page.show();
        QVERIFY(loaded.count() > 0 || loaded.wait(10000));
        // Children of a shown frame show by a queued call.
        QCoreApplication::processEvents();
        if (settings) {
            openFold(ground, "set-telegram");
            openFold(ground, "set-data");
        } else {
            static_cast<SetupObject*>(object)->press(QStringLiteral("market_key"));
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

    void settings_data() { test::galleryRows({}); }
    void settings() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("settings"), look, width);
    }

    void setup_data() { test::galleryRows({}); }
    void setup() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("setup"), look, width);
    }
};

QUANDREL_TEST(GallerySettingsObjectTest);
#include "tst_gallery_settings_object.moc"
