/*
 * Turns one business report into widgets: a builder per section reads the report, fills a column
 * with labels, figure tiles and bar rows, and returns it without a parent, so the caller must
 * place it. Several builders return null when their part of the report is empty, and the caller
 * has to check for that. The bar rows do their own text layout: a shared base caches the height
 * per width, while the row keeps its last line breaks, and measuring and painting read the same
 * layout so that they agree. The period pills hold no logic of their own: a click only calls back,
 * and the mark moves when the owner sets the new period.
 */
#include "screens/analytics/business_sections.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "l10n/business_screen_texts.h"
#include "l10n/business_sections_texts.h"
#include "l10n/business_texts.h"
#include "screens/analytics/business_lines.h"
#include "shell/cards/chart_view.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/report_business_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/charts/trace_run.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"

namespace quandrel {
namespace {

namespace bs = businessScreenTexts;
namespace bt = businessTexts;
const style::BusinessReportStyle& bizSt = style::businessReport;

QString bizRu(const char* text) { return QString::fromUtf8(text); }

QString bizSigned(qint64 minor, const QString& currency) { return moneyText(minor, currency, {.showSign = true}); }

// The colour of a whole amount's sign: gain from 1, loss below 0, neutral at 0.
QColor bizSignColor(qint64 minor) {
    const AppTheme& t = AppTheme::current();
    if (minor >= 1) return t.shown(tone::green);
    if (minor < 0) return t.shown(tone::red);
    return t.shown(tone::grey);
}

// The bright figure colour as this look shows figures: near white on dark, the text colour on light.
QRgb bizBrightRgb() {
    // Gives the raw tone rather than a colour resolved by the theme, because the figure tiles take
    // a QRgb. Painting code that needs a finished QColor uses bizBright instead.
    const AppTheme& t = AppTheme::current();
    return t.isDark ? tone::lightText : t.onSurface.rgba();
}

// For whole amounts in minor units. A percentage must go through bizToneRgb, which compares with
// 0: a change of 0.4 is a gain there, while a cast to whole units would make it neutral.
QRgb bizSignRgb(qint64 minor) { return minor >= 1 ? tone::green : minor < 0 ? tone::red : tone::grey; }
// A NaN fails both comparisons and comes out grey.
QRgb bizToneRgb(double value) { return value > 0 ? tone::green : value < 0 ? tone::red : tone::grey; }

// Figures that stand out: near white on the dark look, the text colour on the light one.
QColor bizBright() {
    const AppTheme& t = AppTheme::current();
    return t.isDark ? t.shown(tone::lightText) : t.role(t.onSurface);
}

QColor bizMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }

// An empty key leaves the label without an object name, and a missing colour is handed on as it is
// for plainLabel to settle.
QLabel* bizLine(const QString& text, const QString& key, std::optional<QColor> color = std::nullopt,
                int weight = 400, qreal size = bizSt.lineSize) {
    const AppTheme& t = AppTheme::current();
    QLabel* l = plainLabel(text, t.bodyMedium.withSize(size).withWeight(weight), color);
    if (!key.isEmpty()) l->setObjectName(key);
    return l;
}

QLabel* bizMutedLine(const QString& text, const QString& key = {}) { return bizLine(text, key, bizMuted()); }

// Hands back the widget and, through out, the layout to fill. The widget has no parent yet, so it
// must end up in a layout or a BusinessSection, which then owns it.
QWidget* bizColumn(QVBoxLayout** out) {
    auto* w = new QWidget;
    auto* col = flushColumn(w, space::xs);
    *out = col;
    return w;
}

QString bizCount(qint64 n) { return countText(n); }

}  // namespace

// ---- BusyLine ----

BusyLine::BusyLine(bool busy, QWidget* parent) : QWidget(parent), _busy(busy), _anim(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(bizSt.busyLine);
    _anim->setStartValue(0.0);
    _anim->setEndValue(1.0);
    _anim->setDuration(1200);
    _anim->setLoopCount(-1);
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toReal();
        update();
    });
}

// Starts the sweep only when the line is on screen. If it is hidden, the flag is enough, since
// showEvent looks at it later. Stopping needs no such check. The update after a stop clears the
// last band, because paintEvent draws nothing while not busy.
void BusyLine::setBusy(bool busy) {
    if (_busy == busy) return;
    _busy = busy;
    if (_busy && isVisible()) _anim->start();
    if (!_busy) _anim->stop();
    update();
}

QSize BusyLine::sizeHint() const { return {40, bizSt.busyLine}; }

void BusyLine::showEvent(QShowEvent*) {
    if (_busy) _anim->start();
}

// The loop has no end, so without this stop a hidden line would go on ticking and asking for
// repaints. The busy flag stays as it was, and the next show resumes from it.
void BusyLine::hideEvent(QHideEvent*) { _anim->stop(); }

void BusyLine::paintEvent(QPaintEvent*) {
    if (!_busy) return;
    QPainter p(this);
    const qreal w = width();
    const qreal band = w * 0.3;
    // The band enters from beyond the left edge and leaves past the right one, so the jump from
    // phase 1 back to 0 is not seen. At a width of 200 the band is 60 wide and x runs from -60
    // through 70 at phase 0.5 to 200.
    const qreal x = -band + (w + band) * _phase;
    p.fillRect(QRectF(x, 0, band, height()), AppTheme::current().shown(tone::cyan));
}

// ---- PeriodPills ----

namespace {

// One period button of the pill bar. It does not mark itself on a click; the chosen state comes
// from outside through setChosen. _fill runs from 0 to 1 and scales the opacity of the highlight,
// so it may lag behind _chosen while the animation runs.
class BizPeriodSegment final : public QAbstractButton {
public:
    // _fill starts at its final value, so a newly built bar shows its mark at once instead of
    // fading it in.
    BizPeriodSegment(const QString& label, bool chosen, QWidget* parent = nullptr)
        : QAbstractButton(parent), _chosen(chosen), _fill(chosen ? 1.0 : 0.0), _anim(new QVariantAnimation(this)) {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(bizSt.pillHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _anim->setDuration(bizSt.pillAnimMs);
        connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            _fill = v.toReal();
            update();
        });
    }
    [[nodiscard]] QSize sizeHint() const override { return {80, bizSt.pillHeight}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {48, bizSt.pillHeight}; }
    [[nodiscard]] bool chosen() const { return _chosen; }
    void setChosen(bool chosen) {
        if (chosen == _chosen) return;
        _chosen = chosen;
        _anim->stop();
        // Starts from the fill now on screen, not from 0 or 1. A second pick in the middle of a
        // fade therefore turns back smoothly: a segment at 0.4 that loses the mark fades from 0.4
        // to 0.
        _anim->setStartValue(_fill);
        _anim->setEndValue(chosen ? 1.0 : 0.0);
        if (isVisible()) {
            _anim->start();
        } else {
            // Nobody sees a fade on a hidden segment, so the fill jumps to its end value and is
            // right when the segment is shown.
            _fill = chosen ? 1.0 : 0.0;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        SmoothPainter p(this);
        const QColor accent = t.shown(tone::cyan);
        if (_fill > 0) {
            QColor fill = accent;
            fill.setAlphaF(bizSt.pillFill * _fill);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            // The highlight sits 2 px inside the segment, and its radius is smaller by the same 2
            // px, which keeps its corners parallel to those of the track behind.
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), bizSt.pillRadius - 2, bizSt.pillRadius - 2);
        }
        QFont f = t.labelLarge.font();
        f.setBold(true);
        p.setFont(f);
        // The text colour follows _chosen at once, while only the fill fades. On the light look
        // the next line replaces the grey of the segments not chosen with the main text colour.
        p.setPen(_chosen ? accent : t.shown(tone::grey));
        if (!t.isDark && !_chosen) p.setPen(t.role(t.onSurface));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool _chosen;
    qreal _fill;
    QVariantAnimation* _anim;
};

