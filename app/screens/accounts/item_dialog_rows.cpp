/*
 * Builds the shared rows of the item dialogs and styles them from the current theme. The foot
 * holds no rules of its own: it passes the two button presses on as signals, and the dialog
 * answers through setMessage() and setBusy().
 */
#include "screens/accounts/item_dialog_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/account_items_texts.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

QLineEdit* addItemDialogField(QVBoxLayout* column, const QString& caption, const QString& name) {
    const AppTheme& t = AppTheme::current();
    QLabel* label = plainLabel(caption, t.labelMedium);
    column->addWidget(label);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    KitStyle::markField(edit);
    edit->setMinimumHeight(style::defaultField.height);
    column->addWidget(edit);
    return edit;
}

SwitchRow* itemDialogSwitch(Text title, Text note, const QString& name) {
    // A function rather than a finished look, so the fonts and the colour are read from the theme
    // that is current when the row asks.
    const auto look = [] {
        const AppTheme& t = AppTheme::current();
        return SwitchRowLook{space::s, t.bodyMedium.withWeight(QFont::DemiBold).font(), t.bodySmall.font(),
                             t.shown(tone::cyan), false};
    };
    auto* row = new SwitchRow(title, note, look, nullptr);
    row->setObjectName(name);
    return row;
}

ItemDialogFoot::ItemDialogFoot(const QString& prefix, Text confirm, int spacing, QWidget* parent) : QWidget(parent) {
    const AppTheme& t = AppTheme::current();
    auto* column = flushColumn(this, spacing);
    _message = plainLabel(QString(), t.bodySmall, t.role(t.error));
    _message->setObjectName(prefix + QStringLiteral("-message"));
    _message->setWordWrap(true);
    // Hidden while there is nothing to say, so that the empty line takes no height in the column.
    _message->hide();
    column->addWidget(_message);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _cancel = new KitButton(ButtonKind::text, accountItemsTexts::kCancel);
    _cancel->setObjectName(prefix + QStringLiteral("-cancel"));
    connect(_cancel, &QPushButton::clicked, this, &ItemDialogFoot::cancelled);
    _ok = new KitButton(ButtonKind::filled, confirm);
    _ok->setObjectName(prefix + QStringLiteral("-ok"));
    connect(_ok, &QPushButton::clicked, this, &ItemDialogFoot::confirmed);
    actions->addWidget(_cancel);
    actions->addWidget(_ok);
    column->addLayout(actions);
}

// Asks isHidden() and not isVisible(): the latter is also false while the dialog itself isn't on
// screen, which would lose a message already set.
QString ItemDialogFoot::message() const { return _message->isHidden() ? QString() : _message->text(); }

void ItemDialogFoot::setMessage(const std::optional<QString>& text) {
    // No value clears and hides the line. An empty string counts as a value, so the line would
    // show without text.
    _message->setText(text.value_or(QString()));
    _message->setVisible(text.has_value());
}

void ItemDialogFoot::setBusy(bool busy) {
    _cancel->setEnabled(!busy);
    _ok->setBusy(busy);
}

}  // namespace quandrel
