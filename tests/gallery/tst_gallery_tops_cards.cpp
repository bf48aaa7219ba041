// The market-wide cards as the conversation shows them, finished from the demo's answers: top
// skins, movers, sites, a price history with its chart, a deal explanation and a preference
// sentence the demo refuses; light and dark at 1280 and 420 px. Saved as PNGs under gallery/.
#include <QVBoxLayout>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "shell/cards/chart_view.h"
#include "shell/answers/market/deal_explain.h"
#include "shell/answers/market/market_cards.h"
#include "shell/answers/market/price_history.h"
#include "shell/answers/account/buying_preferences.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// A card with a later step is still waiting for data; this runs that step to its end and returns
// the finished card. Others come back unchanged. QVERIFY can't be used in a function that returns
// a value, so a failure stops the whole test program.
IntentAnswer finishedTops(const IntentAnswer& waiting) {
    if (!waiting.later) return waiting;
    auto out = test::settle(waiting.later());
    if (!out.ok()) qFatal("a gallery card failed to finish");
    return *out.value;
}

// Takes the first two recommendations in the demo's order, or fewer if the answer holds fewer.
QList<BuyRecommendation> demoDeals() {
    QList<BuyRecommendation> out;
    const Json& recs = test::demoAnswers().at("GET /items/buy-recommendations").at("recommendations");
    for (const Json& r : recs) {
        if (out.size() == 2) break;
        out << BuyRecommendation::fromJson(r);
    }
    return out;
}

SkinMatch gallerySkin(const char* weapon, const char* finish) {
    SkinMatch m;
    m.weapon = QString::fromUtf8(weapon);
    m.finish = QString::fromUtf8(finish);
    m.wear = QStringLiteral("Field-Tested");
    return m;
}

// The history cards' charts as the card draws them: the title, the change and the chart line.
QWidget* historyChartsPage(ShellLive& live) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    // The cards are finished before any widget is made, because the widgets are built from the
    // lines of the finished card.
    const QList<IntentAnswer> cards{
        finishedTops(historyCard(gallerySkin("AK-47", "Redline"), QStringLiteral("за 3 месяца"), live)),
        finishedTops(historyCard(gallerySkin("AWP", "Asiimov"), QStringLiteral("за неделю"), live))};
    for (const IntentAnswer& card : cards) {
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(8);
        l->addWidget(new KitSectionHeader(card.title));
        // Only chart and gain lines become widgets; lines of other kinds are left out of this
        // page.
        for (const AnswerLine& line : card.lines) {
            if (const auto* chart = std::get_if<ChartLine>(&line)) l->addWidget(new AnswerChart(*chart));
            else if (std::holds_alternative<GainLine>(line)) l->addWidget(new KitSectionHeader(lineText(line)));
        }
        column->addWidget(new KitPanel(body));
    }
    // Takes up the spare height, so the panels keep to the top instead of stretching.
    column->addStretch(1);
    return page;
}

// Picks the cards for one page. The last return serves the sites page and would also catch an
// unknown name; the chart page never comes here, since cards() builds it from historyChartsPage().
QList<IntentAnswer> topsCards(ShellLive& live, const QString& which) {
    if (which == QLatin1String("tops"))
        return {finishedTops(topSkinsCard(QStringLiteral("самые прибыльные скины"), live)),
                finishedTops(moversCard(QStringLiteral("изменения цен на рынке"), live))};
    if (which == QLatin1String("history")) {
        SkinMatch redline;
        redline.weapon = QStringLiteral("AK-47");
        redline.finish = QStringLiteral("Redline");
        // Makes a second match with a wear and leaves redline without one, so the two history
        // cards below differ in that.
        SkinMatch worn = redline.withWear(QStringLiteral("Field-Tested"));
        return {finishedTops(historyCard(worn, QStringLiteral("как менялась цена за месяц"), live)),
                historyCard(redline, QStringLiteral("история цен редлайн"), live)};
    }
    if (which == QLatin1String("deals")) {
        const QList<BuyRecommendation> deals = demoDeals();
        QList<int> copies;
        // One number of copies per deal, in the same order: 1 for the first and 2 for the second.
        // Building it from the deals keeps both lists the same length.
        for (qsizetype i = 0; i < deals.size(); ++i) copies << int(i + 1);
        return {explainDeals(deals, QStringLiteral("Как «Лучшее» в «Арбитраже»"), copies,
                             {{QStringLiteral("AK-47 | Redline"), QStringLiteral("cl")}})};
    }
    return {sitesCard(QStringLiteral("ссылка на lis-skins")),
            finishedTops(preferencesCard(QStringLiteral("запомни: беру только ножи, бюджет 30к"), live))};
}
}  // namespace

// Shows answer cards inside the real conversation view, and the history charts on a page of their
// own. Cards are made and finished against a demo client first, then put into an OracleThread that
// an OracleView draws, so the pictures don't depend on when an answer arrives.
class GalleryTopsCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() {
        // The page column is renamed to "which", the name cards() fetches. Five pages, two looks
        // and two widths make 20 rows.
        test::galleryRows({.pages = {"tops", "history", "chart", "deals", "sites"}, .pageColumn = "which"});
    }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto client = test::demoClient(QStringLiteral("https://127.0.0.1:9"));
        ShellLive live(client, [client] { return client; });

        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        // The view is given pointers to the thread and to live, so both are declared before it and
        // are destroyed after it.
        OracleThread thread;
        std::unique_ptr<QWidget> view;
        if (which == QLatin1String("chart")) {
            view.reset(historyChartsPage(live));
        } else {
            for (const IntentAnswer& card : topsCards(live, which)) thread.append(OracleEntry::answer(card));
            view = std::make_unique<OracleView>(&live, QList<ShellApp>{}, &thread, std::nullopt,
                                                OracleView::Actions{});
        }
        theme.applyTo(view.get());
        // The grab covers just the widget's own size, so a card below this height would be missing
        // from the picture. The conversation therefore gets far more height than the two charts.
        view->resize(width, which == QLatin1String("chart") ? 520 : 1800);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        test::settleForShot(view.get(), 100);
        const QImage img = view->grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/tops-cards-%1-%2-%3.png").arg(which, look).arg(width);
        // Saved before it is checked, so a blank result can still be opened from the path in the
        // failure message.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
    }
};

QUANDREL_TEST(GalleryTopsCardsTest);
#include "tst_gallery_tops_cards.moc"
