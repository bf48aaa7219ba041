#include "screens/settings/settings_telegram.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/switch_row.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

namespace {
QWidget* plainBox(QVBoxLayout*& column) {
    auto* box = new QWidget;
    column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::sm);
    return box;
}
}  // namespace

// ---------------------------------------------------------------- Telegram

SettingsTelegramBlock::SettingsTelegramBlock(const AppContext& context, QWidget* parent)
    : SettingsBlock(context, parent) {
    setObjectName(QStringLiteral("settings-telegram"));
    column()->addWidget(heading(sett::tgHeading));
    column()->addWidget(note(sett::tgExplain));

    QVBoxLayout* linked = nullptr;
    _linkedForm = plainBox(linked);
    _linkedLine = new StatusLine;
    _linkedLine->setObjectName(QStringLiteral("telegram-linked"));
    linked->addWidget(_linkedLine);
    _test = actionButton(ButtonKind::outlined, sett::tgTest, "telegram-test", [this] { launch(sendTest()); });
    _unlink = actionButton(ButtonKind::text, sett::tgUnlink, "telegram-unlink", [this] { launch(unlink()); });
    auto* actions = new QHBoxLayout;
    actions->setSpacing(space::s);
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
    _unlinkedForm = plainBox(unlinked);
    _token = new TextField(sett::tgToken, TextField::Kind::password);
    _token->setObjectName(QStringLiteral("telegram-token"));
    _password = new TextField(sett::tgPassword, TextField::Kind::password);
    _password->setObjectName(QStringLiteral("telegram-password"));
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
    _linkedForm->setVisible(_linked);
    _unlinkedForm->setVisible(!_linked);
    _linkedLine->show(QStringLiteral("check_circle"), objtone::accent, false,
                      tx(sett::tgLinkedBefore) + _chatId + u')');
    _test->setEnabled(!_busy);
    _unlink->setEnabled(!_busy);
    _critical->setOn(_criticalOnly);
    _critical->setEnabled(!_criticalBusy);
    if (_linked && !_kinds) {
        // The message kinds belong to a linked bot; they load when it first shows linked.
        _kinds = new MessageKindsSection(context());
        static_cast<QVBoxLayout*>(_linkedForm->layout())->addWidget(_kinds);
    }
    showError(_errorLine, _error);
    _connect->setBusy(_busy);
}

QCoro::Task<> SettingsTelegramBlock::load() {
    std::optional<TelegramConfig> config;
    try {
        const auto client = api();
        config = co_await tiedTo(this, client->getTelegramConfig());
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        co_return;  // the block stays unlinked
    }
    if (_acted) co_return;  // an answer from before the user's own change
    _linked = config->configured;
    if (config->chatId) _chatId = *config->chatId;
    _criticalOnly = config->muteInfoNotifications;
    changed();
}

QCoro::Task<> SettingsTelegramBlock::link() {
    if (_busy) co_return;
    _acted = true;
    _busy = true;
    _error.reset();
    changed();
    const QString chat = _chatId.trimmed();
    std::optional<QString> chatId;
    if (!chat.isEmpty()) chatId = chat;
    try {
        const auto client = api();
        auto call = client->setTelegramConfig(_token->text().trimmed(), _password->text(), chatId);
        co_await tiedTo(this, std::move(call));
    } catch (const ApiException& e) {
        _busy = false;
        _error = e.message();  // the typed texts stay
        changed();
        co_return;
    }
    _token->setText(QString());
    _password->setText(QString());
    _linked = true;
    _busy = false;
    changed();
    Notices::show(tx(sett::tgConnected));
}

QCoro::Task<> SettingsTelegramBlock::sendTest() {
    QString shown = tx(sett::tgTestSent);
    try {
        const auto client = api();
        co_await tiedTo(this, client->testTelegramConfig());
    } catch (const ApiException& e) {
        shown = e.message();
    }
    Notices::show(shown);
}

QCoro::Task<> SettingsTelegramBlock::unlink() {
    if (_busy) co_return;
    _acted = true;
    _busy = true;
    changed();
    const auto client = api();
    // A failed unlink leaves the link as it was.
    const bool done = co_await wentThrough(client->removeTelegramConfig());
    _busy = false;
    if (done) {
        _linked = false;
        _chatId.clear();
    }
    changed();
}

QCoro::Task<> SettingsTelegramBlock::setCriticalOnly(bool on) {
    if (_criticalBusy) co_return;
    _acted = true;
    _criticalOnly = on;
    _criticalBusy = true;
    changed();
    try {
        const auto client = api();
        co_await tiedTo(this, client->setTelegramMuteInfoNotifications(on));
    } catch (const ApiException&) {
        _criticalOnly = !on;  // the switch goes back
    }
    _criticalBusy = false;
    changed();
}

// ---------------------------------------------------------------- webhook

SettingsWebhookBlock::SettingsWebhookBlock(const AppContext& context, QWidget* parent) : SettingsBlock(context, parent) {
    setObjectName(QStringLiteral("settings-webhook"));
    column()->addWidget(heading(sett::hookHeading));
    column()->addWidget(note(sett::hookExplain));
    _url = new TextField(sett::hookField);
    _url->setObjectName(QStringLiteral("webhook-url"));
    column()->addWidget(_url);
    _errorLine = errorLine("webhook-error");
    column()->addWidget(_errorLine);
    _save = actionButton(ButtonKind::filled, sett::save, "webhook-save", [this] { launch(save()); });
    _remove = actionButton(ButtonKind::text, sett::hookRemove, "webhook-remove", [this] { launch(remove()); });
    addActionRow({_save, _remove});
    refresh();
}

void SettingsWebhookBlock::refresh() {
    showError(_errorLine, _error);
    _save->setBusy(_busy);
    _remove->setVisible(_set);
    _remove->setEnabled(!_busy);
}

QCoro::Task<> SettingsWebhookBlock::load() {
    std::optional<WebhookConfig> config;
    try {
        const auto client = api();
        config = co_await tiedTo(this, client->getWebhookConfig());
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        co_return;
    }
    if (_acted) co_return;
    _set = config->configured;
    if (config->url) _url->setText(*config->url);
    changed();
}

QCoro::Task<> SettingsWebhookBlock::save() {
    if (_busy) co_return;
    _acted = true;
    _busy = true;
    _error.reset();
    changed();
    try {
        const auto client = api();
        auto call = client->setWebhookUrl(_url->text().trimmed());
        co_await tiedTo(this, std::move(call));
    } catch (const ApiException& e) {
        _busy = false;
        _error = e.messageIn(AppLocalizations::current().localeName());
        changed();
        co_return;
    }
    _set = true;
    _busy = false;
    changed();
}

QCoro::Task<> SettingsWebhookBlock::remove() {
    if (_busy) co_return;
    _acted = true;
    _busy = true;
    changed();
    const auto client = api();
    const bool done = co_await wentThrough(client->removeWebhook());
    _busy = false;
    if (done) {
        _set = false;
        _url->setText(QString());
    }
    changed();
}

}  // namespace quandrel
