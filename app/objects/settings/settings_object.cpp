/*
 * Builds the settings panel, runs its actions and keeps it in step with the session. The
 * constructor draws once, then load() starts the server reads, and each answer or holder change
 * leads back to render(), which composes the whole panel again from current values. Most actions
 * go through run(), which lets one work at a time, shows failures as a message and redraws before
 * and after. Questions to the user mostly come before run(), so an open dialog does not hold the
 * panel busy. Forms that must outlive a redraw are fetched by key from _keep, while the rest of a
 * fold's widgets are made anew.
 */
#include "objects/settings/settings_object.h"

#include <QPointer>
#include <QShowEvent>

#include "l10n/settings_object_texts.h"
#include "models/theme_mode.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "objects/settings/settings_openers.h"
#include "objects/settings/settings_password_change.h"
#include "objects/settings/settings_service_key.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "screens/common/chat_only_switch.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/cards/object_views.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/chat_design.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/object_panels.h"
#include "shell/desktop/frame/economy_views.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "theme/object_style.h"
#include "theme/outdoor_mode.h"
#include "widgets/call_failure.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/outdoor_mode_switch.h"
#include "widgets/operator/investor_showcase_tile.h"

namespace quandrel {
namespace {

namespace setTx = settingsObjectTexts;
using setTx::s;

AuthController& settingsAuth() { return StateScope::current().get<AuthController>(); }

// Empty when nobody is signed in, so callers test it before use. It refers into the controller's
// state and is not a copy: the methods here read it without suspending, and it should not be held
// across a co_await.
const std::optional<AppUser>& settingsUser() { return settingsAuth().state().user; }

// The answers double as option values of the theme choice in lookFold(), which maps them back to
// ThemeMode; change a string in one place and the other must follow. The system case leaves the
// switch and shares the final return with a value outside the enum.
QString themeKey(ThemeMode m) {
    switch (m) {
    case ThemeMode::dark: return QStringLiteral("dark");
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::system: break;
    }
    return QStringLiteral("system");
}

// Fills the button's positional fields, so the order of the braces matters. The callback goes in
// as given: what touches the panel is wrapped in tiedTo by the caller, and an empty function is a
// valid way to pass no action.
ObjButton* settingsButton(const QString& label, const QString& icon, std::function<void()> tap, const QString& key,
                          bool danger = false, bool busy = false) {
    return new ObjButton({label, icon, std::move(tap), false, danger, busy, std::nullopt, key});
}

}  // namespace

// The readings only learn here how to fetch; nothing is asked until load() at the end. The
// callbacks are set before that, so even an answer that lands at once finds its handler.
SettingsObject::SettingsObject(QWidget* parent)
    : FramedPanel(QStringLiteral("settings-object"), parent),
      _telegram(this, objectRead<TelegramConfig>([](ApiClient& c) { return c.getTelegramConfig(); })),
      _webhook(this, objectRead<WebhookConfig>([](ApiClient& c) { return c.getWebhookConfig(); })),
      _lisSkins(this, objectRead<bool>([](ApiClient& c) { return c.getLisSkinsConfigured(); })),
      _csfloat(this, objectRead<bool>([](ApiClient& c) { return c.getCsfloatConfigured(); })),
      _apiKey(this, objectRead<ApiKeyStatus>([](ApiClient& c) { return c.getApiKeyStatus(); })) {
    _telegram.onLanded = [this] {
        // The fold opens by itself while nothing is linked, unless the user chose already.
        const std::optional<TelegramConfig>& t = _telegram.value();
        // The flag lets this happen once, on the first good answer. A failed read leaves it unset,
        // so a later success can still settle the fold, and after that a refresh does not move it.
        // With nothing linked, configured is false and the fold is set open.
        if (t && !_telegram.failed() && !_telegramFoldSettled) {
            _telegramFoldSettled = true;
            if (!_keep->hasOpen(QStringLiteral("fold-set-telegram")) || !_keep->isOpen(QStringLiteral("fold-set-telegram"), false))
                _keep->setOpen(QStringLiteral("fold-set-telegram"), !t->configured);
        }
        render();
    };
    // The list holds the addresses of the callbacks, as a list of copies would leave the readings
    // themselves without a handler. All four just redraw; Telegram has its own above because of
    // the fold.
    for (const auto& landed : {&_webhook.onLanded, &_lisSkins.onLanded, &_csfloat.onLanded, &_apiKey.onLanded})
        *landed = [this] { render(); };
    // Without an installed scope the panel draws but follows no holder. The list type is spelled
    // out because the pointers have four different classes and could not be deduced as one.
    // Passing this as context makes Qt drop the connections when the panel is destroyed.
    if (StateScope* scope = StateScope::installed()) {
        for (Holder* h : std::initializer_list<Holder*>{&scope->get<AuthController>(), &scope->get<ThemeModeHolder>(),
                                                        &scope->get<LocaleHolder>(), &scope->get<HapticsHolder>()})
            connect(h, &Holder::changed, this, [this] { render(); });
    }
    // Drawn before any answer, so the frame is there at once with placeholders such as the "…" for
    // Telegram.
    render();
    launch(load());
}

// False too when nobody is signed in. load() and render() use the same test, so the three operator
// reads are made just when the creator fold that shows them is added.
bool SettingsObject::isOperator() const {
    const std::optional<AppUser>& user = settingsUser();
    return user && user->isOperator;
}

// The host is looked up from the widget's place, which can differ between construction and
// showing. render() notes in _askSeen what it found, so a redraw is needed only when the answer
// has changed; no host counts as no questions.
void SettingsObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The support button shows only inside a conversation that takes questions.
    const InlineHost* host = InlineHost::of(this);
    if (bool(host && host->services().ask) != _askSeen) render();
}

