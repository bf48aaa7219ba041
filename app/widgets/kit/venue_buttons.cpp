/*
 * Measures, arranges and paints a button with a label, figures, an icon and optional warning and
 * extra lines. VenueButton holds the inputs and cached text widths; relayout() chooses between one
 * row and a stacked form, then places a patch with a body inside it. The patch paints the
 * background and takes hover, mouse and keys, while the body lets the mouse through and paints the
 * content from the owner's stored choice. bodyHeight() and Body::paintEvent() add up the same rows
 * and gaps, so a change to one needs the same change in the other.
 */
#include "widgets/kit/venue_buttons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/kept_text.h"
#include "widgets/kit/plain_label.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <limits>

#include "theme/app_theme.h"
#include "theme/icons.h"

namespace quandrel {
namespace {
constexpr qreal kSign = 14;  // the warning sign
// The least room the label should keep beside the figures and icon. With less, a line layout
// stacks and a cell shrinks its figures.
constexpr qreal kSqueezeRoom = 56;

qreal advance(const QFont& f, const QString& s) { return QFontMetricsF(f).horizontalAdvance(s); }

QFont vbLeadFont(QFont f) {
    f.setWeight(QFont::DemiBold);
    return f;
}

// One line of text from the kept layout when it fits its room, else cut with an ellipsis; the
// width it took.
qreal vbPaintLine(QPainter& p, const QRectF& box, qreal natural, qreal room, const QString& text, const QFont& font) {
    // The natural width must have been measured with this same text and font. The half pixel of
    // slack keeps rounding from cutting a text that just fits.
    if (natural <= room + 0.5) {
        paintKeptText(p, box, Qt::AlignLeft | Qt::AlignVCenter, false, text, font);
        return natural;
    }
    const QFontMetricsF fm(font);
    const QString shown = fm.elidedText(text, Qt::ElideRight, room + 0.5);
    p.setFont(font);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
    // The width of the cut text, not the room, so that whatever follows starts right after the
    // ellipsis.
    return fm.horizontalAdvance(shown);
}
}  // namespace

bool venueTouch(const QWidget* context) {
    // The window's width decides, not the widget's own: 599 counts as touch and 600 does not. With
    // no context, or a window without a width yet, the answer is false.
    const QWidget* w = context ? context->window() : nullptr;
    return w && w->width() > 0 && w->width() < 600;
}

// ---- patch ----

VenuePatch::VenuePatch(bool best, std::function<void()> onTap, const QString& tip, QWidget* child, qreal radius,
                       QWidget* parent)
    : QWidget(parent), _best(best), _onTap(std::move(onTap)), _radius(radius) {
    // The patch takes ownership of the child, which may arrive without a parent.
    if (child) child->setParent(this);
    setAttribute(Qt::WA_Hover);
    // Without a tap action the patch is a plain background: no hand cursor, no focus, and the tip
    // is dropped.
    if (_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        if (!tip.isEmpty()) {
            setToolTip(plainToolTip(tip));
            setAccessibleName(tip);
        }
    }
    _hoverFade.setDuration(200);
    // valueChanged carries a value, so the overload of update() without arguments has to be named.
    connect(&_hoverFade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// The tooltip is set in the constructor only when there is a tap action, and a tappable patch with
// an empty tip still answers false.
bool VenuePatch::isButton() const { return bool(_onTap) && !toolTip().isEmpty(); }

QColor VenuePatch::fillColor() const {
    const auto& t = AppTheme::current();
    // Being the best comes first: its yellow tint is the same whether or not the patch can be
    // tapped.
    if (_best) return withOpacity(t.shown(tone::yellow), 0.10);
    // White washes on the dark look; the light look needs a dark wash to show at all.
    const QColor wash = t.isDark ? QColor(Qt::white) : t.role(t.onSurface);
    return withOpacity(wash, _onTap ? 0.065 : 0.03);
}

void VenuePatch::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    // A radius of 11 on a patch 16 high becomes 8, half the shorter side, so the corners never
    // overlap.
    const qreal r = std::min(_radius, std::min(width(), height()) / 2.0);
    p.setBrush(fillColor());
    p.drawRoundedRect(rect(), r, r);
    if (!_onTap) return;
    const QColor cyan = t.shown(tone::cyan);
    // During a fade the animation gives the strength; once it has ended, or before it ever ran,
    // the flag does. That is why enter and leave set the flag as well as start the fade.
    const qreal hover = _hoverFade.state() == QAbstractAnimation::Running ? _hoverFade.currentValue().toReal()
                                                                          : (_hover ? 1.0 : 0.0);
    // The strongest state wins and they don't add up: hovered and pressed gives 0.14, and focus
    // raises that to 0.16.
    qreal a = 0.09 * hover;
    if (hasFocus()) a = std::max(a, 0.16);
    if (_pressed) a = std::max(a, 0.14);
    if (a > 0) {
        p.setBrush(withOpacity(cyan, a));
        p.drawRoundedRect(rect(), r, r);
    }
}

void VenuePatch::enterEvent(QEnterEvent*) {
    if (!_onTap) return;
    _hover = true;
    // start() does nothing on an animation that is already running, so a fade still under way is
    // stopped first.
    _hoverFade.stop();
    _hoverFade.setStartValue(0.0);
    _hoverFade.setEndValue(1.0);
    _hoverFade.start();
}

void VenuePatch::leaveEvent(QEvent*) {
    if (!_onTap) return;
    _hover = false;
    _pressed = false;
    _hoverFade.stop();
    _hoverFade.setStartValue(1.0);
    _hoverFade.setEndValue(0.0);
    _hoverFade.start();
}

void VenuePatch::mousePressEvent(QMouseEvent* e) {
    // An ignored event travels on to the parent, so a patch without an action doesn't swallow
    // clicks.
    if (!_onTap || e->button() != Qt::LeftButton) return e->ignore();
    _pressed = true;
    update();
}

void VenuePatch::mouseReleaseEvent(QMouseEvent* e) {
    if (!_onTap || e->button() != Qt::LeftButton) return e->ignore();
    // A tap needs both a press that began here and a release inside, so dragging off the patch
    // cancels it. The pressed state is cleared before the callback, and nothing here touches the
    // patch after it.
    const bool was = _pressed;
    _pressed = false;
    update();
    if (was && rect().contains(e->position().toPoint())) _onTap();
}

void VenuePatch::keyPressEvent(QKeyEvent* e) {
    if (_onTap && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) _onTap();
    else QWidget::keyPressEvent(e);
}

void VenuePatch::focusInEvent(QFocusEvent*) { update(); }
void VenuePatch::focusOutEvent(QFocusEvent*) { update(); }

// ---- body ----

class VenueButton::Body final : public QWidget {
public:
    // Created without a parent because the patch adopts it. Mouse events pass through to the patch
    // beneath, which would otherwise get no hover or clicks over the content.
    explicit Body(VenueButton* owner) : QWidget(nullptr), _b(owner) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintWarningRow(QPainter& p, qreal y, qreal width) const;
    void paintLabel(QPainter& p, const QRectF& r) const;
    void paintIconAt(QPainter& p, qreal x, qreal centreY) const;
    // Price, note and icon from x, scaled by s, centred on centreY.
    void paintTrailing(QPainter& p, qreal x, qreal centreY, qreal s) const;
    VenueButton* _b;
};

void VenueButton::Body::paintWarningRow(QPainter& p, qreal y, qreal width) const {
    const auto& t = AppTheme::current();
    const auto& in = _b->_in;
    // The same height, without the gap of 3 below, that bodyHeight() counts for a warning.
    const qreal h = std::max(kSign, _b->lineHeight(_b->warningSize()));
    const QColor c = t.shown(tone::yellow);
    paintIcon(p, QRectF(0, y + (h - kSign) / 2, kSign, kSign), QStringLiteral("warning_amber"), c);
    const QFont f = AppTheme::textFont(_b->warningSize(), 600);
    p.setPen(c);
    const QRectF tr(kSign + 4, y, std::max<qreal>(0, width - kSign - 4), h);
    // The box is 4 wider than the room the text is cut to, so a last glyph that leans over its
    // measured width isn't clipped.
    vbPaintLine(p, tr.adjusted(0, 0, 4, 0), _b->widths().warning, tr.width(), *in.warning, f);
}

void VenueButton::Body::paintLabel(QPainter& p, const QRectF& r) const {
    const auto& t = AppTheme::current();
    const auto& in = _b->_in;
    const QFont f = _b->labelFont();
    const VenueButton::Widths& w = _b->widths();
    qreal x = r.left();
    qreal room = r.width();
    if (in.lead) {
        const QFont lf = vbLeadFont(f);
        // The space belongs to the lead and is part of its measured width in widths(); the two
        // must stay alike or the fit test goes wrong.
        const QString lead = *in.lead + QLatin1Char(' ');
        p.setPen(t.shown(tone::grey));
        const qreal used = vbPaintLine(p, QRectF(x, r.top(), room + 4, r.height()), w.lead, room, lead, lf);
        // The label gets what the lead left over: with room for 100 and a lead of 30 it starts 30
        // further right and has 70. A lead that takes everything leaves no label at all.
        x += used;
        room -= used;
    }
    if (room <= 0) return;
    p.setPen(in.onTap ? t.shown(tone::cyan) : t.shown(tone::grey));
    vbPaintLine(p, QRectF(x, r.top(), room + 4, r.height()), w.label, room, in.venueLabel, f);
}

void VenueButton::Body::paintIconAt(QPainter& p, qreal x, qreal cy) const {
    const auto& t = AppTheme::current();
    const qreal s = _b->iconSize();
    paintIcon(p, QRectF(x, cy - s / 2, s, s), _b->_in.icon, _b->_in.onTap ? t.shown(tone::cyan) : t.shown(tone::muted));
}

void VenueButton::Body::paintTrailing(QPainter& p, qreal x, qreal cy, qreal s) const {
    const auto& t = AppTheme::current();
    const auto& in = _b->_in;
    p.save();
    p.translate(x, cy);
    p.scale(s, s);
    // Runs through the same gaps as trailingNaturalWidth(): 8 before the price, 8 before the note,
    // then 6 in a cell or 8 elsewhere before the icon. If they differed, the icon would miss the
    // right edge.
    qreal at = 0;
    const qreal lh = _b->lineHeight(_b->figureSize());
    if (in.price) {
        at += 8;
        p.setPen(t.shown(tone::yellow));
        paintKeptText(p, QRectF(at, -lh / 2, _b->priceWidth() + 4, lh), Qt::AlignLeft | Qt::AlignVCenter, false, *in.price,
                      _b->figureFont(800));
        at += _b->priceWidth();
    }
    if (in.note) {
        at += 8;
        p.setPen(t.shown(in.noteIsGood ? tone::green : tone::red));
        paintKeptText(p, QRectF(at, -lh / 2, _b->noteWidth() + 4, lh), Qt::AlignLeft | Qt::AlignVCenter, false, *in.note,
                      _b->figureFont(700));
        at += _b->noteWidth();
    }
    at += in.layout == VenueButtonLayout::cell ? 6 : 8;
    p.restore();
    // The callers pass 1 for s and scale the painter themselves when space is short, so the icon
    // shrinks along with the figures.
    paintIconAt(p, x + at * s, cy);  // the icon keeps its size only when unscaled
    Q_UNUSED(s);
}

void VenueButton::Body::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    const auto& in = _b->_in;
    SmoothPainter p(this);
    const qreal W = width();
    const bool cell = in.layout == VenueButtonLayout::cell;
    const qreal labelLine = _b->lineHeight(_b->labelSize());
    const qreal figureLine = _b->lineHeight(_b->figureSize());
    const qreal iconS = _b->iconSize();
    qreal y = 0;
    if (!_b->_stacked) {
        if (in.warning && !cell) {
            paintWarningRow(p, y, W);
            y += std::max(kSign, _b->lineHeight(_b->warningSize())) + 3;
        }
        const qreal rowH = std::max({labelLine, (in.price || in.note) ? figureLine : 0.0, iconS});
        const qreal cy = y + rowH / 2;
        qreal x = 0;
        // A cell has no warning row above: the sign alone stands at the start of the line and the
        // warning's text isn't painted.
        if (cell && in.warning) {
            paintIcon(p, QRectF(0, cy - kSign / 2, kSign, kSign), QStringLiteral("warning_amber"), t.shown(tone::yellow));
            x += kSign + 4;
        }
        const qreal T = _b->trailingNaturalWidth();
        const qreal drawn = _b->_trailingWidth;
        // Figures that need 120 but were given 90 by relayout() are drawn at 0.75; they are never
        // enlarged.
        const qreal s = T > 0 ? std::min(1.0, drawn / T) : 1.0;
        qreal labelW = std::max<qreal>(0, W - x - drawn);
        // In a line the label takes no more than its own width, so the figures follow it directly.
        // In a cell the label fills the space and the figures sit at the right edge.
        if (in.layout == VenueButtonLayout::line) labelW = std::min(labelW, _b->labelNaturalWidth());
        paintLabel(p, QRectF(x, cy - labelLine / 2, labelW, labelLine));
        const qreal tx0 = (in.layout == VenueButtonLayout::line && !_b->_squeezed) ? x + labelW : W - drawn;
        if (s < 1) {
            // Shrunk to fit: price, note and icon scaled down together, right aligned.
            p.save();
            // Moving there and back makes (tx0, cy) the fixed point of the scaling: at 0.75,
            // something 40 to its right is drawn 30 to its right, still centred on the row.
            p.translate(tx0, cy);
            p.scale(s, s);
            p.translate(-tx0, -cy);
            paintTrailing(p, tx0, cy, 1);
            p.restore();
        } else {
            paintTrailing(p, tx0, cy, 1);
        }
        y += rowH;
    } else {
        if (in.warning) {
            paintWarningRow(p, y, W);
            y += std::max(kSign, _b->lineHeight(_b->warningSize())) + 3;
        }
        const qreal rowH = std::max(labelLine, iconS);
        const qreal cy = y + rowH / 2;
        // The label stops 8 short of the icon, which has the right end of this row to itself; the
        // figures go on the next one.
        paintLabel(p, QRectF(0, cy - labelLine / 2, std::max<qreal>(0, W - 8 - iconS), labelLine));
        paintIconAt(p, W - iconS, cy);
        y += rowH;
        if (in.price || in.note) {
            y += 3;
            const qreal pw = in.price ? _b->priceWidth() : 0;
            const qreal nw = in.note ? _b->noteWidth() : 0;
            const qreal need = pw + nw + (in.price && in.note ? 8 : 0);
            // Figures needing 200 in a width of 150 are drawn at 0.75. The row keeps its full
            // height when they shrink, because bodyHeight() doesn't know the scale.
            const qreal s = need > W && need > 0 ? W / need : 1.0;
            p.save();
            // The origin moves to the middle of the figure row, so scaled text stays centred in it
            // and starts at the left edge.
            p.translate(0, y + figureLine / 2);
            p.scale(s, s);
            qreal x = 0;
            if (in.price) {
                p.setPen(t.shown(tone::yellow));
                paintKeptText(p, QRectF(0, -figureLine / 2, pw + 4, figureLine), Qt::AlignLeft | Qt::AlignVCenter, false,
                              *in.price, _b->figureFont(800));
                x = pw + 8;
            }
            if (in.note) {
                p.setPen(t.shown(in.noteIsGood ? tone::green : tone::red));
                paintKeptText(p, QRectF(x, -figureLine / 2, nw + 4, figureLine), Qt::AlignLeft | Qt::AlignVCenter, false,
                              *in.note, _b->figureFont(700));
            }
            p.restore();
            y += figureLine;
        }
    }
    if (!in.extraLines.isEmpty()) {
        const QFont f = AppTheme::textFont(_b->extraSize(), 400);
        p.setPen(t.shown(tone::grey));
        const qreal lh = _b->extraSize() * 1.25;
        // Measured in the same order as the lines, so the index matches each width to its text.
        const QList<qreal>& natural = _b->widths().extra;
        for (int i = 0; i < in.extraLines.size(); ++i) {
            y += 3;
            vbPaintLine(p, QRectF(0, y, W + 4, lh), natural.value(i), W, in.extraLines[i], f);
            y += lh;
        }
    }
}

// ---- button ----

VenueButton::VenueButton(Inputs inputs, QWidget* parent) : QWidget(parent), _in(std::move(inputs)) {
    // The body comes first because the patch adopts it in its constructor. Both read the inputs,
    // which the initialiser list has already moved into _in.
    _body = new Body(this);
    const bool cell = _in.layout == VenueButtonLayout::cell;
    _patch = new VenuePatch(_in.best, _in.onTap, _in.tip, _body, cell ? 9 : 11, this);
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_Hover);
}

