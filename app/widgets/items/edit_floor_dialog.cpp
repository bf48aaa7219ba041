/*
 * Builds the settings editor for one tracked item, checks what was typed and sends it as a single
 * change. The constructor fills the fields from the item it was given; save() reads them back,
 * stops at the first bad value and hands an ItemSettingsChange to runSave(), which keeps the
 * dialog open on failure and emits closeWith(true) on success. A restore from history ends in the
 * same signal with false, and showEditFloorDialog() turns that signal into the sheet's result and
 * its own return value. The suggestion under the front count exists only while hiding is switched
 * on and makes its own request.
 */
#include "widgets/items/edit_floor_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/floor_editor_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/items_controller.h"
#include "theme/item_dialog_style.h"
#include "utils/json.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"
#include "widgets/item_icon.h"
#include "widgets/items/amount_field.h"
#include "widgets/items/item_dialog_parts.h"
#include "widgets/items/policy_backtest.h"
#include "widgets/items/settings_history.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/fitting_scroll.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace {

namespace ft = floorEditorTexts;

// A title built around the skin name, in the current language.
QString floorTitleText(const Text& before, const QString& middle, const Text& after) {
    return tx(before) + middle + tx(after);
}

// The whole-number count typed, trimmed; none when it does not read.
std::optional<qint64> typedWholeNumber(const QString& text) {
    bool ok = false;
    // " 12 " reads as 12, while an empty text, "12.5" or a number too big for 64 bits gives none.
    // The sign is not checked here, so save() adds its own lower bound.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The gap as typed, commas as points; none unless a finite number above zero.
std::optional<double> typedGap(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || !(v > 0)) return std::nullopt;
    return v;
}

// "before + middle + after" in both languages, kept by the owner.
Text floorKeptLabel(QObject* owner, const Text& before, const QString& middle, const Text& after) {
    // Unlike floorTitleText(), which gives one string in the language of the moment, this joins
    // both wordings, because the field takes a Text.
    return keptText(owner, QString::fromUtf8(before.ru) + middle + QString::fromUtf8(after.ru),
                    QString::fromUtf8(before.en) + middle + QString::fromUtf8(after.en));
}

}  // namespace

