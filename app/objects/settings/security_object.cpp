/*
 * Runs the account security panel: confirming the e-mail, setting up, replacing or turning off the
 * authenticator, and renewing recovery codes. Steps that call the server go through run(), which
 * lets one work at a time, clears the old message, shows a failure and redraws. Steps that use
 * typed codes also pass through clearingAfter(), which empties chosen fields however the call
 * ends. The user's state comes from the session's AuthController, while the pending key, the codes
 * to show and the message live in the panel. render() derives the whole view from these, and a
 * pending key address switches it to the setup view.
 */
#include "objects/settings/security_object.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "l10n/security_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "shell/core/object_panels.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "utils/authenticator_address.h"
#include "utils/key_groups.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace sect = securityObjectTexts;
using sect::secw;

// Each key names a field both in _keep and in its own spec, so field(), typed() and clear() reach
// the same widget across redraws.
const QString kSecEmailCode = QStringLiteral("security-email-code");
const QString kSecPassword = QStringLiteral("security-password");
const QString kSecCurrentCode = QStringLiteral("security-current-code");
const QString kSecNewCode = QStringLiteral("security-new-code");

struct SecurityUser final {
    QString email;
    bool emailVerified = false;
    bool twoFactor = false;
};

// Takes a copy of what render() needs. Without a state scope or a signed-in user the defaults
// stand: empty e-mail, not verified, second factor off.
SecurityUser securityUser() {
    StateScope* scope = StateScope::installed();
    if (!scope) return {};
    const std::optional<AppUser>& user = scope->get<AuthController>().state().user;
    if (!user) return {};
    return {user->email, user->emailVerified, user->twoFactorEnabled};
}

// Puts the server's updated user into the session, from which securityUser() reads on the next
// redraw.
void replaceSessionUser(const AppUser& user) {
    if (StateScope* scope = StateScope::installed()) scope->get<AuthController>().replaceUser(user);
}

QWidget* recoveryCodesPanel(const QStringList& codes, std::function<void()> onSaved) {
    const ObjectPieceStyle& pieces = style::objectPiece;
    QLabel* list = plainLabel(codes.join(QLatin1Char('\n')), monoStyle(AppTheme::figureFont(pieces.body.other)),
                              QColor::fromRgba(objtone::light));
    list->setObjectName(QStringLiteral("security-codes"));
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QWidget* panel = objTinted(objtone::warning, 0.08, {});
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    // The copy action gets a guarded pointer, which turns null if the panel is deleted by a
    // redraw.
    QPointer<QWidget> context(panel);
    // One code to a line, the same text as in the label, so the copied list matches the one shown.
    const QString joined = codes.join(QLatin1Char('\n'));
    column->addWidget(objHeading(secw(sect::kCodesHeading)));
    column->addWidget(objNote(secw(sect::kCodesNote), objtone::warning, QStringLiteral("info")));
    column->addWidget(list);
    column->addWidget(objButtons(
        {new ObjButton(ObjButtonSpec{secw(sect::kCopyAll), QStringLiteral("content_copy"),
                                     [context, joined] { copySecretAndSay(context, joined, secw(sect::kCodesCopied)); }, false,
                                     false, false, std::nullopt, QStringLiteral("security-codes-copy")}),
         new ObjButton(ObjButtonSpec{secw(sect::kCodesSaved), QStringLiteral("check"), std::move(onSaved), true, false,
                                     false, std::nullopt, QStringLiteral("security-recovery-saved")})}));
    panel->setObjectName(QStringLiteral("security-recovery-codes"));
    return panel;
}

}  // namespace

SecurityObject::SecurityObject(QWidget* parent)
    : FramedPanel(QStringLiteral("security-object"), parent), _codesLeft(this, objectRead<qint64>([](ApiClient& c) { return c.recoveryCodesLeft(); })) {
    // The view depends on the session user, so a change made elsewhere in the session must redraw
    // it as well.
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<AuthController>(), &Holder::changed, this, [this] { render(); });
    // A failed count leaves the row without it.
    _codesLeft.onLanded = [this] { render(); };
    _codesLeft.onSettled = [this] { Q_EMIT settled(); };
    // Draws first without the count; onLanded redraws the second factor's row once the count has
    // arrived.
    render();
    // Only the second factor has recovery codes to count.
    if (securityUser().twoFactor) launch(_codesLeft.read());
}

