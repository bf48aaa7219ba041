/*
 * Turns the live store into the feed's rows as plain values: a row gets a key, texts, a colour and
 * buttons that hold copies of the callbacks in the build input. nowDeals and nowItems make the two
 * lists, and nowReading boils both down to one string that can be compared with an earlier one.
 * readNowHidden and writeNowHidden carry the hide marks to stored text and back. Nothing here
 * keeps state between calls, so a row is known from one build to the next by its key alone.
 */
#include "shell/desktop/desk/now_items.h"

#include <algorithm>
#include <cmath>

#include "l10n/now_texts.h"
#include "shell/live/live_figures.h"
#include "theme/app_theme.h"
#include "utils/skin_name.h"

namespace quandrel {
namespace {

using namespace now_texts;

// A finished task, so that plain calls and real coroutines fit the same NowRun type and either can
// be awaited.
QCoro::Task<> nowDone() { co_return; }

// A plain call as an action: it runs at once and its task is already done.
NowRun nowCall(std::function<void()> call) {
    // The lambda is not itself a coroutine: the call has run in full before the task is made. An
    // empty function is passed over, so the button then does nothing.
    return [call = std::move(call)]() -> QCoro::Task<> {
        if (call) call();
        return nowDone();
    };
}

NowRun nowOpen(const NowBuild& build, const QString& section) {
    // The callback is copied out because the button may be pressed long after the build input is
    // gone.
    auto open = build.actions.open;
    return nowCall([open, section] {
        if (open) open(section);
    });
}

NowRun nowAsk(const NowBuild& build, const QString& question) {
    auto ask = build.actions.ask;
    return nowCall([ask, question] {
        if (ask) ask(question);
    });
}

NowRun nowWithAccount(const std::function<QCoro::Task<>(QString)>& call, const QString& accountId) {
    return [call, accountId]() -> QCoro::Task<> { return call ? call(accountId) : nowDone(); };
}

NowRun nowHideRun(const std::function<void(const QString&)>& hide, const QString& key) {
    return nowCall([hide, key] {
        if (hide) hide(key);
    });
}

// The dismissal first; the row goes only once the server took it.
QCoro::Task<> nowDismissThenHide(std::function<QCoro::Task<>(Json)> dismiss, Json issue,
                                 std::function<void(const QString&)> hide, QString key) {
    // A dismissal that fails throws out of the await, so hide is not reached and the row stays.
    // The parameters are taken by value because the coroutine has to own them across the wait,
    // when the button that started it may be gone.
    if (dismiss) co_await dismiss(std::move(issue));
    if (hide) hide(key);
}

QString nowIssueKey(const Json& issue) {
    // A missing field leaves its place empty, so bot_stopped on account 7 without an asset reads
    // "issue:bot_stopped:7:". readNowHidden recognises these keys by their "issue:" start.
    return QStringLiteral("issue:") + jr::lenString(issue, "type").value_or(QString()) + QLatin1Char(':') +
           jr::lenString(issue, "accountId").value_or(QString()) + QLatin1Char(':') +
           jr::lenString(issue, "assetId").value_or(QString());
}

// A missing severity compares unequal, so such an issue is yellow and sorts behind the errors.
bool nowIsError(const Json& issue) { return jr::lenString(issue, "severity") == QLatin1String("error"); }

bool nowTypeIn(const QString& type, std::initializer_list<const char*> types) {
    return std::any_of(types.begin(), types.end(), [&](const char* t) { return type == QLatin1String(t); });
}

NowItem nowIssueItem(const Json& issue, const NowBuild& build) {
    NowItem item;
    item.key = nowIssueKey(issue);
    item.sign = QStringLiteral("health");
    item.color = QColor::fromRgba(nowIsError(issue) ? tone::red : tone::yellow);
    item.tinted = true;
    item.title = jr::lenNonEmptyString(issue, "title")
                     .value_or(jr::lenNonEmptyString(issue, "message").value_or(tx(needsAttention)));
    item.subtitle = jr::lenString(issue, "summary");
    if (!item.subtitle) item.subtitle = jr::lenString(issue, "accountLabel");

    const QString type = jr::lenString(issue, "type").value_or(QString());
    const std::optional<QString> account = jr::lenNonEmptyString(issue, "accountId");
    const bool relogin = nowTypeIn(type, {"needs_relogin", "steam_session_stale", "steam_session_expiring"});
    const bool setup = nowTypeIn(type, {"no_steam_guard", "api_key_revoked", "steam_inventory_private"});
    // This fix needs an account to open; without an id the issue falls through to the choices by
    // type.
    const bool moveGuard = jr::lenString(issue, "fix") == QLatin1String("move_authenticator") && account;

    bool why = false;
    // The fix is looked at before the type: a needs_relogin issue that carries move_authenticator
    // and an account opens that account, not the accounts section.
    if (moveGuard) {
        item.actions.append({tx(fix), nowWithAccount(build.actions.openAccount, *account), true});
    } else if (type == QLatin1String("bot_stopped") && account) {
        item.actions.append({tx(startBot), nowWithAccount(build.actions.startBot, *account), true});
    } else if (relogin) {
        item.actions.append({tx(signIn), nowOpen(build, QStringLiteral("accounts")), true});
    } else if (setup) {
        item.actions.append({tx(fix), nowOpen(build, QStringLiteral("accounts")), true});
    } else {
        // The text is named in full because the local flag hides it. The primary button already
        // opens "health" here, so the flag keeps out the details button, which leads to the same
        // place.
        item.actions.append({tx(now_texts::why), nowOpen(build, QStringLiteral("health")), true});
        why = true;
    }
    if (!why) item.actions.append({tx(details), nowOpen(build, QStringLiteral("health")), false});
    // The issue and the key are captured as copies, since the row they came from may be gone at
    // the press. The hide is for this run, while offers, deals and sales hide for a week.
    item.actions.append({tx(hide),
                         [dismiss = build.actions.dismissIssue, issue, hide = build.hideThisRun, key = item.key]() {
                             return nowDismissThenHide(dismiss, issue, hide, key);
                         },
                         false});

    // The tap does not start a stopped bot: for bot_stopped it opens "health", and the start is
    // left to the button.
    if (moveGuard)
        item.onTap = nowWithAccount(build.actions.openAccount, *account);
    else
        item.onTap = nowOpen(build, relogin || setup ? QStringLiteral("accounts") : QStringLiteral("health"));
    return item;
}

QList<NowItem> nowIssueItems(const LiveFigures& live, const NowBuild& build) {
    // The pointers lead into live.issues, so that list must not change before the rows are built.
    std::vector<const Json*> issues;
    for (const Json& issue : live.issues)
        if (issue.is_object()) issues.push_back(&issue);
    // The partition is stable, so the store's order holds within each group: warning A, error B,
    // warning C, error D become B, D, A, C.
    std::stable_partition(issues.begin(), issues.end(), [](const Json* i) { return nowIsError(*i); });
    QList<NowItem> out;
    for (const Json* issue : issues) out.append(nowIssueItem(*issue, build));
    return out;
}

NowItem nowOfferItem(const DorudodOffer& offer, const NowBuild& build) {
    NowItem item;
    item.key = QStringLiteral("offer:") + offer.key;
    item.sign = QStringLiteral("skins");
    item.color = QColor::fromRgba(tone::yellow);
    item.title = offer.title;
    item.subtitle = offer.subtitle;
    for (const IntentStep& step : offer.steps) {
        // A question wins when a step has both; a step with neither gets no button.
        if (step.ask)
            item.actions.append({step.label, nowAsk(build, *step.ask), step.primary});
        else if (step.open)
            item.actions.append({step.label, nowOpen(build, *step.open), step.primary});
    }
    item.actions.append({tx(hide), nowHideRun(build.hideForWeek, item.key), false});
    // The tap repeats the first step, primary or not. If that step has neither a question nor a
    // section, the tap stays empty.
    if (!offer.steps.isEmpty()) {
        const IntentStep& first = offer.steps.first();
        if (first.ask)
            item.onTap = nowAsk(build, *first.ask);
        else if (first.open)
            item.onTap = nowOpen(build, *first.open);
    }
    return item;
}

// Whole-number division sets the steps of the key: 1 234 567 and 1 299 999 minor units both give
// 12, and 1 300 000 gives 13. A fall to a lower step changes the key as well.
NowItem nowReinvestItem(const LiveFigures& live, const ReinvestOffer& plan, const NowBuild& build) {
    NowItem item;
    // The key moves on with every 1 000 roubles freed, so a hidden plan comes back when it grows.
    item.key = QStringLiteral("fx-reinvest:") + QString::number(plan.freedMinor / 100000);
    item.sign = QStringLiteral("buying");
    item.color = QColor::fromRgba(tone::yellow);
    item.title = plan.title;
    if (!plan.subtitle.isEmpty()) item.subtitle = plan.subtitle;
    item.actions.append({tx(planFor) + live.money(plan.freedMinor, QStringLiteral("RUB")), nowAsk(build, plan.ask), true});
    item.actions.append({tx(hide), nowHideRun(build.hideForWeek, item.key), false});
    item.onTap = nowAsk(build, plan.ask);
    return item;
}

NowItem nowUnreadItem(int unread, const NowBuild& build) {
    NowItem item;
    // The count is part of the key, so going from 3 to 4 makes a new row. There is no hide button;
    // the row goes when the count drops to zero.
    item.key = QStringLiteral("unread:") + QString::number(unread);
    item.sign = QStringLiteral("messages");
    item.color = QColor::fromRgba(tone::violet);
    item.title = QString::number(unread) + QLatin1Char(' ') +
                 LiveFigures::plural(unread, tx(messageOne), tx(messageFew), tx(messageMany));
    item.actions.append({tx(read), nowOpen(build, QStringLiteral("messages")), true});
    item.onTap = nowOpen(build, QStringLiteral("messages"));
    return item;
}

// The sale must have confirmedAt, which is read unchecked when there is no id; nowItems passes on
// only sales that have it.
NowItem nowSaleItem(const LiveFigures& live, const RecentSale& sale, const NowBuild& build) {
    NowItem item;
    const QString name = sale.marketHashName.value_or(QString());
    item.key = QStringLiteral("sale:") + (sale.id ? *sale.id : name + sale.confirmedAt->toString(Qt::ISODateWithMs));
    item.sign = QStringLiteral("overview");
    item.color = QColor::fromRgba(tone::green);
    const QString currency = sale.currency.value_or(live.dayCurrency);
    item.title = tx(sold) + (sale.marketHashName ? name : tx(anItem));
    // Without a price the dash would lead nowhere.
    if (sale.price) item.title += QStringLiteral(" — ") + live.money(*sale.price, currency) + tx(toBalance);
    if (sale.netProfit)
        item.subtitle = tx(profit) + (sale.profitEstimated ? QStringLiteral("~") : QString()) +
                        live.signedMoney(*sale.netProfit, currency);
    item.actions.append({tx(fineRemove), nowHideRun(build.hideForWeek, item.key), false});
    item.onTap = nowOpen(build, QStringLiteral("sales"));
    return item;
}

// Only the label and the primary flag are read, as a callback cannot be compared. The separator
// keeps neighbouring texts from running together.
void nowReadAction(QString& out, const NowAction& a) {
    out += a.label + QChar(0x1f) + (a.primary ? QLatin1Char('1') : QLatin1Char('0')) + QChar(0x1f);
}

void nowReadItem(QString& out, const NowItem& i) {
    // The character \x01 stands for an absent value, which keeps it apart from an empty one.
    // Seventeen digits are enough to tell any two different doubles apart.
    const QChar sep(0x1e);
    out += i.key + sep + i.sign + sep + QString::number(i.color.rgba()) + sep + i.title + sep +
           i.subtitle.value_or(QStringLiteral("\x01")) + sep + i.shortName.value_or(QStringLiteral("\x01")) + sep +
           (i.percent ? QString::number(*i.percent, 'g', 17) : QStringLiteral("\x01")) + sep;
    for (const NowAction& a : i.actions) nowReadAction(out, a);
    out += QChar(0x1d);
}

}  // namespace

const NowAction* NowItem::primaryAction() const {
    // The pointer leads into this item's own list, so it holds only while the item lives and its
    // actions stay unchanged.
    for (const NowAction& a : actions)
        if (a.primary) return &a;
    return nullptr;
}

const NowAction* NowItem::action(const QString& label) const {
    // A label is a button's identity within its item; of two alike, the first is found.
    for (const NowAction& a : actions)
        if (a.label == label) return &a;
    return nullptr;
}

DealQuery nowDealQuery(const QString& marketName) {
    DealQuery q;
    q.words = QStringList{marketName};
    q.label = marketName;
    q.sort = QStringLiteral("best");
    q.count = 5;
    q.risky = false;
    q.withSpiked = true;
    return q;
}

QList<NowItem> nowDeals(const LiveFigures& live, const NowBuild& build) {
    QList<NowItem> out;
    for (qsizetype i = 0; i < std::min<qsizetype>(5, live.deals.size()); ++i) {
        const BuyRecommendation& deal = live.deals.at(i);
        const auto [base, wear] = splitSkinName(deal.marketHashName);
        NowItem item;
        item.key = QStringLiteral("deal:") + deal.marketHashName;
        item.sign = QStringLiteral("buying");
        item.color = QColor::fromRgba(tone::yellow);
        // A missing percentage counts as 0, so the title has a number to show.
        item.percent = deal.lisSkinsNetProfitPercent.value_or(0);
        item.shortName = base;
        item.title = LiveFigures::pct(*item.percent, 0, true) + QStringLiteral(": ") + deal.marketHashName;
        QStringList details;
        if (wear) details << *wear;
        const QString currency = deal.currency.value_or(QStringLiteral("RUB"));
        // The pair of prices is shown only when both are known.
        if (deal.unitCostMinor && deal.expectedSaleMinor)
            details << live.money(*deal.unitCostMinor, currency) + QStringLiteral(" → ") +
                           live.money(*deal.expectedSaleMinor, currency);
        details << QString::number(std::llround(deal.salesPerWeek)) + tx(salesPerWeek);
        item.subtitle = details.join(QStringLiteral(" · "));

        const QString name = deal.marketHashName;
        auto arbitrage = build.arbitrage;
        auto open = build.actions.open;
        // The query is left first, so that it is in place when the section opens. The name is a
        // copy because the deal belongs to the store.
        NowRun toBuying = nowCall([arbitrage, open, name] {
            if (arbitrage) arbitrage(nowDealQuery(name));
            if (open) open(QStringLiteral("buying"));
        });
        item.actions.append({tx(toArbitrage), toBuying, true});
        item.actions.append({tx(hide), nowHideRun(build.hideForWeek, item.key), false});
        item.onTap = toBuying;
        out.append(std::move(item));
    }
    return out;
}

QStringList nowIssueKeys(const LiveFigures& live) {
    // The filter and the key must match those of nowIssueItems, or a listed issue would be missing
    // here.
    QStringList keys;
    for (const Json& issue : live.issues)
        if (issue.is_object()) keys << nowIssueKey(issue);
    return keys;
}

QList<NowItem> nowItems(const LiveFigures& live, const NowBuild& build) {
    QList<NowItem> out = nowIssueItems(live, build);
    for (const DorudodOffer& offer : live.offers) out.append(nowOfferItem(offer, build));
    if (live.reinvestOffer) out.append(nowReinvestItem(live, *live.reinvestOffer, build));
    if (live.unread > 0) out.append(nowUnreadItem(live.unread, build));
    if (!build.phone) {
        // A sale exactly 24 hours old is already out. The first three that qualify are taken in
        // the store's order, and skipped ones do not count towards the three.
        const QDateTime since = build.now.addSecs(-24 * 3600);
        int taken = 0;
        for (const RecentSale& sale : live.recentSales) {
            if (taken == 3) break;
            if (!sale.confirmedAt || *sale.confirmedAt <= since) continue;
            out.append(nowSaleItem(live, sale, build));
            ++taken;
        }
    }
    return out;
}

QString nowReading(bool loaded, const QList<NowItem>& deals, const QList<NowItem>& items) {
    // The loaded flag leads, so two empty lists read "0||" before loading and "1||" after it.
    QString out = loaded ? QStringLiteral("1|") : QStringLiteral("0|");
    for (const NowItem& d : deals) nowReadItem(out, d);
    out += QLatin1Char('|');
    for (const NowItem& i : items) nowReadItem(out, i);
    return out;
}

QString nowHiddenKey(const std::optional<QString>& userId) {
    // A missing id and an empty one share the same key.
    return QStringLiteral("now.hidden.") + (userId && !userId->isEmpty() ? *userId : QStringLiteral("-"));
}

QMap<QString, qint64> readNowHidden(const QString& stored, qint64 nowMs) {
    QMap<QString, qint64> marks;
    Json json;
    try {
        json = parseJson(stored.toUtf8());
    } catch (const std::exception&) {
        return {};
    }
    if (!json.is_object()) return {};
    for (auto it = json.begin(); it != json.end(); ++it) {
        const Json& v = it.value();
        if (!v.is_number()) return {};
        const double at = v.get<double>();
        // The check stands before the cast because a double outside the range of qint64, about
        // 9.22e18, has no defined conversion.
        if (!std::isfinite(at) || std::fabs(at) > 9e18) return {};
        const QString key = QString::fromStdString(it.key());
        // Health issues hide for a run only: the server's list says whether they still matter.
        if (key.startsWith(QLatin1String("issue:"))) continue;
        const auto whole = qint64(std::trunc(at));
        // With nowMs at 1 000 000 000 the limit is 395 200 000: a mark at exactly that time still
        // holds, and one a millisecond older is dropped.
        if (whole < nowMs - kNowHideMs) continue;
        marks.insert(key, whole);
    }
    return marks;
}

QString writeNowHidden(const QMap<QString, qint64>& marks) {
    // Starting from an object makes an empty map "{}" rather than null. Marks are written as
    // given; old ones and issue keys are dropped on reading.
    Json json = Json::object();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) json[it.key().toStdString()] = it.value();
    return QString::fromUtf8(dumpJson(json));
}

}  // namespace quandrel
