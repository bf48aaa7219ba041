/*
 * Shows reports on how the user's listings and pricing settings sell, one tab at a time, with
 * chips to switch between them. The object holds the current tab and one reader; the reader's
 * source is tied to a tab, so the two are changed together. The source looks into the shared trade
 * cache first and otherwise asks the API, keeping the answer under a key made from the tab.
 * Answers travel as a variant, and the view is picked from the tab's kind together with the type
 * the variant holds. Drawing goes through a column that compares a hash of what is shown, so an
 * unchanged tab keeps its widgets.
 */
#include "objects/overview/selling_health_object.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "l10n/selling_health_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/trade_cache.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/heat_map_style.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace sh = sellingHealthTexts;

// The age goes along with a get and not with a peek, so a tab can be drawn at once from an answer
// older than five minutes.
constexpr std::chrono::seconds kHealthAge{300};
constexpr int kHealthGap = 10;

// These strings are more than chip ids: they also end the cache keys, name the chip widgets and
// are the values accepted as a panel argument or focus. Renaming one changes all of these
// together.
const QString kStrategiesTab = QStringLiteral("strategies");
const QString kBenchmarkTab = QStringLiteral("benchmark");
const QString kStaleTab = QStringLiteral("stale");
const QString kHeatmapTab = QStringLiteral("heatmap");
const QString kGapsTab = QStringLiteral("gaps");

// A tab nobody knows is loaded and drawn as the price gaps.
QString healthTabKind(const QString& tab) { return sellingHealthTabs().contains(tab) ? tab : kGapsTab; }

// The fall-through to the gaps label matches healthTabKind, so an id without a label of its own is
// named after the view it would get.
const Text& healthChipLabel(const QString& tab) {
    if (tab == kStrategiesTab) return sh::kStrategies;
    if (tab == kBenchmarkTab) return sh::kBenchmark;
    if (tab == kStaleTab) return sh::kStale;
    if (tab == kHeatmapTab) return sh::kHeatmap;
    return sh::kGaps;
}

// The full stop between the halves is added here, so the first text must come without one.
QString healthEmpty(const Text& first, const Text& second) { return tx(first) + QStringLiteral(". ") + tx(second); }

// The two requests run one after the other, and the pair exists only when both have answered: if
// either throws, nothing is returned to be cached. The client is taken by value so that the
// coroutine frame keeps it alive across both waits.
QCoro::Task<HealthBenchmarkPair> healthBenchmarkPair(std::shared_ptr<ApiClient> client) {
    StrategyInsights own = co_await client->getStrategyInsights();
    StrategyBenchmark platform = co_await client->getStrategyBenchmark();
    co_return HealthBenchmarkPair{std::move(own), std::move(platform)};
}

// The answer of one tab: its own request through the cache under "health:" and the tab.
template <class T>
QCoro::Task<HealthAnswer> healthCached(QString tab, std::function<QCoro::Task<T>()> fetch, bool force) {
    // The parameters are values because the coroutine can outlive its caller's variables. T is
    // part of the agreement with the cache: healthPeek has to ask for the same type under the same
    // tab as healthFetch stores here.
    TradeCache& cache = StateScope::current().get<TradeCache>();
    QCoro::Task<T> getting = cache.get<T>(QStringLiteral("health:") + tab, std::move(fetch), kHealthAge, force);
    T answer = co_await std::move(getting);
    // The cache keeps the plain T; it becomes the variant only on the way out, and healthKept does
    // the same for a peek.
    co_return HealthAnswer(std::move(answer));
}

