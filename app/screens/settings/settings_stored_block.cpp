#include "screens/settings/settings_stored_block.h"

#include <QVBoxLayout>

#include "theme/metrics.h"

namespace quandrel {

bool SettingsStoredBlock::startAction() {
    if (_busy) return false;
    markActed();
    _busy = true;
    return true;
}

QCoro::Task<bool> SettingsStoredBlock::store(QCoro::Task<> call, RefusalWords words) {
    _error.reset();
    changed();
    _error = co_await refusalOf(this, std::move(call), words);
    _busy = false;
    if (_error) changed();
    else _set = true;
    co_return !_error;
}

QCoro::Task<bool> SettingsStoredBlock::unstore(QCoro::Task<> call) {
    changed();
    const bool done = co_await wentThrough(std::move(call));
    _busy = false;
    if (done) _set = false;
    co_return done;
}

QWidget* SettingsStoredBlock::formBox(QVBoxLayout*& column) {
    auto* box = new QWidget;
    column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::sm);
    return box;
}

}  // namespace quandrel
