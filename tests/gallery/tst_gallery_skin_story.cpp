// Builds the sales chart graph and view, the skin history, the copies lists and the chart sheet
// with the demo's answers (served on loopback) in the light and dark looks, wide and narrow, and
// saves each page as a PNG under the build folder (gallery/), for people to look at.
#include <QtTest>
#include <QScrollArea>
#include <QVBoxLayout>

#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/paced_animation.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/skin_story/sales_chart_graph.h"
#include "widgets/skin_story/sales_chart_sheet.h"
#include "widgets/skin_story/sales_chart_view.h"
#include "widgets/skin_story/skin_copies.h"
#include "widgets/skin_story/skin_dive.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kStorySkin = QStringLiteral("AK-47 | Redline (Field-Tested)");

// The demo's answer for a request: by path and query as sent, else by path alone.
Reply storyDemoReply(const RecordedRequest& r) {
    const Json& answers = demoAnswers();
    QString query;
    // Rebuilds the query as plain text, with ? before the first pair and & before the rest, in the
    // order the request holds them. The result has to equal a key of the demo answers exactly,
    // such as one ending in &period=day.
    for (const auto& [k, v] : r.query) query += (query.isEmpty() ? QStringLiteral("?") : QStringLiteral("&")) + k + "=" + v;
    const std::string full = QString(QStringLiteral("GET ") + r.path + query).toStdString();
    const std::string base = QString(QStringLiteral("GET ") + r.path).toStdString();
    // The exact key must be tried first. The day and month charts differ from the week chart only
    // by their query, so looking up the bare path first would answer every period with the week.
    if (answers.contains(full)) return Reply::json(answers.at(full));
    if (answers.contains(base)) return Reply::json(answers.at(base));
    // Reached only when the demo has no answer for this path; an empty list lets the view finish
    // loading without any rounds.
    if (r.path == QLatin1String("/accounts/trade-rounds")) return Reply::json(Json{{"days", 365}, {"rounds", Json::array()}});
    return Reply::empty(404);
}

std::shared_ptr<const SalesChart> demoChart(const char* period) {
    const Json& a = demoAnswers();
    // The week chart is stored under the bare path and the other periods under a full query, so
    // "day" gives a key ending in "&period=day". The key is read with at(), so it must exist in
    // the demo answers.
    const std::string key = std::string("GET /items/sales-chart") +
                            (std::string(period) == "week" ? "" : "?marketHashName=" + kStorySkin.toStdString() + "&period=" + period);
    return std::make_shared<const SalesChart>(SalesChart::fromJson(a.at(key)));
}

QWidget* graphsPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(14);
    l->addWidget(new SalesChartGraph(demoChart("day"), 150));
    l->addWidget(new SalesChartGraph(demoChart("week"), 150));
    auto* month = new SalesChartGraph(demoChart("month"), 150);
    // The name lets pages() find this graph among the three and send it a mouse move.
    month->setObjectName(QStringLiteral("gallery-month"));
    l->addWidget(month);
    l->addStretch();
    return page;
}

// The inner widget follows the viewport's width and scrolls only when it is too tall. The scroll
// area takes ownership of it.
QWidget* scrolled(QWidget* inner) {
    auto* s = new QScrollArea;
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidget(inner);
    return s;
}

QWidget* copiesPage(const AppContext& ctx) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(14);
    l->addWidget(new SkinCopiesList(ctx, kStorySkin));
    l->addWidget(new InlineCopiesExpansion(ctx, "acc-7f3a-main", kStorySkin, {}, 2));
    l->addWidget(new AccountMissedLine(QStringLiteral(
        "За неделю упущено 3 продажи — около 3 180 ₽: цена Desert Eagle | Printstream стояла выше конкурента почти двое суток")));
    l->addStretch();
    return page;
}

}  // namespace

class GallerySkinStoryTest final : public QObject {
    Q_OBJECT
    RestFixture _rest;

private Q_SLOTS:
    // These settings hold for all rows. Reduced motion matters for the pictures, since a running
    // animation could be caught halfway by the grab.
    void initTestCase() {
        useBundledFontsOnly();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        RestFixture::prepareOnce();
        PacedAnimation::setMotionReduced(true);
    }

    void pages_data() { galleryRows({.pages = {"graphs", "view", "dive", "copies", "sheet"}}); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        ScopeFixture f;
        // The order matters: a fresh server, then its answers, then its address and the sign-in,
        // all before any view is built, because a view may send its first request as soon as it
        // exists.
        _rest.fresh();
        _rest.server->setFallback(storyDemoReply);
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        signInAs(QStringLiteral("u1"));
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QWidget frame;
        theme.applyTo(&frame);
        auto* l = new QVBoxLayout(&frame);
        l->setContentsMargins(0, 0, 0, 0);
        const AppContext ctx = f.context();
        // The sheet page has no branch here: its frame stays empty until the sheet is opened over
        // it, further down.
        if (page == QLatin1String("graphs")) l->addWidget(graphsPage());
        else if (page == QLatin1String("view")) l->addWidget(new SalesChartView(ctx, kStorySkin));
        else if (page == QLatin1String("dive")) l->addWidget(scrolled(new SkinDiveView(ctx, kStorySkin, std::nullopt)));
        else if (page == QLatin1String("copies")) l->addWidget(copiesPage(ctx));
        frame.resize(width, 720);
        // Must be set before the sheet is launched, as the sheet opens over this frame. The frame
        // is a local, so the host is cleared again before the row ends.
        OverlayHost::set(&frame);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        if (page == QLatin1String("sheet")) launch(openSalesChartSheet(&frame, ctx, kStorySkin));
        if (page == QLatin1String("graphs")) {
            // a cursor on the month chart shows its tooltip
            auto* month = frame.findChild<SalesChartGraph*>("gallery-month");
            // The point is 60% across, x = 768 at a width of 1280 and 252 at 420, with no button
            // pressed, so it counts as hovering. Sending the event directly keeps the real pointer
            // out of it.
            QMouseEvent move(QEvent::MouseMove, QPointF(width * 0.6, 60), month->mapToGlobal(QPointF(width * 0.6, 60)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(month, &move);
        }
        // The graphs page is built with its charts already loaded and the copies page has none, so
        // neither has to wait. The others fetch theirs from the server, and QTRY_VERIFY keeps the
        // event loop running until the graph appears or time runs out.
        if (page != QLatin1String("graphs") && page != QLatin1String("copies"))
            QTRY_VERIFY(frame.findChild<SalesChartGraph*>());
        test::settleForShot(&frame, 100);
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/skin-story-%1-%2-%3.png").arg(page, look).arg(width);
        // The picture is written before its content is checked, so a blank one can still be
        // opened.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        OverlayHost::set(nullptr);
        _rest.done();
    }
};

QUANDREL_TEST(GallerySkinStoryTest);
#include "tst_gallery_skin_story.moc"
