#include "objects/steam/steam_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "shell/cards/object_views.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {

QCoro::Task<> showSteamObject(QWidget* context, QString accountId, QString label) {
    namespace owt = objectWordsTexts;
    std::function<QWidget*()> builder = [accountId, label]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
        return objectPanelIn(QStringLiteral("steam-account"), QStringLiteral("accounts"), nullptr, *app,
                             AccountPanelArgs{accountId, label}, std::move(args))();
    };
    DeskObjectShow show{std::move(builder),
                        QColor::fromRgba(objtone::accent),
                        QStringLiteral("accounts"),
                        QStringLiteral("steam-account"),
                        owt::ow(owt::kSteamTextBefore) + label + owt::ow(owt::kQuoteAfter),
                        owt::ow(owt::kSteamBefore) + label};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

QCoro::Task<> showSteamFirstObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    std::function<QWidget*()> builder = []() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(QStringLiteral("steam-first"), QStringLiteral("accounts"), nullptr, *app)();
    };
    const QString text = owt::ow(owt::kSteamFirstText);
    DeskObjectShow show{std::move(builder),      QColor::fromRgba(objtone::accent), QStringLiteral("accounts"),
                        QStringLiteral("steam-first"), text,                            owt::ow(owt::kSteamFirst)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel
