/*
 * Builds the card of one user from a snapshot of their data. The constructor works out the status,
 * adds the lines from top to bottom and wraps them in a panel in the status colour. Controls don't
 * change the user: they call the functions handed in, and a new state shows when the screen builds
 * a new card. Operators get a shorter card, without readiness, fee switch, role choice and
 * buttons. The free functions hold the rules for status, colour and account text, so these can be
 * used without a widget.
 */
#include "screens/settings/admin_user_card.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/admin_users_texts.h"
#include "screens/settings/fee_panel.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/gates/team_tiles.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace aut = adminUsersTexts;

namespace {

constexpr QRgb kUcViolet = 0xFF9D7BFF;
constexpr QRgb kUcGreen = 0xFF45E89A;
constexpr QRgb kUcYellow = 0xFFF2E35C;
constexpr QRgb kUcRed = 0xFFFF4F73;
constexpr QRgb kUcMuted = 0xFFA3B0C2;
constexpr QRgb kUcNoFee = 0xFFB7C6E6;
constexpr QMargins kUcInset{14, 14, 14, 14};
constexpr int kUcIcon = 16;
constexpr int kUcRing = 20;

// The e-mail and the status badge at the two ends of one line; when both do not fit, the badge
// moves under the e-mail, which then has the whole line.
class UcHead final : public QWidget {
public:
    // The two widgets become children and are placed by hand in resizeEvent, with no QLayout in
    // between.
    UcHead(QLabel* email, QWidget* badge) : _email(email), _badge(badge) {
        email->setParent(this);
        badge->setParent(this);
        heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override { return place(w, false); }
    // The width at which both just fit on one line; place accepts equality, so this hint gives the
    // one-line height.
    [[nodiscard]] QSize sizeHint() const override {
        const int w = _email->sizeHint().width() + kGap + _badge->sizeHint().width();
        return {w, heightForWidth(w)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {_badge->sizeHint().width(), heightForWidth(1)}; }

protected:
    // The one call that moves the children. Measuring goes through the same function with apply
    // false, so the height reported and the height used come from the same sums.
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    static constexpr int kGap = space::s;
    static constexpr int kLineGap = space::xxs;
    // Gives the height needed at width w and, with apply, also places both widgets. An e-mail 150
    // wide and a badge 60 wide share a line from 210 plus kGap upwards; below that the badge takes
    // a second line.
    int place(int w, bool apply) const {
        const QSize b = _badge->sizeHint();
        const int one = _email->sizeHint().width();
        if (one + kGap + b.width() <= w) {
            const int h = std::max(_email->sizeHint().height(), b.height());
            if (apply) {
                // Both are centred on the taller of the two: heights of 20 and 26 make a line of
                // 26, with the e-mail at y = 3 and the badge at 0.
                _email->setGeometry(0, (h - _email->sizeHint().height()) / 2, one, _email->sizeHint().height());
                _badge->setGeometry(w - b.width(), (h - b.height()) / 2, b.width(), b.height());
            }
            return h;
        }
        // The e-mail is measured at the whole width, so a long one may take several lines. max
        // keeps the width positive when the widget has none yet.
        const int eh = _email->heightForWidth(std::max(1, w));
        if (apply) {
            _email->setGeometry(0, 0, w, eh);
            _badge->setGeometry(0, eh + kLineGap, b.width(), b.height());
        }
        return eh + kLineGap + b.height();
    }
    QLabel* _email;
    QWidget* _badge;
};

// A plain label with an object name, by which the line can be found in the widget tree.
QLabel* ucLine(const QString& text, const TextStyle& style, std::optional<QColor> colour, const QString& name) {
    QLabel* l = plainLabel(text, style, colour);
    l->setObjectName(name);
    return l;
}

}  // namespace

AdminUserStatus adminUserStatus(const AdminUser& u) {
    // Checked first, so an approved operator still counts as an operator.
    if (u.isOperator) return AdminUserStatus::operatorUser;
    return u.approved ? AdminUserStatus::approved : AdminUserStatus::waiting;
}

QRgb adminStatusColour(AdminUserStatus s) {
    switch (s) {
    case AdminUserStatus::operatorUser: return kUcViolet;
    case AdminUserStatus::approved: return kUcGreen;
    // waiting leaves the switch and takes the last return, which also gives a colour to a value
    // outside the enumerators.
    case AdminUserStatus::waiting: break;
    }
    return kUcYellow;
}

// A customer's line has five parts, an operator's four, since the pay password is left out; a fee
// stop adds one more at the end.
QString adminAccountLine(const AdminAccount& a, bool forOperator) {
    QStringList parts{a.label, a.currency};
    if (!forOperator) {
        // The first match wins. Verified beats the rest, and a rejection counts just while a
        // password is stored: rejected without a password reads as missing.
        if (a.payPasswordVerified) parts << tx(aut::kPayVerified);
        else if (a.hasPayPassword && a.payPasswordRejected) parts << tx(aut::kPayRejected);
        else if (a.hasPayPassword) parts << tx(aut::kPayUntested);
        else parts << tx(aut::kPayMissing);
    }
    parts << tx(a.hasSteamGuard ? aut::kSteamOn : aut::kSteamOff);
    parts << tx(a.running ? aut::kRunning : aut::kStopped);
    if (a.serviceFeeBlocked) parts << tx(aut::kFeeBlocked);
    return parts.join(QStringLiteral(" · "));
}

// Reads the user during construction and keeps nothing but the id; what the handlers need later is
// copied into them, so the reference may end once the card is built.
AdminUserCard::AdminUserCard(const AdminUser& u, bool busy, AdminUserCardActions act, QWidget* parent)
    : QWidget(parent), _id(u.id) {
    setObjectName(QStringLiteral("admin-user-card"));
    const AppTheme& t = AppTheme::current();
    const QColor muted = t.shown(kUcMuted);
    const AdminUserStatus status = adminUserStatus(u);
    const bool op = status == AdminUserStatus::operatorUser;
    auto* body = new QWidget;
    auto* column = flushColumn(body, 0);

    // E-mail and status badge at the two ends.
    QLabel* email = plainLabel(u.email, t.titleMedium.withWeight(700));
    email->setObjectName(QStringLiteral("admin-user-email"));
    // Lets the administrator select the address with the mouse and copy it.
    email->setTextInteractionFlags(Qt::TextSelectableByMouse);
    email->setMinimumWidth(1);
    const Text badgeText = op ? aut::kOperator : (status == AdminUserStatus::approved ? aut::kApproved : aut::kWaiting);
    auto* badge = new KitBadge(tx(badgeText), QColor::fromRgba(adminStatusColour(status)));
    badge->setObjectName(QStringLiteral("admin-user-status"));
    badge->setAccessibleName(tx(badgeText));
    column->addWidget(new UcHead(email, badge));

    if (u.displayName)
        column->addWidget(ucLine(*u.displayName, t.bodySmall, std::nullopt, QStringLiteral("admin-user-name")));
    // Turned into local time before the date is taken: 22:30 UTC is already the next day at UTC+3.
    // An invalid time leaves the label without a date.
    const QString registered = u.createdAt.isValid()
                                   ? l10n().locale().toString(u.createdAt.toLocalTime().date(), QLocale::ShortFormat)
                                   : QString();
    column->addWidget(ucLine(tx(aut::kRegistered) + registered, t.bodySmall, muted, QStringLiteral("admin-user-registered")));
    column->addSpacing(space::s);

    if (!op) {
        auto* ready = flushRow(nullptr, space::xs);
        auto* icon = new IconView(u.credentialsComplete ? QStringLiteral("check_circle") : QStringLiteral("warning"), kUcIcon,
                                  QColor::fromRgba(u.credentialsComplete ? kUcGreen : kUcYellow));
        ready->addWidget(icon, 0, Qt::AlignTop);
        ready->addWidget(ucLine(tx(u.credentialsComplete ? aut::kReady : aut::kNotReady), t.bodySmall, std::nullopt,
                                QStringLiteral("admin-user-ready")),
                         1);
        column->addLayout(ready);
    }
    // Outside the operator test, so an exempt operator carries this badge too, though without the
    // switch below.
    if (u.commissionExempt) {
        column->addSpacing(space::xs);
        auto* noFee = new KitBadge(tx(aut::kNoFee), QColor::fromRgba(kUcNoFee));
        noFee->setObjectName(QStringLiteral("admin-user-no-fee"));
        noFee->setAccessibleName(tx(aut::kNoFee));
        column->addWidget(noFee, 0, Qt::AlignLeft);
    }
    if (!op) {
        column->addSpacing(space::xs);
        auto* fee = new QHBoxLayout;
        auto* texts = flushColumn(nullptr, 0);
        texts->addWidget(ucLine(tx(aut::kServiceFee), t.bodyMedium.withWeight(600), std::nullopt,
                                QStringLiteral("admin-user-fee-title")));
        texts->addWidget(ucLine(tx(u.commissionExempt ? aut::kFeeNotCharged : aut::kFeeCharged), t.bodySmall, muted,
                                QStringLiteral("admin-user-fee-state")));
        fee->addLayout(texts, 1);
        // The switch is on while the fee is charged, the opposite of commissionExempt.
        auto* feeSwitch = new KitSwitch(!u.commissionExempt, t.role(t.primary));
        feeSwitch->setObjectName(QStringLiteral("admin-user-fee-switch"));
        feeSwitch->setAccessibleName(tx(aut::kServiceFee) + QStringLiteral(": ") + u.email);
        feeSwitch->setEnabled(!busy);
        // The switch shows the server's state; a click asks, and only the reload moves it.
        const bool exempt = u.commissionExempt;
        // Listens to clicked, not toggled, so a change of state made by code starts nothing. The
        // handler passes on the state wanted: for a charged user exempt is false, and the click
        // calls setExempt(true).
        connect(feeSwitch, &QAbstractButton::clicked, this, [exempt, f = act.setExempt] {
            if (f) f(!exempt);
        });
        fee->addWidget(feeSwitch, 0, Qt::AlignVCenter);
        column->addLayout(fee);

        column->addSpacing(space::xs);
        // The role choice gets the caller's function as it is and is told of a running action
        // through busy.
        auto* role = new TeamRoleChoice(u.email, u.teamRole, u.teamLogin, busy, act.setRole);
        role->setObjectName(QStringLiteral("admin-user-role"));
        column->addWidget(role);
    }
    column->addSpacing(space::xs);

    if (u.accounts.empty()) {
        column->addWidget(ucLine(tx(aut::kNoAccounts), t.bodySmall, muted, QStringLiteral("admin-user-no-accounts")));
    } else {
        for (const AdminAccount& a : u.accounts) {
            column->addSpacing(space::hair);
            QLabel* line = ucLine(adminAccountLine(a, op), t.bodySmall,
                                  a.serviceFeeBlocked ? std::optional<QColor>(t.shown(kUcRed)) : std::nullopt,
                                  QStringLiteral("admin-user-account"));
            // Puts the fee stop on the label as a property too, so it can be read without going by
            // the colour.
            line->setProperty("blocked", a.serviceFeeBlocked);
            column->addWidget(line);
            column->addSpacing(space::hair);
        }
    }
    if (!op) {
        // A second pass, so the notes come after the account lines; the label in front tells which
        // account a note belongs to. A verified password shows no note, even if one is stored.
        for (const AdminAccount& a : u.accounts)
            if (a.hasPayPassword && !a.payPasswordVerified && a.payPasswordNote)
                column->addWidget(ucLine(a.label + QStringLiteral(": ") + *a.payPasswordNote, t.bodySmall, muted,
                                         QStringLiteral("admin-user-pay-note")));
    }
    if (!u.fees.empty()) {
        column->addSpacing(space::xs);
        column->addWidget(ucLine(_feeLine(u.fees), t.bodySmall, muted, QStringLiteral("admin-user-fees")));
    }
    // Three cases: a board is shown when there is one, accounts without a board get the pending
    // line, and a user with neither gets nothing here.
    if (u.board) {
        column->addSpacing(space::sm);
        column->addWidget(new BoardSection(*u.board));
    } else if (!u.accounts.empty()) {
        column->addSpacing(space::xs);
        column->addWidget(ucLine(tx(aut::kBoardPending), t.bodySmall, muted, QStringLiteral("admin-user-board-pending")));
    }

    if (!op) {
        column->addSpacing(space::sm);
        // The ring takes the place of the buttons, so the card offers no second action while one
        // runs.
        if (busy) {
            auto* ring = new Spinner(kUcRing, 2);
            ring->setObjectName(QStringLiteral("admin-user-busy"));
            column->addWidget(ring, 0, Qt::AlignRight);
        } else {
            auto* buttons = new QWidget;
            buttons->setObjectName(QStringLiteral("admin-user-buttons"));
            auto* row = new WrapLayout(space::s, space::xxs, buttons);
            row->setRunsAtEnd(true);
            // Captures by reference, which holds because it is called just inside this
            // constructor. The function to run is moved into the click handler, which outlives the
            // constructor, and an empty one is skipped.
            const auto button = [&](ButtonKind kind, Text text, const char* name, std::function<void()> run,
                                    std::optional<QRgb> colour) {
                auto* b = new KitButton(kind, text, buttons, style::compactButton);
                b->setObjectName(QString::fromLatin1(name));
                if (colour) b->setAccent(QColor::fromRgba(*colour));
                connect(b, &QPushButton::clicked, this, [run = std::move(run)] {
                    if (run) run();
                });
                row->addWidget(b);
                return b;
            };
            button(ButtonKind::text, aut::kReset, "admin-user-reset", act.reset2fa, std::nullopt);
            button(ButtonKind::text, aut::kDelete, "admin-user-delete", act.remove, kUcRed);
            // Approve and revoke exclude each other; reset and delete are offered in both cases.
            if (u.approved) {
                button(ButtonKind::outlined, aut::kRevoke, "admin-user-revoke", act.revoke, kUcRed);
            } else {
                KitButton* approve = button(ButtonKind::filled, aut::kApprove, "admin-user-approve", act.approve, std::nullopt);
                // A user whose credentials are incomplete can't be approved from here; the button
                // is shown but off.
                approve->setEnabled(u.credentialsComplete);
            }
            column->addWidget(buttons);
        }
    }

    auto* outer = flushColumn(this);
    // The panel gets the same status colour as the badge, from the same function, so the two can't
    // disagree.
    outer->addWidget(new KitPanel(body, kUcInset, {}, QColor::fromRgba(adminStatusColour(status))));
}

}  // namespace quandrel
