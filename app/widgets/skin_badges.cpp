/*
 * Draws the small marks that describe a skin (a rarity swatch, a weapon group glyph, text badges,
 * a float badge and an origin line) and a bar for filtering by rarity. The badges and the origin
 * line look their data up by market name in SkinDataWatch and rebuild themselves whenever it
 * signals a change; with nothing to show they report a size of zero. The filter bar builds its
 * dots or chips from a set of grades and sends each tap through toggle, which hands a new set to
 * the owner's callback. Theme colours are mostly resolved at paint time, so a repaint is enough to
 * pick up another look.
 */
#include "widgets/skin_badges.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <cmath>

#include "l10n/skin_kit_texts.h"
#include "state/skin_data_watch.h"
#include "theme/app_theme.h"
#include "theme/clicks.h"
#include "theme/hover_glow.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/rarity_look.h"
#include "widgets/kit/sideways_scroll.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

class Swatch final : public QWidget {
public:
    // Keeps the colour as given; paintEvent passes it through the theme's shown() on each paint,
    // so the swatch holds no theme-dependent value.
    Swatch(QColor c, const QString& tip) : _c(c) {
        setFixedSize(10, 10);
        setToolTip(plainToolTip(tip));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::current().shown(_c));
        p.drawRoundedRect(rect(), 2, 2);
    }

private:
    QColor _c;
};

class Glyph final : public QWidget {
public:
    Glyph(const QString& icon, qreal size, const QString& tip) : _icon(icon) {
        // A fractional size is rounded up, so the icon is never given less room than asked: 14.5
        // becomes a 15 px square.
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
        setToolTip(plainToolTip(tip));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const auto& t = AppTheme::current();
        paintIcon(p, rect(), _icon, t.role(t.onSurfaceVariant));
    }

private:
    QString _icon;
};

class TextBadge final : public QWidget {
public:
    // The fixed policy ties the badge to sizeHint, so a layout can neither stretch the tint nor
    // squeeze the text.
    TextBadge(const QString& text, qreal size, QColor c) : _text(text), _size(size), _c(c) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        // font() here is the private method below, not QWidget's. Measuring and painting both use
        // it, so the width matches the drawn text, and a font set on the widget has no effect.
        // With _size 10 the badge is 15 px high and 12 px wider than its text.
        const QFontMetricsF fm(font());
        // Line height 1.0 of the size, 0.6 × size at the sides, 0.25 × size above and below.
        return {int(std::ceil(fm.horizontalAdvance(_text) + 1.2 * _size)), int(std::ceil(_size * 1.5))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(t.shown(_c), 0.16));
        p.drawRoundedRect(rect(), 3, 3);
        p.setFont(font());
        // The ink is requested for the same 0.16 opacity the fill uses; change the two numbers
        // together.
        p.setPen(t.shown(AppColors::ink(_c, 0.16)));
        p.drawText(QRectF(rect()).adjusted(0, 0, 0, 0), Qt::AlignCenter, _text);
    }

private:
    [[nodiscard]] QFont font() const { return AppTheme::textFont(_size, 700); }
    QString _text;
    qreal _size;
    QColor _c;
};

