#include "widgets/items/settings_history.h"

namespace quandrel {

SettingsHistoryDialog::SettingsHistoryDialog(AppContext context, TrackedItem item, QString currency, QWidget* parent)
    : QWidget(parent), _context(context), _item(std::move(item)), _currency(std::move(currency)) {}
SettingsHistoryDialog::~SettingsHistoryDialog() = default;
void SettingsHistoryDialog::restore(const QString&) {}

QCoro::Task<bool> openSettingsHistoryDialog(QWidget*, AppContext, TrackedItem, QString) { co_return false; }

}  // namespace quandrel