// The kind chooses the request, but the key is made from the tab as given. A tab "foo" therefore
// asks for the price gaps and keeps them under "health:foo", apart from "health:gaps". StateScope
// must be installed before this runs, which load checks.
QCoro::Task<HealthAnswer> healthFetch(QString tab, bool force) {
    // Each fetch closure below captures this shared pointer by value, so the client lives as long
    // as a request that still needs it.
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    const QString kind = healthTabKind(tab);
    if (kind == kStrategiesTab) {
        std::function<QCoro::Task<StrategyInsights>()> fetch = [client] { return client->getStrategyInsights(); };
        co_return co_await healthCached<StrategyInsights>(tab, std::move(fetch), force);
    }
    if (kind == kBenchmarkTab) {
        std::function<QCoro::Task<HealthBenchmarkPair>()> fetch = [client] { return healthBenchmarkPair(client); };
        co_return co_await healthCached<HealthBenchmarkPair>(tab, std::move(fetch), force);
    }
    if (kind == kStaleTab) {
        std::function<QCoro::Task<std::vector<StaleListingGroup>>()> fetch = [client] {
            return client->getStaleListings();
        };
        co_return co_await healthCached<std::vector<StaleListingGroup>>(tab, std::move(fetch), force);
    }
    if (kind == kHeatmapTab) {
        std::function<QCoro::Task<SalesHeatmap>()> fetch = [client] { return client->getSalesHeatmap(); };
        co_return co_await healthCached<SalesHeatmap>(tab, std::move(fetch), force);
    }
    std::function<QCoro::Task<CrossAccountArbitrage>()> fetch = [client] { return client->getCrossAccountArbitrage(); };
    co_return co_await healthCached<CrossAccountArbitrage>(tab, std::move(fetch), force);
}

// A miss stays an empty optional, which callers read as "no answer yet"; a hit is wrapped in the
// same variant that healthCached returns.
template <class T>
std::optional<HealthAnswer> healthKept(const QString& tab) {
    std::optional<T> kept = StateScope::current().get<TradeCache>().peek<T>(QStringLiteral("health:") + tab);
    if (!kept) return std::nullopt;
    return HealthAnswer(std::move(*kept));
}

// What the cache keeps of a tab, whatever its age.
std::optional<HealthAnswer> healthPeek(const QString& tab) {
    // Without a scope there is no cache to look into, so the tab counts as unanswered and nothing
    // reaches for the current scope.
    if (!StateScope::installed()) return std::nullopt;
    const QString kind = healthTabKind(tab);
    // The types from here on mirror the branches of healthFetch. Changing what one tab fetches
    // means changing its line here as well.
    if (kind == kStrategiesTab) return healthKept<StrategyInsights>(tab);
    if (kind == kBenchmarkTab) return healthKept<HealthBenchmarkPair>(tab);
    if (kind == kStaleTab) return healthKept<std::vector<StaleListingGroup>>(tab);
    if (kind == kHeatmapTab) return healthKept<SalesHeatmap>(tab);
    return healthKept<CrossAccountArbitrage>(tab);
}

// Both closures hold their own copy of the tab and do not follow later changes of the object's
// tab. Whoever changes that tab must therefore also give the reader a new source.
ReadSource<HealthAnswer> healthSource(const QString& tab) {
    ReadSource<HealthAnswer> source;
    source.peek = [tab] { return healthPeek(tab); };
    source.get = [tab](bool force) { return healthFetch(tab, force); };
    return source;
}

QLabel* healthText(const QString& text, qreal size, int weight, QRgb colour, QWidget* parent = nullptr) {
    QLabel* l = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(colour), parent);
    return l;
}

// One side of a setting: its label, score, pace, margin and who backs it.
QWidget* healthBucket(const std::optional<StrategyBucket>& bucket, const std::optional<QString>& header = std::nullopt,
                      const QString& missing = {}) {
    QList<QWidget*> lines;
    if (header) lines << healthText(*header, 11.5, 700, objtone::grey);
    // An absent bucket is still drawn, as the header, if there is one, and the missing text. The
    // benchmark relies on this to keep its two halves side by side.
    if (!bucket) {
        lines << healthText(missing, 12.5, 400, objtone::grey);
    } else {
        lines << healthText(bucket->label, 13.5, 700, objtone::light);
        // The test is for presence, not for a value, so a score of 0 still gets its line.
        if (bucket->score) {
            lines << healthText(tx(sh::kScore) + QString::number(*bucket->score), 12.5, 700, objtone::accent);
        }
        lines << healthText(tx(sh::kPerDay) + decimalText(bucket->salesPerPolicyPerDay, 2), 12.5, 400, objtone::soft);
        if (bucket->avgMarginPercent) {
            lines << healthText(tx(sh::kMargin) + decimalText(*bucket->avgMarginPercent, 1) + QStringLiteral("%"), 12.5,
                                400, objtone::soft);
        }
        // A count of distinct users replaces the line of policies and sales; the two are never
        // shown together.
        if (bucket->distinctUserCount) {
            lines << healthText(tx(sh::kSellers) + QString::number(*bucket->distinctUserCount), 12.5, 400, objtone::soft);
        } else {
            lines << healthText(tx(sh::kPolicies) + QString::number(bucket->policyCount) + tx(sh::kSales) +
                                    QString::number(bucket->salesCount),
                                12.5, 400, objtone::soft);
        }
    }
    QWidget* w = objColumn(lines, 3);
    w->setObjectName(QStringLiteral("health-bucket"));
    return w;
}

