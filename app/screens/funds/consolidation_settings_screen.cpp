/*
 * Edits the rule that gathers money on one account: a switch, the receiving account and a
 * threshold. One reading brings balances, settings and account rights together, and a good answer
 * is copied into the form's fields before the widgets are built from them. rebuild() makes the
 * body anew, while render() only adjusts the widgets that already exist. User edits are written
 * back to the fields, and save() checks and sends those fields rather than asking the widgets.
 */
#include "screens/funds/consolidation_settings_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/funds_texts.h"
#include "models/money_rules.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "shell/core/page_registry.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/switch_row.h"
#include "widgets/kit/text_field.h"

namespace quandrel {

namespace ft = fundsTexts;

namespace {

// The theme is read on each call, so the switch row is given this function and not a finished
// look.
SwitchRowLook consolidationRowLook() {
    const auto& t = AppTheme::current();
    return {10, t.bodyLarge.withSize(15).font(), t.bodySmall.font(), t.shown(tone::cyan), true};
}

}  // namespace

ConsolidationSettingsScreen::ConsolidationSettingsScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("ConsolidationSettingsScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(ft::consolidationTitle);
    column->addWidget(_bar);
    _scroll = new QScrollArea;
    asColumnScroll(_scroll);
    column->addWidget(new GlowBackground(_scroll), 1);
    // The context is the read's own: it goes on after a closed screen's end.
    _read.setSource(clientRead<Loaded>(_ctx, [ctx = _ctx](ApiClient& client) -> QCoro::Task<Loaded> {
                         // The steps run one after another, and an exception out of any of them
                         // ends the read, so the form is not filled from half an answer.
                         BalancesAnswer balances = co_await client.getBalances(false);
                         ConsolidationSettings settings = co_await client.getConsolidationSettings();
                         // who may only watch an account: such an account never collects the money
                         AccountsController& accounts = ctx.get<AccountsHolder>().controller();
                         co_await accounts.load(std::chrono::minutes(1));
                         // The rights are taken only after the wait above, so they include what
                         // that load brought.
                         co_return Loaded{movableBalances(balances.balances(), ctx.get<AccountsHolder>().state().rights()),
                                          std::move(settings)};
                     }));
    // Only the start of a read is drawn from here, for the spinner. The end is left to onLanded,
    // where the fields must be filled first.
    _read.onShow = [this] {
        if (_read.busy()) rebuild();
    };
    _read.onLanded = [this] {
        // takeLoaded() has to run before rebuild(), which fills the widgets from the fields. A
        // failed read leaves the fields as they were.
        if (_read.value() && !_read.failed()) takeLoaded();
        rebuild();
    };
    rebuild();
    launch(load());
}

QCoro::Task<> ConsolidationSettingsScreen::load() { return _read.read(); }

QCoro::Task<> ConsolidationSettingsScreen::retry() { return _read.read(); }

std::optional<QString> ConsolidationSettingsScreen::loadError() const {
    return errorTextOf(_read.failure(), l10n().localeName());
}

// Needs a held value, which onLanded checks. The stored threshold is in minor units and needs a
// currency to become text: the receiving account's, else the first account's, else RUB when there
// are no accounts. With a USD account first and an EUR one set as the receiver, the text is made
// for EUR.
void ConsolidationSettingsScreen::takeLoaded() {
    const Loaded& loaded = *_read.value();
    QString currency = loaded.accounts.empty() ? QStringLiteral("RUB") : loaded.accounts.front().currency();
    for (const AccountBalance& b : loaded.accounts)
        if (loaded.settings.treasuryAccountId && b.accountId() == *loaded.settings.treasuryAccountId) {
            currency = b.currency();
            break;
        }
    _enabled = loaded.settings.enabled;
    _treasuryId = loaded.settings.treasuryAccountId;
    if (loaded.settings.thresholdMinor)
        _threshold = amountFieldText(minorToField(*loaded.settings.thresholdMinor, currency), currency);
}

// The switch exists only while the form is shown; the field takes the value either way.
void ConsolidationSettingsScreen::setEnabled(bool on) {
    _enabled = on;
    if (_switch) _switch->setOn(on);
    render();
}

// An id that is not in the box leaves the selection unchanged. If it is not among the loaded
// accounts, save() finds no match and asks for a choice while the switch is on.
void ConsolidationSettingsScreen::chooseTreasury(const QString& accountId) {
    _treasuryId = accountId;
    if (_treasury)
        for (int i = 0; i < _treasury->count(); ++i)
            if (_treasury->itemData(i).toString() == accountId) _treasury->setCurrentIndex(i);
}

void ConsolidationSettingsScreen::setThresholdText(const QString& text) {
    _threshold = text;
    if (_thresholdField && _thresholdField->text() != text) _thresholdField->setText(text);
}

// With the switch on, a receiving account from the loaded list and a readable threshold are
// required. With it off neither is checked, so a half-filled form can still be saved as off. A
// call made while a save is out returns at once.
QCoro::Task<> ConsolidationSettingsScreen::save() {
    if (_saving) co_return;
    std::optional<AccountBalance> treasury;
    if (_read.value() && _treasuryId)
        for (const AccountBalance& b : _read.value()->accounts)
            if (b.accountId() == *_treasuryId) {
                treasury = b;
                break;
            }
    std::optional<qint64> minor;
    if (_enabled) {
        if (!treasury) {
            _formError = tx(ft::chooseTreasury);
            render();
            co_return;
        }
        // The amount is read in the receiving account's currency, which is why the account is
        // checked first.
        const TypedAmount read = readTypedAmount(_threshold, treasury->currency());
        minor = read.minor;
        if (!minor) {
            // a figure past the currency's decimals, with both marks or too large is named as
            // such; anything else that is no threshold keeps the form's own words
            const bool own = read.refusal == TypedRefusal::zero || read.refusal == TypedRefusal::negative;
            // A zero or negative figure gets the form's message at once; for other refusals that
            // message is only the fallback.
            _formError = own ? tx(ft::numericThreshold) : typedAmountRefusal(read, _threshold).value_or(tx(ft::numericThreshold));
            render();
            co_return;
        }
    }
    // Nothing is awaited between the test at the top and this line, so two calls cannot both get
    // past it.
    _saving = true;
    _formError.reset();
    render();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    // off: the account and threshold go as null, whatever the form holds
    std::optional<QString> treasuryId;
    // The switch being on means the check above found an account, so the dereference holds.
    if (_enabled) treasuryId = treasury->accountId();
    QCoro::Task<> saving = client->setConsolidationSettings(_enabled, std::move(treasuryId), _enabled ? minor : std::nullopt);
    // A refusal becomes the form's error line and no value means success; the busy state ends in
    // both cases.
    _formError = co_await refusalOf(this, std::move(saving), RefusalWords::shown);
    if (!_formError) Notices::show(tx(ft::settingsSaved));
    _saving = false;
    render();
}

// Every pointer is tested because the spinner and failure bodies have none of these widgets.
void ConsolidationSettingsScreen::render() {
    if (_treasuryBlock) _treasuryBlock->setVisible(_enabled);
    if (auto* line = qobject_cast<QLabel*>(_errorLine)) {
        line->setText(_formError.value_or(QString()));
        line->setVisible(_formError.has_value());
    }
    if (_save) _save->setBusy(_saving);
}

void ConsolidationSettingsScreen::rebuild() {
    const auto& t = AppTheme::current();
    // These point into the body that is about to be replaced, so they are cleared first; only the
    // form branch sets them again.
    _switch = nullptr;
    _treasuryBlock = nullptr;
    _treasury = nullptr;
    _thresholdField = nullptr;
    _errorLine = nullptr;
    _save = nullptr;
    QWidget* body = nullptr;
    const std::optional<QString> loadFailure = loadError();
    if (loading()) {
        body = new QWidget;
        auto* centre = new QVBoxLayout(body);
        centre->addStretch(1);
        centre->addWidget(new Spinner(28), 0, Qt::AlignCenter);
        centre->addStretch(1);
    } else if (loadFailure) {
        body = EmptyState::failed(*loadFailure, tiedTo(this, [this] { launch(retry()); }));
    } else {
        body = new QWidget;
        auto* form = columnLayout(body, readableInsets(width(), inset::page), space::m);
        const QString explain = tx(ft::consolidationExplainBefore) + kMarketHost + tx(ft::consolidationExplainAfter);
        form->addWidget(plainLabel(explain, t.bodySmall));
        _switch = new SwitchRow(ft::consolidationSwitch, Text{"", ""}, consolidationRowLook, [this](bool on) {
            // The field is written directly, since setEnabled() would also set the switch that has
            // just been moved.
            _enabled = on;
            render();
        });
        _switch->setObjectName(QStringLiteral("consolidation-switch"));
        _switch->setOn(_enabled);
        form->addWidget(_switch);
        _treasuryBlock = new QWidget;
        auto* block = flushColumn(_treasuryBlock);
        block->addWidget(plainLabel(tx(ft::treasury), t.labelMedium));
        _treasury = new QComboBox;
        _treasury->setObjectName(QStringLiteral("consolidation-treasury"));
        _treasury->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        _treasury->setMinimumContentsLength(12);
        for (const AccountBalance& b : _read.value()->accounts)
            _treasury->addItem(b.label() + QStringLiteral(" (") + b.currency() + QStringLiteral(")"), b.accountId());
        // QComboBox selects the first item added to an empty box by itself. Without this line an
        // account would look chosen while _treasuryId is still unset.
        _treasury->setCurrentIndex(-1);
        if (_treasuryId) chooseTreasury(*_treasuryId);
        // activated is emitted for the user's choice only, so filling the box or setting its index
        // from code does not write _treasuryId through here.
        connect(_treasury, &QComboBox::activated, this, [this](int i) { _treasuryId = _treasury->itemData(i).toString(); });
        block->addWidget(_treasury);
        _thresholdField = new TextField(ft::threshold);
        _thresholdField->setObjectName(QStringLiteral("consolidation-threshold"));
        _thresholdField->setNote(ft::thresholdHint, 3);
        _thresholdField->setText(_threshold);
        // Connected after the text is set, so filling the field does not come back as an edit.
        connect(_thresholdField->edit(), &QLineEdit::textChanged, this, [this](const QString& text) { _threshold = text; });
        block->addWidget(_thresholdField);
        form->addWidget(_treasuryBlock);
        _errorLine = plainLabel(QString(), t.bodySmall, t.shown(tone::red));
        _errorLine->setObjectName(QStringLiteral("consolidation-error"));
        form->addWidget(_errorLine);
        _save = new KitButton(ButtonKind::filled, ft::save);
        _save->setObjectName(QStringLiteral("consolidation-save"));
        connect(_save, &QPushButton::clicked, this, [this] { launch(save()); });
        form->addWidget(_save, 0, Qt::AlignLeft);
        form->addStretch(1);
    }
    body->setObjectName(QStringLiteral("consolidation-body"));
    body->setAutoFillBackground(false);
    // setWidget() would delete the old body on the spot. Taking it out first allows a later
    // deletion, which matters when the click on its own retry button led here.
    if (QWidget* old = _scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    _scroll->setWidget(body);
    // The new widgets know nothing of the current state yet: this hides the account block when the
    // switch is off, hides an empty error line and keeps the button busy if a save is still out.
    render();
}

// Initializing this constant is what makes the page known by its name; its value is not read here.
[[maybe_unused]] static const bool kConsolidationPage =
    registerNamedPage(QStringLiteral("consolidation"),
                      [](const AppContext& c) -> QWidget* { return new ConsolidationSettingsScreen(c); });

}  // namespace quandrel
