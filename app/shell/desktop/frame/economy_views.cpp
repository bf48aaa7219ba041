/*
 * Three views that show the economy state held in ShellPerf: a strip offering the mode, a settings
 * row that switches it, and a still gradient wall. The strip and the row write to ShellPerf and
 * listen to its notifier, so neither has to know of the other. The wall takes a centre and a
 * radius in pixels, turns them into fractions of its box and fills the whole widget with one
 * radial gradient.
 */
#include "shell/desktop/frame/economy_views.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "l10n/look_texts.h"
#include "platform/frame_governor.h"
#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/metrics.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {


// The strip stands on the animated wall in both looks, so its text keeps a dark shadow.
void shadowed(QWidget* w) {
    auto* shadow = new QGraphicsDropShadowEffect(w);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor::fromRgba(style::economy.textShadow));
    w->setGraphicsEffect(shadow);
}

// Handed to SwitchRow as a function, not as a value; each call reads the theme that is current at
// that moment.
SwitchRowLook economyRowLook() {
    const auto& t = AppTheme::current();
    const EconomyStyle& st = style::economy;
    return {st.rowInset, t.bodyLarge.withSize(st.rowTitleSize).font(), t.bodySmall.withSize(st.rowNoteSize).font(),
            t.shown(tone::cyan), false};
}

}  // namespace

EconomyOffer::EconomyOffer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("economy-offer"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::m, space::xs, space::xs, space::xs);
    row->setSpacing(space::s);
    auto* icon = new IconView(QStringLiteral("speed"), 17, QColor::fromRgba(tone::yellow), this);
    shadowed(icon);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* text = new ClampedText(tx(look_texts::economyOffer), AppTheme::textFont(style::economy.offerSize),
                                 [] { return QColor::fromRgba(tone::lightText); }, 2, this);
    text->setObjectName(QStringLiteral("economy-offer-text"));
    shadowed(text);
    row->addWidget(text, 1, Qt::AlignVCenter);
    auto* accept = new KitButton(ButtonKind::text, look_texts::economyAccept, this);
    accept->setObjectName(QStringLiteral("economy-offer-accept"));
    accept->setOnDarkSurface(true);  // the strip stands on the dark wall in every look
    // Neither answer hides the strip here; it goes when a notifier signal leads to follow().
    connect(accept, &QPushButton::clicked, this, [] { ShellPerf::answerSuggestion(true); });
    row->addWidget(accept, 0, Qt::AlignVCenter);
    auto* decline = new IconButton(QStringLiteral("close"), look_texts::economyDecline, this, style::compactIconButton);
    decline->setObjectName(QStringLiteral("economy-offer-decline"));
    decline->setColor(QColor::fromRgba(tone::muted));
    connect(decline, &QToolButton::clicked, this, [] { ShellPerf::answerSuggestion(false); });
    row->addWidget(decline, 0, Qt::AlignVCenter);
    auto& perf = ShellPerf::notifier();
    // Visibility depends on two values, so both signals are needed: economy switched on elsewhere
    // has to take the strip away even if the suggestion still stands.
    connect(&perf, &ShellPerf::suggestEconomyChanged, this, &EconomyOffer::follow);
    connect(&perf, &ShellPerf::economyChanged, this, &EconomyOffer::follow);
    follow();
}

void EconomyOffer::follow() { setVisible(ShellPerf::suggestEconomy() && !ShellPerf::economy()); }

EconomyModeSwitch::EconomyModeSwitch(QWidget* parent)
    : SwitchRow(look_texts::economyTitle, look_texts::economySubtitle, economyRowLook,
                [](bool on) { ShellPerf::setEconomy(on); }, parent) {
    setObjectName(QStringLiteral("economy-mode"));
    setOn(ShellPerf::economy());
    // Brings back changes made anywhere, the row's own included, so the switch follows ShellPerf.
    connect(&ShellPerf::notifier(), &ShellPerf::economyChanged, this, &SwitchRow::setOn);
}

EconomyWall::EconomyWall(QPointF center, qreal radius, QWidget* parent)
    : QWidget(parent), _center(center), _radius(radius) {
    setObjectName(QStringLiteral("economy-wall"));
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle every
    // time.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EconomyWall::setGlow(QPointF center, qreal radius) {
    _center = center;
    _radius = radius;
    update();
}

QPointF EconomyWall::alignment(QPointF center, qreal width, qreal height) {
    // A centre at 300 in a width of 400 gives 300 / 400 * 2 - 1 = 0.5. Nothing is clamped, so a
    // centre outside the box gives a value beyond -1..1.
    const qreal x = width > 0 ? center.x() / width * 2 - 1 : 0;
    const qreal y = height > 0 ? center.y() / height * 2 - 1 : 0;
    return {x, y};
}

qreal EconomyWall::radiusFraction(qreal radius, qreal width, qreal height) {
    // An infinite or NaN side counts as 1, and the extra 1 keeps the divisor above zero. In a 1600
    // by 900 box a radius of 200 gives 800 / 1600 = 0.5, and 100 gives 0.25, which is raised to
    // 0.3.
    const auto side = [](qreal v) { return std::isfinite(v) ? v : qreal(1); };
    return std::clamp(radius * 4 / std::max({side(width), side(height), qreal(1)}), qreal(0.3), qreal(1.4));
}

QColor EconomyWall::innerColor() {
    // The cyan at 6 % laid over the wall's base.
    const QColor cyan = QColor::fromRgba(tone::cyan), base = QColor::fromRgba(style::economy.wallBase);
    // Mixed into one opaque colour, so no translucent layer is painted. A channel of 255 over 0
    // gives 15.3, rounded to 15.
    const auto mix = [](int over, int under) { return int(std::lround(over * 0.06 + under * 0.94)); };
    return QColor(mix(cyan.red(), base.red()), mix(cyan.green(), base.green()), mix(cyan.blue(), base.blue()));
}

QColor EconomyWall::outerColor() { return QColor::fromRgba(style::economy.wallOuter); }

void EconomyWall::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal w = std::max(1, width()), h = std::max(1, height());
    const QPointF a = alignment(_center, w, h);
    // The radius is a fraction of the box's shorter side, around the aligned centre.
    const QPointF c((a.x() + 1) / 2 * w, (a.y() + 1) / 2 * h);
    // With a fraction of 0.5 in a 1600 by 900 box the glow reaches 0.5 * 900 = 450 px.
    QRadialGradient glow(c, radiusFraction(_radius, w, h) * std::min(w, h));
    glow.setColorAt(0, innerColor());
    glow.setColorAt(1, outerColor());
    p.fillRect(rect(), glow);
}

}  // namespace quandrel
