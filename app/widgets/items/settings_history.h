#pragma once
// The settings history of one tracked item: each past setting with its time, and a restore that
// puts one back through the items controller.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/item_records.h"
#include "platform/app_context.h"

class QLabel;
class QVBoxLayout;

namespace quandrel {

class KitButton;

class SettingsHistoryDialog final : public QWidget {
    Q_OBJECT
public:
    // Starts the one history request at once.
    SettingsHistoryDialog(AppContext context, TrackedItem item, QString currency, QWidget* parent = nullptr);
    ~SettingsHistoryDialog() override;

    [[nodiscard]] std::optional<QString> restoring() const { return _restoring; }
    void restore(const QString& entryId);

Q_SIGNALS:
    // True after a restore.
    void closeWith(bool restored);

private:
    QCoro::Task<> load();
    QCoro::Task<> runRestore(QString entryId);
    void showEntries();
    void refreshButtons();

    AppContext _context;
    TrackedItem _item;
    QString _currency;
    std::vector<TrackedItemSettingsHistoryEntry> _entries;
    std::optional<QString> _restoring;
    QVBoxLayout* _body = nullptr;
    QWidget* _spinnerBox = nullptr;
    QLabel* _error = nullptr;
    QLabel* _restoreError = nullptr;
    std::vector<std::pair<QString, KitButton*>> _buttons;
};

// Opens the history over the window; true when an entry was restored.
QCoro::Task<bool> openSettingsHistoryDialog(QWidget* opener, AppContext context, TrackedItem item, QString currency);

}  // namespace quandrel
