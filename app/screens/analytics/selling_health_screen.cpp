/*
 * Turns the answers about selling health into five tabs that share one base. The base's rebuild
 * picks the view in a fixed order: failure, waiting, empty, then rows. Each tab supplies what to
 * fetch, when its answer counts as empty and which rows it has; emptyView and addRows read the
 * answer, so rebuild calls them only once one is there. Small builders make the labels, columns
 * and cards without a parent, and the layout they are put in takes them over. The benchmark
 * differs by fetching two answers and matching them by key.
 */
#include "screens/analytics/selling_health_screen.h"
#include "screens/analytics/report_labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/selling_health_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/health_screen_style.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_actions.h"

namespace quandrel {
namespace {

namespace sh = sellingHealthTexts;

QLabel* shIntro(const QString& text) {
    QLabel* l = toneLabel(text, tone::muted, textSize::small);
    l->setObjectName(QStringLiteral("health-intro"));
    return l;
}

// Stands last on a card whose dimension is marked protected, both among the strategies and in the
// benchmark.
QWidget* shDecoy() {
    QLabel* l = toneLabel(tx(sh::kDecoy), tone::yellow, textSize::small);
    l->setObjectName(QStringLiteral("health-decoy"));
    return l;
}

// The score, pace and margin lines of one side; the strategies add the policy count, the
// benchmark the sellers behind a platform figure.
QList<QWidget*> shBucketLines(const StrategyBucket& b) {
    // The lines come back without a parent, so the caller has to put them in a column, as both
    // column builders do.
    QList<QWidget*> lines;
    lines << reportInkLabel(b.label, textSize::body, QFont::DemiBold);
    // Tests whether a score is there, not its value: a score of 0 is shown and an absent one
    // leaves no gap. The margin below works the same way.
    if (b.score) {
        QLabel* score = toneLabel(tx(sh::kScore) + QString::number(*b.score), tone::cyan, textSize::note, QFont::Bold);
        score->setObjectName(QStringLiteral("health-score"));
        lines << score;
    }
    lines << toneLabel(tx(sh::kPerDay) + decimalText(b.salesPerPolicyPerDay, 2), tone::grey, textSize::note);
    if (b.avgMarginPercent)
        lines << toneLabel(tx(sh::kMargin) + decimalText(*b.avgMarginPercent, 1) + QStringLiteral("%"), tone::grey,
                           textSize::note);
    return lines;
}

QWidget* shStrategyColumn(const StrategyBucket& b) {
    QList<QWidget*> lines = shBucketLines(b);
    // The counts are plain numbers, so this line appears even when both are 0.
    lines << toneLabel(tx(sh::kPolicies) + QString::number(b.policyCount) + tx(sh::kSales) +
                           QString::number(b.salesCount),
                       tone::grey, textSize::note);
    QWidget* w = plainColumn(lines, style::healthScreen.lineGap);
    w->setObjectName(QStringLiteral("health-bucket"));
    return w;
}

QWidget* shBenchmarkColumn(const Text& heading, const std::optional<StrategyBucket>& b, const Text& missing) {
    QList<QWidget*> lines;
    // The heading comes first in either case, so a side without figures still says whose side it
    // is.
    lines << toneLabel(tx(heading), tone::muted, textSize::small, QFont::DemiBold);
    if (!b) {
        QLabel* none = toneLabel(tx(missing), tone::muted, textSize::small);
        none->setObjectName(QStringLiteral("health-missing"));
        lines << none;
    } else {
        lines << shBucketLines(*b);
        // Left out when the count is absent, as it may be for the user's own side.
        if (b->distinctUserCount)
            lines << toneLabel(tx(sh::kSellers) + QString::number(*b->distinctUserCount), tone::grey, textSize::note);
    }
    QWidget* w = plainColumn(lines, style::healthScreen.lineGap);
    w->setObjectName(QStringLiteral("health-bucket"));
    return w;
}

QWidget* shSides(const QList<QWidget*>& columns) {
    auto* w = new QWidget;
    auto* row = flushRow(w, style::healthScreen.sideGap);
    // Equal stretch gives the columns equal widths; a single column takes the whole row.
    for (QWidget* c : columns) row->addWidget(c, 1, Qt::AlignTop);
    return w;
}

QWidget* shCard(QWidget* body, const QString& name) {
    auto* panel = new KitPanel(body);
    panel->setObjectName(name);
    return panel;
}

// A list row of a skin: an icon, the skin's name with its subtitle, a trailing text.
QWidget* shSkinRow(const AppContext& context, const QString& icon, const QString& name, const QString& subtitle,
                   const QString& trailing, QRgb trailingTone, int trailingWeight) {
    auto* w = new QWidget;
    auto* row = flushRow(w, space::m);
    row->addWidget(new IconView(icon, style::healthScreen.rowIcon, AppTheme::current().shown(tone::yellow)), 0,
                   Qt::AlignTop);
    SkinNameOptions options;
    // A long skin name is held to two lines, which keeps the rows of a list close in height.
    options.lineLimit = 2;
    auto* title = new CopyableSkinName(context, name, options);
    QLabel* sub = toneLabel(subtitle, tone::muted, textSize::small);
    sub->setObjectName(QStringLiteral("health-subtitle"));
    // This column takes the spare width, which holds the trailing text at the right edge.
    row->addWidget(plainColumn({title, sub}, style::healthScreen.lineGap), 1);
    // With no trailing text no label is made, and the name gets the full width.
    if (!trailing.isEmpty()) {
        QLabel* end = toneLabel(trailing, trailingTone, textSize::note, trailingWeight);
        // Kept in one line, so the narrowing falls on the name, which may wrap.
        end->setWordWrap(false);
        end->setObjectName(QStringLiteral("health-trailing"));
        row->addWidget(end, 0, Qt::AlignVCenter);
    }
    return w;
}

}  // namespace

// The cases follow the order of the titles in SellingHealthScreen::nameTabs. The default covers
// index 4 and anything outside the range, so the caller checks the range first, as pageAt does.
// The tab has no parent yet.
HealthTab* makeHealthTab(const AppContext& context, int index) {
    switch (index) {
        case 0: return new StrategyInsightsTab(context);
        case 1: return new StrategyBenchmarkTab(context);
        case 2: return new StaleItemsTab(context);
        case 3: return new SalesHeatmapTab(context);
        default: return new CrossAccountArbitrageTab(context);
    }
}

// ---- the shared tab ----

HealthTab::HealthTab(const AppContext& context, const QString& name, int skeletons, int skeletonHeight, QWidget* parent)
    : QWidget(parent), _ctx(context), _skeletons(skeletons), _skeletonHeight(skeletonHeight) {
    // The name is also the stem of the inner names: health-stale gives health-stale-scroll and
    // health-stale-body.
    setObjectName(name);
    auto* column = flushColumn(this);
    // The empty and failure views take no pull.
    _scroll = PullRefreshScroll::rereading(
        this, name + QStringLiteral("-scroll"), [this] { return load(); }, [this] { return _showsList; });
    column->addWidget(_scroll);
    // The first rebuild is not done here: it calls emptyView and addRows, which belong to the
    // derived tab, and that part does not exist during this constructor. Each derived constructor
    // calls it at its end instead.
    redrawOnLookChange(this, [this] { rebuild(); });
}

// Worked out anew at each call, so a rebuild words the failure in the language set at that moment.
std::optional<QString> HealthTab::errorText() const { return errorTextOf(failure(), l10n().localeName()); }

void HealthTab::rebuild() {
    // Noted before anything is built, as resizeEvent measures the next width against it, whichever
    // view is chosen.
    _builtWidth = width();
    const HealthScreenStyle& st = style::healthScreen;
    QWidget* body = nullptr;
    // Off until the rows are chosen below, so a pull is refused for the other views.
    _showsList = false;
    // Asked before answered(), so a failure is shown even if an older answer is still held.
    if (const std::optional<QString> error = errorText()) {
        // The retry runs the same load as a pull of the list.
        body = EmptyState::failed(*error, tiedTo(this, [this] { launch(load()); }), tx(sh::kFailed));
    } else if (!answered()) {
        body = new SkeletonCardList(_skeletons, _skeletonHeight, readableInsets(width(), st.listPadding));
    } else if (const std::optional<EmptyView> empty = emptyView()) {
        body = new EmptyState(empty->icon, tx(empty->title), tx(empty->text));
    } else {
        // The rows of one answer stay through a resize or a reread still under way; only their
        // insets follow the width.
        _showsList = true;
        // The part carries a key, a look worked out from the answer, and a builder for the rows.
        // The insets are passed separately to placeKept, so a new width alone does not alter the
        // look.
        const QList<KeptPart> parts{{QStringLiteral("rows"), lookOf(answerLook()), [this] {
                                         // Named again because the builder captures only this, not
                                         // the outer local.
                                         const HealthScreenStyle& st = style::healthScreen;
                                         auto* rows = new QWidget;
                                         // The column is already set on its widget, so whatever
                                         // addRows puts in gets a parent at once.
                                         addRows(flushColumn(rows, st.rowGap));
                                         return rows;
                                     }}};
        _scroll->placeKept(objectName() + QStringLiteral("-body"), {readableInsets(width(), st.listPadding), 0, 1}, parts);
        // The rows were placed by placeKept; going on would hand replaceContent a null body.
        return;
    }
    // The same name as the rows get, so the body is found under one name in all four views.
    body->setObjectName(objectName() + QStringLiteral("-body"));
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
}

void HealthTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The readable insets follow the width.
    if (std::abs(width() - _builtWidth) > 40) rebuild();
}

