#pragma once
// The three settings of the bot's auto-consolidation: on or off, the treasury account and the
// threshold, read in the treasury's currency at the moment of saving.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "models/settings_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QComboBox;
class QScrollArea;

namespace quandrel {

class AppBar;
class KitButton;
class SwitchRow;
class TextField;

class ConsolidationSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ConsolidationSettingsScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return _read.busy() || (!_read.value() && !_read.failed()); }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] bool enabled() const { return _enabled; }
    [[nodiscard]] const std::optional<QString>& treasuryId() const { return _treasuryId; }
    [[nodiscard]] std::optional<QString> loadError() const;
    void setEnabled(bool on);
    void chooseTreasury(const QString& accountId);
    void setThresholdText(const QString& text);

    QCoro::Task<> load();
    QCoro::Task<> retry();
    QCoro::Task<> save();

private:
    // The accounts that may collect and the settings, read together.
    struct Loaded {
        std::vector<AccountBalance> accounts;
        ConsolidationSettings settings;
    };
    // The form starts from what was read.
    void takeLoaded();
    void rebuild();
    void render();

    AppContext _ctx;
    Reading<Loaded> _read{this};
    bool _enabled = false;
    std::optional<QString> _treasuryId;
    QString _threshold;
    bool _saving = false;
    std::optional<QString> _formError;
    AppBar* _bar;
    QScrollArea* _scroll;
    SwitchRow* _switch = nullptr;
    QWidget* _treasuryBlock = nullptr;
    QComboBox* _treasury = nullptr;
    TextField* _thresholdField = nullptr;
    QWidget* _errorLine = nullptr;
    KitButton* _save = nullptr;
};

}  // namespace quandrel
