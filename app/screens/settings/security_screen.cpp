/*
 * Runs the e-mail confirmation, the second factor and its recovery codes on one page, where
 * showState() decides which boxes are visible. Each server action goes through begin(), one
 * awaited call and end(), so a shared _busy flag lets one run at a time and disables the buttons
 * in _actions. The signed-in user in AuthController says what is on; _setupUri, _setupSecret and
 * _freshCodes hold the steps in between. Setup goes from beginSetup(), which stores the key, to
 * enable(), which trades it for fresh recovery codes. Those codes stay on the page until the user
 * says they are saved.
 */
#include "screens/settings/security_screen.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"
#include "screens/settings/settings_pieces.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "utils/authenticator_address.h"
#include "utils/key_groups.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "state/secret_clipboard.h"
#include "platform/look_change.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

namespace {
// In pixels, the widest the column of settings grows.
constexpr int kSecurityReadableWidth = 760;
// In milliseconds, so the notice about copied codes is asked to stay for four seconds.
constexpr int kCodesCopiedMs = 4000;
constexpr int kTotpDigits = 6;

// Builds a group that showState() can show or hide as one widget. The caller's column pointer is
// overwritten with the new layout; the margins are zero so the contents line up with those outside
// the box.
QWidget* securityBox(QVBoxLayout*& column) {
    auto* box = new QWidget;
    column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::sm);
    return box;
}

QLabel* securityText(const QString& text, const char* name = nullptr) {
    QLabel* l = plainLabel(text, AppTheme::current().bodyMedium);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}
}  // namespace

