#include "objects/accounts/account_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "shell/cards/object_views.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

namespace owt = objectWordsTexts;

// An object of one account as its conversation line shows it: the title is the title's words
// and the label (closed by a quote when it opens one), the line text its words, the label and a
// closing quote.
struct AccountPiece {
    const char* kind;
    const char* glyph;
    QRgb colour;
    const char* titleBefore;
    const char* textBefore;
    bool quotedTitle = false;
};

QCoro::Task<> showAccountPiece(QWidget* context, AccountPiece piece, QString accountId, QString label) {
    const QString kind = QString::fromLatin1(piece.kind);
    const QString title = owt::ow(piece.titleBefore) + label + (piece.quotedTitle ? owt::ow(owt::kQuoteAfter) : QString());
    const QString text = owt::ow(piece.textBefore) + label + owt::ow(owt::kQuoteAfter);
    std::function<QWidget*()> builder = [kind, accountId, label]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
        return objectPanelIn(kind, QStringLiteral("accounts"), nullptr, *app, AccountPanelArgs{accountId, label},
                             std::move(args))();
    };
    DeskObjectShow show{std::move(builder), QColor::fromRgba(piece.colour), QString::fromLatin1(piece.glyph), kind,
                        text, title};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace

QCoro::Task<> showAccountObject(QWidget* context, QString accountId, QString label) {
    return showAccountPiece(context, {"account", "accounts", objtone::accent, owt::kAccountBefore, owt::kAccountBefore, true},
                            std::move(accountId), std::move(label));
}

QCoro::Task<> showKeysObject(QWidget* context, QString accountId, QString label) {
    return showAccountPiece(context, {"account-keys", "accounts", objtone::accent, owt::kKeysBefore, owt::kKeysTextBefore},
                            std::move(accountId), std::move(label));
}

QCoro::Task<> showPayPasswordObject(QWidget* context, QString accountId, QString label) {
    return showAccountPiece(context,
                            {"pay-password", "accounts", objtone::warning, owt::kPayPasswordBefore, owt::kPayPasswordTextBefore},
                            std::move(accountId), std::move(label));
}

QCoro::Task<> showInventoryObject(QWidget* context, QString accountId, QString label) {
    return showAccountPiece(context, {"inventory", "skins", objtone::violet, owt::kInventoryBefore, owt::kInventoryTextBefore},
                            std::move(accountId), std::move(label));
}

QCoro::Task<> showAccountLogObject(QWidget* context, QString accountId, QString label) {
    return showAccountPiece(context, {"account-log", "accounts", objtone::grey, owt::kLogBefore, owt::kLogTextBefore},
                            std::move(accountId), std::move(label));
}

QCoro::Task<> showActivityObject(QWidget* context) {
    std::function<QWidget*()> builder = []() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(QStringLiteral("activity"), QStringLiteral("accounts"), nullptr, *app)();
    };
    DeskObjectShow show{std::move(builder), QColor::fromRgba(objtone::grey), QStringLiteral("accounts"),
                        QStringLiteral("activity"), owt::ow(owt::kActivityText), owt::ow(owt::kActivity)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel
