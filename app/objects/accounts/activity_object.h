#pragma once
// The journal of what was done with all the user's accounts: by the user and the co-authors,
// by the bot, and the security events. Paging and the load counter work as in the account log.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/admin_records.h"

namespace quandrel {

class DeskObjectView;

// Who did it, as the journal line names them: "бот", "<name> (соавтор)" or "вы".
[[nodiscard]] QString activityActor(const AuditLogEntryModel& entry);

class ActivityObject final : public QWidget {
    Q_OBJECT
public:
    explicit ActivityObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    void pick(const QString& who);
    void more();

    [[nodiscard]] const std::optional<std::vector<AuditLogEntryModel>>& entries() const { return _entries; }
    [[nodiscard]] const QString& who() const { return _who; }
    [[nodiscard]] int limit() const { return _limit; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    std::optional<std::vector<AuditLogEntryModel>> _entries;
    std::exception_ptr _failure;
    bool _busy = false;
    QString _who = QStringLiteral("people");
    int _limit = 50;
    quint64 _generation = 0;
    bool _started = false;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