SecurityScreen::SecurityScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _codesLeft(this) {
    redrawOnLookChange(this, [this] { showState(); });
    setObjectName(QStringLiteral("SecurityScreen"));
    auto* outer = flushColumn(this, 0);
    outer->addWidget(new AppBar(sett::protectionTitle));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* col = columnLayout(body, inset::page, space::m);
    // Wires a button that talks to the server and enters it in _actions, which is what gets it
    // disabled during a request. A new server button made without this helper would stay
    // clickable, though begin() would still turn its action away. The open, copy and saved buttons
    // work locally and are left out.
    const auto action = [this](KitButton* b, const char* name, auto run) {
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, run);
        _actions.push_back(b);
        return b;
    };

    // E-mail.
    col->addWidget(SettingsBlock::heading(sett::secEmailHeading));
    QVBoxLayout* email = nullptr;
    _emailOpen = securityBox(email);
    email->addWidget(SettingsBlock::note(sett::secEmailWhy));
    email->addWidget(action(new KitButton(ButtonKind::outlined, sett::secSendCode), "security-email-send",
                            [this] { launch(sendEmailCode()); }),
                     0, Qt::AlignLeft);
    auto* emailRow = new QHBoxLayout;
    _emailCode = new TextField(sett::secSixDigits, TextField::Kind::digits);
    _emailCode->setObjectName(QStringLiteral("security-email-code"));
    emailRow->addWidget(_emailCode, 1);
    emailRow->addWidget(action(new KitButton(ButtonKind::filled, sett::secConfirm), "security-email-confirm",
                               [this] { launch(confirmEmail()); }),
                        0, Qt::AlignBottom);
    email->addLayout(emailRow);
    col->addWidget(_emailOpen);
    _emailDone = new StatusLine;
    _emailDone->setObjectName(QStringLiteral("security-email-done"));
    col->addWidget(_emailDone);
    col->addSpacing(space::lx);

    // The second factor.
    col->addWidget(SettingsBlock::heading(sett::protectionTitle));
    _state = securityText(QString(), "security-state");
    col->addWidget(_state);
    QVBoxLayout* pw = nullptr;
    _passwordBox = securityBox(pw);
    pw->addWidget(SettingsBlock::note(sett::secNote));
    _password = new TextField(sett::tgPassword, TextField::Kind::password);
    _password->setObjectName(QStringLiteral("security-password"));
    pw->addWidget(_password);
    col->addWidget(_passwordBox);

    QVBoxLayout* on = nullptr;
    _onBox = securityBox(on);
    _currentCode = new TextField(sett::secCurrentCode, TextField::Kind::digits);
    _currentCode->setObjectName(QStringLiteral("security-current-code"));
    // Cuts typed or pasted text at six characters, the length of a code from the authenticator.
    _currentCode->edit()->setMaxLength(kTotpDigits);
    on->addWidget(_currentCode);
    auto* onRow = flushRow(nullptr, space::s);
    onRow->addWidget(action(new KitButton(ButtonKind::outlined, sett::secDisable), "security-disable",
                            [this] { launch(disable()); }));
    // True marks a replacement, which may carry the current code; the setup button below passes
    // false and sends none.
    onRow->addWidget(action(new KitButton(ButtonKind::filled, sett::secReplace), "security-replace",
                            [this] { launch(beginSetup(true)); }));
    onRow->addStretch(1);
    on->addLayout(onRow);
    col->addWidget(_onBox);

    QVBoxLayout* off = nullptr;
    _offBox = securityBox(off);
    off->addWidget(action(new KitButton(ButtonKind::filled, sett::secSetup), "security-setup",
                          [this] { launch(beginSetup(false)); }),
                   0, Qt::AlignLeft);
    col->addWidget(_offBox);

    QVBoxLayout* setup = nullptr;
    _setupBox = securityBox(setup);
    setup->addWidget(securityText(tx(sett::secScan)));
    auto* open = new KitButton(ButtonKind::outlined, sett::secOpen);
    open->setObjectName(QStringLiteral("security-open"));
    open->setIconName(QStringLiteral("open_in_new"));
    connect(open, &QPushButton::clicked, this, &SecurityScreen::openInAuthenticator);
    setup->addWidget(open, 0, Qt::AlignLeft);
    setup->addWidget(SettingsBlock::note(sett::secByHand));
    auto* keyRow = new QHBoxLayout;
    _key = plainLabel(QString(), AppTheme::figureFont(textSize::large), AppTheme::current().text);
    _key->setObjectName(QStringLiteral("security-key"));
    // Left to guess the format, QLabel could read a server string as markup; plain text shows it
    // character for character. The recovery codes are set up the same way.
    _key->setTextFormat(Qt::PlainText);
    _key->setWordWrap(true);
    _key->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* copy = new IconButton(QStringLiteral("content_copy"), sett::secCopied);
    copy->setToolTip(tx(sett::copy));
    copy->setObjectName(QStringLiteral("security-key-copy"));
    connect(copy, &QToolButton::clicked, this, &SecurityScreen::copyKey);
    keyRow->addWidget(_key, 1);
    keyRow->addWidget(copy);
    setup->addLayout(keyRow);
    auto* newRow = new QHBoxLayout;
    _newCode = new TextField(sett::secSixDigits, TextField::Kind::digits);
    _newCode->setObjectName(QStringLiteral("security-new-code"));
    newRow->addWidget(_newCode, 1);
    newRow->addWidget(action(new KitButton(ButtonKind::filled, sett::secConfirm), "security-setup-confirm",
                             [this] { launch(enable()); }),
                      0, Qt::AlignBottom);
    setup->addLayout(newRow);
    col->addWidget(_setupBox);
    col->addSpacing(space::lx);

    // Recovery codes: the fresh ones until the user says they are saved, else how many are left.
    _codesCard = new TintCard(objtone::accent, 0.1);
    _codesCard->setObjectName(QStringLiteral("security-recovery-codes"));
    auto* card = columnLayout(_codesCard, inset::panel, space::sm);
    card->addWidget(securityText(QString::fromUtf8(sett::secCodesHeading)));
    card->addWidget(securityText(QString::fromUtf8(sett::secCodesSaveNow)));
    _codes = plainLabel(QString(), AppTheme::figureFont(textSize::regular), AppTheme::current().text);
    _codes->setObjectName(QStringLiteral("security-codes"));
    _codes->setTextFormat(Qt::PlainText);
    _codes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    card->addWidget(_codes);
    auto* cardRow = new QHBoxLayout;
    auto* copyAll = new KitButton(ButtonKind::outlined, Text{sett::secCodesCopyAll, sett::secCodesCopyAll});
    copyAll->setIconName(QStringLiteral("content_copy"));
    copyAll->setObjectName(QStringLiteral("security-codes-copy"));
    connect(copyAll, &QPushButton::clicked, this, &SecurityScreen::copyCodes);
    auto* saved = new KitButton(ButtonKind::filled, Text{sett::secCodesSaved, sett::secCodesSaved});
    saved->setObjectName(QStringLiteral("security-recovery-saved"));
    // Dropping the fresh codes is what ends their display: the redraw hides the card and, with the
    // factor on and no setup running, brings back the box with the remaining count.
    connect(saved, &QPushButton::clicked, this, [this] {
        _freshCodes.reset();
        showState();
    });
    cardRow->addWidget(copyAll);
    cardRow->addWidget(saved);
    cardRow->addStretch(1);
    card->addLayout(cardRow);
    col->addWidget(_codesCard);

    QVBoxLayout* recovery = nullptr;
    _recoveryBox = securityBox(recovery);
    recovery->addWidget(SettingsBlock::heading(Text{sett::secCodesHeading, sett::secCodesHeading}));
    _codesLine = securityText(QString(), "security-codes-left");
    recovery->addWidget(_codesLine);
    recovery->addWidget(action(new KitButton(ButtonKind::outlined, Text{sett::secCodesRenew, sett::secCodesRenew}),
                               "security-recovery-renew", [this] { launch(renewCodes()); }),
                        0, Qt::AlignLeft);
    col->addWidget(_recoveryBox);

    _messageLine = securityText(QString(), "security-message");
    col->addWidget(_messageLine);
    col->addStretch(1);
    // A readable column, centred in a wide window.
    body->setMaximumWidth(kSecurityReadableWidth);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // The user can also change outside this page, and the e-mail and factor boxes depend on it.
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &SecurityScreen::showState);
    _codesLeft.setSource(clientRead<qint64>(_ctx, [](ApiClient& c) { return c.recoveryCodesLeft(); }));
    _codesLeft.onAnswer = [this] { showState(); };
    showState();
    // After the first frame: the count is a detail the page can draw without.
    QTimer::singleShot(0, this, [this] { launch(loadRecoveryLeft()); });
}