// The rounded background behind the segments. They are its children, so they paint on top of it.
class BizPillTrack final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(t.isDark ? QColor::fromRgba(0xFF141C2A) : t.chipFill);
        p.drawRoundedRect(QRectF(rect()), bizSt.pillRadius, bizSt.pillRadius);
    }
};

}  // namespace

// The labels are matched to kDays by index, so a change in the order or number of periods there
// must be repeated in the labels array, which holds three. The track and the busy line are created
// without a parent and are taken over when the layout gets them.
PeriodPills::PeriodPills(int days, bool busy, std::function<void(int)> onPick, QWidget* parent)
    : QWidget(parent), _days(days), _line(new BusyLine(busy)) {
    setObjectName(QStringLiteral("biz-period"));
    auto* col = flushColumn(this, space::xxs);
    auto* track = new BizPillTrack;
    auto* row = flushRow(track, 0);
    const char* const labels[] = {bt::kDays7, bt::kDays30, bt::kDays90};
    for (std::size_t i = 0; i < kDays.size(); ++i) {
        const int d = kDays[i];
        auto* seg = new BizPeriodSegment(bizRu(labels[i]), d == days);
        seg->setObjectName(QStringLiteral("biz-period-%1").arg(d));
        // The callback is copied into each connection and may be empty. The click does not move
        // the mark: the owner decides whether the period changes and then calls setDays.
        connect(seg, &QAbstractButton::clicked, this, [onPick, d] {
            if (onPick) onPick(d);
        });
        row->addWidget(seg, 1);
    }
    col->addWidget(track);
    col->addWidget(_line);
}

// Passes the new state to every segment, so the old mark fades out as the new one fades in. A
// number that is not among kDays leaves no segment marked.
void PeriodPills::setDays(int days) {
    _days = days;
    for (const int d : kDays)
        if (auto* seg = static_cast<BizPeriodSegment*>(segment(d))) seg->setChosen(d == days);
}

// Finds the button by its object name, so the name pattern here must match the one set in the
// constructor. BizPeriodSegment declares no Q_OBJECT and cannot be looked up by its own type;
// setDays casts the result down, which holds only as long as nothing but segments bears these
// names.
QAbstractButton* PeriodPills::segment(int days) const {
    return findChild<QAbstractButton*>(QStringLiteral("biz-period-%1").arg(days));
}

// ---- BusinessSection ----

BusinessSection::BusinessSection(const QString& title, const QString& subtitle, QWidget* content, const QString& key,
                                 QWidget* parent)
    : QWidget(parent) {
    // The key names the section, and its subtitle label gets the same key with "-subtitle" added.
    // An empty subtitle adds no label, and a null content leaves a panel with the header alone.
    // Content that is given becomes a child of the panel.
    setObjectName(key);
    auto* outer = flushColumn(this);
    auto* inner = new QWidget;
    auto* col = flushColumn(inner, space::s);
    col->addWidget(new KitSectionHeader(title));
    if (!subtitle.isEmpty()) {
        QLabel* sub = bizMutedLine(subtitle, key + QStringLiteral("-subtitle"));
        col->addWidget(sub);
    }
    if (content) col->addWidget(content);
    outer->addWidget(new KitPanel(inner));
}

// ---- text helpers ----

QString businessDayText(const QString& isoDate) {
    // Text that does not parse as an ISO date is returned unchanged, so a bad value stays visible
    // instead of vanishing. QDate counts months from 1 and kMonths from 0, hence the minus one: a
    // date in March reads entry 2.
    const QDate d = QDate::fromString(isoDate, Qt::ISODate);
    if (!d.isValid()) return isoDate;
    return QString::number(d.day()) + QLatin1Char(' ') + bizRu(bs::kMonths[d.month() - 1]);
}

QString businessWeekText(const QString& isoDate) {
    const QDate start = QDate::fromString(isoDate, Qt::ISODate);
    if (!start.isValid()) return isoDate;
    // A week is its first day and the six after it. One that starts on the 3rd gives "3–9" with
    // the month named once; one that starts on the 28th of a 30-day month runs to the 4th, so both
    // ends name their month and the dash gets spaces.
    const QDate end = start.addDays(6);
    if (start.month() == end.month() && start.year() == end.year())
        return QString::number(start.day()) + QStringLiteral("–") + QString::number(end.day()) + QLatin1Char(' ') +
               bizRu(bs::kMonths[start.month() - 1]);
    return businessDayText(isoDate) + QStringLiteral(" – ") + businessDayText(end.toString(Qt::ISODate));
}

QString businessPct(std::optional<double> percent) {
    if (!percent) return noAmountText();
    return percentText(*percent, 1, true);
}

QString businessDays(std::optional<double> days) {
    if (!days || !std::isfinite(*days)) return noAmountText();
    // Short spans keep one decimal, longer ones none: 7.25 days is given one digit and 12.4 days
    // zero. The choice is made on the value before rounding, so 9.96 still gets one digit. A
    // missing, infinite or NaN value has already become the no-amount text.
    const int digits = std::abs(*days) < 10 ? 1 : 0;
    return decimalText(*days, digits) + bizRu(bt::kDaysShort);
}

// ---- figure tiles ----

BusinessFig::BusinessFig(const QString& value, const QString& label, QRgb valueColor, std::optional<QString> sub,
                         std::optional<QRgb> subColor, std::optional<QString> tooltip, QWidget* parent)
    : QWidget(parent), _valueColor(valueColor), _sub(std::move(sub)), _subColor(subColor.value_or(tone::grey)) {
    const AppTheme& t = AppTheme::current();
    setMinimumHeight(bizSt.figMinHeight);
    auto* col = columnLayout(this, QMargins(bizSt.figPadding, bizSt.figPadding, bizSt.figPadding, bizSt.figPadding),
                             space::hair);
    _figure = new NeonFigure(value, QColor::fromRgba(valueColor), bizSt.figSize, false);
    _figure->setScaleDown(true);
    _figure->setObjectName(QStringLiteral("biz-fig-value"));
    col->addWidget(_figure, 0, Qt::AlignLeft);
    // The colour comes from a function rather than a fixed value, so it is taken from the theme
    // current at the time it is asked for. The font, in contrast, is fixed when the tile is built.
    _label = new ClampedText(label, t.bodySmall.font(), [] { return bizMuted(); }, 2);
    _label->setObjectName(QStringLiteral("biz-fig-label"));
    col->addWidget(_label);
    if (_sub) {
        QFont f = t.bodySmall.font();
        f.setBold(true);
        const QRgb c = _subColor;
        // The lambda holds a copy of the colour, not the tile itself, so it does not depend on the
        // tile's lifetime.
        auto* line = new ClampedText(*_sub, f, [c] { return AppTheme::current().shown(c); }, 1);
        line->setObjectName(QStringLiteral("biz-fig-sub"));
        col->addWidget(line);
    }
    // The grid stretches the tiles of a row to the tallest of them. This stretch takes up the
    // spare height at the bottom and keeps the texts at the top.
    col->addStretch(1);
    if (tooltip) setToolTip(plainToolTip(*tooltip));
}

QString BusinessFig::value() const { return _figure->text(); }
QString BusinessFig::label() const { return _label->text(); }

void BusinessFig::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(t.role(t.surface));
    p.drawRoundedRect(QRectF(rect()), bizSt.figRadius, bizSt.figRadius);
}

