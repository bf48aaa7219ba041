#include "screens/entry/support_screen.h"

#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "widgets/kit/app_bar.h"

namespace quandrel {

SupportScreen::SupportScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("SupportScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppBar(Text{pendingTexts::supportTitle, pendingTexts::supportTitle}));
    column->addStretch(1);
}

}  // namespace quandrel