// Sets the whole page from state on each call, so it can run at any time and in any order with the
// others. With the factor on and nothing in progress, the password, current code and recovery
// boxes show. Once beginSetup() has stored an address, only the setup box of the second factor is
// left, and enable() brings the others back.
void SecurityScreen::showState() {
    const auto& t = AppTheme::current();
    const auto& user = _ctx.get<AuthController>().state().user;
    // With no user signed in both flags are false, so the page shows the e-mail as unconfirmed and
    // the factor as off.
    const bool emailVerified = user && user->emailVerified;
    const bool factorOn = user && user->twoFactorEnabled;
    // The address alone marks a running setup, so it has to be set and cleared together with the
    // secret.
    const bool settingUp = _setupUri.has_value();
    _emailOpen->setVisible(!emailVerified);
    _emailDone->setVisible(emailVerified);
    _emailDone->show(QStringLiteral("verified_user"), objtone::positive, false, tx(sett::secEmailDone));
    _state->setText(tx(factorOn ? sett::protectionOn : sett::protectionOff));
    // Hidden during setup, but the field keeps its text, and enable() sends that same password
    // with the new code.
    _passwordBox->setVisible(!settingUp);
    _onBox->setVisible(factorOn && !settingUp);
    _offBox->setVisible(!factorOn && !settingUp);
    _setupBox->setVisible(settingUp);
    _key->setText(grouped(_setupSecret.value_or(QString())));
    _codesCard->setVisible(_freshCodes.has_value());
    if (_freshCodes) _codes->setText(_freshCodes->join(u'\n'));
    // Fresh codes take the place of the count, so the card and this box are not shown together.
    _recoveryBox->setVisible(!_freshCodes && factorOn && !settingUp);
    _codesLine->setText(codesLeft() ? QString::fromUtf8(sett::secCodesLeftBefore) + QString::number(*codesLeft()) +
                                         QString::fromUtf8(sett::secCodesLeftAfter)
                                   : QString::fromUtf8(sett::secCodesLost));
    _messageLine->setText(_message.value_or(QString()));
    inkLabel(_messageLine, t.mutedText);
    _messageLine->setVisible(_message.has_value());
    // The one place where _busy reaches the buttons, which is why begin() and end() both redraw.
    for (KitButton* b : _actions) b->setEnabled(!_busy);
}

