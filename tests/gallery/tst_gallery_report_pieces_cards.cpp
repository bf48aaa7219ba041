// The quiet-losses overview and the performance page with their cards over the demo's answers,
// and a column of the cards' rarer states (every verdict, each advice, warnings, a 25-hour list),
// in the light and dark looks, at 1280 and 420 px, in Russian and English; saved under the build
// folder as gallery/report-pieces-<page>-<look>-<width>.png for people to look at.
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "demo_answers.h"
#include "object_gallery.h"
#include "screens/analytics/overview_cards.h"
#include "screens/analytics/performance_cards.h"
#include "screens/analytics/performance_screen.h"
#include "screens/analytics/quiet_losses_screen.h"
#include "test_registry.h"
#include "theme/metrics.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

namespace {

// Pictures two kinds of page: real screens loaded from the demo's answers, and plain columns of
// cards filled by hand with states the demo lacks. The state builders make the data, turn it into
// cards and stack them here in the given order, with a stretch at the end so spare height does not
// pull them apart. The test then stands either kind on the glass, lays it out once to learn its
// height at that width, resizes to fit and grabs it.
QWidget* gpcColumn(const std::vector<QWidget*>& cards) {
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(inset::page);
    col->setSpacing(space::ml);
    for (QWidget* c : cards) col->addWidget(c);
    col->addStretch(1);
    return body;
}

// The overview's cards in the states the demo does not show.
QWidget* gpcOverviewStates() {
    // Starting from the demo's overview keeps the fields not touched below filled in, so only the
    // chosen ones change state.
    Overview o = Overview::fromJson(test::demoAnswers().at("GET /accounts/overview"));
    o.profitPerWeekMinor = -48200;
    o.weekEstimatedCostCount = 0;
    // With no estimated costs and as many costed sales as sales, the week counts as fully costed.
    o.weekCostedCount = o.weekSoldCount;
    o.stockoutLossShare = 0.34;
    o.holdAccountsCovered = o.holdAccountsTotal;
    // Clears the optional value, so the card is drawn with no frozen weekly cost at all, which is
    // not the same as a cost of zero.
    o.frozenWeeklyCostMinor.reset();
    o.scheduleIsQuiet = false;
    o.blindPricingShare = 0.56;
    o.staleReferenceSources = QStringList{QStringLiteral("steam"), QStringLiteral("csfloat")};
    CrossMarketRow under;
    under.marketHashName = QStringLiteral("USP-S | Kill Confirmed (Field-Tested)");
    under.copies = 2;
    under.ourAsk = 517000;
    under.gapToBest = -0.037;
    // Only the name and three counts are set; the other fields keep their defaults, which gives
    // the row its barest form.
    PushedOutSkin bare;
    bare.marketHashName = QStringLiteral("AK-47 | Vulcan (Field-Tested)");
    bare.ourStock = 6;
    bare.cheaperRivals = 4;
    bare.bookSize = 57;
    return gpcColumn({overviewEarningCard(o), overviewMoneyRow(o), overviewFrozenCard(o),
                      overviewSectionTitle(QStringLiteral("Что делал бот")), overviewBehaviourCard(o),
                      overviewPushedOutRow(bare, o.currency, {}), overviewCrossMarketRow(under, o.currency, {})});
}

// Fills only what the sample skins share. Profit, margin, stock days and the buy offer stay at
// their defaults, so a caller sets just the values its state should show and the rest test how a
// row copes without them.
SkinPerformance gpcSkin(const char* name, const char* verdict) {
    SkinPerformance s;
    s.marketHashName = QString::fromUtf8(name);
    s.sales = 4;
    s.salesPerWeek = 1.4;
    s.listed = 3;
    s.verdict = QString::fromLatin1(verdict);
    return s;
}

// The performance cards in the states the demo does not show.
QWidget* gpcPerformanceStates(const AppContext& context) {
    PerformanceSummary sum;
    sum.totalProfitPerWeek = -12300;
    sum.skinsEarning = 3;
    sum.buyMore = 1;
    sum.skinsDead = 4;
    // A loss with an estimated cost. Its -12300 equals the summary's weekly total above, so the
    // card and its listed skin agree.
    SkinPerformance lost = gpcSkin("Glove Case", "reduce");
    lost.profitPerWeek = -12300;
    lost.costEstimated = true;
    // No profit is set, so this row and its line in the summary show a skin whose profit is not
    // known.
    SkinPerformance unknown = gpcSkin("Sticker | Crown (Foil)", "hold");
    unknown.sales = 3;
    auto* summary = new SummaryCard(sum, 7, {lost, unknown});

    SkinPerformance worth = gpcSkin("M4A1-S | Printstream (Field-Tested)", "hold");
    worth.profitPerWeek = 41000;
    worth.netMarginPct = 11.2;
    worth.daysOfStock = 9.4;
    worth.marketSalesPerWeek = 18;
    // The offer has a price, a venue and a ceiling but no percentage, as its name says, so the row
    // must do without one.
    BuyNow noPercent;
    noPercent.saleMinor = 1450000;
    noPercent.bestVenue = QStringLiteral("tradeit");
    noPercent.lisCeilingMinor = 1320000;
    noPercent.worthBuying = true;
    worth.buyNow = noPercent;
    // Carries the same name as the skin it is paired with, and a maximum price of 1300000, below
    // the 1320000 ceiling in the offer.
    RestockSuggestion ceilingless;
    ceilingless.marketHashName = worth.marketHashName;
    ceilingless.maxBuyPrice = 1300000;

    // Has a margin but no weekly profit, and a suggestion without any buy offer.
    SkinPerformance fresh = gpcSkin("Kilowatt Case", "hold");
    fresh.netMarginPct = 6.4;
    RestockSuggestion freshSuggestion;
    freshSuggestion.marketHashName = fresh.marketHashName;
    freshSuggestion.maxBuyPrice = 3400;

    SkinPerformance stop = gpcSkin("USP-S | Kill Confirmed (Field-Tested)", "stop");
    stop.profitPerWeek = -8700;
    stop.netMarginPct = -7.2;

    PricingPower strong;
    strong.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    strong.matchedSales = 9;
    strong.medianPremiumPct = 0.51;
    strong.aboveMarketShare = 0.56;
    // A copy of the strong row with only the name and the median changed, 0.5 against 0.51. Sales
    // and share stay equal, so any other difference between the two rows comes from that small
    // step in the median.
    PricingPower weak = strong;
    weak.marketHashName = QStringLiteral("AWP | Asiimov (Field-Tested)");
    weak.medianPremiumPct = 0.5;

    // Twenty-five entries, indexes 0 to 24, one more than the hours of a normal day. All are 2
    // except a peak of 9 at index 14 and a negative value at index 3, so the histogram is drawn
    // with a long list and a bar below zero.
    std::vector<qint64> hours(25, 2);
    hours[14] = 9;
    hours[3] = -4;
    return gpcColumn({summary, new PerformanceSkinRow(context, worth, ceilingless),
                      new PerformanceSkinRow(context, fresh, freshSuggestion), new PerformanceSkinRow(context, lost, std::nullopt),
                      new PerformanceSkinRow(context, unknown, std::nullopt), new PerformanceSkinRow(context, stop, std::nullopt),
                      new PricingPowerRow(context, strong), new PricingPowerRow(context, weak), new HourHistogram(hours)});
}

}  // namespace

class GalleryReportPiecesCardsTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        // The overview states have only a Russian row; their section title is a fixed Russian
        // string.
        g.pages = {"overview-ru", "overview-en", "overview-states-ru", "performance-ru", "performance-en",
                   "performance-states-ru", "performance-states-en"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        // Set before any screen exists, so times shown as local follow UTC and not the zone of the
        // machine.
        qputenv("TZ", "UTC");
    }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void pages_data() { test::galleryRows(grid()); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        // The language is set before the widgets are built, so text they take in their
        // constructors is already in it.
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        const AppContext context = gallery.scope.context();
        QWidget* screen = nullptr;
        // Stays empty for the hand-made columns, where the widget itself is the body to measure.
        QString bodyName;
        // Both "states" prefixes are tested before the plain "overview", because
        // "overview-states-ru" would match that one too.
        if (page.startsWith(QLatin1String("overview-states"))) {
            screen = gpcOverviewStates();
        } else if (page.startsWith(QLatin1String("performance-states"))) {
            screen = gpcPerformanceStates(context);
        } else if (page.startsWith(QLatin1String("overview"))) {
            auto* s = new OverviewScreen(context);
            screen = s;
            bodyName = QStringLiteral("overview-body");
            QTRY_VERIFY(s->loadsDone() >= 1);
        } else {
            auto* s = new PerformanceScreen(context);
            screen = s;
            bodyName = QStringLiteral("perf-body");
            QTRY_VERIFY(!s->loading());
        }
        // On the glass pages stand on, tall enough for the whole page.
        PageGlass glass(screen);
        // A first size, only to give the body its real width; the height it needs at that width is
        // read after the layout has run.
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QWidget* body = bodyName.isEmpty() ? screen : glass.findChild<QWidget*>(bodyName);
        QVERIFY(body);
        const int bodyHeight = body->hasHeightForWidth() ? body->heightForWidth(body->width()) : body->sizeHint().height();
        // Named bodies get 80 px more for what surrounds them on the screen, and 6000 is the
        // limit: a body of 2000 px gives 2080 on a real screen and 2000 for a column, while 7000
        // gives 6000.
        glass.resize(width, std::min(6000, bodyHeight + (bodyName.isEmpty() ? 0 : 80)));
        // The new height posts fresh layout work, which has to be done before the grab.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/report-pieces-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryReportPiecesCardsTest);
#include "tst_gallery_report_pieces_cards.moc"
