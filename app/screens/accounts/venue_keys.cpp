/*
 * Shows the API keys of a market account as rows and lets the user add, replace or remove them
 * through modal sheets. A spec bundles one venue's texts, state getters and server calls; a row
 * with a null spec stands for the lis-skins key and takes its own branch. Rows read the account
 * held by AccountsHolder and redraw on its change signal. A change goes to the server first, then
 * the accounts are reloaded. Specs are passed by pointer or reference, so they must outlive the
 * rows and dialogs that use them.
 */
#include "screens/accounts/venue_keys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/account_detail_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_item_pages.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/gates/venue_key_banner.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace adt = accountDetailTexts;

namespace {

QString ru(const char* text) { return QString::fromUtf8(text); }

// Both halves hold the same string, so the tip reads the same whichever half is picked.
constexpr Text kRemoveKeyTipText{adt::kRemoveKeyTip, adt::kRemoveKeyTip};
constexpr int kKeyDialogWidth = 460;

const QString& waxpeerAddress() {
    static const QString address = QStringLiteral("https://") + kWaxpeerHost;
    return address;
}

}  // namespace

// Built once, on the first call, and alive until the program ends, so rows and dialogs may keep
// its address. removeKey and removeWarning stay unset: the row hides its remove button and words a
// failing key differently.
const VenueKeySpec& marketKeySpec() {
    static const VenueKeySpec spec = [] {
        VenueKeySpec s;
        s.venueLabel = kMarketHost;
        s.keyHint = ru(adt::kMarketKeyHint).arg(kMarketHost);
        s.connectedNote = ru(adt::kMarketConnected);
        s.savedMessage = ru(adt::kMarketSaved).arg(kMarketHost);
        // This key counts as present on every account, so its row offers to replace it and never
        // to add it.
        s.isConfigured = [](const MarketAccount&) { return true; };
        s.isWorking = [](const MarketAccount& a) { return a.marketKeyWorking; };
        // An empty balance keeps the balance part out of the row text.
        s.venueBalanceUsd = [](const MarketAccount&) { return std::optional<qint64>(); };
        s.saveKey = [](std::shared_ptr<ApiClient> c, QString id, QString key) {
            return c->replaceAccountMarketKey(std::move(id), std::move(key));
        };
        s.keyNote = ru(adt::kMarketKeyNote);
        return s;
    }();
    return spec;
}

const VenueKeySpec& aimMarketKeySpec() {
    static const VenueKeySpec spec = [] {
        VenueKeySpec s;
        s.venueLabel = kAimMarketHost;
        s.keyHint = ru(adt::kAimKeyHint).arg(kAimMarketHost);
        s.connectedNote = ru(adt::kAimConnected).arg(kAimMarketHost);
        s.removeWarning = ru(adt::kAimRemoveWarning).arg(kAimMarketHost);
        s.savedMessage = ru(adt::kAimSaved).arg(kAimMarketHost);
        s.isConfigured = [](const MarketAccount& a) { return a.aimMarketConfigured; };
        s.isWorking = [](const MarketAccount& a) { return a.aimMarketWorking; };
        s.venueBalanceUsd = [](const MarketAccount& a) { return a.aimMarketBalanceUsdMinor; };
        s.saveKey = [](std::shared_ptr<ApiClient> c, QString id, QString key) {
            return c->setAccountAimMarketKey(std::move(id), std::move(key));
        };
        // Setting removeKey is what makes the row show its remove button.
        s.removeKey = [](std::shared_ptr<ApiClient> c, QString id) { return c->removeAccountAimMarketKey(std::move(id)); };
        return s;
    }();
    return spec;
}

const VenueKeySpec& waxpeerKeySpec() {
    static const VenueKeySpec spec = [] {
        VenueKeySpec s;
        s.venueLabel = ru(adt::kWaxpeer);
        // Both addresses go into one arg() call, which fills the two places in a single pass;
        // chained calls would also scan the text already inserted.
        s.keyHint = ru(adt::kWaxpeerKeyHint).arg(waxpeerAddress(), waxpeerAddress() + QStringLiteral("/profile/user"));
        s.connectedNote = ru(adt::kWaxpeerConnected);
        s.removeWarning = ru(adt::kWaxpeerRemoveWarning);
        s.savedMessage = ru(adt::kWaxpeerSaved);
        s.isConfigured = [](const MarketAccount& a) { return a.waxpeerConfigured; };
        s.isWorking = [](const MarketAccount& a) { return a.waxpeerWorking; };
        s.venueBalanceUsd = [](const MarketAccount& a) { return a.waxpeerBalanceUsdMinor; };
        s.saveKey = [](std::shared_ptr<ApiClient> c, QString id, QString key) {
            return c->setAccountWaxpeerKey(std::move(id), std::move(key));
        };
        s.removeKey = [](std::shared_ptr<ApiClient> c, QString id) { return c->removeAccountWaxpeerKey(std::move(id)); };
        return s;
    }();
    return spec;
}

