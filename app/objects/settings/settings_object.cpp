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
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/outdoor_mode_switch.h"
#include "widgets/operator/investor_showcase_tile.h"

namespace quandrel {
namespace {

namespace setTx = settingsObjectTexts;
using setTx::s;

AuthController& settingsAuth() { return StateScope::current().get<AuthController>(); }

const std::optional<AppUser>& settingsUser() { return settingsAuth().state().user; }

QString themeKey(ThemeMode m) {
    switch (m) {
    case ThemeMode::dark: return QStringLiteral("dark");
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::system: break;
    }
    return QStringLiteral("system");
}

ObjButton* settingsButton(const QString& label, const QString& icon, std::function<void()> tap, const QString& key,
                          bool danger = false, bool busy = false) {
    return new ObjButton({label, icon, std::move(tap), false, danger, busy, std::nullopt, key});
}

}  // namespace

SettingsObject::SettingsObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settings-object"));
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    if (StateScope* scope = StateScope::installed()) {
        for (Holder* h : std::initializer_list<Holder*>{&scope->get<AuthController>(), &scope->get<ThemeModeHolder>(),
                                                        &scope->get<LocaleHolder>(), &scope->get<HapticsHolder>()})
            connect(h, &Holder::changed, this, [this] { render(); });
    }
    render();
    launch(load());
}

bool SettingsObject::isOperator() const {
    const std::optional<AppUser>& user = settingsUser();
    return user && user->isOperator;
}

void SettingsObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The support button shows only inside a conversation that takes questions.
    const InlineHost* host = InlineHost::of(this);
    if (bool(host && host->services().ask) != _askSeen) render();
}

QCoro::Task<> SettingsObject::load() {
    QPointer<SettingsObject> self(this);
    const std::shared_ptr<ApiClient> client = objectClient();
    // Each answer lands on its own; a failed one leaves its value as it was, without a word.
    const auto telegram = [self, client]() -> QCoro::Task<> {
        try {
            const TelegramConfig t = co_await client->getTelegramConfig();
            if (!self) co_return;
            self->_telegramConfigured = t.configured;
            self->_telegramChatId = t.chatId;
            self->_telegramMuteInfo = t.muteInfoNotifications;
            if (!self->_telegramFoldSettled) {
                self->_telegramFoldSettled = true;
                if (!self->_keep->hasOpen(QStringLiteral("fold-set-telegram")) ||
                    !self->_keep->isOpen(QStringLiteral("fold-set-telegram"), false))
                    self->_keep->setOpen(QStringLiteral("fold-set-telegram"), !t.configured);
            }
            self->render();
        } catch (...) {
        }
    };
    const auto webhook = [self, client]() -> QCoro::Task<> {
        try {
            const WebhookConfig w = co_await client->getWebhookConfig();
            if (!self) co_return;
            self->_webhook = w;
            self->render();
        } catch (...) {
        }
    };
    const auto flag = [self](QCoro::Task<bool> asked, std::optional<bool> SettingsObject::* into) -> QCoro::Task<> {
        try {
            const bool v = co_await std::move(asked);
            if (!self) co_return;
            (*self).*into = v;
            self->render();
        } catch (...) {
        }
    };
    const auto apiKey = [self, client]() -> QCoro::Task<> {
        try {
            const ApiKeyStatus k = co_await client->getApiKeyStatus();
            if (!self) co_return;
            self->_apiKey = k;
            self->render();
        } catch (...) {
        }
    };
    QCoro::Task<> t1 = telegram();
    QCoro::Task<> t2 = webhook();
    if (isOperator()) {
        QCoro::Task<> t3 = flag(client->getLisSkinsConfigured(), &SettingsObject::_lisSkins);
        QCoro::Task<> t4 = flag(client->getCsfloatConfigured(), &SettingsObject::_csfloat);
        QCoro::Task<> t5 = apiKey();
        co_await std::move(t3);
        co_await std::move(t4);
        co_await std::move(t5);
    }
    co_await std::move(t1);
    co_await std::move(t2);
    if (self) Q_EMIT loaded();
}

