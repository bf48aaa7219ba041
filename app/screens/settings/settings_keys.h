#pragma once
// The operator's key blocks of the settings page: the lis-skins and CSFloat venue keys, which
// the server verifies and keeps, and the personal API key, which the server issues and the page
// shows once.
#include <QCoro/QCoroTask>

#include "models/settings_records.h"
#include "platform/reading.h"
#include "screens/settings/settings_stored_block.h"

namespace quandrel {

class KitButton;
class StatusLine;
class TextField;

class SettingsVenueKeyBlock final : public SettingsStoredBlock {
    Q_OBJECT
public:
    enum class Venue { lisSkins, csfloat };
    SettingsVenueKeyBlock(const AppContext& context, Venue venue, QWidget* parent = nullptr);

    QCoro::Task<> load();

protected:
    void refresh() override;

private:
    QCoro::Task<> save();
    QCoro::Task<> remove();

    Venue _venue;
    Reading<bool> _read;
    QWidget* _setForm;
    StatusLine* _setLine;
    KitButton* _disconnect;
    QWidget* _form;
    TextField* _key;
    QLabel* _errorLine;
    KitButton* _save;
};

class SettingsApiKeyBlock final : public SettingsBlock {
    Q_OBJECT
public:
    // The usage note names the server address as the page's field holds it.
    SettingsApiKeyBlock(const AppContext& context, std::function<QString()> serverField, QWidget* parent = nullptr);

    QCoro::Task<> load();
    [[nodiscard]] bool isSet() const { return _read.value() && _read.value()->configured; }
    [[nodiscard]] bool busy() const { return _busy; }
    // The base address line follows the server field.
    void followServerField() { refresh(); }

protected:
    void refresh() override;

private:
    QCoro::Task<> generate();
    QCoro::Task<> revoke();

    std::function<QString()> _serverField;
    // The key's status as last read; a failed read leaves the last one shown.
    Reading<ApiKeyStatus> _read;
    // A generation or a revocation is under way.
    bool _busy = false;
    StatusLine* _status;
    KitButton* _generate;
    KitButton* _revoke;
    QLabel* _usage;
};

// The one showing of a new key, over the window; Copy puts it on the clipboard. Nothing keeps
// the key once the sheet closes.
QCoro::Task<> showNewApiKey(QString key);

}  // namespace quandrel
