/*
 * Shows the money of all accounts as one panel and hosts the transfer, collect and account panels
 * inside it. A read brings the balances and, when there is a live store, the settlement calendar;
 * each stage of the read, each change of accounts or rights and each opened form ends in render,
 * which describes the whole panel anew and hands it to the frame. Widgets that must survive this,
 * such as a half-filled form, live in the keep under fixed keys and are given the new figures
 * there. Which accounts may move money is decided once per render and used by the hint, the forms
 * and the actions alike.
 */
#include "objects/money/money_object.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/money_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/money/account_money.h"
#include "objects/money/money_math.h"
#include "objects/money/sweep_form.h"
#include "objects/money/transfer_form.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_moves.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "shell/words/settlement_words.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/auto_mode_rules.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace mt = moneyObjectTexts;
using mt::m;

// The pointer lives in the coroutine's own frame, not in a closure that may go first.
// Richest first; a total that does not fit is above any that does.
wide::Int balanceOrder(const AccountBalance& b) {
    // The first operand is widened before the addition, so money plus hold cannot overflow while
    // being compared.
    return b.total() ? wide::Int(*b.total()) : wide::Int(b.money()) + b.hold();
}

// An unforced read goes through the live store when there is one. A forced read, or one without a
// store, asks the client directly and hands the list to the store, so that the rest of the shell
// sees the same balances. The store is tested again after the wait because it may have been
// destroyed during it.
QCoro::Task<std::vector<AccountBalance>> moneyBalancesRead(QPointer<ShellLive> live, bool force) {
    if (!force && live) co_return co_await live->readBalances();
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    const BalancesAnswer answer = co_await client->getBalances(force);
    std::vector<AccountBalance> list = answer.balances();
    if (live) live->takeBalances(list);
    co_return list;
}

}  // namespace

MoneyObject::MoneyObject(ShellLive* live, std::optional<WithdrawAmount> withdraw, std::optional<TransferPreset> transfer,
                         QWidget* parent)
    : QWidget(parent), _live(live), _withdraw(std::move(withdraw)), _transfer(std::move(transfer)), _read(this) {
    setObjectName(QStringLiteral("money-object"));
    ReadSource<Answer> source;
    // The live store's list is shown at once.
    source.peek = [live = _live]() -> std::optional<Answer> {
        // An empty store counts as nothing to show, so the panel says it is reading and does not
        // claim that there are no balances.
        if (!live || live->balances.empty()) return std::nullopt;
        return Answer{live->balances, std::nullopt};
    };
    source.get = [live = _live](bool force) -> QCoro::Task<Answer> {
        Answer answer;
        QCoro::Task<std::vector<AccountBalance>> reading = moneyBalancesRead(live, force);
        answer.balances = co_await std::move(reading);
        // The calendar comes only from the live store. It is read after the balances, and its
        // failure is swallowed, so a missing calendar never costs the user the balances.
        if (live) {
            try {
                answer.calendar = co_await live->settlementCalendar();
            } catch (...) {
                // No calendar this time: the last one stays.
            }
        }
        co_return answer;
    };
    _read.setSource(std::move(source));
    // A preset transfer sets the form's two ends before the first render, so the form appears as
    // soon as there are balances to fill it.
    if (_transfer) {
        _transferFrom = _transfer->fromId;
        _transferTo = _transfer->toId;
    }
    // The keep is needed by the frame, and the frame by render, so both are made before anything
    // below can trigger a render.
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    if (StateScope* scope = StateScope::installed()) {
        // The added times and the account panels follow the accounts and the user's rights.
        connect(&scope->get<AccountsHolder>(), &Holder::changed, this, &MoneyObject::render);
        connect(&scope->get<AuthController>(), &Holder::changed, this, &MoneyObject::render);
        connect(&scope->get<ManualControlsAvailable>(), &Holder::changed, this, &MoneyObject::render);
    }
    _read.onShow = [this] {
        // Taken only from a finished read that brought a calendar. While a read is running, or
        // when the calendar failed, the previous one stays on screen.
        if (!_read.busy() && _read.value() && _read.value()->calendar) _calendar = *_read.value()->calendar;
        render();
    };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
    render();
}