QCoro::Task<> SettingsObject::run(std::function<QCoro::Task<>()> action, std::optional<QString> done) {
    if (_busy) co_return;
    QPointer<SettingsObject> self(this);
    _busy = true;
    render();
    try {
        co_await action();
        if (self && done) objSay(this, *done);
    } catch (...) {
        if (self) objSay(this, objFailureText(std::current_exception()));
    }
    if (!self) co_return;
    _busy = false;
    render();
    Q_EMIT acted();
}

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

QCoro::Task<> SettingsObject::unlinkTelegram() {
    QPointer<SettingsObject> self(this);
    const bool yes = co_await objConfirm(this, s(setTx::kUnlinkText), s(setTx::kUnlinkTitle), s(setTx::kUnlink), true);
    if (!yes || !self) co_return;
    std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
        co_await objectClient()->removeTelegramConfig();
        if (self) self->_telegramConfigured = false;
    };
    co_await run(std::move(action), s(setTx::kUnlinked));
}

QCoro::Task<> SettingsObject::setMuteInfo(bool mute) {
    QPointer<SettingsObject> self(this);
    std::function<QCoro::Task<>()> action = [self, mute]() -> QCoro::Task<> {
        if (self) self->_telegramMuteInfo = mute;
        try {
            co_await objectClient()->setTelegramMuteInfoNotifications(mute);
        } catch (...) {
            if (self) self->_telegramMuteInfo = !mute;
            throw;
        }
    };
    co_await run(std::move(action));
}

QCoro::Task<> SettingsObject::newApiKey() {
    QPointer<SettingsObject> self(this);
    std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        // The whole key lives only in this frame and the dialog: shown once, stored nowhere.
        const QString key = co_await client->generateApiKey();
        const ApiKeyStatus status = co_await client->getApiKeyStatus();
        if (!self) co_return;
        self->_apiKey = status;
        self->render();
        const bool copy = co_await objConfirm(self, s(setTx::kDevShown) + QStringLiteral("\n\n") + key, s(setTx::kDevTitle),
                                              s(setTx::kCopy), false, std::nullopt, s(setTx::kDone));
        if (copy && self) copySecretAndSay(self, key, s(setTx::kCopied));
    };
    co_await run(std::move(action));
}

QCoro::Task<> SettingsObject::exportPolicies() {
    QPointer<SettingsObject> self(this);
    std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
        const Json policies = co_await objectClient()->exportItems();
        const bool saved = co_await saveBytes(s(setTx::kPoliciesTitle), s(setTx::kPoliciesFile), dumpJson(policies, 2));
        if (saved && self) objSay(self, s(setTx::kPoliciesSaved));
    };
    co_await run(std::move(action));
}

QCoro::Task<> SettingsObject::importPolicies() {
    QPointer<SettingsObject> self(this);
    std::optional<QString> text;
    try {
        text = co_await pickTextFile();
    } catch (...) {
        // Too large or unreadable: no policies file either.
        if (self) objSay(this, s(setTx::kNotPolicies));
        co_return;
    }
    if (!text || !self) co_return;
    Json policies;
    try {
        policies = parseJson(text->toUtf8());
    } catch (...) {
        policies = nullptr;
    }
    if (!policies.is_object()) {
        objSay(this, s(setTx::kNotPolicies));
        co_return;
    }
    std::function<QCoro::Task<>()> action = [self, policies]() -> QCoro::Task<> {
        const ItemsImportResult r = co_await objectClient()->importItems(policies);
        if (!self) co_return;
        if (r.skipped.isEmpty()) objSay(self, s(setTx::kImported) + QString::number(r.imported));
        else objSay(self, s(setTx::kImportedA) + QString::number(r.imported) + s(setTx::kImportedB) +
                              r.skipped.join(QStringLiteral(", ")));
    };
    co_await run(std::move(action));
}

QCoro::Task<> SettingsObject::steamBackup() {
    QPointer<SettingsObject> self(this);
    const bool yes = co_await objConfirm(this, s(setTx::kBackupText), s(setTx::kBackup), s(setTx::kSave));
    if (!yes || !self) co_return;
    std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
        const Json backup = co_await objectClient()->exportSteamGuardBackup();
        const bool saved = co_await saveSecretBytes(s(setTx::kBackup), s(setTx::kBackupFile), dumpJson(backup, 2));
        if (saved && self) objSay(self, s(setTx::kBackupSaved));
    };
    co_await run(std::move(action));
}