EditFloorDialog::EditFloorDialog(AppContext context, QString currency, TrackedItem item, QString marketHashName,
                                 QWidget* parent)
    : QWidget(parent), _context(context), _currency(std::move(currency)), _item(std::move(item)),
      _marketHashName(std::move(marketHashName)) {
    setObjectName(QStringLiteral("edit-floor-dialog"));
    const ItemDialogStyle& st = style::itemDialog;
    setMaximumWidth(st.editorWidth);

    auto* outer = columnLayout(this, inset::dialog, space::m);

    auto* titleRow = new QHBoxLayout;
    auto* title = new DialogLabel(floorTitleText(ft::kTitleBefore, _marketHashName, ft::kTitleAfter), st.titleText,
                                LabelTone::text, this, 700);
    title->setObjectName(QStringLiteral("edit-floor-title"));
    titleRow->addWidget(title, 1);
    _historyButton = new IconButton(QStringLiteral("history"), ft::kHistory, this);
    _historyButton->setObjectName(QStringLiteral("edit-floor-history"));
    // A save and a restore would change the same settings, so the history does not open while a
    // save is running.
    connect(_historyButton, &QAbstractButton::clicked, this, [this] {
        if (!_saving) launch(openHistory());
    });
    titleRow->addWidget(_historyButton, 0, Qt::AlignTop);
    outer->addLayout(titleRow);

    auto* content = new QWidget;
    auto* column = columnLayout(content, QMargins(0, 0, space::s, 0), space::m);

    column->addWidget(new DialogLabel(tx(ft::kNote), st.smallText, LabelTone::muted, content));

    _floor = new TextField(floorKeptLabel(this, ft::kFloorLabelBefore, _currency, ft::kFloorLabelAfter),
                           TextField::Kind::plain, content);
    // The hint only suggests a keypad where there is one; it does not filter what is typed, so
    // save() still has to parse the text.
    _floor->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _floor->setObjectName(QStringLiteral("edit-floor-floor"));
    column->addWidget(_floor);
    _purchase = new TextField(floorKeptLabel(this, ft::kPurchaseLabelBefore, _currency, ft::kPurchaseLabelAfter),
                              TextField::Kind::plain, content);
    _purchase->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _purchase->setObjectName(QStringLiteral("edit-floor-purchase"));
    column->addWidget(_purchase);
    column->addWidget(new DialogLabel(tx(ft::kPurchaseNote), st.smallText, LabelTone::muted, content));
    column->addWidget(new ExternalPriceHint(_context, _marketHashName, content));

    // A missing purchase price leaves its field blank, and save() reads a blank field as "no
    // cost".
    _floor->setText(minorToField(_item.minPrice, _currency));
    if (_item.purchasePrice) _purchase->setText(minorToField(*_item.purchasePrice, _currency));

    // The section receives this dialog while _hide and _frontCount are still null, so its
    // constructor must not call runFrontCount() or currentFrontCount(). The floor field already
    // exists, so floorText() and readFloor() work from here on.
    _backtest = new PolicyBacktestSection(_context, *this, content);
    column->addWidget(_backtest);

    // The five options, each with the field it shows while on.
    auto* hold = new OptionRow(tx(ft::kHoldTitle), tx(ft::kHoldSub), _item.holdBelowCost, content);
    hold->setObjectName(QStringLiteral("edit-floor-hold"));
    _holdBelowCost = hold->box();
    column->addWidget(hold);

    QString autoSub = tx(ft::kAutoFloorSub);
    if (_item.lastAutoFloorAdjustedAt)
        autoSub += QLatin1Char('\n') + tx(ft::kLastAutoFloor) +
                   _item.lastAutoFloorAdjustedAt->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    auto* autoFloor = new OptionRow(tx(ft::kAutoFloorTitle), autoSub, _item.autoFloorEnabled, content);
    autoFloor->setObjectName(QStringLiteral("edit-floor-auto-floor"));
    _autoFloor = autoFloor->box();
    column->addWidget(autoFloor);

    // There is no separate flag for hiding: the option is on exactly when the item has a front
    // count. The thin-market gap below follows the same pattern.
    auto* hide = new OptionRow(tx(ft::kHideTitle), tx(ft::kHideSub), _item.frontVisibleCount.has_value(), content);
    hide->setObjectName(QStringLiteral("edit-floor-hide"));
    _hide = hide->box();
    _frontBox = new QWidget(content);
    auto* frontColumn = flushColumn(_frontBox, st.lineGap);
    _frontCount = new TextField(ft::kFrontLabel, TextField::Kind::digits, _frontBox);
    _frontCount->setObjectName(QStringLiteral("edit-floor-front-count"));
    // With no stored count the field starts at 3, the same fallback currentFrontCount() uses, so
    // the field and the suggestion begin in agreement.
    _frontCount->setText(QString::number(_item.frontVisibleCount.value_or(3)));
    frontColumn->addWidget(_frontCount);
    // An empty slot holds the place under the count field, so the suggestion can be made and
    // removed without touching the rest of the form.
    _suggestionSlot = new QVBoxLayout;
    _suggestionSlot->setContentsMargins(0, 0, 0, 0);
    frontColumn->addLayout(_suggestionSlot);
    hide->setBody(_frontBox);
    column->addWidget(hide);

    auto* ownGap = new OptionRow(tx(ft::kGapTitle), tx(ft::kGapSub), _item.thinMarketSpreadPct.has_value(), content);
    ownGap->setObjectName(QStringLiteral("edit-floor-own-gap"));
    _ownGap = ownGap->box();
    auto* gapBox = new QWidget(content);
    auto* gapRow = flushRow(gapBox);
    _gap = new TextField(ft::kGapLabel, TextField::Kind::plain, gapBox);
    _gap->setObjectName(QStringLiteral("edit-floor-gap"));
    _gap->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // No default is offered for the gap: switching the option on without typing one makes save()
    // refuse.
    if (_item.thinMarketSpreadPct) _gap->setText(queryRealText(*_item.thinMarketSpreadPct));
    gapRow->addWidget(_gap, 1);
    gapRow->addWidget(new DialogLabel(QStringLiteral("%"), textSize::regular, LabelTone::muted, gapBox), 0,
                      Qt::AlignBottom);
    ownGap->setBody(gapBox);
    column->addWidget(ownGap);

    // Auto-buy has its own flag besides the limit, so a stored limit is filled in even when the
    // option is off. Saving with it off clears that limit.
    auto* autoBuy = new OptionRow(tx(ft::kAutoBuyTitle), tx(ft::kAutoBuySub), _item.autoBuyEnabled, content);
    autoBuy->setObjectName(QStringLiteral("edit-floor-auto-buy"));
    _autoBuy = autoBuy->box();
    _autoBuyLimit = new TextField(floorKeptLabel(this, ft::kAutoBuyLabel, _currency, Text{"", ""}),
                                  TextField::Kind::plain, autoBuy);
    _autoBuyLimit->setObjectName(QStringLiteral("edit-floor-auto-buy-limit"));
    _autoBuyLimit->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (_item.autoBuyMaxPrice) _autoBuyLimit->setText(minorToField(*_item.autoBuyMaxPrice, _currency));
    autoBuy->setBody(_autoBuyLimit);
    column->addWidget(autoBuy);

    _error = new DialogLabel(QString(), textSize::body, LabelTone::error, content);
    _error->setObjectName(QStringLiteral("edit-floor-error"));
    _error->hide();
    column->addWidget(_error);
    column->addStretch(1);

    // Only the form scrolls; the title row and the buttons stay outside, so they remain in reach
    // when the form is taller than the limit.
    auto* scroll = new FittingScroll(content, st.editorMaxHeight);
    scroll->setObjectName(QStringLiteral("edit-floor-scroll"));
    outer->addWidget(scroll, 1);

    const auto actions = dialogActions(this, ft::kCancel, QStringLiteral("edit-floor-cancel"), ft::kSave,
                                       QStringLiteral("edit-floor-save"));
    _cancel = actions.cancel;
    _saveButton = actions.confirm;
    connect(_cancel, &QPushButton::clicked, this, [this] { Q_EMIT closeWith(false); });
    connect(_saveButton, &QPushButton::clicked, this, &EditFloorDialog::save);
    outer->addLayout(actions.row);

    connect(_hide, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !_suggestion) refreshSuggestion();
        if (!on && _suggestion) {
            // Switched on again later, the suggestion asks afresh.
            _suggestion->deleteLater();
            // deleteLater() keeps the widget until control returns to the event loop, so the
            // pointer is cleared at once; otherwise the count handler could reach a deleted
            // widget, and switching on again would find it set and not ask.
            _suggestion = nullptr;
        }
    });
    connect(_frontCount->edit(), &QLineEdit::textChanged, this, [this] {
        if (_suggestion) _suggestion->setCurrentCount(currentFrontCount());
    });
    // toggled is not emitted for a box that was already checked before the connection, so an item
    // that starts with hiding on needs this call.
    if (_hide->isChecked()) refreshSuggestion();
}