const std::optional<std::vector<AccountBalance>>& MoneyObject::balances() const {
    // A static empty value lets the method return a reference even before anything has been read.
    static const std::optional<std::vector<AccountBalance>> none;
    return _read.value() ? _read.value()->balances : none;
}

// The live store's choice wins. Without a store it is the currency held by most accounts, and on a
// tie the one that reached the count first: EUR, RUB, RUB, EUR gives RUB, since the second EUR
// does not exceed 2. With no balances it stays RUB.
QString MoneyObject::mainCurrency() const {
    if (_live) return _live->mainCurrency;
    QHash<QString, int> counts;
    QString best = QStringLiteral("RUB");
    int most = 0;
    for (const AccountBalance& b : balances().value_or(std::vector<AccountBalance>{})) {
        const int n = ++counts[b.currency()];
        if (n > most) most = n, best = b.currency();
    }
    return best;
}

QCoro::Task<> MoneyObject::load(bool force) { return _read.read(force); }

void MoneyObject::showForms(const std::optional<QString>& from, bool collect) {
    // A form that is being left is dropped from the keep, so it starts blank when opened next
    // time. Asking for the same source account again does not drop it, and what was typed there
    // stays.
    if (_transferFrom && _transferFrom != from) _keep->drop(QStringLiteral("transfer-") + *_transferFrom);
    if (_collectOpen && !collect) _keep->drop(QStringLiteral("sweep"));
    _transferFrom = from;
    _collectOpen = collect;
    render();
}

void MoneyObject::openTransfer(const QString& accountId, const std::optional<QString>& to) {
    // Set before showForms, which renders at once and reads it for the form's inputs. The transfer
    // and collect forms exclude each other: opening either one closes the other.
    _transferTo = to;
    showForms(accountId, false);
}

void MoneyObject::openCollect() { showForms(std::nullopt, true); }

void MoneyObject::closeForms() { showForms(std::nullopt, false); }

QCoro::Task<> MoneyObject::withdraw() {
    // The requested sum is announced before the market page is opened, and even when no state
    // scope is installed to open it with.
    if (_withdraw) {
        objSay(this, m(mt::kWithdrawNoticeA) + moneyText(_withdraw->minor, _withdraw->currency) + m(mt::kWithdrawNoticeB));
    }
    if (!StateScope::installed()) co_return;
    const AppContext context(StateScope::current(), Navigator::root());
    QCoro::Task<> opening = openMarketWithdraw(context, this);
    co_await std::move(opening);
}