// Takes the tiles as its children, so the pointers must not be null and must not be owned
// elsewhere. There is no layout object: the size comes from heightForWidth and the positions from
// resizeEvent, and both go through place.
BusinessFigGrid::BusinessFigGrid(const std::vector<BusinessFig*>& figs, QWidget* parent) : QWidget(parent), _figs(figs) {
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    for (BusinessFig* f : _figs) f->setParent(this);
}

int BusinessFigGrid::columnsFor(int width) { return width >= bizSt.figFourFrom ? 4 : 2; }

// Measures and, with apply set, also positions the tiles. Both uses share one loop so that the
// height promised to the layout is the height really filled. It returns the total height, 0
// without tiles.
int BusinessFigGrid::place(int width, bool apply) const {
    const int cols = columnsFor(width);
    // The gaps come off first, then the rest is divided evenly. With a gap of 8, two columns in a
    // width of 400 get 196 each. The division drops a remainder, which stays free at the right,
    // and the floor of 1 keeps a very narrow grid from asking for heights at zero or negative
    // widths.
    const int tile = std::max(1, (width - (cols - 1) * bizSt.figGap) / cols);
    int y = 0;
    for (std::size_t start = 0; start < _figs.size(); start += std::size_t(cols)) {
        const std::size_t end = std::min(_figs.size(), start + std::size_t(cols));
        int rowHeight = bizSt.figMinHeight;
        for (std::size_t i = start; i < end; ++i) {
            const BusinessFig* f = _figs[i];
            // A tile whose labels wrap needs its height at this very tile width; its size hint
            // would describe another width. The highest tile sets the height of its row, never
            // below figMinHeight.
            rowHeight = std::max(rowHeight, f->hasHeightForWidth() ? f->heightForWidth(tile) : f->sizeHint().height());
        }
        if (apply)
            for (std::size_t i = start; i < end; ++i)
                _figs[i]->setGeometry(int(i - start) * (tile + bizSt.figGap), y, tile, rowHeight);
        y += rowHeight + bizSt.figGap;
    }
    // The loop adds a gap after each row, so the one after the last row is taken off again.
    return _figs.empty() ? 0 : y - bizSt.figGap;
}

int BusinessFigGrid::heightForWidth(int width) const { return place(width, false); }
QSize BusinessFigGrid::sizeHint() const { return {560, heightForWidth(560)}; }
QSize BusinessFigGrid::minimumSizeHint() const { return {120, bizSt.figMinHeight}; }

// Moves only the children and does not change the grid's own size, so it cannot trigger itself.
void BusinessFigGrid::resizeEvent(QResizeEvent*) { place(width(), true); }

// ---- bars ----

std::vector<BusinessBarPart> businessBarShown(const std::vector<BusinessBarPart>& parts) {
    std::vector<BusinessBarPart> out;
    double left = 1.0;
    for (const BusinessBarPart& part : parts) {
        // Each part may take at most what the earlier ones left, so the sum never exceeds 1:
        // fractions of 0.7 and 0.5 come out as 0.7 and 0.3. Negative and non-finite values become
        // 0. A part is kept even at 0, so the result has the same length and order as the input.
        // As f is never above left, left cannot go negative and the clamp bounds stay valid.
        const double f = std::isfinite(part.fraction) ? std::clamp(part.fraction, 0.0, left) : 0.0;
        left -= f;
        out.push_back({f, part.color});
    }
    return out;
}

// The laid-out state of one row. Fonts, value width, head height and bar row height do not depend
// on the row's width and are set once; the cut title, the detail's lines and the offsets belong to
// the width stored here. A width of -1 matches no real one.
struct BusinessBlockRow::Laid {
    int width = -1;
    QFont titleFont, valueFont, detailFont, barFont;
    QString title;  // cut to the room the value leaves
    qreal valueWidth = 0;
    qreal headHeight = 0;
    QTextLayout detail;
    qreal detailTop = 0;
    qreal detailHeight = 0;
    qreal barTop = 0;
    int barRow = 0;
    int height = 0;
};

// The base for rows that draw their own text. A subclass gives its height through measure and
// drops its layout in forget. Heights are cached per width, so measure must depend only on the
// width, the row's fixed content and the theme.
BusinessLaidRow::BusinessLaidRow(QWidget* parent) : QWidget(parent) {
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int BusinessLaidRow::heightForWidth(int width) const {
    // A layout may ask for the height at several widths in turn, while a row keeps the line breaks
    // of only the last one. Remembering the heights spares breaking the text anew for each
    // repeated question.
    if (const auto known = _heights.constFind(width); known != _heights.constEnd()) return *known;
    const int h = measure(width);
    _heights.insert(width, h);
    return h;
}
QSize BusinessLaidRow::sizeHint() const { return {360, heightForWidth(360)}; }
QSize BusinessLaidRow::minimumSizeHint() const { return {120, heightForWidth(120)}; }

void BusinessLaidRow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) {
        // Both caches must go together. The laid state holds fonts, and in the flow rows text
        // colours too, while the heights were measured with the old fonts; keeping either would
        // mix the old look with the new.
        forget();
        _heights.clear();
        update();
    }
}

BusinessBlockRow::BusinessBlockRow(BusinessBlock block, QWidget* parent)
    : BusinessLaidRow(parent), _block(std::move(block)) {}

// Defined here because Laid is complete only in this source file, and the smart pointer that holds
// it needs the full type to delete it.
BusinessBlockRow::~BusinessBlockRow() = default;

// Returns the layout for this width, reusing the last one if it fits. The reference stays valid
// only until forget, and its contents change when another width is laid out, so a caller should
// not hold it across either.
const BusinessBlockRow::Laid& BusinessBlockRow::laid(int width) const {
    if (_laid && _laid->width == width) return *_laid;
    if (!_laid) {
        // Fonts and the detail's text once; a new width only breaks the lines anew.
        const AppTheme& t = AppTheme::current();
        auto l = std::make_unique<Laid>();
        l->titleFont = t.bodyMedium.withSize(bizSt.lineSize).withWeight(700).font();
        // A value with a tone is set in the monospaced style; one without is a plain remark such
        // as that nothing is sold yet, in the normal font and, when painted, the muted colour.
        l->valueFont = _block.valueTone ? monoStyle(l->titleFont) : t.bodyMedium.withSize(bizSt.lineSize).font();
        l->detailFont = t.bodyMedium.withSize(bizSt.lineSize).font();
        l->barFont = monoStyle(t.bodySmall.font());
        l->valueWidth = QFontMetricsF(l->valueFont).horizontalAdvance(_block.value);
        l->headHeight = std::max(QFontMetricsF(l->titleFont).height(), QFontMetricsF(l->valueFont).height());
        l->detail.setText(_block.detail);
        l->detail.setFont(l->detailFont);
        QTextOption option;
        // Breaks at words where it can but inside a word where it must, so a long name without
        // spaces does not run out of the row.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        l->detail.setTextOption(option);
        // The bar and the text beside it share a line as high as the taller of the two; paintEvent
        // then centres the bar in it.
        l->barRow = std::max(_block.barHeight, _block.barText ? int(std::ceil(QFontMetricsF(l->barFont).height())) : 0);
        _laid = std::move(l);
    }
    Laid& l = *_laid;
    l.width = width;
    // The value is never cut; the title gives way to it and takes what is left after the value and
    // a gap. The floor of 20 keeps the width given to elidedText positive in a row too narrow for
    // both.
    l.title = QFontMetricsF(l.titleFont).elidedText(_block.title, Qt::ElideRight,
                                                    std::max<qreal>(20, width - l.valueWidth - space::m));
    qreal y = l.headHeight;
    if (!_block.detail.isEmpty()) {
        y += space::xxs;
        l.detailTop = y;
        // Starting the layout again drops the lines of the former width while the text, font and
        // wrap mode stay, so only the line breaking is repeated.
        l.detail.beginLayout();
        qreal dy = 0;
        for (QTextLine line = l.detail.createLine(); line.isValid(); line = l.detail.createLine()) {
            line.setLineWidth(std::max(20, width));
            line.setPosition(QPointF(0, dy));
            dy += line.height();
        }
        l.detail.endLayout();
        l.detailHeight = dy;
        y += dy;
    }
    y += space::xs;
    l.barTop = y;
    // The fractional offset is rounded up before the bar row is added, so the bar, which is drawn
    // from the unrounded barTop, still ends inside the row.
    l.height = int(std::ceil(y)) + l.barRow;
    return l;
}

