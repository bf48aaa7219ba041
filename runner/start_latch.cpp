/*
 * The flag is set before the signal, so resumed waiters already see the latch open.
 */
#include "start_latch.h"

#include <QCoro/QCoroSignal>

namespace quandrel {

void StartLatch::open() {
    if (_open) return;
    _open = true;
    Q_EMIT wasOpened();
}

QCoro::Task<> StartLatch::opened() {
    if (_open) co_return;
    co_await qCoro(this, &StartLatch::wasOpened);
}

}  // namespace quandrel
