#include "objects/accounts/account_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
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
    QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
    return showObjectOfKind(context, {kind, QStringLiteral("accounts"), QString::fromLatin1(piece.glyph), piece.colour,
                                      title, text, AccountPanelArgs{accountId, label}, std::move(args)});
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
    return showObjectOfKind(context, {QStringLiteral("activity"), QStringLiteral("accounts"), QStringLiteral("accounts"),
                                      objtone::grey, owt::ow(owt::kActivity), owt::ow(owt::kActivityText)});
}

}  // namespace quandrel
