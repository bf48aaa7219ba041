// Builds the small banners and their dialogs with sample data in the light and dark looks, at
// 1280 and 420 px, and saves each page as a PNG under the build folder (gallery/), for people
// to look at.
#include <QtTest>
#include <QScrollArea>
#include <QVBoxLayout>

#include "services/update_support.h"
#include "async_test.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/http_transport.h"
#include "services/server_reach.h"
#include "services/update/update_controller.h"
#include "services/ws_client.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/venue_session.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/gates/auto_mode_banner.h"
#include "widgets/gates/team_tiles.h"
#include "widgets/gates/venue_key_banner.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/update_banner.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// A null key leaves the field out of the answer altogether, which differs from a key object that
// says it is not configured. The viewer's account in prepare() uses this form.
Json galleryAccount(const char* id, const char* label, const char* role, Json key) {
    Json a = Json::object();
    a["id"] = id;
    a["label"] = label;
    a["currency"] = "RUB";
    a["useLegacyPing"] = false;
    a["createdAt"] = "2026-09-14T12:40:00Z";
    a["running"] = true;
    a["role"] = role;
    if (!key.is_null()) a["lisSkinsKey"] = key;
    return a;
}

AppUser galleryUser(bool isOperator) {
    AppUser u;
    u.id = QStringLiteral("u1");
    u.email = QStringLiteral("alexey@example.test");
    u.isOperator = isOperator;
    u.developer = true;
    u.teamRole = QStringLiteral("developer");
    u.teamUrl = QStringLiteral("https://git.rivud.dev/rivud/bot");
    u.teamName = QStringLiteral("Rivud");
    return u;
}

// Drops the answer of the dialog, so the call becomes a task without a result that banners() can
// hand to launch().
QCoro::Task<> askLeaving() { (void)co_await AutoModeBanner::confirmLeaving(); }

}  // namespace

// Each data row gets a new scope, fake server and update site from prepare(), and done() takes
// them down, so no state of one picture reaches the next through them.
class GalleryBannersTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;
    std::unique_ptr<test::UpdateSite> _site;

    // Fills the state before any widget is made, so the banners find their data when they are
    // built. The order counts: the scope comes before what is stored in it, and the server address
    // and the signed-in user come before the accounts are loaded.
    void prepare(const AppTheme& theme) {
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<test::FakeServer>();
        holder<ServerReach>().resetForTests();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        AuthState s;
        s.token = QStringLiteral("tok-u1");
        s.user = galleryUser(true);
        holder<AuthController>().setState(s);
        // One account for each state of the key: working, not set, set but not working, and no key
        // field for a viewer. The order matters, as the key dialog page takes its account by index
        // 1, the one without a key.
        Json list = Json::array({galleryAccount("a1", "Основной RUB", "owner", Json{{"configured", true}, {"working", true}}),
                                 galleryAccount("a2", "Склад кейсов", "owner", Json{{"configured", false}}),
                                 galleryAccount("a3", "Долларовый", "owner", Json{{"configured", true}, {"working", false}}),
                                 galleryAccount("s1", "Аккаунт Дениса", "viewer", Json())});
        // The answer has to be in place before load() below asks for it.
        _server->answerJson("GET", "/accounts", Json{{"accounts", list}});
        QVERIFY(test::settle(holder<AccountsHolder>().controller().load()).ok());
        _site = std::make_unique<test::UpdateSite>();
        _site->platform->replaces = false;
        // A small made-up package gives the check below a published version to find. The check is
        // waited for, so its result is there when bannersPage() builds the update banner.
        _site->publish(QStringLiteral("1.4.3+60"), QByteArray(64, 'x'));
        _f->scope->get<UpdateSetupHolder>().set(_site->setup());
        auto& update = _f->scope->get<AppUpdateController>();
        QVERIFY(test::settle(update.check(false)).ok());
        // Ownership passes to the session through the unique_ptr in the call. The QPointer merely
        // watches the object and turns null once the session deletes it, so it must not be used to
        // delete it here.
        QPointer<QObject> controller = new QObject;
        holder<VenueSession>().keep(QStringLiteral("https://lis-skins.com/market"), std::nullopt, true,
                                    QStringLiteral("lis-skins · Основной RUB"), {},
                                    std::unique_ptr<QObject>(controller.data()));
        AppTheme::setCurrent(theme);
    }
    // Clears the overlay host first, since it points at a frame on the stack of banners(). The
    // scope goes before the server, so whatever the scope still holds does not outlast the server
    // it talks to.
    void done() {
        OverlayHost::set(nullptr);
        _site.reset();
        _f.reset();
        _server.reset();
    }

    // The two bars sit at the very top, edge to edge and outside the scroll area; the rest goes
    // into a padded body that scrolls when it is taller than the page.
    QWidget* bannersPage() {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new UpdateBanner(_f->scope->get<AppUpdateController>()));
        // The callback that would supply the session's page returns null, as nothing in this test
        // resumes the session.
        l->addWidget(new VenueResumeBar(holder<VenueSession>(), [](const VenueSession&) { return nullptr; }));
        auto* body = new QWidget;
        auto* b = new QVBoxLayout(body);
        b->setContentsMargins(16, 16, 16, 16);
        b->setSpacing(14);
        b->addWidget(new LisSkinsKeyBanner(_f->context()));
        // The two banners get opposite flags, and the second has no summary text, so both forms
        // stand one above the other.
        b->addWidget(new AutoModeBanner(_f->context(), true, false, [](bool) {},
                                        QStringLiteral("3 из 4 аккаунтов на автопилоте")));
        b->addWidget(new AutoModeBanner(_f->context(), false, true, [](bool) {}));
        b->addWidget(new TeamDevelopmentTile(galleryUser(true)));
        b->addWidget(new TeamRoleChoice(QStringLiteral("dev@example.test"), QStringLiteral("member"),
                                        QStringLiteral("vasya"), false, [](std::optional<QString>) {}));
        b->addStretch();
        auto* scroll = new QScrollArea;
        // Makes the body follow the width of the scroll area. Without it the body would keep its
        // own preferred width and run past the edge at 420 px.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(body);
        l->addWidget(scroll, 1);
        return page;
    }