// ---- strategies ----

StrategyInsightsTab::StrategyInsightsTab(const AppContext& context, QWidget* parent)
    : HealthTabOn(context, QStringLiteral("health-strategies"), 3, 110, parent, &ApiClient::getStrategyInsights) {
    // Puts up the first view before any load has been started; pageAt starts it after this
    // constructor returns.
    rebuild();
}

std::optional<HealthTab::EmptyView> StrategyInsightsTab::emptyView() const {
    // Reads the answer without a check of its own, relying on rebuild having asked answered()
    // first.
    if (!answer().dimensions.empty()) return std::nullopt;
    return EmptyView{QStringLiteral("query_stats"), sh::kNotEnough, sh::kStrategiesLater};
}

void StrategyInsightsTab::addRows(QVBoxLayout* list) {
    const HealthScreenStyle& st = style::healthScreen;
    list->addWidget(shIntro(tx(sh::kStrategiesNoteA) + QString::number(answer().windowDays) + tx(sh::kStrategiesNoteB)));
    // The column already puts rowGap between the note and the first card, so only the difference
    // is added: with a row gap of 8 and an intro gap of 12, say, the spacer is 4.
    list->addSpacing(st.introGap - st.rowGap);
    for (const StrategyDimension& d : answer().dimensions) {
        QList<QWidget*> parts{reportInkLabel(d.label, textSize::regular, QFont::Bold)};
        QList<QWidget*> sides;
        // Either side may be missing. One alone fills the row, and with neither the card keeps
        // just its title and perhaps the decoy note.
        if (d.a) sides << shStrategyColumn(*d.a);
        if (d.b) sides << shStrategyColumn(*d.b);
        if (!sides.isEmpty()) parts << shSides(sides);
        if (d.protectedDimension) parts << shDecoy();
        list->addWidget(shCard(plainColumn(parts, st.cardGap), QStringLiteral("health-dimension-") + d.key));
    }
}

