#include "screens/settings/settings_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "state/secret_clipboard.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

namespace {

struct VenueKeyLook {
    const char* name;
    Text heading, explain, setLine, field, save;
    bool ringWhileBusy;
};

const VenueKeyLook& venueLook(SettingsVenueKeyBlock::Venue venue) {
    static const VenueKeyLook lis{"lis-skins", sett::lisHeading, sett::lisExplain, sett::lisSet, sett::lisField, sett::save, false};
    static const VenueKeyLook cs{"csfloat", sett::csHeading, sett::csExplain, sett::csSet, sett::csField, sett::tgConnect, true};
    return venue == SettingsVenueKeyBlock::Venue::lisSkins ? lis : cs;
}

}  // namespace

// ---------------------------------------------------------------- venue keys

SettingsVenueKeyBlock::SettingsVenueKeyBlock(const AppContext& context, Venue venue, QWidget* parent)
    : SettingsStoredBlock(context, parent), _venue(venue), _read(this) {
    readsStored(_read, clientRead<bool>(context, [venue](ApiClient& c) {
                    return venue == Venue::lisSkins ? c.getLisSkinsConfigured() : c.getCsfloatConfigured();
                }),
                [this](bool set) { setStored(set); });
    const VenueKeyLook& look = venueLook(venue);
    const QString name = QString::fromLatin1(look.name);
    setObjectName(QStringLiteral("settings-") + name);
    column()->addWidget(heading(look.heading));
    column()->addWidget(note(look.explain));

    _setForm = new QWidget;
    auto* setRow = flushRow(_setForm);
    _setLine = new StatusLine;
    _disconnect = new KitButton(ButtonKind::text, sett::tgUnlink);
    _disconnect->setObjectName(name + QStringLiteral("-remove"));
    connect(_disconnect, &QPushButton::clicked, this, [this] { launch(remove()); });
    setRow->addWidget(_setLine, 1);
    setRow->addWidget(_disconnect);
    column()->addWidget(_setForm);

    QVBoxLayout* form = nullptr;
    _form = formBox(form);
    _key = new TextField(look.field, TextField::Kind::password);
    _key->setObjectName(name + QStringLiteral("-key"));
    connect(_key, &TextField::submitted, this, [this] { launch(save()); });
    form->addWidget(_key);
    _errorLine = errorLine((std::string(look.name) + "-error").c_str());
    form->addWidget(_errorLine);
    _save = new KitButton(ButtonKind::filled, look.save);
    _save->setObjectName(name + QStringLiteral("-save"));
    connect(_save, &QPushButton::clicked, this, [this] { launch(save()); });
    form->addWidget(_save, 0, Qt::AlignLeft);
    column()->addWidget(_form);
    refresh();
}

void SettingsVenueKeyBlock::refresh() {
    const VenueKeyLook& look = venueLook(_venue);
    _setForm->setVisible(isSet());
    _form->setVisible(!isSet());
    _setLine->show(QStringLiteral("check_circle"), objtone::accent, false, tx(look.setLine));
    _disconnect->setEnabled(!busy());
    showError(_errorLine, error());
    if (look.ringWhileBusy) {
        _save->setBusy(busy());
    } else {
        _save->setEnabled(!busy());
    }
}

QCoro::Task<> SettingsVenueKeyBlock::load() { return _read.read(); }

QCoro::Task<> SettingsVenueKeyBlock::save() {
    if (isSet() || !startAction()) co_return;
    const auto client = api();
    QString key = _key->text().trimmed();
    QCoro::Task<> call = _venue == Venue::lisSkins ? client->setLisSkinsApiKey(std::move(key))
                                                   : client->setCsfloatApiKey(std::move(key));
    // A refused key stays typed for a correction.
    if (!co_await store(std::move(call), RefusalWords::asSent)) co_return;
    _key->setText(QString());
    changed();
}

QCoro::Task<> SettingsVenueKeyBlock::remove() {
    if (!startAction()) co_return;
    const auto client = api();
    QCoro::Task<> call = _venue == Venue::lisSkins ? client->removeLisSkinsApiKey() : client->removeCsfloatApiKey();
    co_await unstore(std::move(call));
    changed();
}

// ---------------------------------------------------------------- personal API key

