#pragma once
// The operator's panel of every customer: figures over all of them, a search, the customers in
// the order waiting, trading, idle, and each one's detail with the decisions about them. Every
// call takes the client current at that moment; the server checks the operator's right.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "models/admin_users.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class KeptColumn;
class ObjField;

// Whether the customer is shown for the typed search (trimmed, any letter case).
[[nodiscard]] bool adminMatches(const AdminUser& user, const QString& search);
// 0 waiting for approval, 1 trading, 2 idle.
[[nodiscard]] int adminRank(const AdminUser& user);
// The row's subtitle parts joined by " · " (the time seen worded against `now`).
[[nodiscard]] QString adminRowText(const AdminUser& user, const QDateTime& now);

class AdminObject final : public FramedPanel {
    Q_OBJECT
public:
    // Rows drawn at once; more come on request, so a huge list does not stall the window.
    static constexpr int kRowsAtOnce = 20;

    explicit AdminObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Runs one decision for one customer: locks them, awaits it, says `done` and reloads; a
    // failure is said and nothing reloads.
    QCoro::Task<> act(QString userId, std::function<QCoro::Task<>()> operation, std::optional<QString> done);

    [[nodiscard]] const std::optional<std::vector<AdminUser>>& users() const { return _users.value(); }
    [[nodiscard]] const std::optional<ServiceFeeConfig>& feeConfig() const { return _fee.value(); }
    [[nodiscard]] bool busy() const { return _users.busy() || _fee.busy(); }
    [[nodiscard]] bool isBusyUser(const QString& id) const { return _busyUsers.contains(id); }
    // How many lists have come: the quiet-customers report is made anew for each.
    [[nodiscard]] quint64 generation() const { return _users.answers(); }
    [[nodiscard]] ObjField* searchField() const { return _search; }
    [[nodiscard]] ObjKeep* keep() const { return _keep; }
    // The shown customers, in their order.
    [[nodiscard]] std::vector<const AdminUser*> shown() const;

Q_SIGNALS:
    void settled();

private:
    void render();
    [[nodiscard]] QWidget* row(const AdminUser& user, const QDateTime& now);
    [[nodiscard]] QWidget* detail(const AdminUser& user);

    Reading<std::vector<AdminUser>> _users;
    // Its failure is silent: the fold keeps the configuration it had.
    Reading<ServiceFeeConfig> _fee;
    QSet<QString> _busyUsers;
    int _drawn = kRowsAtOnce;
    ObjField* _search = nullptr;
    KeptColumn* _rows = nullptr;
};

}  // namespace quandrel
