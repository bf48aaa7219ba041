// The business report's sections over the demo's 30-day report, whole (the window is as tall as
// the report), in the light and dark looks, at 1280 and 420 px, in Russian and English; saved
// under the build folder as gallery/report-pieces-business-<language>-<look>-<width>.png.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "screens/analytics/business_screen.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"
#include "widgets/kit/pull_refresh_scroll.h"

using namespace quandrel;

class GalleryReportPiecesBusinessTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"ru", "en"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        qputenv("TZ", "UTC");
    }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void pieces_data() { test::galleryRows(grid()); }
    void pieces() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        AppLocalizations::setCurrentLanguage(page);
        auto* screen = new BusinessScreen(gallery.scope.context());
        QTRY_VERIFY(screen->report() && !screen->loading());
        QCOMPARE(screen->report()->calendar.size(), std::size_t(30));
        PageGlass glass(screen);
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // As tall as the report, so every section is in the picture.
        auto* list = screen->findChild<QWidget*>(QStringLiteral("biz-list"));
        QVERIFY(list);
        QTRY_VERIFY(list->width() > 0);
        const int needed = list->heightForWidth(list->width()) > 0 ? list->heightForWidth(list->width())
                                                                    : list->sizeHint().height();
        glass.resize(width, std::max(900, needed + glass.height() - screen->scroll()->viewport()->height() + 8));
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(screen->twoColumns(), width >= 1000);
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() +
                          QStringLiteral("/report-pieces-business-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryReportPiecesBusinessTest);
#include "tst_gallery_report_pieces_business.moc"
