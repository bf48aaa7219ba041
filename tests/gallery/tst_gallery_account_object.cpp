// Builds one demo account's panel, its keys and its log over the demo's answers (served by the
// fake server) in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the
// build folder (gallery/objects-account-panel-*, gallery/objects-keys-*,
// gallery/objects-account-log-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/accounts/account_log_object.h"
#include "objects/accounts/account_object.h"
#include "objects/accounts/keys_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"

using namespace quandrel;

class GalleryAccountObjectTest final : public QObject {
    Q_OBJECT

    enum class Piece { account, keys, log };

    static void serveDemo(test::FakeServer& server) {
        for (const auto& [key, answer] : test::demoAnswers().items()) {
            const QString k = QString::fromStdString(key);
            if (!k.startsWith(QLatin1String("GET /")) || k.contains(QLatin1Char('?'))) continue;
            server.answerJson("GET", k.mid(4), answer);
        }
    }

    void shoot(const QString& name, const QString& look, int width, Piece piece) {
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        serveDemo(*rest.server);
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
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
        const QString main = QStringLiteral("acc-7f3a-main");
        QWidget* object = nullptr;
        std::function<bool()> ready;
        if (piece == Piece::account) {
            auto* o = new AccountObject(main, QString::fromUtf8("Основной RUB"));
            ready = [o] { return o->loaded() && !o->busy(); };
            object = o;
        } else if (piece == Piece::keys) {
            auto* o = new KeysObject(QStringLiteral("acc-7f3a-cases"), QString::fromUtf8("Склад кейсов"));
            ready = [o] { return o->loaded(); };
            object = o;
        } else {
            auto* o = new AccountLogObject(main);
            ready = [o] { return o->entries().has_value() && !o->busy(); };
            object = o;
        }
        InlineServices services;
        services.ask = HostCall<const QString&>::of([](const QString&) {});
        column->addWidget(new InlineHost(services, object));
        column->addStretch(1);
        page.setWidget(ground);
        page.show();
        QVERIFY(QTest::qWaitFor(ready, 10000));
        if (auto* account = qobject_cast<AccountObject*>(object)) {
            // The connection rows open, as a user looking into them would.
            for (const char* row : {"account-row-tradelink-", "account-row-egress-"})
                if (auto* r = account->findChild<ObjRow*>(QString(QLatin1String(row) + main))) r->tap();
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

    void accountPanel_data() { test::galleryRows({}); }
    void accountPanel() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("account-panel"), look, width, Piece::account);
    }
    void keys_data() { test::galleryRows({}); }
    void keys() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("keys"), look, width, Piece::keys);
    }
    void accountLog_data() { test::galleryRows({}); }
    void accountLog() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("account-log"), look, width, Piece::log);
    }
};

QUANDREL_TEST(GalleryAccountObjectTest);
#include "tst_gallery_account_object.moc"
