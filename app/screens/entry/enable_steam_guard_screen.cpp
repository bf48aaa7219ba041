#include "screens/entry/enable_steam_guard_screen.h"

#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "widgets/kit/app_bar.h"

namespace quandrel {

EnableSteamGuardScreen::EnableSteamGuardScreen(const AppContext& context, QString accountId, bool sessionOnly,
                                               QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _sessionOnly(sessionOnly) {
    setObjectName(QStringLiteral("EnableSteamGuardScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppBar(_sessionOnly ? pendingTexts::sessionOnlyTitle : pendingTexts::enableGuardTitle));
    column->addStretch(1);
}

}  // namespace quandrel
