/*
 * Asks the user for the code or password that confirms an action and hands the answer to a waiting
 * coroutine. installActionConfirmDialogHook registers askThroughDialog, which has an
 * ActionConfirmDialog shown in a ModalSheet over the widget the provider names. The dialog reports
 * through its confirmed and cancelled signals, and the sheet finishes with the code or with a null
 * variant. While a resend runs, the _resending flag holds back both confirming and a second
 * resend.
 */
#include "widgets/action_confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/gateway_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "theme/app_theme.h"
#include "widgets/kit/plain_label.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace gt = gatewayTexts;

QLabel* plainLabel(const QString& text, QWidget* parent, bool muted = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);  // the server's words are shown as they are
    label->setWordWrap(true);
    // The look's secondary text, followed live.
    if (muted) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

}  // namespace

// The form is built once from the ask: the method decides the label, how the field takes input and
// whether there is a resend button. Later changes touch only the note and the enabled state of
// buttons.
ActionConfirmDialog::ActionConfirmDialog(ActionConfirmAsk ask, ActionConfirm::Resend onResend, QWidget* parent)
    : QWidget(parent), _ask(std::move(ask)), _onResend(std::move(onResend)) {
    setObjectName(QStringLiteral("action-confirm-dialog"));
    setMaximumWidth(kMaxWidth);
    // Any method other than "totp" and "password" counts as a code sent to the user, an unknown
    // one included. A totp code comes from the user's own authenticator, so there is nothing to
    // send again.
    const bool byCode = _ask.method != QLatin1String("totp") && _ask.method != QLatin1String("password");
    const bool byPassword = _ask.method == QLatin1String("password");

    auto* column = columnLayout(this, inset::dialog);
    auto* title = plainLabel(tx(gt::kConfirmTitle), this);
    title->setFont(AppTheme::textFont(textSize::title, QFont::Bold));
    column->addWidget(title);
    column->addWidget(plainLabel(_ask.message, this));
    if (byCode && _ask.sentTo) {
        auto* sentTo = plainLabel(tx(gt::kConfirmSentTo) + *_ask.sentTo + QStringLiteral("."), this, true);
        sentTo->setObjectName(QStringLiteral("action-confirm-sent-to"));
        column->addWidget(sentTo);
    }

    const Text& label = _ask.method == QLatin1String("totp") ? gt::kConfirmLabelTotp
                        : byPassword                         ? gt::kConfirmLabelPassword
                                                             : gt::kConfirmLabelCode;
    auto* fieldLabel = plainLabel(tx(label), this);
    fieldLabel->setObjectName(QStringLiteral("action-confirm-label"));
    column->addWidget(fieldLabel);
    _input = new QLineEdit(this);
    _input->setObjectName(QStringLiteral("action-confirm-code"));
    _input->setMinimumHeight(style::defaultField.height);
    _input->setFont(AppTheme::textFont(style::defaultField.inputSize));
    KitStyle::markField(_input);
    // The length limit is for codes only, since a password cut short would be wrong. The hints ask
    // an on-screen keyboard not to predict or store the password.
    if (byPassword) {
        _input->setEchoMode(QLineEdit::Password);
        _input->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    } else {
        _input->setMaxLength(kCodeLimit);
        _input->setInputMethodHints(byCode ? Qt::ImhDigitsOnly : Qt::ImhNoPredictiveText);
    }
    column->addWidget(_input);
    if (_ask.refusal) {
        // In the look's error role, followed through a switch of look.
        const AppTheme& t = AppTheme::current();
        // The qualified name means the kit's function, which takes a font and a colour role, not
        // the helper of the same name above.
        QLabel* error = quandrel::plainLabel(*_ask.refusal, t.bodyMedium, t.role(t.error), this);
        error->setObjectName(QStringLiteral("action-confirm-error"));
        column->addWidget(error);
    }
    _note = plainLabel(QString(), this, true);
    _note->setObjectName(QStringLiteral("action-confirm-note"));
    _note->hide();
    column->addWidget(_note);
    column->addWidget(plainLabel(tx(gt::kConfirmWarning), this, true));

    // Filled here but added to the column last, so the resend button, which goes straight into the
    // column, ends up above this row.
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    if (byCode) {
        // Exists only for sent codes. resend() uses the pointer unchecked, which holds because it
        // is started from this button's click alone.
        _resendButton = new KitButton(ButtonKind::text, gt::kConfirmResend, this);
        _resendButton->setObjectName(QStringLiteral("action-confirm-resend"));
        connect(_resendButton, &QPushButton::clicked, this, [this] {
            if (!_resending) launch(resend());
        });
        // On a line of its own: beside the two answers its text would be cut.
        column->addWidget(_resendButton, 0, Qt::AlignLeft);
    }
    auto* cancel = new KitButton(ButtonKind::text, gt::kConfirmCancel, this);
    cancel->setObjectName(QStringLiteral("action-confirm-cancel"));
    connect(cancel, &QPushButton::clicked, this, &ActionConfirmDialog::cancelled);
    actions->addWidget(cancel);
    _submit = new KitButton(ButtonKind::filled, gt::kConfirmSubmit, this);
    _submit->setObjectName(QStringLiteral("action-confirm-submit"));
    _submit->setDefault(true);
    connect(_submit, &QPushButton::clicked, this, &ActionConfirmDialog::confirm);
    actions->addWidget(_submit);
    column->addLayout(actions);

    // Enter in the field takes the same path as the button, so the checks in confirm() cover both.
    connect(_input, &QLineEdit::returnPressed, this, &ActionConfirmDialog::confirm);
    // Focus given to the dialog as a whole lands in the field too.
    setFocusProxy(_input);
    _input->setFocus();
}

