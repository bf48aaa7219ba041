// The money-insight panels and the operators' panels with the demo's answers, in the light and
// dark looks at a wide and a narrow window, saved as PNGs under the build folder (gallery/) for
// people to look at.
#include <QtTest>
#include <QScrollArea>
#include <QVBoxLayout>

#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "widgets/operator/operator_loaders.h"
#include "panel_fixture.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "shell/core/page_registry.h"
#include "sign_in.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "widgets/insights/account_pnl_panel.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/insights/loss_causes_panel.h"
#include "widgets/insights/market_intel_cards.h"
#include "widgets/insights/stuck_stock_panel.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/operator/challenger_shadow_panel.h"
#include "widgets/operator/heartbeat_line.h"
#include "widgets/operator/investor_showcase_tile.h"
#include "widgets/operator/win_back_panel.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// `at()` throws when the demo has no answer under the key, so a renamed route stops the test
// instead of giving a panel empty data.
const Json& demo(const char* key) { return demoAnswers().at(key); }
// A fixed clock, handed as a function to the showcase tile and the win-back panel, so that what
// they work out from the current time stays the same from run to run.
QDateTime galleryNow() { return QDateTime(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc()); }
}  // namespace

// QObject has to stay the first base, as moc requires. For each row init() signs in and registers
// the server's answers, the test applies the look, builds its widgets and hands them to picture(),
// and cleanup() signs out again.
class GalleryInsightPanelsTest final : public QObject, SignedInPanels {
    Q_OBJECT

    // Lays the column on the glow background at the width, lets it settle and saves it.
    // The look is applied before the views are made, as the app's root does.
    void applyLook(const QString& look) {
        // The probe is there because applyTo() takes a widget, and it is gone when this returns.
        // picture() therefore applies the theme again to the window it really shows. A look other
        // than "light" gives the dark theme.
        QWidget probe;
        (look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark()).applyTo(&probe);
    }
    // Shows the column, polls `ready` until it holds or the wait times out, and only then measures
    // and grabs, since data that arrives late changes the height. A failed check returns from
    // picture() alone, so the caller goes on with its next line.
    void picture(QWidget* column, const QString& look, int width, const QString& stem, std::function<bool()> ready) {
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QWidget host;
        theme.applyTo(&host);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes the background a child of `host`, which is destroyed at the end of this
        // function, so callers must not use their page afterwards.
        layout->addWidget(new GlowBackground(column));
        host.resize(width, 900);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(QTest::qWaitFor(ready));
        test::settleForShot(&host, 80);
        // Wrapped lines need their height at this width, not the one of the size hint.
        const int tall = column->hasHeightForWidth() ? column->heightForWidth(width) : column->sizeHint().height();
        // The window only ever grows: a column 2600 high gives a window of 2600, while one of 700
        // keeps the 900. The new size needs a second settling before the grab.
        host.resize(width, std::max(900, tall));
        test::settleForShot(&host, 80);
        const QImage image = host.grab().toImage();
        const QString name = galleryDir() + QStringLiteral("/%1-%2-%3.png").arg(stem, look).arg(width);
        QVERIFY(test::savePng(image, name));
        // Checked after the saving, so that an empty picture is still on disk under the path that
        // the message gives.
        QVERIFY2(hasContent(image), qPrintable(name));
    }

    // Returns the page and, through `out`, its layout, so that a test can fill it. The page has no
    // parent until picture() puts it in a window.
    QWidget* column(QVBoxLayout** out) {
        auto* page = new QWidget;
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(16, 16, 16, 16);
        col->setSpacing(18);
        *out = col;
        return page;
    }

private Q_SLOTS:
    void initTestCase() {
        prepareOnce();
        KitStyle::install();
    }
    void init() {
        signedInStart(true);
        for (const char* key : {"GET /accounts/pnl-by-account", "GET /accounts/loss-causes", "GET /admin/win-back",
                                "GET /admin/heartbeats", "GET /admin/challenger/shadow", "GET /items/buy-row-answers"}) {
            // Cuts off "GET " with its space: "GET /admin/heartbeats" becomes "/admin/heartbeats".
            // The whole key still finds the answer in the demo. A key with a longer verb would
            // leave a wrong path here.
            const QString k = QString::fromLatin1(key);
            _rest.server->answerJson("GET", k.mid(4), demo(key));
        }
    }
    void cleanup() { signedInStop(); }