int BusinessBlockRow::measure(int width) const { return laid(width).height; }
void BusinessBlockRow::forget() { _laid.reset(); }

void BusinessBlockRow::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    const Laid& l = laid(width());
    SmoothPainter p(this);
    p.setFont(l.titleFont);
    p.setPen(t.role(t.onSurface));
    p.drawText(QRectF(0, 0, width() - l.valueWidth - space::m, l.headHeight), Qt::AlignLeft | Qt::AlignVCenter, l.title);
    p.setFont(l.valueFont);
    p.setPen(_block.valueTone ? t.shown(*_block.valueTone) : bizMuted());
    // The box is one pixel wider than the measured text, leaving slack for the fractional text
    // width while the right edge stays put.
    p.drawText(QRectF(width() - l.valueWidth - 1, 0, l.valueWidth + 1, l.headHeight), Qt::AlignRight | Qt::AlignVCenter,
               _block.value);
    if (!_block.detail.isEmpty()) {
        p.setPen(bizMuted());
        l.detail.draw(&p, QPointF(0, l.detailTop));
    }
    // The text beside the bar gets a column of fixed width, whatever its own length. Rows with the
    // same column width thus have bars of equal full length, and their filled parts can be
    // compared by eye.
    const int column = _block.barText ? _block.barTextColumn : 0;
    const int gap = _block.barText ? space::s : 0;
    const qreal h = _block.barHeight;
    const QRectF track(0, l.barTop + (l.barRow - h) / 2.0, std::max(0, width() - column - gap), h);
    QPainterPath clip;
    clip.addRoundedRect(track, h / 2.0, h / 2.0);
    p.setPen(Qt::NoPen);
    p.fillPath(clip, t.role(t.surfaceContainerHighest));
    p.save();
    // The parts are plain rectangles, so where two meet the edge is straight. The clip gives the
    // bar its round ends; without it, the first and last part would stick out at the corners.
    p.setClipPath(clip);
    qreal x = track.left();
    for (const BusinessBarPart& part : shownBar()) {
        const qreal w = track.width() * part.fraction;
        if (w > 0) p.fillRect(QRectF(x, track.top(), w, track.height()), part.color);
        // Moves on by the width of the part just drawn, so the parts stand side by side from the
        // left. Whatever they leave uncovered shows the track colour.
        x += w;
    }
    p.restore();
    if (_block.barText) {
        p.setFont(l.barFont);
        p.setPen(t.isDark ? t.shown(tone::grey) : t.role(t.onSurface));
        p.drawText(QRectF(width() - column, l.barTop, column, l.barRow), Qt::AlignRight | Qt::AlignVCenter, *_block.barText);
    }
}

// ---- money path rows ----

struct BusinessFlowRow::Laid {
    int width = -1;
    QTextLayout layout;
    int lines = 0;
    QString tail;  // the second line cut with an ellipsis, when the text runs past two
    qreal tailY = 0;
    qreal textHeight = 0;
    qreal amountWidth = 0;
    QFont amountFont, detailFont;
};

BusinessFlowRow::BusinessFlowRow(QString label, QString detail, QString amount, double fraction, QRgb color, bool sub,
                                 QWidget* parent)
    : BusinessLaidRow(parent), _label(std::move(label)), _detail(std::move(detail)), _amount(std::move(amount)),
      _fraction(fraction), _color(color), _sub(sub) {}

BusinessFlowRow::~BusinessFlowRow() = default;

// Covers division by zero in the caller too: when the largest amount in the flow is 0, the share
// 0/0 is NaN and the bar stays empty. A share above 1 fills the bar and no more.
double BusinessFlowRow::fraction() const { return std::isfinite(_fraction) ? std::clamp(_fraction, 0.0, 1.0) : 0.0; }

const BusinessFlowRow::Laid& BusinessFlowRow::laid(int width) const {
    if (_laid && _laid->width == width) return *_laid;
    const QString gap = tx(bs::kDetailGap);
    const QString text = _label + gap + _detail;
    if (!_laid) {
        // Text, fonts and formats once; a new width only breaks the lines anew.
        const AppTheme& t = AppTheme::current();
        auto l = std::make_unique<Laid>();
        QFont labelFont = t.bodyMedium.withSize(_sub ? textSize::small : bizSt.lineSize).withWeight(_sub ? 400 : 700).font();
        l->detailFont = t.bodySmall.withSize(_sub ? textSize::caption : textSize::small).font();
        l->amountFont = monoStyle(t.bodyMedium.withSize(_sub ? textSize::small : bizSt.lineSize).withWeight(700).font());
        l->amountWidth = QFontMetricsF(l->amountFont).horizontalAdvance(_amount);
        l->layout.setText(text);
        l->layout.setFont(labelFont);
        QTextCharFormat labelFormat;
        labelFormat.setFont(labelFont);
        labelFormat.setForeground(_sub ? (t.isDark ? t.shown(tone::grey) : t.role(t.onSurface)) : bizBright());
        QTextCharFormat detailFormat;
        detailFormat.setFont(l->detailFont);
        detailFormat.setForeground(bizMuted());
        // The label's format also covers the gap, so the detail starts right after both: a label
        // of 6 characters and a gap of 3 put it at index 9. The ranges must follow the text built
        // above, or the fonts would change in the wrong place.
        const int detailAt = int(_label.size() + gap.size());
        l->layout.setFormats({QTextLayout::FormatRange{0, detailAt, labelFormat},
                              QTextLayout::FormatRange{detailAt, int(_detail.size()), detailFormat}});
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        l->layout.setTextOption(option);
        _laid = std::move(l);
    }
    Laid& l = *_laid;
    l.width = width;
    l.lines = 0;
    l.tail.clear();
    const qreal indent = _sub ? bizSt.flowSubIndent : 0;
    // The amount keeps its full width and the text wraps in what remains beside it, less the
    // indent of a sub row. In a very narrow row the text still gets 40.
    const qreal textWidth = std::max<qreal>(40, width - indent - l.amountWidth - space::m);
    l.layout.beginLayout();
    qreal y = 0;
    for (int i = 0; i < 2; ++i) {
        QTextLine line = l.layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(textWidth);
        line.setPosition(QPointF(indent, y));
        if (i == 1 && line.textStart() + line.textLength() < text.size()) {
            // Past two lines: the second is drawn as the rest of the text, cut.
            l.tail = QFontMetricsF(l.detailFont).elidedText(text.mid(line.textStart()), Qt::ElideRight, textWidth);
            l.tailY = y;
        } else {
            ++l.lines;
        }
        // Also counts the height of a cut line, so a row with a tail is as high as one with two
        // whole lines.
        y += line.height();
    }
    l.layout.endLayout();
    l.textHeight = y;
    return l;
}

void BusinessFlowRow::forget() { _laid.reset(); }

int BusinessFlowRow::measure(int width) const {
    const Laid& l = laid(width);
    // A large amount font can be higher than a single line of small text, so the taller of the two
    // decides and the bar does not run into the amount.
    const qreal top = std::max(l.textHeight, QFontMetricsF(l.amountFont).height());
    return int(std::ceil(top)) + space::xxs + (_sub ? bizSt.flowBarSub : bizSt.flowBarMain);
}

