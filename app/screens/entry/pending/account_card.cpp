#include "screens/entry/pending/account_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/wrap_layout.h"
#include "screens/entry/pending/pending_kit.h"
#include "utils/server_hosts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "theme/metrics.h"

namespace quandrel {

namespace pt = pendingTexts;

namespace {
KitButton* actionButton(ButtonKind kind, const Text& text, const char* key, const std::function<void()>& run,
                        QWidget* owner, const QString& icon = {}) {
    auto* b = new KitButton(kind, text);
    b->setObjectName(QString::fromLatin1(key));
    if (!icon.isEmpty()) b->setIconName(icon);
    // never disabled while an action runs: each press stands alone
    QObject::connect(b, &QPushButton::clicked, owner, [run] {
        if (run) run();
    });
    return b;
}
}  // namespace

PendingAccountCard::PendingAccountCard(MarketAccount account, AccountCardActions actions, QWidget* parent)
    : QWidget(parent), _account(std::move(account)) {
    setObjectName(QStringLiteral("pending-account-") + _account.id);
    const auto& t = AppTheme::current();
    const MarketAccount& a = _account;
    const bool steamReady = a.steamReady();
    const bool usable = payPasswordUsable(a);
    const bool waiting = payPasswordWaiting(a);

    auto* inner = new QWidget;
    auto* column = flushColumn(inner, space::sm);

    auto* head = new QHBoxLayout;
    auto* name = plainLabel(a.label, t.titleSmall);
    name->setObjectName(QStringLiteral("account-label"));
    head->addWidget(name, 1);
    auto* remove = new IconButton(QStringLiteral("delete_outline"), pt::deleteAccount);
    remove->setObjectName(QStringLiteral("account-delete"));
    connect(remove, &QAbstractButton::clicked, this, [run = actions.remove] {
        if (run) run();
    });
    head->addWidget(remove);
    column->addLayout(head);

    auto* badges = flushRow(nullptr, space::s);
    const QColor ok = QColor::fromRgba(tone::green);
    const QColor warn = QColor::fromRgba(tone::yellow);
    auto* payBadge = new KitBadge(tx(pt::payPasswordBefore) + kMarketHost + tx(pt::payPasswordAfter), usable ? ok : warn,
                                 usable ? QStringLiteral("check") : QStringLiteral("close"));
    payBadge->setObjectName(usable ? QStringLiteral("badge-pay-ok") : QStringLiteral("badge-pay-missing"));
    badges->addWidget(payBadge);
    auto* steamBadge = new KitBadge(QStringLiteral("Steam"), steamReady ? ok : warn,
                                   steamReady ? QStringLiteral("check") : QStringLiteral("close"));
    steamBadge->setObjectName(steamReady ? QStringLiteral("badge-steam-ok") : QStringLiteral("badge-steam-missing"));
    badges->addWidget(steamBadge);
    badges->addStretch(1);
    column->addLayout(badges);

    if (waiting) {
        const QString note = a.payPasswordCheckNote && !a.payPasswordCheckNote->isEmpty() ? *a.payPasswordCheckNote
                                                                                           : tx(pt::payPasswordWaiting);
        auto* noteView = plainLabel(note, t.bodySmall, warn);
        noteView->setObjectName(QStringLiteral("account-pay-note"));
        column->addWidget(noteView);
    }

    auto* buttonsHost = new QWidget;
    auto* buttons = new WrapLayout(space::s, space::s, buttonsHost);
    if (a.hasPayPassword) {
        buttons->addWidget(actionButton(ButtonKind::text, pt::changePayPassword, "account-change-pay-password",
                                        actions.setPayPassword, this));
    } else {
        buttons->addWidget(actionButton(ButtonKind::filled, pt::setPayPassword, "account-set-pay-password",
                                        actions.setPayPassword, this));
    }
    if (waiting) {
        buttons->addWidget(actionButton(ButtonKind::outlined, pt::checkPayPassword, "account-check-pay-password",
                                        actions.checkPayPassword, this));
    }
    if (!steamReady) {
        buttons->addWidget(actionButton(ButtonKind::filled, pt::steamLogin, "account-steam-login", actions.steamLogin,
                                        this, QStringLiteral("password")));
        buttons->addWidget(actionButton(ButtonKind::outlined, pt::chooseMaFile, "account-import-mafile",
                                        actions.importMaFile, this, QStringLiteral("upload_file")));
        if (!a.steamIdBound) {
            buttons->addWidget(actionButton(ButtonKind::outlined, pt::steamOpenId, "account-steam-openid",
                                            actions.steamOpenId, this, QStringLiteral("open_in_new")));
        }
    }
    column->addWidget(buttonsHost);

    if (!steamReady && a.steamIdBound) {
        auto* bound = plainLabel(tx(pt::steamBoundNote), t.bodySmall, warn);
        bound->setObjectName(QStringLiteral("account-steam-bound-note"));
        column->addWidget(bound);
    }

    auto* l = flushColumn(this);
    l->addWidget(new KitPanel(inner));
}

}  // namespace quandrel
