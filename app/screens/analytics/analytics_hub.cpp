/*
 * Shows a scrolling grid of tiles, each opening one analytics page. A fixed list describes the
 * tiles, and the screen makes a widget for each, handing it a callback with its index; a tap leads
 * to open(), which builds the page and pushes it on the navigator. The screen computes the grid by
 * hand from the viewport width, and each tile then lays out its sign and title from the size it
 * was given. Hovering drives two animations per tile, one for colour and one for size.
 */
#include "screens/analytics/analytics_hub.h"

#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QTextLayout>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/analytics_hub_texts.h"
#include "l10n/section_texts.h"
#include "platform/navigator.h"
#include "screens/analytics/business_screen.h"
#include "screens/analytics/performance_screen.h"
#include "screens/analytics/quiet_losses_screen.h"
#include "screens/analytics/sales_stats_screen.h"
#include "screens/analytics/selling_health_frames.h"
#include "shell/core/page_registry.h"
#include "theme/app_theme.h"
#include "theme/hub_frames_style.h"
#include "theme/metrics.h"
#include "theme/report_business_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"

namespace quandrel {

namespace {
namespace ah = analyticsHubTexts;
namespace st = section_texts;
const style::AnalyticsHubStyle& hubSt = style::analyticsHub;
const HubFramesStyle& hfSt = style::hubFrames;

// The title in at most two lines, the second cut with an ellipsis when the rest does not fit.
QString ahTwoLines(const QString& text, const QFont& font, int width) {
    // Lets Qt break the text into lines at word boundaries for this font and width; the breaks are
    // then written into the string as newlines.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lines << line;
        // A third line already proves that the text does not fit, so the rest need not be laid
        // out.
        if (lines.size() > 2) break;
    }
    layout.endLayout();
    if (lines.size() <= 2) {
        QStringList parts;
        for (const QTextLine& line : std::as_const(lines)) parts << text.mid(line.textStart(), line.textLength()).trimmed();
        return parts.join(QLatin1Char('\n'));
    }
    const QFontMetrics fm(font);
    // Takes everything from the start of the second line to the end of the text, not just that
    // line. If the text broke into A, B and C, the result is A, a newline, then B and C together,
    // cut to the width with an ellipsis.
    const int secondFrom = lines[1].textStart();
    const QString first = text.left(secondFrom).trimmed();
    return first + QLatin1Char('\n') + fm.elidedText(text.mid(secondFrom).trimmed(), Qt::ElideRight, width);
}
}  // namespace

// The order here is the order in the grid. Pages are built by the last field only when a tile is
// opened, so listing the tiles creates no page.
std::vector<HubTile> analyticsHubTiles() {
    return {
        {QStringLiteral("overview"), st::summaryTitle, st::summaryAbout, 0xFF45E89A, QStringLiteral("OverviewScreen"),
         [](const AppContext& c) -> QWidget* { return new OverviewScreen(c); }},
        {QStringLiteral("report"), st::businessTitle, st::businessAbout, 0xFF5B8CFF, QStringLiteral("BusinessScreen"),
         [](const AppContext& c) -> QWidget* { return new BusinessScreen(c); }},
        {QStringLiteral("analytics"), st::performanceTitle, st::performanceAbout, 0xFF2EE6F0,
         QStringLiteral("PerformanceScreen"), [](const AppContext& c) -> QWidget* { return new PerformanceScreen(c); }},
        {QStringLiteral("skins"), st::portfolioTitle, st::portfolioAbout, 0xFF9D7BFF, QStringLiteral("PortfolioScreen"),
         [](const AppContext& c) -> QWidget* { return buildSectionPage(QStringLiteral("portfolio"), c); }},
        {QStringLiteral("balances"), st::salesTitle, st::salesAbout, 0xFFF2E35C, QStringLiteral("SalesStatsScreen"),
         [](const AppContext& c) -> QWidget* { return new SalesStatsScreen(c); }},
        {QStringLiteral("health"), ah::kHealth, ah::kHealthAbout, 0xFFFF4F73, QStringLiteral("SellingHealthScreen"),
         [](const AppContext& c) -> QWidget* { return new SellingHealthScreen(c); }},
        {QStringLiteral("buying"), ah::kCrafts, ah::kCraftsAbout, 0xFFFF3DA8, QStringLiteral("CraftAdvisorScreen"),
         [](const AppContext& c) -> QWidget* { return new CraftAdvisorScreen(c); }},
    };
}

