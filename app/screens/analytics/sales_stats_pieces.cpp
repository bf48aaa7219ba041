/*
 * Builds the widgets of a sales report: the period strip, stat tiles, pills, a folding
 * explanation, a card of totals for one currency, a sortable table head and a buyer's chip. The
 * strip and the table head are built for a given period or sort and do not switch themselves on a
 * tap; they pass the choice to a callback. Chips share a BuyerHistoryBook, which asks for a
 * buyer's history once, keeps the answer and signals its arrival so that the chips of that buyer
 * can redraw. Where motion is reduced, the strip, the progress line and the folding box go
 * straight to a still state.
 */
#include "screens/analytics/sales_stats_pieces.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "l10n/sales_stats_texts.h"
#include "platform/launcher.h"
#include "platform/paced_animation.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/easing.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/sales_report_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/money_lines.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace sst = salesStatsTexts;
const SalesReportStyle& pieceStyle() { return style::salesReport; }
// Asks the current theme at each call, so a colour taken inside a paintEvent follows a theme
// change at the next repaint, while one passed on in a constructor was picked when the widget was
// built.
QColor pieceTone(QRgb c) { return AppTheme::current().shown(c); }

// `days` is the value handed to the callback and also the end of a segment's object name, such as
// "period-7"; 0 stands for all time.
struct PeriodSegmentSpec {
    int days;
    Text label;
};
const PeriodSegmentSpec kPeriodSegments[] = {{1, sst::kDay}, {7, sst::kWeek}, {30, sst::kMonth}, {0, sst::kAll}};
// showEvent tests for these same two day counts by value to size the more button, so a period
// added here has to be added there as well.
const PeriodSegmentSpec kPeriodMore[] = {{90, sst::kQuarter}, {365, sst::kYear}};

