#pragma once
// The settings page's three backup buttons: the Steam Guard secrets and the pricing policies
// saved to files as the server gives them, and a policies file sent back unchanged.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class KitButton;

class SettingsBackups final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsBackups(const AppContext& context, QWidget* parent = nullptr);

    // A restore file larger than this is no policies copy.
    static constexpr qint64 kMaxRestoreBytes = 16 * 1024 * 1024;

    [[nodiscard]] bool guardBusy() const { return _guardBusy; }
    [[nodiscard]] bool exportBusy() const { return _exportBusy; }
    [[nodiscard]] bool importBusy() const { return _importBusy; }

private:
    QCoro::Task<> exportGuard();
    QCoro::Task<> exportPolicies();
    QCoro::Task<> importPolicies();
    // Reads the Steam Guard backup (guard) or the policies and saves them where the user says.
    QCoro::Task<> saveExport(bool guard);
    void showBusy();

    AppContext _ctx;
    bool _guardBusy = false;
    bool _exportBusy = false;
    bool _importBusy = false;
    KitButton* _guard;
    KitButton* _export;
    KitButton* _import;
};

}  // namespace quandrel
