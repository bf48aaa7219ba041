#pragma once
// The settings page's Telegram block (link a bot of one's own, test, unlink, critical-only,
// message kinds) and the sale webhook block. The server sends the messages; these only store
// and remove the settings. The token and password live in their fields until sent.
#include <QCoro/QCoroTask>

#include "models/settings_records.h"
#include "screens/settings/settings_stored_block.h"

namespace quandrel {

class KitButton;
class MessageKindsSection;
class StatusLine;
class SwitchRow;
class TextField;

class SettingsTelegramBlock final : public SettingsStoredBlock {
    Q_OBJECT
public:
    explicit SettingsTelegramBlock(const AppContext& context, QWidget* parent = nullptr);

    QCoro::Task<> load();
    [[nodiscard]] bool linked() const { return isSet(); }
    [[nodiscard]] const QString& chatId() const { return _chatId; }
    [[nodiscard]] bool criticalOnly() const { return _criticalOnly; }
    [[nodiscard]] bool criticalBusy() const { return _criticalBusy; }

protected:
    void refresh() override;

private:
    QCoro::Task<> link();
    QCoro::Task<> sendTest();
    QCoro::Task<> unlink();
    QCoro::Task<> setCriticalOnly(bool on);

    QString _chatId;
    bool _criticalOnly = false;
    bool _criticalBusy = false;
    Reading<TelegramConfig> _read;

    QWidget* _linkedForm;
    StatusLine* _linkedLine;
    KitButton* _test;
    KitButton* _unlink;
    SwitchRow* _critical;
    MessageKindsSection* _kinds = nullptr;
    QWidget* _unlinkedForm;
    TextField* _token;
    TextField* _password;
    QLabel* _errorLine;
    KitButton* _connect;
};

class SettingsWebhookBlock final : public SettingsStoredBlock {
    Q_OBJECT
public:
    explicit SettingsWebhookBlock(const AppContext& context, QWidget* parent = nullptr);

    QCoro::Task<> load();

protected:
    void refresh() override;

private:
    QCoro::Task<> save();
    QCoro::Task<> remove();

    Reading<WebhookConfig> _read;
    TextField* _url;
    QLabel* _errorLine;
    KitButton* _save;
    KitButton* _remove;
};

}  // namespace quandrel
