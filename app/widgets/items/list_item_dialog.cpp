/*
 * Gathers a start price, a floor and an optional cost for a listing and hands them to the caller's
 * callback. The constructor fills floor and cost from the tracked item, then three reads wait for
 * the first show; their answers fill fields through fill, which leaves typed text alone. What the
 * dialog shows besides the field texts is derived in redraw from the stored state, so a change of
 * state is followed by a call to it. submit checks the values and starts send, which ends the
 * dialog on success or shows the failure and frees the buttons again.
 */
#include "widgets/items/list_item_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "l10n/item_tools_texts.h"
#include "models/external_price.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "services/api_client.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/items_controller.h"
#include "theme/app_theme.h"
#include "theme/item_dialog_style.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/items/amount_field.h"
#include "widgets/call_failure.h"
#include "widgets/item_icon.h"
#include "widgets/items/item_dialog_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace itx = itemToolsTexts;

namespace {

// The key under which a field remembers the text the dialog itself last put there.
constexpr const char* kPutText = "listingPutText";

QLineEdit* amountField(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumHeight(style::defaultField.height);
    edit->setFont(AppTheme::textFont(style::defaultField.inputSize));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    KitStyle::markField(edit);
    // Equal to the text of a new field, so the first fill finds the field still owned by the
    // dialog.
    edit->setProperty(kPutText, QString());
    return edit;
}

// A line in a text role of the look, followed through a switch of look.
QLabel* roleLine(QWidget* parent, const QString& name, QColor AppTheme::*role, qreal size = textSize::small) {
    const AppTheme& t = AppTheme::current();
    QLabel* label = plainLabel(QString(), TextStyle{size}, t.role(t.*role), parent);
    label->setObjectName(name);
    return label;
}

QLabel* mutedLine(QWidget* parent, const QString& name, qreal size = textSize::small) {
    return roleLine(parent, name, &AppTheme::mutedText, size);
}

// The percent dialog: Apply keeps it open until the text reads as a number whose floor fits.
class ListPercentDialog final : public QWidget {
public:
    ListPercentDialog(std::function<bool(double)> fits, QWidget* parent = nullptr) : QWidget(parent), _fits(std::move(fits)) {
        setObjectName(QStringLiteral("list-percent-dialog"));
        // As wide as the style says where the window allows, narrower on a narrow window.
        setMaximumWidth(style::itemDialog.percentWidth);
        const AppTheme& t = AppTheme::current();
        auto* column = columnLayout(this, inset::dialog, space::m);
        column->addWidget(plainLabel(tx(itx::kPercentTitle), TextStyle{textSize::larger, QFont::Bold},
                                     t.role(t.text), this));
        column->addWidget(plainLabel(tx(itx::kPercentLabel), TextStyle{textSize::small},
                                     t.role(t.mutedText), this));
        auto* row = new QHBoxLayout;
        _field = amountField(QStringLiteral("list-percent-field"), this);
        row->addWidget(_field, 1);
        row->addWidget(plainLabel(QStringLiteral("%"), TextStyle{textSize::body}, t.role(t.mutedText), this));
        column->addLayout(row);
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        auto* cancel = new KitButton(ButtonKind::text, itx::kCancel, this);
        cancel->setObjectName(QStringLiteral("list-percent-cancel"));
        // An empty QVariant stands for cancelling; askPercent tells it from a typed 0 by isNull.
        connect(cancel, &QPushButton::clicked, this, [this] { finish(QVariant()); });
        actions->addWidget(cancel);
        auto* apply = new KitButton(ButtonKind::filled, itx::kPercentApply, this);
        apply->setObjectName(QStringLiteral("list-percent-apply"));
        apply->setDefault(true);
        connect(apply, &QPushButton::clicked, this, [this] { apply_(); });
        connect(_field, &QLineEdit::returnPressed, this, [this] { apply_(); });
        actions->addWidget(apply);
        column->addLayout(actions);
        setFocusProxy(_field);
        _field->setFocus();
    }
    // Has to be set before the dialog is used: without it Apply and Cancel end nowhere.
    std::function<void(const QVariant&)> done;
    [[nodiscard]] QSize sizeHint() const override {
        return {style::itemDialog.percentWidth, QWidget::sizeHint().height()};
    }

private:
    void apply_() {
        const auto percent = readPercent(_field->text());
        // Unreadable text, an empty field included, leaves the dialog open as it is.
        if (!percent) return;
        // Zero and below close the dialog and change nothing; a floor past any real price keeps it open.
        if (*percent > 0 && !_fits(*percent)) return;
        finish(*percent);
    }
    void finish(const QVariant& v) {
        if (done) done(v);
    }
    std::function<bool(double)> _fits;
    QLineEdit* _field;
};

}  // namespace

