// Builds the «Арбитраж» board over the demo's answers (served by the fake server) in the light and
// dark looks, in Russian and English, at 1280 (the table with the filter column), 1000 (the table),
// 760 (the cards), 560 (cards narrower than 560, their summary under the detail) and 420 px (the
// compact panels), and saves each as a PNG under the build folder
// (gallery/buy-board-*), with the opened first row scrolled into view beside each
// (gallery/buy-board-*-row), for people to look at.
#include <QtTest>

#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_view.h"
#include "test_registry.h"
#include "widgets/kit/lazy_rows.h"

#include <QScrollBar>

using namespace quandrel;

class GalleryBuyBoardTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void board_data() {
        test::GalleryGrid grid;
        grid.pages = {QStringLiteral("ru"), QStringLiteral("en")};
        grid.widths = {1280, 1000, 760, 560, 420};
        grid.pageColumn = "language";
        test::galleryRows(grid);
    }
    void board() {
        QFETCH(QString, language);
        QFETCH(QString, look);
        QFETCH(int, width);
        AppLocalizations::setCurrentLanguage(language);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette ground = page.palette();
        ground.setColor(QPalette::Window, AppTheme::current().role(AppTheme::current().scaffold));
        page.setPalette(ground);
        auto* screen = new BuyingOpportunitiesScreen(gallery.scope.context(), &page);
        page.resize(width, 1000);
        screen->resize(width, 1000);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->bodyKind() == BuyBodyKind::list, 10000);
        QTRY_VERIFY(screen->state().fields().forecast.has_value());
        // the first row opened, to show its detail once the part of it near the view is made
        // and the row has taken its height
        const QString first = screen->shownRows().front().marketHashName;
        screen->state().toggleOpen(first);
        LazyRows* list = screen->rows();
        QVERIFY(list);
        const auto opened = [&] { return qobject_cast<BuyBoardRow*>(list->rowWidget(first)); };
        const auto settled = [&] {
            BuyBoardRow* row = opened();
            if (!row || !row->isOpened()) return false;
            const int viewH = list->scroll()->viewport()->height();
            const int bottom = list->rowTop(list->indexOf(first)) + row->height();
            const bool near = !row->detailPending() ||
                              bottom >= list->scroll()->verticalScrollBar()->value() + viewH + viewH / 3;
            const int wanted = row->hasHeightForWidth() ? row->heightForWidth(row->width()) : row->sizeHint().height();
            return near && row->height() >= wanted;
        };
        QTRY_VERIFY(settled());
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = page.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/buy-board-%1-%2-%3.png").arg(language, look).arg(width)));
        // The opened first row itself, scrolled to the top of the list.
        list->scroll()->verticalScrollBar()->setValue(list->rowTop(0));
        QTRY_VERIFY(settled());
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QVERIFY(test::savePng(page.grab().toImage(), 
            test::galleryDir() + QStringLiteral("/buy-board-%1-%2-%3-row.png").arg(language, look).arg(width)));
        // and its end, where the summary and the venue prices stand: the rest of the detail is
        // made as it comes near, so the view goes down with it
        QScrollBar* bar = list->scroll()->verticalScrollBar();
        for (int step = 0; step < 40 && opened() && opened()->detailPending(); ++step) {
            const int before = opened()->height();
            bar->setValue(std::min(bar->maximum(), list->rowTop(0) + before - list->scroll()->viewport()->height() / 2));
            QTRY_VERIFY(!opened() || opened()->height() > before || !opened()->detailPending());
        }
        bar->setValue(std::max(list->rowTop(0), list->rowTop(1) - list->scroll()->viewport()->height() + 120));
        QTRY_VERIFY(settled());
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QVERIFY(test::savePng(page.grab().toImage(), 
            test::galleryDir() + QStringLiteral("/buy-board-%1-%2-%3-row-end.png").arg(language, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryBuyBoardTest);
#include "tst_gallery_buy_board.moc"
