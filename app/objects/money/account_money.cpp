/*
 * Builds the panel that opens under an account's row, together with the withdrawal history and the
 * form submits it uses. The panel works out nothing in advance: update swaps its inputs and render
 * turns them into keyed parts, each with a look value that decides whether the part on screen is
 * kept or built again. Parts are closures over copies of the balance, so they stay usable after
 * render returns. The two submit coroutines check the typed text before any request, then answer
 * with the success text or throw the refusal, and the forms get the panel's changed callback to
 * run after a save.
 */
#include "objects/money/account_money.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/money_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/money/emergency_sell.h"
#include "objects/money/money_math.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_moves.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_setup.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"

namespace quandrel {
namespace {

namespace mt = moneyObjectTexts;
using mt::m;

}  // namespace

// ---- the history ----

Withdrawals::Withdrawals(AccountBalance balance, QWidget* parent)
    : QWidget(parent), _balance(std::move(balance)),
      _read(this, objectRead<std::vector<CheckoutHistoryEntry>>(
                      [id = _balance.accountId(), currency = _balance.currency()](ApiClient& client) {
                          // Id and currency are copied into the closure, so a running read does
                          // not reach back into the widget. They come from _balance because the
                          // parameter has already been moved from, which works only while _balance
                          // is declared before _read.
                          return client.getCheckoutHistory(id, currency);
                      })) {
    setObjectName(QStringLiteral("withdrawals-") + _balance.accountId());
    // Gives this widget the layout that render later reaches through layout(), so it must come
    // before the first render.
    auto* box = flushColumn(this, 6);
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT settled(); };
    render();
    // Started last, once both callbacks are set and the loading line is up, so no outcome can
    // arrive without being shown.
    launch(_read.read());
}

// Rebuilds the whole list from the state of the read. Failure is tested before the value, so a
// failed read shows its error, and an absent value (still reading) is told apart from an empty
// history (nothing was ever withdrawn).
void Withdrawals::render() {
    QList<QWidget*> rows;
    const std::optional<std::vector<CheckoutHistoryEntry>>& history = _read.value();
    if (_read.failed()) {
        rows << objNote(m(mt::kHistoryNotRead) + errorTextFor(_read.failure()), objtone::softRed, QStringLiteral("error"));
    } else if (!history) {
        rows << inlineLoading(m(mt::kHistoryReading));
    } else if (history->empty()) {
        rows << objNote(m(mt::kHistoryEmpty));
    } else {
        // At most 20 entries, in the order the answer gave them: 35 entries give the rows
        // withdrawal-0 to withdrawal-19, and 3 entries give three rows.
        const std::size_t shown = std::min<std::size_t>(history->size(), 20);
        for (std::size_t i = 0; i < shown; ++i) {
            const CheckoutHistoryEntry& e = (*history)[i];
            QStringList parts;
            parts << (e.status().isEmpty() ? m(mt::kStatusUnknown) : m(mt::kStatus) + e.status());
            // Optional parts are left out when empty, so the joined line never has two separators
            // in a row.
            if (!e.method().isEmpty()) parts << e.method();
            if (!e.wm().isEmpty()) parts << e.wm();
            // Converted before the day is taken, since the date can differ: 22:30 UTC is already
            // the next day in a zone three hours ahead.
            if (e.created()) parts << e.created()->toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
            if (e.comment()) parts << *e.comment();
            auto* line = new QWidget;
            line->setObjectName(QStringLiteral("withdrawal-") + QString::number(i));
            auto* row = flushRow(line);
            // An entry with a comment has its whole line in soft red, not only the comment.
            row->addWidget(objNote(parts.join(QStringLiteral(" · ")), e.comment() ? objtone::softRed : objtone::soft), 1);
            row->addWidget(objValue(e.paid() ? moneyText(*e.paid(), e.currency()) : QStringLiteral("—"), std::nullopt,
                                    objtone::light));
            rows << line;
        }
    }
    restack(layout(), rows);
}

// ---- the limits ----

QCoro::Task<std::optional<QString>> saveTradeLimit(QString accountId, QString typed) {
    // Accepts 0 to 99999. Blank, signed or fractional text is refused here, before a request is
    // made. The parameters are taken by value because the coroutine still uses them after it has
    // been suspended.
    const std::optional<qint64> limit = dailyTradeLimitOf(typed);
    if (!limit) throw ObjFormError(m(mt::kTradeLimitWrong));
    // Zero means "no limit" and is sent as an absent value: "25" sends 25, while "0" or "000"
    // removes the limit.
    co_await objectClient()->setDailyTradeLimit(accountId, *limit == 0 ? std::nullopt : limit);
    co_return *limit == 0 ? m(mt::kLimitCleared) : m(mt::kNoMore) + QString::number(*limit) + m(mt::kTradesADay);
}

