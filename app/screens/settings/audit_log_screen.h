#pragma once
// The latest actions on the user's accounts as the server records them: who acted (the user, a
// collaborator or the bot), what was done and when, filtered to people's actions, the bot's or
// security events. It loads when opened, when a filter changes and on a pull; the newest load's
// answer is the one shown, so a late answer of an earlier filter never stands under a newer one.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/admin_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class LazyRows;

// The entry's icon: a shield for a security event, else by the action's first word.
[[nodiscard]] QString auditLogIcon(const AuditLogEntryModel& entry);
// "05.03.2026 09:07" in local time.
[[nodiscard]] QString auditLogWhen(const QDateTime& at);
// The time and who acted: " · бот", " · вы" or " · name (соавтор)".
[[nodiscard]] QString auditLogSubtitle(const AuditLogEntryModel& entry);

class AuditLogScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AuditLogScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<std::vector<AuditLogEntryModel>>& entries() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> error() const;
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _state; }
    [[nodiscard]] LazyRows* rows() const { return _rows; }

    void setFilter(bool security, const QString& actor);
    QCoro::Task<> load();

private:
    void rebuild();
    [[nodiscard]] ReadSource<std::vector<AuditLogEntryModel>> source();
    QWidget* chipRow();
    QWidget* card(int index) const;

    AppContext _ctx;
    LazyRows* _rows = nullptr;
    Reading<std::vector<AuditLogEntryModel>> _read{this};
    bool _security = false;
    QString _actor = QStringLiteral("people");
    QString _state;
    quint64 _listSerial = 0;
};

}  // namespace quandrel
