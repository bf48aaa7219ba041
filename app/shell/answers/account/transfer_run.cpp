/*
 * Sends a planned transfer between accounts one leg at a time and turns the outcome into a card.
 * Balances are read again first, and legsAtPress turns the plan into the legs still worth sending,
 * with a reason for each one dropped. Rights are asked for the whole run before anything goes out,
 * and again ahead of each leg. Each send ends as done, refused or unknown, and that ending decides
 * whether its idempotency key is dropped or stays in the session's TransferKeys. A store lost
 * before the first send throws, while one lost later only shortens the run, so the card can still
 * tell what was sent.
 */
#include <QPointer>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "l10n/transfer_texts.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/money_transfers.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/transfer_plan.h"
#include "shell/cards/plan_runner.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "state/transfer_keys.h"
#include "utils/money_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tt = transferTexts;

QString runWord(const char* text) { return QString::fromUtf8(text); }

constexpr QRgb kRunMoney = 0xFFF2E35C;
constexpr QRgb kRunFailure = 0xFFFF4F73;
constexpr QRgb kRunGood = 0xFF45E89A;

// Gives a copy of the first balance with this account id. None means the reading does not hold the
// account, which callers must keep apart from a balance of zero.
std::optional<AccountBalance> balanceOf(const std::vector<AccountBalance>& balances, const QString& accountId) {
    for (const AccountBalance& b : balances) {
        if (b.accountId() == accountId) return b;
    }
    return std::nullopt;
}

// The client current at the moment of the send; a closed store sends nothing.
std::shared_ptr<ApiClient> transferClient(ShellLive& live) {
    if (live.isDisposed() || !live.client) throw std::runtime_error("the live store is closed");
    // The store's own client serves when no provider is set or when the provider gives null.
    if (live.currentClient) {
        if (auto current = live.currentClient()) return current;
    }
    return live.client;
}

// What became of a leg: sent, refused by the market, or not known.
enum class LegEnd { done, refused, unknown };

// The session's keys of unconfirmed moves, which the money forms use too.
QPointer<TransferKeys> sessionKeys() {
    // Null when no state scope is installed. The run then still sends, but neither looks up nor
    // keeps keys, so each use of the result is guarded.
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<TransferKeys>() : nullptr;
}

// Asked again as the run sends, since rights may have changed since the plan: every account it
// moves from or to that the user may no longer move money on, with the reason.
QList<std::pair<QString, QString>> barredAtSend(const AccountBalance& target, const QList<TransferLeg>& legs) {
    const AccountsState& accounts = heldAccountsState();
    QList<std::pair<QString, QString>> out;
    QStringList asked;
    // An account is asked about once even if several legs share it, so it yields at most one line.
    auto ask = [&](const QString& accountId, const QString& label) {
        if (asked.contains(accountId)) return;
        asked.append(accountId);
        if (const std::optional<QString> why = moveRefusalAtSend(accounts, accountId)) out.append({label, *why});
    };
    // The target goes first: when it is barred, its reason heads the list, and runTransfer uses
    // that first reason as the card's title.
    ask(target.accountId(), target.label());
    for (const TransferLeg& leg : legs) ask(leg.from.accountId(), leg.from.label());
    return out;
}

}  // namespace

// Each planned leg ends up either in legs or in lines, in plan order. An account missing from the
// fresh balances is dropped as unread, not treated as empty.
LegsAtPress legsAtPress(const TransferPlan& plan, const std::vector<AccountBalance>& balances) {
    LegsAtPress out;
    for (const TransferLeg& leg : plan.legs) {
        const std::optional<AccountBalance> fresh = balanceOf(balances, leg.from.accountId());
        if (!fresh) {
            out.lines.append({leg.from.label(), runWord(tt::kUnreadLeg)});
            continue;
        }
        qint64 amount = 0;
        if (plan.whole) {
            // A whole-balance plan takes what is there now, not the planned amount. Halves round
            // down: 1001 gives 500, and a balance of 1 gives 0, which drops the leg below as
            // already at zero.
            amount = plan.half ? fresh->money() / 2 : fresh->money();
        } else {
            // A leg is never cut down: a source that now holds less is left alone.
            amount = fresh->money() < leg.amountMinor ? 0 : leg.amountMinor;
        }
        if (amount > 0) {
            // Only the amount is refreshed. The planned key stays with the leg, so the press sends
            // under the key made for it in the plan.
            out.legs.append(TransferLeg{leg.from, amount, leg.idempotencyKey});
            continue;
        }
        if (plan.whole) {
            out.lines.append({leg.from.label(), runWord(tt::kAlreadyZero)});
        } else {
            // This branch is for fixed sums. With 5000 planned and 4999 now held, the amount
            // became 0 and the line names the 4999 still there.
            const QString currency = plan.target ? plan.target->currency() : fresh->currency();
            out.lines.append({leg.from.label(), runWord(tt::kNowOnly) + moneyText(fresh->money(), currency) +
                                                    runWord(tt::kNotThisOne)});
        }
    }
    return out;
}