// Side blocks side by side, each an equal share of the row.
QWidget* healthSides(const QList<QWidget*>& blocks) {
    auto* w = new QWidget;
    auto* row = rowLayout(w, QMargins(0, 4, 0, 4), 12);
    // The equal stretch shares the width, while the top alignment keeps a bucket with fewer lines
    // level with the first line of its neighbour.
    for (QWidget* b : blocks) row->addWidget(b, 1, Qt::AlignTop);
    return w;
}

QWidget* healthDecoy() {
    QLabel* l = healthText(tx(sh::kDecoy), 12, 400, objtone::warning);
    l->setObjectName(QStringLiteral("health-decoy"));
    return l;
}

QWidget* healthRow(QWidget* child, std::function<void()> onTap = {}) {
    return new ObjectRow(child, std::move(onTap), false, std::nullopt);
}

QWidget* healthStrategies(const StrategyInsights& insights) {
    if (insights.dimensions.empty()) return inlineEmpty(healthEmpty(sh::kNotEnough, sh::kStrategiesLater));
    QList<QWidget*> parts;
    parts << objectNote(tx(sh::kStrategiesNoteA) + QString::number(insights.windowDays) + tx(sh::kStrategiesNoteB),
                        QColor::fromRgba(objtone::grey));
    for (const StrategyDimension& d : insights.dimensions) {
        QList<QWidget*> inner{healthText(d.label, 14, 700, objtone::light)};
        QList<QWidget*> sides;
        // A side without data is left out here, so a lone bucket gets the whole row;
        // healthBenchmark instead keeps the place and says why it is empty.
        if (d.a) sides << healthBucket(d.a);
        if (d.b) sides << healthBucket(d.b);
        if (!sides.isEmpty()) inner << healthSides(sides);
        if (d.protectedDimension) inner << healthDecoy();
        QWidget* row = healthRow(objColumn(inner, 4));
        row->setObjectName(QStringLiteral("health-dimension-") + d.key);
        parts << row;
    }
    return objColumn(parts, 0);
}

QWidget* healthBenchmark(const HealthBenchmarkPair& pair) {
    // Indexing both lists by key lets a row be put together when just one list knows it. If a key
    // occurs twice in a list, the later dimension replaces the earlier one.
    QHash<QString, StrategyDimension> own;
    QHash<QString, StrategyDimension> platform;
    for (const StrategyDimension& d : pair.own.dimensions) own.insert(d.key, d);
    for (const StrategyDimension& d : pair.platform.dimensions) platform.insert(d.key, d);
    const QStringList keys = benchmarkKeys(pair);
    if (keys.isEmpty()) return inlineEmpty(healthEmpty(sh::kNotEnough, sh::kBenchmarkLater));
    QList<QWidget*> parts;
    parts << objectNote(tx(sh::kBenchmarkNoteA) + QString::number(pair.own.windowDays) + tx(sh::kBenchmarkNoteB) +
                            QString::number(pair.platform.minDistinctUsers) + tx(sh::kBenchmarkNoteC),
                        QColor::fromRgba(objtone::grey));
    for (const QString& key : keys) {
        // The pointers lead into the hashes, so nothing may be inserted into them while the rows
        // are built. The contains test also keeps the operator from adding an empty entry for a
        // key that is not there.
        const StrategyDimension* mine = own.contains(key) ? &own[key] : nullptr;
        const StrategyDimension* all = platform.contains(key) ? &platform[key] : nullptr;
        const QString title = mine ? mine->label : all ? all->label : key;
        QList<QWidget*> inner{healthText(title, 14, 700, objtone::light)};
        // The pointer to member lets one lambda draw both settings: the first call compares side a
        // of the user with side a of the platform, the second does the same for side b.
        const auto side = [&](std::optional<StrategyBucket> StrategyDimension::*which) {
            return healthSides({healthBucket(mine ? mine->*which : std::nullopt, tx(sh::kYou), tx(sh::kNotEnough)),
                                healthBucket(all ? all->*which : std::nullopt, tx(sh::kPlatform), tx(sh::kFewSellers))});
        };
        inner << side(&StrategyDimension::a) << side(&StrategyDimension::b);
        // When both lists know the dimension, the user's own flag decides and the platform's is
        // not looked at.
        if (mine ? mine->protectedDimension : all->protectedDimension) inner << healthDecoy();
        QWidget* row = healthRow(objColumn(inner, 4));
        row->setObjectName(QStringLiteral("health-dimension-") + key);
        parts << row;
    }
    return objColumn(parts, 0);
}