// QCoro tasks start when called, so creating them all before the first co_await lets the requests
// overlap. The order of the awaits does not delay the display, since each reading reports through
// its own onLanded. loaded() goes out after the last of them, which is two reads for a user and
// five for an operator.
QCoro::Task<> SettingsObject::load() {
    // Each answer lands on its own; a failed one leaves its value as it was, without a word.
    QCoro::Task<> t1 = _telegram.read();
    QCoro::Task<> t2 = _webhook.read();
    if (isOperator()) {
        QCoro::Task<> t3 = _lisSkins.read();
        QCoro::Task<> t4 = _csfloat.read();
        QCoro::Task<> t5 = _apiKey.read();
        co_await tiedTo(this, std::move(t3));
        co_await tiedTo(this, std::move(t4));
        co_await tiedTo(this, std::move(t5));
    }
    co_await tiedTo(this, std::move(t1));
    co_await tiedTo(this, std::move(t2));
    Q_EMIT loaded();
}

// A call while another action runs returns at once: its action is not started, nothing is said and
// acted() is not emitted. Taking a function and not a task makes this possible, as a QCoro task
// would already be running. The function is a parameter by value for a second reason: the captures
// of a coroutine lambda live in the lambda object, and here that object stays in this frame until
// the action has finished, even if the caller has returned.
QCoro::Task<> SettingsObject::run(std::function<QCoro::Task<>()> action, std::optional<QString> done) {
    if (_busy) co_return;
    _busy = true;
    // Redrawn after _busy is set, so that folds can build their controls for the busy state, such
    // as the mute switch without a handler.
    render();
    QCoro::Task<> acting = action();
    // A failure comes back as text and replaces the done message, so the user sees one or the
    // other. With neither, the action ends in silence or has spoken for itself.
    if (const auto failure = co_await failureTextOf(this, std::move(acting))) objSay(this, *failure);
    else if (done) objSay(this, *done);
    _busy = false;
    render();
    Q_EMIT acted();
}

// A refusal without words gets a text of our own but keeps its status code: a message of "  "
// trims to empty and is replaced, while one with any text is thrown on unchanged. Both reach the
// user through run().
QCoro::Task<> SettingsObject::sendTest() {
    std::function<QCoro::Task<>()> action = []() -> QCoro::Task<> {
        try {
            co_await objectClient()->testTelegramConfig();
        } catch (const ApiException& e) {
            if (e.message().trimmed().isEmpty()) throw ApiException(s(setTx::kTestFailedRu, setTx::kTestFailedEn), e.statusCode());
            throw;
        }
    };
    co_await run(std::move(action), s(setTx::kTestSent));
}

// The question is asked outside run(), so the panel is not busy while it waits, and a no leaves
// everything untouched.
QCoro::Task<> SettingsObject::unlinkTelegram() {
    QCoro::Task<bool> asking = objConfirm(this, s(setTx::kUnlinkText), s(setTx::kUnlinkTitle), s(setTx::kUnlink), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        QCoro::Task<> removing = objectClient()->removeTelegramConfig();
        co_await tiedTo(this, std::move(removing));
        // Changed only after the server has agreed, as a refusal throws above. Copying the known
        // value keeps its other fields, and clearing configured is enough for telegramFold() to go
        // back to the link form without another read.
        TelegramConfig unlinked = _telegram.value().value_or(TelegramConfig{});
        unlinked.configured = false;
        _telegram.setValue(std::move(unlinked));
    };
    co_await run(std::move(action), s(setTx::kUnlinked));
}