EditFloorDialog::~EditFloorDialog() = default;

// Makes a new suggestion and overwrites _suggestion without deleting an earlier one, so callers
// must make sure that the pointer is null.
void EditFloorDialog::refreshSuggestion() {
    _suggestion = new DecoyCountSuggestion(
        _context, _marketHashName,
        [this](qint64 count) {
            // If the field says 3 and the suggestion is 5, the field becomes 5; the suggested and
            // current counts are then equal and the line hides itself.
            _frontCount->setText(QString::number(count));
            if (_suggestion) _suggestion->setCurrentCount(currentFrontCount());
        },
        _frontBox);
    _suggestion->setObjectName(QStringLiteral("edit-floor-suggestion"));
    _suggestion->setCurrentCount(currentFrontCount());
    _suggestionSlot->addWidget(_suggestion);
}

QString EditFloorDialog::floorText() const { return _floor->text(); }

std::optional<qint64> EditFloorDialog::readFloor() { return readPriceField(_floor, _currency); }

std::optional<qint64> EditFloorDialog::runFrontCount() const {
    if (!_hide->isChecked()) return std::nullopt;
    return typedWholeNumber(_frontCount->text());
}

// Ignores whether hiding is on and does not fail on a half-typed field: with a stored count of 5,
// clearing the text gives 5, and with none stored it gives 3.
qint64 EditFloorDialog::currentFrontCount() const {
    if (const auto typed = typedWholeNumber(_frontCount->text())) return *typed;
    return _item.frontVisibleCount.value_or(3);
}

