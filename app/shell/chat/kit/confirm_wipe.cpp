#include "shell/chat/kit/confirm_wipe.h"

namespace quandrel {

QCoro::Task<bool> confirmWipe(QWidget* over, qsizetype entries, std::function<void()> wipe) {
    Q_UNUSED(over);
    Q_UNUSED(entries);
    Q_UNUSED(wipe);
    co_return false;
}

}  // namespace quandrel