QCoro::Task<IntentAnswer> runTransfer(TransferPlan plan, ShellLive& live, PlanRunner runner) {
    // The store can be destroyed while the coroutine is suspended, so after each co_await it is
    // reached through this pointer and checked, not through the reference.
    const QPointer<ShellLive> store(&live);
    auto gone = [&store] {
        if (!store) throw std::runtime_error("the live store is gone");
    };
    // Once a leg went out, a lost store ends the run with what was sent, never with a bare failure.
    auto lost = [&store] { return !store || store->isDisposed(); };
    if (!plan.target) throw std::runtime_error("a transfer plan without its target");
    const AccountBalance target = *plan.target;
    const QString currency = target.currency();
    const QString targetLabel = target.label();
    auto money = [&currency](qint64 minor) { return moneyText(minor, currency); };
    auto progress = [&runner](const QString& title, const QList<QString>& lines) {
        if (runner.progress) runner.progress(title, lines);
    };

    progress(runWord(tt::kChecking), {});
    QList<TransferLeg> legs = plan.legs;
    QList<std::pair<QString, QString>> dropped;
    gone();
    // Both lists are assigned only after the read succeeds. If it throws, legs still holds the
    // planned amounts and dropped stays empty.
    try {
        const std::vector<AccountBalance> fresh = co_await store->readBalances();
        LegsAtPress atPress = legsAtPress(plan, fresh);
        legs = std::move(atPress.legs);
        dropped = std::move(atPress.lines);
    } catch (...) {
        // Unread balances: the legs run as planned.
    }
    // The read above may have suspended the run. Nothing has been sent yet, so throwing here loses
    // no result.
    gone();

    auto balancesStep = [](bool primary) { return openStep(runWord(tt::kStepBalances), u"balances"_s, primary); };
    // Nothing goes out while any account of the run is one the user may not move money on.
    if (const QList<std::pair<QString, QString>> barred = barredAtSend(target, legs); !barred.isEmpty()) {
        IntentAnswer a = figuresCard(u"balances"_s, kRunFailure, barred.first().second);
        for (const auto& [label, reason] : barred) a.lines.append(DetailLine{label, reason});
        a.lines.append(runWord(tt::kRightsChangedLine));
        a.steps.append(balancesStep(true));
        co_return a;
    }
    // Reached when legsAtPress dropped each leg or the plan had none. The reasons are listed and
    // no send is tried.
    if (legs.isEmpty()) {
        IntentAnswer a = figuresCard(u"balances"_s, kRunMoney, runWord(tt::kNothingLeft));
        for (const auto& [label, reason] : dropped) a.lines.append(DetailLine{label, reason});
        a.lines.append(runWord(tt::kNothingLeftLine));
        a.steps.append(balancesStep(true));
        co_return a;
    }

    QList<AnswerLine> results;
    QList<QString> resultTexts;
    // Wide: legs of whole balances near the integer limit sum past 64 bits.
    wide::Int moved = 0;
    int refused = 0;
    QList<TransferLeg> unknown;
    std::optional<TransferLeg> newDestination;
    QList<TransferLeg> unsent;
    QList<std::pair<QString, QString>> cutBy;  // the accounts whose rights ended the run
    const qsizetype n = legs.size();
    for (qsizetype k = 0; k < n; ++k) {
        // Checked before the leg is touched, so mid(k) puts this leg and those after it among the
        // unsent, while the earlier ones keep their results.
        if (lost()) {
            unsent = legs.mid(k);
            break;
        }
        TransferLeg& leg = legs[k];
        // Rights are asked again per leg because they can change while an earlier send is awaited.
        // The target is asked too, so losing it stops the remaining legs.
        cutBy = barredAtSend(target, {leg});
        if (!cutBy.isEmpty()) {
            unsent = legs.mid(k);
            break;
        }
        QList<QString> shown = resultTexts;
        shown.append(leg.from.label() + runWord(tt::kSendingLeg) + money(leg.amountMinor) + runWord(tt::kEllipsis));
        progress(runWord(tt::kSending) + targetLabel + runWord(tt::kSendingOf) + QString::number(k + 1) +
                     runWord(tt::kOf) + QString::number(n),
                 shown);

        // The same move left unconfirmed before, here or in the money panel, goes under its key;
        // the key is kept until an answer is known, also when this conversation goes.
        const QPointer<TransferKeys> keys = sessionKeys();
        // The signature covers source, recipient and amount. The same accounts with another amount
        // make a different move and do not pick up the earlier key.
        const QString signature =
            transferSignature(leg.from.accountId(), accountRecipient(target.accountId()), leg.amountMinor);
        // This must be read before keep() below writes the signature, or each move would look like
        // an earlier unconfirmed one. Whether a key was found is also passed to transferMoney as
        // its last argument.
        const std::optional<QString> earlier = keys ? keys->unconfirmed(signature) : std::nullopt;
        if (earlier) leg.idempotencyKey = *earlier;
        if (keys) keys->keep(signature, leg.idempotencyKey);
        // A reused key is replaced on this leg and on every planned leg from the same account.
        auto keyed = std::make_shared<std::optional<QString>>();
        // The captures are copies, so the callback does not depend on this loop pass still being
        // alive. The new key is stored at once, before the send's outcome is known.
        std::function<void(const QString&)> onNewKey = [keyed, keys, signature](const QString& key) {
            *keyed = key;
            if (keys) keys->keep(signature, key);
        };
        LegEnd end = LegEnd::done;
        QString why;
        const std::shared_ptr<ApiClient> api = transferClient(*store);
        try {
            QCoro::Task<> sent =
                api->transferMoney(leg.amountMinor, leg.from.accountId(), leg.idempotencyKey, std::move(onNewKey),
                                   target.accountId(), std::nullopt, std::nullopt, earlier.has_value());
            co_await std::move(sent);
        } catch (const TransferUnknownException& e) {
            end = LegEnd::unknown;
            why = runWord(tt::kIndent) + e.message();
        } catch (const ApiException& e) {
            if (transferMayHaveMoved(e)) {
                // A server failure may come after the money left.
                end = LegEnd::unknown;
                why = runWord(tt::kServerFailed) + QString::number(e.statusCode().value_or(0)) +
                      runWord(tt::kServerFailedEnd);
            } else {
                end = LegEnd::refused;
                why = runWord(tt::kIndent) + e.message();
                // Only the first such refusal is remembered, since the card offers one pay
                // password form. The other refused legs still show in the results.
                if (hasErrorCode(e, u"pay_password_required_new_destination"_s) && !newDestination) newDestination = leg;
            }
        } catch (...) {
            end = LegEnd::unknown;
            why = runWord(tt::kNoAnswerLine);
        }
        // Done and refused are definite answers, so the key has served. After an unknown end it
        // stays, and a repeat of the same move goes under the same key instead of counting as a
        // new one.
        if (keys && end != LegEnd::unknown) keys->drop(signature);
        if (*keyed) {
            leg.idempotencyKey = **keyed;
            for (TransferLeg& planned : plan.legs) {
                if (planned.from.accountId() == leg.from.accountId()) planned.idempotencyKey = **keyed;
            }
            // newDestination was copied from the leg before the new key was put on it, so the copy
            // has to be updated as well.
            if (newDestination && newDestination->from.accountId() == leg.from.accountId()) {
                newDestination->idempotencyKey = **keyed;
            }
        }

        GainLine line;
        line.label = leg.from.label() + runWord(tt::kArrow) + targetLabel;
        line.move = money(leg.amountMinor);
        switch (end) {
        case LegEnd::done:
            line.change = runWord(tt::kDone);
            // Only confirmed legs count. An unknown leg may have moved money, yet it stays out of
            // this sum and is reported apart.
            moved += leg.amountMinor;
            break;
        case LegEnd::unknown:
            line.change = runWord(tt::kNoAnswer);
            line.falling = true;
            unknown.append(leg);
            break;
        case LegEnd::refused:
            line.change = runWord(tt::kRefused);
            line.falling = true;
            ++refused;
            break;
        }
        results.append(line);
        resultTexts.append(lineText(line));
        if (end != LegEnd::done) {
            results.append(why);
            resultTexts.append(why);
        }
    }

    // A failed read only leaves out the balance lines below; the results of the sends are still
    // shown.
    std::optional<std::vector<AccountBalance>> after;
    if (!lost()) {
        try {
            after = co_await store->readBalances();
        } catch (...) {
        }
    }
    // Taken after the last await, so the answer holds to the end of the function, where the store
    // is dereferenced for the pay password card.
    const bool storeLost = lost();
    if (storeLost) newDestination.reset();  // its form needs the store

    IntentAnswer a;
    a.glyph = u"balances"_s;
    a.basis = AnswerBasis::figures;
    const QString movedText = wideMoneyText(moved, currency);
    // Unknown ends outrank refusals in the title. With 500 done, one leg unknown and one refused,
    // the title gives 500 and one unknown, and the refusal shows in its own line and the closing
    // note.
    if (!unknown.isEmpty() && moved == 0) {
        a.title = runWord(tt::kAllUnknown);
    } else if (!unknown.isEmpty()) {
        a.title = runWord(tt::kMoved) + movedText + runWord(tt::kSomeUnknown) + QString::number(unknown.size()) +
                  runWord(tt::kSomeUnknownEnd);
    } else if (refused > 0 && moved > 0) {
        a.title = runWord(tt::kMoved) + movedText + runWord(tt::kSomeRefused) + QString::number(refused);
    } else if (refused > 0) {
        a.title = runWord(tt::kAllRefused);
    } else if (results.isEmpty()) {
        a.title = runWord(tt::kNothingSent);
    } else {
        a.title = runWord(tt::kMoved) + movedText + runWord(tt::kToQuote) + targetLabel + runWord(tt::kCloseQuote);
    }
    // A mixed or unfinished run takes the middle accent. The good one is left for runs where each
    // leg was sent and confirmed.
    if (!unknown.isEmpty() || (refused > 0 && moved > 0) || !unsent.isEmpty()) {
        a.accent = kRunMoney;
    } else if (refused > 0) {
        a.accent = kRunFailure;
    } else {
        a.accent = kRunGood;
    }

    a.lines = results;
    if (!dropped.isEmpty()) {
        a.lines.append(runWord(tt::kDroppedHead));
        for (const auto& [label, reason] : dropped) a.lines.append(DetailLine{label, reason});
    }
    if (after) {
        if (const std::optional<AccountBalance> now = balanceOf(*after, target.accountId())) {
            a.lines.append(DetailLine{runWord(tt::kNowThere) + targetLabel + runWord(tt::kCloseQuote),
                                      money(now->money())});
        }
        // For an unconfirmed leg the source's present balance is shown, so the user can judge
        // whether the money left.
        for (const TransferLeg& leg : unknown) {
            if (const std::optional<AccountBalance> now = balanceOf(*after, leg.from.accountId())) {
                a.lines.append(DetailLine{runWord(tt::kNowOn) + leg.from.label() + runWord(tt::kCloseQuote),
                                          money(now->money())});
            }
        }
    }
    if (!unsent.isEmpty()) {
        // cutBy is filled only when rights stopped the run. Empty with legs unsent means that the
        // store was lost.
        a.lines.append(runWord(cutBy.isEmpty() ? tt::kRunCutShort : tt::kRightsCutShort));
        for (const auto& [label, reason] : cutBy) a.lines.append(DetailLine{label, reason});
        for (const TransferLeg& leg : unsent) a.lines.append(DetailLine{leg.from.label(), money(leg.amountMinor)});
    }
    if (!unknown.isEmpty()) a.lines.append(runWord(tt::kUnknownNote));
    if (refused > 0) a.lines.append(runWord(tt::kRefusedNote) + (moved > 0 ? runWord(tt::kRestInPlace) : QString()));

    if (newDestination) {
        IntentStep pay;
        pay.label = runWord(tt::kEnterPayPassword);
        pay.primary = true;
        pay.answer = std::make_shared<const IntentAnswer>(payPasswordTransferCard(
            *store, currency, newDestination->from.accountId(), newDestination->amountMinor, target.accountId(),
            targetLabel));
        a.steps.append(pay);
    }
    // The balances step is primary only when no pay password step took that place, so the card has
    // one primary step.
    a.steps.append(balancesStep(!newDestination));
    a.steps.append(openStep(runWord(tt::kStepWithdraw), u"withdraw"_s, false));
    co_return a;
}

}  // namespace quandrel