QCoro::Task<> SettingsObject::logout() {
    QPointer<SettingsObject> self(this);
    const bool yes = co_await objConfirm(this, s(setTx::kLogoutText), s(setTx::kLogoutTitle), s(setTx::kLogoutYes), true);
    if (!yes || !self) co_return;
    co_await settingsAuth().logout();
    // Every page pushed over the first one goes too, a full-screen object among them.
    if (self)
        if (Navigator* root = Navigator::root()) root->popToFirst();
}

QCoro::Task<> SettingsObject::logoutAll() {
    QPointer<SettingsObject> self(this);
    const bool yes = co_await objConfirm(this, s(setTx::kLogoutAllText), s(setTx::kLogoutAllTitle), s(setTx::kLogoutAllYes), true);
    if (!yes || !self) co_return;
    std::function<QCoro::Task<>()> action = []() -> QCoro::Task<> { co_await settingsAuth().logoutAll(); };
    co_await run(std::move(action), s(setTx::kLogoutAllDone));
}

QWidget* SettingsObject::telegramFold() {
    QPointer<SettingsObject> self(this);
    if (_telegramConfigured.value_or(false)) {
        QString note = s(setTx::kLinkedNoteA);
        if (_telegramChatId && !_telegramChatId->isEmpty()) note += s(setTx::kLinkedChatA) + *_telegramChatId + s(setTx::kLinkedChatB);
        note += s(setTx::kLinkedNoteB);
        std::function<void(bool)> flip;
        if (!_busy) flip = [self](bool v) {
            if (self) launch(self->setMuteInfo(v));
        };
        auto* mute = new ObjSwitch(s(setTx::kMute), s(setTx::kMuteLine), _telegramMuteInfo, flip, QStringLiteral("set-mute"));
        const std::optional<AppContext> app = openerContext();
        std::function<QWidget*()> kinds = [app]() -> QWidget* {
            return app ? new MessageKindsSection(*app) : nullptr;
        };
        return objColumn(
            {objNote(note, objtone::positive, QStringLiteral("check_circle"), QStringLiteral("set-telegram-note")),
             objButtons({settingsButton(s(setTx::kSendTest), QStringLiteral("send"), [self] {
                             if (self) launch(self->sendTest());
                         }, QStringLiteral("set-telegram-test")),
                         settingsButton(s(setTx::kUnlink), QStringLiteral("link_off"), [self] {
                             if (self) launch(self->unlinkTelegram());
                         }, QStringLiteral("set-telegram-unlink"), true)}),
             mute, new ObjFold(ObjFoldSpec{s(setTx::kKinds), std::nullopt, kinds, false, true, std::nullopt, QStringLiteral("set-kinds")}, _keep)}, 10);
    }
    return _keep->widget(QStringLiteral("telegram-link"), [self, this] {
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
        spec.onSubmit = [](QString token, QString password) -> QCoro::Task<std::optional<QString>> {
            QCoro::Task<> work = objectClient()->setTelegramConfig(std::move(token), std::move(password));
            co_await settingsSaveOr(std::move(work), s(setTx::kTgFailedRu, setTx::kTgFailedEn));
            co_return std::nullopt;
        };
        spec.after = [self]() -> QCoro::Task<> {
            if (self) co_await self->load();
        };
        auto* form = new ObjSecretForm(std::move(spec), _keep);
        form->setObjectName(QStringLiteral("telegram-link"));
        return form;
    });
}

QWidget* SettingsObject::securityFold() {
    QPointer<SettingsObject> self(this);
    const std::optional<AppUser>& user = settingsUser();
    const bool on = user && user->twoFactorEnabled;
    const auto security = [self] {
        if (self) launch(showSecurityObject(self));
    };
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
    parts << _keep->widget(QStringLiteral("password-change"), [self, this] {
        return new SettingsPasswordChange([self](QString warning) {
            if (self) objSay(self, warning);
        }, _keep);
    });
    parts << objButtons({settingsButton(s(setTx::kLogoutAll), QStringLiteral("devices"),
                                        _busy ? std::function<void()>() : std::function<void()>([self] {
                                            if (self) launch(self->logoutAll());
                                        }),
                                        QStringLiteral("logout-all"), true, _busy),
                         settingsButton(s(setTx::kLogout), QStringLiteral("logout"), [self] {
                             if (self) launch(self->logout());
                         }, QStringLiteral("logout"), true)});
    return objColumn(parts, 10);
}

