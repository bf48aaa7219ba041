#pragma once
// One market account's four API keys: its own market key and the read-only keys of three buying
// venues, each with whether the server finds it working, the balance it reads, a paste-and-check
// form under its row for whoever may edit, and removal of a venue key. It keeps no copy of the
// keys: all it shows comes from the account in the watched accounts list, reloaded after every
// change.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/market_account.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"
#include "shell/core/setup_fix.h"

namespace quandrel {

struct KeptPart;

// The keys that work among the four: configured and not refused; the market key unless refused.
[[nodiscard]] int workingKeyCount(const MarketAccount& account);

class KeysObject final : public FramedPanel {
    Q_OBJECT
public:
    KeysObject(QString accountId, QString label, QWidget* parent = nullptr);

    QCoro::Task<> refresh();
    // Asks first; `title` names the venue in the texts and in the removing state.
    QCoro::Task<> remove(QString title, std::function<QCoro::Task<>()> call);

    [[nodiscard]] bool loaded() const { return _read.value().has_value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] const std::optional<QString>& removing() const { return _removing; }

Q_SIGNALS:
    void settled();

private:
    void render();
    [[nodiscard]] KeptPart venueRow(const MarketAccount& a, const QString& rowId, const QString& title, bool configured,
                                    std::optional<bool> working, const QString& balance, SetupFix fix,
                                    std::function<QCoro::Task<>()> removeCall, bool canEdit);
    [[nodiscard]] KeptPart marketRow(const MarketAccount& a, bool canEdit);

    const QString _accountId;
    const QString _label;
    Reading<bool> _read{this};
    std::optional<QString> _removing;
};

}  // namespace quandrel
