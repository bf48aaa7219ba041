#pragma once
// The Steam accounts connected before their market account, as a card among the accounts'
// parts: one row per waiting set-up with its way on (continue the Steam connection, add the
// market account), the Steam Guard code of one set-up at a time and its authenticator file.
// It takes no room while nothing waits.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/steam_records.h"
#include "platform/reading.h"
#include "widgets/kit/kept_column.h"

class QVBoxLayout;

namespace quandrel {

class CodeClock;
class ObjKeep;

class PendingSteamSetups final : public QWidget {
    Q_OBJECT
public:
    using Add = std::function<void(const SteamSetupView&)>;

    explicit PendingSteamSetups(Add onAdd, QWidget* parent = nullptr);
    ~PendingSteamSetups() override;

    // A counter other than the last one read makes the card read the list again.
    void setReloadCounter(int counter);

    QCoro::Task<> load();
    void toggleCode(const QString& setupId);
    void add(const SteamSetupView& setup);
    QCoro::Task<> saveMaFile();

    [[nodiscard]] const std::vector<SteamSetupView>& setups() const;
    [[nodiscard]] const std::optional<QString>& codeShownFor() const { return _codeFor; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] CodeClock* clock() const { return _clock; }
    // The pending set-ups in the list's order.
    [[nodiscard]] std::vector<SteamSetupView> pending() const;

Q_SIGNALS:
    void settled();

private:
    void render();
    [[nodiscard]] KeptPart row(const SteamSetupView& setup);

    Add _onAdd;
    int _counter = 0;
    Reading<std::vector<SteamSetupView>> _read;
    std::optional<QString> _codeFor;
    bool _saving = false;
    CodeClock* _clock = nullptr;
    ObjKeep* _keep = nullptr;
    QVBoxLayout* _box = nullptr;
};

}  // namespace quandrel