QCoro::Task<std::optional<QString>> saveAutoBuyCap(QString accountId, QString currency, QString typed) {
    // Only "0" switches automatic buying off; any other text that is no amount is a mistake.
    const bool off = typed.trimmed() == QLatin1String("0");
    // For "0" the amount reader is skipped, and the default amount is relied on to carry no minor
    // value, which leaves the cap empty below.
    const TypedAmount amount = off ? TypedAmount{} : readTypedAmount(typed, currency);
    const std::optional<qint64> cap = amount.minor;
    // The check for off is needed because switching off leaves the cap empty too. The reader's own
    // reason is preferred, and the general text is used when it gives none.
    if (!off && !cap) throw ObjFormError(typedAmountRefusal(amount, typed).value_or(m(mt::kCapWrong)));
    co_await objectClient()->setAutoBuyDailyCap(accountId, cap);
    co_return cap ? m(mt::kCapSet) + moneyText(*cap, currency) + m(mt::kCapSetEnd) : m(mt::kAutoBuyOff);
}

// ---- the panel ----

AccountMoney::AccountMoney(AccountMoneyInputs inputs, QWidget* parent) : QWidget(parent), _in(std::move(inputs)) {
    setObjectName(QStringLiteral("account-money-") + _in.balance.accountId());
    _keep = new ObjKeep(this);
    // The callback copies the _keep pointer as it is now, so _keep has to be created before the
    // column; the other way round it would hold null.
    _column = new KeptColumn(10, [keep = _keep](QWidget* going) { keep->rescueFrom(going); });
    columnLayout(this, QMargins(0, 4, 0, 4), 0)->addWidget(_column);
    render();
}

// Lets an open panel take new figures without being built again, so the widgets inside it can
// survive a refresh.
void AccountMoney::update(AccountMoneyInputs inputs) {
    _in = std::move(inputs);
    render();
}

