/*
 * Builds two settings blocks, one for a Telegram bot and one for a webhook address. Each
 * constructor lays out its widgets once and registers a handler that copies the server's stored
 * record into the block; load() runs that read. Saving and removing pass through startAction() and
 * then store() or unstore(), and the typed or remembered values are cleared only when the server
 * accepts. refresh() derives what is visible and enabled from isSet(), busy() and the block's own
 * fields, so an action changes state first and calls changed() afterwards.
 */
#include "screens/settings/settings_telegram.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/switch_row.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

// ---------------------------------------------------------------- Telegram

SettingsTelegramBlock::SettingsTelegramBlock(const AppContext& context, QWidget* parent)
    : SettingsStoredBlock(context, parent), _read(this) {
    readsStored(_read, clientRead<TelegramConfig>(context, [](ApiClient& c) { return c.getTelegramConfig(); }),
                [this](const TelegramConfig& config) {
                    setStored(config.configured);
                    // A record without a chat id leaves the remembered one alone, so link() can
                    // still send it.
                    if (config.chatId) _chatId = *config.chatId;
                    _criticalOnly = config.muteInfoNotifications;
                });
    setObjectName(QStringLiteral("settings-telegram"));
    column()->addWidget(heading(sett::tgHeading));
    column()->addWidget(note(sett::tgExplain));

    QVBoxLayout* linked = nullptr;
    // formBox() hands the form's layout back through its argument. Both forms are built here
    // whatever the state is, and refresh() decides which of the two is seen.
    _linkedForm = formBox(linked);
    _linkedLine = new StatusLine;
    _linkedLine->setObjectName(QStringLiteral("telegram-linked"));
    linked->addWidget(_linkedLine);
    _test = actionButton(ButtonKind::outlined, sett::tgTest, "telegram-test", [this] { launch(sendTest()); });
    _unlink = actionButton(ButtonKind::text, sett::tgUnlink, "telegram-unlink", [this] { launch(unlink()); });
    auto* actions = flushRow(nullptr, space::s);
    actions->addWidget(_test);
    actions->addWidget(_unlink);
    actions->addStretch(1);
    linked->addLayout(actions);
    _critical = new SwitchRow(sett::tgMuteTitle, sett::tgMuteSub, settingsSwitchLook,
                              [this](bool on) { launch(setCriticalOnly(on)); });
    _critical->setObjectName(QStringLiteral("telegram-critical-only"));
    linked->addWidget(_critical);
    column()->addWidget(_linkedForm);

    QVBoxLayout* unlinked = nullptr;
    _unlinkedForm = formBox(unlinked);
    _token = new TextField(sett::tgToken, TextField::Kind::password);
    _token->setObjectName(QStringLiteral("telegram-token"));
    _password = new TextField(sett::tgPassword, TextField::Kind::password);
    _password->setObjectName(QStringLiteral("telegram-password"));
    // This call replaces the whole set of hints, so every flag the field needs is listed together.
    // They ask an on-screen keyboard not to remember, predict or capitalise what is typed.
    _password->edit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    unlinked->addWidget(_token);
    unlinked->addWidget(_password);
    unlinked->addWidget(note(sett::tgHint));
    _errorLine = errorLine("telegram-error");
    unlinked->addWidget(_errorLine);
    _connect = new KitButton(ButtonKind::filled, sett::tgConnect);
    _connect->setObjectName(QStringLiteral("telegram-connect"));
    connect(_connect, &QPushButton::clicked, this, [this] { launch(link()); });
    unlinked->addWidget(_connect, 0, Qt::AlignLeft);
    column()->addWidget(_unlinkedForm);
    refresh();
}

void SettingsTelegramBlock::refresh() {
    // Exactly one form is visible at a time, since both lines test the same flag.
    _linkedForm->setVisible(isSet());
    _unlinkedForm->setVisible(!isSet());
    _linkedLine->show(QStringLiteral("check_circle"), objtone::accent, false,
                      tx(sett::tgLinkedBefore) + _chatId + u')');
    _test->setEnabled(!busy());
    _unlink->setEnabled(!busy());
    _critical->setOn(_criticalOnly);
    _critical->setEnabled(!_criticalBusy);
    if (isSet() && !_kinds) {
        // The message kinds belong to a linked bot; they load when it first shows linked.
        _kinds = new MessageKindsSection(context());
        static_cast<QVBoxLayout*>(_linkedForm->layout())->addWidget(_kinds);
    }
    showError(_errorLine, error());
    _connect->setBusy(busy());
}

// A failed read leaves the block unlinked.
QCoro::Task<> SettingsTelegramBlock::load() { return _read.read(); }

