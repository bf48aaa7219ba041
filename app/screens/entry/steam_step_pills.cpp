#include "screens/entry/steam_step_pills.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "l10n/steam_first_screen_texts.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/height_for_width.h"

namespace quandrel {
namespace {

namespace sfs = steamFirstScreenTexts;

constexpr int kPillHeight = 34;
constexpr qreal kPillIcon = 16;

}  // namespace

SteamStepPill::SteamStepPill(int index, Text label, QWidget* parent) : QWidget(parent), _index(index), _label(label) {
    setObjectName(QStringLiteral("steam-first-pill-%1").arg(index));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SteamStepPill::setState(bool done, bool current) {
    if (_done == done && _current == current) return;
    _done = done;
    _current = current;
    updateGeometry();
    update();
}

QString SteamStepPill::text() const { return QString::number(_index + 1) + QStringLiteral(". ") + tx(_label); }

QFont SteamStepPill::labelFont() const { return AppTheme::textFont(textSize::caption, _current ? 700 : 400); }

QSize SteamStepPill::sizeHint() const {
    // Measured bold, so a pill keeps its width when it becomes the current one.
    const QFontMetricsF fm(AppTheme::textFont(textSize::caption, 700));
    const int w = int(std::ceil(space::sm + kPillIcon + space::xs + fm.horizontalAdvance(text()) + space::sm));
    return {w, kPillHeight};
}

QSize SteamStepPill::minimumSizeHint() const { return {int(space::sm * 2 + kPillIcon), kPillHeight}; }

void SteamStepPill::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius::control, radius::control);
    if (_done || _current) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        const qreal opacity = _done ? 0.30 : 0.18;
        g.setColorAt(0, withOpacity(t.shown(tone::cyan), opacity));
        g.setColorAt(1, withOpacity(t.shown(tone::violet), opacity));
        p.fillPath(shape, g);
    } else {
        p.fillPath(shape, t.role(t.chipFill));
    }
    const QColor ink = _done || _current ? t.role(t.onSurface) : t.role(t.onSurfaceVariant);
    const QRectF icon(space::sm, (height() - kPillIcon) / 2, kPillIcon, kPillIcon);
    paintIcon(p, icon, _done ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
              _done ? t.shown(tone::green) : ink);
    const QFont f = labelFont();
    p.setFont(f);
    p.setPen(ink);
    const QRectF textBox(icon.right() + space::xs, 0, width() - icon.right() - space::xs - space::sm, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(f).elidedText(text(), Qt::ElideRight, textBox.width()));
}

void SteamStepPill::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        updateGeometry();
        update();
    }
}

SteamStepPills::SteamStepPills(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("steam-first-pills"));
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    const Text labels[3] = {sfs::pillSignIn, sfs::pillGuard, sfs::pillMarket};
    for (int i = 0; i < 3; ++i) _pills[std::size_t(i)] = new SteamStepPill(i, labels[i], this);
    setStep(0);
}

void SteamStepPills::setStep(int index) {
    _step = index;
    for (int i = 0; i < 3; ++i) _pills[std::size_t(i)]->setState(i < index, i == index);
}

int SteamStepPills::arrange(int width, bool apply) const {
    if (width >= kRowWidth) {
        const int each = (width - 2 * kGap) / 3;
        for (int i = 0; i < 3 && apply; ++i) _pills[std::size_t(i)]->setGeometry(i * (each + kGap), 0, each, kPillHeight);
        return kPillHeight;
    }
    int x = 0;
    int y = 0;
    for (SteamStepPill* pill : _pills) {
        const int w = std::min(pill->sizeHint().width(), std::max(1, width));
        if (x > 0 && x + w > width) {
            x = 0;
            y += kPillHeight + kGap;
        }
        if (apply) pill->setGeometry(x, y, w, kPillHeight);
        x += w + kGap;
    }
    return y + kPillHeight;
}

QSize SteamStepPills::sizeHint() const {
    int w = 2 * kGap;
    for (const SteamStepPill* pill : _pills) w += pill->sizeHint().width();
    return {w, kPillHeight};
}

QSize SteamStepPills::minimumSizeHint() const { return {1, kPillHeight}; }

int SteamStepPills::heightForWidth(int width) const { return arrange(width, false); }

void SteamStepPills::resizeEvent(QResizeEvent*) { arrange(width(), true); }

void SteamStepPills::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        updateGeometry();
        arrange(width(), true);
    }
}

}  // namespace quandrel