// Divides as doubles, since integer division would drop the cents: with a divisor of 100, 1250
// gives 12.50 and not 12.
QString usdBalanceText(qint64 usdMinor) {
    // Exactly two decimals and a point: the balance line is the venue's own figure, not our money text.
    return QString::number(double(usdMinor) / double(minorUnitDivisor(QStringLiteral("USD"))), 'f', 2);
}

// isWorking has three states. Comparing the optional with false is true only for a known false, so
// an empty value passes as good. Testing the optional by itself would instead ask whether the
// state is known.
bool venueKeyGood(const VenueKeySpec& spec, const MarketAccount& account) {
    return spec.isConfigured(account) && spec.isWorking(account) != false;
}

// The checks run from missing to failing to connected, and the first match wins. A working state
// is therefore looked at only for a configured key, and a balance is added only to the connected
// text.
QString venueKeyRowText(const VenueKeySpec& spec, const MarketAccount& account) {
    const QString& label = spec.venueLabel;
    if (!spec.isConfigured(account)) return ru(adt::kKeyMissing).arg(label);
    if (spec.isWorking(account) == false)
        return ru(spec.removeKey ? adt::kKeyStopped : adt::kMarketRejects).arg(label);
    QString text = ru(adt::kKeyConnected).arg(label, spec.connectedNote);
    // The test asks whether a balance is known, not whether it is above zero: a known 0 is shown
    // as 0.00.
    if (const auto usd = spec.venueBalanceUsd(account)) text += ru(adt::kBalance) + usdBalanceText(*usd);
    return text;
}

// The same rule as venueKeyGood, read straight from the account because this key has no spec.
bool lisSkinsKeyGood(const MarketAccount& account) {
    return account.lisSkinsConfigured && account.lisSkinsWorking != false;
}

QString lisSkinsKeyRowText(const MarketAccount& account) {
    if (!account.lisSkinsConfigured) return ru(adt::kLisMissing);
    if (account.lisSkinsWorking == false) return ru(adt::kLisStopped);
    QString text = ru(adt::kLisConnected);
    if (account.lisSkinsBalanceUsdMinor) text += ru(adt::kLisBalance) + usdBalanceText(*account.lisSkinsBalanceUsdMinor);
    return text;
}

// ---- a row ----

VenueKeyRow::VenueKeyRow(const AppContext& context, QString accountId, const VenueKeySpec* spec, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _spec(spec) {
    // The object name tells the rows apart, as the child widgets below have the same names in
    // every row.
    setObjectName(spec ? QStringLiteral("key-row-") + spec->venueLabel : QStringLiteral("key-row-lis-skins"));
    const AppTheme& t = AppTheme::current();
    auto* line = rowLayout(this, QMargins(0, space::xxs, 0, space::xxs), space::sm);
    _icon = new IconView(QStringLiteral("key"), 18);
    line->addWidget(_icon, 0, Qt::AlignTop);
    _text = plainLabel(QString(), TextStyle{13.5}, t.role(t.text));
    _text->setWordWrap(true);
    _text->setObjectName(QStringLiteral("key-row-text"));
    line->addWidget(_text, 1);
    _edit = new KitButton(ButtonKind::text, QString());
    _edit->setObjectName(QStringLiteral("key-row-edit"));
    connect(_edit, &QPushButton::clicked, this, [this] { launch(edit()); });
    line->addWidget(_edit, 0, Qt::AlignVCenter);
    _remove = new IconButton(QStringLiteral("delete_outline"), kRemoveKeyTipText);
    _remove->setObjectName(QStringLiteral("key-row-remove"));
    connect(_remove, &QAbstractButton::clicked, this, [this] { launch(remove()); });
    line->addWidget(_remove, 0, Qt::AlignVCenter);
    // The row keeps no copy of the account, so each change of the held accounts has to run
    // rebuild() again.
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &VenueKeyRow::rebuild);
    rebuild();
}

