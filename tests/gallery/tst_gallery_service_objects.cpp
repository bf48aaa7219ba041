// Builds the service fee object (its fold "Как считается" open) and the notifications object
// (one message open) over the demo's own answers, in the light and dark looks, at 1280 and
// 420 px, and saves each as a PNG under the build folder (gallery/objects-fee-*,
// gallery/objects-notifications-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/overview/fee_object.h"
#include "objects/overview/notifications_object.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

class GalleryServiceObjectsTest final : public QObject {
    Q_OBJECT

    // Shows the object on the conversation's dark ground, waits for its first load, lets `open`
    // open a part of it and saves the picture.
    template <class T>
    void shoot(const QString& name, const QString& look, int width, const std::function<void(T&)>& open) {
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        setObjectClock([] { return QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        for (const char* key : {"GET /accounts/service-fee", "GET /accounts/notifications", "GET /settings/message-kinds"}) {
            const QString k = QString::fromLatin1(key);
            rest.server->answerJson("GET", k.section(QLatin1Char(' '), 1), test::demoAnswers().at(key));
        }
        test::ObjectGround ground(width, 1600);
        auto* object = new T;
        QWidget* holder = ground.holder;
        QScrollArea& page = ground.page;
        auto* column = static_cast<QVBoxLayout*>(holder->layout());
        column->addWidget(object);
        column->addStretch(1);
        page.setWidget(holder);
        QSignalSpy loaded(object, &T::loaded);
        page.show();
        QVERIFY(loaded.wait(10000));
        open(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::settleForShot(holder, 150);
        const QImage shot = holder->grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/objects-%1-%2-%3.png").arg(name, look).arg(width)));
        setObjectClock({});
        rest.done();
    }

    static void looksAndWidths() {
        test::galleryRows({});
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void fee_data() { looksAndWidths(); }
    void fee() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot<FeeObject>(QStringLiteral("fee"), look, width, [](FeeObject& o) {
            QVERIFY(o.statement() && !o.statement()->charges.empty());
            if (auto* head = o.findChild<QWidget*>(QStringLiteral("fold-fee-how")))
                static_cast<ObjFold*>(head->parentWidget())->toggle();
        });
    }

    void notifications_data() { looksAndWidths(); }
    void notifications() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot<NotificationsObject>(QStringLiteral("notifications"), look, width, [](NotificationsObject& o) {
            QVERIFY(o.entries() && !o.entries()->empty());
            if (auto* row = o.findChild<ObjRow*>(QStringLiteral("note-ntf-3027"))) row->tap();
        });
    }
};

QUANDREL_TEST(GalleryServiceObjectsTest);
#include "tst_gallery_service_objects.moc"
