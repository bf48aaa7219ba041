/*
 * Turns a static table of tile records into clickable widgets, which send their ready-made text to
 * the assistant through the ask service of the inline host. The constructor draws the tiles once,
 * possibly before a host can be found, and a later show event draws them again only if the
 * availability of that service has changed since the last draw. The sales panel is created once in
 * the constructor and stands outside this redraw, so replacing the tiles leaves it alone.
 */
#include "objects/overview/analytics_object.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "objects/framework/obj_pieces.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "shell/cards/chat_scale.h"
#include "shell/cards/object_lines.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

// The tile table and the heading keep Cyrillic text as narrow literals, so the bytes must be
// decoded as UTF-8 before they reach a label or a question.
QString hubWord(const char* text) { return QString::fromUtf8(text); }

constexpr const char* kSalesHeading = "Продажи за 30 дней";

// With an empty callback the tile looks the same but keeps the ordinary cursor and ignores clicks;
// that is its state while no ask service is available.
class Tile final : public QWidget {
public:
    Tile(const AnalyticsTile& t, std::function<void()> onTap, bool handheld, QWidget* parent)
        : QWidget(parent), _colour(QColor::fromRgba(t.colour)), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("analytics-tile-") + hubWord(t.key));
        // The width may range over 150–170 on a handheld and 200–260 elsewhere. The height has
        // only a floor of 64, so a two-line description can still make the tile taller.
        setMinimumSize(handheld ? 150 : 200, 64);
        setMaximumWidth(handheld ? 170 : 260);
        if (_onTap) setCursor(Qt::PointingHandCursor);
        auto* row = rowLayout(this, QMargins(10, 8, 10, 8), 10);
        row->addWidget(new NeonGlyph(hubWord(t.glyph), _colour, 26, this), 0, Qt::AlignTop);
        auto* column = flushColumn(nullptr, 2);
        column->addWidget(plainLabel(hubWord(t.title), AppTheme::textFont(14, 700), QColor::fromRgba(objtone::light), this));
        // Two lines at most, the second cut with an ellipsis: a capped label cut a third line in half.
        auto* d = new ClampedText(hubWord(t.description), AppTheme::textFont(12),
                                  [] { return QColor::fromRgba(objtone::grey); }, 2, this);
        d->setObjectName(QStringLiteral("analytics-description"));
        column->addWidget(d);
        column->addStretch(1);
        row->addLayout(column, 1);
    }
    [[nodiscard]] bool taps() const { return bool(_onTap); }
    void tap() {
        if (_onTap) _onTap();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor ground = _colour;
        ground.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
    // Acts on release and only inside the tile, so moving off it before letting go cancels the
    // tap.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
    }

private:
    QColor _colour;
    std::function<void()> _onTap;
};

}  // namespace

// The records are filled by position: glyph, title, description, ask, colour, key. The key goes
// into the widget's object name and the ask text is what a tap sends, so the two may differ: the
// last tile asks "крафты" under the key "crafts".
const QList<AnalyticsTile>& analyticsTiles() {
    static const QList<AnalyticsTile> tiles{
        {"overview", "Сводка", "Что бот сделал и что это дало", "сводка", 0xFF45E89A, "сводка"},
        {"report", "Бизнес", "Оборот капитала, доходность по площадкам и ценам, календарь прибыли, путь денег", "бизнес",
         0xFF5B8CFF, "бизнес"},
        {"analytics", "Доходность", "Что зарабатывает, что лежит и что докупить", "доходность", 0xFF2EE6F0, "доходность"},
        {"skins", "Портфель", "Стоимость инвентаря во времени", "портфель", 0xFF9D7BFF, "портфель"},
        {"balances", "Статистика продаж", "Выручка и продажи за период", "статистика продаж", 0xFFF2E35C,
         "статистика продаж"},
        {"health", "Здоровье продаж", "Стратегии, бенчмарк, залежавшиеся лоты, время продаж, разница цен",
         "здоровье продаж", 0xFFFF4F73, "health"},
        {"buying", "Крафты", "Какие контракты выгодно крафтить", "крафты", 0xFFFF3DA8, "crafts"},
    };
    return tiles;
}

AnalyticsObject::AnalyticsObject(ShellLive* live, QWidget* parent) : QWidget(parent), _live(live) {
    setObjectName(QStringLiteral("analytics-object"));
    setProperty("quandrel.updatesInPlace", true);
    auto* column = flushColumn(this, 0);
    _tiles = new QWidget(this);
    // The layout belongs to the tiles' widget from here on, and render() gets it back through
    // _tiles->layout().
    new WrapLayout(8, 8, _tiles);
    column->addWidget(_tiles);
    column->addSpacing(16);
    column->addWidget(objHeading(hubWord(kSalesHeading)));
    // The sales object of 30 days, whole; its section page until it is built.
    if (StateScope* scope = StateScope::installed()) {
        const AppContext context(*scope, Navigator::root());
        // The lookup gives a builder that is run at once; if it returns null, the heading stays
        // with nothing under it.
        if (QWidget* sales = objectPanelOf(QStringLiteral("sales"), live, context, SalesPanelArgs{30})()) {
            column->addWidget(sales);
        }
    }
    render();
}

void AnalyticsObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The host is known once the hub stands in the conversation.
    InlineHost* host = InlineHost::of(this);
    // Compares what is possible now with what the last draw found, so repeated shows with the same
    // host rebuild nothing.
    if (bool(host && host->services().ask) != _built) render();
}

void AnalyticsObject::render() {
    InlineHost* host = InlineHost::of(this);
    const HostCall<const QString&> ask = host ? host->services().ask : HostCall<const QString&>{};
    _built = bool(ask);
    const bool handheld = ChatScale::handheldAt(this);
    QList<QWidget*> tiles;
    for (const AnalyticsTile& t : analyticsTiles()) {
        std::function<void()> onTap;
        // The service and the decoded text are captured by value, so the callback does not depend
        // on the locals of this draw.
        if (ask) onTap = [ask, text = hubWord(t.ask)] { ask(text); };
        tiles << new Tile(t, std::move(onTap), handheld, _tiles);
    }
    restack(_tiles->layout(), tiles);
}

QUANDREL_OBJECT_PANEL(analytics, "analytics", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new AnalyticsObject(ask.live);
});

}  // namespace quandrel
