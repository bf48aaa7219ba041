// The profit-by-account card: which account earns most over a week or a month, each compared
// within its own currency, with the sales whose cost is unknown or estimated, those the market
// cancelled, and the Steam inventories that are full or nearly so.
#include <QPointer>
#include <algorithm>
#include <set>

#include "l10n/insight_texts.h"
#include "models/inventory_room.h"
#include "models/money_insights.h"
#include "services/api_exception.h"
#include "shell/answers/account/insight_cards.h"
#include "shell/answers/account/insight_readers.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace itx = insightTexts;
using insight::word;

constexpr qsizetype kPnlRows = 5;

// Holds the account and its chosen window by value, so sorting moves whole records and nothing
// points back into the parsed answer.
struct PnlPair {
    AccountPnl account;
    PnlWindow window;
};

// The accounts of the answer: object elements of its "accounts" list; any other value is none.
// An account that does not read into its record makes the whole answer unreadable.
std::vector<AccountPnl> pnlAccountsOf(const Json& answer) {
    // Nothing is caught here: an exception from fromJson leaves the function, and finishPnl turns
    // it into a failure card.
    std::vector<AccountPnl> out;
    const Json& list = insight::at(answer, "accounts");
    if (!list.is_array()) return out;
    for (const Json& e : list)
        if (e.is_object()) out.push_back(AccountPnl::fromJson(e));
    return out;
}

// The rooms are only warnings: a room that cannot be read is left out.
QList<InventoryRoom> pnlRoomsOf(const Json& answer) {
    QList<InventoryRoom> out;
    const Json& list = insight::at(answer, "accounts");
    if (!list.is_array()) return out;
    for (const Json& e : list) {
        if (!e.is_object()) continue;
        // The handler sits inside the loop, so one bad entry costs its own warning and the rest
        // are still read.
        try {
            out << InventoryRoom::fromJson(e);
        } catch (...) {
        }
    }
    return out;
}

QList<AnswerLine> pnlRoomLines(const QList<InventoryRoom>& rooms) {
    QList<AnswerLine> out;
    for (const InventoryRoom& r : rooms) {
        // This test comes first, so a full room is reported only if it also counts as nearly full.
        // A full room shows its count against the cap, a nearly full one the places still free.
        if (!r.nearlyFull()) continue;
        if (r.full())
            out << insight::line(word(itx::kRoomFullHead) + r.label() + word(itx::kRoomFullMid) +
                                 QString::number(r.count()) + word(itx::kRoomOf) + QString::number(r.cap()) +
                                 word(itx::kRoomFullTail));
        else
            out << insight::line(word(itx::kRoomFullHead) + r.label() + word(itx::kRoomNearMid) +
                                 QString::number(r.free()) + word(itx::kRoomOf) + QString::number(r.cap()));
    }
    return out;
}

QString pnlLeft(const PnlPair& p) {
    QString out = p.account.label + word(itx::kColon) + insight::sales(p.window.soldCount);
    if (p.window.roiPercent) out += word(itx::kPnlRoi) + ShellLive::pct(*p.window.roiPercent);
    return out;
}

// "<prefix>N продаж" when the sum is above 0.
std::optional<DetailLine> pnlSalesLine(const char* prefix, wide::Int sum) {
    // A sum too large for 64 bits gives no line, the same as a sum of zero or less.
    const auto n = wide::narrow(sum);
    if (sum <= 0 || !n) return std::nullopt;
    return insight::line(word(prefix) + insight::sales(*n));
}

