#pragma once
// The sheet with the live Steam Guard codes of every account whose authenticator the service
// holds: one row per account, tap a code to copy it. Codes are asked account after account,
// all again once the first one runs out, and every 10 s while any account failed.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/market_account.h"
#include "models/steam_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class GuardCodesSheet final : public QWidget {
    Q_OBJECT
public:
    struct Code {
        QString code;
        qint64 seconds = 0;
    };

    explicit GuardCodesSheet(const AppContext& context, QWidget* parent = nullptr);
    ~GuardCodesSheet() override;

    // The accounts shown: with Steam Guard in the service and not only shared to be looked at.
    [[nodiscard]] static std::vector<MarketAccount> shownAccounts(const std::vector<MarketAccount>& accounts);

    [[nodiscard]] std::optional<Code> codeOf(const QString& accountId) const;
    [[nodiscard]] std::optional<QString> errorOf(const QString& accountId) const;
    [[nodiscard]] bool refreshing() const { return _round.busy(); }
    [[nodiscard]] int retryCountdown() const { return _retry; }

    static constexpr int kRetryTicks = 10;
    static void setTickMsForTests(int ms);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    // One account's answer of a round: its code, else the failure's words.
    void took(const QString& accountId, const std::optional<SteamGuardCode>& answer, const QString& failure);
    void tick();
    void rebuild();

    AppContext _ctx;
    QHash<QString, Code> _codes;
    QHash<QString, QString> _errors;
    // A round of reads, one account after another; its answer says whether any failed.
    Reading<bool> _round;
    int _retry = 0;
    QTimer _timer;
    QVBoxLayout* _rows;
    QWidget* _list = nullptr;
};

// Opens the sheet from the bottom of the window; completes when it closes.
QCoro::Task<> showGuardCodesSheet(const AppContext& context, QWidget* over = nullptr);

}  // namespace quandrel