// Integer division cuts toward zero, so a negative amount with a remainder needs one more step
// down. With a divisor of 100 the unit is 1000: 12345 gives 12000, and -12345 gives -12, then -13,
// so -13000.
qint64 floorRoundedFor(qint64 amountMinor, const QString& currency) {
    const qint64 unit = minorUnitDivisor(currency) * 10;
    qint64 whole = amountMinor / unit;
    if (amountMinor % unit != 0 && amountMinor < 0) --whole;  // down, also below zero
    return whole * unit;
}

// Tries three sources in order: the user's own listing, the cheapest listing that has a bot id,
// then the market's lowest price. When none is there every field stays empty and the dialog's
// inputs are left as they are. The row pointers point into the answer and are not kept past this
// call.
ListingPrefill listingPrefillOf(const MarketPrice& answer, const QString& currency) {
    ListingPrefill out;
    const MarketListingRow* own = nullptr;
    const MarketListingRow* cheapest = nullptr;
    for (const MarketListingRow& row : answer.listings) {
        if (row.mine) {
            // The first own row wins whatever its price, and own rows never compete for the
            // cheapest.
            if (!own) own = &row;
            continue;
        }
        // Rows without a bot id are passed over here; they can still count through the answer's
        // lowest price.
        if (!row.botUserId) continue;
        // The last of several at the lowest price.
        if (!cheapest || row.price <= cheapest->price) cheapest = &row;
    }
    if (own) {
        out.foundPrice = own->price;
        out.foundLabel = own->personaName ? own->personaName : own->accountLabel;
        out.startMinor = own->price;
        // The own listing's price is taken as the floor unrounded, unlike in the two cases below.
        out.floorMinor = own->price;
    } else if (cheapest) {
        out.foundPrice = cheapest->price;
        out.foundLabel = cheapest->personaName;
        out.startMinor = cheapest->price;
        out.floorMinor = floorRoundedFor(cheapest->price, currency);
    } else if (answer.lowestPrice && *answer.lowestPrice > std::numeric_limits<qint64>::min()) {
        // One minor unit under the lowest price; the check against the smallest qint64 keeps the
        // subtraction from overflowing. With a divisor of 100, a lowest price of 12345 gives a
        // start of 12344 and a floor of 12000.
        out.startMinor = *answer.lowestPrice - 1;
        // From the lowest price itself, not from the one a unit below.
        out.floorMinor = floorRoundedFor(*answer.lowestPrice, currency);
        out.belowLowest = true;
    }
    return out;
}

