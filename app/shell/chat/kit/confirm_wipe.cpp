#include "shell/chat/kit/confirm_wipe.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/sheets.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

QCoro::Task<bool> confirmWipe(QWidget* over, qsizetype entries, std::function<void()> wipe) {
    // The greeting alone: nothing to wipe, nothing to ask.
    if (entries <= 1) co_return false;
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("chat-wipe-dialog"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(inset::dialog);
    column->setSpacing(space::m);
    column->addWidget(plainLabel(wipeWords::title, t.titleMedium));
    column->addWidget(plainLabel(wipeWords::text, t.bodyMedium));
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* no = new KitButton(ButtonKind::text, wipeWords::cancel);
    no->setObjectName(QStringLiteral("chat-wipe-no"));
    auto* yes = new KitButton(ButtonKind::filled, wipeWords::yes);
    yes->setObjectName(wipeWords::yesKey);
    actions->addWidget(no);
    actions->addWidget(yes);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // Escape, a tap beside the card or the window going: no.
    if (!result.isValid() || result.userType() != QMetaType::Bool || !result.toBool()) co_return false;
    if (wipe) wipe();
    co_return true;
}

}  // namespace quandrel
