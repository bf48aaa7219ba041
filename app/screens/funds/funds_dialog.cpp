/*
 * Builds the common card of the funds dialogs and switches its error line and busy state. Callers
 * fill the empty body column and connect the buttons themselves; the card sends nothing and closes
 * nothing.
 */
#include "screens/funds/funds_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/funds_texts.h"
#include "platform/sheets.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

// The name prefixes the object names of the parts: "trade-limit" gives "trade-limit-error" and
// "trade-limit-action". Without an action text, actionButton() stays null.
FundsDialogCard::FundsDialogCard(const QString& title, const QString& name, std::optional<Text> action, QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppTheme::current();
    setObjectName(name);
    setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(this, inset::dialog, space::m);
    _title = plainLabel(title, t.titleMedium);
    _title->setObjectName(name + QStringLiteral("-title"));
    column->addWidget(_title);
    _body = new QVBoxLayout;
    _body->setSpacing(space::sm);
    column->addLayout(_body);
    _error = plainLabel(QString(), t.bodySmall, t.shown(tone::red));
    _error->setObjectName(name + QStringLiteral("-error"));
    _error->hide();
    column->addWidget(_error);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _cancel = new KitButton(ButtonKind::text, fundsTexts::cancel);
    _cancel->setObjectName(name + QStringLiteral("-cancel"));
    actions->addWidget(_cancel);
    if (action) {
        _action = new KitButton(ButtonKind::filled, *action);
        _action->setObjectName(name + QStringLiteral("-action"));
        actions->addWidget(_action);
    }
    column->addLayout(actions);
}

void FundsDialogCard::setTitle(const QString& title) { _title->setText(title); }

// No value clears and hides the line; an empty string would still show it.
void FundsDialogCard::setError(const std::optional<QString>& error) {
    _error->setText(error.value_or(QString()));
    _error->setVisible(error.has_value());
}

std::optional<QString> FundsDialogCard::error() const {
    // isHidden tells whether the line itself was hidden, so an error set before the card is on
    // screen is still reported.
    if (_error->isHidden()) return std::nullopt;
    return _error->text();
}

// The sheet is found only as the card's direct parent; anywhere else just the buttons change.
void FundsDialogCard::setBusy(bool busy) {
    // Escape and a tap beside the card do nothing while a request is out.
    if (auto* sheet = qobject_cast<ModalSheet*>(parentWidget())) sheet->setDismissible(!busy);
    _cancel->setEnabled(!busy);
    if (_action) _action->setBusy(busy);
}

}  // namespace quandrel
