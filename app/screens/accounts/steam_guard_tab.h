#pragma once
// The Steam Guard tab of one account: how its Steam side is connected and what fits that state —
// the current login code with its countdown, the authenticator file saved or imported, a one-time
// password sign-in when the kept session stopped working, the confirmations waiting on the phone,
// the set-up without a file, and disconnecting. A viewer's account shows the state only.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/steam_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "services/steam_auth_client.h"

class QVBoxLayout;

namespace quandrel {

class KitButton;
class RefreshOnResume;
struct MarketAccount;

class SteamGuardTab final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { noAccount, guard, sessionOnly, notConnected };

    SteamGuardTab(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    ~SteamGuardTab() override;

    [[nodiscard]] std::optional<Shown> shown() const { return _shown; }
    [[nodiscard]] const std::optional<QString>& code() const { return _code; }
    [[nodiscard]] int secondsLeft() const { return _secondsLeft; }
    [[nodiscard]] bool refetchArmed() const { return _refetch.isActive(); }
    [[nodiscard]] int refetchInMs() const { return _refetch.isActive() ? _refetch.interval() : -1; }
    [[nodiscard]] bool countingDown() const { return _countdown.isActive(); }
    [[nodiscard]] bool exporting() const { return _exporting; }
    [[nodiscard]] bool importing() const { return _importing; }

    QCoro::Task<> refreshCode();
    QCoro::Task<> exportMaFile();
    QCoro::Task<> importMaFile();
    QCoro::Task<> remove();
    QCoro::Task<> showPasswordLoginDialog();
    // The countdown's second, as its timer runs it.
    void tick();

    // Tests: a client over a fake Steam, and the password dialog's 60 polls 3 s apart shortened.
    using SteamFactory = std::function<SteamAuthClient()>;
    static void setSteamFactoryForTests(SteamFactory factory);
    static void setPollGapForTests(int ms);
    static constexpr int kRetryMs = 10'000;
    static constexpr int kPasswordPolls = 60;
    static constexpr int kPasswordPollGapMs = 3000;
    static constexpr qint64 kLargestMaFile = 1 << 20;

Q_SIGNALS:
    void codeChanged();
    void settled();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] const MarketAccount* account() const;
    [[nodiscard]] bool onScreen() const;
    void stopCode();
    void showSeconds();
    void rebuild();
    QCoro::Task<> openSetUp(bool sessionOnly);
    void openConfirmations();
    QWidget* guardView(const MarketAccount& account);
    QWidget* centredView(const MarketAccount& account, bool session);
    QWidget* codeCard();

    AppContext _ctx;
    QString _accountId;
    std::optional<Shown> _shown;
    Reading<SteamGuardCode> _codeRead;
    std::optional<QString> _code;  // the one the card shows
    int _secondsLeft = 0;
    bool _tickers = false;
    bool _exporting = false;
    bool _importing = false;
    QTimer _refetch;
    QTimer _countdown;
    RefreshOnResume* _resume = nullptr;
    QVBoxLayout* _column;
    QPointer<QWidget> _view;
    QWidget* _codeCard = nullptr;
};

}  // namespace quandrel
