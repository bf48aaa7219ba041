// Builds the deals object's pieces over the demo's buy recommendations (served by the fake
// server): the opened row of the demo's richest deal, the filters sheet and the venues alone, in
// the light and dark looks at 1280 and 420 px, saved under the build folder
// (gallery/objects-deals-opened-*, gallery/objects-deals-filters-*, gallery/objects-deals-venues-*).
#include <QVBoxLayout>
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/deals/deal_opened.h"
#include "platform/state_scope.h"
#include "widgets/insights/customer_lines.h"
#include "objects/deals/deals_filters.h"
#include "objects/deals/deals_object.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryDealsPiecesTest final : public QObject {
    Q_OBJECT

    enum class Piece { opened, filters, venues };

    void shoot(const QString& name, const QString& look, int width, Piece piece) {
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        DealsObjectState state{DealsObject{}};
        QVERIFY(test::settle(state.load(true)).ok());
        QVERIFY(state.result && !state.result->recommendations.isEmpty());

        test::ObjectGalleryPage shown(width);
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        shown.show(holder);
        DealsDraft draft = DealsDraft::of(state);
        if (piece == Piece::opened) {
            const auto& all = state.result->recommendations;
            const BuyRecommendation* richest = &all.first();
            for (const auto& r : all)
                if (r.venues.size() > richest->venues.size()) richest = &r;
            column->addWidget(dealOpenedRow(state, *richest, width >= 720, holder));
            // The "not bought" line reads its reasons from the server: the picture waits for them.
            const BuyRowAnswers& answers = StateScope::current().get<BuyRowAnswers>();
            QTRY_VERIFY(answers.ready() || answers.unavailable());
        } else {
            column->addWidget(dealsFiltersBody(state, draft, piece == Piece::venues));
        }
        QCoreApplication::processEvents();
        QVERIFY(shown.save(name, look, width));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void opened_data() { test::galleryRows({}); }
    void opened() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("deals-opened"), look, width, Piece::opened);
    }
    void filters_data() { test::galleryRows({}); }
    void filters() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("deals-filters"), look, width, Piece::filters);
    }
    void venues_data() { test::galleryRows({}); }
    void venues() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("deals-venues"), look, width, Piece::venues);
    }
};

QUANDREL_TEST(GalleryDealsPiecesTest);
#include "tst_gallery_deals_pieces.moc"