QCoro::Task<> SettingsObject::setMuteInfo(bool mute) {
    // Shown at once, put back when the server refuses.
    const auto muted = [this](bool on) {
        if (std::optional<TelegramConfig> t = _telegram.value()) {
            t->muteInfoNotifications = on;
            _telegram.setValue(std::move(t));
        }
    };
    std::function<QCoro::Task<>()> action = [this, muted, mute]() -> QCoro::Task<> {
        muted(mute);
        try {
            QCoro::Task<> switching = objectClient()->setTelegramMuteInfoNotifications(mute);
            co_await tiedTo(this, std::move(switching));
        } catch (const OwnerGone&) {
            // Caught first on purpose: the general handler below reaches into this, which must not
            // happen once the panel is gone.
            throw;
        } catch (...) {
            // The switch held the opposite before the tap, so negating restores it: mute true is
            // shown as on, then a refusal puts it back to off. The rethrow is needed for run() to
            // show the reason.
            muted(!mute);
            throw;
        }
    };
    co_await run(std::move(action));
}

// Here the dialog is part of the action, so the panel stays busy until it is closed and no second
// key can be asked for meanwhile. No done text is passed, because the dialog and the copy message
// already tell the outcome.
QCoro::Task<> SettingsObject::newApiKey() {
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        // The whole key lives only in this frame and the dialog: shown once, stored nowhere.
        QCoro::Task<QString> making = client->generateApiKey();
        const QString key = co_await tiedTo(this, std::move(making));
        QCoro::Task<ApiKeyStatus> reading = client->getApiKeyStatus();
        const ApiKeyStatus status = co_await tiedTo(this, std::move(reading));
        _apiKey.setValue(status);
        // The closing redraw in run() comes only after the dialog is answered; this one lets the
        // panel behind it show the new key's status already.
        render();
        QCoro::Task<bool> asking = objConfirm(this, s(setTx::kDevShown) + QStringLiteral("\n\n") + key, s(setTx::kDevTitle),
                                              s(setTx::kCopy), false, std::nullopt, s(setTx::kDone));
        const bool copy = co_await tiedTo(this, std::move(asking));
        if (copy) copySecretAndSay(this, key, s(setTx::kCopied));
    };
    co_await run(std::move(action));
}

// The success message is said inside the action and not given to run(), which would show it
// whenever nothing was thrown. A save that answers false without an error therefore passes in
// silence.
QCoro::Task<> SettingsObject::exportPolicies() {
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        QCoro::Task<Json> exporting = objectClient()->exportItems();
        const Json policies = co_await tiedTo(this, std::move(exporting));
        QCoro::Task<bool> saving = saveBytes(s(setTx::kPoliciesTitle), s(setTx::kPoliciesFile), dumpJson(policies, 2));
        const bool saved = co_await tiedTo(this, std::move(saving));
        if (saved) objSay(this, s(setTx::kPoliciesSaved));
    };
    co_await run(std::move(action));
}

// Picking and parsing come before run(), so the panel becomes busy only once there is something to
// send. No file chosen ends quietly; a file that cannot be read or is not a JSON object gets the
// same message.
QCoro::Task<> SettingsObject::importPolicies() {
    std::optional<QString> text;
    try {
        QCoro::Task<std::optional<QString>> picking = pickTextFile();
        text = co_await tiedTo(this, std::move(picking));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        // Too large or unreadable: no policies file either.
        objSay(this, s(setTx::kNotPolicies));
        co_return;
    }
    if (!text) co_return;
    Json policies;
    try {
        policies = parseJson(text->toUtf8());
    } catch (...) {
        // Null is not an object, so the one test below covers both text that does not parse and
        // valid JSON of another shape, such as [1, 2].
        policies = nullptr;
    }
    if (!policies.is_object()) {
        objSay(this, s(setTx::kNotPolicies));
        co_return;
    }
    // The parsed policies are captured by value and stay with the function that run() holds, so
    // they last until the request is done.
    std::function<QCoro::Task<>()> action = [this, policies]() -> QCoro::Task<> {
        QCoro::Task<ItemsImportResult> importing = objectClient()->importItems(policies);
        const ItemsImportResult r = co_await tiedTo(this, std::move(importing));
        // Skipped items do not make the import fail. With 12 imported and A and B skipped, the
        // message has the number 12 between its two fixed parts and ends in "A, B"; with none
        // skipped it is the short form with the number alone.
        if (r.skipped.isEmpty()) objSay(this, s(setTx::kImported) + QString::number(r.imported));
        else objSay(this, s(setTx::kImportedA) + QString::number(r.imported) + s(setTx::kImportedB) +
                              r.skipped.join(QStringLiteral(", ")));
    };
    co_await run(std::move(action));
}