SecurityObject::~SecurityObject() {
    // The typed password and codes and the unconfirmed key go with the panel.
    for (const QString& key : {kSecEmailCode, kSecPassword, kSecCurrentCode, kSecNewCode}) clear(key);
    dropSetup();
}

// Builds the field on first use and afterwards returns the same widget, so typed text survives the
// frame's rebuilds. The last branch serves the new authenticator code and would also take a key
// not named above it.
ObjField* SecurityObject::field(const QString& key) const {
    return static_cast<ObjField*>(_keep->widget(key, [key]() -> QWidget* {
        ObjFieldSpec spec;
        spec.fieldKey = key;
        if (key == kSecEmailCode) {
            spec.label = secw(sect::kEmailCodeField);
            spec.numeric = true;
        } else if (key == kSecPassword) {
            spec.label = secw(sect::kPasswordField);
            spec.secret = true;
        } else if (key == kSecCurrentCode) {
            spec.label = secw(sect::kCurrentCodeField);
            spec.help = secw(sect::kCurrentCodeWhy);
            spec.numeric = true;
            spec.maxLength = 6;
        } else {
            spec.label = secw(sect::kNewCodeField);
            spec.hint = secw(sect::kNewCodeHint);
            spec.numeric = true;
            spec.maxLength = 6;
        }
        return new ObjField(spec);
    }));
}

// Goes through field(), so reading a field that has not been shown builds it and gives an empty
// text instead of failing. beginSetupWork() relies on this for the current code when the second
// factor is off.
QString SecurityObject::typed(const QString& key) const { return field(key)->text(); }

void SecurityObject::clear(const QString& key) {
    if (QWidget* w = _keep->find(key)) static_cast<ObjField*>(w)->setText(QString());
}

// The key and its address are dropped together; an empty address is what takes render() out of the
// setup view.
void SecurityObject::dropSetup() {
    _newKey.reset();
    _keyAddress.reset();
}

// The common frame of a step. A step asked for while another runs is dropped without a message or
// a signal. The action is taken by value and kept in this coroutine until the end, because a
// lambda that is itself a coroutine reads its captures from the lambda object, which must outlive
// it.
QCoro::Task<> SecurityObject::run(std::function<QCoro::Task<>()> action) {
    if (_busy) co_return;
    _busy = true;
    _error.reset();
    _note.reset();
    // Redraws before the action starts, so the buttons and fields are already disabled while it
    // waits.
    render();
    QCoro::Task<> acting = action();
    // The action may have set the line itself; only a failure replaces it.
    if (auto failure = co_await failureTextOf(this, std::move(acting))) _error = std::move(failure);
    _busy = false;
    render();
    // Emitted after failures and refused input too, so it means that the step has ended and the
    // view is up to date.
    Q_EMIT settled();
}

