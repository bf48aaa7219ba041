#pragma once
// The signed-in user's own settings in one panel: Telegram, sign-in security, look and device,
// the profile with the ways to the settings pieces, data exports and imports, and for operators
// the service's own keys, the developer key and the server address. Nothing is stored here: the
// values are the server's and the session's, read anew on each load.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/settings_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class SettingsObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit SettingsObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    // One action at a time; `done` is said on success.
    QCoro::Task<> run(std::function<QCoro::Task<>()> action, std::optional<QString> done = std::nullopt);
    QCoro::Task<> newApiKey();
    QCoro::Task<> exportPolicies();
    QCoro::Task<> importPolicies();
    QCoro::Task<> steamBackup();
    QCoro::Task<> logout();
    QCoro::Task<> logoutAll();
    QCoro::Task<> sendTest();
    QCoro::Task<> unlinkTelegram();
    QCoro::Task<> setMuteInfo(bool mute);

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] std::optional<bool> telegramConfigured() const {
        return _telegram.value() ? std::optional<bool>(_telegram.value()->configured) : std::nullopt;
    }
    [[nodiscard]] bool telegramMuteInfo() const { return _telegram.value() && _telegram.value()->muteInfoNotifications; }
    [[nodiscard]] const std::optional<WebhookConfig>& webhook() const { return _webhook.value(); }
    [[nodiscard]] const std::optional<ApiKeyStatus>& apiKeyStatus() const { return _apiKey.value(); }
    [[nodiscard]] ObjKeep* keep() const { return _keep; }

Q_SIGNALS:
    void loaded();
    void acted();

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] QWidget* telegramFold();
    [[nodiscard]] QWidget* securityFold();
    [[nodiscard]] QWidget* lookFold();
    [[nodiscard]] QWidget* meFold();
    [[nodiscard]] QWidget* dataFold();
    [[nodiscard]] QWidget* creatorFold();
    [[nodiscard]] bool isOperator() const;
    void render();

    // Each lands on its own; a failed read keeps what was shown, without a word.
    Reading<TelegramConfig> _telegram;
    Reading<WebhookConfig> _webhook;
    Reading<bool> _lisSkins;
    Reading<bool> _csfloat;
    Reading<ApiKeyStatus> _apiKey;
    bool _busy = false;
    bool _telegramFoldSettled = false;
    bool _askSeen = false;
};

}  // namespace quandrel
