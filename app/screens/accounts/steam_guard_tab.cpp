#include "screens/accounts/steam_guard_tab.h"

#include <QVBoxLayout>
#include <algorithm>

#include "l10n/confirmation_texts.h"
#include "platform/navigator.h"
#include "screens/accounts/pending_confirmations_screen.h"
#include "state/accounts_controller.h"
#include "theme/metrics.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace ct = confirmationTexts;

SteamGuardLeastTab::SteamGuardLeastTab(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset::page);
    column->setSpacing(space::m);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &SteamGuardLeastTab::refresh);
    refresh();
}

void SteamGuardLeastTab::refresh() {
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const auto it = std::find_if(accounts.begin(), accounts.end(), [this](const MarketAccount& a) { return a.id == _accountId; });
    Shown next = Shown::noAccount;
    if (it != accounts.end())
        next = it->steamGuardEnabled ? Shown::guard : it->hasSteamSession ? Shown::sessionOnly : Shown::notConnected;
    if (_shown == next) return;
    _shown = next;
    auto* column = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    switch (next) {
    case Shown::guard: {
        auto* pending = new KitButton(ButtonKind::outlined, ct::title);
        pending->setObjectName(QStringLiteral("steam-guard-pending"));
        pending->setIconName(QStringLiteral("fact_check"));
        connect(pending, &QPushButton::clicked, this, &SteamGuardLeastTab::openConfirmations);
        column->addWidget(pending);
        break;
    }
    case Shown::sessionOnly:
        column->addWidget(new EmptyState(QStringLiteral("phonelink_lock"), tx(ct::sessionTitle), tx(ct::sessionText)));
        break;
    case Shown::notConnected:
        column->addWidget(new EmptyState(QStringLiteral("shield"), tx(ct::notConnectedTitle), QString()));
        break;
    case Shown::noAccount:
        break;
    }
    column->addStretch(1);
}

void SteamGuardLeastTab::openConfirmations() {
    if (Navigator* navigator = _ctx.navigator())
        navigator->push(new PendingConfirmationsScreen(_ctx, _accountId), QStringLiteral("PendingConfirmationsScreen"),
                        {{QStringLiteral("accountId"), _accountId}});
}

}  // namespace quandrel
