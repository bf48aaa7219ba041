/*
 * Shows one phrase of the live store at a time behind a coloured dot and fades from each to the
 * next. The timer and the store's change signal both end in follow(), which picks the phrase by
 * the counter, keeps the old phrase and dot for the fade, and starts or stops the switch. Each
 * tick of the switch asks for a repaint, and paintEvent draws one or both phrases through
 * paintLine. Measuring and painting clamp the text to the same room and two lines, so the height
 * asked for matches what is drawn.
 */
#include "shell/desktop/desk/eye_line.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "platform/paced_animation.h"
#include "shell/live/live_figures.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/kept_text.h"
#include "widgets/kit/scenery/motion_scope.h"

namespace quandrel {
namespace {
constexpr qreal kEyeDot = 8;
constexpr qreal kEyeGap = 9;
// The dot's glow (blur 8) reaches this far past the dot; the line keeps room for it so the
// glow is never cut at the widget's edge.
constexpr qreal kEyeGlow = 8;
}  // namespace

EyeLine::EyeLine(LiveFigures& live, bool compact, QWidget* parent)
    : QWidget(parent), _live(&live), _compact(compact), _switch(new PacedAnimation(kSwitchMs, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(&live, &LiveFigures::changed, this, &EyeLine::follow);
    connect(_switch, &PacedAnimation::tick, this, [this] { update(); });
    _timer.setInterval(kPeriodMs);
    connect(&_timer, &QTimer::timeout, this, [this] {
        // Only the timer moves the counter; a change in the store reads the phrase for the same
        // turn again.
        ++_counter;
        follow();
    });
    _timer.start();
    follow();
}

EyeLine::~EyeLine() {
    // The switch is a child, deleted only by the base class after this class's own fields are
    // gone, so it is stopped while they still exist.
    _timer.stop();
    _switch->stop();
}

bool EyeLine::isSwitching() const { return _switch->isRunning(); }

void EyeLine::follow() {
    const QStringList phrases = _live ? _live->sayings() : QStringList();
    // The counter wraps over the list as it is now: with 3 phrases a count of 7 shows the second.
    const QString next = phrases.isEmpty() ? QString() : phrases[_counter % phrases.size()];
    const QColor dot = QColor::fromRgba(_live && _live->errors() > 0 ? tone::yellow : tone::green);
    if (next != _shown) {
        // A fade needs two phrases and motion allowed. The first phrase, the last one going away
        // and reduced motion all switch at once, and the stop below also ends a fade still
        // running.
        const bool animate = !_shown.isEmpty() && !next.isEmpty() && !motionReducedAt(this);
        _leaving = _shown;
        // The old phrase keeps the dot it had, so a new error does not recolour it while it fades.
        _leavingDot = _dot;
        _shown = next;
        _dot = dot;
        if (animate) _switch->forward(0);
        else _switch->stop();
        // The new phrase may take another number of lines, so the layout has to ask for the size
        // again.
        updateGeometry();
    } else {
        // The phrase is the same, so only the dot can change, and a running fade goes on.
        _dot = dot;
    }
    update();
}

QFont EyeLine::textFont() const { return AppTheme::textFont(_compact ? 13 : 14.5, 600); }

qreal EyeLine::lineStep() const { return 1.25 * (_compact ? 13 : 14.5); }

QStringList EyeLine::linesAt(int width) const {
    if (_shown.isEmpty()) return {};
    return ClampedText::clampLines(_shown, textFont(), std::max(1, int(width - kEyeGlow - kEyeDot - kEyeGap)), 2);
}

QSize EyeLine::sizeHint() const {
    if (_shown.isEmpty()) return {0, 0};
    // The spare pixel keeps rounding from wrapping a phrase that just fits.
    const int w = int(std::ceil(QFontMetricsF(textFont()).horizontalAdvance(_shown) + kEyeGlow + kEyeDot + kEyeGap)) + 1;
    return {w, heightForWidth(w)};
}

int EyeLine::heightForWidth(int w) const {
    const qsizetype lines = linesAt(w).size();
    // Never lower than the dot with its glow on both sides, 8 + 2 * 8 = 24. One compact line steps
    // 1.25 * 13 = 16.25 and so takes 24; two step 32.5 and take 33.
    return lines == 0 ? 0 : int(std::ceil(std::max(lines * lineStep(), kEyeDot + 2 * kEyeGlow)));
}

void EyeLine::paintLine(QPainter& p, const QString& text, QColor dot, qreal opacity, qreal dy) {
    if (text.isEmpty() || opacity <= 0) return;
    const QFont font = textFont();
    const QFontMetricsF fm(font);
    // The lines of a phrase at a width are worked out once: the dorudod over the line repaints
    // what lies under it with every step of its turn.
    const int room = std::max(1, int(width() - kEyeGlow - kEyeDot - kEyeGap));
    // There is room for one phrase here: during a fade the two replace each other, and once the
    // line is still each repaint reuses the result.
    if (text != _laidText || room != _laidRoom) {
        _laidText = text;
        _laidRoom = room;
        _laidLines = ClampedText::clampLines(text, font, room, 2);
        _laidAdvances.clear();
        for (const QString& l : _laidLines) _laidAdvances.append(fm.horizontalAdvance(l));
    }
    const QStringList lines = _laidLines;
    qreal textW = 0;
    for (const qreal w : _laidAdvances) textW = std::max(textW, w);
    const qreal step = lineStep();
    const qreal blockH = lines.size() * step;
    const qreal rowW = kEyeDot + kEyeGap + textW;
    // Compact lines start right after the glow's margin. Otherwise dot and text are centred as one
    // row: text 100 wide makes a row of 117, which starts at 91.5 in a width of 300.
    const qreal x0 = _compact ? kEyeGlow : std::max(kEyeGlow, (width() - rowW) / 2);
    const qreal y0 = (height() - blockH) / 2 + dy;
    p.save();
    p.setOpacity(opacity);
    // The dot, with its glow (blur 8 at 80 %).
    const QPointF centre(x0 + kEyeDot / 2, y0 + blockH / 2);
    QRadialGradient glow(centre, kEyeDot / 2 + kEyeGlow);
    glow.setColorAt(0, withOpacity(dot, 0.8));
    glow.setColorAt(1, withOpacity(dot, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, kEyeDot / 2 + kEyeGlow, kEyeDot / 2 + kEyeGlow);
    p.setBrush(dot);
    p.drawEllipse(centre, kEyeDot / 2, kEyeDot / 2);
    p.setFont(font);
    p.setPen(QColor::fromRgba(tone::lightText));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal w = _laidAdvances[i];
        // Outside compact mode a shorter line is centred under the widest one.
        const qreal x = x0 + kEyeDot + kEyeGap + (_compact ? 0 : (textW - w) / 2);
        const qreal top = y0 + i * step + (step - fm.height()) / 2;
        // Shaped once per phrase: the dorudod turning over the line repaints it every frame.
        if (_keptText) paintKeptText(p, QRectF(x, top, std::ceil(w) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, false, lines[i], font);
        else p.drawText(QPointF(x, top + fm.ascent()), lines[i]);
    }
    p.restore();
}

void EyeLine::paintEvent(QPaintEvent*) {
    if (_shown.isEmpty() && !_switch->isRunning()) return;
    SmoothPainter p(this);
    if (_switch->isRunning()) {
        const qreal t = _switch->value();
        // Cubic ease-out: halfway through, t 0.5 gives 0.875, so the new phrase is nearly opaque
        // and stands only about 4 % of the height below its place.
        const qreal eased = 1 - (1 - t) * (1 - t) * (1 - t);
        paintLine(p, _leaving, _leavingDot, 1 - eased, 0);
        paintLine(p, _shown, _dot, eased, 0.35 * height() * (1 - eased));
    } else {
        paintLine(p, _shown, _dot, 1, 0);
    }
}

}  // namespace quandrel