// The context is put together at the moment of the tap, so a row that has stood for a while uses
// the current scope and navigator. Without a scope the tap does nothing.
void healthSkinDive(QWidget* from, const QString& name) {
    if (!StateScope::installed()) return;
    const AppContext context(StateScope::current(), Navigator::root());
    skinServices(context).showSkinDive(from, name);
}

// Always two decimals and no currency sign: 12.5 becomes "12.50".
QString healthDollars(double amount) { return QString::number(amount, 'f', 2); }

QWidget* healthStale(QWidget* owner, const std::vector<StaleListingGroup>& groups) {
    if (groups.empty()) return inlineEmpty(healthEmpty(sh::kNoStale, sh::kNoStaleLater));
    QList<QWidget*> rows;
    for (const StaleListingGroup& g : groups) {
        // Without a floor price the value stays an empty string and the row is still drawn; the
        // reference price further down is likewise added only when it exists.
        const QString value = g.floorMinor ? tx(sh::kFloor) + moneyText(*g.floorMinor, g.currency) : QString();
        QString line = g.accountLabel + tx(sh::kCopies) + QString::number(g.staleCount) + tx(sh::kListedFor) +
                       QString::number(g.oldestDays) + tx(sh::kDays);
        if (g.externalReferenceUsd) line += tx(sh::kLisSkins) + healthDollars(*g.externalReferenceUsd);
        // The name is copied because the tap handler outlives this loop and must not refer to a
        // group inside the answer.
        const QString name = g.marketHashName;
        QWidget* row = healthRow(objectLineView(name, value, QColor::fromRgba(objtone::soft), line),
                                 tiedTo(owner, [owner, name] { healthSkinDive(owner, name); }));
        row->setObjectName(QStringLiteral("health-stale-row"));
        rows << row;
    }
    return objColumn(rows, 0);
}

// The 7 × 24 cells with a row of hour marks above and the day names before them.
class HeatMapGrid final : public QWidget {
public:
    // The grid keeps its own copy of the counts, so it can paint and answer tooltips after the
    // answer it came from has been replaced.
    HeatMapGrid(HeatGrid grid, QWidget* parent) : QWidget(parent), _grid(grid) {
        setObjectName(QStringLiteral("health-heatmap-grid"));
        setSide(style::heatMap.cellLeast);
    }
    // Every column and row brings its gap along, the last one included. With a side of 9 and a gap
    // of 2 the 24 hours take 24 × 11 = 264 pixels beside the day column. heatCellSide turns this
    // same sum around, so the two must change together.
    void setSide(int side) {
        const HeatMapStyle& s = style::heatMap;
        _side = side;
        setFixedSize(s.dayColumn + 24 * (side + s.cellGap), s.hourRow + 7 * (side + s.cellGap));
        update();
    }
    [[nodiscard]] int side() const { return _side; }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const std::optional<std::pair<int, int>> at = cellAt(help->pos());
            if (at) {
                const qint64 value = _grid.cells[at->first][at->second];
                QToolTip::showText(help->globalPos(),
                                   heatCellName(at->first, at->second) + QStringLiteral(" — ") + QString::number(value) +
                                       tx(sh::kSalesShort),
                                   this);
            } else {
                // Over a gap, an hour mark or a day name there is no cell, so a tooltip left from
                // a neighbouring cell is taken down.
                QToolTip::hideText();
            }
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        const HeatMapStyle& s = style::heatMap;
        SmoothPainter p(this);
        // cellAt works with the same step and the same two offsets; if the drawing moves and that
        // does not, tooltips name the wrong cell.
        const int step = _side + s.cellGap;
        p.setFont(AppTheme::figureFont(s.hourText));
        p.setPen(QColor::fromRgba(objtone::grey));
        for (int hour = 0; hour < 24; hour += s.hourStep) {
            // The rectangle spans all the columns up to the next mark, which gives a two-digit
            // hour more room than a single narrow cell.
            p.drawText(QRect(s.dayColumn + hour * step, 0, s.hourStep * step, s.hourRow), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(hour));
        }
        p.setFont(AppTheme::textFont(s.dayText, 600));
        for (int row = 0; row < 7; ++row) {
            const int y = s.hourRow + row * step;
            p.setPen(QColor::fromRgba(objtone::soft));
            p.drawText(QRect(0, y, s.dayColumn - 4, _side), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8(sh::kDayNames[row]));
            // The outline is switched off for the cells, which is why the text pen has to be set
            // again at the start of each row.
            p.setPen(Qt::NoPen);
            for (int hour = 0; hour < 24; ++hour) {
                p.setBrush(heatCellColour(_grid.cells[row][hour], _grid.max));
                p.drawRoundedRect(QRectF(s.dayColumn + hour * step, y, _side, _side), s.cellRadius, s.cellRadius);
            }
        }
    }