// A grade dot of the compact bar: 24 px across, a halo when selected.
class GradeDot final : public QWidget {
public:
    GradeDot(SkinRarity grade, bool selected, std::function<void()> onTap)
        : _grade(grade), _selected(selected), _onTap(std::move(onTap)) {
        setFixedSize(28, 28);
        setToolTip(rarityLabel(grade));
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("grade-dot"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        const QColor c = t.shown(rarityColor(_grade));
        const QPointF centre = QRectF(rect()).center();
        if (_selected) {
            // The halo is drawn first and the disc covers its middle. The fade starts at 0.7 × 15
            // = 10.5 px from the centre and ends at 15 px, so only the part beyond the disc's 12
            // px radius stays visible.
            QRadialGradient halo(centre, 12 + 3);
            halo.setColorAt(0.7, withOpacity(c, 0.6));
            halo.setColorAt(1, withOpacity(c, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(centre, 15, 15);
        }
        const qreal border = _selected ? 2 : 1;
        p.setBrush(_selected ? c : withOpacity(c, 0.28));
        p.setPen(QPen(c, border));
        // A pen is centred on the outline, so half its width is taken off the radius. The outer
        // edge then stays at 12 px in both states: 11 + 1 when selected, 11.5 + 0.5 when not.
        p.drawEllipse(centre, 12 - border / 2, 12 - border / 2);
        if (_selected) paintIcon(p, QRectF(centre - QPointF(7, 7), QSizeF(14, 14)), QStringLiteral("check"), QColor::fromRgba(tone::checkInk));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (isLeftClickInside(*this, *e) && _onTap) _onTap();
    }

private:
    SkinRarity _grade;
    bool _selected;
    std::function<void()> _onTap;
};

// A selectable chip of the full bar.
class GradeChip final : public QWidget {
public:
    GradeChip(SkinRarity grade, bool selected, std::function<void()> onTap)
        : _grade(grade), _selected(selected), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("grade-chip"));
        setAccessibleName(rarityLabel(grade));  // the painted label, for whoever reads it out
        new HoverGlow(this, 4, 0);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetricsF fm(AppTheme::textFont(textSize::small, 500));
        // Left margin 10, dot 10, gap 6, label, right margin 10. paintEvent repeats these numbers,
        // starting the label at 26, so a change here has to be made there as well.
        return {int(std::ceil(10 + 10 + 6 + fm.horizontalAdvance(rarityLabel(_grade)) + 10)), 28};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        const QColor c = t.shown(rarityColor(_grade));
        // The half-pixel inset puts the 1 px border on whole pixels and keeps it inside the
        // widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(_selected ? withOpacity(c, 0.28) : Qt::transparent);
        p.setPen(QPen(withOpacity(c, _selected ? 0.9 : 0.35), 1));
        p.drawRoundedRect(r, 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(10, (height() - 10) / 2.0, 10, 10));
        p.setFont(AppTheme::textFont(textSize::small, 500));
        p.setPen(t.role(t.onSurface));
        p.drawText(QRectF(26, 0, width() - 26, height()), Qt::AlignLeft | Qt::AlignVCenter, rarityLabel(_grade));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (isLeftClickInside(*this, *e) && _onTap) _onTap();
    }

private:
    SkinRarity _grade;
    bool _selected;
    std::function<void()> _onTap;
};
}  // namespace

// ---- badges ----

SkinBadges::SkinBadges(const AppContext& context, const QString& marketName, qreal textSize, QWidget* parent)
    : QWidget(parent), _ctx(context), _name(marketName), _size(textSize) {
    // The layout has to exist before the signal is connected and rebuild runs, since rebuild
    // empties and refills it.
    _layout = new WrapLayout(space::xxs, space::xxs, this);
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(&_ctx.get<SkinDataWatch>(), &SkinDataWatch::changed, this, &SkinBadges::rebuild);
    rebuild();
}

void SkinBadges::setMarketName(const QString& marketName) {
    if (marketName == _name) return;
    _name = marketName;
    rebuild();
}

void SkinBadges::rebuild() {
    // Asked first: the first ask may read the data at once and rebuild from inside this call.
    const auto rarity = rarityOfSkin(_ctx.get<SkinDataWatch>().rarities(), _name);
    // Emptying only after the rarity lookup matters: a nested rebuild has by then added its own
    // widgets, and they are removed here. Emptied before the lookup, the box would end up with
    // each badge twice.
    emptyBox(_layout, Emptied::now);
    _shown.clear();
    // What follows is added in a fixed order, and _shown records it in step with the layout. A
    // known rarity with star and statTrak set, but no group or exterior, gives "swatch", "★",
    // "StatTrak™".
    const SkinInfo info = SkinInfo::parse(_name);
    const auto group = info.weaponCategory();
    if (rarity) {
        _layout->addWidget(new Swatch(rarityColor(*rarity), rarityLabel(*rarity)));
        _shown << QStringLiteral("swatch");
    }
    if (group) {
        _layout->addWidget(new Glyph(weaponGroupGlyph(*group), _size + 4, weaponGroupLabel(*group)));
        _shown << QStringLiteral("group");
    }
    auto badge = [&](const QString& text, QColor c) {
        _layout->addWidget(new TextBadge(text, _size, c));
        _shown << text;
    };
    if (info.star) badge(QStringLiteral("★"), QColor::fromRgba(tone::star));
    if (info.statTrak) badge(QStringLiteral("StatTrak™"), QColor::fromRgba(tone::statTrak));
    if (info.souvenir) badge(QStringLiteral("Souvenir"), QColor::fromRgba(tone::souvenir));
    if (info.exterior) badge(exteriorCode(*info.exterior), wearColor(*info.exterior));
    // The size hint depends on what was just added, so the parent layout has to be told to ask
    // again.
    updateGeometry();
}

