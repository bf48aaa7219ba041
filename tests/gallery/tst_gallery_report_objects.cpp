// Builds the Steam arbitrage and business objects over the demo's answers (the business report
// with every fold open) in the light and dark looks, at 1280 and 420 px, and saves each as a
// PNG under the build folder (gallery/objects-steam-*, gallery/objects-business-*).
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/overview/business_object.h"
#include "objects/overview/steam_object.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

// Each row signs in against a fresh fake server, gives it the demo answers for both objects, then
// builds one object and passes it to the shared shooting step. That step waits for the object's
// loaded signal, measures the finished panel, resizes the page to fit and grabs it. The server
// address, sign-in, clock and theme come before the object is built, so it starts from the same
// state in each row.
class GalleryReportObjectsTest final : public QObject {
    Q_OBJECT

    // Puts the panel on the conversation's dark ground, waits for its load and saves the shot.
    template <class Object>
    void shoot(QWidget* panel, Object* object, int width, const QString& file) {
        test::ObjectGround ground(width, 1600);
        QWidget* holder = ground.holder;
        QScrollArea& page = ground.page;
        // The cast is unchecked, so the ground's holder must keep a vertical box layout.
        auto* column = static_cast<QVBoxLayout*>(holder->layout());
        column->addWidget(panel);
        column->addStretch(1);
        page.setWidget(holder);
        // The spy is attached before the page is shown. wait() needs a signal that comes after it
        // is called, so the load has to finish in the event loop and not inside show().
        QSignalSpy loaded(object, &Object::loaded);
        page.show();
        QVERIFY(loaded.wait(10000));
        // Widgets dropped with deleteLater() are destroyed now, so leftovers from the loading
        // state are neither measured nor pictured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::settleForShot(holder, 100);
        // The whole panel, as tall as it asks to be at this width.
        const int tall = holder->hasHeightForWidth() ? holder->heightForWidth(width) : holder->sizeHint().height();
        // Leaves 8 px to spare and never goes below 400: a panel 1000 px tall gets a page of 1008,
        // one of 200 px gets 400.
        page.resize(width, std::max(400, tall + 8));
        // The resize starts a new layout, so the panel has to settle a second time before the
        // grab.
        test::settleForShot(holder, 100);
        const QImage shot = holder->grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + file));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        // An empty function removes the fixed clock set by the row.
        setObjectClock({});
    }

    // Two objects, two looks and two widths make eight rows, named like "steam-light-1280".
    void objects_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("width");
        for (const char* object : {"steam", "business"})
            for (const char* look : {"light", "dark"})
                for (int w : {1280, 420})
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(object, look).arg(w))) << object << look << w;
    }
    void objects() {
        QFETCH(QString, object);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        // The address is read after fresh(), so the scope points at the server this row will use.
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        setObjectClock([] { return QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        const Json& demo = test::demoAnswers();
        rest.server->answerJson("GET", "/items/steam-arbitrage", demo.at("GET /items/steam-arbitrage"));
        rest.server->answerJson("GET", "/accounts/business", demo.at("GET /accounts/business"));
        const QString file = QStringLiteral("/objects-%1-%2-%3.png").arg(object, look).arg(width);
        if (object == QLatin1String("steam")) {
            auto* panel = new SteamObject(scope.context());
            shoot(panel, panel, width, file);
        } else {
            auto* panel = new BusinessObject(scope.context(), 30);
            // The widget on the page and the one that reports loading differ here: the focus
            // wrapper is laid out, while loaded comes from the business object inside it. That is
            // why shoot() takes both.
            shoot(new ObjectFocus(QStringLiteral("biz-"), panel), panel, width, file);
        }
        // A failed check inside shoot() returns only from shoot(), so this line is still reached.
        rest.done();
    }
};

QUANDREL_TEST(GalleryReportObjectsTest);
#include "tst_gallery_report_objects.moc"
