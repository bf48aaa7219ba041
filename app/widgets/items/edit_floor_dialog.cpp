#include "widgets/items/edit_floor_dialog.h"

namespace quandrel {

EditFloorDialog::EditFloorDialog(AppContext context, QString currency, TrackedItem item, QString marketHashName,
                                 QWidget* parent)
    : QWidget(parent), _context(context), _currency(std::move(currency)), _item(std::move(item)),
      _marketHashName(std::move(marketHashName)) {}
EditFloorDialog::~EditFloorDialog() = default;
QString EditFloorDialog::floorText() const { return {}; }
std::optional<qint64> EditFloorDialog::runFrontCount() const { return std::nullopt; }
qint64 EditFloorDialog::currentFrontCount() const { return 3; }
void EditFloorDialog::setSaveError(std::optional<QString> error) { _saveError = std::move(error); }
void EditFloorDialog::save() {}

QCoro::Task<bool> showEditFloorDialog(QWidget*, AppContext, QString, TrackedItem, QString) { co_return false; }

}  // namespace quandrel
