/*
 * Shows what an item cost as a small painted chip and lets the user enter the price in a dialog.
 * The chip reduces an item to a kind and an amount, which decide its words, weight, colour and
 * icon. The dialog parses the typed text, asks an optional check whether sending is barred, then
 * awaits a send function given by its creator, so the same form serves a tracked item and a bare
 * name. It reports its end through finished(), which the two show functions turn into the answer
 * of a modal sheet.
 */
#include "widgets/items/purchase_price.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/item_tools_texts.h"
#include "models/money_rules.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "state/accounts_controller.h"
#include "state/items_controller.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"
#include "widgets/items/item_dialog_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace itx = itemToolsTexts;

namespace {

constexpr qreal kChipIcon = 13;
constexpr int kChipGap = 4;

// Measuring and painting both take the font from here. If they differed, the width from sizeHint()
// would not fit the drawn text, as the heavier weight is wider.
QFont chipFont(CostKind kind) {
    return AppTheme::textFont(textSize::small, kind == CostKind::exact ? QFont::DemiBold : QFont::Normal);
}

}  // namespace

// The effective cost wins over the item's own purchase price. With an estimated effective cost of
// 1200 and a purchase price of 1000, the chip shows 1200 as an estimate; the 1000 is used, as
// exact, only when there is no effective cost.
ChipCost chipCostOf(const TrackedItem& item) {
    if (item.effectiveCostMinor)
        return {item.effectiveCostEstimated ? CostKind::estimated : CostKind::exact, *item.effectiveCostMinor};
    if (item.purchasePrice) return {CostKind::exact, *item.purchasePrice};
    return {};
}

QString purchaseChipText(const TrackedItem& item, const QString& currency) {
    const ChipCost cost = chipCostOf(item);
    switch (cost.kind) {
        case CostKind::none: return tx(itx::kChipNone);
        case CostKind::estimated: return tx(itx::kChipEstimated).arg(moneyText(cost.minor, currency));
        case CostKind::exact: return tx(itx::kChipExact).arg(moneyText(cost.minor, currency));
    }
    // Reached only for a kind that none of the cases names; the function still has to return a
    // string then.
    return {};
}

