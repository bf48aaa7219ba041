// The users administration screen over the demo's six customers and its fee set-up (served by
// the fake server), and the full delete dialog over it, in the light and dark looks, at 1280 and
// 420 px, in Russian and English; saved under the build folder as
// gallery/admin-users-<page>-<look>-<width>.png for people to look at. The demo user is no
// operator: the gallery signs one in.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "screens/settings/admin_users_screen.h"
#include "screens/settings/fee_panel.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "theme/kit_style.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

class GalleryAdminUsersTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"list-ru", "list-en", "delete-ru", "delete-en"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        KitStyle::install();
    }
    void cleanup() {
        setAdminUsersClock({});
        OverlayHost::set(nullptr);
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void pages_data() { test::galleryRows(grid()); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
        test::ObjectGalleryScope gallery(look, now);
        gallery.serveEveryDemoGet();
        setAdminUsersClock([now] { return now; });
        AuthState state = holder<AuthController>().state();
        if (state.user) state.user->isOperator = true;
        holder<AuthController>().setState(state);
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));

        auto* screen = new AdminUsersScreen(gallery.scope.context());
        PageGlass glass(screen);
        const bool list = page.startsWith(QLatin1String("list"));
        // Tall enough for every card to be made.
        glass.resize(width, list ? (width < 600 ? 5200 : 3600) : 900);
        glass.show();
        OverlayHost::set(&glass);
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        QTRY_COMPARE(screen->shownState(), QStringLiteral("list"));
        QTRY_VERIFY(screen->winBack() && screen->feePanel());
        if (!list) {
            // The demo's own customer: approved, with four accounts.
            launch(screen->deleteUser(screen->users()->front()));
            QTRY_VERIFY(glass.findChild<QWidget*>(QStringLiteral("admin-delete")));
        }
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/admin-users-%1-%2-%3.png").arg(page, look).arg(width)));
        OverlayHost::set(nullptr);
    }
};

QUANDREL_TEST(GalleryAdminUsersTest);
#include "tst_gallery_admin_users.moc"
