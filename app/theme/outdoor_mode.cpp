/*
 * Keeps the outdoor switch and computes the colours it stands for. The stored preference is read
 * once into a flag, a change of the flag emits changed(), and the filter answers by repainting its
 * child.
 */
#include "theme/outdoor_mode.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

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
    // Set before the signal, so a slot that calls load() or set() does not read the preference
    // again.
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
    // Written even when the flag did not change, and after the signal: slots should read isOn(),
    // as the preference may still hold the old value.
    _prefs.setBool(kKey, on);
}

std::array<double, 20> OutdoorMode::outdoorMatrix() {
    return {kGain, 0, 0, 0, kOffset, 0, kGain, 0, 0, kOffset, 0, 0, kGain, 0, kOffset, 0, 0, 0, 1, 0};
}

int OutdoorMode::applyToChannel(int value) {
    // 200 gives 280 - 28 = 252; 220 gives 280, cut to 255; 10 gives -14, raised to 0.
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
    // The layout makes the filter the child's parent, so the child is deleted with it.
    layout->addWidget(child);
    connect(&mode, &OutdoorMode::changed, this, &OutdoorFilter::refresh);
}

void OutdoorFilter::refresh() {
    // AppTheme::current() must already give the new look when this runs.
    setPalette(AppTheme::current().palette());
    update();
    // Widgets that paint fixed tones may not react to a palette change, so each descendant is
    // asked to repaint.
    for (QWidget* w : findChildren<QWidget*>()) w->update();
}

}  // namespace quandrel
