#include "screens/settings/settings_stored_block.h"

#include <QVBoxLayout>

#include "services/api_exception.h"
#include "theme/metrics.h"

namespace quandrel {

bool SettingsStoredBlock::startAction() {
    if (_busy) return false;
    markActed();
    _busy = true;
    return true;
}

QCoro::Task<bool> SettingsStoredBlock::store(QCoro::Task<> call, ErrorWords words) {
    _error.reset();
    changed();
    try {
        co_await tiedTo(this, std::move(call));
    } catch (const ApiException& e) {
        _busy = false;
        _error = words == ErrorWords::asSent ? e.message() : e.messageIn(AppLocalizations::current().localeName());
        changed();
        co_return false;
    }
    _set = true;
    _busy = false;
    co_return true;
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