// Rounds up, so cellPer is the greatest width per column until the maximum count is reached: with
// a cellPer of 300, a body of 850 gives 2.83 and so 3 columns. A zero or negative width ends at
// minColumns, which must be at least 1 because place() divides by the result.
int analyticsHubColumns(int bodyWidth) {
    const int columns = int(std::ceil(double(std::max(bodyWidth, 0)) / hubSt.cellPer));
    return std::clamp(columns, hubSt.minColumns, hubSt.maxColumns);
}

// ---- the tile ----

AnalyticsHubTile::AnalyticsHubTile(HubTile tile, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _tile(std::move(tile)), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("hub-tile-") + _tile.sign);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(plainToolTip(tx(_tile.about)));
    DelayedTip::attach(this, hubSt.tipDelayMs);
    const AppTheme& t = AppTheme::current();
    _sign = new NeonGlyph(_tile.sign, t.shown(_tile.accent), 48, this);
    _sign->setAnimate(true);
    _sign->setIndex(0);
    _sign->setOverhang(true);  // its glow spills onto the card instead of being cut square
    // The sign and the title let the mouse through, so hovering or clicking on them counts as
    // hovering or clicking on the tile.
    _sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* title = plainLabel(tx(_tile.title), t.titleSmall.withSize(hubSt.titleSize).withWeight(700), std::nullopt, this);
    title->setObjectName(QStringLiteral("hub-tile-title"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setWordWrap(false);  // place() breaks it into its two lines
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    _title = title;
    // The two animations are separate because their costs and durations differ: the tint only
    // repaints, while the growth has to lay the sign out again on each step.
    _tint = new QVariantAnimation(this);
    _tint->setDuration(hfSt.tintMs);
    connect(_tint, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _tintAt = v.toReal();
        update();
    });
    _grow = new QVariantAnimation(this);
    _grow->setDuration(hfSt.scaleMs);
    connect(_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _growAt = v.toReal();
        place();
    });
}

void AnalyticsHubTile::setHovered(bool hovered) {
    // A repeated call with the same state must not restart the animations.
    if (_hovered == hovered) return;
    _hovered = hovered;
    _sign->setHot(hovered);
    const qreal to = hovered ? 1.0 : 0.0;
    for (QVariantAnimation* a : {_tint, _grow}) {
        a->stop();
        // Starts from the value reached so far, so a change of direction does not jump: leaving at
        // 0.4 runs from 0.4 back to 0.
        a->setStartValue(a == _tint ? _tintAt : _growAt);
        a->setEndValue(to);
        a->start();
    }
    update();
}

// Puts the title at the bottom and centres the sign in the room above it.
void AnalyticsHubTile::place() {
    const int pad = space::m;
    // Room for two lines is kept even for a one-line title, so the signs of equally large tiles
    // sit at the same height.
    const int titleH = _title->fontMetrics().height() * 2 + space::xs;
    const QRect room(pad, pad, width() - 2 * pad, std::max(0, height() - 2 * pad - titleH));
    // Grows in step with the animation: with a hoverScale of 1.1, a _growAt of 0.5 gives 1.05. The
    // result may exceed the room a little, as the scale is applied after fitting.
    const qreal scale = 1.0 + (hubSt.hoverScale - 1.0) * _growAt;
    const int side = int(std::min(room.width(), room.height()) * scale);
    _sign->setSignSize(std::max(side, 1));
    // Has to come before the move, which centres the sign by its widget size.
    _sign->adjustSize();
    _sign->move(room.center().x() - _sign->width() / 2, room.center().y() - _sign->height() / 2);
    const int titleW = std::max(1, width() - 2 * pad);
    // Broken anew from the full title each time, since the text in the label already carries the
    // breaks of an earlier width.
    _title->setText(ahTwoLines(tx(_tile.title), _title->font(), titleW));
    _title->setGeometry(pad, height() - pad - titleH, titleW, titleH);
}

// The constructor does no layout; the geometry set by the screen arrives here.
void AnalyticsHubTile::resizeEvent(QResizeEvent*) { place(); }

void AnalyticsHubTile::enterEvent(QEnterEvent*) { setHovered(true); }

void AnalyticsHubTile::leaveEvent(QEvent*) { setHovered(false); }

void AnalyticsHubTile::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget where the press began, even when the pointer has left it.
    // The position check lets the user call off a tap by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

// The sign took its tone from the look it was made in.
void AnalyticsHubTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) _sign->setColor(AppTheme::current().shown(_tile.accent));
}