private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        test::FakeServer::trustTestRoot();
        // An empty reporter, so errors caught while a page is built are not sent on.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        WsClient::setTimeScaleForTests(1000);
        QtHttpTransport::setTimeScaleForTests(1.0);
    }

    void banners_data() {
        // These names are compared one by one in banners(). The first fills the frame with the
        // banners; the other three leave it bare and open one dialog over it.
        test::galleryRows({.pages = {"banners", "key-dialog", "leave-dialog", "role-dialog"}});
    }
    void banners() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        prepare(theme);
        QWidget frame;
        theme.applyTo(&frame);
        frame.setAutoFillBackground(true);
        auto* l = new QVBoxLayout(&frame);
        l->setContentsMargins(0, 0, 0, 0);
        // Set before a dialog is opened: the overlay host is where dialogs are placed, and the
        // grab below takes just this frame and its children.
        OverlayHost::set(&frame);
        if (page == QLatin1String("banners")) l->addWidget(bannersPage());
        else l->addStretch();
        frame.resize(width, page == QLatin1String("banners") ? 1100 : 760);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        if (page == QLatin1String("key-dialog")) {
            // Index 1 is the account whose key is not configured in the list from prepare().
            const MarketAccount account = holder<AccountsHolder>().state().accounts.at(1);
            launch(showLisSkinsKeyDialog(_f->context(), QPointer<QWidget>(&frame), account));
        } else if (page == QLatin1String("leave-dialog")) {
            launch(askLeaving());
        } else if (page == QLatin1String("role-dialog")) {
            auto* choice = new TeamRoleChoice(QStringLiteral("dev@example.test"), QStringLiteral("developer"), std::nullopt,
                                              false, [](std::optional<QString>) {});
            // Goes in above the stretch added earlier. The frame is already on screen, so the new
            // child is shown by hand and the events are run; until then the segments have no real
            // positions and the click below would land in the wrong place.
            l->insertWidget(0, choice);
            choice->show();
            QCoreApplication::processEvents();
            auto* seg = choice->findChild<SegmentedChoice*>("team-role-segments");
            // A real mouse click, so the dialog opens along the same path as for a user. The
            // control starts on the developer role.
            QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(0).center());
        }
        // The launched dialogs open on the event loop, not inside the call, so the wait has to
        // cover their appearance as well as the layout.
        test::settleForShot(&frame, 300);
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/banners-%1-%2-%3.png").arg(page, look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        frame.hide();
        done();
    }
};

QUANDREL_TEST(GalleryBannersTest);
#include "tst_gallery_banners.moc"