// The item is copied and its cost worked out once, so the chip does not follow later changes to
// the item; a changed price needs a new chip.
PurchasePriceChip::PurchasePriceChip(const TrackedItem& item, QString currency, QWidget* parent)
    : QWidget(parent), _item(item), _currency(std::move(currency)), _cost(chipCostOf(item)) {
    setObjectName(QStringLiteral("purchase-price-chip"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString PurchasePriceChip::text() const { return purchaseChipText(_item, _currency); }

QSize PurchasePriceChip::sizeHint() const {
    const QFontMetrics fm(chipFont(_cost.kind));
    // Icon, gap and text side by side: text 80 wide gives 13 + 4 + 80 = 97. The height is the
    // larger of the font's and the icon's, so neither is cut.
    return {int(kChipIcon) + kChipGap + fm.horizontalAdvance(text()), std::max(fm.height(), int(kChipIcon))};
}

QSize PurchasePriceChip::minimumSizeHint() const {
    const QFontMetrics fm(chipFont(_cost.kind));
    // Leaves room for the icon and an ellipsis only. A layout may therefore squeeze the chip below
    // its full text, and paintEvent() shortens the words to what is left.
    return {int(kChipIcon) + kChipGap + fm.horizontalAdvance(QStringLiteral("…")), sizeHint().height()};
}

void PurchasePriceChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    const QColor color = _cost.kind == CostKind::exact ? t.role(t.accent) : t.role(t.mutedText);
    const QString icon = _cost.kind == CostKind::estimated ? QStringLiteral("auto_awesome") : QStringLiteral("shopping_bag");
    const QRectF iconBox(0, (height() - kChipIcon) / 2.0, kChipIcon, kChipIcon);
    paintIcon(p, iconBox, icon, color);
    const QFont font = chipFont(_cost.kind);
    p.setFont(font);
    p.setPen(color);
    // The text starts at 17, the same offset the size hints count with. Text that fits is drawn
    // whole; otherwise its end is replaced by an ellipsis.
    const QRect textBox = rect().adjusted(int(kChipIcon) + kChipGap, 0, 0, 0);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

// ---- the dialog ----

namespace {

// The arguments are taken by value because the coroutine goes on after its caller has returned.
// Only the purchase price is set in the change.
QCoro::Task<> saveItemPrice(AppContext context, QString itemId, qint64 amount) {
    ItemSettingsChange change;
    change.purchasePrice = amount;
    co_await context.get<ItemsHolder>().controller().updateItem(itemId, std::move(change));
}

}  // namespace

PurchasePriceDialog::PurchasePriceDialog(const AppContext& context, QString currency, TrackedItem item,
                                         QWidget* parent)
    : PurchasePriceDialog(
          std::move(currency), item.marketHashName, item.purchasePrice,
          [context, id = item.id](qint64 amount) { return saveItemPrice(context, id, amount); }, parent) {
    // the item's account may have become one the user only watches since the dialog opened
    _barredAtSend = [context, item] { return itemActRefusalAtSend(context.get<AccountsHolder>().state(), item); };
}

PurchasePriceDialog::PurchasePriceDialog(QString currency, QString marketHashName, std::optional<qint64> start,
                                         Send send, QWidget* parent)
    : QWidget(parent), _currency(std::move(currency)), _send(std::move(send)) {
    build(marketHashName, start);
}

void PurchasePriceDialog::build(const QString& marketHashName, std::optional<qint64> start) {
    setObjectName(QStringLiteral("purchase-price-dialog"));
    setMaximumWidth(kWidth);
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::m);
    column->addWidget(plainLabel(tx(itx::kPriceTitle), TextStyle{textSize::title, QFont::Bold},
                                 t.role(t.text), this));
    auto* name = plainLabel(marketHashName, TextStyle{textSize::body, QFont::DemiBold},
                            t.role(t.text), this);
    name->setObjectName(QStringLiteral("purchase-price-name"));
    column->addWidget(name);
    column->addWidget(plainLabel(tx(itx::kPriceLabel).arg(_currency), TextStyle{textSize::small},
                                 t.role(t.mutedText), this));
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("purchase-price-field"));
    _field->setMinimumHeight(style::defaultField.height);
    _field->setFont(AppTheme::textFont(style::defaultField.inputSize));
    _field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    KitStyle::markField(_field);
    // Without a starting price the field stays empty instead of showing zero, which save() would
    // refuse anyway.
    if (start) _field->setText(minorToField(*start, _currency));
    column->addWidget(_field);
    _error = plainLabel(QString(), TextStyle{textSize::small}, t.role(t.error), this);
    _error->setObjectName(QStringLiteral("purchase-price-error"));
    _error->hide();
    column->addWidget(_error);
    column->addWidget(
        plainLabel(tx(itx::kPriceNote), TextStyle{textSize::small}, t.role(t.mutedText), this));

    const auto actions = dialogActions(this, itx::kCancel, QStringLiteral("purchase-price-cancel"), itx::kSave,
                                       QStringLiteral("purchase-price-save"));
    _cancel = actions.cancel;
    _save = actions.confirm;
    _save->setDefault(true);
    connect(_cancel, &QPushButton::clicked, this, &PurchasePriceDialog::cancel);
    connect(_save, &QPushButton::clicked, this, &PurchasePriceDialog::save);
    column->addLayout(actions.row);

    // Enter in the field runs the same save() as the button. Should both fire, the _saving flag
    // stops the second.
    connect(_field, &QLineEdit::returnPressed, this, &PurchasePriceDialog::save);
    // Focus given to the dialog as a whole lands in the field, so typing can start at once.
    setFocusProxy(_field);
    _field->setFocus();
}

QString PurchasePriceDialog::error() const { return _error->text(); }

void PurchasePriceDialog::setError(const QString& text) {
    _error->setText(text);
    // An empty text also hides the label, so setError(QString()) is the way to clear an earlier
    // message.
    _error->setVisible(!text.isEmpty());
}

// Checks in order: a save already running, the amount, then the bar on sending. Each refusal
// returns with the field untouched, so the user can correct it and try again.
void PurchasePriceDialog::save() {
    if (_saving) return;
    const QString typed = _field->text();
    const TypedAmount read = readTypedAmount(typed, _currency);
    if (!read.minor) {
        // Why, under the field: only nothing or zero is asked to be above zero; any other text
        // gets the reader's own reason.
        const bool own = typed.trimmed().isEmpty() || read.refusal == TypedRefusal::zero;
        setError(own ? tx(itx::kPriceAboveZero) : typedAmountRefusal(read, typed).value_or(amountUnreadText()));
        return;
    }
    if (_barredAtSend) {
        if (const std::optional<QString> barred = _barredAtSend()) return setError(*barred);
    }
    // A QCoro task runs up to its first wait when called, so _saving is already set when this line
    // returns.
    launch(send(*read.minor));
}

void PurchasePriceDialog::cancel() {
    // Once a save is under way its outcome decides how the dialog ends; reporting a cancel now
    // could contradict a price that is then stored.
    if (_saving) return;
    Q_EMIT finished(false);
}

// Locks the dialog, hands the amount to the send function and waits. Success ends the dialog;
// failure unlocks it and shows the reason, with the typed text still in place.
QCoro::Task<> PurchasePriceDialog::send(qint64 amount) {
    _saving = true;
    setError(QString());
    _cancel->setEnabled(false);
    _save->setBusy(true);
    QCoro::Task<> sending = _send(amount);
    const std::optional<QString> failure = co_await failureTextOf(this, std::move(sending));
    if (!failure) {
        // The amount is stored before the signal because a listener may read saved() right in its
        // handler. _saving stays set, so the dialog can neither send nor cancel again while it
        // closes, and no member is used after the signal.
        _saved = amount;
        Q_EMIT finished(true);
        co_return;
    }
    _saving = false;
    _cancel->setEnabled(true);
    _save->setBusy(false);
    setError(*failure);
}

QCoro::Task<bool> showPurchasePriceDialog(const AppContext& context, QString currency, TrackedItem item,
                                          QWidget* over) {
    auto* dialog = new PurchasePriceDialog(context, std::move(currency), std::move(item));
    auto* sheet = new ModalSheet(dialog);
    QObject::connect(dialog, &PurchasePriceDialog::finished, sheet, [sheet](bool saved) { sheet->finish(saved); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // An empty QVariant converts to false, so a sheet that ends without an answer counts as not
    // saved.
    co_return result.toBool();
}

QCoro::Task<std::optional<qint64>> showSkinPurchasePriceDialog(QString currency, QString marketHashName,
                                                               std::optional<qint64> start,
                                                               PurchasePriceDialog::Send send, QWidget* over) {
    auto* dialog = new PurchasePriceDialog(std::move(currency), std::move(marketHashName), start, std::move(send));
    auto* sheet = new ModalSheet(dialog);
    // Shared between this coroutine and the handler, so the amount can be read after the wait
    // without going back to the dialog, which may be gone by then.
    auto amount = std::make_shared<std::optional<qint64>>();
    QObject::connect(dialog, &PurchasePriceDialog::finished, sheet, [sheet, dialog, amount](bool saved) {
        // The amount has to be copied before finish(), which lets the waiting coroutine go on. On
        // a cancel it stays empty, and that is what the caller gets.
        if (saved) *amount = dialog->saved();
        sheet->finish(saved);
    });
    (void)co_await ModalSheet::present(sheet, over);
    co_return *amount;
}

// The width is fixed by the constant while the height comes from the layout, so the hint grows
// when the error line appears.
QSize PurchasePriceDialog::sizeHint() const { return {kWidth, QWidget::sizeHint().height()}; }

}  // namespace quandrel
