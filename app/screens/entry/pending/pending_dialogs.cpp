#include "screens/entry/pending/pending_dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "l10n/wizard_texts.h"
#include "platform/sheets.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "screens/entry/pending/pending_kit.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace pt = pendingTexts;

QWidget* dialogCard(const Text& title, const QString& text, QVBoxLayout*& column) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setMaximumWidth(style::sheet.maxWidth);
    column = new QVBoxLayout(card);
    column->setContentsMargins(inset::dialog);
    column->setSpacing(space::m);
    column->addWidget(plainLabel(tx(title), t.titleMedium));
    column->addWidget(plainLabel(text, t.bodyMedium));
    return card;
}

}  // namespace

QCoro::Task<std::optional<QString>> askPayPassword(QWidget* over) {
    QVBoxLayout* column = nullptr;
    QWidget* card = dialogCard(pt::payPasswordTitle, tx(pt::payPasswordTextBefore) + kMarketHost + tx(pt::payPasswordTextAfter),
                               column);
    card->setObjectName(QStringLiteral("pay-password-dialog"));
    auto* field = new TextField(pt::payPasswordTitle, TextField::Kind::password);
    field->setObjectName(QStringLiteral("pay-password-field"));
    KitStyle::useBulletEcho(field->edit());
    column->addWidget(field);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new KitButton(ButtonKind::text, pt::cancel);
    cancel->setObjectName(QStringLiteral("pay-password-cancel"));
    auto* save = new KitButton(ButtonKind::filled, pt::save);
    save->setObjectName(QStringLiteral("pay-password-save"));
    actions->addWidget(cancel);
    actions->addWidget(save);
    column->addLayout(actions);

    auto* sheet = new ModalSheet(card);
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    const auto submit = [sheet, field] { sheet->finish(field->text().trimmed()); };
    QObject::connect(save, &QPushButton::clicked, sheet, submit);
    QObject::connect(field, &TextField::submitted, sheet, submit);
    card->setFocusProxy(field->edit());
    field->edit()->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet, over);
    if (result.isNull()) co_return std::nullopt;
    const QString text = result.toString();
    co_return text;
}

QCoro::Task<bool> confirmAccountDeletion(QWidget* over) {
    QVBoxLayout* column = nullptr;
    QWidget* card = dialogCard(pt::deleteTitle, tx(pt::deleteText), column);
    card->setObjectName(QStringLiteral("delete-account-dialog"));
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* no = new KitButton(ButtonKind::text, pt::cancel);
    no->setObjectName(QStringLiteral("delete-account-cancel"));
    auto* yes = new KitButton(ButtonKind::filled, pt::deleteAccount);
    yes->setObjectName(QStringLiteral("delete-account-confirm"));
    actions->addWidget(no);
    actions->addWidget(yes);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    co_return result.isValid() && result.toBool();
}

QCoro::Task<bool> confirmForgetSteam(QWidget* over) {
    namespace wt = wizardTexts;
    ConfirmAsk ask;
    ask.text = tx(wt::forgetSteam);
    ask.cancel = tx(wt::cancel);
    ask.action = tx(wt::steamFirstContinue);
    ask.name = QStringLiteral("forget-steam");
    return confirmSheet(std::move(ask), over);
}

}  // namespace quandrel