// One segment of the period strip: selected ones are cyan on a cyan tint. The level eases the
// selection in or out when the period changes.
class PeriodSegment final : public ReportTap {
public:
    // The level starts at its final value, so a new segment looks settled unless animateFrom
    // rewinds it.
    PeriodSegment(const QString& label, bool selected, QWidget* parent = nullptr)
        : ReportTap(parent), _selected(selected), _level(selected ? 1.0 : 0.0) {
        setText(label);
        setCheckable(false);
        setFixedHeight(pieceStyle().segmentHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(40);
    }
    [[nodiscard]] bool selected() const { return _selected; }
    [[nodiscard]] qreal level() const { return _level; }
    void setLevel(qreal level) {
        _level = level;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SalesReportStyle& st = pieceStyle();
        SmoothPainter p(this);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        // The stronger of the selection tint and the hover tint is used, not their sum. With level
        // 0 and no hover the result is 0 and no background is drawn.
        const qreal alpha = std::max(st.segmentFill * _level, hovered() ? 0.07 : 0.0);
        if (alpha > 0) {
            QColor fill = pieceTone(st.cyan);
            fill.setAlphaF(float(alpha));
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, radius::small, radius::small);
        }
        QFont f = AppTheme::textFont(st.segmentFont, 700);
        const QFontMetricsF fm(f);
        const qreal w = fm.horizontalAdvance(text());
        // Shrinks the font until a long label fits. A segment 48 wide leaves 44 inside the margins
        // and 40 for text, so a label measuring 60 is drawn at two thirds of the size. The test
        // for w > 0 keeps an empty label from dividing by zero.
        if (w > r.width() - 4 && w > 0) setFontPixelSize(f, st.segmentFont * (r.width() - 4) / w);
        p.setFont(f);
        const QColor off = pieceTone(st.light), on = pieceTone(st.cyan);
        // Blends one colour channel by the level: from 200 to 100 at level 0.5 gives 150.
        const auto mix = [this](int a, int b) { return int(a + (b - a) * _level); };
        p.setPen(QColor(mix(off.red(), on.red()), mix(off.green(), on.green()), mix(off.blue(), on.blue())));
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    bool _selected;
    qreal _level;
};

// The more button: three dots, or the chosen further period as a selected segment.
class PeriodMore final : public ReportTap {
public:
    PeriodMore(std::optional<QString> chosen, QWidget* parent = nullptr) : ReportTap(parent), _chosen(std::move(chosen)) {
        setText(_chosen.value_or(QString()));
        const SalesReportStyle& st = pieceStyle();
        setFixedSize(_chosen ? st.moreChosenWidth : st.moreWidth, st.segmentHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SalesReportStyle& st = pieceStyle();
        SmoothPainter p(this);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (_chosen) {
            QColor fill = pieceTone(st.cyan);
            fill.setAlphaF(st.segmentFill);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, radius::small, radius::small);
            p.setFont(AppTheme::textFont(st.segmentFont, 700));
            p.setPen(pieceTone(st.cyan));
            p.drawText(r, Qt::AlignCenter, *_chosen);
            return;
        }
        const QRectF box(r.center().x() - 10, r.center().y() - 10, 20, 20);
        paintIcon(p, box, QStringLiteral("more_horiz"), pieceTone(st.light));
    }

private:
    std::optional<QString> _chosen;
};

// The thin line under the strip: a moving cyan bar while busy.
class PeriodProgress final : public QWidget {
public:
    PeriodProgress(bool busy, QWidget* parent = nullptr) : QWidget(parent), _busy(busy) {
        setFixedHeight(pieceStyle().progressHeight);
        // With reduced motion `_anim` stays null, and paintEvent then draws a bar that stands
        // still while busy.
        if (_busy && !PacedAnimation::motionReduced()) {
            _anim = new QVariantAnimation(this);
            _anim->setStartValue(0.0);
            _anim->setEndValue(1.0);
            _anim->setDuration(1200);
            _anim->setLoopCount(-1);
            connect(_anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
            _anim->start();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_busy) return;
        QPainter p(this);
        const qreal v = _anim ? _anim->currentValue().toReal() : 0.3;
        const qreal w = width() * 0.3;
        // The bar starts just outside the left edge and ends just outside the right one, which
        // hides the jump when the loop restarts. At width 200 the bar is 60 wide and its x runs
        // from -60 to 200; the still bar at 0.3 sits at x 18.
        p.fillRect(QRectF((width() + w) * v - w, 0, w, height()), pieceTone(pieceStyle().cyan));
    }

private:
    bool _busy;
    QVariantAnimation* _anim = nullptr;
};

}  // namespace

// ---- shared words ----

QString countNoun(qint64 n, Text one, Text few, Text many) { return ruPlural(n, tx(one), tx(few), tx(many)); }

// The periods 1, 0 and 365 have phrases of their own; another count, such as 7 or 90, is written
// as a number with the noun form that suits it.
QString periodPhrase(int days) {
    if (days == 1) return tx(sst::kForDay);
    if (days == 0) return tx(sst::kForAllTime);
    if (days == 365) return tx(sst::kForYear);
    return tx(sst::kFor) + QString::number(days) + QLatin1Char(' ') +
           countNoun(days, sst::kDayOne, sst::kDayFew, sst::kDayMany);
}

QString historyHeading(int days, qint64 total) {
    return (days == 1 ? tx(sst::kDaySales) : tx(sst::kAllSales)) + QString::number(total);
}

QColor signTone(double value, bool moneyLine) {
    const SalesReportStyle& st = pieceStyle();
    // Zero counts as a gain. `moneyLine` matters for negative values alone, where it picks between
    // the two loss tones.
    return pieceTone(value >= 0 ? st.gain : moneyLine ? st.lossLine : st.loss);
}

// ---- ReportTap ----

ReportTap::ReportTap(QWidget* parent) : Hovered(parent) {
    setCursor(Qt::PointingHandCursor);
    // Tab can move the focus here, but a mouse click does not take it.
    setFocusPolicy(Qt::TabFocus);
}

QSize ReportTap::sizeHint() const { return {80, 34}; }

// ---- PeriodControl ----

PeriodControl::PeriodControl(int days, std::function<void(int)> onChanged, bool busy, QWidget* parent)
    : QWidget(parent), _days(days), _onChanged(std::move(onChanged)), _busy(busy) {
    setObjectName(QStringLiteral("period-control"));
    auto* column = flushColumn(this, space::xxs);
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("period-strip"));
    auto* row = rowLayout(strip, QMargins(3, 3, 3, 3), 0);
    for (const PeriodSegmentSpec& s : kPeriodSegments) {
        auto* seg = new PeriodSegment(tx(s.label), s.days == _days);
        // selectedSegment, animateFrom and segmentLevel find the segments again by this name, so
        // its form must stay the same in all of them.
        seg->setObjectName(QStringLiteral("period-") + QString::number(s.days));
        const int d = s.days;
        connect(seg, &QAbstractButton::clicked, this, [this, d] { choose(d); });
        row->addWidget(seg, 1);
    }
    // Filled when the period is one of the further ones. For 90 days no segment is selected and
    // the more button shows that period's label instead of the dots.
    std::optional<QString> chosen;
    for (const PeriodSegmentSpec& s : kPeriodMore)
        if (s.days == _days) chosen = tx(s.label);
    auto* more = new PeriodMore(chosen);
    more->setObjectName(QStringLiteral("period-more"));
    more->setToolTip(tx(sst::kOtherPeriod));
    connect(more, &QAbstractButton::clicked, this, [this] { openMore(); });
    row->addWidget(more);
    column->addWidget(strip);
    _line = new PeriodProgress(_busy);
    _line->setObjectName(QStringLiteral("period-progress"));
    column->addWidget(_line);
}

