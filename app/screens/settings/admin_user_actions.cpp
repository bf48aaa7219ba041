/*
 * Runs the administrator's actions on one user, from the click to the reloaded list. A screen
 * method first asks in a dialog where the action calls for one, then wraps the server call in a
 * step function and hands it to act. act marks the user busy, runs the step, reloads the list and
 * clears the mark, so the methods differ just in their question, their step and their closing
 * notice. The mark lives in _busy, which the screen also reads when it draws the cards. The step
 * functions take the API client when they start and don't touch the screen.
 */
#include "screens/settings/admin_user_actions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "l10n/admin_users_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/settings/admin_users_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/fitting_scroll.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"

namespace quandrel {

namespace aut = adminUsersTexts;

namespace {

// Accent of the two actions that take something away: the revoke confirmation and the delete
// button.
constexpr QRgb kUaRed = 0xFFFF4F73;


// Returns a shared pointer so that the calling coroutine can keep the client in its frame across
// its await, even if the holder moves on to another client.
std::shared_ptr<ApiClient> uaClient(const AppContext& context) { return context.get<ApiClientHolder>().get(); }

// A yes-or-no dialog over the window.
QCoro::Task<bool> uaAsk(QWidget* over, Text title, QString text, Text confirm, std::optional<QRgb> colour,
                        const char* name) {
    ConfirmAsk ask;
    ask.title = tx(title);
    ask.text = std::move(text);
    ask.cancel = tx(aut::kCancel);
    ask.action = tx(confirm);
    ask.actionColour = colour;
    ask.name = QString::fromLatin1(name);
    co_return co_await confirmSheet(std::move(ask), over);
}

}  // namespace

// Both the dialog and deleteUser ask this, so an address is typed in the same cases in which one
// is sent. A waiting user with one account is full; a waiting user with none is not.
bool adminDeleteIsFull(const AdminUser& u) { return u.approved || !u.accounts.empty(); }

QString adminRoleNotice(const QString& email, const std::optional<QString>& role,
                        const std::optional<QString>& provisioning) {
    Text text = aut::kRoleNone;
    // An empty optional equals neither word, so no role, like a role not named here, ends with the
    // kRoleNone text.
    if (role == QLatin1String("developer")) text = aut::kRoleDeveloper;
    else if (role == QLatin1String("member")) text = aut::kRoleMember;
    QString out = tx(text).arg(email);
    // Added after arg() has run, so a percent sign in the server's words is not taken for a
    // placeholder.
    if (provisioning && !provisioning->isEmpty()) out += QLatin1Char(' ') + *provisioning;
    return out;
}

// Each step holds the client current when it starts until it ends.
QCoro::Task<> adminApproveStep(AppContext context, QString userId) {
    const std::shared_ptr<ApiClient> client = uaClient(context);
    co_await client->adminApproveUser(std::move(userId));
}
QCoro::Task<> adminRevokeStep(AppContext context, QString userId) {
    const std::shared_ptr<ApiClient> client = uaClient(context);
    co_await client->adminRevokeUser(std::move(userId));
}
QCoro::Task<> adminReset2faStep(AppContext context, QString userId) {
    const std::shared_ptr<ApiClient> client = uaClient(context);
    co_await client->adminReset2fa(std::move(userId));
}
QCoro::Task<> adminExemptStep(AppContext context, QString userId, bool exempt) {
    const std::shared_ptr<ApiClient> client = uaClient(context);
    co_await client->adminSetCommissionExempt(std::move(userId), exempt);
}
// Gives back the server's optional words on provisioning, which setTeamRole adds to its notice.
QCoro::Task<std::optional<QString>> adminRoleStep(AppContext context, QString userId, std::optional<QString> role) {
    const std::shared_ptr<ApiClient> client = uaClient(context);
    co_return co_await client->adminSetTeamRole(std::move(userId), std::move(role));
}
// confirmEmail is empty when just a registration is deleted; deleteUser decides that.
QCoro::Task<> adminDeleteStep(AppContext context, QString userId, std::optional<QString> confirmEmail, bool force) {
    const std::shared_ptr<ApiClient> client = uaClient(context);
    co_await client->adminDeleteUser(std::move(userId), std::move(confirmEmail), force);
}

// Builds the dialog, waits until it closes and gives back the answer. The address field and the
// force box depend on the user: approved without accounts gets the field alone, one with accounts
// gets both, and a waiting user without accounts gets neither and can confirm at once.
QCoro::Task<AdminDeleteAnswer> askAdminUserDelete(AdminUser user, QWidget* over) {
    const AppTheme& t = AppTheme::current();
    const bool full = adminDeleteIsFull(user);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("admin-delete"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* outer = columnLayout(card, inset::dialog, space::m);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = flushColumn(body, 0);
    column->addWidget(plainLabel(tx(aut::kDelete), t.titleMedium));
    column->addSpacing(space::m);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the e-mail would not
    // be replaced by the count.
    const QString text = full ? tx(aut::kDeleteFullText).arg(user.email, QString::number(user.accounts.size()))
                              : tx(aut::kDeleteRegistrationText).arg(user.email);
    QLabel* words = plainLabel(text, t.bodyMedium);
    words->setObjectName(QStringLiteral("admin-delete-text"));
    column->addWidget(words);
    TextField* field = nullptr;
    if (full) {
        column->addSpacing(space::m);
        field = new TextField(aut::kDeleteField, TextField::Kind::email, body);
        field->setObjectName(QStringLiteral("admin-delete-email"));
        field->edit()->setPlaceholderText(user.email);
        column->addWidget(field);
    }
    // Stays null without accounts; take then reports force as false.
    QCheckBox* force = nullptr;
    if (!user.accounts.empty()) {
        column->addSpacing(space::s);
        force = new QCheckBox(body);
        force->setObjectName(QStringLiteral("admin-delete-force"));
        column->addLayout(boxWithWords(force, tx(aut::kDeleteForce), t.bodySmall));
    }
    // The text and fields go into the scroll while the buttons are added below it, so they stay in
    // reach when the text is long.
    outer->addWidget(new FittingScroll(body), 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* no = new KitButton(ButtonKind::text, aut::kCancel, card);
    no->setObjectName(QStringLiteral("admin-delete-cancel"));
    auto* yes = new KitButton(ButtonKind::filled, aut::kDelete, card);
    yes->setObjectName(QStringLiteral("admin-delete-confirm"));
    yes->setAccent(QColor::fromRgba(kUaRed));
    actions->addWidget(no);
    actions->addWidget(yes);
    outer->addLayout(actions);
    if (field) {
        // Enabled only while the typed address, trimmed and in any case, is the user's.
        const QString wanted = user.email.trimmed().toLower();
        // textChanged fires on a change and the field starts empty, so the button has to be
        // switched off by hand here.
        yes->setEnabled(false);
        QObject::connect(field->edit(), &QLineEdit::textChanged, yes,
                         [yes, wanted](const QString& typed) { yes->setEnabled(typed.trimmed().toLower() == wanted); });
    }
    auto* sheet = new ModalSheet(card);
    // What the dialog holds is taken as it closes: its views go with it.
    auto taken = std::make_shared<AdminDeleteAnswer>();
    // Reads the widgets through plain pointers, so it has to run while they exist: both buttons
    // call it before finish(). It shares ownership of the answer with the coroutine, which reads
    // it after the sheet has closed.
    const auto take = [taken, field, force] {
        if (field) taken->typed = field->text().trimmed();
        taken->force = force && force->isChecked();
    };
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet, take] {
        take();
        sheet->finish(false);
    });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet, yes, take] {
        // Keeps the address rule even if the signal is emitted while the button is off.
        if (!yes->isEnabled()) return;
        take();
        sheet->finish(true);
    });
    if (field) field->edit()->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // A dialog closed without its buttons never ran take, so typed is empty and force is false; an
    // invalid result reads as no.
    taken->yes = result.isValid() && result.toBool();
    co_return *taken;
}