// Takes the failure as a value first, so that the fields are cleared before it is thrown again for
// run() to show. Both arguments are held by value because they are needed across the wait.
QCoro::Task<> SecurityObject::clearingAfter(QStringList fields, std::function<QCoro::Task<>()> work) {
    QCoro::Task<> working = work();
    const std::exception_ptr failure = (co_await failureOf(this, std::move(working))).error;
    // The typed codes go whether the call worked or not.
    for (const QString& key : fields) clear(key);
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> SecurityObject::sendEmailCode() {
    std::function<QCoro::Task<>()> act = [this]() -> QCoro::Task<> {
        QCoro::Task<> sending = objectClient()->sendEmailVerification();
        // Waiting through the tie to this panel comes before the note is set, since the user may
        // close the panel during the call.
        co_await tiedTo(this, std::move(sending));
        _note = secw(sect::kEmailCodeSent);
    };
    co_await run(std::move(act));
}

QCoro::Task<> SecurityObject::confirmEmail() {
    std::function<QCoro::Task<>()> act = [this] { return confirmEmailWork(); };
    co_await run(std::move(act));
}

QCoro::Task<> SecurityObject::confirmEmailWork() {
    const QString code = typed(kSecEmailCode).trimmed();
    // Missing input returns normally with _error set. run() sees no failure and so leaves this
    // text in place; no call is made.
    if (code.isEmpty()) {
        _error = secw(sect::kEmailCodeMissing);
        co_return;
    }
    std::function<QCoro::Task<>()> work = [this, code]() -> QCoro::Task<> {
        // The code goes out trimmed: " 4821 " typed is sent as "4821".
        QCoro::Task<AppUser> confirming = objectClient()->confirmEmail(code);
        const AppUser user = co_await tiedTo(this, std::move(confirming));
        // With the verified user in the session, the next redraw shows the confirmed row in place
        // of the code field and its buttons.
        replaceSessionUser(user);
        _note = secw(sect::kEmailConfirmed);
    };
    QCoro::Task<> clearing = clearingAfter({kSecEmailCode}, std::move(work));
    co_await std::move(clearing);
}

QCoro::Task<> SecurityObject::beginSetup(bool replacing) {
    std::function<QCoro::Task<>()> act = [this, replacing] { return beginSetupWork(replacing); };
    co_await run(std::move(act));
}

// Asks the server for a new key. The second factor is not switched here: the key stays pending in
// the panel until enable() sends a code for it.
QCoro::Task<> SecurityObject::beginSetupWork(bool replacing) {
    // The password is taken exactly as typed, since blanks may belong to it; only the codes are
    // trimmed.
    const QString password = typed(kSecPassword);
    const QString current = typed(kSecCurrentCode).trimmed();
    if (password.isEmpty()) {
        _error = secw(sect::kPasswordMissing);
        co_return;
    }
    // Only a replacement has a current authenticator to prove, so a first setup asks for the
    // password alone.
    if (replacing && current.isEmpty()) {
        _error = secw(sect::kCurrentCodeMissing);
        co_return;
    }
    std::function<QCoro::Task<>()> work = [this, replacing, current, password]() -> QCoro::Task<> {
        std::optional<QString> code;
        if (replacing) code = current;
        QCoro::Task<TotpSetup> asking = objectClient()->totpSetup(std::move(code), password);
        const TotpSetup setup = co_await tiedTo(this, std::move(asking));
        // Both parts are set with no wait between them. The redraw at the end of run() then finds
        // the address and shows the setup view.
        _newKey = setup.secret;
        _keyAddress = setup.uri;
    };
    // Only the current code is cleared. The password must stay in its field, because enableWork()
    // sends it a second time with the new code.
    QCoro::Task<> clearing = clearingAfter({kSecCurrentCode}, std::move(work));
    co_await std::move(clearing);
}

QCoro::Task<> SecurityObject::enable() {
    std::function<QCoro::Task<>()> act = [this] { return enableWork(); };
    co_await run(std::move(act));
}

// Confirms the pending key with a code from the new authenticator, both for a first setup and for
// a replacement.
QCoro::Task<> SecurityObject::enableWork() {
    const QString code = typed(kSecNewCode).trimmed();
    if (code.isEmpty()) {
        _error = secw(sect::kNewCodeMissing);
        co_return;
    }
    std::function<QCoro::Task<>()> work = [this, code]() -> QCoro::Task<> {
        // The password field is not drawn during setup, but _keep still holds the one typed for
        // beginSetupWork().
        QCoro::Task<TotpEnabled> enabling = objectClient()->totpEnable(code, typed(kSecPassword));
        const TotpEnabled done = co_await tiedTo(this, std::move(enabling));
        replaceSessionUser(done.user);
        // Reached only on success. After a wrong code the password and the pending key remain, so
        // the user can type another code without starting over.
        clear(kSecPassword);
        dropSetup();
        _shownCodes = done.recoveryCodes;
        // The new list gives the count directly, so it need not be read again: a list of 8 codes
        // makes the row say 8 left.
        _codesLeft.setValue(done.recoveryCodes.size());
        _note = secw(sect::kEnabled);
    };
    // The new code is cleared after success and failure alike, so a second try starts from an
    // empty field.
    QCoro::Task<> clearing = clearingAfter({kSecNewCode}, std::move(work));
    co_await std::move(clearing);
}

// Forgets the pending key on this side only and makes no call. Dropping the address brings back
// the password view.
void SecurityObject::cancelSetup() {
    clear(kSecNewCode);
    clear(kSecPassword);
    dropSetup();
    render();
}

QCoro::Task<> SecurityObject::renewCodes() {
    std::function<QCoro::Task<>()> act = [this] { return renewCodesWork(); };
    co_await run(std::move(act));
}

QCoro::Task<> SecurityObject::renewCodesWork() {
    const QString password = typed(kSecPassword);
    const QString current = typed(kSecCurrentCode).trimmed();
    // Both are required here, and one message covers either being absent.
    if (password.isEmpty() || current.isEmpty()) {
        _error = secw(sect::kRenewMissing);
        co_return;
    }
    std::function<QCoro::Task<>()> work = [this, current, password]() -> QCoro::Task<> {
        QCoro::Task<QStringList> renewing = objectClient()->renewRecoveryCodes(current, password);
        const QStringList codes = co_await tiedTo(this, std::move(renewing));
        // The codes are kept in the panel until the user presses the button saying they are saved,
        // so later redraws show them again.
        _shownCodes = codes;
        _codesLeft.setValue(codes.size());
    };
    // Unlike the start of a setup, nothing after this needs the password, so it goes together with
    // the code.
    QCoro::Task<> clearing = clearingAfter({kSecPassword, kSecCurrentCode}, std::move(work));
    co_await std::move(clearing);
}

// Checks and asks before entering run(), so _busy stays false while the question is open. run()
// tests it again, which stops this step if another one started meanwhile.
QCoro::Task<> SecurityObject::disable() {
    if (_busy) co_return;
    if (typed(kSecPassword).isEmpty()) {
        // This refusal happens outside run(), so it has to remove the old note, redraw and signal
        // by itself.
        _note.reset();
        _error = secw(sect::kDisablePasswordMissing);
        render();
        Q_EMIT settled();
        co_return;
    }
    QCoro::Task<bool> asking = objConfirm(this, secw(sect::kDisableText), secw(sect::kDisableTitle), secw(sect::kDisableConfirm), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    // A refusal changes nothing, and the typed password stays; the signal still tells that the
    // step has ended.
    if (!yes) {
        Q_EMIT settled();
        co_return;
    }
    std::function<QCoro::Task<>()> act = [this] { return disableWork(); };
    co_await run(std::move(act));
}

QCoro::Task<> SecurityObject::disableWork() {
    std::function<QCoro::Task<>()> work = [this]() -> QCoro::Task<> {
        // The password is read from the field after the question was answered, so it is the text
        // present at that moment that is sent.
        QCoro::Task<AppUser> disabling = objectClient()->totpDisable(typed(kSecPassword));
        const AppUser user = co_await tiedTo(this, std::move(disabling));
        replaceSessionUser(user);
        // Removes the count rather than setting it to zero: render() adds the count whenever there
        // is a value, and 0 would be shown as a number left.
        _codesLeft.setValue(std::nullopt);
        _note = secw(sect::kDisabled);
    };
    QCoro::Task<> clearing = clearingAfter({kSecPassword, kSecCurrentCode}, std::move(work));
    co_await std::move(clearing);
}

void SecurityObject::openInAuthenticator() {
    // Both parts are needed to build the link, and both are absent outside a setup.
    if (!_keyAddress || !_newKey) return;
    const std::optional<QUrl> address = authenticatorAddress(*_keyAddress, *_newKey);
    // An address that cannot be formed opens nothing and says so; the setup view still offers the
    // key for copying by hand.
    if (!address) {
        objSay(this, secw(sect::kAddressUnclear));
        return;
    }
    if (!SystemBrowser::open(*address)) objSay(this, secw(sect::kAppNotOpened));
}

void SecurityObject::render() {
    const SecurityUser user = securityUser();
    const bool busy = _busy;
    const bool settingUp = _keyAddress.has_value();
    // Turns a step into a button callback tied to this panel. It takes a member pointer, so only
    // steps without arguments fit; beginSetup() has its own helper because of its flag.
    const auto later = [this](QCoro::Task<> (SecurityObject::*step)()) {
        return tiedTo(this, [this, step] { launch((this->*step)()); });
    };
    const auto setupLater = [this](bool replacing) {
        return tiedTo(this, [this, replacing] { launch(beginSetup(replacing)); });
    };
    // Gives an empty callback while a step runs, which is how the buttons wrapped in it lose their
    // action until the closing redraw.
    const auto idle = [busy](std::function<void()> run) { return busy ? std::function<void()>() : run; };

    DeskObject o;
    o.kind = QStringLiteral("security");
    o.subtitle = secw(sect::kSubtitle);

    // E-mail.
    if (user.emailVerified) {
        const QString email = user.email;
        o.sections.append([email] {
            ObjRowSpec row;
            row.key = QStringLiteral("security-email");
            row.title = secw(sect::kEmailConfirmed);
            row.dot = objtone::positive;
            row.text = email;
            return new ObjRow(row, nullptr);
        });
    } else {
        ObjField* code = field(kSecEmailCode);
        code->setEnabled(!busy);
        // The field is the same widget on every redraw, so the handler from the last one must go
        // first. Otherwise connections would pile up: after five redraws one submit would call
        // five handlers.
        code->disconnect(this);
        connect(code, &ObjField::submitted, this, [this] {
            if (!_busy) launch(confirmEmail());
        });
        const std::function<void()> send = idle(later(&SecurityObject::sendEmailCode));
        const std::function<void()> confirm = idle(later(&SecurityObject::confirmEmail));
        o.sections.append([code, send, confirm] {
            ObjRowSpec row;
            row.key = QStringLiteral("security-email");
            row.title = secw(sect::kEmailNotConfirmed);
            row.dot = objtone::warning;
            row.text = secw(sect::kEmailWhy);
            QWidget* buttons = objButtons(
                {new ObjButton(ObjButtonSpec{secw(sect::kEmailSend), QStringLiteral("send"), send, false, false, false,
                                             std::nullopt, QStringLiteral("security-email-send")}),
                 new ObjButton(ObjButtonSpec{secw(sect::kEmailConfirm), QStringLiteral("check"), confirm, true, false,
                                             false, std::nullopt, QStringLiteral("security-email-confirm")})});
            return objGroup(std::nullopt, std::nullopt, {new ObjRow(row, nullptr), code, buttons});
        });
    }

    // The second factor.
    {
        ObjRowSpec row;
        row.key = QStringLiteral("security-2fa");
        if (user.twoFactor) {
            row.title = secw(sect::kTwoFactorOn);
            row.dot = objtone::positive;
            QString text = secw(sect::kTwoFactorOnText);
            if (const std::optional<qint64>& left = _codesLeft.value())
                text += secw(sect::kCodesLeftBefore) + QString::number(*left) + secw(sect::kCodesLeftAfter);
            row.text = text;
        } else {
            row.title = secw(sect::kTwoFactorOff);
            row.dot = objtone::warning;
            row.text = secw(sect::kTwoFactorOffText);
        }
        o.sections.append([row] { return new ObjRow(row, nullptr); });
    }

    if (settingUp) {
        // Copied into the section's builder, so the label and the copy button keep working from
        // the same key.
        const QString key = _newKey.value_or(QString());
        ObjField* code = field(kSecNewCode);
        code->setEnabled(!busy);
        // Same kept widget as with the e-mail code, so the previous handler is removed before a
        // new one is connected.
        code->disconnect(this);
        connect(code, &ObjField::submitted, this, [this] {
            if (!_busy) launch(enable());
        });
        o.sections.append([this, key, code] {
            const ObjectPieceStyle& pieces = style::objectPiece;
            // The grouped form is for reading only; the copy button hands over the key ungrouped,
            // as the server gave it.
            QLabel* shown = plainLabel(grouped(key), monoStyle(AppTheme::figureFont(pieces.value.other)),
                                       QColor::fromRgba(objtone::light));
            shown->setObjectName(QStringLiteral("security-secret"));
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
            auto* copy = new HeadMarkLite(QStringLiteral("content_copy"), secw(sect::kCopyKey),
                                          [this, key] { copySecretAndSay(this, key, secw(sect::kKeyCopied)); });
            copy->setObjectName(QStringLiteral("security-secret-copy"));
            auto* keyLine = new QWidget;
            auto* line = flushRow(keyLine);
            line->addWidget(shown, 1);
            line->addWidget(copy);
            auto* open = new ObjButton(ObjButtonSpec{secw(sect::kOpenInApp), QStringLiteral("open_in_new"),
                                                     [this] { openInAuthenticator(); },
                                                     false, false, false, std::nullopt,
                                                     QStringLiteral("security-open-app")});
            return objGroup(secw(sect::kNewAuthenticator), std::nullopt,
                            {objNote(secw(sect::kNewAuthenticatorNote)), objButtons({open}), keyLine, code});
        });
    } else {
        ObjField* password = field(kSecPassword);
        password->setEnabled(!busy);
        // Set anew on each redraw because the field is kept while the user's state changes: the
        // explanation belongs to a first setup and goes once the second factor is on.
        password->setHelp(user.twoFactor ? std::nullopt : std::optional<QString>(secw(sect::kPasswordWhy)));
        // Stays null while the second factor is off, and the builder then leaves the field out.
        ObjField* current = user.twoFactor ? field(kSecCurrentCode) : nullptr;
        if (current) current->setEnabled(!busy);
        o.sections.append([password, current] {
            QList<QWidget*> children{password};
            if (current) children << current;
            return objGroup(std::nullopt, std::nullopt, children);
        });
    }

    // Does not depend on the view above, so codes not yet marked as saved stay visible even if a
    // replacement is begun.
    if (_shownCodes) {
        const QStringList codes = *_shownCodes;
        o.sections.append([this, codes] {
            return recoveryCodesPanel(codes, [this] {
                _shownCodes.reset();
                render();
            });
        });
    }

    // One message at most: an error hides a note that is set at the same time.
    if (_error) {
        const QString text = *_error;
        o.sections.append([text] { return objNote(text, objtone::softRed, QStringLiteral("error"), QStringLiteral("security-error")); });
    } else if (_note) {
        const QString text = *_note;
        o.sections.append([text] { return objNote(text, objtone::positive, QStringLiteral("check_circle"), QStringLiteral("security-note")); });
    }

    // Setup is tested before the second factor because a replacement has both: the old
    // authenticator is still on while the new key waits for its code.
    if (settingUp) {
        o.primary = ObjAct{secw(busy ? sect::kChecking : sect::kConfirmCode), QStringLiteral("check"),
                           idle(later(&SecurityObject::enable)), false, QStringLiteral("security-enable"), {}};
        o.more = {ObjAct{secw(sect::kNotNow), QStringLiteral("close"),
                         tiedTo(this, [this] { cancelSetup(); }),
                         false, QStringLiteral("security-cancel"), {}}};
    } else if (user.twoFactor) {
        o.primary = ObjAct{secw(sect::kReplace), QStringLiteral("phonelink_lock"), idle(setupLater(true)), false,
                           QStringLiteral("security-replace"), {}};
        o.more = {ObjAct{secw(sect::kRenew), QStringLiteral("key"), idle(later(&SecurityObject::renewCodes)), false,
                         QStringLiteral("security-renew"), secw(sect::kRenewHint)},
                  ObjAct{secw(sect::kDisable), QStringLiteral("no_encryption"), idle(later(&SecurityObject::disable)), true,
                         QStringLiteral("security-disable"), secw(sect::kDisableHint)}};
    } else {
        o.primary = ObjAct{secw(sect::kSetup), QStringLiteral("lock"), idle(setupLater(false)), false,
                           QStringLiteral("security-setup"), {}};
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(security, "security", [](const ObjectPanelAsk&) -> QWidget* { return new SecurityObject; });

}  // namespace quandrel