// Passing none clears the message and hides the label, so it takes no room in the column.
void EditFloorDialog::setSaveError(std::optional<QString> error) {
    _saveError = std::move(error);
    _error->setText(_saveError.value_or(QString()));
    _error->setVisible(_saveError.has_value());
}

void EditFloorDialog::setSaving(bool saving) {
    _saving = saving;
    _saveButton->setBusy(saving);
    _saveButton->setEnabled(!saving);
    _cancel->setEnabled(!saving);
    _historyButton->setEnabled(!saving);
    // Comes after _saving has its new value, so whatever the section reads through isSaving() is
    // current.
    _backtest->refreshControls();
}

void EditFloorDialog::save() {
    // save() is public and can be called without the button, so disabling the button is not enough
    // to stop a second send.
    if (_saving) return;
    // Every price is read at once, so each refused one says why under its field.
    const auto floor = readFloor();
    // An empty cost clears it; a cost typed wrong is refused rather than clearing the stored one.
    const bool purchaseTyped = !_purchase->text().trimmed().isEmpty();
    const auto purchase = purchaseTyped ? readPriceField(_purchase, _currency) : std::nullopt;
    // A blank cost skips readPriceField(), so an error left under the field by an earlier attempt
    // has to be removed here.
    if (!purchaseTyped) _purchase->setError(std::nullopt);
    // The limit is read only while auto-buy is on, so leftover text in a switched-off option
    // cannot block the save.
    const auto limit = _autoBuy->isChecked() ? readPriceField(_autoBuyLimit, _currency) : std::nullopt;
    if (!floor) return setSaveError(tx(ft::kFloorError));
    if (purchaseTyped && !purchase) return setSaveError(tx(ft::kPurchaseError));
    if (_autoBuy->isChecked() && !limit) return setSaveError(tx(ft::kAutoBuyError));
    std::optional<qint64> count;
    if (_hide->isChecked()) {
        count = typedWholeNumber(_frontCount->text());
        // "0" and "-1" read as whole numbers, so the lower bound is checked apart from the
        // parsing.
        if (!count || *count < 1) return setSaveError(tx(ft::kCountError));
    }
    std::optional<double> gap;
    if (_ownGap->isChecked()) {
        gap = typedGap(_gap->text());
        if (!gap) return setSaveError(tx(ft::kGapError));
    }

    // Each optional setting travels as a value and a clear flag, of which exactly one is in
    // effect, so "remove it" differs from "not mentioned". A blank cost gives no purchasePrice and
    // clearPurchasePrice true; a valid one gives the value and false.
    ItemSettingsChange change;
    change.minPrice = *floor;
    change.frontVisibleCount = count;
    change.clearFrontVisibleCount = !count;
    change.purchasePrice = purchase;
    change.clearPurchasePrice = !purchase;
    change.holdBelowCost = _holdBelowCost->isChecked();
    change.autoFloorEnabled = _autoFloor->isChecked();
    change.autoBuyEnabled = _autoBuy->isChecked();
    change.autoBuyMaxPrice = limit;
    change.clearAutoBuyMaxPrice = !limit;
    change.thinMarketSpreadPct = gap;
    change.clearThinMarketSpreadPct = !gap;
    change.expectedVersion = _item.version;
    // Asked last, against the accounts as they are now, since they may have changed while the
    // dialog was open. It comes before setSaving(true), so a refusal leaves the controls usable.
    if (const auto barred = itemActRefusalAtSend(_context.get<AccountsHolder>().state(), _item)) return setSaveError(*barred);

    // Set before the launch, so a further call to save() returns at its first line. runSave()
    // resets it only on failure.
    setSaving(true);
    setSaveError(std::nullopt);
    launch(runSave(std::move(change)));
}

QCoro::Task<> EditFloorDialog::runSave(ItemSettingsChange change) {
    // The controller keeps itself alive through the call; the dialog may go meanwhile.
    auto task = _context.get<ItemsHolder>().controller().updateItem(_item.id, std::move(change));
    if (const auto failure = co_await failureTextOf(this, std::move(task))) {
        // The typed values are left alone, so the user can correct them and save again.
        setSaving(false);
        setSaveError(*failure);
        co_return;
    }
    // _saving stays set after a success, which keeps the buttons disabled while the dialog closes.
    Q_EMIT closeWith(true);
}