    void insights_data() { galleryRows({}); }
    void insights() {
        QFETCH(QString, look);
        QFETCH(int, width);
        applyLook(look);
        QVBoxLayout* col = nullptr;
        QWidget* page = column(&col);
        auto* pnl = new AccountPnlPanel(_f->context());
        col->addWidget(pnl);
        auto* losses = new LossCausesPanel(_f->context(), 30);
        col->addWidget(losses);
        auto* stuck = new StuckStockPanel(_f->context(), StuckStockReport::fromJson(demo("GET /sell-channels/stuck-stock")));
        col->addWidget(stuck);
        // One parsed plan feeds the forecast, the idle capital and a row for each stockout and
        // gap, so an empty list in the demo simply adds no rows.
        const CapitalPlan plan = CapitalPlan::fromJson(demo("GET /accounts/capital"));
        col->addWidget(new ElasticityCard(ElasticityReport::fromJson(demo("GET /accounts/elasticity"))));
        col->addWidget(new ForecastCard(plan));
        for (const StockoutRisk& r : plan.stockouts) col->addWidget(new StockoutRow(r, plan.currency));
        for (const StockGap& g : plan.gaps) col->addWidget(new StockGapRow(g, plan.currency));
        col->addWidget(new IdleCapitalCard(plan.idle));
        col->addWidget(new DecisionsCard(DecisionReport::fromJson(demo("GET /accounts/decisions"))));
        col->addWidget(new BuyRowAnswerLine(_f->context(), QStringLiteral("AWP | Asiimov (Field-Tested)")));
        col->addWidget(new MonthRatingLine(_f->context(), QStringLiteral("2026-11"), Json{{"verdict", "bad"}, {"reason", "late"}},
                                           {{"numbers_wrong", "Цифры не сходятся"}, {"late", "Пришёл поздно"}}));
        col->addStretch(1);
        // Done before picture(), because the toggle may change the column's height and that is
        // measured there. The button is found by its object name, which has to match the one the
        // panel sets.
        stuck->findChild<KitButton*>("stuck-stock-toggle")->click();
        // The lambda holds references to locals of this test, which is fine because picture()
        // calls it only before returning.
        picture(page, look, width, QStringLiteral("insights"), [&] {
            return pnl->rows().has_value() && !losses->loading() && _f->context().get<BuyRowAnswers>().ready();
        });
    }

    // The sections' pages as the demo shows them, its answers read through the demo server.
    void demoPages_data() {
        GalleryGrid grid;
        grid.pages = {QStringLiteral("sales"), QStringLiteral("performance"), QStringLiteral("portfolio")};
        galleryRows(grid);
    }
    void demoPages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        applyLook(look);
        // The transport has to be in place before the sign-in on the next line. init() has already
        // signed in without it.
        DemoTransportSlot::install(DemoServer::fromJson(demoFile()));
        signInAs(QStringLiteral("demo-7f3a"));  // the client is made again, on the demo's transport
        QWidget* view = buildSectionPage(page, _f->context());
        QVERIFY(view);
        // There is no condition to wait for here, so the pages have only the window's exposure and
        // the two settlings in picture() to get their answers in.
        picture(view, look, width, QStringLiteral("insight-hosts-") + page, [] { return true; });
        DemoTransportSlot::clear();
    }

    void operators_data() { galleryRows({}); }
    void operators() {
        QFETCH(QString, look);
        QFETCH(int, width);
        applyLook(look);
        QVBoxLayout* col = nullptr;
        QWidget* page = column(&col);
        // The operators' panels get their loaders as plain functions instead of the context.
        auto* pulse = new HeartbeatLine(loadHeartbeats);
        col->addWidget(pulse);
        auto* shadow = new ChallengerShadowPanel(loadShadow);
        col->addWidget(shadow);
        col->addWidget(new InvestorShowcaseTile(_f->context(), galleryNow));
        auto* winBack = new WinBackPanel(loadWinBack, sendWinBack, galleryNow);
        col->addWidget(winBack);
        col->addStretch(1);
        // Toggled before the picture, whose condition then waits until the panel is no longer
        // busy.
        shadow->toggle();
        picture(page, look, width, QStringLiteral("operator"),
                [&] { return pulse->report() && winBack->report() && !shadow->busy(); });
    }
};

QUANDREL_TEST(GalleryInsightPanelsTest);
#include "tst_gallery_insight_panels.moc"
