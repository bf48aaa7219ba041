#pragma once
// One market account as a panel: whether its bot runs and in which mode, its one problem with the
// fix, how it is connected (Steam, the trade link, the way to Steam, the venue keys, the payment
// password), and the rows that open its Steam, keys, payment password, inventory and log panels.
// Its actions start or stop the bot, switch the mode, set or drop a proxy for its Steam traffic
// and delete it from the bot. It keeps no copy of the account: it follows the watched list.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/account_connection.h"
#include "models/account_problem.h"
#include "models/blocker.h"
#include "models/health_records.h"
#include "models/market_account.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

struct KeptPart;

// The venue keys line of the account's row.
[[nodiscard]] QString venueKeysSummary(const MarketAccount& account);

// What the panel reads of its account besides the list; a part whose read failed keeps its last value.
struct AccountReads {
    std::optional<AccountConnection> connection;
    QList<Blocker> blockers;
    std::vector<HealthIssue> issues;
};

class AccountObject final : public FramedPanel {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("account");

    AccountObject(QString accountId, QString label, QWidget* parent = nullptr);

    // Reads the connection, issues and blockers and makes sure the list is there.
    QCoro::Task<> load();
    // Reloads the list, then loads.
    QCoro::Task<> reread();
    QCoro::Task<> switchBot(bool running);
    QCoro::Task<> setMode(bool automatic);
    QCoro::Task<> fix();
    QCoro::Task<> deleteAccount();
    QCoro::Task<> exportMaFile();
    QCoro::Task<> removeProxy();
    void openProxy(bool open);

    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] bool loaded() const { return _read.value().has_value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool acting() const { return _acting; }
    [[nodiscard]] bool deleted() const { return _deleted; }
    [[nodiscard]] bool proxyOpen() const { return _proxyOpen; }
    [[nodiscard]] const std::optional<AccountConnection>& connection() const { return reads().connection; }

Q_SIGNALS:
    // A load or an action has ended.
    void settled();

private:
    void render();
    [[nodiscard]] const AccountReads& reads() const;
    // One action under the acting guard: says `done` when given, then reloads the list.
    QCoro::Task<> act(std::function<QCoro::Task<>()> action, std::optional<QString> done);
    [[nodiscard]] std::optional<AccountProblem> problem(const MarketAccount& a) const;
    [[nodiscard]] QList<KeptPart> connectionRows(const MarketAccount& a, bool mayEdit);
    [[nodiscard]] QWidget* proxyGroup(const MarketAccount& a);

    const QString _accountId;
    const QString _label;
    Reading<AccountReads> _read;
    bool _acting = false;
    bool _proxyOpen = false;
    bool _deleted = false;
};

}  // namespace quandrel
