#include "objects/accounts/account_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "shell/cards/object_views.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {

QCoro::Task<> showAccountObject(QWidget* context, QString accountId, QString label) {
    namespace owt = objectWordsTexts;
    std::function<QWidget*()> builder = [accountId, label]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
        return objectPanelIn(QStringLiteral("account"), QStringLiteral("accounts"), nullptr, *app,
                             AccountPanelArgs{accountId, label}, std::move(args))();
    };
    const QString title = owt::ow(owt::kAccountBefore) + label + owt::ow(owt::kQuoteAfter);
    DeskObjectShow show{std::move(builder), QColor::fromRgba(objtone::accent), QStringLiteral("accounts"),
                        QStringLiteral("account"), title, title};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel
