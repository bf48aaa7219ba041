#include "objects/accounts/account_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "shell/cards/object_views.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

namespace owt = objectWordsTexts;

struct AccountPieceShow {
    QString kind;
    QString glyph;
    QRgb colour;
    QString title;
    QString subtitle;
};

// An object of one account, opened with the same kind, glyph and texts as its conversation line.
QCoro::Task<> showAccountPiece(QWidget* context, AccountPieceShow piece, QString accountId, QString label) {
    const QString kind = piece.kind;
    std::function<QWidget*()> builder = [kind, accountId, label]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
        return objectPanelIn(kind, QStringLiteral("accounts"), nullptr, *app, AccountPanelArgs{accountId, label},
                             std::move(args))();
    };
    DeskObjectShow show{std::move(builder), QColor::fromRgba(piece.colour), piece.glyph, piece.kind, piece.subtitle,
                        piece.title};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace

QCoro::Task<> showAccountObject(QWidget* context, QString accountId, QString label) {
    const QString title = owt::ow(owt::kAccountBefore) + label + owt::ow(owt::kQuoteAfter);
    AccountPieceShow piece{QStringLiteral("account"), QStringLiteral("accounts"), objtone::accent, title, title};
    QCoro::Task<> showing = showAccountPiece(context, std::move(piece), std::move(accountId), std::move(label));
    co_await std::move(showing);
}

QCoro::Task<> showKeysObject(QWidget* context, QString accountId, QString label) {
    AccountPieceShow piece{QStringLiteral("account-keys"), QStringLiteral("accounts"), objtone::accent,
                           owt::ow(owt::kKeysBefore) + label,
                           owt::ow(owt::kKeysTextBefore) + label + owt::ow(owt::kQuoteAfter)};
    QCoro::Task<> showing = showAccountPiece(context, std::move(piece), std::move(accountId), std::move(label));
    co_await std::move(showing);
}

QCoro::Task<> showPayPasswordObject(QWidget* context, QString accountId, QString label) {
    AccountPieceShow piece{QStringLiteral("pay-password"), QStringLiteral("accounts"), objtone::warning,
                           owt::ow(owt::kPayPasswordBefore) + label,
                           owt::ow(owt::kPayPasswordTextBefore) + label + owt::ow(owt::kQuoteAfter)};
    QCoro::Task<> showing = showAccountPiece(context, std::move(piece), std::move(accountId), std::move(label));
    co_await std::move(showing);
}

QCoro::Task<> showInventoryObject(QWidget* context, QString accountId, QString label) {
    AccountPieceShow piece{QStringLiteral("inventory"), QStringLiteral("skins"), objtone::violet,
                           owt::ow(owt::kInventoryBefore) + label,
                           owt::ow(owt::kInventoryTextBefore) + label + owt::ow(owt::kQuoteAfter)};
    QCoro::Task<> showing = showAccountPiece(context, std::move(piece), std::move(accountId), std::move(label));
    co_await std::move(showing);
}

QCoro::Task<> showAccountLogObject(QWidget* context, QString accountId, QString label) {
    AccountPieceShow piece{QStringLiteral("account-log"), QStringLiteral("accounts"), objtone::grey,
                           owt::ow(owt::kLogBefore) + label,
                           owt::ow(owt::kLogTextBefore) + label + owt::ow(owt::kQuoteAfter)};
    QCoro::Task<> showing = showAccountPiece(context, std::move(piece), std::move(accountId), std::move(label));
    co_await std::move(showing);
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
