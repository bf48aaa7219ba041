#pragma once
// What every panel of one market account shares: the account looked up in the watched accounts
// list (the panels keep no copy of it), the frame shown while it is missing, loading or
// reloading the list, the marks of the connection lines and short time texts.
#include <QCoro/QCoroTask>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

#include "models/account_connection.h"
#include "models/market_account.h"
#include "objects/framework/session_reads.h"

class QObject;

namespace quandrel {

struct DeskObject;

// The account with that id in the current scope's accounts list, or none.
[[nodiscard]] std::optional<MarketAccount> accountIn(const QString& accountId);
// Calls `rebuild` on every change of the accounts list while `owner` lives.
void watchAccounts(QObject* owner, std::function<void()> rebuild);
// Reads the list when it is empty, then calls `read` if `owner` is still there.
void whenAccountsRead(QObject* owner, std::function<void()> read);
// The frame of a panel whose account is not in the list: "Читаю аккаунт…" until the first
// check ends, then the note that the account is not among the user's.
[[nodiscard]] DeskObject noAccountFrame(const QString& kind, const QString& label, std::function<void()> refresh,
                                        bool loaded);
// HH:MM today, else DD.MM HH:MM, on the objects' clock.
[[nodiscard]] QString accountWhen(const QDateTime& time);
[[nodiscard]] std::optional<QRgb> connectionColour(ConnectionTone tone);
// The trade link line with the market's site address, on the objects' clock.
[[nodiscard]] ConnectionWords tradeLinkWords(const TradeLinkState& link);

}  // namespace quandrel
