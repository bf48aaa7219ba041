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

namespace quandrel {

class DeskObjectView;
class ObjKeep;

class SettingsObject final : public QWidget {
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
    [[nodiscard]] const std::optional<bool>& telegramConfigured() const { return _telegramConfigured; }
    [[nodiscard]] bool telegramMuteInfo() const { return _telegramMuteInfo; }
    [[nodiscard]] const std::optional<WebhookConfig>& webhook() const { return _webhook; }
    [[nodiscard]] const std::optional<ApiKeyStatus>& apiKeyStatus() const { return _apiKey; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }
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

    std::optional<bool> _telegramConfigured;
    std::optional<QString> _telegramChatId;
    bool _telegramMuteInfo = false;
    std::optional<bool> _lisSkins;
    std::optional<bool> _csfloat;
    std::optional<ApiKeyStatus> _apiKey;
    std::optional<WebhookConfig> _webhook;
    bool _busy = false;
    bool _telegramFoldSettled = false;
    bool _askSeen = false;
    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