// Gives no value when the shown period has no segment, as with 90 or 365 days. A result of 0 is a
// real answer, all time, so test the optional and not the number.
std::optional<int> PeriodControl::selectedSegment() const {
    for (const PeriodSegmentSpec& choice : kPeriodSegments) {
        const auto* seg = findChild<PeriodSegment*>(QStringLiteral("period-") + QString::number(choice.days));
        if (seg && seg->selected()) return choice.days;
    }
    return std::nullopt;
}

void PeriodControl::animateFrom(int previousDays) {
    // A new control already shows its period as selected; this plays the change from the previous
    // one on top of that. Nothing is played for an unchanged period.
    if (previousDays == _days || PacedAnimation::motionReduced()) return;
    PeriodSegment* from = findChild<PeriodSegment*>(QStringLiteral("period-") + QString::number(previousDays));
    PeriodSegment* to = findChild<PeriodSegment*>(QStringLiteral("period-") + QString::number(_days));
    // One side is enough: going from 7 to 90 days only fades a segment out, and going back only
    // fades it in. From 90 to 365 there is nothing to move.
    if (!from && !to) return;
    // On the frame clock, so the move paces with the other kit motion and tests can step it.
    delete _move;
    _move = new PacedAnimation(pieceStyle().segmentMs, this);
    // The pointers turn null if a segment is deleted during the move, and the steps then skip it.
    const QPointer<PeriodSegment> a(from), b(to);
    const auto show = [a, b](qreal progress) {
        // Both segments follow one eased value, so they cross over together: at 0.25 the old one
        // has level 0.75 and the new one 0.25.
        const qreal v = kitEasing().valueForProgress(progress);
        if (a) a->setLevel(1.0 - v);
        if (b) b->setLevel(v);
    };
    connect(_move, &PacedAnimation::tick, this, [this, show] {
        if (_move) show(_move->value());
    });
    // Sets the starting levels at once. Otherwise the end state from the constructor could be
    // painted before the first tick.
    show(0);
    _move->forward(0);
}

// Also 0 for a period that has no segment, so 0 alone does not tell that a segment exists.
qreal PeriodControl::segmentLevel(int days) const {
    const auto* seg = findChild<PeriodSegment*>(QStringLiteral("period-") + QString::number(days));
    return seg ? seg->level() : 0;
}

void PeriodControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A touch screen gets segments of the comfortable height.
    const SalesReportStyle& st = pieceStyle();
    const int h = int(csTouchSize(this, st.segmentHeight));
    for (PeriodSegment* seg : findChildren<PeriodSegment*>()) seg->setFixedHeight(h);
    if (auto* more = findChild<QWidget*>(QStringLiteral("period-more"))) {
        // The height and width are fixed together, so the width has to be worked out again here.
        // Only the button with the dots is widened for touch; one showing a label keeps its own
        // width.
        const bool chosen = _days == 90 || _days == 365;
        more->setFixedSize(chosen ? st.moreChosenWidth : int(csTouchSize(this, st.moreWidth)), h);
    }
}

void PeriodControl::choose(int days) {
    // Called for a tap on the period already shown too; no comparison is made here.
    if (_onChanged) _onChanged(days);
}

void PeriodControl::openMore() {
    // The menu is built at the first opening and kept as a child of the control for later ones.
    if (!_menu) {
        _menu = new QMenu(this);
        _menu->setObjectName(QStringLiteral("period-menu"));
        KitStyle::markMenu(_menu);
        for (const PeriodSegmentSpec& s : kPeriodMore) {
            QAction* a = _menu->addAction(tx(s.label));
            a->setCheckable(true);
            a->setChecked(s.days == _days);
            a->setData(s.days);
            const int d = s.days;
            connect(a, &QAction::triggered, this, [this, d] { choose(d); });
        }
    }
    // popup() returns at once, so the choice comes later through the action's signal. The menu
    // opens at the button's lower left corner, in screen coordinates.
    if (auto* more = findChild<QWidget*>(QStringLiteral("period-more")))
        _menu->popup(more->mapToGlobal(QPoint(0, more->height())));
}