void VenueButton::setUnboundedWidth(bool unbounded) {
    _unbounded = unbounded;
    heightFollowsWidth(this, unbounded ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Preferred);
    updateGeometry();
    // choose() never squeezes an unbounded button, so the arrangement may change though the size
    // does not.
    relayout();
}

qreal VenueButton::labelSize() const {
    if (_in.layout == VenueButtonLayout::cell) return 12.5;
    if (_in.best) return handheld() ? 14.5 : 13.5;
    return handheld() ? 13.5 : 12.5;
}

qreal VenueButton::figureSize() const {
    if (_in.layout == VenueButtonLayout::cell) return 12.5;
    if (_in.best) return handheld() ? 14.5 : 13.5;
    return (handheld() ? 14 : 13) - 0.5;  // the buy line's text size, less a half
}

QFont VenueButton::labelFont() const { return AppTheme::textFont(labelSize(), labelWeight()); }

QFont VenueButton::figureFont(int weight) const { return AppTheme::textFont(figureSize(), weight); }

QMargins VenueButton::innerSpacing() const {
    const bool cell = _in.layout == VenueButtonLayout::cell;
    const int h = cell ? 8 : 11;
    const int v = cell ? (handheld() ? 9 : 5) : (handheld() ? 10 : (_in.best ? 7 : 6));
    return {h, v, h, v};
}