// The common step: the user is busy while it runs, a success reloads the list, a failure is
// said and reloads nothing.
QCoro::Task<bool> AdminUsersScreen::act(AdminUser user, std::function<QCoro::Task<>()> step) {
    // Gives true when the step went through and the reload threw nothing. False means that the
    // user was already busy or that the server refused, and the refusal has then been shown.
    const QString id = user.id;
    // One action per user at a time, whatever asked for a second.
    if (_busy.contains(id)) co_return false;
    // From here on each way out has to go through unmark, or the user would stay busy and further
    // actions on them would be turned away.
    _busy.insert(id);
    refreshList();
    const auto unmark = tiedTo(this, [this, id] {
        _busy.remove(id);
        refreshList();
    });
    // The step arrives as a function, not as a task, because a QCoro task starts running when it
    // is created. Called here, it sends nothing for a user who was already busy.
    QCoro::Task<> running = step();
    if (const std::exception_ptr failure = (co_await failureOf(this, std::move(running))).error) {
        // A failure that carries a message from the API is shown and ends here with false; one
        // without a message goes on to the caller as an exception, after the mark is cleared.
        const std::optional<QString> refused = apiMessageOf(failure);
        if (refused) snack(*refused);
        unmark();
        if (refused) co_return false;
        std::rethrow_exception(failure);
    }
    // The user stays marked during the reload, so the card doesn't offer its buttons again on top
    // of the old data.
    QCoro::Task<> reloading = load();
    // Caught instead of thrown straight through, so that unmark runs before the failure is passed
    // on.
    const std::exception_ptr failure = (co_await failureOf(this, std::move(reloading))).error;
    unmark();
    if (failure) std::rethrow_exception(failure);
    co_return true;
}

