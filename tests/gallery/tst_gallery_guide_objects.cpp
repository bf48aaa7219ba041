// Builds the guide (a step and the course fold open), the venue sites (two own accounts and a
// shared one) and the VPN object (the service up, this visit not through it) in the light and
// dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-guide-*, objects-markets-*, objects-vpn-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/guide_object.h"
#include "objects/overview/markets_object.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/answers/market/trading_course.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

namespace {

// Builds a complete account answer in which only the id, label and role vary; the role is what
// sets the shared account apart from the two own ones.
Json serviceGalleryAccount(const char* id, const char* label, const char* role) {
    return Json{{"id", id},           {"label", label},
                {"currency", "RUB"},  {"useLegacyPing", false},
                {"createdAt", "2026-10-01T10:00:00Z"}, {"running", true},
                {"role", role}};
}


}  // namespace

class GalleryGuideObjectsTest final : public QObject {
    Q_OBJECT

    void pictures() {
        // All three tests take the same rows, with no page column: only the look and the width,
        // which are what they fetch.
        test::galleryRows({});
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // The look is set for the whole process by each test, so the dark one is put back after every
    // row.
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void guide_data() { pictures(); }
    void guide() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        // The user is signed in and the course progress recorded before the guide is built, so the
        // guide finds both in place.
        test::signInAs(QStringLiteral("gallery-guide"));
        CourseProgress::reached(4);
        // The look is made current before the page and the object are constructed, so neither is
        // built under the look of the previous row.
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        test::ObjectGround page(width, 1700);
        InlineServices services;
        // The handler takes a question and does nothing with it, so the guide has something to
        // call while no chat exists.
        services.ask = HostCall<const QString&>::of([](const QString&) {});
        auto* guide = new GuideObject;
        page.add(new InlineHost(services, guide));
        page.page.show();
        // Pending events are handled once after the page is shown, so that the guide's row and
        // fold are in place before they are looked up by name and by type.
        QCoreApplication::processEvents();
        // Opens one step and then the fold. Both results are used without a null check, so
        // renaming the row or removing the fold would crash this test and not merely fail it.
        guide->findChild<ObjRow*>(QStringLiteral("guide-8"))->tap();
        guide->findChild<ObjFold*>()->toggle();
        QVERIFY(page.save(QStringLiteral("objects-guide-%1-%2.png").arg(look).arg(width)));
    }

    void markets_data() { pictures(); }
    void markets() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        // The address is taken after fresh() and set before the object is built, so its requests
        // go to this row's server.
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        rest.server->answerJson("GET", "/accounts",
                                Json{{"accounts", Json::array({serviceGalleryAccount("main", "Основной RUB", "owner"),
                                                               serviceGalleryAccount("cases", "Склад кейсов", "owner"),
                                                               serviceGalleryAccount("team", "Командный", "member")})}});
        test::ObjectGround page(width, 1700);
        auto* object = new MarketsObject(scope.context());
        page.add(object);
        // The spy is connected before the page is shown. wait() needs an emission that comes after
        // it is called, which holds here because the server's answer arrives through the event
        // loop.
        QSignalSpy started(object, &MarketsObject::started);
        page.page.show();
        QVERIFY(started.wait(10000));
        // The id must match one of the accounts in the answer above, and the choice is made only
        // once the object has started.
        object->choose(QStringLiteral("main"));
        QVERIFY(page.save(QStringLiteral("objects-markets-%1-%2.png").arg(look).arg(width)));
        rest.done();
    }

    void vpn_data() { pictures(); }
    void vpn() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        // The two facts are independent: the service can be up while this visit does not go
        // through it, and this answer sets exactly that pair.
        rest.server->answerJson("GET", "/auth/vpn-status", Json{{"service", "up"}, {"viaVpn", false}});
        test::ObjectGround page(width, 1700);
        auto* object = new VpnObject(scope.context());
        page.add(object);
        // The same order as in markets(): answer set, object built, spy connected, page shown,
        // then the wait, so the picture is taken only after the status has loaded.
        QSignalSpy loaded(object, &VpnObject::loaded);
        page.page.show();
        QVERIFY(loaded.wait(10000));
        QVERIFY(page.save(QStringLiteral("objects-vpn-%1-%2.png").arg(look).arg(width)));
        rest.done();
    }
};

QUANDREL_TEST(GalleryGuideObjectsTest);
#include "tst_gallery_guide_objects.moc"
