#include "screens/entry/steam_first_screen.h"

#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "widgets/kit/app_bar.h"

namespace quandrel {

SteamFirstScreen::SteamFirstScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("SteamFirstScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppBar(pendingTexts::steamFirstTitle));
    column->addStretch(1);
}

}  // namespace quandrel