IntentAnswer pnlAnswer(const std::vector<AccountPnl>& accounts, const QList<InventoryRoom>& rooms, qint64 days) {
    // Two windows exist: up to 7 days reads the week, anything longer the month. 14 and 90 both
    // give 30, and 90 also gets the note that a month is shown.
    const qint64 w = days > 7 ? 30 : 7;
    const QString period = word(w == 30 ? itx::kMonth : itx::kWeek);
    // An account without the chosen window is dropped here and is not listed as idle either.
    std::vector<PnlPair> pairs;
    for (const AccountPnl& a : accounts)
        if (const auto win = a.window(w)) pairs.push_back({a, *win});
    // Counts the accounts with sales in each currency, which decides the currency that leads the
    // card.
    QMap<QString, qint64> selling;
    for (const PnlPair& p : pairs)
        if (p.window.soldCount > 0) ++selling[p.account.currency];
    // Profits are compared within one currency only. With two selling accounts in USD and one in
    // RUB, the USD accounts come first however large the RUB figure is. The currency code breaks
    // ties between equally common currencies and keeps each group together; equal profits keep the
    // order of the answer.
    std::stable_sort(pairs.begin(), pairs.end(), [&](const PnlPair& a, const PnlPair& b) {
        const qint64 sa = selling.value(a.account.currency), sb = selling.value(b.account.currency);
        if (sa != sb) return sa > sb;
        if (a.account.currency != b.account.currency) return a.account.currency < b.account.currency;
        return a.window.profitMinor > b.window.profitMinor;
    });
    const QList<AnswerLine> roomLines = pnlRoomLines(rooms);
    std::vector<PnlPair> sellingPairs;
    QStringList idle;
    for (const PnlPair& p : pairs) {
        if (p.window.soldCount == 0) idle << word(itx::kQuoteOpen) + p.account.label + word(itx::kQuoteClose);
        else sellingPairs.push_back(p);
    }
    const IntentStep accountsStep = openStep(word(itx::kStepAccounts), u"accounts"_s, true);
    // An empty idle list here means no account had the window at all, which gets a different title
    // from accounts that had it but sold nothing. Room warnings are shown in both cases.
    if (sellingPairs.empty()) {
        IntentAnswer a = figuresCard(u"accounts"_s, tone::muted,
                                       idle.isEmpty() ? word(itx::kPnlNothing)
                                                      : word(itx::kPnlFor) + period + word(itx::kPnlNoSales));
        a.lines = roomLines;
        a.steps = {accountsStep};
        return a;
    }
    // The sort makes the front the most profitable seller of the leading currency, so the title
    // depends on that order.
    const PnlPair& best = sellingPairs.front();
    const qint64 b = best.window.profitMinor;
    const QString c = best.account.currency;
    const QString bestMoney = moneyText(b, c, MoneyStyle{false, true});
    const QString title =
        sellingPairs.size() == 1
            ? word(itx::kQuoteOpen) + best.account.label + word(itx::kPnlOneFor) + period + word(itx::kColon) + bestMoney
            : word(itx::kPnlBestHead) + period + word(itx::kPnlBestMid) + best.account.label + word(itx::kPnlBestTail) +
                  bestMoney;
    // A profit of exactly zero is green.
    IntentAnswer a = figuresCard(u"accounts"_s, b < 0 ? tone::red : tone::green, title);
    std::set<QString> currencies;
    for (const PnlPair& p : sellingPairs) currencies.insert(p.account.currency);
    // With several currencies, a line names the one the title's comparison was made in.
    if (currencies.size() > 1) a.lines << insight::line(word(itx::kPnlCurrencies) + c + u'.');
    const qsizetype n = qsizetype(sellingPairs.size());
    for (qsizetype i = 0; i < n && i < kPnlRows; ++i) {
        const PnlPair& p = sellingPairs.at(size_t(i));
        a.lines << GainLine{pnlLeft(p), word(itx::kPnlTurnover) + moneyText(p.window.turnoverMinor, p.account.currency),
                            moneyText(p.window.profitMinor, p.account.currency, MoneyStyle{false, true}),
                            p.window.profitMinor < 0};
    }
    // Seven sellers give five rows and a line for the other two.
    if (n > kPnlRows)
        a.lines << insight::line(word(itx::kAndMore) + QString::number(n - kPnlRows) + u' ' +
                                 insight::accountsWord(n - kPnlRows));
    if (days > 30) a.lines << insight::line(word(itx::kPnlMonthShown));
    if (!idle.isEmpty()) a.lines << insight::line(word(itx::kPnlIdle) + period + word(itx::kColon) + idle.join(word(itx::kJoin)));
    // Wide integers let the counts of many accounts add up without overflowing 64 bits.
    wide::Int uncosted = 0, estimated = 0, cancelled = 0;
    bool anyRoi = false;
    // Runs over all selling accounts, including those past the row limit. Cancelled sales of idle
    // accounts are not added.
    for (const PnlPair& p : sellingPairs) {
        // With 12 sold and 9 of known cost, 3 are added.
        uncosted += wide::Int(p.window.soldCount) - p.window.costedCount;
        estimated += p.window.estimatedCostCount;
        cancelled += p.window.cancelledCount;
        anyRoi = anyRoi || p.window.roiPercent.has_value();
    }
    if (auto l = pnlSalesLine(itx::kPnlUncosted, uncosted)) a.lines << *l;
    if (auto l = pnlSalesLine(itx::kEstimated, estimated)) a.lines << *l;
    if (auto l = pnlSalesLine(itx::kPnlCancelled, cancelled)) a.lines << *l;
    if (anyRoi) a.lines << insight::line(word(itx::kPnlRoiNote));
    a.lines << roomLines;
    // The last step offers the window not shown: the month from a week card, the week from a month
    // card.
    a.steps = {accountsStep, openStep(word(itx::kStepSales), u"sales"_s),
               w == 7 ? askStep(word(itx::kStepForMonth), word(itx::kAskForMonth))
                      : askStep(word(itx::kStepForWeek), word(itx::kAskForWeek))};
    return a;
}

// The coroutine can outlast the object that started it, so it holds a QPointer, which turns null
// when that object is destroyed.
QCoro::Task<IntentAnswer> finishPnl(QPointer<ShellLive> live, qint64 days) {
    // Both requests are made before either is awaited, so the second need not wait for the first
    // to finish.
    auto pnlRead = insight::read(live, u"/accounts/pnl-by-account"_s);
    auto roomRead = insight::read(live, u"/accounts/inventory-room"_s);
    const insight::ReadResult pnl = co_await std::move(pnlRead);
    const insight::ReadResult room = co_await std::move(roomRead);
    // Without the profit answer there is no card to build, while a failed room read merely leaves
    // out the warnings.
    if (!pnl.ok())
        co_return insight::failureCard(pnl.failure, word(itx::kPnlName), u"accounts"_s, u"accounts"_s,
                                       word(itx::kStepAccounts));
    std::vector<AccountPnl> accounts;
    // Keeps the converted failure past the end of the handler, so the card is built outside it.
    std::exception_ptr unreadable;
    try {
        accounts = pnlAccountsOf(*pnl.answer);
    } catch (...) {
        unreadable = std::make_exception_ptr(unexpectedFailure(std::current_exception(), u"ru"_s));
    }
    if (unreadable) co_return insight::failed(unreadable);
    const QList<InventoryRoom> rooms = room.ok() ? pnlRoomsOf(*room.answer) : QList<InventoryRoom>{};
    co_return pnlAnswer(accounts, rooms, days);
}

}  // namespace

// Returns a "looking" card at once; finishPnl makes the answer that follows it from the same
// number of days.
IntentAnswer pnlByAccountCard(ShellLive& live, qint64 days) {
    return withLater(figuresCard(u"accounts"_s, tone::green, word(itx::kPnlLooking)), &live, finishPnl, days);
}

}  // namespace quandrel