void AnalyticsHubTile::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    // The inset leaves space around the card for the hover ring.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    const QColor accent = t.shown(_tile.accent);
    if (_tintAt > 0) {
        QColor glow = accent;
        glow.setAlphaF(hubSt.glowHovered * _tintAt);
        p.setPen(QPen(glow, 3));
        p.setBrush(Qt::NoBrush);
        // Drawn before the card surface, which then covers the ring's inner edge and leaves the
        // outer part visible.
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), hubSt.radius + 1, hubSt.radius + 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(t.surface);
    p.drawRoundedRect(box, hubSt.radius, hubSt.radius);
    // The wash reaches 0.7 of the longer side: for a box of 200 by 160 that is 140, while a corner
    // lies about 128 from the centre, so a faint trace reaches the corners.
    QRadialGradient wash(box.center(), std::max(box.width(), box.height()) * 0.7);
    QColor in = accent, out = accent;
    in.setAlphaF(hubSt.wash + (hubSt.washHovered - hubSt.wash) * _tintAt);
    // Fades to the accent with no opacity, so the hue stays the same along the way.
    out.setAlphaF(0);
    wash.setColorAt(0, in);
    wash.setColorAt(1, out);
    p.setBrush(wash);
    p.drawRoundedRect(box, hubSt.radius, hubSt.radius);
}

// ---- the screen ----

AnalyticsHubScreen::AnalyticsHubScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("AnalyticsHubScreen"));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(ah::kTitle, this);
    _bar->hide();
    _bar->showOnPushedPage(this);
    outer->addWidget(_bar);
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("hub-scroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid's size is set by place(), so the scroll area must not stretch it.
    _scroll->setWidgetResizable(false);
    _scroll->viewport()->setAutoFillBackground(false);
    // The viewport can change width without the screen being resized, for instance when the
    // vertical scroll bar appears, so its own resizes are watched.
    _scroll->viewport()->installEventFilter(this);
    _grid = new QWidget;
    _grid->setObjectName(QStringLiteral("hub-grid"));
    _grid->setAutoFillBackground(false);
    std::vector<HubTile> tiles = analyticsHubTiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int index = int(i);
        // The captured index must match the position in _tiles, because open() looks the tile up
        // there. The grid is the parent and owns the tiles.
        _tiles.push_back(new AnalyticsHubTile(std::move(tiles[i]), [this, index] { open(index); }, _grid));
    }
    _scroll->setWidget(_grid);
    outer->addWidget(new GlowBackground(_scroll), 1);
}

void AnalyticsHubScreen::open(int index) {
    if (index < 0 || index >= int(_tiles.size())) return;
    Navigator* navigator = _ctx.navigator();
    // Checked before the page is built, so no page is made that nobody would take over.
    if (!navigator) return;
    const HubTile& tile = _tiles[std::size_t(index)]->tile();
    if (QWidget* page = tile.makePage(_ctx)) navigator->push(page, tile.route);
}

void AnalyticsHubScreen::place() {
    const int body = _scroll->viewport()->width();
    _columns = analyticsHubColumns(body);
    const QMargins m = inset::page;
    const int inner = std::max(0, body - m.left() - m.right());
    // Integer division drops the remainder: an inner width of 960 with 4 columns and a gap of 10
    // gives 930 / 4 = 232, and the 2 pixels left over stay at the right edge.
    const int cellW = std::max(1, (inner - (_columns - 1) * hubSt.gap) / _columns);
    const int cellH = int(std::round(cellW / hubSt.cellAspect));
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        // Fills row by row: with 4 columns, index 5 lands in row 1, column 1, both counted from 0.
        const int row = int(i) / _columns;
        const int col = int(i) % _columns;
        _tiles[i]->setGeometry(m.left() + col * (cellW + hubSt.gap), m.top() + row * (cellH + hubSt.gap), cellW, cellH);
    }
    // Division rounded up, so a part-filled last row counts: 7 tiles in 4 columns give 10 / 4 = 2
    // rows.
    const int rows = (int(_tiles.size()) + _columns - 1) / _columns;
    // The grid is exactly as wide as the viewport, so nothing lies out of reach sideways with the
    // horizontal bar switched off.
    _grid->resize(body, m.top() + rows * cellH + (rows - 1) * hubSt.gap + m.bottom());
}

void AnalyticsHubScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    place();
}

void AnalyticsHubScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool AnalyticsHubScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only reacts to the resize and passes the event on, so the viewport still handles it itself.
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

QUANDREL_SECTION_PAGE(analytics, [](const AppContext& c) -> QWidget* { return new AnalyticsHubScreen(c); });

}  // namespace quandrel
