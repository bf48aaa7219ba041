/*
 * Draws a whole settings row by hand, with no child widgets, and flips its state on a click or
 * key. The look callback is asked again for each height request and each paint, so no colour or
 * font is kept except as the key of the height cache. Measuring and painting share one text width
 * helper and the same gaps, and must be changed together or the subtitle would outgrow the row.
 * User input goes through flip(), which reports the change, while setOn() alone stays silent.
 */
#include "widgets/kit/switch_row.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/clicks.h"
#include "theme/look_place.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/height_for_width.h"

namespace quandrel {
namespace {
constexpr int kRowPadH = 16, kTrackW = 44, kTrackH = 24, kTrackGap = 16;
constexpr qreal kBoxRadius = 12;
// A 420 wide row leaves 420 - 32 - 44 - 16 = 328 for text. Below 172 the floor of 80 holds, so
// wrapping still has a usable width.
int switchRowTextWidth(int w) { return std::max(80, w - 2 * kRowPadH - kTrackW - kTrackGap); }
}  // namespace

SwitchRowLook settingsSwitchLook() {
    const auto& t = AppTheme::current();
    return {space::m, AppTheme::textFont(textSize::large, QFont::Medium), AppTheme::textFont(textSize::note),
            t.shown(t.primary), true};
}

SwitchRow::SwitchRow(Text title, Text subtitle, std::function<SwitchRowLook()> look,
                     std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), _title(title), _subtitle(subtitle), _look(std::move(look)), _onToggle(std::move(onToggle)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(tx(_title));
}

void SwitchRow::setOn(bool on) {
    // The toggle callback is not called from here, so code can set the state without being told of
    // its own change.
    if (on == _on) return;
    _on = on;
    update();
}

void SwitchRow::setSubtitle(const QString& subtitle) {
    // An unset optional differs from every string, so even an empty first subtitle is stored and
    // from then on replaces the fixed one.
    if (_subtitleText == subtitle) return;
    _subtitleText = subtitle;
    updateGeometry();
    update();
}

QString SwitchRow::subtitle() const { return _subtitleText ? *_subtitleText : tx(_subtitle); }

QSize SwitchRow::sizeHint() const { return {420, heightForWidth(420)}; }

// Wrapping the subtitle is the costly part, and a layout pass asks the same widths many times.
int SwitchRow::heightForWidth(int w) const {
    const SwitchRowLook look = _look();
    // Everything besides the width that decides the height goes into this key; a new input to the
    // height must join it, or old heights would be served.
    Shape now{subtitle(), look.titleFont, look.subtitleFont, look.padV};
    if (!(now == _shape)) {
        _shape = std::move(now);
        _heights.clear();
    }
    return _heights.get(w, [this](int width) {
        const QFontMetricsF title(_shape.titleFont);
        const QFontMetricsF sub(_shape.subtitleFont);
        const QRectF r =
            sub.boundingRect(QRectF(0, 0, switchRowTextWidth(width), 10000), Qt::TextWordWrap, _shape.subtitle);
        // Padding of 12, a 20 high title and a 30.4 high subtitle give 24 + 20 + 2 + 30.4 = 76.4,
        // rounded up to 77 so the last line isn't clipped.
        return int(std::ceil(_shape.padV * 2 + title.height() + 2 + r.height()));
    });
}

QRectF SwitchRow::trackRect() const {
    return QRectF(width() - kRowPadH - kTrackW, (height() - kTrackH) / 2.0, kTrackW, kTrackH);
}

void SwitchRow::paintEvent(QPaintEvent*) {
    const AppTheme& t = themeOf(this);
    const SwitchRowLook look = _look();
    SmoothPainter p(this);
    if (!isEnabled()) p.setOpacity(0.55);
    // The half pixel inset keeps the 1 wide outline inside the widget and on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (look.boxed) {
        p.setPen(QPen(withOpacity(t.role(t.outline), 0.6), 1));
        p.setBrush(t.isDark ? withOpacity(t.role(t.surface), 0.7) : t.role(QColor(Qt::white)));
        p.drawRoundedRect(box, kBoxRadius, kBoxRadius);
    }
    const qreal titleH = QFontMetricsF(look.titleFont).height();
    const int textW = switchRowTextWidth(width());
    p.setFont(look.titleFont);
    p.setPen(t.role(t.onSurface));
    p.drawText(QRectF(kRowPadH, look.padV, textW, titleH), Qt::AlignLeft | Qt::AlignVCenter, tx(_title));
    p.setFont(look.subtitleFont);
    p.setPen(t.role(t.onSurfaceVariant));
    p.drawText(QRectF(kRowPadH, look.padV + titleH + 2, textW, height()), Qt::TextWordWrap | Qt::AlignLeft,
               subtitle());

    const QRectF track = trackRect();
    paintSwitch(p, track, _on, look.accent, t);
    if (!hasFocus()) return;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withOpacity(look.accent, 0.6), 1));
    if (look.boxed) {
        p.drawRoundedRect(box, kBoxRadius, kBoxRadius);
    } else {
        const QRectF ring = track.adjusted(-2, -2, 2, 2);
        p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }
}

void SwitchRow::flip() {
    // The state changes before the callback runs, so isOn() already agrees with the value passed.
    setOn(!_on);
    if (_onToggle) _onToggle(_on);
}

void SwitchRow::mouseReleaseEvent(QMouseEvent* e) {
    if (isLeftClickInside(*this, *e)) flip();
}

void SwitchRow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) flip();
    else QWidget::keyPressEvent(e);
}

void SwitchRow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        // The painted texts are looked up at each paint, but the accessible name is stored and has
        // to be set again. The new subtitle may also wrap to another height.
        setAccessibleName(tx(_title));
        updateGeometry();
    }
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

}  // namespace quandrel