void ActionConfirmDialog::confirm() {
    // One thing at a time: the answer to a resend may be the request's own.
    if (_resending) return;
    const QString code = _input->text().trimmed();
    // A blank answer is passed over silently: nothing is emitted and the dialog stays open.
    if (code.isEmpty()) return;
    Q_EMIT confirmed(code);
}

// An empty text hides the label, so it takes no room in the layout; the constructor starts it that
// way.
void ActionConfirmDialog::setNote(const QString& text) {
    _note->setText(text);
    _note->setVisible(!text.isEmpty());
}

QCoro::Task<> ActionConfirmDialog::resend() {
    // The dialog may be destroyed while the resend is awaited, so the guard is checked before any
    // member is touched again.
    QPointer<ActionConfirmDialog> guard(this);
    // Disabling the submit button does not stop Enter in the field, which is why confirm() checks
    // this flag itself.
    _resending = true;
    _resendButton->setEnabled(false);
    _submit->setEnabled(false);
    // The copy lives in the coroutine's frame and keeps the callable alive during the await even
    // if the dialog, and _onResend with it, is gone.
    ActionConfirm::Resend onResend = _onResend;
    ResendOutcome outcome = ResendOutcome::notYet;
    try {
        outcome = co_await onResend();
    } catch (...) {
        outcome = ResendOutcome::notYet;  // a failed resend reads like a refused one
    }
    if (!guard) co_return;
    _resending = false;
    _resendButton->setEnabled(true);
    _submit->setEnabled(true);
    // The server carried the action out: no code is wanted, the caller has its answer.
    if (outcome == ResendOutcome::settled) {
        // The sheet finishes with a null variant, so the caller of showActionConfirmDialog gets
        // none, just as after Cancel.
        Q_EMIT cancelled();
        co_return;
    }
    setNote(tx(outcome == ResendOutcome::sent ? gt::kConfirmResent : gt::kConfirmResendLater));
}

// Returns the trimmed code, or none when the sheet ends without one. The ask and the callback are
// taken by value and moved into the dialog, so the caller need not keep them alive while it waits.
QCoro::Task<std::optional<QString>> showActionConfirmDialog(ActionConfirmAsk ask, ActionConfirm::Resend onResend,
                                                            QWidget* over) {
    auto* dialog = new ActionConfirmDialog(std::move(ask), std::move(onResend));
    auto* sheet = new ModalSheet(dialog);
    sheet->setDismissible(false);
    // The sheet is the context object of both connections, so they end with it and the captured
    // pointer is not used after its destruction.
    QObject::connect(dialog, &ActionConfirmDialog::confirmed, sheet, [sheet](const QString& code) { sheet->finish(code); });
    QObject::connect(dialog, &ActionConfirmDialog::cancelled, sheet, [sheet] { sheet->finish(QVariant()); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    if (result.isNull()) co_return std::nullopt;
    const QString code = result.toString().trimmed();
    // confirm() already trims and drops blanks; the check here makes a returned code non-empty
    // whatever the sheet finished with.
    if (code.isEmpty()) co_return std::nullopt;
    co_return code;
}

namespace {
// Holds the provider for the life of the process, empty until the hook is installed. It returns a
// reference so that installActionConfirmDialogHook can assign through it.
std::function<QWidget*()>& overProvider() {
    static std::function<QWidget*()> over;
    return over;
}

QCoro::Task<std::optional<QString>> askThroughDialog(ActionConfirmAsk ask, ActionConfirm::Resend resend) {
    // The provider is asked at each request and not once at installation, so the dialog goes over
    // the widget that is right at that moment; without a provider it is null.
    QWidget* over = overProvider() ? overProvider()() : nullptr;
    co_return co_await showActionConfirmDialog(std::move(ask), std::move(resend), over);
}
}  // namespace

// The provider is stored before the hook is set, so the first request already finds it. It stays
// in a static, so whatever it captures must remain valid until another call replaces it.
void installActionConfirmDialogHook(std::function<QWidget*()> over) {
    overProvider() = std::move(over);
    ActionConfirm::setOnAsk(askThroughDialog);
}

}  // namespace quandrel