QString VenueKeyRow::text() const { return _text->text(); }

// Sets everything that depends on the account or the theme, so it serves the first fill, account
// changes and palette changes alike.
void VenueKeyRow::rebuild() {
    const std::optional<MarketAccount> a = heldAccount(_ctx, _accountId);
    // Shown only inside its parent: a row made before it is laid out must not open a window.
    if (!a)
        hide();
    else if (parentWidget())
        show();
    // With no account the row is already hidden, and its old text and icon simply stay until an
    // account is held again.
    if (!a) return;
    const AppTheme& t = AppTheme::current();
    // Configured and good are separate: a stored key that fails gets the yellow key icon, yet
    // still offers replacing and removing.
    const bool configured = _spec ? _spec->isConfigured(*a) : a->lisSkinsConfigured;
    const bool good = _spec ? venueKeyGood(*_spec, *a) : lisSkinsKeyGood(*a);
    _text->setText(_spec ? venueKeyRowText(*_spec, *a) : lisSkinsKeyRowText(*a));
    inkLabel(_text, t.role(t.text));
    _icon->setIconName(good ? QStringLiteral("verified") : QStringLiteral("key"));
    _icon->setColor(t.shown(good ? tone::cyan : tone::yellow));
    _edit->setPlainText(ru(configured ? adt::kReplace : adt::kAdd));
    // A null spec still allows removal, because the lis-skins key has its own server call. With a
    // spec, an empty removeKey hides the button.
    _remove->setVisible(configured && (!_spec || bool(_spec->removeKey)));
}

void VenueKeyRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The new look is current only once its change has gone round: ink the row on the next turn.
    if (event->type() == QEvent::PaletteChange) QTimer::singleShot(0, this, &VenueKeyRow::rebuild);
}

// The dialog gets a copy of the account as it is now, so a reload while it is open does not change
// it. The row goes in as a QPointer because it may be deleted before the dialog ends.
QCoro::Task<> VenueKeyRow::edit() {
    const std::optional<MarketAccount> a = heldAccount(_ctx, _accountId);
    if (!a) co_return;
    if (!_spec) {
        co_await showLisSkinsKeyDialog(_ctx, QPointer<QWidget>(this), *a);
        co_return;
    }
    co_await showVenueKeyDialog(_ctx, QPointer<QWidget>(this), *a, *_spec);
}

// Asks first, then removes, then reloads.
QCoro::Task<> VenueKeyRow::remove() {
    ConfirmAsk ask;
    if (_spec) {
        ask.title = ru(adt::kRemoveKeyTitle).arg(_spec->venueLabel);
        ask.text = _spec->removeWarning;
    } else {
        ask.title = ru(adt::kRemoveLisTitle);
        ask.text = ru(adt::kRemoveLisText);
    }
    ask.cancel = ru(adt::kKeyCancel);
    ask.action = ru(adt::kRemoveKey);
    ask.name = QStringLiteral("key-remove-ask");
    // Taken before the first wait: the code after the sheet works on these locals alone and does
    // not touch the row, which may be deleted while the server is answering.
    const AppContext ctx = _ctx;
    const QString id = _accountId;
    const VenueKeySpec* spec = _spec;
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
    if (!yes) co_return;
    const std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
    try {
        if (spec)
            co_await spec->removeKey(client, id);
        else
            co_await client->removeAccountLisSkinsKey(id);
    } catch (...) {
        // A refused removal shows nothing: the reload below shows what the server holds.
    }
    // Stands after the try block because C++ allows no co_await inside a catch handler; this way
    // it runs after success and refusal alike.
    co_await ctx.get<AccountsHolder>().controller().load();
}

// ---- the dialog ----