void BusinessFlowRow::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    const Laid& l = laid(width());
    SmoothPainter p(this);
    // The lines already carry their indent and vertical offset from setPosition, hence the empty
    // origin here.
    for (int i = 0; i < l.lines; ++i) l.layout.lineAt(i).draw(&p, QPointF());
    if (!l.tail.isEmpty()) {
        p.setFont(l.detailFont);
        p.setPen(bizMuted());
        const qreal indent = _sub ? bizSt.flowSubIndent : 0;
        // Drawing at a point places the baseline there, not the top of the line, so the ascent is
        // added to bring the tail down to where the second line stands.
        p.drawText(QPointF(indent, l.tailY + QFontMetricsF(l.detailFont).ascent()), l.tail);
    }
    p.setFont(l.amountFont);
    p.setPen(bizBright());
    p.drawText(QRectF(width() - l.amountWidth - 1, 0, l.amountWidth + 1, QFontMetricsF(l.amountFont).height()),
               Qt::AlignRight | Qt::AlignTop, _amount);
    const int bar = _sub ? bizSt.flowBarSub : bizSt.flowBarMain;
    const qreal indent = _sub ? bizSt.flowSubIndent : 0;
    // The bar hangs on the bottom edge, so if a row gets more height than it measured, the extra
    // room falls between text and bar. A sub row's track starts at its indent and is shorter by
    // that much.
    const QRectF track(indent, height() - bar, width() - indent, bar);
    p.setPen(Qt::NoPen);
    p.setBrush(t.role(t.surfaceContainerHighest));
    p.drawRoundedRect(track, bar / 2.0, bar / 2.0);
    const double f = fraction();
    if (f > 0) {
        QColor c = t.shown(_color);
        c.setAlphaF(bizSt.barOpacity);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * f, bar), bar / 2.0, bar / 2.0);
    }
}

// ---- sections ----

namespace {

namespace bst = businessSectionTexts;

// Returns the label it was given, so that wrapping can be switched on inside an addWidget call.
QLabel* bizWrapped(QLabel* l) {
    l->setWordWrap(true);
    return l;
}

// The profit trace of the calendar; days that do not read as dates are left out of it.
QWidget* bizTrace(const BusinessReport& r) {
    // Returns null when fewer than two days can be read, since a line needs two points; the caller
    // then adds nothing.
    QList<std::pair<QDateTime, qint64>> days;
    days.reserve(qsizetype(r.calendar.size()));
    for (const CalendarDay& d : r.calendar) {
        const QDate date = QDate::fromString(d.day, Qt::ISODate);
        if (date.isValid()) days.append({QDateTime(date, QTime(0, 0)), d.profitMinor});
    }
    if (r.calendar.size() < 2 || days.size() < 2) return nullptr;
    // Three captions: the first day, the middle one and today. The middle is taken by index, so 30
    // entries give entry 15. They read the whole calendar, including days the line leaves out, and
    // an unreadable day shows its raw text. The size check above must come first, as front needs
    // an entry.
    const QStringList labels{businessDayText(r.calendar.front().day),
                             businessDayText(r.calendar[r.calendar.size() / 2].day), tx(bst::kToday)};
    auto* trace = new LightTrace(dailyRun(days, r.comparison.current.profitMinor), bizSt.traceHeight, labels);
    trace->setObjectName(QStringLiteral("biz-trace"));
    return trace;
}

}  // namespace

// Builds the top section from the comparison of two periods: the profit, its change, the currency
// effect, the trace, four tiles and the notes on how far the figures can be relied on. It always
// returns a section; parts without data are left out one by one.
QWidget* businessHeadline(const BusinessReport& r) {
    const PeriodComparison& c = r.comparison;
    const PeriodFigures& now = c.current;
    const PeriodFigures& was = c.previous;
    const QString& cur = r.currency;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    auto* profit = new NeonFigure(bizSigned(now.profitMinor, cur), QColor::fromRgba(bizSignRgb(now.profitMinor)),
                                  bizSt.headlineSize, true);
    profit->setScaleDown(true);
    profit->setObjectName(QStringLiteral("biz-profit"));
    col->addWidget(profit);
    std::optional<QString> change;
    // The percentage is preferred. Without it the difference as an amount stands in, followed by
    // the length of the period it is compared with. If neither is known, no line appears. The
    // colour comes from the amount difference in both cases, so a percentage without that
    // difference is grey.
    if (c.profitChangePercent)
        change = percentText(*c.profitChangePercent);
    else if (c.profitDeltaMinor)
        change = bizSigned(*c.profitDeltaMinor, cur) + tx(bs::kToPrevious) + QString::number(r.days) + bizRu(bt::kDaysShort);
    if (change)
        col->addWidget(bizLine(*change, QStringLiteral("biz-change"), bizSignColor(c.profitDeltaMinor.value_or(0)), 600));
    // Splits the profit into the currency effect and the rest: a profit of 500 with an effect of
    // -200 leaves 700 for the skins. The subtraction runs in the wider integer type, because two
    // 64-bit amounts of opposite sign could overflow. An effect of zero adds no line.
    if (now.fxCount > 0 && now.fxMinor != 0)
        col->addWidget(bizWrapped(bizMutedLine(bizRu(bt::kFxBefore) + bizSigned(now.fxMinor, cur) + bizRu(bt::kFxSkins) +
                                                   wideMoneyText(wide::Int(now.profitMinor) - wide::Int(now.fxMinor), cur,
                                                                 {.showSign = true}),
                                               QStringLiteral("biz-fx"))));
    if (QWidget* trace = bizTrace(r)) col->addWidget(trace);

    std::vector<BusinessFig*> figs;
    // A missing percentage becomes a missing third line rather than a placeholder, so the tile
    // simply ends after its label.
    const auto pctSub = [](const std::optional<double>& v) { return v ? std::optional(percentText(*v)) : std::nullopt; };
    figs.push_back(new BusinessFig(moneyText(now.landedMinor, cur), bizRu(bt::kLanded), bizBrightRgb(),
                                   pctSub(c.landedChangePercent), bizToneRgb(c.landedChangePercent.value_or(0))));
    figs.back()->setObjectName(QStringLiteral("biz-fig-landed"));
    figs.push_back(new BusinessFig(bizCount(now.sold), bizRu(bt::kSales), bizBrightRgb(), pctSub(c.soldChangePercent),
                                   bizToneRgb(c.soldChangePercent.value_or(0))));
    figs.back()->setObjectName(QStringLiteral("biz-fig-sold"));
    // The third line here is the previous period's own value, not a change, and so keeps the
    // default grey. A missing current margin shows the no-amount text in grey, because value_or(0)
    // is neutral.
    figs.push_back(new BusinessFig(businessPct(now.marginPercent), bizRu(bt::kMargin),
                                   bizToneRgb(now.marginPercent.value_or(0)),
                                   was.marginPercent ? std::optional(tx(bs::kWas) + businessPct(was.marginPercent))
                                                     : std::nullopt));
    figs.back()->setObjectName(QStringLiteral("biz-fig-margin"));
    figs.push_back(new BusinessFig(now.profitPerSaleMinor ? bizSigned(*now.profitPerSaleMinor, cur) : noAmountText(),
                                   tx(bs::kPerSale), bizSignRgb(now.profitPerSaleMinor.value_or(0)),
                                   was.profitPerSaleMinor
                                       ? std::optional(tx(bs::kWas) + bizSigned(*was.profitPerSaleMinor, cur))
                                       : std::nullopt));
    figs.back()->setObjectName(QStringLiteral("biz-fig-per-sale"));
    auto* grid = new BusinessFigGrid(figs);
    grid->setObjectName(QStringLiteral("biz-figs"));
    col->addWidget(grid);

    // The caveat is shown only when the periods are marked as not comparable and a text for it
    // came along; the flag alone shows nothing.
    if (!c.comparable && c.caveat)
        col->addWidget(bizWrapped(bizLine(*c.caveat, QStringLiteral("biz-caveat"), AppTheme::current().shown(tone::yellow))));
    QStringList cover;
    // With 10 sales of which 8 have a known cost, the line says 2 of 10. This and the count of
    // estimated costs are joined into one label, which is left out when neither applies.
    if (now.costedCount < now.sold)
        cover << bizRu(bt::kNoCostBefore) + bizCount(now.sold - now.costedCount) + bizRu(bt::kOf) + bizCount(now.sold);
    if (now.estimatedCostCount > 0) cover << tx(bs::kEstimatedCost) + bizCount(now.estimatedCostCount);
    if (!cover.isEmpty()) col->addWidget(bizWrapped(bizMutedLine(cover.join(tx(bs::kJoin)), QStringLiteral("biz-coverage"))));
    const QString days = QString::number(r.days);
    return new BusinessSection(tx(bs::kHeadlineFor) + days + tx(bs::kHeadlineDays),
                               tx(bs::kHeadlineAbout) + days + tx(bs::kHeadlineAboutDays), body,
                               QStringLiteral("biz-headline"));
}

