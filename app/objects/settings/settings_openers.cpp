#include "objects/settings/settings_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "shell/cards/object_views.h"
#include "theme/object_style.h"

namespace quandrel {

QCoro::Task<> showSetupObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    std::function<QWidget*()> builder = []() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(QStringLiteral("setup"), QStringLiteral("accounts"), nullptr, *app)();
    };
    DeskObjectShow show{std::move(builder),       QColor::fromRgba(objtone::accent), QStringLiteral("accounts"),
                        QStringLiteral("setup"),  owt::ow(owt::kSetupText),          owt::ow(owt::kSetup)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel
