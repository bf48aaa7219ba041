/*
 * Draws the service fee statement in the inherited frame and collects the fee of one account on
 * request. render() turns the held statement into a new DeskObject each time; its sections are
 * lambdas, so they carry copies and not references into the statement. collect() asks, marks the
 * account, sends the request and, when the money has moved or may have moved, reads the statement
 * again before it releases the account. The set of accounts being collected is what makes a button
 * look busy and what stops a second request.
 */
#include "objects/overview/fee_object.h"

#include <QVBoxLayout>
#include <cmath>

#include "l10n/fee_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace ft = feeObjectTexts;
using ft::f;

// A collection whose outcome the server did not confirm: no answer, or a failure on its side
// after which the money may have moved.
bool feeOutcomeUnknown(const std::exception_ptr& failure) {
    // The type inside an exception_ptr can only be told by throwing it again. The pointer must not
    // be null.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        // No status or 503 gives true, 409 gives false: a refusal from the server is a known
        // outcome.
        return !e.statusCode() || *e.statusCode() >= 500;
    } catch (...) {
        // Other exceptions prove nothing about the money, so they count as unknown too.
        return true;
    }
}

// Only get is filled in, with no key or age as a cached source would have, and the force flag is
// ignored. The client is looked up anew at each read.
ReadSource<ServiceFeeStatement> feeSource() {
    ReadSource<ServiceFeeStatement> s;
    s.get = [](bool) -> QCoro::Task<ServiceFeeStatement> {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        co_return co_await client->serviceFeeStatement();
    };
    return s;
}

// The row's key is its position in the list and not an identity of the charge.
KeptPart feeChargeRow(const FeeCharge& c, int index, QPointer<QWidget> context) {
    const FeeStatusWords words = feeStatusWords(c.status);
    ObjRowSpec spec;
    spec.key = QStringLiteral("fee-charge-") + QString::number(index);
    spec.title = c.marketHashName;
    spec.text = c.soldAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" · ") + f(ft::kReceived) +
                moneyText(c.receivedMinor, c.currency) + f(ft::kCost) + moneyText(c.costMinor, c.currency) +
                f(ft::kProfit) + moneyText(c.profitMinor, c.currency, MoneyStyle{false, true});
    const QString name = c.marketHashName;
    // A tap may come long after drawing, so the scope and the widget are both checked then; if
    // either is gone, nothing happens.
    spec.onTap = [name, context] {
        StateScope* scope = StateScope::installed();
        if (!scope || !context) return;
        skinServices(AppContext(*scope, Navigator::root())).showSkinDive(context, name);
    };
    const QString fee = moneyText(c.commissionMinor, c.currency);
    // The look is made of the same three values the trailing piece draws, so a change in one of
    // them changes the look.
    return objRowPart(spec, nullptr, [fee, words](ObjRowSpec& row) { row.trailing = objValue(fee, words.word, words.colour); },
                      lookOf(fee, words.word, words.colour));
}

}  // namespace

// Gives word and colour together for the figures, the charge rows and the note with the remaining
// totals. A status not listed here reads as accrued.
FeeStatusWords feeStatusWords(const QString& status) {
    if (status == QLatin1String("settled")) return {f(ft::kSettled), objtone::positive};
    if (status == QLatin1String("waived")) return {f(ft::kWaived), objtone::grey};
    if (status == QLatin1String("sending")) return {f(ft::kSending), objtone::warning};
    if (status == QLatin1String("credit")) return {f(ft::kCredit), objtone::positive};
    if (status == QLatin1String("credited")) return {f(ft::kCredited), objtone::positive};
    return {f(ft::kAccrued), objtone::accent};
}

// The callbacks are set before the read is armed, and the first render() draws the loading state
// without waiting for it.
FeeObject::FeeObject(QWidget* parent) : FramedPanel(QStringLiteral("fee-object"), parent), _read(this, feeSource()) {
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
    render();
}

QCoro::Task<> FeeObject::load() { return _read.read(); }

