// The skins board over the demo's board (served by the fake server) in the light and dark looks,
// in Russian and English, at 1280 (the table) and 420 px (the rows); filtered by a search, so the
// header's bulk panel shows; with two rarities chosen on the strip; and a skin's detail sheet
// over it. Saved under the build folder as gallery/skins-board-<page>-<look>-<width>.png for
// people to look at.
#include <QtTest>

#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "screens/skins/skin_board_rules.h"
#include "screens/skins/skin_detail_sheet.h"
#include "screens/skins/skins_screen.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

class GallerySkinsBoardTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void board_data() {
        test::GalleryGrid grid;
        grid.pages = {QStringLiteral("board-ru"), QStringLiteral("board-en"), QStringLiteral("filtered-ru"), QStringLiteral("chosen-en"),
                      QStringLiteral("sheet-ru"), QStringLiteral("sheet-en")};
        test::galleryRows(grid);
    }
    // A wide window: the table with every column.
    void wide_data() {
        test::GalleryGrid grid;
        grid.pages = {QStringLiteral("wide-ru"), QStringLiteral("wide-en")};
        grid.widths = {1480};
        test::galleryRows(grid);
    }
    void wide() { board(); }

    void board() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        setSkinsClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC); });
        auto* screen = new SkinsScreen(gallery.scope.context());
        PageGlass glass(screen);
        OverlayHost::set(&glass);
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        QTRY_VERIFY_WITH_TIMEOUT(screen->body() == SkinsScreen::Body::list, 10000);
        if (page.startsWith(QLatin1String("filtered"))) screen->setQuery(QStringLiteral("ak"));
        if (page.startsWith(QLatin1String("chosen"))) {
            SkinFilter chosen = SkinFilter::empty();
            chosen.rarities = {SkinRarity::covert, SkinRarity::classified};
            screen->setSkinFilter(chosen);
        }
        if (page.startsWith(QLatin1String("sheet"))) {
            const QList<SkinBoardRow> rows = screen->visibleRows();
            QVERIFY(!rows.isEmpty());
            launch(screen->openDetail(rows.front(), screen->board()->currency));
            QTRY_VERIFY(glass.findChild<SkinDetailSheet*>());
            QTRY_VERIFY(!glass.findChild<SkinDetailSheet*>()->diagnosing());
        }
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        OverlayHost::set(nullptr);
        setSkinsClock({});
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/skins-board-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GallerySkinsBoardTest);
#include "tst_gallery_skins_board.moc"
