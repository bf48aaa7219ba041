#pragma once
// The frame the money dialogs share: a title, their own column, a red error line and the two
// buttons, the second busy while a request runs.
#include <QWidget>
#include <optional>

#include "l10n/app_localizations.h"
#include "widgets/kit/kit_buttons.h"

class QLabel;
class QVBoxLayout;

namespace quandrel {

class FundsDialogCard final : public QWidget {
    Q_OBJECT
public:
    // Without an action text the card has only the cancel button.
    FundsDialogCard(const QString& title, const QString& name, std::optional<Text> action, QWidget* parent = nullptr);

    [[nodiscard]] QVBoxLayout* body() const { return _body; }
    [[nodiscard]] KitButton* cancelButton() const { return _cancel; }
    [[nodiscard]] KitButton* actionButton() const { return _action; }
    void setTitle(const QString& title);
    void setError(const std::optional<QString>& error);
    [[nodiscard]] std::optional<QString> error() const;
    // Both buttons off, a spinner in place of the action's text, and the sheet it lies on not
    // dismissed by Escape or a tap beside it.
    void setBusy(bool busy);

private:
    QLabel* _title;
    QVBoxLayout* _body;
    QLabel* _error;
    KitButton* _cancel;
    KitButton* _action = nullptr;
};

}  // namespace quandrel
