/*
 * Shows the past settings of one tracked item as a list and lets one of them be put back. The
 * constructor builds the frame with a spinner and launches load(), which replaces the spinner with
 * an error line or, through showEntries(), with the rows. A row's button goes through restore() to
 * runRestore(), which asks the items controller for the rollback and emits closeWith(true) on
 * success. _restoring holds the id of the latest restore under way, and refreshButtons() makes the
 * buttons match it. openSettingsHistoryDialog() puts the dialog in a modal sheet and turns
 * closeWith into the awaited result.
 */
#include "widgets/items/settings_history.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/floor_editor_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "state/items_controller.h"
#include "theme/item_dialog_style.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"
#include "widgets/items/item_dialog_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/fitting_scroll.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace ft = floorEditorTexts;

// A small icon that tells one setting of an entry, with its name as the tooltip.
QWidget* historySettingMark(const QString& icon, const Text& tip, const QString& name, QWidget* parent) {
    auto* mark = new IconView(icon, style::itemDialog.iconSize, std::nullopt, parent);
    mark->setObjectName(name);
    mark->setToolTip(tx(tip));
    return mark;
}

}  // namespace

SettingsHistoryDialog::SettingsHistoryDialog(AppContext context, TrackedItem item, QString currency, QWidget* parent)
    : QWidget(parent), _context(context), _item(std::move(item)), _currency(std::move(currency)) {
    setObjectName(QStringLiteral("settings-history-dialog"));
    const ItemDialogStyle& st = style::itemDialog;
    setMaximumWidth(st.historyWidth);
    // The min() keeps the minimum from passing the maximum: a historyWidth of 300 fixes the width
    // at 300, while 480 lets it range from 320 to 480.
    setMinimumWidth(std::min(st.historyWidth, 320));
    auto* outer = columnLayout(this, inset::dialog, space::m);
    outer->addWidget(new DialogLabel(tx(ft::kHistory), st.titleText, LabelTone::text, this, 700));
    _body = new QVBoxLayout;
    _body->setSpacing(space::s);
    outer->addLayout(_body, 1);

    _spinnerBox = new QWidget(this);
    auto* spinRow = new QHBoxLayout(_spinnerBox);
    auto* spinner = new Spinner(24, 2.5, _spinnerBox);
    spinner->setObjectName(QStringLiteral("history-spinner"));
    spinRow->addStretch(1);
    spinRow->addWidget(spinner);
    spinRow->addStretch(1);
    _body->addWidget(_spinnerBox);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new KitButton(ButtonKind::text, ft::kCancel, this);
    cancel->setObjectName(QStringLiteral("history-cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT closeWith(false); });
    actions->addWidget(cancel);
    outer->addLayout(actions);

    // This stays last: the coroutine runs at once up to its first suspension, and its continuation
    // uses _spinnerBox and _body, which are built above.
    launch(load());
}

SettingsHistoryDialog::~SettingsHistoryDialog() = default;

QCoro::Task<> SettingsHistoryDialog::load() {
    auto asked = _context.get<ItemsHolder>().controller().getSettingsHistory(_item.id);
    std::optional<QString> failure;
    try {
        _entries = co_await tiedTo(this, std::move(asked));
    } catch (const OwnerGone&) {
        // OwnerGone has to be caught ahead of the catch-all and thrown on. Treated as an ordinary
        // failure, it would let the code below touch members of a dialog that is gone.
        throw;
    } catch (const ApiException& e) {
        failure = e.message();
    } catch (...) {
        failure = tx(ft::kHistoryFailed);
    }
    // Success and failure both get here, so the spinner goes in either case before anything takes
    // its place in _body.
    _spinnerBox->hide();
    if (failure) {
        _error = new DialogLabel(*failure, textSize::body, LabelTone::error, this);
        _error->setObjectName(QStringLiteral("history-error"));
        _body->addWidget(_error);
        co_return;
    }
    showEntries();
}

// Builds one row per entry, in the order the controller returned them, and records each restore
// button with its entry id in _buttons. It runs once, from load(); a second run would add a second
// list and more pairs to _buttons.
void SettingsHistoryDialog::showEntries() {
    const ItemDialogStyle& st = style::itemDialog;
    if (_entries.empty()) {
        auto* empty = new DialogLabel(tx(ft::kHistoryEmpty), textSize::body, LabelTone::muted, this);
        empty->setObjectName(QStringLiteral("history-empty"));
        _body->addWidget(empty);
        return;
    }
    // Made hidden before any row exists, because runRestore() uses this label without a null
    // check. With no entries it stays null, but then there is no restore button either. A direct
    // call to restore() needs the list to have been shown.
    _restoreError = new DialogLabel(QString(), textSize::body, LabelTone::error, this);
    _restoreError->setObjectName(QStringLiteral("history-restore-error"));
    _restoreError->hide();
    _body->addWidget(_restoreError);

    auto* list = new QWidget;
    auto* column = columnLayout(list, QMargins(0, 0, space::s, 0), space::xs);
    for (size_t i = 0; i < _entries.size(); ++i) {
        const TrackedItemSettingsHistoryEntry& e = _entries[i];
        // Dividers go between rows only: three entries get two.
        if (i > 0) {
            column->addWidget(new DialogDivider(list));
        }
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("history-entry"));
        row->setProperty("entryId", e.id);
        auto* rowLayout = flushRow(row);
        auto* texts = flushColumn(nullptr, space::hair);
        auto* when = new DialogLabel(e.createdAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                   textSize::body, LabelTone::text, row, 600);
        when->setObjectName(QStringLiteral("history-when"));
        texts->addWidget(when);
        auto* marks = flushRow(nullptr, space::s);
        auto* floor = new DialogLabel(tx(ft::kHistoryFloor) + QStringLiteral(" ") + priceText(e.minPrice, _currency),
                                    st.smallText, LabelTone::muted, row);
        floor->setObjectName(QStringLiteral("history-floor"));
        floor->setWordWrap(false);
        marks->addWidget(floor);
        if (!e.enabled) {
            auto* off = new DialogLabel(tx(ft::kDisabled), st.smallText, LabelTone::error, row, 600);
            off->setObjectName(QStringLiteral("history-disabled"));
            off->setWordWrap(false);
            marks->addWidget(off);
        }
        if (e.frontVisibleCount)
            marks->addWidget(historySettingMark(QStringLiteral("visibility_off"), ft::kHideTitle,
                                         QStringLiteral("history-hidden"), row));
        if (e.autoBuyEnabled)
            marks->addWidget(historySettingMark(QStringLiteral("bolt"), ft::kAutoBuyTitle,
                                         QStringLiteral("history-auto-buy"), row));
        if (e.holdBelowCost)
            marks->addWidget(historySettingMark(QStringLiteral("shield"), ft::kHoldTitle,
                                         QStringLiteral("history-hold"), row));
        marks->addStretch(1);
        texts->addLayout(marks);
        rowLayout->addLayout(texts, 1);
        auto* restore = new KitButton(ButtonKind::text, ft::kRestore, row);
        restore->setObjectName(QStringLiteral("history-restore"));
        const QString id = e.id;
        // The lambda keeps its own copy of the id rather than a reference into _entries. The call
        // is qualified because the local button named restore hides the method of that name.
        connect(restore, &QPushButton::clicked, this, [this, id] { SettingsHistoryDialog::restore(id); });
        rowLayout->addWidget(restore, 0, Qt::AlignVCenter);
        _buttons.emplace_back(id, restore);
        column->addWidget(row);
    }
    // The stretch takes the spare height, so a short list keeps its rows together at the top.
    column->addStretch(1);
    auto* scroll = new FittingScroll(list, st.historyListMaxHeight);
    scroll->setObjectName(QStringLiteral("history-list"));
    // Never taller than the cap, whatever room the dialog's column gives it.
    scroll->setMaximumHeight(st.historyListMaxHeight);
    _body->addWidget(scroll, 1);
}

void SettingsHistoryDialog::refreshButtons() {
    for (const auto& [id, button] : _buttons) {
        // An empty _restoring equals no id, so after a failure with nothing else running each
        // button becomes usable again. While one entry is being restored, the buttons of the
        // others stay enabled.
        const bool busy = _restoring == id;
        button->setBusy(busy);
        button->setEnabled(!busy);
    }
}

void SettingsHistoryDialog::restore(const QString& entryId) {
    // A repeated call for the entry already being restored is dropped; a call for a different
    // entry goes through and takes over _restoring.
    if (_restoring == entryId) return;
    launch(runRestore(entryId));
}

// The id is taken by value so that it lives in the coroutine frame; a reference could dangle once
// restore() has returned and the co_await is still pending.
QCoro::Task<> SettingsHistoryDialog::runRestore(QString entryId) {
    // Set before refreshButtons(), which reads it to choose the busy button. If A is running and B
    // is clicked, the mark moves to B; should A then fail, its error is shown but B stays busy.
    _restoring = entryId;
    _restoreError->hide();
    refreshButtons();
    auto asked = _context.get<ItemsHolder>().controller().rollbackSettings(_item.id, entryId);
    if (const auto failure = co_await failureTextOf(this, std::move(asked))) {
        // Another restore started meanwhile keeps its own mark.
        if (_restoring == entryId) _restoring.reset();
        _restoreError->setText(*failure);
        _restoreError->show();
        refreshButtons();
        co_return;
    }
    // Nothing touches a member after this signal, since whoever receives it may close the dialog.
    Q_EMIT closeWith(true);
}

QCoro::Task<bool> openSettingsHistoryDialog(QWidget* opener, AppContext context, TrackedItem item, QString currency) {
    auto* dialog = new SettingsHistoryDialog(context, std::move(item), std::move(currency));
    auto* sheet = new ModalSheet(dialog);
    // Connected before the sheet is presented, so that no closeWith can be missed. Cancel arrives
    // here as false and a finished restore as true.
    QObject::connect(dialog, &SettingsHistoryDialog::closeWith, sheet, [sheet](bool restored) { sheet->finish(restored); });
    // The opener is used only before the co_await, so it need not outlive the open sheet.
    QWidget* over = opener ? opener->window() : nullptr;
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // A result that carries no value counts as not restored.
    co_return result.isValid() && result.toBool();
}

}  // namespace quandrel