// Describes the panel from scratch on each call. Sections are closures that may run after this
// method has returned, so they capture values, not references to the locals here.
void MoneyObject::render() {
    const auto act = [this](auto step) { return tiedTo(this, std::move(step)); };
    const auto reload = [&act, this](bool force) { return act([this, force] { launch(load(force)); }); };
    DeskObject o;
    o.kind = QStringLiteral("balances");
    o.busy = busy();
    // A later read that fails keeps what was shown.
    if (!balances()) {
        // With nothing read yet, the refresh is an unforced one that may use the live store's
        // read. Once balances are shown, the refresh at the end of this method is forced.
        o.onRefresh = reload(false);
        if (_read.failed()) {
            const std::exception_ptr failure = _read.failure();
            o.sections.append([failure, reload] {
                return inlineError(m(mt::kNotRead) + QStringLiteral(": ") + errorTextFor(failure), reload(false));
            });
        } else {
            o.sections.append([] { return inlineLoading(m(mt::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    const std::vector<AccountBalance>& all = *balances();
    const QString main = mainCurrency();
    // Summed wide by the shared totals: balances whose sum leaves 64 bits show "—", never a
    // wrapped figure.
    wide::Int available = 0;
    wide::Int held = 0;
    int unreadHolds = 0;
    QStringList otherOrder;
    QHash<QString, wide::Int> others;
    for (const auto& [currency, sums] : balanceTotalsByCurrency(all)) {
        // The main currency fills the three figures, and the others are listed in the subtitle
        // with their available sums. The count of unread holds covers the main currency only, as
        // it qualifies the hold figure above it.
        if (currency == main) {
            available = sums.available;
            held = sums.hold;
            unreadHolds = int(wide::narrow(sums.holdUnknown).value_or(0));
        } else {
            otherOrder << currency;
            others[currency] = sums.available;
        }
    }
    // The fee is taken from the sum, not account by account, so rounding can differ by a minor
    // unit: two accounts of 990 give 1980 - 99 = 1881 here, while their own panels say 940 each. A
    // sum that does not fit 64 bits has no such figure.
    const std::optional<qint64> availableMinor = wide::narrow(available);
    o.figures = {{m(mt::kAvailable), wideMoneyText(available, main), objtone::warning},
                 {m(mt::kInHold), wideMoneyText(held, main), objtone::soft},
                 {m(mt::kAfterWithdraw),
                  availableMinor ? moneyText(receivedAfterWithdrawal(*availableMinor), main) : noAmountText(),
                  objtone::positive}};
    QStringList sub;
    if (!otherOrder.isEmpty()) {
        QStringList texts;
        for (const QString& c : otherOrder) texts << wideMoneyText(others.value(c), c);
        sub << m(mt::kAlso) + texts.join(QStringLiteral(" · "));
    }
    if (unreadHolds > 0) sub << m(mt::kHoldUnreadAt) + QString::number(unreadHolds) + m(mt::kAcc);
    // The last part is always present, so the subtitle is never empty.
    sub << m(busy() ? mt::kUpdating : mt::kTapHint);
    o.subtitle = sub.join(QStringLiteral(" · "));

    std::vector<MarketAccount> accounts;
    if (StateScope* scope = StateScope::installed()) accounts = scope->get<AccountsHolder>().state().accounts;
    // The live store's copy tells when accounts were added; who may act only the holder's read does.
    if (accounts.empty() && _live) accounts = _live->accounts;
    const AccountRights rights = heldAccountRights();
    const AddedTimes added = createdOf(accounts);
    // Accounts shared for viewing only, and every account while none is read, are shown, but no
    // money action takes or offers them.
    const std::vector<AccountBalance> movable = movableBalances(all, rights);
    // Both rights stay off when no state scope is installed or no user is known, which hides the
    // cap form and the emergency sale.
    bool isOperator = false;
    bool manual = false;
    if (StateScope* scope = StateScope::installed()) {
        const AuthState& auth = scope->get<AuthController>().state();
        isOperator = auth.user && auth.user->isOperator;
        manual = scope->get<ManualControlsAvailable>().get();
    }

    // Sections.
    if (_withdraw) {
        const WithdrawAmount w = *_withdraw;
        // Names the accounts that can cover the sum alone, in the same currency and without
        // counting holds. For 10000 it says that 9500 arrives and 500 is the fee; the fee is the
        // difference of the two, so the figures always add up to the sum asked for.
        o.sections.append([w, movable] {
            QStringList fitting;
            for (const AccountBalance& b : movable)
                if (b.currency() == w.currency && b.money() >= w.minor) fitting << m(mt::kQuoteOpen) + b.label() + m(mt::kQuoteEnd);
            const qint64 gets = receivedAfterWithdrawal(w.minor);
            QList<QWidget*> notes{objNote(m(mt::kArrivesA) + moneyText(gets, w.currency) + m(mt::kArrivesB) +
                                              moneyText(w.minor - gets, w.currency) + m(mt::kArrivesC),
                                          objtone::soft)};
            if (!fitting.isEmpty()) {
                notes << objNote(m(mt::kEnoughOn) + fitting.join(QStringLiteral(", ")) + m(mt::kEnoughEnd), objtone::positive);
            } else {
                notes << objNote(m(mt::kNowhereEnough), objtone::warning, QStringLiteral("info"), QStringLiteral("money-asked-short"));
            }
            QWidget* area = objTinted(objtone::positive, 0.07,
                                      {objGroup(m(mt::kWithdrawSum) + moneyText(w.minor, w.currency), std::nullopt, notes)});
            area->setObjectName(QStringLiteral("money-asked"));
            return area;
        });
    }
    // Looked for among movable accounts only, so the hint cannot suggest a transfer the user may
    // not make. It is hidden while either form is open.
    const std::optional<BalanceImbalance> tilt = moneyImbalance(movable);
    ObjKeep* keep = _keep;
    if (tilt && !_transferFrom && !_collectOpen) {
        const BalanceImbalance t = *tilt;
        const auto moving = act([this, t] { openTransfer(t.richer.accountId(), t.poorer.accountId()); });
        o.sections.append([t, moving, keep]() -> QWidget* {
            auto* button = new ObjButton(ObjButtonSpec{m(mt::kTransfer), {}, moving,
                                                     false, false, false, std::nullopt, QStringLiteral("money-tilt-move")});
            return new ObjRow(ObjRowSpec{m(mt::kTiltOn) + t.richer.label() + m(mt::kTiltMid) +
                                             moneyText(t.richer.money(), t.richer.currency()) + m(mt::kTiltAnd) +
                                             t.poorer.label() + m(mt::kTiltMid) +
                                             moneyText(t.poorer.money(), t.poorer.currency()),
                                         m(mt::kTiltText), objtone::accent, std::nullopt, button, nullptr, {}, {},
                                         std::nullopt, false, std::nullopt, QStringLiteral("money-tilt")},
                              keep);
        });
    }
    // The forms and the account panels are kept inside this panel, so it is there when they call.
    const std::function<QCoro::Task<>()> done = [this] { return load(true); };
    const auto close = act([this] { closeForms(); });
    if (_collectOpen) {
        // The done callback makes a forced read, so that the balances after a transfer come from
        // the server and not from the store's earlier list.
        SweepFormInputs in{movable, added, close, done};
        o.sections.append([keep, in] {
            // The form is created only if the keep does not hold one yet; the inputs captured here
            // matter for that first time, and later figures reach it through setBalances. The cast
            // relies on this key being used for no other type.
            auto* form = static_cast<SweepForm*>(keep->widget(QStringLiteral("sweep"), [in] { return new SweepForm(in); }));
            form->setBalances(in.balances, in.added);
            return form;
        });
    }
    if (_transferFrom) {
        // The source is looked up anew on each render. If the account has gone or may no longer
        // move money, the form is left out.
        const auto source = std::find_if(movable.begin(), movable.end(),
                                         [this](const AccountBalance& b) { return b.accountId() == *_transferFrom; });
        if (source != movable.end()) {
            std::optional<qint64> presetAmount;
            // The preset sum belongs to its own source account: a preset from account A does not
            // fill in the amount when the user opens a transfer from account B.
            if (_transfer && _transfer->fromId == *_transferFrom) presetAmount = _transfer->amountMinor;
            TransferFormInputs in{*source,
                                  movable,
                                  added,
                                  _transferTo,
                                  presetAmount,
                                  close,
                                  done,
                                  _live};
            // The key contains the source account, so each source has a form of its own and text
            // typed for one account cannot turn up under another.
            o.sections.append([keep, in] {
                auto* form = static_cast<TransferForm*>(keep->widget(QStringLiteral("transfer-") + in.source.accountId(),
                                                                     [in] { return new TransferForm(in); }));
                form->setBalances(in.source, in.balances, in.added);
                return form;
            });
        }
    }
    // A copy, because the read's value is constant and the totals and forms use the order of the
    // answer.
    std::vector<AccountBalance> rows = all;
    // Stable, so accounts with equal totals keep the order of the answer and do not swap places
    // between refreshes.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AccountBalance& a, const AccountBalance& b) { return balanceOrder(a) > balanceOrder(b); });
    if (all.empty()) {
        o.sections.append([] { return inlineEmpty(m(mt::kNoBalances)); });
    } else {
        const QPointer<ShellLive> live = _live;
        QList<KeptPart> list;
        const QDateTime now = objectNow();
        for (const AccountBalance& b : rows) {
            QStringList parts;
            // A hold that could not be read is told apart from a hold of zero: the first gets its
            // own words, the second is simply not mentioned.
            if (b.pendingKnown() && b.hold() > 0) {
                QString hold = moneyText(b.hold(), b.currency()) + m(mt::kInHoldPart) + QString::number(b.holdCount()) +
                               m(mt::kPieces);
                if (b.nextSettlementAt()) {
                    // Inside the line the day word is lower-case: "с завтра", not "с Завтра".
                    QString day = settlementDayWord(b.nextSettlementAt()->toUTC(), now);
                    if (!day.isEmpty() && day.front().isUpper()) day.front() = day.front().toLower();
                    hold += m(mt::kSince) + day;
                }
                parts << hold;
            } else if (!b.pendingKnown()) {
                parts << m(mt::kHoldUnread);
            }
            if (b.awaitingDelivery() > 0) {
                parts << m(mt::kAwaiting) + moneyText(b.awaitingDelivery(), b.currency()) + QStringLiteral(" · ") +
                             QString::number(b.awaitingDeliveryCount()) + m(mt::kPieces);
            }
            if (!b.hasPayPassword()) parts << m(mt::kNoPayPassword);
            if (const auto age = b.staleAge()) parts << m(mt::kData) + readingAgeText(*age);
            std::optional<QString> note;
            if (b.pendingKnown() && b.hold() > 0) note = QStringLiteral("+ ") + moneyText(b.hold(), b.currency());
            const QString id = b.accountId();
            // Barred accounts keep their row and history but get a read-only panel. If the account
            // is barred without being a watched one, the reason given is that the accounts list
            // was not read, not that it is shared for viewing.
            const bool barred = !mayMoveMoney(id, rights);
            AccountMoneyInputs in{b, tiedTo(this, [this, id] { openTransfer(id); }), done, live, isOperator, manual,
                                  barred, barred && !rights.watched(id)};
            // An open panel takes the new figures in place, under a kept row as under one made anew.
            if (auto* panel = qobject_cast<AccountMoney*>(keep->find(QStringLiteral("account-") + id))) panel->update(in);
            ObjRowSpec spec;
            spec.title = b.label();
            spec.text = parts.join(QStringLiteral(" · "));
            // The dot is lit from one minor unit of available money; an account with nothing but a
            // hold stays grey.
            spec.dot = b.money() >= 1 ? objtone::warning : objtone::grey;
            if (!b.hasPayPassword()) spec.textColour = objtone::warning;
            const QString value = moneyText(b.money(), b.currency());
            // A panel made anew starts from the latest figures; one held already took them above.
            std::shared_ptr<AccountMoneyInputs>& latest = _accountInputs[id];
            // Written into the existing object, not put in place of it. A kept row may still carry
            // the closure from an earlier render, and through the shared pointer that closure
            // finds these figures too.
            if (latest) *latest = in;
            else latest = std::make_shared<AccountMoneyInputs>(in);
            spec.expanded = [keep, id, latest]() -> QWidget* {
                return keep->widget(QStringLiteral("account-") + id, [latest] { return new AccountMoney(*latest); });
            };
            spec.key = QStringLiteral("balance-") + id;
            // The amount and the hold note are added by the callback and are not in the spec, so
            // they are named in the look; otherwise a row could be kept with an old amount.
            list << objRowPart(
                spec, keep, [value, note](ObjRowSpec& row) { row.trailing = objValue(value, note, objtone::warning); },
                lookOf(value, note));
        }
        o.sections.append(
            objRowsSection(keep, QStringLiteral("money-accounts"), m(mt::kByAccount), QString::number(rows.size()), list));
    }
    const QList<SettlementDay> ahead = settlementDaysAhead(_calendar.days, objectNow());
    if (!ahead.isEmpty()) {
        std::optional<QString> trailing;
        const std::optional<qint64> covered = _calendar.accountsCovered, total = _calendar.accountsTotal;
        // Shown only when the calendar is incomplete: 3 accounts covered out of 5 is mentioned, 5
        // out of 5 is not, and neither is an unknown count.
        if (covered && total && *covered < *total) {
            trailing = m(mt::kBy) + QString::number(*covered) + m(mt::kOf) + QString::number(*total) + m(mt::kAcc);
        }
        const QString currency = _calendar.currency;
        o.sections.append([ahead, currency, trailing, keep] {
            return new ObjFold(ObjFoldSpec{m(mt::kHoldDays), trailing,
                                           [ahead, currency]() -> QWidget* {
                                               auto* box = new QWidget;
                                               auto* column = flushColumn(box);
                                               const QDateTime now = objectNow();
                                               // The nearest days only, six at most. The current
                                               // time is taken when the fold is opened, so the day
                                               // words fit that moment and not the last render.
                                               for (int i = 0; i < std::min<int>(6, ahead.size()); ++i) {
                                                   const SettlementDay& d = ahead[i];
                                                   auto* line = new QWidget(box);
                                                   line->setObjectName(QStringLiteral("hold-day-") + QString::number(i));
                                                   auto* row = flushRow(line);
                                                   row->addWidget(objNote(settlementDayWord(d.date, now), objtone::soft), 1);
                                                   row->addWidget(objNote(moneyText(d.amountMinor, currency) +
                                                                              QStringLiteral(" · ") +
                                                                              QString::number(d.count) + m(mt::kPieces),
                                                                          objtone::light));
                                                   column->addWidget(line);
                                               }
                                               return box;
                                           },
                                           true, false, std::nullopt, QStringLiteral("money-hold-days")},
                               keep);
        });
    }
    o.primary = ObjAct{_withdraw ? m(mt::kWithdrawSum) + moneyText(_withdraw->minor, _withdraw->currency)
                                 : m(mt::kWithdrawToCard),
                       QStringLiteral("payments"),
                       act([this] { launch(withdraw()); }),
                       false, QStringLiteral("money-withdraw"), {}};
    // Moving money between accounts needs two that allow it, so with fewer both actions are left
    // out.
    if (movable.size() >= 2) {
        // Rows are sorted richest first, so the first one that may move money is the richest such
        // account, holds included. The result is used without a check for the end: this relies on
        // movableBalances and mayMoveMoney agreeing on the rights.
        const QString richest = std::find_if(rows.begin(), rows.end(), [&rights](const AccountBalance& b) {
                                    return mayMoveMoney(b.accountId(), rights);
                                })->accountId();
        o.more.append(ObjAct{m(mt::kTransferBetween), QStringLiteral("swap_horiz"),
                             act([this, richest] { openTransfer(richest); }),
                             false, QStringLiteral("money-transfer"), m(mt::kTransferBetweenHint)});
        o.more.append(ObjAct{m(mt::kCollect), QStringLiteral("call_merge"),
                             act([this] { openCollect(); }),
                             false, QStringLiteral("money-collect"), m(mt::kCollectHint)});
    }
    InlineHost* host = InlineHost::of(this);
    // These two actions only put a question to the chat, so they appear only when the panel sits
    // in a host that can take one.
    if (host && host->services().ask) {
        const auto ask = host->services().ask;
        o.more.append(ObjAct{m(mt::kDeposits), QStringLiteral("currency_exchange"),
                             [ask] { ask(m(mt::kDepositsAsk)); }, false, QStringLiteral("money-deposits"),
                             m(mt::kDepositsHint)});
        o.more.append(ObjAct{m(mt::kFee), QStringLiteral("percent"), [ask] { ask(m(mt::kFeeAsk)); }, false,
                             QStringLiteral("money-fee"), {}});
    }
    // With figures on screen a refresh is forced past the live store, so the user gets a new
    // answer from the client.
    o.onRefresh = reload(true);
    _frame->setObject(std::move(o));
}

// Registers the panel under the name "money". A request without a MoneyPanelArgs record opens it
// plain, with no sum to withdraw and no preset transfer.
QUANDREL_OBJECT_PANEL(money, "money", [](const ObjectPanelAsk& ask) -> QWidget* {
    const MoneyPanelArgs* args = ask.recordAs<MoneyPanelArgs>();
    return new MoneyObject(ask.live, args ? args->withdraw : std::nullopt, args ? args->transfer : std::nullopt);
});

}  // namespace quandrel
