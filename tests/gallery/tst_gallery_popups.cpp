// Opens the pieces that float over a window (the skin action menu, the notice at the bottom) in
// the light, dark and outdoor looks and saves each as a PNG under the build folder (gallery/),
// for people to look at.
#include <QtTest>
#include <QMenu>

#include "gallery_support.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "skin_scope.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "platform/state_scope.h"
#include "theme/outdoor_mode.h"
#include "widgets/skin_actions.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;
}  // namespace

// Each look runs one sequence over a small host widget: the theme and outdoor switch are set, the
// menu is opened, settled, grabbed and closed, then the notice is shown and the whole host is
// grabbed. The overlay host and the outdoor switch live outside the test, so the body sets them
// before anything is drawn and puts them back at its end.
class GalleryPopupsTest final : public QObject {
    Q_OBJECT
    test::SkinScope _skins;

private Q_SLOTS:
    // No widths are listed because the host has a fixed 520 by 200 size; the body fetches only the
    // look.
    void popups_data() {
        test::galleryRows({.looks = {"light", "dark", "outdoor"}, .widths = {}});
    }
    void popups() {
        QFETCH(QString, look);
        // Outdoor is the dark theme plus a flag, not a third theme: "outdoor" gives dark() and
        // true, "dark" gives dark() and false.
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        holder<OutdoorMode>().set(look == QLatin1String("outdoor"));
        QWidget host;
        theme.applyTo(&host);
        host.resize(520, 200);
        OverlayHost::set(&host);
        auto* name = new CopyableSkinName(_skins.context(), QStringLiteral("StatTrak™ AK-47 | Redline (Field-Tested)"), {}, &host);
        name->move(20, 20);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QMenu* menu = name->showSkinActions(host.mapToGlobal(QPoint(20, 20)));
        QVERIFY(menu);
        // at(2) is the third action, so the menu must hold at least three; making it active puts
        // the highlighted state in the picture.
        menu->setActiveAction(menu->actions().at(2));
        test::settleForShot(menu, 50);
        const QImage menuImage = menu->grab().toImage();
        const QString menuFile = galleryDir() + QStringLiteral("/popup-menu-%1.png").arg(look);
        QVERIFY(test::savePng(menuImage, menuFile));
        QVERIFY2(hasContent(menuImage), qPrintable(menuFile));
        menu->close();

        Notices::show(QStringLiteral("Название скопировано"), NoticeAction{QStringLiteral("Отменить"), [] {}});
        test::settleForShot(&host, 50);
        const QImage noticeImage = host.grab().toImage();
        const QString noticeFile = galleryDir() + QStringLiteral("/popup-notice-%1.png").arg(look);
        QVERIFY(test::savePng(noticeImage, noticeFile));
        QVERIFY2(hasContent(noticeImage), qPrintable(noticeFile));
        Notices::hide();
        // The host is a local widget, so it is unregistered before it goes out of scope.
        OverlayHost::set(nullptr);
        holder<OutdoorMode>().set(false);
    }
};

QUANDREL_TEST(GalleryPopupsTest);
#include "tst_gallery_popups.moc"