QWidget* businessFlow(const BusinessReport& r) {
    const MoneyFlow& f = r.flow;
    const QString& cur = r.currency;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->setSpacing(space::s);
    // All bars of the section share one scale, the largest of the five main amounts, so their
    // lengths can be compared. The sub rows are measured against it too but do not take part in
    // setting it. An unknown balance counts as 0.
    const qint64 scale = std::max({f.bought.amountMinor, f.inStock.amountMinor, f.sold.amountMinor, f.inHold.amountMinor,
                                   f.spendableMinor.value_or(0)});
    const auto share = [scale](qint64 amount) { return double(amount) / double(scale); };
    const QString days = QString::number(r.days) + bizRu(bt::kDaysShort);
    // Adds the number of pieces without a known cost, which pieces shows for the bought and
    // in-stock rows; the other piece rows use the plain count below.
    const auto pieces = [](const FlowStage& s) -> QString {
        QString t = bizCount(s.count) + bizRu(bt::kPieces);
        if (s.uncosted >= 1) t += bizRu(bt::kUncostedOpen) + bizCount(s.uncosted) + bizRu(bt::kUncostedClose);
        return t;
    };
    const auto count = [](const FlowStage& s) -> QString { return bizCount(s.count) + bizRu(bt::kPieces); };
    // The helpers capture by reference and are used only before this function returns. row takes a
    // ready text and fraction, which the balance row needs for its unknown case; stage derives
    // both from the stage's amount.
    const auto row = [&](const QString& label, const QString& detail, const QString& amount, double fraction, QRgb colour,
                         const QString& key, bool sub) {
        auto* w = new BusinessFlowRow(label, detail, amount, fraction, colour, sub);
        w->setObjectName(key);
        col->addWidget(w);
    };
    const auto stage = [&](const char* label, const QString& detail, const FlowStage& s, QRgb colour, const char* key,
                           bool sub) {
        row(bizRu(label), detail, moneyText(s.amountMinor, cur), share(s.amountMinor), colour, QString::fromLatin1(key), sub);
    };
    row(bizRu(bt::kBoughtFor) + days, pieces(f.bought), moneyText(f.bought.amountMinor, cur), share(f.bought.amountMinor),
        tone::violet, QStringLiteral("biz-flow-bought"), false);
    stage(bt::kInStock, pieces(f.inStock), f.inStock, tone::blue, "biz-flow-stock", false);
    stage(bt::kListed, count(f.listed), f.listed, tone::blue, "biz-flow-listed", true);
    stage(bt::kLocked, count(f.locked), f.locked, bizSt.lockedTone, "biz-flow-locked", true);
    stage(bt::kIdle, count(f.idle), f.idle, tone::yellow, "biz-flow-idle", true);
    // The frozen row appears only when there is something frozen. The other rows stay even at
    // zero, so the path keeps its shape from one report to the next.
    if (f.frozen.count > 0) stage(bt::kFrozen, count(f.frozen), f.frozen, tone::red, "biz-flow-frozen", true);
    row(bizRu(bt::kSoldFor) + days, count(f.sold), moneyText(f.sold.amountMinor, cur), share(f.sold.amountMinor),
        tone::green, QStringLiteral("biz-flow-sold"), false);
    QString hold = bizCount(f.inHold.count) + bizRu(bt::kSalesShort);
    if (f.nextSettlementAt) {
        // The settlement time is turned into the user's local time before its parts are read.
        // Month and minute are padded to two digits, day and hour are not, so a release on the 5th
        // of March at 7:05 reads "5.03" and "7:05".
        const QDateTime at = f.nextSettlementAt->toLocalTime();
        hold += tx(bs::kNextRelease) + QString::number(at.date().day()) + QLatin1Char('.') +
                QStringLiteral("%1").arg(at.date().month(), 2, 10, QLatin1Char('0')) + tx(bs::kAt) +
                QString::number(at.time().hour()) + QLatin1Char(':') +
                QStringLiteral("%1").arg(at.time().minute(), 2, 10, QLatin1Char('0'));
    }
    stage(bt::kInHold, hold, f.inHold, tone::yellow, "biz-flow-hold", false);
    QString balance;
    // Three cases: no balance known, where the row asks for the balances to be read and has an
    // empty bar; a balance from only some accounts, shown as, say, 2 of 3; and one that covers
    // them all. The first must be tested first, as the counts say nothing without an amount.
    if (!f.spendableMinor)
        balance = tx(bs::kReadBalances);
    else if (f.accountsCovered < f.accountsTotal)
        balance = bizRu(bt::kByAccounts) + bizCount(f.accountsCovered) + bizRu(bt::kOf) +
                  bizCount(f.accountsTotal) + bizRu(bt::kAccounts);
    else
        balance = bizRu(bt::kAllAccounts);
    row(bizRu(bt::kSpendable), balance, f.spendableMinor ? moneyText(*f.spendableMinor, cur) : noAmountText(),
        f.spendableMinor ? share(*f.spendableMinor) : 0.0, tone::cyan, QStringLiteral("biz-flow-balance"), false);
    return new BusinessSection(bizRu(bt::kFlow), tx(bs::kFlowAbout), body, QStringLiteral("biz-flow"));
}

// Always returns a section. A rate or span that could not be worked out shows the no-amount text
// in its tile, so the grid keeps its four tiles; only the sentence below is left out when
// stockTurnsLine gives none.
QWidget* businessTurnover(const BusinessReport& r) {
    const Turnover& t = r.turnover;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    std::vector<BusinessFig*> figs;
    figs.push_back(new BusinessFig(t.turnsPerYear ? decimalText(*t.turnsPerYear) + bizRu(bt::kTimes) : noAmountText(),
                                   tx(bs::kTurnsPerYear), tone::cyan));
    figs.back()->setObjectName(QStringLiteral("biz-turns"));
    figs.push_back(new BusinessFig(businessDays(t.daysOfStock), tx(bs::kStockLasts), bizBrightRgb(), std::nullopt,
                                   std::nullopt, tx(bs::kStockLastsTip)));
    figs.back()->setObjectName(QStringLiteral("biz-stock-lasts"));
    figs.push_back(new BusinessFig(moneyText(t.cogsMinor, r.currency), tx(bs::kCogs), bizBrightRgb()));
    figs.back()->setObjectName(QStringLiteral("biz-cogs"));
    figs.push_back(new BusinessFig(moneyText(t.avgStockMinor, r.currency), tx(bs::kAvgStock), bizBrightRgb()));
    figs.back()->setObjectName(QStringLiteral("biz-avg-stock"));
    auto* grid = new BusinessFigGrid(figs);
    grid->setObjectName(QStringLiteral("biz-turnover-figs"));
    col->addWidget(grid);
    if (const auto line = stockTurnsLine(t.turnsPerYear))
        col->addWidget(bizWrapped(bizMutedLine(*line, QStringLiteral("biz-turnover-line"))));
    return new BusinessSection(bizRu(bt::kTurnover), tx(bs::kTurnoverAbout), body, QStringLiteral("biz-turnover"));
}