// Claims the page for one action. On false the action must return without calling end(), or it
// would release the claim of the one still running. The previous message is cleared here, so an
// old refusal does not stand beside a new attempt.
bool SecurityScreen::begin() {
    if (_busy) return false;
    _busy = true;
    _message.reset();
    showState();
    return true;
}

// Releases the page after success, refusal or an unexpected error. A null message leaves _message
// as it is, which after begin() means no line unless something set one. OwnerGone is passed on
// without coming here, because the page's members may no longer be touched by then.
void SecurityScreen::end(std::optional<QString> message) {
    _busy = false;
    if (message) _message = std::move(message);
    showState();
}

// Each action: one at a time; a server refusal lands on the message line, anything else goes on
// to the app's reporting once the page is itself again.
#define QUANDREL_SECURITY_RUN(body)                 \
    if (!begin()) co_return;                        \
    std::optional<QString> failure;                 \
    try {                                           \
        const auto client = _ctx.get<ApiClientHolder>().get(); \
        body                                        \
    } catch (const OwnerGone&) {                    \
        throw;                                      \
    } catch (const ApiException& e) {               \
        failure = e.message();                      \
    } catch (...) {                                 \
        end(std::nullopt);                          \
        throw;                                      \
    }                                               \
    end(failure);

// A refusal is caught inside the macro and control still runs on past it, so the sent flag tells
// success from failure. Without it the "code sent" text would overwrite the refusal.
QCoro::Task<> SecurityScreen::sendEmailCode() {
    bool sent = false;
    QUANDREL_SECURITY_RUN({
        co_await tiedTo(this, client->sendEmailVerification());
        sent = true;
    })
    if (sent) {
        // end() has already redrawn the page by now, so the new message needs a redraw of its own.
        _message = tx(sett::secCodeSent);
        showState();
    }
}

// The server's answer is the updated user, and handing it to AuthController is what moves the page
// to the confirmed state. A refusal throws before the field is cleared, so the typed code stays
// for correction.
QCoro::Task<> SecurityScreen::confirmEmail() {
    QUANDREL_SECURITY_RUN({
        auto call = client->confirmEmail(_emailCode->text().trimmed());
        const AppUser user = co_await tiedTo(this, std::move(call));
        _ctx.get<AuthController>().replaceUser(user);
        _emailCode->setText(QString());
    })
}

// Asks the server for a new key and opens the setup box by storing it. When replacing, " 123456 "
// goes out as "123456" and a blank field as no code at all; a first setup sends none either way.
// The password field must not be cleared here, because it is hidden from now on and enable() still
// needs its text.
QCoro::Task<> SecurityScreen::beginSetup(bool replacing) {
    QUANDREL_SECURITY_RUN({
        std::optional<QString> code;
        if (replacing && !_currentCode->text().trimmed().isEmpty()) code = _currentCode->text().trimmed();
        // The code field is emptied whatever the answer: a code is good for one try.
        _currentCode->setText(QString());
        auto call = client->totpSetup(code, _password->text());
        const TotpSetup setup = co_await tiedTo(this, std::move(call));
        _setupSecret = setup.secret;
        _setupUri = setup.uri;
    })
}