// Takes the account by value, as the coroutine outlives the row that started it. The id is marked
// only after the user agrees.
QCoro::Task<> FeeObject::collect(FeeAccountStanding account) {
    const QString id = account.id;
    if (_collecting.contains(id)) co_return;
    QCoro::Task<bool> asking =
        objConfirm(this, f(ft::kConfirmA) + account.label + f(ft::kConfirmB), f(ft::kConfirmTitle), f(ft::kCollectNow));
    const bool yes = co_await tiedTo(this, std::move(asking));
    // Two questions for one account can be open together; this second check lets only the first
    // yes send a request.
    if (!yes || _collecting.contains(id)) co_return;
    _collecting.insert(id);
    render();
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    // Both are set inside the try and used after it, because C++ allows no co_await in a catch
    // handler and the reread has to be awaited.
    std::optional<QString> said;
    bool reread = false;
    try {
        QCoro::Task<FeeCollectionOutcome> collecting = client->collectServiceFee(id);
        const FeeCollectionOutcome outcome = co_await tiedTo(this, std::move(collecting));
        said = outcome.note.isEmpty() ? f(ft::kDone) : outcome.note;
        reread = true;
    } catch (const OwnerGone&) {
        // Must not fall into the catch-all, since the code after it uses this object.
        throw;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The money may have moved: the statement tells.
        reread = feeOutcomeUnknown(failure);
        // An unknown outcome is reported as no answer, not as a failure; a refusal such as 409
        // gives its own error text and no reread.
        said = reread ? f(ft::kNoAnswer) : errorTextFor(failure);
    }
    objSay(this, *said);
    if (reread) {
        // The account is still marked during the reread, so its button stays busy until the new
        // statement is in and a second collection cannot start from the old sums.
        QCoro::Task<> loading = load();
        co_await tiedTo(this, std::move(loading));
    }
    _collecting.remove(id);
    render();
    // Emitted whatever the outcome was, once the account is free again.
    Q_EMIT collected();
}