VenueKeyDialog::VenueKeyDialog(const AppContext& context, MarketAccount account, const VenueKeySpec& spec,
                               QWidget* parent)
    : QWidget(parent), _ctx(context), _account(std::move(account)), _spec(spec) {
    setObjectName(QStringLiteral("venue-key-dialog"));
    setFixedWidth(kKeyDialogWidth);
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::m);
    auto* title = plainLabel(ru(adt::kKeyDialogTitle).arg(_spec.venueLabel, _account.label), t.titleMedium);
    column->addWidget(title);
    auto* hint = plainLabel(_spec.keyHint, TextStyle{13}, t.role(t.text));
    column->addWidget(hint);
    column->addWidget(plainLabel(ru(adt::kKeyField).arg(_spec.venueLabel), t.labelMedium));
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("venue-key-field"));
    // Hides the typed key on screen, while the hints below ask input methods not to predict or
    // capitalise it, which could alter a key.
    _field->setEchoMode(QLineEdit::Password);
    _field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                                Qt::ImhSensitiveData);
    // Enter and the save button start the same coroutine; its busy check keeps the second of two
    // quick triggers from sending the key again.
    connect(_field, &QLineEdit::returnPressed, this, [this] { launch(save()); });
    column->addWidget(_field);
    _errorLine = plainLabel(QString(), t.bodySmall, t.role(t.error));
    _errorLine->setObjectName(QStringLiteral("venue-key-error"));
    _errorLine->setWordWrap(true);
    _errorLine->hide();
    column->addWidget(_errorLine);
    // A spec's own note replaces the default one, which names the venue.
    const QString note = _spec.keyNote ? *_spec.keyNote : ru(adt::kDefaultKeyNote).arg(_spec.venueLabel);
    auto* noteLine = plainLabel(note, TextStyle{12.5}, t.role(t.mutedText));
    column->addWidget(noteLine);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _cancel = new KitButton(ButtonKind::text, ru(adt::kKeyCancel));
    _cancel->setObjectName(QStringLiteral("venue-key-cancel"));
    connect(_cancel, &QPushButton::clicked, this, &VenueKeyDialog::cancelled);
    _save = new KitButton(ButtonKind::filled, ru(adt::kKeySave));
    _save->setObjectName(QStringLiteral("venue-key-save"));
    connect(_save, &QPushButton::clicked, this, [this] { launch(save()); });
    actions->addWidget(_cancel);
    actions->addWidget(_save);
    column->addLayout(actions);
    _field->setFocus();
}

// Copies _busy and _error to the widgets. Nothing else updates them, so it has to be called after
// either one changes.
void VenueKeyDialog::refresh() {
    _cancel->setEnabled(!_busy);
    _save->setEnabled(!_busy);
    _save->setPlainText(ru(_busy ? adt::kKeyChecking : adt::kKeySave));
    _errorLine->setText(_error.value_or(QString()));
    _errorLine->setVisible(_error.has_value());
}

QCoro::Task<> VenueKeyDialog::save() {
    // The key is copied here, so typing in the field during the save does not change what is sent.
    // Spaces around a pasted key are dropped, and a key of spaces alone counts as empty and sends
    // nothing.
    const QString key = _field->text().trimmed();
    if (key.isEmpty() || _busy) co_return;
    _busy = true;
    _error.reset();
    refresh();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> saving = _spec.saveKey(client, _account.id, key);
    // The failure comes back as a value instead of being thrown, so the lines that clear the busy
    // state run on both outcomes and the buttons come back.
    const std::exception_ptr failure = (co_await failureOf(this, std::move(saving))).error;
    // The server's refusal is shown in the dialog; any other failure goes on to the reporter.
    _error = apiMessageOf(failure);
    _busy = false;
    refresh();
    // Comes after refresh() because the signal finishes the sheet. On success failure is null, so
    // the next condition stops there and does not read _error any more.
    if (!failure) Q_EMIT saved();
    if (failure && !_error) std::rethrow_exception(failure);
}

QCoro::Task<> showVenueKeyDialog(AppContext context, QPointer<QWidget> from, MarketAccount account,
                                 const VenueKeySpec& spec) {
    // The dialog keeps a reference to the spec, so a spec built as a temporary would not do here.
    auto* dialog = new VenueKeyDialog(context, std::move(account), spec);
    auto* sheet = new ModalSheet(dialog);
    QObject::connect(dialog, &VenueKeyDialog::saved, sheet, [sheet] { sheet->finish(true); });
    QObject::connect(dialog, &VenueKeyDialog::cancelled, sheet, [sheet] { sheet->finish(false); });
    // The key field goes with the sheet: nothing of the typed key outlives the dialog.
    const QVariant result = co_await ModalSheet::present(sheet);
    // A sheet that ends without a valid result is treated like a cancel: no reload and no notice.
    if (!result.isValid() || !result.toBool()) co_return;
    // The reload is awaited before the notice, so the saved message appears only once loading has
    // ended. The row is checked after the wait, as it may have gone meanwhile.
    co_await context.get<AccountsHolder>().controller().load();
    if (from) Notices::show(spec.savedMessage);
}

}  // namespace quandrel
