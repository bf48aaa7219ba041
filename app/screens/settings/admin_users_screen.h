#pragma once
// The operator's users administration: every customer as the server reports it, under the
// service-fee panel and the quiet customers, one card each, sorted waiting first or by 30-day
// profit (kept in the preferences) and searched by e-mail, name, workspace login or account.
// Loads are numbered: only the newest one's answer is applied, so the reload of an action that
// answers after a later refresh changes nothing. Cards are made as they scroll into view.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/admin_users.h"
#include "platform/reading.h"
#include "screens/settings/admin_user_actions.h"
#include "platform/app_context.h"

class QAction;
class QLabel;
class QLineEdit;

namespace quandrel {

class FeePanel;
class IconButton;
class LazyRows;
class WinBackPanel;

inline constexpr char kAdminUsersByProfitKey[] = "admin.users.byProfit";

class AdminUsersScreen final : public QWidget {
    Q_OBJECT
public:
    // The users and the fee come in one read: both, or the failure of the first that failed.
    struct Listing {
        std::optional<std::vector<AdminUser>> users;
        std::optional<ServiceFeeConfig> fee;
    };
    explicit AdminUsersScreen(const AppContext& context, QWidget* parent = nullptr);
    ~AdminUsersScreen() override;

    // A new list in the given order; the given one is left as it was.
    [[nodiscard]] static std::vector<AdminUser> sorted(const std::vector<AdminUser>& users, bool byProfit);
    // Whether the user is shown for the search text (trimmed, any letter case).
    [[nodiscard]] static bool matches(const AdminUser& user, const QString& search);

    // Users and fee configuration together; the newest load's answer is the one applied.
    QCoro::Task<> load();
    // Builds the quiet customers afresh, then loads.
    QCoro::Task<> refresh();
    void setByProfit(bool byProfit);
    void setSearch(const QString& text);
    // Makes an operator account the fee recipient of its currency.
    QCoro::Task<> setRecipient(QString accountId);

    // The user actions; each runs through act.
    QCoro::Task<bool> act(AdminUser user, std::function<QCoro::Task<>()> step);
    QCoro::Task<> approve(AdminUser user);
    QCoro::Task<> revoke(AdminUser user);
    QCoro::Task<> reset2fa(AdminUser user);
    QCoro::Task<> setCommission(AdminUser user, bool exempt);
    QCoro::Task<> setTeamRole(AdminUser user, std::optional<QString> role);
    QCoro::Task<> deleteUser(AdminUser user);

    [[nodiscard]] const std::optional<std::vector<AdminUser>>& users() const;
    [[nodiscard]] const std::optional<ServiceFeeConfig>& feeConfig() const;
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] bool byProfit() const { return _byProfit; }
    [[nodiscard]] const QString& searchText() const { return _search; }
    [[nodiscard]] bool isBusy(const QString& userId) const { return _busy.contains(userId); }
    [[nodiscard]] int winBackGeneration() const { return _winBackGeneration; }
    [[nodiscard]] WinBackPanel* winBack() const;
    [[nodiscard]] LazyRows* rows() const { return _rows; }
    [[nodiscard]] QLineEdit* searchField() const { return _searchField; }
    [[nodiscard]] FeePanel* feePanel() const;
    // The ids of the cards in the list, in their order.
    [[nodiscard]] QStringList shownIds() const;
    // "loading", "failed" or "list".
    [[nodiscard]] QString shownState() const { return _state; }

Q_SIGNALS:
    // A load ended (applied, dropped as stale or failed).
    void loadEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void snack(const QString& text);
    void rebuild();
    void rebuildHeader();
    void rebuildFeePanel();
    void buildWinBack();
    void refreshList();
    void updateSortButton();
    [[nodiscard]] QWidget* card(int index);

    AppContext _ctx;
    IconButton* _sortButton = nullptr;
    LazyRows* _rows = nullptr;
    QWidget* _head = nullptr;
    QWidget* _feeSlot = nullptr;
    QPointer<FeePanel> _feePanel;
    QWidget* _winBackSlot = nullptr;
    QPointer<WinBackPanel> _winBack;
    int _builtWinBack = -1;
    QLineEdit* _searchField = nullptr;
    QAction* _clearAction = nullptr;
    QLabel* _nobody = nullptr;
    QPointer<QWidget> _centre;

    Reading<Listing> _read;
    bool _byProfit = false;
    QString _search;
    QSet<QString> _busy;
    int _winBackGeneration = 0;
    quint64 _listSerial = 0;
    QString _state;
    // The cards in the list, in order: indices into the held users, and each card's key.
    std::vector<int> _shown;
    std::vector<QString> _keys;
};

}  // namespace quandrel
