/*
 * Shows the withdrawal entries of one account under a header that stays while the body below it is
 * swapped. The opening function starts the load and the sheet as two separate tasks, so the sheet
 * does not wait for the answer. Changes of the reading reach rebuild(), which replaces the body
 * with a failure view, a spinner, a line for no entries or the list. Account and currency come
 * from the widget's own copy of the balance, so a retry asks for the same ones.
 */
#include "screens/funds/checkout_history_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/funds_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_moves.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace ft = fundsTexts;

// The constructor draws the body but does not start a read; whoever creates the widget calls
// load().
CheckoutHistorySheet::CheckoutHistorySheet(AppContext context, AccountBalance balance, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _balance(std::move(balance)) {
    const auto& t = AppTheme::current();
    setObjectName(QStringLiteral("checkout-history"));
    auto* column = columnLayout(this, inset::dialog, space::sm);
    auto* header = new QHBoxLayout;
    QLabel* title = plainLabel(tx(ft::historyTitleBefore) + _balance.label() + tx(ft::quoteEnd), t.titleMedium);
    title->setObjectName(QStringLiteral("checkout-history-title"));
    header->addWidget(title, 1);
    auto* site = new KitButton(ButtonKind::outlined, ft::withdrawOnSite);
    site->setObjectName(QStringLiteral("checkout-history-site"));
    site->setIconName(QStringLiteral("open_in_new"));
    connect(site, &QPushButton::clicked, this, [this] { launch(openMarketWithdraw(_ctx, this)); });
    header->addWidget(site, 0, Qt::AlignTop);
    column->addLayout(header);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    _bodyColumn = new QVBoxLayout;
    column->addLayout(_bodyColumn, 1);
    _read.setSource(clientRead<std::vector<CheckoutHistoryEntry>>(_ctx, [this](ApiClient& c) {
        return c.getCheckoutHistory(_balance.accountId(), _balance.currency());
    }));
    _read.onShow = [this] { rebuild(); };
    rebuild();
}

QString CheckoutHistorySheet::formatDateTime(const std::optional<QDateTime>& at) {
    if (!at) return QStringLiteral("—");
    // Date and time are both taken from the converted value, so the day moves with the hour:
    // 03.02.2026 23:30 UTC reads "04.02.2026 02:30" at UTC+3.
    const QDateTime local = at->toLocalTime();
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(local.date().month(), 2, 10, QLatin1Char('0'))
        .arg(local.date().year())
        .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

// This is a plain function, not a coroutine: the old list is dropped during the call itself, and
// the task handed back is the reading's own.
QCoro::Task<> CheckoutHistorySheet::load() {
    // Every read starts from the spinner.
    _read.setValue(std::nullopt);
    return _read.read();
}

std::optional<QString> CheckoutHistorySheet::errorText() const {
    return errorTextOf(_read.failure(), l10n().localeName());
}

void CheckoutHistorySheet::rebuild() {
    const auto& t = AppTheme::current();
    // The old body may hold the retry button whose click led here, so it is deleted later and not
    // in the middle of its own signal. Hiding it keeps it from showing beside the new one until
    // then.
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    const std::optional<std::vector<CheckoutHistoryEntry>>& entries = _read.value();
    // The list is dereferenced only after the failure and the missing answer have been ruled out.
    if (const std::optional<QString> error = errorText()) {
        _body = EmptyState::failed(*error, tiedTo(this, [this] { launch(load()); }), tx(ft::historyLoadFailed));
    } else if (!entries) {
        _body = new QWidget;
        auto* centre = new QVBoxLayout(_body);
        centre->addStretch(1);
        centre->addWidget(new Spinner(28), 0, Qt::AlignCenter);
        centre->addStretch(1);
    } else if (entries->empty()) {
        _body = new QWidget;
        auto* centre = new QVBoxLayout(_body);
        centre->addStretch(1);
        centre->addWidget(plainLabel(tx(ft::noWithdrawals), t.bodyMedium, t.role(t.onSurfaceVariant)), 0, Qt::AlignCenter);
        centre->addStretch(1);
    } else {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        auto* rows = flushColumn(list, space::s);
        for (const CheckoutHistoryEntry& e : *entries) {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("checkout-row"));
            auto* grid = flushRow(row);
            auto* texts = flushColumn(nullptr, space::hair);
            // An entry without a paid amount gets a dash, so it is not mistaken for a payment of
            // zero.
            QLabel* paid = plainLabel(e.paid() ? moneyText(*e.paid(), e.currency()) : QStringLiteral("—"), t.titleSmall);
            paid->setObjectName(QStringLiteral("checkout-paid"));
            texts->addWidget(paid);
            QLabel* second = plainLabel(e.method() + QStringLiteral(" · ") + e.wm() + QStringLiteral(" · ") +
                                            formatDateTime(e.created()),
                                        t.bodySmall, t.role(t.onSurfaceVariant));
            second->setObjectName(QStringLiteral("checkout-line"));
            texts->addWidget(second);
            if (e.comment()) {
                QLabel* comment = plainLabel(*e.comment(), t.bodySmall, t.shown(tone::red).lighter(125));
                comment->setObjectName(QStringLiteral("checkout-comment"));
                texts->addWidget(comment);
            }
            grid->addLayout(texts, 1);
            // The colour follows the comment, not the status: an entry with a comment has a red
            // status and an extra line, one without has a muted status.
            QLabel* status = plainLabel(e.statusText(), t.labelSmall.withSize(11),
                                        e.comment() ? t.shown(tone::red) : t.shown(tone::muted));
            status->setObjectName(QStringLiteral("checkout-status"));
            grid->addWidget(status, 0, Qt::AlignTop);
            rows->addWidget(row);
        }
        // The list widget is stretched to the height of the view; this takes up the spare space,
        // so two or three rows stay at the top instead of spreading out.
        rows->addStretch(1);
        scroll->setWidget(list);
        scroll->viewport()->setAutoFillBackground(false);
        // QScrollArea::setWidget() turns this property on for the widget it is given, so switching
        // it off has to come after that call.
        list->setAutoFillBackground(false);
        _body = scroll;
    }
    _body->setObjectName(QStringLiteral("checkout-history-body"));
    _bodyColumn->addWidget(_body, 1);
}

void openCheckoutHistorySheet(const AppContext& context, const AccountBalance& balance, QWidget* over) {
    auto* content = new CheckoutHistorySheet(context, balance);
    auto* sheet = new DraggableSheet(content, 0.7, 0.4, 0.9);
    launch(content->load());
    // The lambda takes the pointers as parameters and captures nothing. Parameters are copied into
    // the coroutine's frame, while captures would live in the lambda object, which is gone at the
    // end of this statement.
    launch([](DraggableSheet* s, QWidget* at) -> QCoro::Task<> { co_await ModalSheet::present(s, at); }(sheet, over));
}

}  // namespace quandrel