// ---- benchmark ----

StrategyBenchmarkTab::StrategyBenchmarkTab(const AppContext& context, QWidget* parent)
    : HealthTabOn(context, QStringLiteral("health-benchmark"), 3, 160, parent, nullptr) {
    // The base gets nullptr where the other tabs name a client method, as fetch below makes two
    // calls itself.
    rebuild();
}

// The client is taken as a shared pointer by value, so the coroutine keeps it alive across both
// waits.
QCoro::Task<StrategyComparison> StrategyBenchmarkTab::fetch(std::shared_ptr<ApiClient> client) {
    // Both at once; a failure of either fails the load and nothing of the other is kept.
    QCoro::Task<StrategyInsights> mineTask = client->getStrategyInsights();
    // A QCoro task starts running when it is called, so this request is on its way before the
    // first one is awaited.
    QCoro::Task<StrategyBenchmark> platformTask = client->getStrategyBenchmark();
    // Failures are held here instead of leaving at once, so the second task is still awaited after
    // the first has failed.
    std::exception_ptr failure;
    std::optional<StrategyInsights> mine;
    std::optional<StrategyBenchmark> platform;
    try {
        mine = co_await std::move(mineTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        platform = co_await std::move(platformTask);
    } catch (...) {
        // When both fail, the first one caught, that of the user's own figures, is the one
        // reported.
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    // Both values are present here, since a missing one means an exception was thrown on above.
    co_return StrategyComparison{std::move(*mine), std::move(*platform)};
}

QStringList StrategyBenchmarkTab::rowKeys() const {
    // The keys can be asked for before the load is done; that gives an empty list instead of
    // reading an answer that is not there.
    if (!answered()) return {};
    return strategyRowKeys(answer().mine.dimensions, answer().platform.dimensions);
}

std::optional<HealthTab::EmptyView> StrategyBenchmarkTab::emptyView() const {
    // Judged by the very keys addRows walks through, so the list is shown only when it has at
    // least one card.
    if (!rowKeys().isEmpty()) return std::nullopt;
    return EmptyView{QStringLiteral("groups"), sh::kNotEnough, sh::kBenchmarkLater};
}

void StrategyBenchmarkTab::addRows(QVBoxLayout* list) {
    const HealthScreenStyle& st = style::healthScreen;
    // A later dimension of a key already seen replaces the earlier one.
    const auto byKey = [](const std::vector<StrategyDimension>& dims, const QString& key) -> const StrategyDimension* {
        // The result points into the answer's own vector, so it is good only while that answer
        // stands; null means the key is not on this side. The loop runs to the end because the
        // last match counts.
        const StrategyDimension* found = nullptr;
        for (const StrategyDimension& d : dims)
            if (d.key == key) found = &d;
        return found;
    };
    list->addWidget(shIntro(tx(sh::kBenchmarkNoteA) + QString::number(answer().mine.windowDays) + tx(sh::kBenchmarkNoteB) +
                            QString::number(answer().platform.minDistinctUsers) + tx(sh::kBenchmarkNoteC)));
    list->addSpacing(st.introGap - st.rowGap);
    for (const QString& key : rowKeys()) {
        const StrategyDimension* mine = byKey(answer().mine.dimensions, key);
        const StrategyDimension* all = byKey(answer().platform.dimensions, key);
        // The user's own label comes first, then the platform's, and the bare key if neither side
        // has the dimension.
        const QString title = mine ? mine->label : all ? all->label : key;
        QList<QWidget*> parts{reportInkLabel(title, textSize::regular, QFont::Bold)};
        // The member pointer picks bucket a or b, so both rows are built by the same code. A
        // missing dimension and a missing bucket both turn into nullopt and bring up the column's
        // own text for missing figures.
        const auto side = [&](std::optional<StrategyBucket> StrategyDimension::*which) {
            return shSides({shBenchmarkColumn(sh::kYou, mine ? mine->*which : std::nullopt, sh::kNotEnough),
                            shBenchmarkColumn(sh::kPlatform, all ? all->*which : std::nullopt, sh::kFewSellers)});
        };
        parts << side(&StrategyDimension::a) << side(&StrategyDimension::b);
        // The platform's flag counts only when the user has no such dimension. If the user's own
        // says false, no note appears even if the platform's says true.
        const bool guarded = mine ? mine->protectedDimension : all ? all->protectedDimension : false;
        if (guarded) parts << shDecoy();
        list->addWidget(shCard(plainColumn(parts, st.cardGap), QStringLiteral("health-dimension-") + key));
    }
}

// ---- stale ----

StaleItemsTab::StaleItemsTab(const AppContext& context, QWidget* parent)
    : HealthTabOn(context, QStringLiteral("health-stale"), 4, 80, parent, &ApiClient::getStaleListings) {
    rebuild();
}

std::optional<HealthTab::EmptyView> StaleItemsTab::emptyView() const {
    // Here the answer is the list itself, with no record around it.
    if (!answer().empty()) return std::nullopt;
    return EmptyView{QStringLiteral("hourglass_disabled"), sh::kNoStale, sh::kNoStaleLater};
}

void StaleItemsTab::addRows(QVBoxLayout* list) {
    for (const StaleListingGroup& g : answer()) {
        QString subtitle = g.accountLabel + tx(sh::kCopies) + QString::number(g.staleCount) + tx(sh::kListedFor) +
                           QString::number(g.oldestDays) + tx(sh::kDays);
        // The outside price is written with a point in both languages.
        if (g.externalReferenceUsd) subtitle += tx(sh::kLisSkins) + QString::number(*g.externalReferenceUsd, 'f', 2);
        // Without a floor price the text stays empty, and shSkinRow then adds no trailing label.
        const QString floor = g.floorMinor ? tx(sh::kFloor) + moneyText(*g.floorMinor, g.currency) : QString();
        // All rows share this one name, unlike the dimension cards, which carry their key.
        list->addWidget(shCard(shSkinRow(context(), QStringLiteral("hourglass_top"), g.marketHashName, subtitle, floor,
                                         tone::grey, QFont::Normal),
                               QStringLiteral("health-stale-row")));
    }
}

// ---- heat map ----

HealthHeatGrid::HealthHeatGrid(HeatGrid grid, QWidget* parent) : QWidget(parent), _grid(grid) {
    setObjectName(QStringLiteral("health-heatmap-grid"));
    const HealthScreenStyle& st = style::healthScreen;
    // One column per hour and one row per day, after the strips for the labels. With a cell of 20
    // and a margin of 1, say, a step is 22 and the 24 hours take 528. paintEvent works out the
    // same step, so the two must change together.
    setFixedSize(st.dayColumn + 24 * (st.cell + 2 * st.cellMargin), st.hourRow + 7 * (st.cell + 2 * st.cellMargin));
}

std::optional<qreal> HealthHeatGrid::cellOpacity(qint64 count, qint64 max) {
    // A grid without sales has no peak to divide by; none tells the painter to use the plain
    // surface colour.
    if (max <= 0) return std::nullopt;
    const HealthScreenStyle& st = style::healthScreen;
    // A count of 0 gives heatFloor and the peak gives heatFloor plus heatFill; 5 of 10 lies
    // halfway. The cast comes first, as whole-number division would turn all but the peak into 0.
    return double(count) / double(max) * st.heatFill + st.heatFloor;
}

void HealthHeatGrid::paintEvent(QPaintEvent*) {
    const HealthScreenStyle& st = style::healthScreen;
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    const int step = st.cell + 2 * st.cellMargin;
    p.setFont(AppTheme::textFont(textSize::tiny));
    p.setPen(t.shown(tone::muted));
    // A label at each third hour, 0 to 21, which leaves each of them the room of three cells.
    for (int hour = 0; hour < 24; hour += 3)
        p.drawText(QRect(st.dayColumn + hour * step, 0, st.hourLabel, st.hourRow), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(hour));
    for (int row = 0; row < 7; ++row) {
        const int y = st.hourRow + row * step;
        // Set again for each row, because the cells of the row before left the painter without a
        // pen.
        p.setPen(t.shown(tone::grey));
        p.drawText(QRect(0, y, st.dayColumn, step), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(sh::kDayNames[row]));
        p.setPen(Qt::NoPen);
        for (int hour = 0; hour < 24; ++hour) {
            QColor c;
            if (const std::optional<qreal> opacity = cellOpacity(_grid.cells[row][hour], _grid.max)) {
                c = t.shown(tone::cyan);
                // setAlphaF takes 0 to 1, and the sum of floor and fill is not held to that range
                // by cellOpacity.
                c.setAlphaF(std::clamp(*opacity, 0.0, 1.0));
            } else {
                // A theme may leave the container colour unset; the plain surface colour stands in
                // then.
                c = t.role(t.surfaceContainerHighest.isValid() ? t.surfaceContainerHighest : t.surface);
            }
            p.setBrush(c);
            // The margin is left on all sides of a cell, so neighbours stand two margins apart.
            p.drawRoundedRect(QRectF(st.dayColumn + hour * step + st.cellMargin, y + st.cellMargin, st.cell, st.cell),
                              st.cellRadius, st.cellRadius);
        }
    }
}

SalesHeatmapTab::SalesHeatmapTab(const AppContext& context, QWidget* parent)
    : HealthTabOn(context, QStringLiteral("health-heatmap"), 4, 40, parent, &ApiClient::getSalesHeatmap) {
    rebuild();
}

std::optional<HealthTab::EmptyView> SalesHeatmapTab::emptyView() const {
    // Only an answer without buckets is empty; buckets whose counts are all 0 still lead to the
    // grid.
    if (!answer().buckets.empty()) return std::nullopt;
    return EmptyView{QStringLiteral("calendar_view_week"), sh::kNoData, sh::kNoDataLater};
}

void SalesHeatmapTab::addRows(QVBoxLayout* list) {
    const HealthScreenStyle& st = style::healthScreen;
    const HeatGrid grid = heatGridOf(answer().buckets);
    // The column arrives with the row gap of the other tabs. This one sets its own distances, so
    // the spacers below are full gaps, not differences.
    list->setSpacing(0);
    list->addWidget(shIntro(tx(sh::kHeatNote)));
    const QStringList best = bestSaleTimes(grid);
    // With no best times the line goes together with its gap.
    if (!best.isEmpty()) {
        list->addSpacing(st.introGap);
        QLabel* line = toneLabel(tx(sh::kBestTimes) + best.join(QStringLiteral(", ")), tone::cyan, textSize::body,
                                 QFont::DemiBold);
        line->setObjectName(QStringLiteral("health-best-times"));
        list->addWidget(line);
    }
    list->addSpacing(st.gridGap);
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("health-heatmap"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid has a fixed width, so on a narrow page it scrolls sideways instead of shrinking.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->viewport()->setAutoFillBackground(false);
    auto* cells = new HealthHeatGrid(grid);
    scroller->setWidget(cells);
    // There is no upright scroll bar, so the full grid height has to fit, with scrollRoom on top.
    // The height is already right here because the grid fixes its size in its constructor.
    scroller->setFixedHeight(cells->height() + st.scrollRoom);
    list->addWidget(scroller);
}

// ---- price gaps ----

CrossAccountArbitrageTab::CrossAccountArbitrageTab(const AppContext& context, QWidget* parent)
    : HealthTabOn(context, QStringLiteral("health-gaps"), 4, 80, parent, &ApiClient::getCrossAccountArbitrage) {
    rebuild();
}

std::optional<HealthTab::EmptyView> CrossAccountArbitrageTab::emptyView() const {
    if (!answer().gaps.empty()) return std::nullopt;
    return EmptyView{QStringLiteral("balance"), sh::kNoGaps, sh::kNoGapsLater};
}

void CrossAccountArbitrageTab::addRows(QVBoxLayout* list) {
    const HealthScreenStyle& st = style::healthScreen;
    // The threshold comes with the answer, so the note names the limit that answer was made with.
    list->addWidget(shIntro(tx(sh::kGapsNoteA) + QString::number(answer().thresholdPercent) + tx(sh::kGapsNoteB)));
    list->addSpacing(st.introGap - st.rowGap);
    for (const CrossAccountPriceGap& g : answer().gaps) {
        // Rounded to a whole percent with halves going away from zero: 12.4 gives 12 and 12.5
        // gives 13.
        const QString dearer = tx(sh::kDearer) + QString::number(std::llround(g.gapPercent)) + QStringLiteral("%");
        list->addWidget(shCard(shSkinRow(context(), QStringLiteral("balance"), g.marketHashName, g.message, dearer,
                                         tone::yellow, QFont::DemiBold),
                               QStringLiteral("health-gap-row")));
    }
}

}  // namespace quandrel