QWidget* SettingsObject::lookFold() {
    StateScope& scope = StateScope::current();
    const QString theme = themeKey(scope.get<ThemeModeHolder>().get());
    const QString language = scope.get<LocaleHolder>().get().startsWith(QLatin1String("en")) ? QStringLiteral("en") : QStringLiteral("ru");
    QList<QWidget*> parts;
    parts << objNote(s(setTx::kTheme));
    parts << objChoice({{QStringLiteral("dark"), s(setTx::kDark)}, {QStringLiteral("light"), s(setTx::kLight)},
                        {QStringLiteral("system"), s(setTx::kSystem)}},
                       theme, [](const QString& v) {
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
    QPointer<SettingsObject> self(this);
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
    const auto open = [self](QCoro::Task<> (*opener)(QWidget*)) {
        return [self, opener] {
            if (self) launch(opener(self));
        };
    };
    QList<QWidget*> buttons;
    buttons << settingsButton(s(setTx::kMyResults), QStringLiteral("insights"), open(&showMyResultsObject), QStringLiteral("settings-my-results"));
    const InlineHost* host = InlineHost::of(this);
    if (host && host->services().ask) {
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
    QPointer<SettingsObject> self(this);
    const bool hooked = _webhook && _webhook->configured;
    QString hookNote = s(setTx::kWebhookNone);
    if (hooked) hookNote = s(setTx::kWebhookA) + (_webhook->url && !_webhook->url->isEmpty() ? *_webhook->url : s(setTx::kWebhookSet));
    auto* hook = static_cast<ObjSecretForm*>(_keep->widget(QStringLiteral("webhook"), [self, this] {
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
        spec.after = [self]() -> QCoro::Task<> {
            if (self) co_await self->load();
        };
        auto* f = new ObjSecretForm(std::move(spec), _keep);
        f->setObjectName(QStringLiteral("webhook"));
        return f;
    }));
    hook->setButtonLabel(s(hooked ? setTx::kReplace : setTx::kSave));
    QList<QWidget*> parts{
        objNote(s(setTx::kDataNote)),
        objButtons({settingsButton(s(setTx::kExport), QStringLiteral("file_download"), [self] {
                        if (self) launch(self->exportPolicies());
                    }, QStringLiteral("set-export")),
                    settingsButton(s(setTx::kImport), QStringLiteral("file_upload"), [self] {
                        if (self) launch(self->importPolicies());
                    }, QStringLiteral("set-import")),
                    settingsButton(s(setTx::kBackup), QStringLiteral("key"), [self] {
                        if (self) launch(self->steamBackup());
                    }, QStringLiteral("set-backup"))}),
        objNote(hookNote, std::nullopt, {}, QStringLiteral("set-webhook-note")), hook};
    if (hooked) {
        std::function<void()> remove = [self] {
            if (!self) return;
            std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
                co_await objectClient()->removeWebhook();
                if (self) co_await self->load();
            };
            launch(self->run(std::move(action), s(setTx::kHookRemoved)));
        };
        parts << objButtons({settingsButton(s(setTx::kHookRemove), QStringLiteral("delete"), remove, QStringLiteral("set-webhook-remove"), true)});
    }
    return objColumn(parts, 10);
}

QWidget* SettingsObject::creatorFold() {
    QPointer<SettingsObject> self(this);
    const std::function<void()> reload = [self] {
        if (self) launch(self->load());
    };
    auto* lis = static_cast<SettingsServiceKey*>(_keep->widget(QStringLiteral("service-key-lis"), [this, reload] {
        return new SettingsServiceKey(
            s(setTx::kLisLabel), s(setTx::kLisFailed), [](QString k) { return objectClient()->setLisSkinsApiKey(std::move(k)); },
            [] { return objectClient()->removeLisSkinsApiKey(); }, reload, _keep);
    }));
    lis->setStored(_lisSkins);
    auto* csfloat = static_cast<SettingsServiceKey*>(_keep->widget(QStringLiteral("service-key-csfloat"), [this, reload] {
        return new SettingsServiceKey(
            s(setTx::kCsfloat), s(setTx::kCsfloatFailed), [](QString k) { return objectClient()->setCsfloatApiKey(std::move(k)); },
            [] { return objectClient()->removeCsfloatApiKey(); }, reload, _keep);
    }));
    csfloat->setStored(_csfloat);
    const bool keyed = _apiKey && _apiKey->configured;
    QString devNote = s(setTx::kDevKeyNone);
    if (keyed) devNote = s(setTx::kDevKeyA) + _apiKey->keyPrefix.value_or(s(setTx::kDevKeyIssued)) + s(setTx::kDevKeyB);
    QList<QWidget*> buttons;
    buttons << settingsButton(s(keyed ? setTx::kDevNew : setTx::kDevIssue), QStringLiteral("vpn_key"), [self] {
        if (self) launch(self->newApiKey());
    }, QStringLiteral("set-dev-key"));
    if (keyed)
        buttons << settingsButton(s(setTx::kDevRevoke), QStringLiteral("key_off"), [self] {
            if (!self) return;
            std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
                co_await objectClient()->revokeApiKey();
                if (self) co_await self->load();
            };
            launch(self->run(std::move(action), s(setTx::kDevRevoked)));
        }, QStringLiteral("set-dev-revoke"), true);
    buttons << settingsButton(s(setTx::kCollaborators), QStringLiteral("group"), [self] {
        if (self) launch(showCollaboratorsObject(self));
    }, QStringLiteral("settings-collaborators"));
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

void SettingsObject::render() {
    QPointer<SettingsObject> self(this);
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
    const QString tg = !_telegramConfigured ? QStringLiteral("…") : s(*_telegramConfigured ? setTx::kLinked : setTx::kNo);
    o.figures.append({s(setTx::kTelegram), tg, _telegramConfigured.value_or(false) ? objtone::positive : objtone::warning});
    o.figures.append({s(setTx::kSecondFactor), s(twoFactor ? setTx::kOn : setTx::kOff), twoFactor ? objtone::positive : objtone::warning});
    o.onRefresh = [self] {
        if (self) launch(self->load());
    };
    if (user && !twoFactor)
        o.primary = ObjAct{s(setTx::kEnable2fa), QStringLiteral("shield"), [self] {
                               if (self) launch(showSecurityObject(self));
                           }, false, QStringLiteral("settings-2fa"), {}};
    o.more.append({s(setTx::kLogout), QStringLiteral("logout"), [self] {
                       if (self) launch(self->logout());
                   }, true, QStringLiteral("settings-logout"), {}});
    o.more.append({s(setTx::kLogoutAll), QStringLiteral("devices"), [self] {
                       if (self) launch(self->logoutAll());
                   }, true, QStringLiteral("settings-logout-all"), {}});
    ObjKeep* keep = _keep;
    const auto fold = [self, keep](const char* title, std::optional<QString> trailing, QWidget* (SettingsObject::*body)(),
                                   const char* key) -> ObjSection {
        return [self, keep, title = s(title), trailing, body, key = QString::fromLatin1(key)]() -> QWidget* {
            std::function<QWidget*()> child = [self, body]() -> QWidget* { return self ? ((*self).*body)() : nullptr; };
            return new ObjFold(ObjFoldSpec{title, trailing, child, false, true, std::nullopt, key}, keep);
        };
    };
    o.sections.append(fold(setTx::kTelegram, _telegramConfigured.value_or(false) ? std::optional<QString>(s(setTx::kLinked)) : std::nullopt,
                           &SettingsObject::telegramFold, "set-telegram"));
    o.sections.append(fold(setTx::kSecurity, s(twoFactor ? setTx::kSecAppCode : setTx::kSecNone), &SettingsObject::securityFold,
                           "set-security"));
    o.sections.append(fold(setTx::kLook, std::nullopt, &SettingsObject::lookFold, "set-look"));
    o.sections.append(fold(setTx::kMe, std::nullopt, &SettingsObject::meFold, "set-me"));
    o.sections.append(fold(setTx::kData, std::nullopt, &SettingsObject::dataFold, "set-data"));
    if (isOperator()) o.sections.append(fold(setTx::kCreator, std::nullopt, &SettingsObject::creatorFold, "set-creator"));
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(settingsObject, "settings", [](const ObjectPanelAsk&) -> QWidget* { return new SettingsObject; });

}  // namespace quandrel
