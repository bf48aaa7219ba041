#pragma once
// The settings screen. Signed out it holds the theme, the language and the haptics switch;
// the server address shows with the server flag or for an operator.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"
#include "l10n/app_localizations.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/kit/switch_row.h"

namespace quandrel {

class KitButton;
class TeamDevelopmentTile;
class TextField;
class ToneLabel;

class SettingsScreen final : public QWidget {
    Q_OBJECT
public:
    SettingsScreen(const AppContext& context, bool signedIn, bool showServer, QWidget* parent = nullptr);

    [[nodiscard]] bool signedIn() const { return _signedIn; }
    [[nodiscard]] bool showServer() const { return _showServer; }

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
};

}  // namespace quandrel