// Draws one block per group, with bars relative to the best daily return among the groups. It
// returns null for no groups. The label comes from labelOf, which must be callable, and the rows
// are named by the key and their index.
QWidget* businessGroups(const QString& title, const QString& subtitle, const std::vector<RoundGroup>& groups,
                        const std::function<QString(const QString&)>& labelOf, const QString& currency,
                        const QString& key) {
    if (groups.empty()) return nullptr;
    // The floor keeps the later division away from zero when no group has a positive rate. Rates
    // of 0.5 and 2 give bars of 0.25 and 1; a best rate of 0.004 fills only 0.4, so tiny returns
    // do not look like full ones. Non-finite rates do not set the scale.
    double scale = 0.01;
    for (const RoundGroup& g : groups)
        if (g.roiPerDayPercent && std::isfinite(*g.roiPerDayPercent)) scale = std::max(scale, *g.roiPerDayPercent);
    QColor accent = AppTheme::current().shown(tone::cyan);
    accent.setAlphaF(bizSt.barOpacity);
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->setSpacing(space::m);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const RoundGroup& g = groups[i];
        QStringList parts;
        parts << bizCount(g.rounds) + bizRu(bt::kRounds);
        QString held = tx(bs::kHeld) + businessDays(g.medianDays);
        // The 75th percentile is added only when it differs from the median, as with a single
        // round the two would repeat the same number.
        if (g.p75Days && g.p75Days != g.medianDays) held += tx(bs::kP75Open) + businessDays(g.p75Days) + bizRu(bt::kClose);
        parts << held << bizSigned(g.profitMinor, currency);
        if (g.lossShare > 0) parts << tx(bs::kInMinus) + percentText(g.lossShare * 100, 0, false);
        if (g.estimatedRounds > 0) parts << tx(bs::kEstimatedCost) + bizCount(g.estimatedRounds);
        const double rate = g.roiPerDayPercent.value_or(0);
        BusinessBlock b;
        b.title = labelOf(g.key);
        b.value = businessPct(g.roiPercent);
        b.valueTone = bizToneRgb(g.roiPercent.value_or(0));
        b.detail = parts.join(tx(bs::kJoin));
        // A loss or a missing rate draws an empty bar; the text beside it still tells the two
        // apart, with the negative percentage or the no-amount text.
        b.bar = {{rate > 0 ? rate / scale : 0.0, accent}};
        b.barHeight = bizSt.groupBar;
        b.barText = g.roiPerDayPercent ? percentText(*g.roiPerDayPercent, 2, true) + tx(bs::kPerDay) : noAmountText();
        b.barTextColumn = bizSt.groupRateColumn;
        auto* row = new BusinessBlockRow(std::move(b));
        row->setObjectName(key + QStringLiteral("-%1").arg(i));
        col->addWidget(row);
    }
    return new BusinessSection(title, subtitle, body, key);
}

// Draws one block per week of buying, in the reverse of the report's order, with sold against held
// pieces as the bar. The list holds pointers into the report, which is not changed here, so they
// stay good until the function ends. Weeks with nothing bought and nothing gone are skipped, and
// null is returned if none is left.
QWidget* businessCohorts(const BusinessReport& r) {
    std::vector<const Cohort*> shown;
    for (auto it = r.cohorts.rbegin(); it != r.cohorts.rend(); ++it)
        if (it->bought >= 1 || it->goneOther >= 1) shown.push_back(&*it);
    if (shown.empty()) return nullptr;
    const AppTheme& t = AppTheme::current();
    QColor sold = t.shown(tone::green);
    QColor held = t.shown(tone::blue);
    held.setAlphaF(bizSt.heldOpacity);
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->setSpacing(space::m);
    qint64 gone = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Cohort& c = *shown[i];
        // Counts past any real stock saturate rather than wrap.
        if (c.goneOther > 0 && __builtin_add_overflow(gone, c.goneOther, &gone)) gone = std::numeric_limits<qint64>::max();
        QStringList parts;
        parts << bizCount(c.bought) + bizRu(bt::kPiecesFor) + moneyText(c.outlayMinor, r.currency);
        QString soldPart = tx(bs::kSoldPart) + bizCount(c.sold);
        if (c.sellThroughPercent)
            soldPart += bizRu(bt::kOpen) + percentText(*c.sellThroughPercent, 0, false) + bizRu(bt::kClose);
        parts << soldPart;
        if (c.held > 0) parts << tx(bs::kOnHands) + bizCount(c.held);
        if (c.realisedRoiPercent) parts << tx(bs::kRoi) + percentText(*c.realisedRoiPercent);
        if (c.medianDays) parts << tx(bs::kInDays) + businessDays(c.medianDays);
        // Counts below 1 take no part of the bar.
        const double soldCount = c.sold >= 1 ? double(c.sold) : 0.0;
        const double heldCount = c.held >= 1 ? double(c.held) : 0.0;
        BusinessBlock b;
        b.title = businessWeekText(c.weekStart);
        // With no sale there is no profit to show, so a remark takes its place. Leaving valueTone
        // unset is what makes the row draw it muted and in the normal font.
        if (c.sold != 0) {
            b.value = bizSigned(c.profitMinor, r.currency);
            b.valueTone = bizSignRgb(c.profitMinor);
        } else {
            b.value = bizRu(bt::kNotSoldYet);
        }
        b.detail = parts.join(tx(bs::kJoin));
        // The parts are shares of sold plus held, so 3 sold and 1 held give 0.75 and 0.25. Each
        // division runs only when its own count is positive, so the sum is never 0; with both at 0
        // the bar shows only its track. Pieces gone in other ways take no part and are told in the
        // line below the blocks.
        if (soldCount > 0) b.bar.push_back({soldCount / (soldCount + heldCount), sold});
        if (heldCount > 0) b.bar.push_back({heldCount / (soldCount + heldCount), held});
        b.barHeight = bizSt.cohortBar;
        auto* row = new BusinessBlockRow(std::move(b));
        row->setObjectName(QStringLiteral("biz-cohort-%1").arg(i));
        col->addWidget(row);
    }
    if (gone > 0) {
        col->addWidget(bizWrapped(bizMutedLine(tx(bs::kGoneBefore) + bizCount(gone) +
                                                   tx(bs::kGoneAfter),
                                               QStringLiteral("biz-cohorts-gone"))));
    }
    return new BusinessSection(bizRu(bt::kCohorts), tx(bs::kCohortsAbout), body, QStringLiteral("biz-cohorts"));
}