QCoro::Task<> EditFloorDialog::openHistory() {
    auto task = openSettingsHistoryDialog(this, _context, _item, _currency);
    // The wait is tied to the dialog, so the lines below, which use its members, do not run once
    // it is gone. Closing the history without a restore leaves the editor as it was.
    const bool restored = co_await tiedTo(this, std::move(task));
    if (!restored) co_return;
    if (isVisible()) Notices::show(tx(ft::kRestored));
    // The fields still show the settings from before the restore, so the editor closes instead of
    // offering them for saving. It reports false because true would bring up the saved notice on
    // top of the restored one.
    Q_EMIT closeWith(false);
}

DecoyCountSuggestion::DecoyCountSuggestion(AppContext context, QString marketHashName, Apply apply, QWidget* parent)
    : QWidget(parent), _context(context), _marketHashName(std::move(marketHashName)), _apply(std::move(apply)) {
    const ItemDialogStyle& st = style::itemDialog;
    auto* row = flushRow(this);
    _line = new DialogLabel(QString(), st.smallText, LabelTone::muted, this);
    _line->setObjectName(QStringLiteral("suggestion-line"));
    row->addWidget(_line, 1);
    _applyButton = new KitButton(ButtonKind::text, ft::kApply, this);
    _applyButton->setObjectName(QStringLiteral("suggestion-apply"));
    connect(_applyButton, &QPushButton::clicked, this, [this] {
        // An empty std::function throws when called, so _apply is tested as well as the count.
        if (_suggested && _apply) _apply(*_suggested);
    });
    row->addWidget(_applyButton, 0, Qt::AlignVCenter);
    // Hides the line straight away, as there is no suggestion yet. ask() may start running inside
    // this constructor, so it is launched last, when the label and button exist.
    refresh();
    launch(ask());
}

void DecoyCountSuggestion::setCurrentCount(qint64 count) {
    _current = count;
    refresh();
}

void DecoyCountSuggestion::refresh() {
    // With 5 suggested and 3 typed the line shows; typing 5 hides it, and typing 4 brings it back
    // with the new number.
    const bool shown = _suggested && *_suggested != _current;
    if (shown)
        _line->setText(tx(ft::kSuggestBefore) + QString::number(*_suggested) + tx(ft::kSuggestMiddle) +
                       QString::number(_current) + tx(ft::kSuggestAfter));
    setVisible(shown);
}

QCoro::Task<> DecoyCountSuggestion::ask() {
    // Held in a local so the client lives through the wait.
    auto client = _context.get<ApiClientHolder>().get();
    SuggestedDecoyCount answer;
    try {
        auto asked = client->getSuggestedDecoyCount(_marketHashName);
        answer = co_await tiedTo(this, std::move(asked));
    } catch (const OwnerGone&) {
        // Must stand before the catch-all: the widget no longer exists, which is not the same as a
        // failed request, and nothing after this may touch its members.
        throw;
    } catch (...) {
        co_return;  // a failed suggestion stays hidden
    }
    // Leaving _suggested empty is what keeps the line hidden, also when setCurrentCount()
    // refreshes it later.
    if (answer.basis == QLatin1String("none")) co_return;
    _suggested = answer.frontVisibleCount;
    refresh();
}

QCoro::Task<bool> showEditFloorDialog(QWidget* opener, AppContext context, QString currency, TrackedItem item,
                                      QString marketHashName) {
    // The opener may be destroyed while the sheet is open, so it is reached through a guarded
    // pointer after the wait.
    QPointer<QWidget> openerGuard(opener);
    auto* dialog = new EditFloorDialog(context, std::move(currency), std::move(item), std::move(marketHashName));
    auto* sheet = new ModalSheet(dialog);
    QObject::connect(dialog, &EditFloorDialog::closeWith, sheet, [sheet](bool saved) { sheet->finish(saved); });
    QWidget* over = opener ? opener->window() : nullptr;
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // An invalid result counts as not saved, just like false.
    const bool saved = result.isValid() && result.toBool();
    // Only the notice depends on the opener still being shown; the caller gets the result either
    // way.
    if (saved && openerGuard && openerGuard->isVisible()) Notices::show(tx(ft::kSaved));
    co_return saved;
}

}  // namespace quandrel