// Asks before the backup is even fetched, and writes it with saveSecretBytes, unlike the policies,
// which go through saveBytes. Keep that difference when sharing code between the two.
QCoro::Task<> SettingsObject::steamBackup() {
    QCoro::Task<bool> asking = objConfirm(this, s(setTx::kBackupText), s(setTx::kBackup), s(setTx::kSave));
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        QCoro::Task<Json> exporting = objectClient()->exportSteamGuardBackup();
        const Json backup = co_await tiedTo(this, std::move(exporting));
        QCoro::Task<bool> saving = saveSecretBytes(s(setTx::kBackup), s(setTx::kBackupFile), dumpJson(backup, 2));
        const bool saved = co_await tiedTo(this, std::move(saving));
        if (saved) objSay(this, s(setTx::kBackupSaved));
    };
    co_await run(std::move(action));
}

// Does not go through run(), so a busy panel does not block it and neither acted() nor a done
// message follows. The pages are popped only after the controller's logout has finished; if it
// throws, the user stays where they are.
QCoro::Task<> SettingsObject::logout() {
    QCoro::Task<bool> asking = objConfirm(this, s(setTx::kLogoutText), s(setTx::kLogoutTitle), s(setTx::kLogoutYes), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    QCoro::Task<> leaving = settingsAuth().logout();
    co_await tiedTo(this, std::move(leaving));
    // Every page pushed over the first one goes too, a full-screen object among them.
    if (Navigator* root = Navigator::root()) root->popToFirst();
}

QCoro::Task<> SettingsObject::logoutAll() {
    QCoro::Task<bool> asking =
        objConfirm(this, s(setTx::kLogoutAllText), s(setTx::kLogoutAllTitle), s(setTx::kLogoutAllYes), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    // Uses nothing of the panel, so it captures nothing and needs no tiedTo inside; run() still
    // ties the waiting to the panel.
    std::function<QCoro::Task<>()> action = []() -> QCoro::Task<> { co_await settingsAuth().logoutAll(); };
    co_await run(std::move(action), s(setTx::kLogoutAllDone));
}

// Shows one of two bodies. Only a configuration that was read and is configured gives the note,
// buttons and switches; one not read yet is treated like an unlinked one and gives the link form.
QWidget* SettingsObject::telegramFold() {
    const std::optional<TelegramConfig>& telegram = _telegram.value();
    if (telegram && telegram->configured) {
        QString note = s(setTx::kLinkedNoteA);
        if (telegram->chatId && !telegram->chatId->isEmpty())
            note += s(setTx::kLinkedChatA) + *telegram->chatId + s(setTx::kLinkedChatB);
        note += s(setTx::kLinkedNoteB);
        std::function<void(bool)> flip;
        // While an action runs the switch gets an empty function, so a tap cannot start a change
        // that run() would drop.
        if (!_busy) flip = [this](bool v) { launch(setMuteInfo(v)); };
        auto* mute = new ObjSwitch(s(setTx::kMute), s(setTx::kMuteLine), telegram->muteInfoNotifications, flip,
                                   QStringLiteral("set-mute"));
        const std::optional<AppContext> app = openerContext();
        // The context is captured by value because the fold calls this later, when the local
        // variable is gone. Without a context there is no section to build, and null is returned.
        std::function<QWidget*()> kinds = [app]() -> QWidget* {
            return app ? new MessageKindsSection(*app) : nullptr;
        };
        return objColumn(
            {objNote(note, objtone::positive, QStringLiteral("check_circle"), QStringLiteral("set-telegram-note")),
             objButtons({settingsButton(s(setTx::kSendTest), QStringLiteral("send"), tiedTo(this, [this] { launch(sendTest()); }), QStringLiteral("set-telegram-test")),
                         settingsButton(s(setTx::kUnlink), QStringLiteral("link_off"), tiedTo(this, [this] { launch(unlinkTelegram()); }), QStringLiteral("set-telegram-unlink"), true)}),
             mute, new ObjFold(ObjFoldSpec{s(setTx::kKinds), std::nullopt, kinds, false, true, std::nullopt, QStringLiteral("set-kinds")}, _keep)}, 10);
    }
    // Fetched by key so that a redraw, which may come at any moment from an answer or a holder,
    // does not replace the form the user is typing in.
    return _keep->widget(QStringLiteral("telegram-link"), [this] {
        ObjSecretFormSpec spec;
        spec.label = s(setTx::kTgLabel);
        spec.help = s(setTx::kTgHelp);
        spec.buttonLabel = s(setTx::kTgButton);
        spec.secret = true;
        spec.minLength = 20;
        spec.secondLabel = s(setTx::kTgPassword);
        spec.doneText = s(setTx::kTgDone);
        spec.fieldKey = QStringLiteral("telegram-link");
        spec.buttonKey = QStringLiteral("telegram-link-save");
        // The token and password are taken by value, as a coroutine must own what it uses after it
        // suspends, and are moved on into the request. settingsSaveOr is given the text to use
        // when the save fails.
        spec.onSubmit = [](QString token, QString password) -> QCoro::Task<std::optional<QString>> {
            QCoro::Task<> work = objectClient()->setTelegramConfig(std::move(token), std::move(password));
            co_await settingsSaveOr(std::move(work), s(setTx::kTgFailedRu, setTx::kTgFailedEn));
            co_return std::nullopt;
        };
        // Saving does not change _telegram itself; the fresh read does, and its redraw then swaps
        // this form for the linked body.
        spec.after = [this] { return load(); };
        auto* form = new ObjSecretForm(std::move(spec), _keep);
        form->setObjectName(QStringLiteral("telegram-link"));
        return form;
    });
}

// Both the second factor and the mail confirmation are handled by the same security object, so
// their buttons share one callback. The mail row appears only for a signed-in user whose address
// is not yet confirmed.
QWidget* SettingsObject::securityFold() {
    const std::optional<AppUser>& user = settingsUser();
    const bool on = user && user->twoFactorEnabled;
    const auto security = tiedTo(this, [this] { launch(showSecurityObject(this)); });
    QList<QWidget*> parts;
    ObjRowSpec row;
    row.title = s(setTx::kSecRow);
    row.text = s(on ? setTx::kSecOnLine : setTx::kSecOffLine);
    row.dot = on ? objtone::positive : objtone::warning;
    row.trailing = settingsButton(s(on ? setTx::kManage : setTx::kEnable), QStringLiteral("shield"), security,
                                  QStringLiteral("set-2fa-manage"));
    row.key = QStringLiteral("set-2fa-row");
    parts << new ObjRow(row, nullptr);
    if (user && !user->emailVerified) {
        ObjRowSpec mail;
        mail.title = s(setTx::kMailRow);
        mail.text = s(setTx::kMailLine);
        mail.dot = objtone::warning;
        mail.trailing = settingsButton(s(setTx::kConfirm), QStringLiteral("mail"), security, QStringLiteral("set-mail-confirm"));
        mail.key = QStringLiteral("set-mail-row");
        parts << new ObjRow(mail, nullptr);
    }
    parts << _keep->widget(QStringLiteral("password-change"), [this] {
        return new SettingsPasswordChange([this](QString warning) { objSay(this, warning); }, _keep);
    });
    // Signing out everywhere goes through run(), so while busy its button loses its action and is
    // marked busy. The plain logout beside it bypasses run() and stays usable.
    parts << objButtons({settingsButton(s(setTx::kLogoutAll), QStringLiteral("devices"),
                                        _busy ? std::function<void()>() : std::function<void()>(tiedTo(this, [this] { launch(logoutAll()); })),
                                        QStringLiteral("logout-all"), true, _busy),
                         settingsButton(s(setTx::kLogout), QStringLiteral("logout"), tiedTo(this, [this] { launch(logout()); }), QStringLiteral("logout"), true)});
    return objColumn(parts, 10);
}

// The choices here only tell the controller. What they show is read from the holders on each
// build, and the redraw comes from the changed signals connected in the constructor.
QWidget* SettingsObject::lookFold() {
    StateScope& scope = StateScope::current();
    const QString theme = themeKey(scope.get<ThemeModeHolder>().get());
    // Reduced to the two languages on offer by prefix: "en_US" selects en, and any locale that
    // does not begin with en selects ru.
    const QString language = scope.get<LocaleHolder>().get().startsWith(QLatin1String("en")) ? QStringLiteral("en") : QStringLiteral("ru");
    QList<QWidget*> parts;
    parts << objNote(s(setTx::kTheme));
    parts << objChoice({{QStringLiteral("dark"), s(setTx::kDark)}, {QStringLiteral("light"), s(setTx::kLight)},
                        {QStringLiteral("system"), s(setTx::kSystem)}},
                       theme, [](const QString& v) {
                           // The reverse of themeKey(), with system again as the answer for a
                           // value that is neither dark nor light.
                           const ThemeMode m = v == QLatin1String("dark") ? ThemeMode::dark
                                               : v == QLatin1String("light") ? ThemeMode::light : ThemeMode::system;
                           launch(settingsAuth().setThemeMode(m));
                       }, QStringLiteral("set-theme"));
    parts << objNote(s(setTx::kLanguage));
    parts << objChoice({{QStringLiteral("ru"), QStringLiteral("Русский")}, {QStringLiteral("en"), QStringLiteral("English")}},
                       language, [](const QString& v) { launch(settingsAuth().setLocale(v)); }, QStringLiteral("set-language"));
    parts << new ObjSwitch(s(setTx::kHaptics), s(setTx::kHapticsLine), scope.get<HapticsHolder>().get(),
                           [](bool on) { launch(settingsAuth().setHapticsEnabled(on)); }, QStringLiteral("set-haptics"));
    parts << new EconomyModeSwitch;
    parts << new OutdoorModeSwitch(scope.get<OutdoorMode>());
    if (ChatDesign::parse() == ChatDesign::current) parts << new ChatOnlySwitch(scope.get<ChatOnlyMode>());
    return objColumn(parts, 10);
}

QWidget* SettingsObject::meFold() {
    const std::optional<AppUser>& user = settingsUser();
    const QString name = user && user->displayName ? *user->displayName : QString();
    QWidget* form = _keep->widget(QStringLiteral("display-name"), [this, name] {
        ObjSecretFormSpec spec;
        spec.label = s(setTx::kNameLabel);
        spec.hint = name.isEmpty() ? s(setTx::kNameHint) : name;
        spec.buttonLabel = s(setTx::kNameButton);
        spec.minLength = 1;
        spec.doneText = s(setTx::kNameDone);
        spec.fieldKey = QStringLiteral("display-name");
        spec.buttonKey = QStringLiteral("display-name-save");
        spec.onSubmit = [](QString typed, QString) -> QCoro::Task<std::optional<QString>> {
            co_await settingsAuth().setDisplayName(std::move(typed));
            co_return std::nullopt;
        };
        auto* f = new ObjSecretForm(std::move(spec), _keep);
        f->setObjectName(QStringLiteral("display-name"));
        return f;
    });
    // Turns an opener into a button callback. The function pointer is copied into the inner
    // lambda, so the callback does not depend on this local helper after the method returns.
    const auto open = [this](QCoro::Task<> (*opener)(QWidget*)) {
        return tiedTo(this, [this, opener] { launch(opener(this)); });
    };
    QList<QWidget*> buttons;
    buttons << settingsButton(s(setTx::kMyResults), QStringLiteral("insights"), open(&showMyResultsObject), QStringLiteral("settings-my-results"));
    const InlineHost* host = InlineHost::of(this);
    if (host && host->services().ask) {
        // The function is copied out of the host, so the button does not keep the host pointer,
        // which is only looked up for this build. showEvent() redraws when the offer appears or
        // goes away.
        const auto ask = host->services().ask;
        buttons << settingsButton(s(setTx::kSupport), QStringLiteral("support_agent"), [ask] { ask(s(setTx::kAskSupport)); },
                                  QStringLiteral("settings-support"));
    }
    buttons << settingsButton(s(setTx::kBlacklist), QStringLiteral("block"), open(&showBlacklistObject), QStringLiteral("settings-blacklist"));
    buttons << settingsButton(s(setTx::kConsolidation), QStringLiteral("savings"), open(&showConsolidationObject),
                              QStringLiteral("settings-consolidation"));
    buttons << settingsButton(s(setTx::kRiskLimit), QStringLiteral("speed"), open(&showRiskLimitObject), QStringLiteral("settings-risk-limit"));
    return objColumn({form, objButtons(buttons)}, 10);
}

QWidget* SettingsObject::dataFold() {
    const std::optional<WebhookConfig>& webhook = _webhook.value();
    const bool hooked = webhook && webhook->configured;
    QString hookNote = s(setTx::kWebhookNone);
    if (hooked) hookNote = s(setTx::kWebhookA) + (webhook->url && !webhook->url->isEmpty() ? *webhook->url : s(setTx::kWebhookSet));
    // The cast is unchecked and relies on the key "webhook" being used for nothing but an
    // ObjSecretForm. A widget of another class kept under that key would make the calls below
    // undefined.
    auto* hook = static_cast<ObjSecretForm*>(_keep->widget(QStringLiteral("webhook"), [this] {
        ObjSecretFormSpec spec;
        spec.label = s(setTx::kHookLabel);
        spec.hint = s(setTx::kHookHint);
        spec.buttonLabel = s(setTx::kSave);
        spec.minLength = 10;
        spec.doneText = s(setTx::kHookDone);
        spec.fieldKey = QStringLiteral("webhook");
        spec.buttonKey = QStringLiteral("webhook-save");
        spec.onSubmit = [](QString url, QString) -> QCoro::Task<std::optional<QString>> {
            co_await objectClient()->setWebhookUrl(std::move(url));
            co_return std::nullopt;
        };
        spec.after = [this] { return load(); };
        auto* f = new ObjSecretForm(std::move(spec), _keep);
        f->setObjectName(QStringLiteral("webhook"));
        return f;
    }));
    // Set outside the builder because the form is kept across redraws while this label depends on
    // the latest answer: Save with no webhook, Replace with one.
    hook->setButtonLabel(s(hooked ? setTx::kReplace : setTx::kSave));
    QList<QWidget*> parts{
        objNote(s(setTx::kDataNote)),
        objButtons({settingsButton(s(setTx::kExport), QStringLiteral("file_download"), tiedTo(this, [this] { launch(exportPolicies()); }), QStringLiteral("set-export")),
                    settingsButton(s(setTx::kImport), QStringLiteral("file_upload"), tiedTo(this, [this] { launch(importPolicies()); }), QStringLiteral("set-import")),
                    settingsButton(s(setTx::kBackup), QStringLiteral("key"), tiedTo(this, [this] { launch(steamBackup()); }), QStringLiteral("set-backup"))}),
        objNote(hookNote, std::nullopt, {}, QStringLiteral("set-webhook-note")), hook};
    if (hooked) {
        std::function<void()> remove = tiedTo(this, [this] {
            // The reload is part of the action, so the panel stays busy until the new state has
            // been asked for, and the removed message comes after it. If the removal is refused,
            // the exception skips the reload.
            std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
                QCoro::Task<> removing = objectClient()->removeWebhook();
                co_await tiedTo(this, std::move(removing));
                co_await load();
            };
            launch(run(std::move(action), s(setTx::kHookRemoved)));
        });
        parts << objButtons({settingsButton(s(setTx::kHookRemove), QStringLiteral("delete"), remove, QStringLiteral("set-webhook-remove"), true)});
    }
    return objColumn(parts, 10);
}

QWidget* SettingsObject::creatorFold() {
    // Given to both service keys to call after a change. It reloads everything, not just the one
    // key, and is tied to the panel because the widgets may call it later.
    const std::function<void()> reload = tiedTo(this, [this] { launch(load()); });
    auto* lis = static_cast<SettingsServiceKey*>(_keep->widget(QStringLiteral("service-key-lis"), [this, reload] {
        return new SettingsServiceKey(
            s(setTx::kLisLabel), s(setTx::kLisFailed), [](QString k) { return objectClient()->setLisSkinsApiKey(std::move(k)); },
            [] { return objectClient()->removeLisSkinsApiKey(); }, reload, _keep);
    }));
    // Passed on every build, outside the builder, so the kept widget follows the latest read. The
    // value is optional: empty means not known yet, which differs from a known false.
    lis->setStored(_lisSkins.value());
    auto* csfloat = static_cast<SettingsServiceKey*>(_keep->widget(QStringLiteral("service-key-csfloat"), [this, reload] {
        return new SettingsServiceKey(
            s(setTx::kCsfloat), s(setTx::kCsfloatFailed), [](QString k) { return objectClient()->setCsfloatApiKey(std::move(k)); },
            [] { return objectClient()->removeCsfloatApiKey(); }, reload, _keep);
    }));
    csfloat->setStored(_csfloat.value());
    const std::optional<ApiKeyStatus>& apiKey = _apiKey.value();
    const bool keyed = apiKey && apiKey->configured;
    QString devNote = s(setTx::kDevKeyNone);
    // Only the prefix of an issued key is known here, as the whole key is shown once in
    // newApiKey(). A status without a prefix gets a general wording in its place.
    if (keyed) devNote = s(setTx::kDevKeyA) + apiKey->keyPrefix.value_or(s(setTx::kDevKeyIssued)) + s(setTx::kDevKeyB);
    QList<QWidget*> buttons;
    buttons << settingsButton(s(keyed ? setTx::kDevNew : setTx::kDevIssue), QStringLiteral("vpn_key"), tiedTo(this, [this] { launch(newApiKey()); }), QStringLiteral("set-dev-key"));
    if (keyed)
        buttons << settingsButton(s(setTx::kDevRevoke), QStringLiteral("key_off"), tiedTo(this, [this] {
            std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
                QCoro::Task<> revoking = objectClient()->revokeApiKey();
                co_await tiedTo(this, std::move(revoking));
                co_await load();
            };
            launch(run(std::move(action), s(setTx::kDevRevoked)));
        }), QStringLiteral("set-dev-revoke"), true);
    buttons << settingsButton(s(setTx::kCollaborators), QStringLiteral("group"), tiedTo(this, [this] { launch(showCollaboratorsObject(this)); }), QStringLiteral("settings-collaborators"));
    const std::optional<AppContext> app = openerContext();
    QWidget* url = _keep->widget(QStringLiteral("server-url"), [this] {
        ObjSecretFormSpec spec;
        spec.label = s(setTx::kUrlLabel);
        spec.hint = StateScope::current().get<ServerUrlHolder>().get();
        spec.help = s(setTx::kUrlHelp);
        spec.buttonLabel = s(setTx::kUrlButton);
        spec.minLength = 1;
        spec.doneText = s(setTx::kUrlDone);
        spec.fieldKey = QStringLiteral("server-url");
        spec.buttonKey = QStringLiteral("server-url-save");
        spec.onSubmit = [](QString typed, QString) -> QCoro::Task<std::optional<QString>> {
            const std::optional<QString> refused = co_await settingsAuth().setServerUrl(std::move(typed));
            // setServerUrl reports a refusal as a returned text, not as an exception. Unless it is
            // thrown here, the submit would end normally and the form would treat the address as
            // accepted.
            if (refused) throw ObjFormError(*refused);
            co_return std::nullopt;
        };
        auto* f = new ObjSecretForm(std::move(spec), _keep);
        f->setObjectName(QStringLiteral("server-url"));
        return f;
    });
    return objColumn({lis, csfloat, objNote(devNote, std::nullopt, {}, QStringLiteral("set-dev-note")), objButtons(buttons),
                           app ? new InvestorShowcaseTile(*app) : nullptr, url}, 10);
}

