#pragma once
// The lower half of an account's details: its key rows (for the owner), whether the bot runs it
// automatically or by hand, and in manual mode the two switches of what the bot still does by
// itself. Every change goes to the server at once; the account it returns replaces the held
// one, so the header and this card follow it.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

#include "models/market_account.h"
#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class AccountsController;
class AutoModeBanner;
class SwitchRow;

class AutoModeCard final : public QWidget {
    Q_OBJECT
public:
    AutoModeCard(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    [[nodiscard]] AutoModeBanner* banner() const { return _banner; }
    [[nodiscard]] SwitchRow* trackSwitch() const { return _track; }
    [[nodiscard]] SwitchRow* listSwitch() const { return _list; }
    [[nodiscard]] QWidget* manualPanel() const { return _manual; }
    [[nodiscard]] QWidget* keyRows() const { return _keys; }
    [[nodiscard]] bool modeBusy() const { return _modeBusy; }
    QCoro::Task<> toggleMode(bool value);
    QCoro::Task<> toggleTrack(bool value);
    QCoro::Task<> toggleList(bool value);

private:
    using AutoSetter = QCoro::Task<> (AccountsController::*)(QString, bool);
    QCoro::Task<> toggleSwitch(bool& busy, AutoSetter set, bool value);
    void rebuild();
    AppContext _ctx;
    QString _accountId;
    QVBoxLayout* _column = nullptr;
    QWidget* _keys = nullptr;
    AutoModeBanner* _banner = nullptr;
    std::optional<bool> _bannerReadOnly;  // the role the banner was made for
    QWidget* _manual = nullptr;
    SwitchRow* _track = nullptr;
    SwitchRow* _list = nullptr;
    bool _modeBusy = false;
    bool _trackBusy = false;
    bool _listBusy = false;
};

}  // namespace quandrel