private:
    [[nodiscard]] std::optional<std::pair<int, int>> cellAt(const QPoint& pos) const {
        const HeatMapStyle& s = style::heatMap;
        const int step = _side + s.cellGap;
        const int x = pos.x() - s.dayColumn;
        const int y = pos.y() - s.hourRow;
        // This test has to come before the division, which rounds towards zero: with a step of 11,
        // x = -3 would give hour 0 and a point on the day names would pass for the first cell.
        if (x < 0 || y < 0) return std::nullopt;
        const int hour = x / step;
        const int row = y / step;
        // The remainder tells a cell from the gap after it. With a side of 9 and a gap of 2, x =
        // 25 is hour 2 with 3 left over, a hit; x = 20 is hour 1 with 9 left over, which lies in
        // the gap.
        if (hour >= 24 || row >= 7 || x % step >= _side || y % step >= _side) return std::nullopt;
        return std::pair{row, hour};
    }
    HeatGrid _grid;
    int _side = 9;
};

// Sizes the cells from the width at hand and scrolls sideways when even the least do not fit.
class HeatMapScroll final : public QScrollArea {
public:
    HeatMapScroll(HeatMapGrid* grid, QWidget* parent) : QScrollArea(parent), _grid(grid) {
        setObjectName(QStringLiteral("health-heatmap"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The grid sets its own fixed size in setSide, so the scroll area must not stretch it.
        setWidgetResizable(false);
        viewport()->setAutoFillBackground(false);
        // The scroll area takes ownership of the grid here, which keeps the plain _grid pointer
        // valid for as long as fit can be called.
        setWidget(grid);
        // This must follow setWidget, which turns the background fill of its widget on.
        grid->setAutoFillBackground(false);
        // A provisional width gives the area a sensible height before the first resize brings the
        // real one.
        fit(200);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        fit(width());
    }

private:
    // The height follows from the width: the cells are sized first, then the scroll bar's height
    // is added if the grid is still too wide. Setting the height can cause another resize, but the
    // width is unchanged, so the second pass finds the same height and the test below ends the
    // round.
    void fit(int width) {
        _grid->setSide(heatCellSide(width));
        const bool scrolls = _grid->width() > width;
        const int height = _grid->height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
        if (minimumHeight() != height || maximumHeight() != height) setFixedHeight(height);
    }
    HeatMapGrid* _grid;
};

QWidget* healthHeatmap(const SalesHeatmap& map) {
    if (map.buckets.empty()) return inlineEmpty(healthEmpty(sh::kNoData, sh::kNoDataLater));
    const HeatGrid grid = heatGridOf(map.buckets);
    QList<QWidget*> parts;
    parts << objectNote(tx(sh::kHeatNote), QColor::fromRgba(objtone::grey));
    // The note on the best times is optional; the grid is drawn even when none are found.
    const QStringList best = bestSaleTimes(grid);
    if (!best.isEmpty()) {
        QWidget* note = objectNote(tx(sh::kBestTimes) + best.join(QStringLiteral(", ")), QColor::fromRgba(objtone::accent));
        note->setObjectName(QStringLiteral("health-best-times"));
        parts << note;
    }
    // It is created without a parent because the scroll area adopts it on the next line.
    auto* cells = new HeatMapGrid(grid, nullptr);
    parts << new HeatMapScroll(cells, nullptr);
    return objColumn(parts, 4);
}

QWidget* healthGaps(QWidget* owner, const CrossAccountArbitrage& answer) {
    if (answer.gaps.empty()) return inlineEmpty(healthEmpty(sh::kNoGaps, sh::kNoGapsLater));
    QList<QWidget*> parts;
    parts << objectNote(tx(sh::kGapsNoteA) + QString::number(answer.thresholdPercent) + tx(sh::kGapsNoteB),
                        QColor::fromRgba(objtone::grey));
    for (const CrossAccountPriceGap& g : answer.gaps) {
        const QString name = g.marketHashName;
        // The percentage is rounded to a whole number, halves away from zero, so a gap of 12.5
        // reads as 13%.
        const QString value = tx(sh::kDearer) + QString::number(std::llround(g.gapPercent)) + QStringLiteral("%");
        QWidget* row = healthRow(objectLineView(name, value, QColor::fromRgba(objtone::warning), g.message),
                                 tiedTo(owner, [owner, name] { healthSkinDive(owner, name); }));
        row->setObjectName(QStringLiteral("health-gap-row"));
        parts << row;
    }
    return objColumn(parts, 0);
}

// What a tab's answer shows, as a look.
quint64 healthLook(const HealthAnswer& answer) {
    const auto bucket = [](const std::optional<StrategyBucket>& b) {
        // An absent bucket counts as 0, so a bucket appearing or vanishing changes the look of its
        // dimension.
        return b ? lookOf(b->label, b->policyCount, b->salesCount, b->salesPerPolicyPerDay, b->avgMarginPercent,
                          b->score, b->distinctUserCount) : 0;
    };
    const auto dims = [&bucket](const std::vector<StrategyDimension>& list) {
        return lookOfRows(list, [&bucket](const StrategyDimension& d) {
            return lookOf(d.key, d.label, d.protectedDimension, bucket(d.a), bucket(d.b));
        });
    };
    // The look begins with the variant's index, so two empty answers of different types do not
    // start out alike. Any field a view begins to draw has to be added below too, or a change in
    // it alone leaves the old widgets standing.
    quint64 look = lookOf(quint64(answer.index()));
    if (const auto* v = std::get_if<StrategyInsights>(&answer)) return lookOf(look, v->windowDays, dims(v->dimensions));
    if (const auto* v = std::get_if<HealthBenchmarkPair>(&answer)) {
        return lookOf(look, v->own.windowDays, dims(v->own.dimensions), v->platform.windowDays,
                      v->platform.minDistinctUsers, dims(v->platform.dimensions));
    }
    if (const auto* v = std::get_if<std::vector<StaleListingGroup>>(&answer)) {
        return lookOf(look, lookOfRows(*v, [](const StaleListingGroup& g) {
                          return lookOf(g.accountLabel, g.marketHashName, g.staleCount, g.oldestDays, g.floorMinor,
                                        g.currency, g.externalReferenceUsd);
                      }));
    }
    if (const auto* v = std::get_if<SalesHeatmap>(&answer)) {
        const auto cell = [](const SalesHeatmapBucket& b) { return lookOf(b.dayOfWeek, b.hour, b.count); };
        return lookOf(look, v->windowDays, lookOfRows(v->buckets, cell));
    }
    // The last type is taken without a test, and std::get throws if the variant holds anything
    // else. A new answer type therefore needs its own branch above this line.
    const auto& gaps = std::get<CrossAccountArbitrage>(answer);
    const auto gap = [](const CrossAccountPriceGap& g) { return lookOf(g.marketHashName, g.gapPercent, g.message); };
    return lookOf(look, gaps.thresholdPercent, lookOfRows(gaps.gaps, gap));
}

}  // namespace

// The order here is the order of the chips, and membership decides whether a tab counts as known.
// The list is filled on the first call, so that call must come after the constants above have been
// initialised.
const QStringList& sellingHealthTabs() {
    static const QStringList tabs{kStrategiesTab, kBenchmarkTab, kStaleTab, kHeatmapTab, kGapsTab};
    return tabs;
}

// Whole-number division rounds down, so the columns fit unless the least size forces them wider.
// With a width of 510, a day column of 44 and a gap of 2: 466 / 24 = 19, less 2 is 17, and the
// grid takes 44 + 24 × 19 = 500. When the result is raised to the least size, the grid can exceed
// the width and HeatMapScroll scrolls.
int heatCellSide(int availableWidth) {
    const HeatMapStyle& s = style::heatMap;
    return std::clamp((availableWidth - s.dayColumn) / 24 - s.cellGap, s.cellLeast, s.cellMost);
}

QColor heatCellColour(qint64 value, qint64 max) {
    const HeatMapStyle& s = style::heatMap;
    // With no sales to compare against, every cell gets the empty tone, and the division below
    // never sees a zero.
    if (max <= 0) {
        QColor c = QColor::fromRgba(s.empty);
        c.setAlphaF(s.emptyOpacity);
        return c;
    }
    QColor c = QColor::fromRgba(s.cell);
    // The floor keeps a cell without sales faintly visible beside busy ones. If fill were 0.8 and
    // floor 0.1, a cell at half the maximum would get 0.5 × 0.8 + 0.1 = 0.5; the clamp keeps the
    // sum a valid opacity.
    c.setAlphaF(std::clamp(double(value) / double(max) * s.fill + s.floor, 0.0, 1.0));
    return c;
}

QStringList benchmarkKeys(const HealthBenchmarkPair& pair) {
    return strategyRowKeys(pair.own.dimensions, pair.platform.dimensions);
}

// The reader's source is made from _tab, so _tab has to be declared before _read in the class for
// it to be set by then.
SellingHealthObject::SellingHealthObject(std::optional<QString> tab, QWidget* parent)
    : QWidget(parent), _tab(tab.value_or(kStrategiesTab)), _read(this, healthSource(_tab)) {
    setObjectName(QStringLiteral("selling-health-object"));
    auto* column = flushColumn(this, kHealthGap);
    // The head reads the tab as it is tapped, so it stays while the tabs change.
    ObjectHeadSpec head;
    head.refresh = tiedTo(this, [this] { launch(load(_tab, true)); });
    // The full view is a second object opened on the tab current at that moment. The guarded
    // pointer covers a call after this object has gone, in which case the first tab is used.
    head.full = [alive = QPointer<SellingHealthObject>(this)]() -> QWidget* {
        return new SellingHealthObject(alive ? alive->_tab : kStrategiesTab);
    };
    head.title = tx(sh::kTitle);
    column->addWidget(new ObjectHead(std::move(head)));
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT settled(_tab); };
    // A typed request may name the tab as the focus above the object, known once it stands there.
    _read.startAtFirstShow([this, given = tab.has_value()] {
        // A tab passed to the constructor wins and the focus is not consulted. A focus counts only
        // if it names a known tab, whereas an unknown tab passed in is kept and shown as price
        // gaps.
        if (!given) {
            const std::optional<QString> focus = ObjectFocus::of(this);
            if (focus && sellingHealthTabs().contains(*focus) && *focus != _tab) {
                _tab = *focus;
                _read.setSource(healthSource(_tab));
            }
        }
        launch(load(_tab, false));
    });
    // The first drawing does not wait for the object to be shown, so the chips and a skeleton or
    // kept answer are in place before reading starts.
    render();
}

