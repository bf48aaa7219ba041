#include "shell/chat/kit/confirm_wipe.h"

#include "widgets/gates/banner_pieces.h"

namespace quandrel {

QCoro::Task<bool> confirmWipe(QWidget* over, qsizetype entries, std::function<void()> wipe) {
    // The greeting alone: nothing to wipe, nothing to ask.
    if (entries <= 1) co_return false;
    ConfirmAsk ask{.title = wipeWords::title,
                   .text = wipeWords::text,
                   .cancel = wipeWords::cancel,
                   .action = wipeWords::yes,
                   .actionColour = std::nullopt,
                   .name = QStringLiteral("chat-wipe-dialog"),
                   .cancelName = QStringLiteral("chat-wipe-no"),
                   .actionName = wipeWords::yesKey};
    // Escape, a tap beside the card or the window going: no.
    if (!co_await confirmSheet(std::move(ask), over)) co_return false;
    if (wipe) wipe();
    co_return true;
}

}  // namespace quandrel
