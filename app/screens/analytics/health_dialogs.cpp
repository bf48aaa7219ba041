/*
 * Builds a card with a title, an optional body and a right-aligned row of buttons, shows it as a
 * modal sheet and hands the awaiting caller the value of the clicked button. The message dialog is
 * that same card with one button that yields nothing. Saving a file waits for the bytes first and
 * for the picker second, and turns the outcome into a notice.
 */
#include "screens/analytics/health_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/file_picker.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

QCoro::Task<QVariant> reportDialog(QString name, QString title, QWidget* body, std::vector<ReportDialogButton> buttons,
                                   QWidget* over) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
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
        // The maker runs at the click and before finish(), so it reads what the body's fields hold
        // at that moment. A button without a maker finishes with an invalid QVariant, which a
        // caller can't tell from a dismissed dialog.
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
    body->setObjectName(name + QStringLiteral("-text"));
    std::vector<ReportDialogButton> buttons{{close, name + QStringLiteral("-close"), true, {}}};
    QCoro::Task<QVariant> asking = reportDialog(name, title, body, std::move(buttons), over);
    co_await std::move(asking);
}

QCoro::Task<> saveReportFile(QWidget* owner, QCoro::Task<QByteArray> asking, QString title, QString name, QString saved) {
    try {
        QByteArray bytes = co_await tiedTo(owner, std::move(asking));
        QCoro::Task<std::optional<QString>> saving = FilePicker::saveOne(std::move(bytes), title, name, owner->window());
        const std::optional<QString> path = co_await tiedTo(owner, std::move(saving));
        // No path means that nothing was saved, and then no notice appears.
        if (path) Notices::show(saved);
    } catch (const OwnerGone&) {
        // Passed on before the other handlers, so a vanished owner ends the whole coroutine and
        // puts up no notice.
        throw;
    } catch (const ApiException& e) {
        Notices::show(e.message());
    } catch (const FileSaveError& e) {
        Notices::show(e.reason());
    }
}

}  // namespace quandrel