void PeriodControl::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    // The strip's background is painted here, on the parent, and so lies under the segments. The
    // strip is a direct child, which makes its geometry valid in this widget's coordinates.
    if (auto* strip = findChild<QWidget*>(QStringLiteral("period-strip"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::current().isDark ? QColor::fromRgba(pieceStyle().stripFill)
                                              : AppTheme::current().surfaceContainerHighest);
        p.drawRoundedRect(QRectF(strip->geometry()), radius::control, radius::control);
    }
}

// ---- tiles and pills ----

QWidget* statTile(const QString& value, const QString& label, QColor colour, const std::optional<QString>& hint) {
    // The tile is returned without a parent; the caller has to place it in a layout or otherwise
    // own it.
    auto* tile = new NeonStat(value, label, colour, pieceStyle().tile, 2);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (hint) tile->setToolTip(plainToolTip(*hint));
    return tile;
}

ReportPill::ReportPill(const QString& label, const QString& icon, std::optional<QColor> accent,
                       std::function<void()> onTap, bool busy, const std::optional<QString>& tooltip, QWidget* parent)
    : ReportTap(parent), _icon(icon), _accent(accent), _busy(busy) {
    setText(label);
    setMinimumHeight(36);
    if (tooltip) setToolTip(plainToolTip(*tooltip));
    // Without a callback the pill is just a label, so the hand cursor from ReportTap is replaced
    // by the arrow.
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    else setCursor(Qt::ArrowCursor);
    // A busy pill is disabled and cannot be tapped, and the spinner takes the icon's place.
    if (_busy) {
        _spinner = new Spinner(pieceStyle().pillSpinner, 2, this);
        _spinner->setColor(pieceTone(pieceStyle().cyan));
        setEnabled(false);
    }
}

QSize ReportPill::sizeHint() const {
    const SalesReportStyle& st = pieceStyle();
    // The sum mirrors the layout in paintEvent: 12 before the icon, 6 between icon and text, 14
    // after the text. With an icon of 18 and a text of 50 the width is 100. Change the two
    // together, and keep the font the same in both, or the text may no longer fit.
    const QFontMetrics fm(AppTheme::textFont(st.pillFont, 600));
    // A touch screen gets the comfortable height for a finger.
    return {12 + st.pillIcon + 6 + fm.horizontalAdvance(text()) + 14, int(csTouchSize(this, 36))};
}

