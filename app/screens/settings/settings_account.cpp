/*
 * Runs the account actions of the settings page and the card that changes the password. Each
 * button launches a coroutine of SettingsAccountBlock. For a password change the block puts
 * PasswordChangeDialog in a modal sheet and waits for the sheet, while the dialog talks to the
 * server itself and reports through signals: busyChanged locks the sheet, and changed or cancelled
 * finishes it. Success is announced by the block once the sheet has closed, while errors stay
 * inside the dialog so the user can try again.
 */
#include "screens/settings/settings_account.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

namespace {
// How long the success notice stays: four seconds on its own, ten when the server sent a warning
// with it.
constexpr int kPasswordNoticeMs = 4000;
constexpr int kPasswordWarningNoticeMs = 10000;
}  // namespace

SettingsAccountBlock::SettingsAccountBlock(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("settings-account"));
    auto* column = flushColumn(this, space::sm);
    auto* password = new KitButton(ButtonKind::outlined, sett::changePassword);
    password->setIconName(QStringLiteral("lock"));
    password->setObjectName(QStringLiteral("settings-change-password"));
    // This caption is one string where its neighbours are a Text, so it fills both places of the
    // pair.
    auto* everywhere = new KitButton(ButtonKind::outlined, Text{sett::logoutAll, sett::logoutAll});
    everywhere->setIconName(QStringLiteral("devices"));
    everywhere->setObjectName(QStringLiteral("settings-logout-all"));
    auto* out = new KitButton(ButtonKind::outlined, sett::logout);
    out->setIconName(QStringLiteral("logout"));
    out->setObjectName(QStringLiteral("settings-logout"));
    for (KitButton* b : {password, everywhere, out}) column->addWidget(b, 0, Qt::AlignLeft);
    connect(password, &QPushButton::clicked, this, [this] { launch(changePassword()); });
    connect(everywhere, &QPushButton::clicked, this, [this] { launch(logoutEverywhere()); });
    connect(out, &QPushButton::clicked, this, [this] { launch(logout()); });
}

QCoro::Task<> SettingsAccountBlock::changePassword() {
    auto* dialog = new PasswordChangeDialog(_ctx);
    auto* sheet = new ModalSheet(dialog);
    // The sheet cannot be dismissed while the request runs. Otherwise the user could close it and
    // never learn whether the password had changed.
    connect(dialog, &PasswordChangeDialog::busyChanged, sheet, [sheet](bool busy) { sheet->setDismissible(!busy); });
    // The sheet's result is only a yes or no, so the warning travels beside it. It is shared
    // because both the slot and this coroutine hold it, and neither is sure to outlast the other.
    auto warning = std::make_shared<std::optional<QString>>();
    // The warning is stored before finish(), because finishing lets the waiting coroutine go on
    // and read it.
    connect(dialog, &PasswordChangeDialog::changed, sheet, [sheet, warning](std::optional<QString> w) {
        *warning = std::move(w);
        sheet->finish(true);
    });
    connect(dialog, &PasswordChangeDialog::cancelled, sheet, [sheet] { sheet->finish(false); });
    const QVariant done = co_await tiedTo(this, ModalSheet::present(sheet));
    // Only a valid true counts as a change. An answer without a value is treated like a cancel,
    // and both end without a notice.
    if (!done.isValid() || !done.toBool()) co_return;
    QString text = tx(sett::passwordChanged);
    if (*warning && !(*warning)->isEmpty()) text += u' ' + **warning;
    Notices::show(text, std::nullopt, *warning ? kPasswordWarningNoticeMs : kPasswordNoticeMs);
}

// Unlike logout(), this stays on the page: it asks, calls the server and reports either the
// refusal or the success text.
QCoro::Task<> SettingsAccountBlock::logoutEverywhere() {
    ConfirmAsk ask{QString::fromUtf8(sett::logoutAllTitle), QString::fromUtf8(sett::logoutAllText),
                   QString::fromUtf8(sett::logoutAllCancel), QString::fromUtf8(sett::logoutAllYes), std::nullopt,
                   QStringLiteral("logout-all-ask")};
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
    if (!yes) co_return;
    QCoro::Task<> leaving = _ctx.get<AuthController>().logoutAll();
    // A refusal is said instead; the session stays as it was.
    const std::optional<QString> refused = co_await refusalOf(this, std::move(leaving));
    Notices::show(refused.value_or(QString::fromUtf8(sett::logoutAllDone)));
}

