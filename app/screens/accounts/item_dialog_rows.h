#pragma once
// The rows the account's item dialogs (list a group, track an item) share: a captioned number
// field, an on/off row with the note under it, and the foot with the error line and the cancel
// and confirm buttons. Each dialog keeps its own checks and request.
#include <QString>
#include <QWidget>
#include <optional>

#include "l10n/app_localizations.h"
#include "widgets/kit/switch_row.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quandrel {

class KitButton;

// A caption over a named field, both added to the dialog's column.
[[nodiscard]] QLineEdit* addItemDialogField(QVBoxLayout* column, const QString& caption, const QString& name);

// The dialogs' switch row, which keeps its own state: read it with isOn().
[[nodiscard]] SwitchRow* itemDialogSwitch(Text title, Text note, const QString& name);

// The error line over the buttons, and the buttons. The spacing is the dialog column's, so the
// foot sits as if its rows were the column's own. Names are `<prefix>-message`, `-cancel`, `-ok`.
class ItemDialogFoot final : public QWidget {
    Q_OBJECT
public:
    ItemDialogFoot(const QString& prefix, Text confirm, int spacing, QWidget* parent = nullptr);
    [[nodiscard]] QString message() const;
    void setMessage(const std::optional<QString>& text);
    void setBusy(bool busy);

Q_SIGNALS:
    void cancelled();
    void confirmed();

private:
    QLabel* _message = nullptr;
    KitButton* _cancel = nullptr;
    KitButton* _ok = nullptr;
};

}  // namespace quandrel
