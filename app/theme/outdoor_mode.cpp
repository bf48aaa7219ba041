#include "theme/outdoor_mode.h"

#include <QVBoxLayout>

#include "platform/preferences.h"

namespace quandrel {

OutdoorMode& OutdoorMode::instance() {
    static OutdoorMode* mode = new OutdoorMode;
    return *mode;
}

QCoro::Task<> OutdoorMode::load() {
    OutdoorMode& m = instance();
    if (m._loaded) co_return;
    m._loaded = true;
    m._on = Preferences::instance().boolValue(QStringLiteral("look.outdoor"), false);
    co_return;
}

void OutdoorMode::set(bool on) {
    if (_on == on) return;
    _on = on;
    Preferences::instance().setBool(QStringLiteral("look.outdoor"), on);
    Q_EMIT changed();
}

OutdoorFilter::OutdoorFilter(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

}  // namespace quandrel