const VenueButton::Widths& VenueButton::widths() const {
    // The fonts follow only the window's handheld size: the texts are the button's own for life.
    const bool small = handheld();
    // The handheld flag is the whole cache key, so any other input that could change a font or
    // text would have to be added here.
    if (_widths.made && _widths.handheld == small) return _widths;
    Widths w;
    w.made = true;
    w.handheld = small;
    const QFont label = labelFont();
    w.label = advance(label, _in.venueLabel);
    if (_in.lead) w.lead = advance(vbLeadFont(label), *_in.lead + QLatin1Char(' '));
    // The weights 800, 700 and 600 here, and 400 for the extra lines, must match those used in
    // painting. Otherwise a text that fits could be cut, or a wide one run over.
    if (_in.price) w.price = advance(figureFont(800), *_in.price);
    if (_in.note) w.note = advance(figureFont(700), *_in.note);
    if (_in.warning) w.warning = advance(AppTheme::textFont(warningSize(), 600), *_in.warning);
    const QFont extra = AppTheme::textFont(extraSize(), 400);
    for (const QString& line : _in.extraLines) w.extra.append(advance(extra, line));
    _widths = std::move(w);
    return _widths;
}

qreal VenueButton::labelNaturalWidth() const {
    const Widths& w = widths();
    // A label of 80.2 with a lead of 20.5 gives 101 + 1 = 102; rounding up and the spare pixel
    // keep the label from being cut at its own natural width.
    return std::ceil(w.label + w.lead) + 1;
}