// Signs out without asking. The return to the first page comes after the await, so it is not
// reached if signing out throws. The context's own navigator is preferred, then the root one, and
// with neither the page stays put.
QCoro::Task<> SettingsAccountBlock::logout() {
    co_await tiedTo(this, _ctx.get<AuthController>().logout());
    Navigator* nav = _ctx.navigator() ? _ctx.navigator() : Navigator::root();
    if (nav) nav->popToFirst();
}

// ---------------------------------------------------------------- the password dialog

PasswordChangeDialog::PasswordChangeDialog(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("password-dialog"));
    setMaximumWidth(style::sheet.maxWidth);
    const auto& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::m);
    column->addWidget(plainLabel(tx(sett::changePassword), t.titleMedium));
    _current = new TextField(sett::currentPassword, TextField::Kind::password);
    _current->setObjectName(QStringLiteral("password-current"));
    _next = new TextField(sett::newPassword, TextField::Kind::password);
    _next->setObjectName(QStringLiteral("password-new"));
    // Enter in the new password field saves just as the button does, which is why save() has its
    // own busy check.
    connect(_next, &TextField::submitted, this, [this] { launch(save()); });
    column->addWidget(_current);
    column->addWidget(_next);
    _error = plainLabel(QString(), t.bodySmall, t.error);
    _error->setObjectName(QStringLiteral("password-error"));
    // The text can be a message from the server, so it is shown literally and any markup in it is
    // not interpreted.
    _error->setTextFormat(Qt::PlainText);
    _error->setWordWrap(true);
    _error->hide();
    column->addWidget(_error);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _cancel = new KitButton(ButtonKind::text, sett::cancel);
    _cancel->setObjectName(QStringLiteral("password-cancel"));
    _save = new KitButton(ButtonKind::filled, sett::save);
    _save->setObjectName(QStringLiteral("password-save"));
    connect(_cancel, &QPushButton::clicked, this, [this] { Q_EMIT cancelled(); });
    connect(_save, &QPushButton::clicked, this, [this] { launch(save()); });
    actions->addWidget(_cancel);
    actions->addWidget(_save);
    column->addLayout(actions);
    // Giving the dialog focus puts the cursor in the current password field.
    setFocusProxy(_current->edit());
}

// The flag, both buttons and the sheet's lock change together here. Setting _busy directly would
// leave the sheet dismissible in the middle of a request.
void PasswordChangeDialog::setBusy(bool busy) {
    _busy = busy;
    _save->setBusy(busy);
    _cancel->setEnabled(!busy);
    Q_EMIT busyChanged(busy);
}

QCoro::Task<> PasswordChangeDialog::save() {
    if (_busy) co_return;
    setBusy(true);
    _error->hide();
    std::optional<QString> warning;
    try {
        // Sent exactly as typed: the server alone judges a password.
        auto call = _ctx.get<AuthController>().changePassword(_current->text(), _next->text());
        warning = co_await tiedTo(this, std::move(call));
    } catch (const ApiException& e) {
        // Unlocked before the error is shown, so the user can correct the fields and save again or
        // cancel.
        setBusy(false);
        // The one error code known here gets the app's own wording; other refusals show the
        // server's message.
        _error->setText(hasErrorCode(e, QStringLiteral("invalid_current_password")) ? tx(sett::wrongPassword)
                                                                                     : e.message());
        // The ink is taken from the theme current at this moment, which may differ from the one
        // the label was built with.
        inkLabel(_error, AppTheme::current().error);
        _error->show();
        co_return;
    }
    // Busy is left set on success: the listener closes the sheet, and until then a second Enter
    // cannot send the change again.
    Q_EMIT changed(warning);
}

}  // namespace quandrel