// Composes the panel from scratch out of the session and the readings, so it can be called at any
// time and in any order with the answers. _askSeen is noted first, as showEvent() compares against
// what the last drawing used.
void SettingsObject::render() {
    const InlineHost* host = InlineHost::of(this);
    _askSeen = host && host->services().ask;
    const std::optional<AppUser>& user = settingsUser();
    const bool twoFactor = user && user->twoFactorEnabled;
    DeskObject o;
    o.kind = QStringLiteral("settings");
    if (user) {
        QString sub = user->email;
        if (user->displayName && !user->displayName->isEmpty()) sub += QStringLiteral(" · ") + *user->displayName;
        o.subtitle = sub;
    }
    // Three states: empty while unknown, shown as "…", then linked or not. Only a known true gets
    // the positive tone, so the unknown state has the same warning tone as an unlinked one.
    const std::optional<bool> linked = telegramConfigured();
    const QString tg = !linked ? QStringLiteral("…") : s(*linked ? setTx::kLinked : setTx::kNo);
    o.figures.append({s(setTx::kTelegram), tg, linked.value_or(false) ? objtone::positive : objtone::warning});
    o.figures.append({s(setTx::kSecondFactor), s(twoFactor ? setTx::kOn : setTx::kOff), twoFactor ? objtone::positive : objtone::warning});
    o.onRefresh = tiedTo(this, [this] { launch(load()); });
    // The main action is offered only to a signed-in user without a second factor; otherwise the
    // panel has none. Testing user first matters, since twoFactor is false for nobody as well.
    if (user && !twoFactor)
        o.primary = ObjAct{s(setTx::kEnable2fa), QStringLiteral("shield"), tiedTo(this, [this] { launch(showSecurityObject(this)); }), false, QStringLiteral("settings-2fa"), {}};
    o.more.append({s(setTx::kLogout), QStringLiteral("logout"), tiedTo(this, [this] { launch(logout()); }), true, QStringLiteral("settings-logout"), {}});
    o.more.append({s(setTx::kLogoutAll), QStringLiteral("devices"), tiedTo(this, [this] { launch(logoutAll()); }), true, QStringLiteral("settings-logout-all"), {}});
    ObjKeep* keep = _keep;
    // Makes a section from a title, a trailing text and a member function. The sections are called
    // after render() has returned, so everything is captured by value, with the title already
    // translated and the key turned into a QString. The body runs through the member pointer when
    // the fold asks for its child, and so reads the values of that moment.
    const auto fold = [this, keep](const char* title, std::optional<QString> trailing, QWidget* (SettingsObject::*body)(),
                                   const char* key) -> ObjSection {
        return [this, keep, title = s(title), trailing, body, key = QString::fromLatin1(key)]() -> QWidget* {
            std::function<QWidget*()> child = [this, body]() -> QWidget* { return (this->*body)(); };
            return new ObjFold(ObjFoldSpec{title, trailing, child, false, true, std::nullopt, key}, keep);
        };
    };
    o.sections.append(fold(setTx::kTelegram, linked.value_or(false) ? std::optional<QString>(s(setTx::kLinked)) : std::nullopt,
                           &SettingsObject::telegramFold, "set-telegram"));
    // The trailing text lets a closed fold still tell its state: here whether a code from an app
    // is asked for, and above whether Telegram is linked.
    o.sections.append(fold(setTx::kSecurity, s(twoFactor ? setTx::kSecAppCode : setTx::kSecNone), &SettingsObject::securityFold,
                           "set-security"));
    o.sections.append(fold(setTx::kLook, std::nullopt, &SettingsObject::lookFold, "set-look"));
    o.sections.append(fold(setTx::kMe, std::nullopt, &SettingsObject::meFold, "set-me"));
    o.sections.append(fold(setTx::kData, std::nullopt, &SettingsObject::dataFold, "set-data"));
    if (isOperator()) o.sections.append(fold(setTx::kCreator, std::nullopt, &SettingsObject::creatorFold, "set-creator"));
    _frame->setObject(std::move(o));
}

// Registered under the same name that render() sets as the object's kind. The request is ignored,
// since the panel takes no arguments, and the widget is made without a parent, so whoever asks for
// it must give it one or delete it.
QUANDREL_OBJECT_PANEL(settingsObject, "settings", [](const ObjectPanelAsk&) -> QWidget* { return new SettingsObject; });

}  // namespace quandrel
