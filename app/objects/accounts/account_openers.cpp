#include "objects/accounts/account_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "shell/cards/object_views.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

namespace owt = objectWordsTexts;

// One account's panel through the desk, with the same kind, glyph and accent as its line.
QCoro::Task<> showAccountPanel(QWidget* context, QString kind, QString accountId, QString label, QRgb accent,
                               QString title, QString subtitle) {
    std::function<QWidget*()> builder = [kind, accountId, label]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
        return objectPanelIn(kind, QStringLiteral("accounts"), nullptr, *app, AccountPanelArgs{accountId, label},
                             std::move(args))();
    };
    DeskObjectShow show{std::move(builder), QColor::fromRgba(accent), QStringLiteral("accounts"), kind, subtitle, title};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace

QCoro::Task<> showAccountObject(QWidget* context, QString accountId, QString label) {
    const QString title = owt::ow(owt::kAccountBefore) + label + owt::ow(owt::kQuoteAfter);
    return showAccountPanel(context, QStringLiteral("account"), std::move(accountId), std::move(label), objtone::accent,
                            title, title);
}

QCoro::Task<> showKeysObject(QWidget* context, QString accountId, QString label) {
    const QString title = owt::ow(owt::kKeysBefore) + label;
    const QString text = owt::ow(owt::kKeysTextBefore) + label + owt::ow(owt::kQuoteAfter);
    return showAccountPanel(context, QStringLiteral("account-keys"), std::move(accountId), std::move(label),
                            objtone::accent, title, text);
}

QCoro::Task<> showPayPasswordObject(QWidget* context, QString accountId, QString label) {
    const QString title = owt::ow(owt::kPayPasswordBefore) + label;
    const QString text = owt::ow(owt::kPayPasswordTextBefore) + label + owt::ow(owt::kQuoteAfter);
    return showAccountPanel(context, QStringLiteral("pay-password"), std::move(accountId), std::move(label),
                            objtone::warning, title, text);
}

}  // namespace quandrel
