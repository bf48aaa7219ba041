#include "shell/conversation/ask_history.h"

namespace quandrel {

QString AskHistory::historyKey() const { return QStringLiteral("ask.history.") + _host.userId().value_or(QStringLiteral("-")); }
void AskHistory::loadHistory() {}
void AskHistory::remember(const QString&) {}
void AskHistory::replace(QStringList items) { _items = std::move(items); }
void AskHistory::noteAsked(const QString&) {}
void AskHistory::keepTurn(const QString&, const QString&, KeepTurnOptions) {}
QCoro::Task<> AskHistory::attachShot() { co_return; }
void AskHistory::toast(const QString& text) { _host.toast(text); }
IntentAnswer AskHistory::phishingCard(const QString&) { return {}; }
void AskHistory::store() {}
std::chrono::milliseconds AskHistory::noticeTime(const QString&) { return std::chrono::milliseconds(3000); }

}  // namespace quandrel