// Without a statement it shows an error or the loading line and returns, so the rest can
// dereference it. With a statement held, a failed reread is not shown here.
void FeeObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    const QPointer<QWidget> context(this);
    DeskObject o;
    o.kind = QStringLiteral("fee");
    o.busy = busy();
    o.onRefresh = reload;
    if (!statement()) {
        if (_read.failed()) {
            const std::exception_ptr failure = _read.failure();
            o.sections.append([failure, reload] { return objectError(f(ft::kNotRead), failure, reload); });
        } else {
            o.sections.append([] { return inlineLoading(f(ft::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    const ServiceFeeStatement& s = *statement();
    // The threshold comes without a currency, so the first account's is used, and roubles when
    // there are no accounts.
    const QString thresholdCurrency = s.accounts.empty() ? QStringLiteral("RUB") : s.accounts.front().currency;
    o.subtitle = s.exempt ? f(ft::kExempt) : f(ft::kRateA) + feePct(s.rate) + f(ft::kRateB);
    // The first three totals become figures and the rest go into one note further down: of five
    // totals, two end up in the note.
    for (std::size_t i = 0; i < s.totals.size() && i < 3; ++i) {
        const FeeTotal& t = s.totals[i];
        const FeeStatusWords words = feeStatusWords(t.status);
        o.figures.append({words.word, moneyText(t.amountMinor, t.currency), words.colour});
    }
    // With no totals the rate takes the place of the figures.
    if (s.totals.empty()) {
        o.figures.append({f(ft::kRate), s.exempt ? f(ft::kZeroRate) : feePct(s.rate), objtone::warning});
    }

    // Blocked accounts come first and are shown to exempt users too, unlike the list of accounts
    // below.
    for (const FeeAccountStanding& a : s.accounts) {
        if (!a.blocked) continue;
        const QString text = f(ft::kQuoteOpen) + a.label + f(ft::kBlockedAfter) + a.blockMessage.value_or(f(ft::kStopped));
        const QString key = QStringLiteral("fee-blocked-") + a.id;
        o.sections.append([text, key] { return objNote(text, objtone::softRed, QStringLiteral("error"), key); });
    }
    // Copied to a local so that the section's lambda can hold it without capturing this.
    ObjKeep* keep = _keep;
    const qint64 threshold = s.minCollectionMinor;
    o.sections.append([keep, threshold, thresholdCurrency] {
        const auto how = [threshold, thresholdCurrency]() -> QWidget* {
            auto* box = new QWidget;
            auto* column = flushColumn(box);
            column->addWidget(objNote(f(ft::kHowText), objtone::soft));
            column->addWidget(objNote(f(ft::kThresholdA) + moneyText(threshold, thresholdCurrency) + f(ft::kThresholdB)));
            return box;
        };
        return new ObjFold(ObjFoldSpec{f(ft::kHow), std::nullopt, how, false, true, std::nullopt, QStringLiteral("fee-how")},
                           keep);
    });
    if (s.totals.size() > 3) {
        QStringList rest;
        for (std::size_t i = 3; i < s.totals.size(); ++i) {
            const FeeTotal& t = s.totals[i];
            rest << feeStatusWords(t.status).word + QStringLiteral(": ") + moneyText(t.amountMinor, t.currency);
        }
        const QString text = rest.join(QStringLiteral(" · "));
        o.sections.append([text] { return objNote(text, std::nullopt, {}, QStringLiteral("fee-more-totals")); });
    }
    if (!s.exempt && !s.accounts.empty()) {
        QList<KeptPart> rows;
        const QDateTime now = objectNow();
        for (const FeeAccountStanding& a : s.accounts) {
            QStringList parts;
            if (a.blockMessage) parts << *a.blockMessage;
            if (!a.hasPayPassword) parts << f(ft::kNoPayPassword);
            if (a.note) parts << *a.note;
            if (a.bonusNote) parts << *a.bonusNote;
            if (a.lastCollectedAt) parts << f(ft::kLastCollected) + inlineAgo(*a.lastCollectedAt, now);
            ObjRowSpec spec;
            spec.key = QStringLiteral("fee-account-") + a.id;
            spec.title = a.label;
            spec.text = parts.join(QStringLiteral(" · "));
            // A block outweighs the pay password: red when blocked, otherwise green with a
            // password and a warning colour without one.
            spec.dot = a.blocked ? objtone::danger : a.hasPayPassword ? objtone::positive : objtone::warning;
            if (a.blocked) spec.textColour = objtone::softRed;
            // Fixed at drawing time, which is why collect() calls render() after each change of
            // the set.
            const bool busy = _collecting.contains(a.id);
            const auto button = [this, a, busy](ObjRowSpec& row) {
                row.trailing = new ObjButton(ObjButtonSpec{f(ft::kCollectNow), {}, [this, a] { launch(collect(a)); }, false,
                                                           false, busy, std::nullopt, QStringLiteral("fee-collect-") + a.id});
            };
            rows << objRowPart(spec, keep, button, lookOf(busy));
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("fee-accounts"), f(ft::kByAccount),
                                         QString::number(s.accounts.size()), rows));
    }
    QList<KeptPart> charges;
    const std::size_t shown = std::min<std::size_t>(s.charges.size(), kFeeChargesShown);
    for (std::size_t i = 0; i < shown; ++i) charges << feeChargeRow(s.charges[i], int(i), context);
    const QString note = s.charges.empty() ? QStringLiteral("fee-no-charges") : QStringLiteral("fee-charges-more");
    const QString text = s.charges.empty() ? f(ft::kNoCharges)
                                           : f(ft::kMoreA) + QString::number(s.charges.size() - shown) + f(ft::kMoreB);
    // An empty list needs its own condition, since its size equals the number shown, 0 and 0.
    // Otherwise the note appears only when charges were cut off, and it counts those left out.
    if (s.charges.size() != shown || s.charges.empty())
        charges.append({note, lookOf(text), [note, text] { return objNote(text, std::nullopt, {}, note); }});
    // The heading counts all charges, not just the rows shown, and has no number when there are
    // none.
    o.sections.append(objRowsSection(keep, QStringLiteral("fee-charges"), f(ft::kCharges),
                                     s.charges.empty() ? std::nullopt : std::optional(QString::number(s.charges.size())),
                                     charges));
    // Both the host and its ask callback may be missing; then the object simply has no help
    // action. The callback is copied so the action does not reach back into the host.
    InlineHost* host = InlineHost::of(this);
    if (host && host->services().ask) {
        const auto ask = host->services().ask;
        o.primary = ObjAct{f(ft::kWhat), QStringLiteral("help"), [ask] { ask(f(ft::kWhatAsk)); }, false,
                           QStringLiteral("fee-what"), {}};
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(fee, "fee", [](const ObjectPanelAsk&) -> QWidget* { return new FeeObject; });

}  // namespace quandrel