qreal VenueButton::priceWidth() const { return _in.price ? std::ceil(widths().price) : 0; }
qreal VenueButton::noteWidth() const { return _in.note ? std::ceil(widths().note) : 0; }

// In a line, a price of 40 and a note of 30 need 48 + 38 + 8 = 94, plus the icon. An absent figure
// takes its gap with it.
qreal VenueButton::trailingNaturalWidth() const {
    qreal w = 0;
    if (_in.price) w += priceWidth() + 8;
    if (_in.note) w += noteWidth() + 8;
    w += (_in.layout == VenueButtonLayout::cell ? 6 : 8) + iconSize();
    return w;
}

qreal VenueButton::fixedWidth() const {
    const bool cell = _in.layout == VenueButtonLayout::cell;
    // The 18 is kSign plus the gap of 4 that the body leaves after a cell's warning sign.
    return trailingNaturalWidth() + (cell && _in.warning ? 18 : 0);
}

void VenueButton::choose(qreal available, bool& stacked, bool& squeezed) const {
    squeezed = false;
    stacked = false;
    if (_in.layout == VenueButtonLayout::stacked) {
        stacked = true;
        return;
    }
    // With a fixed width of 120, an available 176 leaves the label 56 and is enough, while 175
    // squeezes. A squeezed line becomes stacked; a squeezed cell stays on one row with smaller
    // figures.
    squeezed = !_unbounded && available - fixedWidth() < kSqueezeRoom;
    if (_in.layout == VenueButtonLayout::line && squeezed) stacked = true;
}