// An empty _shown bypasses the layout's own answer, here and in heightForWidth, so a name that
// yields no badges takes up no room.
QSize SkinBadges::sizeHint() const { return _shown.isEmpty() ? QSize(0, 0) : _layout->sizeHint(); }
int SkinBadges::heightForWidth(int w) const { return _shown.isEmpty() ? 0 : _layout->heightForWidth(w); }

// ---- rarity filter ----

QString RarityFilterBar::summaryOf(const RaritySet& selected) {
    // An empty set means no restriction and reads as any quality. Otherwise labels follow the
    // order of filterGrades, whatever the order of tapping, and a grade outside that list adds
    // nothing.
    if (selected.empty()) return QString::fromUtf8(skin_kit_texts::qualityAny);
    QStringList labels;
    for (SkinRarity g : filterGrades())
        if (selected.count(g)) labels << rarityLabel(g);
    return labels.join(QStringLiteral(", "));
}

RarityFilterBar::RarityFilterBar(RaritySet selected, std::function<void(RaritySet)> onChange, bool compact,
                                 QWidget* parent)
    : QWidget(parent), _selected(std::move(selected)), _onChange(std::move(onChange)) {
    const auto& t = AppTheme::current();
    // The compact form wraps its dots over several lines and ends with a text summary; the full
    // form keeps labelled chips in one row that scrolls sideways. Only the compact form creates
    // _summary.
    if (compact) {
        auto* l = new WrapLayout(space::xs, space::xxs, this);
        auto* head = new QLabel(QString::fromUtf8(skin_kit_texts::qualityHead));
        head->setTextFormat(Qt::PlainText);
        head->setFont(AppTheme::textFont(textSize::small, 400));
        head->setForegroundRole(QPalette::PlaceholderText);  // the look's secondary text, followed live
        l->addWidget(head);
        for (SkinRarity g : filterGrades())
            l->addWidget(new GradeDot(g, _selected.count(g) > 0, [this, g] { toggle(g); }));
        _summary = new QLabel(summaryOf(_selected));
        _summary->setTextFormat(Qt::PlainText);
        _summary->setObjectName(QStringLiteral("rarity-summary"));
        // Weight and colour both follow the selection: the "any" text looks secondary, while
        // chosen grades stand out.
        _summary->setFont(AppTheme::textFont(textSize::small, _selected.empty() ? 400 : 600));
        _summary->setForegroundRole(_selected.empty() ? QPalette::PlaceholderText : QPalette::WindowText);
        l->addWidget(_summary);
        heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    } else {
        auto* outer = flushRow(this);
        auto* scroll = new SidewaysScroll;
        scroll->setObjectName(QStringLiteral("rarity-strip"));
        scroll->setFixedHeight(36);
        auto* row = new QWidget;
        row->setAutoFillBackground(false);
        auto* rl = rowLayout(row, QMargins(space::xxs, space::xxs, space::xxs, space::xxs), space::xs);
        for (SkinRarity g : filterGrades())
            rl->addWidget(new GradeChip(g, _selected.count(g) > 0, [this, g] { toggle(g); }));
        // The stretch takes up spare width, so the chips stay together at the left when the strip
        // is wider than they are.
        rl->addStretch();
        scroll->setWidget(row);
        outer->addWidget(scroll);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void RarityFilterBar::toggle(SkinRarity grade) {
    // Works on a copy and leaves _selected, the dots and the summary as they were; showing the new
    // choice is up to whoever receives the set. With A selected, tapping B reports A and B, and
    // tapping A right afterwards reports an empty set, not B alone.
    RaritySet next = _selected;
    if (next.count(grade)) next.erase(grade);
    else next.insert(grade);
    if (_onChange) _onChange(std::move(next));
}

// The full form has no summary label, so its text is worked out from the selection on request.
QString RarityFilterBar::summaryText() const { return _summary ? _summary->text() : summaryOf(_selected); }

// ---- float ----

QString floatBadgeText(const FloatRarityInfo& info) {
    const QString pct = decimalText(info.extremePercent);
    return tx(info.nearestIsMin ? skin_kit_texts::floatTopMin : skin_kit_texts::floatTopMax).arg(pct);
}

QColor floatBadgeColor(const FloatRarityInfo& info) {
    // The tier is matched exactly; any other value, an empty one included, gets the neutral colour
    // at the end.
    if (info.tier == QLatin1String("extreme")) return QColor::fromRgba(tone::cyan);
    if (info.tier == QLatin1String("notable")) return QColor::fromRgba(tone::blue);
    const auto& t = AppTheme::current();
    return t.onSurfaceVariant;
}

// Text, colour and tooltip language are all settled here, and the constructor connects to nothing,
// so a later language switch does not reach an existing badge.
FloatRarityBadge::FloatRarityBadge(const FloatRarityInfo& info, QWidget* parent) : QWidget(parent) {
    auto* l = flushRow(this);
    auto* chip = new KitChip(floatBadgeText(info), floatBadgeColor(info), 3, false);
    chip->setObjectName(QStringLiteral("float-chip"));
    l->addWidget(chip);
    setToolTip(isRu() ? QStringLiteral("Оценка по позиции float в диапазоне модели (при допущении равномерного "
                                       "распределения) — не паттерн/сид редкости («блю гем» и т. п.)")
                      : QStringLiteral("Estimated from float position within this skin's real range (assuming an "
                                       "even spread) — not pattern/seed rarity (e.g. \"blue gem\")"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

// ---- origin ----

QString originLineText(const SkinOrigin& o) {
    QStringList parts;
    if (!o.cases.isEmpty()) {
        QString first = o.cases.first();
        // Only the first case is named and the rest are counted, while collections are all listed.
        // Cases A, B, C with collection X give "A +2 · X"; without cases the line starts with the
        // collections.
        if (o.cases.size() > 1) first += QStringLiteral(" +") + QString::number(o.cases.size() - 1);
        parts << first;
    }
    parts << o.collections;
    return parts.join(QStringLiteral(" · "));
}

// Holds the full lists, one name per line, including the cases that the line itself only counts.
QString originTooltip(const SkinOrigin& o) { return (o.cases + o.collections).join(QLatin1Char('\n')); }

SkinOriginLine::SkinOriginLine(const AppContext& context, const QString& marketName, QWidget* parent)
    : QWidget(parent), _ctx(context), _name(marketName) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&_ctx.get<SkinDataWatch>(), &SkinDataWatch::changed, this, &SkinOriginLine::rebuild);
    rebuild();
}

void SkinOriginLine::rebuild() {
    const auto origin = originOfSkin(_ctx.get<SkinDataWatch>().origins(), _name);
    if (!origin || (origin->cases.isEmpty() && origin->collections.isEmpty())) {
        // _cases may keep its old value here, because paintEvent returns before reading it when
        // the text is empty.
        _text.clear();
        setToolTip({});
    } else {
        _text = originLineText(*origin);
        // Cases decide the icon even when collections are listed too.
        _cases = !origin->cases.isEmpty();
        setToolTip(originTooltip(*origin));
    }
    updateGeometry();
    // A new text can have the same size as the old one, in which case the geometry update alone
    // need not cause a repaint.
    update();
}

QSize SkinOriginLine::sizeHint() const {
    if (_text.isEmpty()) return {0, 0};
    const QFontMetricsF fm(AppTheme::textFont(textSize::tiny));
    // Icon 12, gap 4 and the text, rounded up, plus one spare pixel: a text 80.3 px wide gives 98.
    // The height is 2 px of space on top plus the taller of icon and font.
    return {int(std::ceil(12 + 4 + fm.horizontalAdvance(_text))) + 1, int(std::ceil(2 + std::max(12.0, fm.height())))};
}

// Lets a layout shrink the line to 40 px, which leaves 24 px for text; paintEvent then shortens it
// with an ellipsis.
QSize SkinOriginLine::minimumSizeHint() const { return _text.isEmpty() ? QSize(0, 0) : QSize(40, sizeHint().height()); }

void SkinOriginLine::paintEvent(QPaintEvent*) {
    if (_text.isEmpty()) return;
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor c = t.role(t.onSurfaceVariant);
    const qreal h = height() - 2;
    paintIcon(p, QRectF(0, 2 + (h - 12) / 2, 12, 12),
              _cases ? QStringLiteral("inventory_2") : QStringLiteral("collections_bookmark"), c);
    const QFont f = AppTheme::textFont(textSize::tiny);
    p.setFont(f);
    p.setPen(c);
    const QRectF tr(16, 2, width() - 16, h);
    // Half a pixel of tolerance keeps a text that just fits from being elided through rounding,
    // and the drawing area is 4 px wider than the measured one so the last glyph is not cut.
    p.drawText(tr.adjusted(0, 0, 4, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(f).elidedText(_text, Qt::ElideRight, tr.width() + 0.5));
}

}  // namespace quandrel