// The reader knows the current tab alone; for the others the cache is asked, where an old answer
// counts too.
bool SellingHealthObject::hasAnswer(const QString& tab) const {
    return tab == _tab ? _read.value().has_value() : healthPeek(tab).has_value();
}

// A failure belongs to the reader's present source, so a tab that is not open reports none, even
// if its last request failed.
bool SellingHealthObject::hasFailure(const QString& tab) const { return tab == _tab && _read.failed(); }

// The tab is taken by value because the coroutine goes on after its caller has returned. Without a
// scope it ends before touching the tab or the source.
QCoro::Task<> SellingHealthObject::load(QString tab, bool force) {
    if (!StateScope::installed()) co_return;
    if (tab != _tab) {
        _tab = tab;
        _read.setSource(healthSource(tab));
    }
    co_await _read.read(force);
}

// The tab and source change before the drawing, so the tapped chip is marked at once and the
// content already belongs to the new tab. A request starts only if the new source has no value;
// load then finds the tab already set and leaves the source alone.
void SellingHealthObject::pick(const QString& tab) {
    _tab = tab;
    _read.setSource(healthSource(tab));
    render();
    if (!_read.value()) launch(load(tab, false));
}

QWidget* SellingHealthObject::content() {
    // A value goes before a failure: as long as the reader holds an answer, a failed refresh does
    // not replace it with the error. The error's retry is an unforced load of whichever tab is
    // open at the tap.
    if (!_read.value()) {
        if (_read.failed()) {
            return objectError(tx(sh::kFailed), _read.failure(), tiedTo(this, [this] { launch(load(_tab, false)); }));
        }
        return objectSkeleton(3);
    }
    const HealthAnswer& answer = *_read.value();
    const QString kind = healthTabKind(_tab);
    // The kind decides the view; an answer cached under a key of another shape draws nothing.
    if (const auto* v = std::get_if<StrategyInsights>(&answer); v && kind == kStrategiesTab) return healthStrategies(*v);
    if (const auto* v = std::get_if<HealthBenchmarkPair>(&answer); v && kind == kBenchmarkTab) return healthBenchmark(*v);
    if (const auto* v = std::get_if<std::vector<StaleListingGroup>>(&answer); v && kind == kStaleTab) {
        return healthStale(this, *v);
    }
    if (const auto* v = std::get_if<SalesHeatmap>(&answer); v && kind == kHeatmapTab) return healthHeatmap(*v);
    if (const auto* v = std::get_if<CrossAccountArbitrage>(&answer)) return healthGaps(this, *v);
    return objectSkeleton(3);
}

