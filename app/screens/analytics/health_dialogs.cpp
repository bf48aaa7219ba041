#include "screens/analytics/health_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/sheets.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

QCoro::Task<QVariant> reportDialog(QString name, QString title, QWidget* body, std::vector<ReportDialogButton> buttons,
                                   QWidget* over) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(inset::dialog);
    column->setSpacing(space::m);
    column->addWidget(plainLabel(title, t.titleMedium));
    if (body) column->addWidget(body, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* sheet = new ModalSheet(card);
    for (ReportDialogButton& b : buttons) {
        auto* button = new KitButton(b.filled ? ButtonKind::filled : ButtonKind::text, b.text);
        button->setObjectName(b.name);
        actions->addWidget(button);
        std::function<QVariant()> result = std::move(b.result);
        QObject::connect(button, &QPushButton::clicked, sheet,
                         [sheet, result] { sheet->finish(result ? result() : QVariant()); });
    }
    column->addLayout(actions);
    QCoro::Task<QVariant> asking = ModalSheet::present(sheet, over);
    co_return co_await std::move(asking);
}

QCoro::Task<> reportMessage(QString name, QString title, QString text, QString close, QWidget* over) {
    const auto& t = AppTheme::current();
    QLabel* body = plainLabel(text, t.bodyMedium);
    body->setWordWrap(true);
    body->setObjectName(name + QStringLiteral("-text"));
    std::vector<ReportDialogButton> buttons{{close, name + QStringLiteral("-close"), true, {}}};
    QCoro::Task<QVariant> asking = reportDialog(name, title, body, std::move(buttons), over);
    co_await std::move(asking);
}

}  // namespace quandrel