qreal VenueButton::naturalLineWidth() const {
    const bool cell = _in.layout == VenueButtonLayout::cell;
    // Warning text and extra lines don't widen the button; they are cut to whatever width it gets.
    return (cell && _in.warning ? kSign + 4 : 0) + labelNaturalWidth() + trailingNaturalWidth();
}

qreal VenueButton::bodyHeight(bool stacked) const {
    const qreal labelLine = lineHeight(labelSize());
    const qreal figureLine = lineHeight(figureSize());
    const qreal warn = std::max(kSign, lineHeight(warningSize())) + 3;
    const bool cell = _in.layout == VenueButtonLayout::cell;
    qreal h = 0;
    if (!stacked) {
        if (_in.warning && !cell) h += warn;
        h += std::max({labelLine, (_in.price || _in.note) ? figureLine : 0.0, iconSize()});
    } else {
        if (_in.warning) h += warn;
        h += std::max(labelLine, iconSize());
        if (_in.price || _in.note) h += 3 + figureLine;
    }
    // Two extra lines at size 11 add 2 * (3 + 13.75) = 33.5, the same steps the body paints them
    // in.
    h += _in.extraLines.size() * (3 + extraSize() * 1.25);
    return h;
}

int VenueButton::heightForWidth(int w) const {
    const QMargins m = innerSpacing();
    bool stacked, squeezed;
    // The choice is made afresh for the asked width. The stored _stacked belongs to the current
    // width, and layouts also ask about others.
    choose(w - m.left() - m.right(), stacked, squeezed);
    const int h = int(std::ceil(bodyHeight(stacked))) + m.top() + m.bottom();
    // Handheld windows keep at least 44 of height as a touch target; relayout() applies the same
    // floor.
    return handheld() ? std::max(h, 44) : h;
}

