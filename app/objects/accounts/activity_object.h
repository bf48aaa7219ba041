#pragma once
// The journal of what was done with all the user's accounts: by the user and the co-authors,
// by the bot, and the security events. Paging and the newest read winning work as in the account log.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/admin_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

// Who did it, as the journal line names them: "бот", "<name> (соавтор)" or "вы".
[[nodiscard]] QString activityActor(const AuditLogEntryModel& entry);

class ActivityObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit ActivityObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    void pick(const QString& who);
    void more();

    [[nodiscard]] const std::optional<std::vector<AuditLogEntryModel>>& entries() const { return _read.value(); }
    [[nodiscard]] const QString& who() const { return _who; }
    [[nodiscard]] int limit() const { return _limit; }
    [[nodiscard]] bool busy() const { return _read.busy(); }

Q_SIGNALS:
    void loaded();

private:
    [[nodiscard]] ReadSource<std::vector<AuditLogEntryModel>> source();
    void render();

    QString _who = QStringLiteral("people");
    int _limit = 50;
    Reading<std::vector<AuditLogEntryModel>> _read;
};

}  // namespace quandrel