QCoro::Task<> AdminUsersScreen::approve(AdminUser user) {
    const AppContext ctx = _ctx;
    // Copied before user is moved into act. The step captures copies and not the screen, so it can
    // finish on its own.
    const QString id = user.id;
    std::function<QCoro::Task<>()> step = [ctx, id] { return adminApproveStep(ctx, id); };
    QCoro::Task<bool> acting = act(std::move(user), std::move(step));
    co_await std::move(acting);
}

// Asks first; a no ends the action before anything is marked or sent.
QCoro::Task<> AdminUsersScreen::revoke(AdminUser user) {
    QCoro::Task<bool> asking = uaAsk(window(), aut::kRevoke, tx(aut::kRevokeText).arg(user.email), aut::kRevoke, kUaRed,
                                     "admin-revoke");
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    const AppContext ctx = _ctx;
    const QString id = user.id;
    std::function<QCoro::Task<>()> step = [ctx, id] { return adminRevokeStep(ctx, id); };
    QCoro::Task<bool> acting = act(std::move(user), std::move(step));
    co_await std::move(acting);
}

QCoro::Task<> AdminUsersScreen::reset2fa(AdminUser user) {
    QCoro::Task<bool> asking =
        uaAsk(window(), aut::kReset, tx(aut::kResetText).arg(user.email), aut::kReset, std::nullopt, "admin-reset");
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    const AppContext ctx = _ctx;
    const QString id = user.id;
    std::function<QCoro::Task<>()> step = [ctx, id] { return adminReset2faStep(ctx, id); };
    QCoro::Task<bool> acting = act(std::move(user), std::move(step));
    co_await std::move(acting);
}

