#pragma once
// The settings screen. Signed out it holds the theme, the language and the haptics switch;
// the server address shows with the server flag or for an operator. Signed in it adds sign-in
// protection, the app's look, Telegram, the webhook, the data pages, backups and the account;
// an operator also gets the venue keys, the collaborators and the developer API.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"
#include "l10n/app_localizations.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/kit/switch_row.h"

namespace quandrel {

class KitButton;
class SettingsApiKeyBlock;
class SettingsLinkTile;
class SettingsTelegramBlock;
class SettingsVenueKeyBlock;
class SettingsWebhookBlock;
class TeamDevelopmentTile;
class TextField;
class ToneLabel;

class SettingsScreen final : public QWidget {
    Q_OBJECT
public:
    SettingsScreen(const AppContext& context, bool signedIn, bool showServer, QWidget* parent = nullptr);

    [[nodiscard]] bool signedIn() const { return _signedIn; }
    [[nodiscard]] bool showServer() const { return _showServer; }
    [[nodiscard]] SettingsTelegramBlock* telegram() const { return _telegram; }
    [[nodiscard]] SettingsWebhookBlock* webhook() const { return _webhook; }
    [[nodiscard]] SettingsApiKeyBlock* apiKey() const { return _apiKey; }

private:
    AppContext _ctx;
    void redraw();
    QCoro::Task<> saveUrl();
    QCoro::Task<> setClassic(bool classic);

    bool _signedIn;
    bool _showServer;
    QWidget* _serverBlock;
    TextField* _url;
    SegmentedChoice* _theme;
    SegmentedChoice* _language;
    SwitchRow* _haptics;
    SwitchRow* _classic = nullptr;
    QWidget* _teamBlock;
    TeamDevelopmentTile* _teamTile;
    SettingsLinkTile* _protection = nullptr;
    QWidget* _operatorBlocks = nullptr;
    SettingsTelegramBlock* _telegram = nullptr;
    SettingsVenueKeyBlock* _lisSkins = nullptr;
    SettingsVenueKeyBlock* _csfloat = nullptr;
    SettingsApiKeyBlock* _apiKey = nullptr;
    SettingsWebhookBlock* _webhook = nullptr;
};

}  // namespace quandrel