// Sends the token, the password and the chat id, if one is remembered. When startAction() returns
// false, nothing is sent and nothing changes.
QCoro::Task<> SettingsTelegramBlock::link() {
    if (!startAction()) co_return;
    const QString chat = _chatId.trimmed();
    std::optional<QString> chatId;
    // A blank id goes out as no id at all, not as an empty string: " 42 " is sent as "42", while "
    // " leaves chatId unset.
    if (!chat.isEmpty()) chatId = chat;
    const auto client = api();
    // The token is trimmed because pasting often brings spaces along. The password goes out
    // exactly as typed, since spaces can be part of it.
    QCoro::Task<> call = client->setTelegramConfig(_token->text().trimmed(), _password->text(), chatId);
    // A refusal keeps the typed texts.
    if (!co_await store(std::move(call), RefusalWords::asSent)) co_return;
    // Reached only after the server has accepted, so the secrets don't linger in the hidden form
    // or reappear after an unlink.
    _token->setText(QString());
    _password->setText(QString());
    changed();
    Notices::show(tx(sett::tgConnected));
}

QCoro::Task<> SettingsTelegramBlock::sendTest() {
    const auto client = api();
    QCoro::Task<> testing = client->testTelegramConfig();
    const std::optional<QString> refused = co_await refusalOf(this, std::move(testing));
    // One notice serves both outcomes: the refusal's own text if there is one, otherwise the
    // success text.
    Notices::show(refused.value_or(tx(sett::tgTestSent)));
}

QCoro::Task<> SettingsTelegramBlock::unlink() {
    if (!startAction()) co_return;
    const auto client = api();
    // A failed unlink leaves the link as it was.
    if (co_await unstore(client->removeTelegramConfig())) _chatId.clear();
    changed();
}

// Flips the switch at once and asks the server afterwards. _criticalBusy is separate from busy(),
// so waiting here locks only the switch and leaves the test and unlink buttons usable.
QCoro::Task<> SettingsTelegramBlock::setCriticalOnly(bool on) {
    if (_criticalBusy) co_return;
    markActed();
    _criticalOnly = on;
    _criticalBusy = true;
    changed();
    const auto client = api();
    QCoro::Task<> muting = client->setTelegramMuteInfoNotifications(on);
    // Going back to !on is right only because the guard at the top lets one change run at a time.
    // Turning the switch on and being refused gives false again.
    if (co_await refusalOf(this, std::move(muting))) _criticalOnly = !on;  // the switch goes back
    _criticalBusy = false;
    changed();
}

// ---------------------------------------------------------------- webhook

SettingsWebhookBlock::SettingsWebhookBlock(const AppContext& context, QWidget* parent)
    : SettingsStoredBlock(context, parent), _read(this) {
    setObjectName(QStringLiteral("settings-webhook"));
    column()->addWidget(heading(sett::hookHeading));
    column()->addWidget(note(sett::hookExplain));
    // The field is created before the read is set up, because the read's handler writes into it.
    _url = new TextField(sett::hookField);
    _url->setObjectName(QStringLiteral("webhook-url"));
    readsStored(_read, clientRead<WebhookConfig>(context, [](ApiClient& c) { return c.getWebhookConfig(); }),
                [this](const WebhookConfig& config) {
                    setStored(config.configured);
                    if (config.url) _url->setText(*config.url);
                });
    column()->addWidget(_url);
    _errorLine = errorLine("webhook-error");
    column()->addWidget(_errorLine);
    _save = actionButton(ButtonKind::filled, sett::save, "webhook-save", [this] { launch(save()); });
    _remove = actionButton(ButtonKind::text, sett::hookRemove, "webhook-remove", [this] { launch(remove()); });
    addActionRow({_save, _remove});
    refresh();
}

void SettingsWebhookBlock::refresh() {
    showError(_errorLine, error());
    _save->setBusy(busy());
    // Removing is offered only for a stored address. Saving stays available in both states, so a
    // stored address can be replaced without removing it first.
    _remove->setVisible(isSet());
    _remove->setEnabled(!busy());
}

QCoro::Task<> SettingsWebhookBlock::load() { return _read.read(); }

QCoro::Task<> SettingsWebhookBlock::save() {
    if (!startAction()) co_return;
    const auto client = api();
    QCoro::Task<> call = client->setWebhookUrl(_url->text().trimmed());
    // On a refusal the typed address stays in the field to be corrected.
    if (!co_await store(std::move(call), RefusalWords::shown)) co_return;
    changed();
}

QCoro::Task<> SettingsWebhookBlock::remove() {
    if (!startAction()) co_return;
    const auto client = api();
    // The field is emptied only when the removal went through; otherwise it keeps its text.
    if (co_await unstore(client->removeWebhook())) _url->setText(QString());
    changed();
}

}  // namespace quandrel
