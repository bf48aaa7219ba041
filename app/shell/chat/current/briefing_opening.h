#pragma once
// A fresh conversation opens with the briefing card in place of its greeting: at once when the
// live store has figures, else at the store's first change that brings them, as long as nothing
// was asked in between.
#include <QObject>

namespace quandrel {

class OracleThread;
class ShellLive;

// True while the thread holds nothing but its greeting.
[[nodiscard]] bool freshThread(const OracleThread& thread);

// Starts watching for the moment to open; the watch ends once the briefing is shown, once the
// thread is no longer fresh, or with the owner.
void openWithBriefing(ShellLive* live, OracleThread* thread, QObject* owner);

}  // namespace quandrel