// "12,5" reads as 12.5, and "1,000" as 1, since the comma is a decimal point here and not a
// separator of thousands. Zero and negative numbers are returned too; the callers decide what they
// mean.
std::optional<double> readPercent(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// 12345 at 90 percent is 11110.5, and std::round takes halves away from zero, so the floor is
// 11111.
std::optional<qint64> percentFloorOf(qint64 priceMinor, double percent) {
    const double v = std::round(double(priceMinor) * percent / 100.0);
    // The bounds lie just inside the range of qint64, about 9.22e18; converting a double beyond
    // that range is undefined behaviour.
    if (!std::isfinite(v) || v >= 9.2e18 || v <= -9.2e18) return std::nullopt;
    return qint64(v);
}

// Items bound to one account are passed over even when the name matches. The result is a copy, so
// it stays valid when the items state changes later.
std::optional<TrackedItem> sharedTrackedItem(const std::vector<TrackedItem>& items, const QString& marketHashName) {
    for (const TrackedItem& item : items)
        if (item.marketHashName == marketHashName && !item.marketAccountId) return item;
    return std::nullopt;
}

ListItemDialog::ListItemDialog(const AppContext& context, ListItemArgs args, QWidget* parent)
    : QWidget(parent), _ctx(context), _args(std::move(args)) {
    setObjectName(QStringLiteral("list-item-dialog"));
    setMaximumWidth(kWidth);
    // Looked up once: changes to the tracked items made while the dialog is open are not picked
    // up.
    _tracked = sharedTrackedItem(_ctx.get<ItemsHolder>().state().items, _args.marketHashName);
    const QString cur = currency();
    const AppTheme& t = AppTheme::current();

    auto* column = columnLayout(this, inset::dialog, space::s);
    _title = plainLabel(QString(), TextStyle{textSize::title, QFont::Bold}, t.role(t.text), this);
    _title->setObjectName(QStringLiteral("list-item-title"));
    column->addWidget(_title);
    auto* subtitle = mutedLine(this, QStringLiteral("list-item-subtitle"));
    subtitle->setText(_args.subtitle);
    column->addWidget(subtitle);
    _trackedLine = roleLine(this, QStringLiteral("list-item-tracked"), &AppTheme::accent);
    column->addWidget(_trackedLine);

    auto* checkingRow = new QHBoxLayout;
    _ring = new Spinner(14, 2, this);
    checkingRow->addWidget(_ring);
    _checkingLine = mutedLine(this, QStringLiteral("list-item-checking"));
    checkingRow->addWidget(_checkingLine, 1);
    column->addLayout(checkingRow);
    _foundLine = roleLine(this, QStringLiteral("list-item-found"), &AppTheme::accent);
    column->addWidget(_foundLine);

    _startLabel = mutedLine(this, QStringLiteral("list-item-start-label"));
    column->addWidget(_startLabel);
    _start = amountField(QStringLiteral("list-item-start"), this);
    column->addWidget(_start);
    _startRefusal = amountRefusalLine(_start, QStringLiteral("list-item-start-refusal"), this);
    column->addWidget(_startRefusal);

    _floorLabel = mutedLine(this, QStringLiteral("list-item-floor-label"));
    column->addWidget(_floorLabel);
    auto* floorRow = new QHBoxLayout;
    _floor = amountField(QStringLiteral("list-item-floor"), this);
    floorRow->addWidget(_floor, 1);
    _percent = new QToolButton(this);
    _percent->setObjectName(QStringLiteral("list-item-percent"));
    _percent->setText(QStringLiteral("%"));
    _percent->setToolTip(tx(itx::kListPercentTip));
    // There is no found price yet to take a share of; redraw enables the button once one is known.
    _percent->setEnabled(false);
    connect(_percent, &QToolButton::clicked, this, [this] { launch(askPercent()); });
    floorRow->addWidget(_percent);
    column->addLayout(floorRow);
    _floorRefusal = amountRefusalLine(_floor, QStringLiteral("list-item-floor-refusal"), this);
    column->addWidget(_floorRefusal);

    _costLabel = mutedLine(this, QStringLiteral("list-item-cost-label"));
    column->addWidget(_costLabel);
    _cost = amountField(QStringLiteral("list-item-cost"), this);
    column->addWidget(_cost);
    _costRefusal = amountRefusalLine(_cost, QStringLiteral("list-item-cost-refusal"), this);
    column->addWidget(_costRefusal);
    column->addWidget(new ExternalPriceHint(_ctx, _args.marketHashName, this));

    _forecastLine = roleLine(this, QStringLiteral("list-item-forecast"), &AppTheme::accent);
    column->addWidget(_forecastLine);

    _hide = new QCheckBox(tx(itx::kListHide), this);
    _hide->setObjectName(QStringLiteral("list-item-hide"));
    // The box's state is read only at submit; nothing is sent on the toggle.
    connect(_hide, &QCheckBox::toggled, this, [this] { redraw(); });
    column->addWidget(_hide);
    auto* hideNote = mutedLine(this, QStringLiteral("list-item-hide-note"), textSize::tiny);
    hideNote->setText(tx(itx::kListHideNote));
    column->addWidget(hideNote);

    _message = plainLabel(QString(), TextStyle{textSize::small}, t.role(t.error), this);
    _message->setObjectName(QStringLiteral("list-item-message"));
    column->addWidget(_message);

    const auto actions = dialogActions(this, itx::kCancel, QStringLiteral("list-item-cancel"), itx::kListSubmit,
                                       QStringLiteral("list-item-submit"));
    _cancelButton = actions.cancel;
    _submitButton = actions.confirm;
    _submitButton->setDefault(true);
    connect(_cancelButton, &QPushButton::clicked, this, &ListItemDialog::cancel);
    connect(_submitButton, &QPushButton::clicked, this, &ListItemDialog::submit);
    column->addLayout(actions.row);

    // Filled before any read starts. The tracked item's values take precedence: applyMarket then
    // leaves the floor alone, and a known purchase price also spares the outside price request.
    if (_tracked) {
        fill(_floor, minorToField(_tracked->minPrice, cur));
        if (_tracked->purchasePrice) fill(_cost, minorToField(*_tracked->purchasePrice, cur));
    }
    setFocusProxy(_start);
    startReads();
    // Most labels were made with empty text and get their first words here.
    redraw();
}

ListItemDialog::~ListItemDialog() = default;

// Asked again at each use, with the target account, which may be none. Without a callback the
// amounts are taken as roubles.
QString ListItemDialog::currency() const {
    if (!_args.currencyOf) return QStringLiteral("RUB");
    return _args.currencyOf(_args.targetAccountId);
}

QString ListItemDialog::message() const { return _messageText.value_or(QString()); }
// isHidden tells the line's own state; isVisible would also be false while the dialog around it is
// not yet shown.
QString ListItemDialog::foundLine() const { return _foundLine->isHidden() ? QString() : _foundLine->text(); }
QString ListItemDialog::forecastLine() const { return _forecastLine->isHidden() ? QString() : _forecastLine->text(); }

void ListItemDialog::fill(QLineEdit* field, const QString& text) {
    // What the user typed is theirs: a late answer fills only a field the dialog still owns.
    if (field->text() != field->property(kPutText).toString()) return;
    field->setText(text);
    // Must follow each text the dialog puts in, or the next fill would take that text for the
    // user's.
    field->setProperty(kPutText, text);
}

// Derives the labels, visibility and enabled states from the members and never writes to the input
// fields, so it can be called after any change, however often.
void ListItemDialog::redraw() {
    const QString cur = currency();
    _title->setText(tx(itx::kListTitle).arg(_args.marketHashName));
    _startLabel->setText(tx(itx::kListStart).arg(cur));
    _floorLabel->setText(tx(itx::kListFloor).arg(cur));
    _costLabel->setText(tx(itx::kListCost).arg(cur));
    if (_tracked) _trackedLine->setText(tx(itx::kListTrackedFloor).arg(priceText(_tracked->minPrice, cur)));
    _trackedLine->setVisible(bool(_tracked));

    const bool waiting = checking();
    _ring->setVisible(waiting);
    _checkingLine->setVisible(waiting);
    if (waiting) _checkingLine->setText(tx(itx::kListChecking));
    QString found;
    // While the market answer is awaited neither note is shown, as it is not known which of them
    // holds.
    if (!waiting) {
        if (_foundPrice) {
            found = tx(itx::kListAlready);
            if (_foundLabel) found += QStringLiteral(" (") + *_foundLabel + QStringLiteral(")");
            found += tx(itx::kListAlreadyAt).arg(priceText(*_foundPrice, cur));
        } else if (!_start->text().trimmed().isEmpty() && _start->text() == _start->property(kPutText).toString()) {
            // With no listing found, text the dialog put in the start field can only come from the
            // lowest price. Once the user edits that field the note goes at the next redraw.
            found = tx(itx::kListBelowLowest);
        }
    }
    _foundLine->setText(found);
    _foundLine->setVisible(!found.isEmpty());
    // The percentage is taken of the found price, so a bare lowest price does not enable the
    // button.
    _percent->setEnabled(_foundPrice.has_value() && !_busy);

    // Two levels of optional are flattened: a forecast not yet read and an answer without one both
    // hide the line.
    const std::optional<LiquidityForecast> forecast = _forecast.value().value_or(std::nullopt);
    if (forecast)
        _forecastLine->setText(tx(itx::kListForecast)
                                   .arg(decimalText(forecast->medianDaysToSell, 1), QString::number(forecast->sampleSize)));
    _forecastLine->setVisible(forecast.has_value());
    _message->setText(message());
    _message->setVisible(_messageText.has_value());
    _cancelButton->setEnabled(!_busy);
    _submitButton->setBusy(_busy);
}

// Only sets up the reads and what happens as they land; the requests go out from the first-show
// callback at the end.
void ListItemDialog::startReads() {
    _market.setSource(clientRead<MarketPrice>(_ctx, [this](ApiClient& c) {
        return c.getMarketPrice(_args.accountId, _args.excludedAccountIds, _args.marketHashName);
    }));
    _market.onLanded = [this] {
        // Without a value the read has failed, and the redraw takes the spinner away while the
        // fields stay usable.
        if (_market.value()) applyMarket(*_market.value());
        else redraw();
    };
    _outside.setSource(clientRead<std::optional<qint64>>(_ctx, [this](ApiClient& c) -> QCoro::Task<std::optional<qint64>> {
        // Copied into the coroutine because the name is needed again after the wait, to find its
        // price in the answer.
        const QString name = _args.marketHashName;
        // Named first: the compiler in use mishandles temporaries inside a co_await's call.
        QStringList names{name};
        std::optional<QString> cur = currency();
        const auto prices = co_await c.getExternalPrices(std::move(names), std::move(cur));
        const auto it = prices.constFind(name);
        // A name missing from the answer and a name present without a price both end as no
        // suggestion.
        if (it == prices.constEnd() || !it->has_value()) co_return std::nullopt;
        co_return (*it)->convertedMinor();
    }));
    _outside.onLanded = [this] {
        // The outer optional says the read landed, the inner one that it brought a price. Only a
        // field changes, so no redraw is needed.
        if (_outside.value() && *_outside.value()) fill(_cost, minorToField(**_outside.value(), currency()));
    };
    _forecast.setSource(clientRead<std::optional<LiquidityForecast>>(
        _ctx, [this](ApiClient& c) { return c.getLiquidityForecast(_args.marketHashName); }));
    _forecast.onLanded = [this] {
        // The line is already hidden when there is no forecast, so an empty answer changes nothing
        // on screen.
        if (_forecast.value() && *_forecast.value()) redraw();
    };
    _market.startAtFirstShow([this] {
        launch(_market.read());
        // Skipped when the tracked item already gave a purchase price, since the cost field was
        // filled from it.
        if (!_tracked || !_tracked->purchasePrice) launch(_outside.read());
        launch(_forecast.read());
    });
}

// Stores the found price and label before the redraw, which builds the found line and enables the
// percent button from them. The prefill goes through fill, so an amount typed during the wait
// stays.
void ListItemDialog::applyMarket(const MarketPrice& answer) {
    const QString cur = currency();
    const ListingPrefill pre = listingPrefillOf(answer, cur);
    _foundPrice = pre.foundPrice;
    _foundLabel = pre.foundLabel;
    if (pre.startMinor) fill(_start, minorToField(*pre.startMinor, cur));
    // A tracked item's own floor stands, even when the market answer suggests another.
    if (!_tracked && pre.floorMinor) fill(_floor, minorToField(*pre.floorMinor, cur));
    redraw();
}

// No text hides the message line; the redraw shows the change at once.
void ListItemDialog::setMessage(const std::optional<QString>& text) {
    _messageText = text;
    redraw();
}

void ListItemDialog::setBusy(bool busy) {
    _busy = busy;
    redraw();
}

// Checks run in the order of the returns below, and the first that fails sets the one message at
// the bottom. Nothing is sent and the dialog stays open for correction.
void ListItemDialog::submit() {
    // The disabled button stops a second click, but submit can also be called directly, so the
    // running call is checked here too.
    if (_busy) return;
    const QString cur = currency();
    // Every price is read at once, so each refused one says why under its field.
    const auto price = readPriceField(_start->text(), cur, _startRefusal);
    const auto floor = readPriceField(_floor->text(), cur, _floorRefusal);
    // An empty cost is allowed and means no purchase price; blanks alone count as empty.
    const bool costTyped = !_cost->text().trimmed().isEmpty();
    const auto cost = costTyped ? readPriceField(_cost->text(), cur, _costRefusal) : std::nullopt;
    // The reader is not run for an empty field, so a refusal left from an earlier try is hidden
    // here.
    if (!costTyped) _costRefusal->hide();
    if (!price) return setMessage(tx(itx::kListNoStart));
    if (!floor) return setMessage(tx(itx::kListNoFloor));
    if (_args.quantity <= 0) return setMessage(tx(itx::kListNoQuantity));
    // A typo is refused rather than sent as no cost.
    if (costTyped && !cost) return setMessage(tx(itx::kListBadCost));
    // Listed on the target, of the copies on the account: the user must still act on both.
    const AccountsState& accounts = _ctx.get<AccountsHolder>().state();
    // Without a target account both entries are the same account, which is then merely checked
    // twice.
    for (const QString& on : {_args.targetAccountId.value_or(_args.accountId), _args.accountId})
        if (const auto barred = actRefusalAtSend(accounts, on)) return setMessage(*barred);
    // Filled by position, so the order must match ListingValues: price and floor have the same
    // type, and swapping them would still compile.
    ListingValues values{*price, *floor, cost, _hide->isChecked(), _args.quantity, _args.targetAccountId};
    // Reset directly, without setMessage, because setBusy redraws right after.
    _messageText.reset();
    // Set before send starts: send may finish without waiting, and a failure there has to clear
    // the flag afterwards, not before.
    setBusy(true);
    launch(send(std::move(values)));
}

QCoro::Task<> ListItemDialog::send(ListingValues values) {
    // Kept here for the call's length: the submit's coroutine may live in it.
    ListingSubmit submitFn = _args.submit;
    std::optional<QString> failure;
    // Without a callback there is nothing to wait for and no failure, so the dialog finishes with
    // true.
    if (submitFn) {
        auto submitted = submitFn(std::move(values));
        // Any text here means the submit failed and becomes the message; none means it succeeded.
        failure = co_await failureTextOf(this, std::move(submitted));
    }
    if (!failure) {
        // The busy flag stays set, so the buttons remain disabled while the dialog closes.
        Q_EMIT finished(true);
        co_return;
    }
    // Cleared before setMessage, whose redraw then shows the message and enables the buttons
    // together.
    _busy = false;
    setMessage(failure);
}

// Ignored while a submit is running, so the outcome reported is that of the submit.
void ListItemDialog::cancel() {
    if (_busy) return;
    Q_EMIT finished(false);
}

// Written as not above zero so that NaN is refused as well; zero, a cancelled dialog and a missing
// found price also leave the floor unchanged.
void ListItemDialog::applyPercent(std::optional<double> percent) {
    if (!percent || !(*percent > 0) || !_foundPrice) return;
    const auto floor = percentFloorOf(*_foundPrice, *percent);
    if (!floor) return;
    // Not rounded to tens: the user asked for this share exactly.
    const QString text = minorToField(*floor, currency());
    // Set directly instead of through fill: the user asked for this floor, so it replaces typed
    // text too. The property is updated with it, and the text then counts as the dialog's own.
    _floor->setText(text);
    _floor->setProperty(kPutText, text);
    redraw();
}

QCoro::Task<> ListItemDialog::askPercent() {
    if (!_foundPrice) co_return;
    // A copy, captured by value, so the check inside the percent dialog does not reach back into
    // this one.
    const qint64 found = *_foundPrice;
    auto* dialog = new ListPercentDialog([found](double p) { return percentFloorOf(found, p).has_value(); });
    auto* sheet = new ModalSheet(dialog);
    dialog->done = [sheet](const QVariant& v) { sheet->finish(v); };
    // Over the same host as the listing dialog's own sheet.
    QWidget* over = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    QCoro::Task<QVariant> asking = ModalSheet::present(sheet, over);
    const QVariant result = co_await tiedTo(this, std::move(asking));
    // Cancelled. A typed 0 is not null and goes on to applyPercent, which drops it.
    if (result.isNull()) co_return;
    applyPercent(result.toDouble());
}

// Puts the dialog on a modal sheet and waits for that sheet's result, to which the finished signal
// is passed on.
QCoro::Task<bool> showListItemDialog(const AppContext& context, ListItemArgs args, QWidget* over) {
    auto* dialog = new ListItemDialog(context, std::move(args));
    auto* sheet = new ModalSheet(dialog);
    // The sheet is the connection's context, so the lambda cannot run after the sheet is gone.
    QObject::connect(dialog, &ListItemDialog::finished, sheet, [sheet](bool listed) { sheet->finish(listed); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // An empty result converts to false, the same as cancelling.
    co_return result.toBool();
}

// Only the width is set; the height still follows the layout, which changes as lines are shown and
// hidden.
QSize ListItemDialog::sizeHint() const { return {kWidth, QWidget::sizeHint().height()}; }

}  // namespace quandrel