QSize VenueButton::sizeHint() const {
    const QMargins m = innerSpacing();
    qreal w = naturalLineWidth();
    if (_in.layout == VenueButtonLayout::stacked) {
        const qreal figures = priceWidth() + noteWidth() + (_in.price && _in.note ? 8 : 0);
        // Stacked, the label with its icon and the figures are separate rows, so the wider of the
        // two decides.
        w = std::max(labelNaturalWidth() + 8 + iconSize(), figures);
    }
    const int width = int(std::ceil(w)) + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize VenueButton::minimumSizeHint() const {
    const QMargins m = innerSpacing();
    // Allows 40 for content beyond the margins, far less than the natural width, and relies on
    // stacking, shrinking and ellipses to cope.
    return {m.left() + m.right() + 40, heightForWidth(m.left() + m.right() + 40)};
}

void VenueButton::relayout() {
    const QMargins m = innerSpacing();
    const qreal available = width() - m.left() - m.right();
    choose(available, _stacked, _squeezed);
    const qreal T = trailingNaturalWidth();
    // With 150 available and figures of 120, the figures get 150 - 56 = 94 and are drawn at about
    // 0.78. They keep at least 24, even when that eats into the label's room.
    _trailingWidth = _squeezed && !_stacked ? std::min(T, std::max(available - kSqueezeRoom, 24.0)) : T;
    qreal bodyW = available;
    // A line hugs its content, so in a wide row the patch, and with it the area that can be
    // tapped, ends where the content does.
    if (_in.layout == VenueButtonLayout::line && !_stacked) bodyW = std::min(available, naturalLineWidth());
    const int bodyH = int(std::ceil(bodyHeight(_stacked)));
    int patchH = bodyH + m.top() + m.bottom();
    if (handheld()) patchH = std::max(patchH, 44);
    const int patchW = int(std::ceil(bodyW)) + m.left() + m.right();
    _patch->setGeometry(0, 0, std::min(patchW, width()), patchH);
    // When the floor of 44 adds height the body is centred: a body of 20 with margins of 9 makes
    // 38, the patch becomes 44 and the body starts at 12.
    _body->setGeometry(m.left(), (patchH - bodyH) / 2, std::max(0, int(std::ceil(bodyW))), bodyH);
    // The layout is asked again only when the height is off; asking every time would set off
    // needless layout passes.
    if (height() != patchH) updateGeometry();
    // The arrangement can change while the body's geometry stays the same, and then Qt wouldn't
    // repaint it by itself.
    _body->update();
}

void VenueButton::resizeEvent(QResizeEvent*) { relayout(); }

bool VenueButton::event(QEvent* e) {
    // The sizes depend on the window, which may have become known or changed since the last
    // resize, so showing and polishing lay the button out again.
    if (e->type() == QEvent::Show || e->type() == QEvent::PolishRequest) relayout();
    return QWidget::event(e);
}

}  // namespace quandrel
