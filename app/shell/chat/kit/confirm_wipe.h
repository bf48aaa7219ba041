#pragma once
// The confirmed wipe of the whole conversation. A wipe leaves every device and Telegram, so it
// asks first; only "Очистить" wipes. A thread holding the greeting alone is not asked about.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace quandrel {

// Asks over the view's window and, when confirmed, calls `wipe`; completes when done. True when
// it wiped. `entries` is the number of entries in the thread.
QCoro::Task<bool> confirmWipe(QWidget* over, qsizetype entries, std::function<void()> wipe);

// The same for the chat parts of a look: their thread and their `wipe`.
template <class Parts>
QCoro::Task<bool> confirmWipe(QWidget* over, const Parts& parts) {
    const qsizetype entries = parts.thread ? parts.thread->entries().size() : 0;
    co_return co_await confirmWipe(over, entries, parts.wipe);
}

namespace wipeWords {
inline const QString title = QStringLiteral("Очистить весь разговор?");
inline const QString text = QStringLiteral(
    "Он уйдёт и с сервера — на всех устройствах и в Telegram. Вернуть его будет нельзя.");
inline const QString cancel = QStringLiteral("Отмена");
inline const QString yes = QStringLiteral("Очистить");
inline const QString yesKey = QStringLiteral("chat-wipe-yes");
}  // namespace wipeWords

}  // namespace quandrel
