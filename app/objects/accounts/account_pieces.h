#pragma once
// What every panel of one market account shares: the account looked up in the watched accounts
// list (the panels keep no copy of it), the frame shown while it is missing, loading or
// reloading the list, the marks of the connection lines and short time texts.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "models/account_connection.h"
#include "models/market_account.h"
#include "objects/framework/session_reads.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"

class QObject;
class QWidget;

namespace quandrel {

class AccountsController;
struct DeskObject;
struct ObjSection;

// The account with that id in the current scope's accounts list, or none.
[[nodiscard]] std::optional<MarketAccount> accountIn(const QString& accountId);
// Who may act on which account, by the accounts holder (none without a state scope).
[[nodiscard]] AccountRights accountRightsHere();
// Calls `rebuild` on every change of the accounts list while `owner` lives.
void watchAccounts(QObject* owner, std::function<void()> rebuild);
// A panel that shows one account of the list reads only the list: it reads it at once when it is
// empty, a refresh reads it anew. `render` follows the read and every change of the list;
// `settled` as each read ends.
void followAccountsList(QWidget* panel, Reading<bool>& read, const std::function<void()>& render,
                        std::function<void()> settled);
// The question before the bot on the account `label` starts or stops; true when asked yes.
[[nodiscard]] QCoro::Task<bool> askBotSwitch(QWidget* panel, QString label, bool running);
// Starts or stops the bot and says so, or says the failure, while `panel` lives; true when it switched.
[[nodiscard]] QCoro::Task<bool> toggleAccountBot(QWidget* panel, AccountsController* controller, QString accountId,
                                                 QString label, bool running);
// The frame of a panel whose account is not in the list: "Читаю аккаунт…" until the first
// check ends, then the note that the account is not among the user's.
[[nodiscard]] DeskObject noAccountFrame(const QString& kind, const QString& label, std::function<void()> refresh,
                                        bool loaded);
// HH:MM today, else DD.MM HH:MM, on the objects' clock.
[[nodiscard]] QString accountWhen(const QDateTime& time);
[[nodiscard]] std::optional<QRgb> connectionColour(ConnectionTone tone);
// The trade link line with the market's site address, on the objects' clock.
[[nodiscard]] ConnectionWords tradeLinkWords(const TradeLinkState& link);

// The panel of the account the ask's record names; none without one.
template <class Panel>
[[nodiscard]] QWidget* accountPanelOf(const ObjectPanelAsk& ask) {
    const AccountPanelArgs* args = ask.recordAs<AccountPanelArgs>();
    return args ? new Panel(args->accountId, args->label) : nullptr;
}
// The panel of the account the ask's record or its "accountId" argument names.
template <class Panel>
[[nodiscard]] QWidget* accountPanelById(const ObjectPanelAsk& ask) {
    const AccountPanelArgs* args = ask.recordAs<AccountPanelArgs>();
    return new Panel(args ? args->accountId : ask.args.value(QStringLiteral("accountId")).toString());
}

// A journal read page by page under a choice (the account log's levels, the accounts' journal's
// authors): the choice, the reading note or the failure, the count, the empty note, "more".
struct JournalPage final {
    QString kind;
    QList<QPair<QString, QString>> choices;
    QString picked;
    QString choiceKey;
    QString readingText;
    QString emptyText;
    QString emptyKey;
    QString moreKey;
    int limit = 0;
    std::function<void(const QString&)> onPick;
    std::function<void()> onMore;
    std::function<void()> onRefresh;
};
// `count` is the lines of the last answer (none before the first); `rows` makes their section.
[[nodiscard]] DeskObject journalFrame(const JournalPage& page, std::optional<qsizetype> count, bool busy,
                                      const std::exception_ptr& failure, ObjSection rows);

}  // namespace quandrel