QWidget* businessSkins(const AppContext& context, const BusinessReport& r) {
    if (r.best.empty() && r.worst.empty()) return nullptr;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->setSpacing(space::s);
    const AppTheme& t = AppTheme::current();
    // Adds a heading and its skins, or nothing for an empty list, so a report with only good or
    // only bad skins shows one group.
    const auto lines = [&](const std::vector<SkinLine>& list, const char* heading, QRgb colour, const QString& key) {
        if (list.empty()) return;
        col->addWidget(bizLine(bizRu(heading), key, t.shown(colour), 700));
        for (const SkinLine& s : list) {
            QVBoxLayout* block = nullptr;
            QWidget* w = bizColumn(&block);
            const QString skinKey = QStringLiteral("biz-skin-") + s.marketHashName;
            w->setObjectName(skinKey);
            block->setSpacing(space::xxs);
            // The row is made without a parent and belongs to the block only once addLayout takes
            // it.
            auto* head = flushRow(nullptr, space::m);
            SkinNameOptions options;
            options.style = t.bodyMedium.withSize(bizSt.lineSize).withWeight(600);
            options.lineLimit = 2;
            auto* name = new CopyableSkinName(context, s.marketHashName, options);
            name->setObjectName(QStringLiteral("biz-skin-name"));
            head->addWidget(name, 1);
            QLabel* amount = bizLine(bizSigned(s.profitMinor, r.currency), QStringLiteral("biz-skin-amount"),
                                     bizSignColor(s.profitMinor), 700);
            amount->setFont(monoStyle(amount->font()));
            head->addWidget(amount, 0, Qt::AlignRight | Qt::AlignTop);
            block->addLayout(head);
            if (!s.why.isEmpty()) block->addWidget(bizWrapped(bizMutedLine(s.why, QStringLiteral("biz-skin-why"))));
            if (s.dominant) {
                // The share is a fraction and may be negative for a loss, so its size is shown:
                // -0.6 reads as 60%. A skin marked as dominant without a share reads 0%.
                const double share = s.shareOfProfit.value_or(0);
                const QString text = bizRu(bt::kOneSkin) + percentText(std::abs(share) * 100, 0, false) + bizRu(bt::kOfPeriod);
                auto* badge = new KitBadge(text, t.shown(tone::yellow));
                badge->setAccessibleName(text);
                badge->setObjectName(skinKey + QStringLiteral("-dominant"));
                block->addWidget(badge, 0, Qt::AlignLeft);
            }
            col->addWidget(w);
        }
    };
    lines(r.best, bt::kBest, tone::green, QStringLiteral("biz-skins-best"));
    lines(r.worst, bt::kWorst, tone::softError, QStringLiteral("biz-skins-worst"));
    return new BusinessSection(bizRu(bt::kSkins), tx(bs::kSkinsAbout), body, QStringLiteral("biz-skins"));
}

// Always returns a section, with a note instead of figures when no round had a forecast. The chart
// is a separate matter: it needs weeks with rounds, whatever the totals say.
QWidget* businessForecast(const BusinessReport& r) {
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    const AppTheme& t = AppTheme::current();
    if (r.forecastRounds == 0) {
        col->addWidget(bizWrapped(bizMutedLine(tx(bs::kNoForecastRounds), QStringLiteral("biz-forecast-none"))));
    } else {
        const QString ratio = r.forecastRatio ? tx(bs::kCameTrue) + percentText(*r.forecastRatio * 100, 0, false) +
                                                    bizRu(bt::kOfPromised)
                                              : noAmountText();
        // Green from 0.9 up: 0.93 shows 93% in green, 0.85 shows 85% in yellow. An unknown ratio
        // is yellow too, beside the no-amount text.
        const bool met = r.forecastRatio && *r.forecastRatio >= 0.9;
        col->addWidget(bizWrapped(bizLine(ratio, QStringLiteral("biz-forecast-ratio"), t.shown(met ? tone::green : tone::yellow),
                                          800, bizSt.forecastSize)));
        col->addWidget(bizWrapped(bizMutedLine(bizCount(r.forecastRounds) + bizRu(bt::kPromised) +
                                                   bizSigned(r.forecastPromisedMinor, r.currency) + bizRu(bt::kMade) +
                                                   bizSigned(r.forecastMadeMinor, r.currency),
                                               QStringLiteral("biz-forecast-totals"))));
        ChartLine line;
        line.bars = true;
        line.caption = bizRu(bt::kByWeek);
        for (const ForecastWeek& w : r.forecastWeeks) {
            // Weeks without rounds are dropped from points and labels alike, which keeps the two
            // lists in step. The bars therefore stand side by side even when weeks are missing
            // between them. A week with rounds but no ratio stays in as a bar of 0.
            if (w.rounds <= 0) continue;
            line.points.append(w.ratio.value_or(0) * 100);
            line.labels.append(businessDayText(w.weekStart));
        }
        // A single week gives nothing to compare, so the chart is added from two bars on. The line
        // is moved into it and must not be used afterwards.
        if (line.points.size() >= 2) {
            auto* chart = new AnswerChart(std::move(line));
            chart->setObjectName(QStringLiteral("biz-forecast-chart"));
            col->addWidget(chart);
        }
    }
    return new BusinessSection(bizRu(bt::kForecast), tx(bs::kForecastAbout), body, QStringLiteral("biz-forecast"));
}

namespace {

// The exactness note's tinted box.
class BizTintBox final : public QWidget {
public:
    // Keeps the raw tone and resolves it at each paint, so the box follows a change of look. The
    // child given here becomes the box's own through the layout.
    BizTintBox(QRgb tint, QWidget* child) : _tint(tint) {
        auto* l = columnLayout(this, QMargins(bizSt.boxPadding, bizSt.boxPadding, bizSt.boxPadding, bizSt.boxPadding));
        l->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor fill = AppTheme::current().shown(_tint);
        fill.setAlphaF(bizSt.boxFill);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), bizSt.boxRadius, bizSt.boxRadius);
    }

private:
    QRgb _tint;
};

}  // namespace

QWidget* businessExactness(const BusinessReport& r) {
    const AppTheme& t = AppTheme::current();
    // The share counts as exact from 0.999, so 0.9995 passes while 0.998 gets the estimate text. A
    // missing share is never taken as exact.
    const bool exact = r.exactRubShare && *r.exactRubShare >= 0.999;
    QLabel* text = nullptr;
    if (exact) {
        text = bizLine(bizRu(bt::kExact), QStringLiteral("biz-exactness-text"), t.shown(tone::green));
    } else {
        QString s = bizRu(bt::kEstimatedRub);
        // The exact part is mentioned only when it is above zero; a share of 0.4 adds 40%. The
        // remark on deposits follows in any case, and the count of sales with an estimated cost is
        // added from one up.
        if (r.exactRubShare && *r.exactRubShare > 0)
            s += bizRu(bt::kExactShare) + percentText(*r.exactRubShare * 100, 0, false) + bizRu(bt::kClose);
        s += bizRu(bt::kDeposits);
        if (r.estimatedSaleCosts >= 1)
            s += bizRu(bt::kMarketEstimate) + bizCount(r.estimatedSaleCosts) + bizRu(bt::kSalesOfPeriod);
        text = bizLine(s, QStringLiteral("biz-exactness-text"), t.shown(tone::grey));
        // On the light look the grey of the line above gives way to the main text colour, which
        // stands out better on the tinted box.
        if (!t.isDark) inkLabel(text, t.role(t.onSurface));
    }
    text->setWordWrap(true);
    auto* box = new BizTintBox(exact ? tone::green : tone::yellow, text);
    box->setObjectName(QStringLiteral("biz-exactness"));
    return box;
}

QWidget* businessTextList(const QString& title, const QString& subtitle, const QStringList& lines, const QString& key) {
    // No lines means no section at all, not an empty panel, so the caller must be ready for null.
    // The labels get no object names, as the empty key leaves them unnamed.
    if (lines.isEmpty()) return nullptr;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    for (const QString& line : lines) {
        QLabel* l = bizLine(line, {});
        col->addWidget(l);
    }
    return new BusinessSection(title, subtitle, body, key);
}

}  // namespace quandrel