// Confirms the new key with a code made from it. All state changes come after the await, so a
// refusal leaves the key on screen and the user can try another code. On success the setup is
// dropped and the fresh codes appear. The count is taken from the list, so ten codes make the
// count 10 without another request.
QCoro::Task<> SecurityScreen::enable() {
    QUANDREL_SECURITY_RUN({
        auto call = client->totpEnable(_newCode->text().trimmed(), _password->text());
        const TotpEnabled enabled = co_await tiedTo(this, std::move(call));
        _ctx.get<AuthController>().replaceUser(enabled.user);
        _setupSecret.reset();
        _setupUri.reset();
        _freshCodes = enabled.recoveryCodes;
        _codesLeft.setValue(qint64(enabled.recoveryCodes.size()));
        _newCode->setText(QString());
        _password->setText(QString());
    })
}

// On success the returned user has its new factor state, and the redraw in end() swaps the boxes
// to match. Both typed secrets are cleared only then; a refusal keeps them in their fields.
QCoro::Task<> SecurityScreen::disable() {
    QUANDREL_SECURITY_RUN({
        // The password alone: the server decides what turning the factor off needs.
        auto call = client->totpDisable(_password->text());
        const AppUser user = co_await tiedTo(this, std::move(call));
        _ctx.get<AuthController>().replaceUser(user);
        _password->setText(QString());
        _currentCode->setText(QString());
    })
}

// Takes the current code and the password from the boxes above, which are visible whenever the
// renew button is. The code goes out trimmed, even if empty, and the server judges it. The new
// list goes on the card and sets the count too, so the right number is there once the user has
// saved the codes.
QCoro::Task<> SecurityScreen::renewCodes() {
    QUANDREL_SECURITY_RUN({
        auto call = client->renewRecoveryCodes(_currentCode->text().trimmed(), _password->text());
        const QStringList codes = co_await tiedTo(this, std::move(call));
        _freshCodes = codes;
        _codesLeft.setValue(qint64(codes.size()));
        _password->setText(QString());
        _currentCode->setText(QString());
    })
}

#undef QUANDREL_SECURITY_RUN

// Without a user or with the factor off there is nothing to count, so no request is made. The
// reference to the user is used only before the suspension, as the state behind it may change
// during the wait.
QCoro::Task<> SecurityScreen::loadRecoveryLeft() {
    const auto& user = _ctx.get<AuthController>().state().user;
    if (!user || !user->twoFactorEnabled) co_return;
    co_await _codesLeft.read();
}

void SecurityScreen::openInAuthenticator() {
    // Only an authenticator's own address goes to the system: another scheme would start
    // another program.
    const std::optional<QUrl> address = authenticatorAddress(_setupUri.value_or(QString()), _setupSecret.value_or(QString()));
    // The system is asked only when there is an address; a missing address and a failed open end
    // in the same notice.
    if (!address || !SystemBrowser::open(*address)) Notices::show(tx(sett::secNotOpened));
}

// Copies the stored secret itself, not the grouped() form that the label shows for reading.
void SecurityScreen::copyKey() {
    copySecret(_setupSecret.value_or(QString()));
    Notices::show(tx(sett::secCopied));
}

// The codes go out one per line, just as the card shows them. The check guards the dereference,
// since the codes exist only between enabling or renewing and the saved button.
void SecurityScreen::copyCodes() {
    if (!_freshCodes) return;
    copySecret(_freshCodes->join(u'\n'));
    Notices::show(QString::fromUtf8(sett::secCodesCopied), std::nullopt, kCodesCopiedMs);
}

}  // namespace quandrel