void ReportPill::paintEvent(QPaintEvent*) {
    const SalesReportStyle& st = pieceStyle();
    SmoothPainter p(this);
    QColor fill = AppTheme::current().isDark ? QColor(Qt::white) : AppTheme::current().onSurface;
    fill.setAlphaF(hovered() && isEnabled() ? st.pillFillOpacity * 2 : st.pillFillOpacity);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const QRectF r = QRectF(rect()).adjusted(0, 2, 0, -2);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const QRectF iconBox(12, r.center().y() - st.pillIcon / 2.0, st.pillIcon, st.pillIcon);
    // The spinner is a child that draws itself, so it is only moved to the icon's centre. This is
    // done while painting because the centre depends on the height the layout gave; a move to the
    // same position changes nothing.
    if (_spinner) _spinner->move(int(iconBox.center().x() - st.pillSpinner / 2.0), int(iconBox.center().y() - st.pillSpinner / 2.0));
    else paintIcon(p, iconBox, _icon, _accent ? pieceTone(_accent->rgba()) : pieceTone(st.light));
    p.setFont(AppTheme::textFont(st.pillFont, 600));
    p.setPen(pieceTone(st.nearWhite));
    p.drawText(QRectF(iconBox.right() + 6, r.top(), r.width(), r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- HowCounted ----

namespace {
class HowToggle final : public ReportTap {
public:
    HowToggle(bool open, QWidget* parent = nullptr) : ReportTap(parent), _open(open) {
        setText(tx(sst::kHowCounted));
        setMinimumHeight(30);
    }
    void setOpen(bool open) {
        _open = open;
        update();
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::textFont(textSize::note));
        // The icon's 18 and the gap of 4 make up the 22 at which paintEvent starts the text.
        return {18 + 4 + fm.horizontalAdvance(text()) + 4, 30};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor ink = pieceTone(pieceStyle().light);
        paintIcon(p, QRectF(0, height() / 2.0 - 9, 18, 18), _open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), ink);
        p.setFont(AppTheme::textFont(textSize::note));
        p.setPen(ink);
        p.drawText(QRectF(22, 0, width() - 22, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    bool _open;
};
}  // namespace

// The content is placed in a layout inside `_clip`, which makes it a descendant of this box: it is
// deleted with the box and must not be deleted by the caller. Folding limits the height of `_clip`
// and leaves the content's own limits alone.
HowCounted::HowCounted(bool initiallyOpen, QWidget* content, QWidget* parent)
    : QWidget(parent), _open(initiallyOpen), _content(content) {
    setObjectName(QStringLiteral("sales-how-box"));
    auto* column = flushColumn(this, space::xxs);
    auto* toggle = new HowToggle(_open);
    toggle->setObjectName(QStringLiteral("sales-how"));
    _toggle = toggle;
    connect(toggle, &QAbstractButton::clicked, this, [this] { flip(); });
    column->addWidget(new CsTouchTarget(toggle, Qt::AlignLeft | Qt::AlignVCenter), 0, Qt::AlignLeft);
    _clip = new QWidget;
    auto* inner = flushColumn(_clip);
    inner->addWidget(_content);
    column->addWidget(_clip);
    _clip->setVisible(_open);
}

void HowCounted::flip() {
    _open = !_open;
    // The cast relies on the constructor, which stores a HowToggle in `_toggle`.
    static_cast<HowToggle*>(_toggle)->setOpen(_open);
    // Sent before the motion starts, so listeners hear of the new state while the box still has
    // its old height.
    Q_EMIT toggled(_open);
    // stop() does not emit finished, so the handler below does not run for a move cut short by
    // another tap.
    if (_anim) _anim->stop();
    if (PacedAnimation::motionReduced() || !isVisible()) {
        // A stopped move may have left the height limited partway, so the limit is lifted before
        // the box is simply shown or hidden.
        _clip->setMaximumHeight(QWIDGETSIZE_MAX);
        _clip->setVisible(_open);
        return;
    }
    // The height grows or shrinks from the top; the content stays laid out at its full height.
    const int full = _clip->sizeHint().height();
    if (!_anim) {
        _anim = new QVariantAnimation(this);
        _anim->setDuration(pieceStyle().howMs);
        connect(_anim, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { _clip->setMaximumHeight(v.toInt()); });
        // Lifting the limit lets the content grow later if it needs to. When closing, hiding the
        // clip also takes it out of the column's layout.
        connect(_anim, &QVariantAnimation::finished, this, [this] {
            _clip->setMaximumHeight(QWIDGETSIZE_MAX);
            _clip->setVisible(_open);
        });
    }
    _clip->setVisible(true);
    // Closing starts from the present height: a box that has opened to 60 of 100 runs from 60 to
    // 0. Opening runs from 0 to the full height.
    _anim->setStartValue(_open ? 0 : _clip->height());
    _anim->setEndValue(_open ? full : 0);
    _anim->start();
}

// ---- TotalCard ----

QWidget* totalCard(const CurrencyTotal& t) {
    const SalesReportStyle& st = pieceStyle();
    const QString c = t.currency;
    const auto m = [&](qint64 v) { return moneyText(v, c); };
    const auto ms = [&](qint64 v) { return moneyText(v, c, MoneyStyle{.showSign = true}); };
    // One estimated cost is enough to mark the net profit, the outlay and the profit before fees
    // as approximate. Revenue, the sale fee and the held sum do not get the mark.
    const QString mark = t.estimatedCostCount > 0 ? QStringLiteral("~") : QString();
    auto* body = new QWidget;
    auto* column = flushColumn(body, space::xs);
    column->addWidget(new MoneyHeadline(m(t.totalRevenue), tx(sst::kCameToMarket) + QString::number(t.count) +
                                                               tx(sst::kSalesOf) + c + QLatin1Char(')')));
    column->addWidget(new MoneyNote(tx(sst::kCameHint)));
    // Profit is shown only when the cost of at least one sale is known; otherwise a total of 0
    // would be drawn as a gain.
    if (t.costedCount > 0) {
        MoneyLineConfig net;
        net.label = tx(sst::kNetProfit);
        net.amount = mark + ms(t.totalNetProfit);
        net.color = signTone(double(t.totalNetProfit), true);
        if (const auto pct = t.netMarginPercent()) net.extra = percentText(*pct) + tx(sst::kOnCost);
        net.tooltip = tx(sst::kFeesHint);
        // Zero gets the upward icon, in step with signTone, which treats it as a gain.
        net.icon = t.totalNetProfit < 0 ? QStringLiteral("trending_down") : QStringLiteral("trending_up");
        column->addWidget(new MoneyLine(net));
        if (t.estimatedCostCount > 0) {
            MoneyLineConfig est;
            est.label = tx(sst::kOfEstimated);
            est.amount = QStringLiteral("~") + ms(t.estimatedNetProfit);
            est.color = pieceTone(st.grey);
            est.extra = countText(t.estimatedCostCount) + tx(sst::kPieces);
            // The tooltip gives the net profit without the estimated part: 500 in total with 120
            // estimated leaves +380. The subtraction is done in wide::Int because the difference
            // of two 64-bit values can overflow, for example the largest one minus -1.
            est.tooltip = tx(sst::kEstimatedHint) +
                          wideMoneyText(wide::Int(t.totalNetProfit) - wide::Int(t.estimatedNetProfit), c,
                                        MoneyStyle{.showSign = true}) +
                          QLatin1Char('.');
            column->addWidget(new MoneyLine(est));
        }
        if (const auto outlay = t.costedOutlay()) {
            MoneyLineConfig o;
            o.label = tx(sst::kOutlay);
            o.amount = mark + m(*outlay);
            o.color = pieceTone(st.outlay);
            o.tooltip = tx(sst::kOutlayHint);
            o.icon = QStringLiteral("shopping_bag");
            column->addWidget(new MoneyLine(o));
        }
        MoneyLineConfig gross;
        gross.label = tx(sst::kBeforeFees);
        gross.amount = mark + ms(t.totalProfit);
        gross.color = pieceTone(st.grey);
        gross.tooltip = tx(sst::kBeforeFeesHint);
        column->addWidget(new MoneyLine(gross));
    }
    // Stands outside the block for known costs, so the fee is shown even when no sale has a cost.
    if (t.totalSaleFee > 0) {
        MoneyLineConfig fee;
        fee.label = tx(sst::kSaleFee);
        fee.amount = m(t.totalSaleFee);
        fee.color = pieceTone(st.grey);
        column->addWidget(new MoneyLine(fee));
    }
    if (t.heldRevenue > 0) {
        MoneyLineConfig held;
        held.label = tx(sst::kStillHeld);
        held.amount = m(t.heldRevenue);
        held.color = pieceTone(st.held);
        held.extra = countText(t.heldCount) + tx(sst::kPieces);
        held.icon = QStringLiteral("hourglass_empty");
        held.tooltip = tx(sst::kHeldHintA) + kMarketHost + tx(sst::kHeldHintB);
        column->addWidget(new MoneyLine(held));
    }
    if (t.costedCount > 0) {
        QStringList note{tx(sst::kCardNote)};
        // Added when the costs cover part of the sales, for example 7 of 10, so that the profit is
        // not read as that of the whole count.
        if (t.costedCount < t.count)
            note << tx(sst::kCountedA) + countText(t.costedCount) + tx(sst::kOf) + countText(t.count) + tx(sst::kCountedB);
        if (t.estimatedCostCount > 0) note << tx(sst::kTildeA) + QString::number(t.estimatedCostCount) + tx(sst::kTildeB);
        column->addWidget(new MoneyNote(note.join(QLatin1Char(' '))));
    }
    if (t.batchCostCount > 0)
        column->addWidget(new MoneyNote(tx(sst::kBatchA) + QString::number(t.batchCostCount) + tx(sst::kBatchB)));
    auto* panel = new KitPanel(body);
    // The currency is part of the name, which keeps the cards of different currencies apart when
    // they are looked up.
    panel->setObjectName(QStringLiteral("sales-total-") + c);
    panel->setMaximumWidth(st.totalCardMax);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return panel;
}

// ---- SaleTableHead ----

namespace {
class HeadCell final : public ReportTap {
public:
    HeadCell(const QString& label, bool sorted, bool descending, Qt::Alignment align, QWidget* parent = nullptr)
        : ReportTap(parent), _sorted(sorted), _descending(descending), _align(align) {
        setText(label);
        setFixedHeight(28);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SalesReportStyle& st = pieceStyle();
        SmoothPainter p(this);
        QRectF r = QRectF(rect()).adjusted(4, 0, -4, 0);
        const QColor ink = pieceTone(_sorted ? st.cyan : st.grey);
        const qreal a = st.headArrow;
        const QString arrowName = _descending ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward");
        // In a right-aligned cell the arrow takes the right edge and the text gives up that room:
        // of 100 units an arrow of 12 and a gap of 2 leave 86. It must come before the text is
        // elided, since that uses the reduced width.
        if (_sorted && (_align & Qt::AlignRight)) {
            paintIcon(p, QRectF(r.right() - a, r.center().y() - a / 2, a, a), arrowName, ink);
            r.setRight(r.right() - a - 2);
        }
        QFont f = AppTheme::textFont(st.headFont, 700);
        p.setFont(f);
        p.setPen(ink);
        const QString shown = QFontMetricsF(f).elidedText(text(), Qt::ElideRight, r.width());
        p.drawText(r, Qt::AlignVCenter | _align, shown);
        if (_sorted && !(_align & Qt::AlignRight)) {
            // In a left-aligned cell the arrow follows the text, so it is placed by the width of
            // the elided text as drawn.
            const qreal w = QFontMetricsF(f).horizontalAdvance(shown);
            paintIcon(p, QRectF(r.left() + w + 2, r.center().y() - a / 2, a, a), arrowName, ink);
        }
    }

private:
    bool _sorted;
    bool _descending;
    Qt::Alignment _align;
};

// Takes a column, unlike the function of the same name that takes a sale. The result goes into
// object names such as "sort-profit" and is not shown to the user.
QString saleSortName(SalesSort s) {
    switch (s) {
        case SalesSort::name: return QStringLiteral("name");
        case SalesSort::sold: return QStringLiteral("sold");
        case SalesSort::cost: return QStringLiteral("cost");
        case SalesSort::profit: return QStringLiteral("profit");
        case SalesSort::when: return QStringLiteral("when");
    }
    return {};
}
}  // namespace

SaleTableHead::SaleTableHead(SalesSort sort, bool descending, std::function<void(SalesSort)> onSort, bool showMargin,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sale-table-head"));
    const SalesReportStyle& st = pieceStyle();
    auto* row = flushRow(this, 0);
    // The name column gets width 0, which means no fixed width, and takes the space left over by
    // the others.
    const auto cell = [&](SalesSort column, Text label, int width) {
        const bool left = column == SalesSort::name;
        auto* c = new HeadCell(tx(label), column == sort, descending, left ? Qt::AlignLeft : Qt::AlignRight);
        c->setObjectName(QStringLiteral("sort-") + saleSortName(column));
        // Each cell keeps its own copy of the callback and passes the column alone; whether a
        // second tap turns the direction is up to the receiver.
        connect(c, &QAbstractButton::clicked, this, [onSort, column] {
            if (onSort) onSort(column);
        });
        if (width > 0) c->setFixedWidth(width);
        row->addWidget(c, left ? 1 : 0);
    };
    cell(SalesSort::name, sst::kColSkin, 0);
    cell(SalesSort::sold, sst::kColSold, st.colSold);
    cell(SalesSort::cost, sst::kColCost, st.colCost);
    // Leaves the margin column's width empty, with no head to tap, so that the heads after it keep
    // their places.
    if (showMargin) row->addSpacing(st.colMargin);
    cell(SalesSort::profit, sst::kColProfit, st.colProfit);
    cell(SalesSort::when, sst::kColWhen, st.colWhen);
    row->addSpacing(st.colActions);
}

// ---- BuyerRiskChip ----

BuyerHistoryBook::BuyerHistoryBook(AppContext context, QObject* parent) : QObject(parent), _ctx(std::move(context)) {}

// No value means no answer is held: the buyer was not asked for, the request is still running, or
// it failed.
std::optional<BuyerHistory> BuyerHistoryBook::record(const QString& steamId64) const {
    const auto it = _known.constFind(steamId64);
    if (it == _known.constEnd()) return std::nullopt;
    return *it;
}

// Several chips of one buyer share a single request. The id is noted before the launch and is not
// removed after a failure, so a failed request is not repeated by this book.
void BuyerHistoryBook::want(const QString& steamId64) {
    if (steamId64.isEmpty() || _asked.contains(steamId64)) return;
    _asked.insert(steamId64);
    launch(ask(steamId64));
}

// The id is taken by value because the coroutine goes on using it after the wait, when a caller's
// string might be gone.
QCoro::Task<> BuyerHistoryBook::ask(QString steamId64) {
    try {
        // The shared pointer stays in the coroutine and keeps the client alive until the answer is
        // in.
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<BuyerHistory> asking = client->getBuyerHistory(steamId64);
        BuyerHistory h = co_await tiedTo(this, std::move(asking));
        // Stored before the signal, because the chips fetch the history from record() as soon as
        // they hear it.
        _known.insert(steamId64, std::move(h));
        Q_EMIT arrived(steamId64);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        // A refused or unreadable answer alike: the buyer's chips stay empty; nothing is
        // reported or asked again.
    }
}

BuyerRiskChip::BuyerRiskChip(BuyerHistoryBook* book, QString steamId64, std::optional<BuyerHistory> history,
                             QWidget* parent)
    : QWidget(parent), _book(book) {
    setObjectName(QStringLiteral("buyer-risk"));
    // Creates the layout that draw() later gets through layout(), so it has to come before the
    // call to setBuyer.
    auto* row = flushRow(this, 2);
    if (book) {
        connect(book, &BuyerHistoryBook::arrived, this, [this](const QString& id) {
            // The signal reaches every connected chip. A chip ignores answers for other buyers,
            // including one it asked for before it was given a new buyer, and keeps a history it
            // already has.
            if (id != _steamId || _history || !_book) return;
            _history = _book->record(id);
            draw();
            Q_EMIT changed();
        });
    }
    setBuyer(std::move(steamId64), std::move(history));
}

void BuyerRiskChip::setBuyer(QString steamId64, std::optional<BuyerHistory> history) {
    _steamId = std::move(steamId64);
    _history = std::move(history);
    // A history passed in wins over the book. Otherwise the book's answer is used, and if there is
    // none it is requested; the chip stays empty until `arrived` brings it.
    if (!_history && _book) {
        _history = _book->record(_steamId);
        if (!_history) _book->want(_steamId);
    }
    draw();
}

QString BuyerRiskChip::shownMark() const {
    if (!_history) return {};
    // The blacklist outranks the repeat mark. A count of 0 or 1 gives no mark, and 2 is the first
    // to show as repeat.
    if (_history->blacklisted) return QStringLiteral("blacklisted");
    if (_history->salesCount <= 1) return {};
    return QStringLiteral("repeat");
}

void BuyerRiskChip::draw() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    const QString mark = shownMark();
    QString tip;
    if (mark == QLatin1String("blacklisted"))
        tip = plainToolTip(tx(sst::kBlacklisted) + _history->blacklistReason.value_or(QString()));
    else if (!mark.isEmpty())
        tip = plainToolTip(tx(sst::kRepeat) + QString::number(_history->salesCount));
    // Done before the check for an equal mark, since the text can change while the mark does not,
    // for example when the count goes from 2 to 3.
    if (toolTip() != tip) setToolTip(tip);
    // A chip of the same mark keeps its pieces (a row shown again for another sale): only the
    // count follows the buyer.
    if (mark == _drawn) {
        // Set only for the repeat mark; the other marks have no number to update.
        if (_count) {
            const QString count = QString::number(_history->salesCount);
            if (_count->text() != count) _count->setText(count);
        }
        return;
    }
    _drawn = mark;
    // Cleared before the row is emptied, so that a later draw cannot reach a label that has been
    // removed.
    _count = nullptr;
    emptyBox(row, Emptied::hiddenLater);
    const SalesReportStyle& st = pieceStyle();
    if (mark.isEmpty()) {
        setFixedWidth(0);
        return;
    }
    // setFixedWidth(0) pins both the minimum and the maximum, so both are released before the chip
    // gets content again.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    if (mark == QLatin1String("blacklisted")) {
        row->addWidget(new IconView(QStringLiteral("warning"), st.warnIcon, pieceTone(st.loss)));
        return;
    }
    row->addWidget(new IconView(QStringLiteral("repeat"), st.repeatIcon, pieceTone(st.cyan)));
    _count = plainLabel(QString::number(_history->salesCount), AppTheme::textFont(textSize::tiny, 600), pieceTone(st.cyan));
    row->addWidget(_count);
}

}  // namespace quandrel