// Each part is kept while what it shows of the balance stays, so a refresh of the balances leaves
// an open history, a typed limit and the sale's choices as they are.
void AccountMoney::render() {
    // Only a reference into _in, which the next update overwrites. The closures below that name b
    // in their capture list store their own copy of the balance.
    const AccountBalance& b = _in.balance;
    const QString id = b.accountId();
    QList<KeptPart> parts;
    const QString all = m(mt::kWithdrawAllA) + moneyText(receivedAfterWithdrawal(b.money()), b.currency()) +
                        m(mt::kWithdrawAllB);
    // The look is made from the finished sentence, so a change of amount or currency replaces this
    // line. With 10000 minor units on the account it names 9500.
    parts << KeptPart{QStringLiteral("withdraw-all"), lookOf(all), [all] { return objNote(all, objtone::soft); }};
    ObjKeep* keep = _keep;
    // Holds parts by reference and is therefore for use within this call only; the closure it
    // stores takes keep and the spec by value.
    const auto fold = [&parts, keep](quint64 look, ObjFoldSpec spec) {
        // Copied out first, because the spec is moved into the closure on the next line.
        QString key = spec.key;
        parts << KeptPart{std::move(key), look, [keep, spec = std::move(spec)] { return new ObjFold(spec, keep); }};
    };
    const auto history = [&] {
        // Only the currency is in the look, as the history is read by account id and currency. A
        // changed amount therefore neither closes an open history nor reads it again.
        fold(lookOf(b.currency()), ObjFoldSpec{m(mt::kHistory), std::nullopt, [b] { return new Withdrawals(b); }, false,
                                               true, std::nullopt, QStringLiteral("withdrawals-") + id});
    };
    // A view-only account ends here with the withdrawal sum, the reason and the history. Anything
    // that moves money or changes a setting must be added below this branch.
    if (_in.readOnly) {
        const QString why = _in.listUnread ? accountsUnreadText() : m(mt::kViewOnlyMoney);
        parts << KeptPart{QStringLiteral("view-only"), lookOf(why), [id, why] {
                              return objNote(why, objtone::soft, QStringLiteral("visibility"),
                                             QStringLiteral("money-view-only-") + id);
                          }};
        history();
        _column->place(parts);
        _keep->settle();
        return;
    }
    const std::function<void()> transfer = _in.transfer;
    // The constant look means a refresh does not rebuild the buttons, so they go on with the
    // transfer callback they were first given. A new callback has to do the same job as the old
    // one.
    parts << KeptPart{QStringLiteral("buttons"), 0, [this, transfer, id] {
        return objButtons(
            {new ObjButton(ObjButtonSpec{m(mt::kTransfer), QStringLiteral("swap_horiz"), transfer, true, false, false,
                                         std::nullopt, QStringLiteral("transfer-from-") + id}),
             new ObjButton(ObjButtonSpec{m(mt::kWithdrawOnSite), QStringLiteral("open_in_new"),
                                         tiedTo(this,
                                                [this] {
                                                    if (!StateScope::installed()) return;
                                                    launch(openMarketWithdraw(
                                                        AppContext(StateScope::current(), Navigator::root()), this));
                                                }),
                                         false, false, false, std::nullopt, QStringLiteral("withdraw-site-") + id})});
    }};
    history();
    if (!b.hasPayPassword()) {
        const QPointer<ShellLive> live = _in.live;
        // The label and the address of the live store are in the look because the setup field is
        // built from both. The fold itself is offered only while the payment password is missing.
        fold(lookOf(b.label(), quintptr(live.data())),
             ObjFoldSpec{m(mt::kSetPayPassword), std::nullopt,
                         [id, label = b.label(), live]() -> QWidget* {
                             SetupFieldParams params;
                             params.fix = SetupFix::payPassword;
                             params.accounts = {AccountRef{id, label}};
                             params.live = live.data();
                             return new SetupFieldInline(params);
                         },
                         true, true, objtone::warning, QStringLiteral("money-pay-") + id});
    }
    const QString trailing = b.dailyTradeLimit() ? QString::number(*b.dailyTradeLimit()) + m(mt::kTradesADay)
                                                 : m(mt::kNoLimit);
    const bool op = _in.isOperator;
    const std::function<QCoro::Task<>()> changed = _in.changed;
    // Everything the two forms display is in the look, including whether the user is an operator,
    // so a saved limit or a changed right builds the fold again. The changed callback is not part
    // of it, and a kept fold goes on with the earlier one.
    fold(lookOf(trailing, b.dailyTradeLimit(), b.autoBuyDailyCapMinor(), b.currency(), op),
         ObjFoldSpec{m(mt::kLimits), trailing,
                    [b, op, changed]() -> QWidget* {
                        auto* box = new QWidget;
                        auto* column = flushColumn(box, 12);
                        ObjSecretFormSpec limit;
                        limit.label = m(mt::kTradeLimitLabel);
                        limit.hint = b.dailyTradeLimit() ? QString::number(*b.dailyTradeLimit()) : m(mt::kTradeLimitEmpty);
                        limit.help = m(mt::kTradeLimitHelp);
                        limit.buttonLabel = m(mt::kSaveLimit);
                        limit.numeric = true;
                        limit.doneText = m(mt::kSaved);
                        limit.onSubmit = [id = b.accountId()](QString typed, QString) { return saveTradeLimit(id, typed); };
                        limit.after = changed;
                        limit.fieldKey = QStringLiteral("trade-limit-") + b.accountId();
                        limit.buttonKey = QStringLiteral("trade-limit-save-") + b.accountId();
                        column->addWidget(new ObjSecretForm(limit));
                        // The automatic-buying cap is offered to operators only; the trade limit
                        // above is there for whoever may act on the account.
                        if (op) {
                            ObjSecretFormSpec cap;
                            cap.label = m(mt::kCapLabel) + b.currency();
                            cap.hint = b.autoBuyDailyCapMinor() ? moneyText(*b.autoBuyDailyCapMinor(), b.currency())
                                                                : m(mt::kCapOff);
                            cap.help = m(mt::kCapHelp);
                            cap.buttonLabel = m(mt::kSave);
                            cap.numeric = true;
                            cap.doneText = m(mt::kSaved);
                            cap.onSubmit = [id = b.accountId(), currency = b.currency()](QString typed, QString) {
                                return saveAutoBuyCap(id, currency, typed);
                            };
                            cap.after = changed;
                            cap.fieldKey = QStringLiteral("auto-buy-cap-") + b.accountId();
                            cap.buttonKey = QStringLiteral("auto-buy-cap-save-") + b.accountId();
                            column->addWidget(new ObjSecretForm(cap));
                        }
                        return box;
                    },
                    false, true, std::nullopt, QStringLiteral("limits-") + id});
    if (_in.manualControls) {
        // The look is the label alone, which the sale shows and asks to be typed back. Money may
        // change meanwhile without resetting the chosen discount.
        fold(lookOf(b.label()), ObjFoldSpec{m(mt::kEmergency), std::nullopt, [b] { return new EmergencySell(b); }, false,
                                            true, objtone::softRed, QStringLiteral("emergency-") + id});
    }
    _column->place(parts);
    _keep->settle();
}

}  // namespace quandrel