SettingsApiKeyBlock::SettingsApiKeyBlock(const AppContext& context, std::function<QString()> serverField,
                                         QWidget* parent)
    : SettingsBlock(context, parent), _serverField(std::move(serverField)), _read(this) {
    setObjectName(QStringLiteral("settings-api-key"));
    _read.setSource(clientRead<ApiKeyStatus>(SettingsBlock::context(), [](ApiClient& c) { return c.getApiKeyStatus(); }));
    _read.onAnswer = [this] { changed(); };
    column()->addWidget(heading(sett::apiHeading));
    column()->addWidget(note(sett::apiExplain));
    _status = new StatusLine;
    _status->setObjectName(QStringLiteral("api-key-status"));
    column()->addWidget(_status);
    _generate = actionButton(ButtonKind::outlined, sett::apiGenerate, "api-key-generate", [this] { launch(generate()); });
    _revoke = actionButton(ButtonKind::text, sett::apiRevoke, "api-key-revoke", [this] { launch(revoke()); });
    addActionRow({_generate, _revoke});
    _usage = plainLabel(QString(), AppTheme::figureFont(textSize::small), AppTheme::current().mutedText);
    _usage->setObjectName(QStringLiteral("api-key-usage"));
    _usage->setTextFormat(Qt::PlainText);
    _usage->setWordWrap(true);
    _usage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column()->addWidget(_usage);
    refresh();
}

void SettingsApiKeyBlock::refresh() {
    if (isSet()) {
        const std::optional<QString>& prefix = _read.value()->keyPrefix;
        _status->show(QStringLiteral("check_circle"), objtone::accent, false, tx(sett::apiActive) + prefix.value_or(QString()));
    } else {
        _status->show(QStringLiteral("key_off"), objtone::grey, true, tx(sett::apiNone));
    }
    _generate->setEnabled(!_busy);
    _revoke->setVisible(isSet());
    _revoke->setEnabled(!_busy);
    inkLabel(_usage, AppTheme::current().mutedText);
    _usage->setText(tx(sett::apiBase) + _serverField().trimmed() + QStringLiteral("/api/v1\n") + tx(sett::apiAuth) +
                    u'\n' + QString::fromLatin1(sett::apiCalls));
}

QCoro::Task<> SettingsApiKeyBlock::load() { return _read.read(true); }

QCoro::Task<> SettingsApiKeyBlock::generate() {
    if (_busy) co_return;
    _busy = true;
    changed();
    // The old key is replaced the moment the server answers, so the new one is shown even when
    // the page has gone meanwhile: only the block's own steps are tied to it.
    const auto reread = tiedTo(this, [this] { return load(); });
    const auto ended = tiedTo(this, [this](const std::optional<QString>& refusal) {
        _busy = false;
        changed();
        if (refusal) Notices::show(*refusal);
    });
    const auto client = api();
    QCoro::Task<QString> generating = client->generateApiKey();
    std::optional<QString> key;
    if (const std::optional<QString> refused = co_await refusalOf(std::move(generating), key, RefusalWords::shown)) {
        ended(refused);
        co_return;
    }
    co_await reread();
    ended(std::nullopt);
    co_await showNewApiKey(std::move(*key));
}

QCoro::Task<> SettingsApiKeyBlock::revoke() {
    if (_busy) co_return;
    _busy = true;
    changed();
    const auto client = api();
    const bool done = co_await wentThrough(client->revokeApiKey());
    _busy = false;
    if (done) _read.setValue(ApiKeyStatus{});
    changed();
}

QCoro::Task<> showNewApiKey(QString key) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("api-key-created"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
    column->addWidget(plainLabel(tx(sett::apiCreatedTitle), t.titleMedium));
    QLabel* text = plainLabel(tx(sett::apiCreatedText) + QStringLiteral("\n\n") + key, t.bodyMedium);
    text->setObjectName(QStringLiteral("api-key-created-text"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(text);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* copy = new KitButton(ButtonKind::text, sett::copy);
    copy->setObjectName(QStringLiteral("api-key-created-copy"));
    auto* close = new KitButton(ButtonKind::filled, sett::cancel);
    close->setObjectName(QStringLiteral("api-key-created-cancel"));
    actions->addWidget(copy);
    actions->addWidget(close);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(copy, &QPushButton::clicked, sheet, [sheet, key] {
        copySecret(key);
        sheet->finish(true);
    });
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    key.clear();
    co_await ModalSheet::present(sheet);
}

}  // namespace quandrel
