/*
 * Describes an account's Steam side as one chat line by handing objectLine() the kind, the texts,
 * the accent and the panel.
 */
#include "shell/cards/steam_view.h"

#include "l10n/object_words_texts.h"
#include "shell/cards/object_lines.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {

InlineViewLine steamView(ShellLive* live, const AppContext& context, const QString& accountId, const QString& label) {
    namespace owt = objectWordsTexts;
    // The same kind names both the line and its panel, so the two must change together; "accounts"
    // is likewise passed to both.
    const QString kind = QStringLiteral("steam-account");
    QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
    return objectLine(kind, owt::ow(owt::kSteamBefore) + label, QStringLiteral("accounts"),
                      QColor::fromRgba(objtone::accent),
                      objectPanelIn(kind, QStringLiteral("accounts"), live, context, AccountPanelArgs{accountId, label},
                                    std::move(args)),
                      owt::ow(owt::kSteamTextBefore) + label + owt::ow(owt::kQuoteAfter));
}

}  // namespace quandrel