// exempt is the state wanted, not the present one: a click on the switch of a charged user arrives
// here as true and brings up the exemption dialog.
QCoro::Task<> AdminUsersScreen::setCommission(AdminUser user, bool exempt) {
    // The notice at the end needs the address after user has been moved away.
    const QString email = user.email;
    QCoro::Task<bool> asking =
        exempt ? uaAsk(window(), aut::kExemptTitle, tx(aut::kExemptText).arg(email), aut::kExemptConfirm, std::nullopt,
                       "admin-exempt")
               : uaAsk(window(), aut::kChargeTitle, tx(aut::kChargeText).arg(email), aut::kChargeConfirm, std::nullopt,
                       "admin-charge");
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    const AppContext ctx = _ctx;
    const QString id = user.id;
    std::function<QCoro::Task<>()> step = [ctx, id, exempt] { return adminExemptStep(ctx, id, exempt); };
    QCoro::Task<bool> acting = act(std::move(user), std::move(step));
    const bool done = co_await tiedTo(this, std::move(acting));
    // Nothing is said when act gives false: a refusal has had its own notice, and a user already
    // busy has an action running.
    if (done) snack(tx(exempt ? aut::kExemptDone : aut::kChargeDone).arg(email));
}

// Asks no question; an empty role takes the present one away, as the notice then says.
QCoro::Task<> AdminUsersScreen::setTeamRole(AdminUser user, std::optional<QString> role) {
    const AppContext ctx = _ctx;
    const QString id = user.id;
    const QString email = user.email;
    // act takes a step without a result, so the server's words come back through this shared box.
    // It is filled by the step and read after act has returned true.
    auto provisioning = std::make_shared<std::optional<QString>>();
    std::function<QCoro::Task<>()> step = [ctx, id, role, provisioning]() -> QCoro::Task<> {
        // The captures of a lambda live in the lambda object, not in the coroutine frame. The
        // coroutine therefore captures nothing and takes its values as parameters, which are
        // copied into its frame and last as long as it runs.
        return [](AppContext c, QString i, std::optional<QString> r,
                  std::shared_ptr<std::optional<QString>> out) -> QCoro::Task<> {
            QCoro::Task<std::optional<QString>> call = adminRoleStep(std::move(c), std::move(i), std::move(r));
            *out = co_await std::move(call);
        }(ctx, id, role, provisioning);
    };
    QCoro::Task<bool> acting = act(std::move(user), std::move(step));
    const bool done = co_await tiedTo(this, std::move(acting));
    if (done) snack(adminRoleNotice(email, role, *provisioning));
}

QCoro::Task<> AdminUsersScreen::deleteUser(AdminUser user) {
    // Worked out from the same copy of the user that the dialog gets, so the two agree even if the
    // list is reloaded while the dialog is open.
    const bool full = adminDeleteIsFull(user);
    QCoro::Task<AdminDeleteAnswer> asking = askAdminUserDelete(user, window());
    const AdminDeleteAnswer answer = co_await tiedTo(this, std::move(asking));
    if (!answer.yes) co_return;
    const AppContext ctx = _ctx;
    const QString id = user.id;
    const QString email = user.email;
    // For a full deletion the typed address goes to the server as typed, trimmed; the button has
    // already compared it without regard to case.
    const std::optional<QString> confirm = full ? std::optional<QString>(answer.typed) : std::nullopt;
    const bool force = answer.force;
    std::function<QCoro::Task<>()> step = [ctx, id, confirm, force] { return adminDeleteStep(ctx, id, confirm, force); };
    QCoro::Task<bool> acting = act(std::move(user), std::move(step));
    const bool done = co_await tiedTo(this, std::move(acting));
    if (!done) co_return;
    // act has reloaded the list by now. The notice appears when the id is gone from it; a user who
    // is still listed after the call is not announced as deleted.
    const bool listed = users() && std::any_of(users()->begin(), users()->end(), [&](const AdminUser& u) { return u.id == id; });
    if (!listed) snack(tx(aut::kDeleted).arg(email));
}

}  // namespace quandrel