// The chips stay while the tab does; the tab's view is made anew as its kind or what it shows changes.
void SellingHealthObject::render() {
    // The column is made on the first drawing, which puts it below the head, and is reused
    // afterwards so that it can compare old looks with new ones.
    if (!_body) layout()->addWidget(_body = new KeptColumn(kHealthGap, {}, this));
    const auto chips = [this] {
        QList<QWidget*> chips;
        for (const QString& id : sellingHealthTabs()) {
            auto* chip = new ObjectChip(tx(healthChipLabel(id)), id == _tab, [this, id] { pick(id); },
                                        QColor::fromRgba(objtone::danger));
            chip->setObjectName(QStringLiteral("health-tab-") + id);
            chips << chip;
        }
        return objectChips(chips);
    };
    const std::optional<HealthAnswer>& answer = _read.value();
    // The tab, the presence of an answer and the failure are all part of the look, so going from
    // skeleton to error or to an answer rebuilds the content, while a refresh that brings equal
    // figures does not.
    const quint64 shown = lookOf(_tab, answer.has_value(), _read.failed(), answer ? healthLook(*answer) : 0);
    _body->place({{QStringLiteral("chips"), lookOf(_tab), chips}, {QStringLiteral("content"), shown, [this] {
                      QWidget* body = content();
                      // A view that already carries a name keeps it; the general name is only for
                      // those without one.
                      if (body->objectName().isEmpty()) body->setObjectName(QStringLiteral("health-content"));
                      return body;
                  }}});
}

// A recorded tab goes before one in the typed arguments, and a typed value that is not a string is
// ignored. When neither is given the tab stays empty, which lets the object look for a focus at
// its first show.
QUANDREL_OBJECT_PANEL(sellingHealth, "selling-health", [](const ObjectPanelAsk& ask) -> QWidget* {
    std::optional<QString> tab;
    if (const auto* args = ask.recordAs<SellingHealthPanelArgs>()) tab = args->tab;
    const QVariant typed = ask.args.value(QStringLiteral("tab"));
    if (!tab && typed.typeId() == QMetaType::QString) tab = typed.toString();
    return new SellingHealthObject(tab);
});

}  // namespace quandrel
