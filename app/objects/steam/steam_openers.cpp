#include "objects/steam/steam_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {

QCoro::Task<> showSteamObject(QWidget* context, QString accountId, QString label) {
    namespace owt = objectWordsTexts;
    QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
    return showObjectOfKind(context, {QStringLiteral("steam-account"), QStringLiteral("accounts"),
                                      QStringLiteral("accounts"), objtone::accent, owt::ow(owt::kSteamBefore) + label,
                                      owt::ow(owt::kSteamTextBefore) + label + owt::ow(owt::kQuoteAfter),
                                      AccountPanelArgs{accountId, label}, std::move(args)});
}

QCoro::Task<> showSteamFirstObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    return showObjectOfKind(context, {QStringLiteral("steam-first"), QStringLiteral("accounts"),
                                      QStringLiteral("accounts"), objtone::accent, owt::ow(owt::kSteamFirst),
                                      owt::ow(owt::kSteamFirstText)});
}

}  // namespace quandrel
