#include "theme/outdoor_mode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/kit_texts.h"
#include "platform/preferences.h"
#include "theme/app_theme.h"

namespace quandrel {
namespace {
const QString kKey = QStringLiteral("look.outdoor");
constexpr double kGain = 1.4;
const double kOffset = (1 - kGain) * 70;  // -27.999999999999993: channel 70 stays put
}  // namespace

OutdoorMode::OutdoorMode(StateScope& scope) : _prefs(scope.get<Preferences>()) {}

void OutdoorMode::loadNow() {
    if (_loaded) return;
    _loaded = true;
    // QSettings reports no read failure; a value of another kind reads as off.
    const bool stored = _prefs.boolValue(kKey, false);
    if (stored != _on) {
        _on = stored;
        Q_EMIT changed();
    }
}

QCoro::Task<> OutdoorMode::load() {
    loadNow();
    co_return;
}

void OutdoorMode::set(bool on) {
    loadNow();
    if (_on != on) {
        _on = on;
        Q_EMIT changed();
    }
    _prefs.setBool(kKey, on);
}

std::array<double, 20> OutdoorMode::outdoorMatrix() {
    return {kGain, 0, 0, 0, kOffset, 0, kGain, 0, 0, kOffset, 0, 0, kGain, 0, kOffset, 0, 0, 0, 1, 0};
}

int OutdoorMode::applyToChannel(int value) {
    return std::clamp(int(std::lround(kGain * value + kOffset)), 0, 255);
}

QColor OutdoorMode::apply(QColor c) {
    return QColor(applyToChannel(c.red()), applyToChannel(c.green()), applyToChannel(c.blue()), c.alpha());
}

OutdoorFilter::OutdoorFilter(OutdoorMode& mode, QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    setObjectName(QStringLiteral("outdoor-filter"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    child->setObjectName(child->objectName().isEmpty() ? QStringLiteral("outdoor-app") : child->objectName());
    layout->addWidget(child);
    connect(&mode, &OutdoorMode::changed, this, &OutdoorFilter::refresh);
}

void OutdoorFilter::refresh() {
    setPalette(AppTheme::current().palette());
    update();
    for (QWidget* w : findChildren<QWidget*>()) w->update();
}

OutdoorModeSwitch::OutdoorModeSwitch(OutdoorMode& mode, QWidget* parent) : QWidget(parent), _mode(mode) {
    setObjectName(QStringLiteral("outdoor-mode"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromUtf8(kit_texts::outdoorTitle));
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    connect(&mode, &OutdoorMode::changed, this, qOverload<>(&QWidget::update));
}

QSize OutdoorModeSwitch::sizeHint() const { return {420, heightForWidth(420)}; }

namespace {
constexpr int kPadH = 16, kPadV = 10, kSwitchW = 44, kSwitchH = 24, kGap = 16;
int textWidth(int w) { return std::max(80, w - 2 * kPadH - kSwitchW - kGap); }
}  // namespace

int OutdoorModeSwitch::heightForWidth(int w) const {
    const auto& t = AppTheme::current();
    const QFontMetricsF title(t.bodyLarge.withSize(15).font());
    const QFontMetricsF sub(t.bodySmall.withSize(12.5).font());
    const QRectF r = sub.boundingRect(QRectF(0, 0, textWidth(w), 10000), Qt::TextWordWrap,
                                      QString::fromUtf8(kit_texts::outdoorSubtitle));
    return int(std::ceil(kPadV * 2 + title.height() + 2 + r.height()));
}

QRectF OutdoorModeSwitch::switchRect() const {
    return QRectF(width() - kPadH - kSwitchW, (height() - kSwitchH) / 2.0, kSwitchW, kSwitchH);
}

void OutdoorModeSwitch::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = _mode.isOn();
    const QFont titleFont = t.bodyLarge.withSize(15).font();
    const QFont subFont = t.bodySmall.withSize(12.5).font();
    const qreal titleH = QFontMetricsF(titleFont).height();
    p.setFont(titleFont);
    p.setPen(t.role(t.onSurface));
    p.drawText(QRectF(kPadH, kPadV, textWidth(width()), titleH), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(kit_texts::outdoorTitle));
    p.setFont(subFont);
    p.setPen(t.role(t.onSurfaceVariant));
    p.drawText(QRectF(kPadH, kPadV + titleH + 2, textWidth(width()), height()), Qt::TextWordWrap | Qt::AlignLeft,
               QString::fromUtf8(kit_texts::outdoorSubtitle));
    // The switch: cyan thumb on a cyan track at 35 % when on.
    const QRectF track = switchRect();
    const QColor cyan = t.shown(tone::cyan);
    paintSwitch(p, track, on, cyan);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withOpacity(cyan, 0.6), 1));
        p.drawRoundedRect(track.adjusted(-2, -2, 2, 2), track.height() / 2 + 2, track.height() / 2 + 2);
    }
}

void OutdoorModeSwitch::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        _mode.set(!_mode.isOn());
}

void OutdoorModeSwitch::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        _mode.set(!_mode.isOn());
    else QWidget::keyPressEvent(e);
}

}  // namespace quandrel
