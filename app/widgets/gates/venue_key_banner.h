#pragma once
// The reminder of owned market accounts whose lis-skins key is missing or stopped working, and
// the dialog that takes a key for one account, has the server check and store it, and reloads
// the accounts. Accounts shared with the user never count: their keys are not his to set.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "models/market_account.h"
#include "platform/app_context.h"

class QComboBox;
class QVBoxLayout;

namespace quandrel {

class KitButton;
class TextField;

class LisSkinsKeyBanner final : public QWidget {
    Q_OBJECT
public:
    explicit LisSkinsKeyBanner(const AppContext& context, QWidget* parent = nullptr);

    struct Counts {
        int owned = 0;
        int needing = 0;
        int broken = 0;  // needing ones whose configured key stopped working
    };
    [[nodiscard]] static Counts countsOf(const std::vector<MarketAccount>& accounts);
    [[nodiscard]] static QString titleFor(const Counts& counts);
    [[nodiscard]] static QString textFor(const Counts& counts);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    AppContext _ctx;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
};

// The dialog's card; shown by showLisSkinsKeyDialog.
class LisSkinsKeyDialog final : public QWidget {
    Q_OBJECT
public:
    // `owned`: the user's own accounts, in list order; the drop-down shows when there are two or more.
    LisSkinsKeyDialog(const AppContext& context, std::vector<MarketAccount> owned, QString accountId,
                      QWidget* parent = nullptr);

    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] bool saving() const { return _saving; }
    // Keys shorter than this, once trimmed, are refused before anything is sent.
    static constexpr int kMinKeyLength = 10;

public Q_SLOTS:
    void save();

Q_SIGNALS:
    void savingChanged(bool saving);
    // The server took the key (true) or the user cancelled (false).
    void done(bool saved);

private:
    QCoro::Task<> send(QString key);
    void setSaving(bool saving);
    AppContext _ctx;
    std::vector<MarketAccount> _owned;
    QString _accountId;
    bool _saving = false;
    QComboBox* _account = nullptr;
    TextField* _field;
    KitButton* _cancel;
    KitButton* _save;
};

// Completes when the dialog closes and, after a saved key, once the accounts were reloaded;
// then, while `from` still exists, the saved notice shows for 4 s.
QCoro::Task<> showLisSkinsKeyDialog(AppContext context, QPointer<QWidget> from, MarketAccount account);

}  // namespace quandrel
