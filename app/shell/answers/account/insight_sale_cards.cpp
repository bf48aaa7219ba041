// The what-if-sell and inventory room cards: a provisional card at once, the figures in its
// builder, which always returns a finished card, also when the read fails.
#include "shell/answers/account/insight_sale_cards.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>

#include "l10n/insight_sale_texts.h"
#include "models/inventory_room.h"
#include "shell/answers/account/insight_readers.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace ist = insightSaleTexts;

// Decodes as UTF-8, so text constants with letters outside Latin-1 keep their characters.
QString saleWord(const char* text) { return QString::fromUtf8(text); }

// Supplies an exception where no request failed but the store vanished while its answer was on the
// way, because insight::failed builds its card from an exception_ptr.
std::exception_ptr goneStore() { return std::make_exception_ptr(std::runtime_error("the live store is gone")); }

// ---- what if everything were sold ----

IntentAnswer saleCardOf(const WhatIfSell& w, bool month, const LiveFigures& live) {
    // None here means that no total has a positive book value, whatever currencies the answer
    // lists. The sums below all come from this one total, so the card never adds up different
    // currencies.
    const auto main = saleMainTotal(w.totals, live.dayCurrency);
    // Built before the branch because both the empty card and the full one report accounts that
    // could not be counted. Without that line an incomplete result would look like a complete one.
    const QString failed = saleWord(ist::kFailedAccounts) + QString::number(w.failedAccounts) + saleWord(ist::kFailedAccountsTail);
    if (!main) {
        IntentAnswer a = figuresCard(u"portfolio"_s, tone::muted, saleWord(ist::kNothingToSell));
        if (w.failedAccounts > 0) a.lines << failed + u'.';
        a.steps = {openStep(saleWord(ist::kPortfolio), u"portfolio"_s, true)};
        return a;
    }
    const RealisableTotal& t = *main;
    const QString c = t.currency;
    // Formats minor units in the chosen currency. It holds c by reference, as gain below holds
    // money, so neither lambda may outlive this call.
    const auto money = [&c](qint64 minor) { return moneyText(minor, c); };

    // Only the title depends on month: it shows netMonthMinor or netNowMinor. The lines below give
    // the week and month figures either way, so the user can compare them.
    IntentAnswer a = figuresCard(u"portfolio"_s, tone::yellow,
                               month ? saleWord(ist::kMonthTitle) + money(t.netMonthMinor)
                                     : saleWord(ist::kWeekTitle) + money(t.netNowMinor));
    QString atMarket = saleWord(ist::kAtMarket) + insight::pieces(t.copies);
    // The number of different skins is added only from 1 up, so a zero count does not print beside
    // the copies.
    if (t.skins >= 1) atMarket += u", "_s + insight::skins(t.skins);
    a.lines << DetailLine{atMarket, money(t.bookValueMinor)};
    // Without a haircut the line carries the money alone. With one, the percentage is added and
    // the last field tells whether it is below zero: -8.0 sets it, 0.0 does not. The null test has
    // to come first, because the comparison dereferences the optional.
    const auto gain = [&money](const char* label, qint64 minor, std::optional<double> haircut) {
        return GainLine{saleWord(label), money(minor),
                        haircut ? std::optional<QString>(LiveFigures::pct(*haircut)) : std::nullopt,
                        haircut && *haircut < 0};
    };
    a.lines << gain(ist::kSellWeek, t.realisableNowMinor, t.nowHaircutPercent);
    a.lines << gain(ist::kSellMonth, t.realisableMonthMinor, t.monthHaircutPercent);
    a.lines << saleWord(ist::kNet) + money(t.netNowMinor) + saleWord(ist::kNetMonth) + money(t.netMonthMinor);
    if (t.copiesBeyondMonthDemand >= 1) a.lines << insight::pieces(t.copiesBeyondMonthDemand) + saleWord(ist::kBeyondMonth);
    // Takes the first entry in the card's currency without comparing shares, so the order of the
    // concentration list decides which skin is named. When no entry matches, the line is left out.
    const auto most = std::find_if(w.concentration.begin(), w.concentration.end(),
                                   [&c](const Concentration& e) { return e.currency == c; });
    if (most != w.concentration.end())
        a.lines << DetailLine{saleWord(ist::kMostMoney) + most->marketHashName + saleWord(ist::kMostMoneyMid) +
                                  percentText(most->sharePercent, 0, false) + saleWord(ist::kMostMoneyTail),
                              money(most->bookValueMinor)};
    if (t.skinsWithUnknownDemand > 0)
        a.lines << saleWord(ist::kUnknownDemand) + insight::skins(t.skinsWithUnknownDemand) + saleWord(ist::kUnknownDemandTail);
    // Stock in other currencies gets a line of its own, each formatted in its own currency. With
    // USD as the main total, EUR with a book value of 5000 is listed, while RUB with 0 is skipped.
    for (const RealisableTotal& other : w.totals) {
        if (other.currency == c || other.bookValueMinor <= 0) continue;
        a.lines << saleWord(ist::kOtherIn) + other.currency + saleWord(ist::kOtherAtMarket) +
                       moneyText(other.bookValueMinor, other.currency) + saleWord(ist::kOtherNetMonth) +
                       moneyText(other.netMonthMinor, other.currency);
    }
    if (w.failedAccounts > 0) a.lines << failed;
    a.lines << saleWord(ist::kOnlyCalculation);
    a.steps = {openStep(saleWord(ist::kPortfolio), u"portfolio"_s, true),
               askStep(saleWord(ist::kWhereMoney), saleWord(ist::kWhereMoneyAsk))};
    return a;
}

// Runs as the builder behind the waiting card. The QPointer is taken by value, so it lives in the
// coroutine frame and turns null if the store is destroyed while the read is suspended.
QCoro::Task<IntentAnswer> saleLater(QPointer<ShellLive> live, bool month) {
    const insight::ReadResult read = co_await insight::read(live, u"/accounts/what-if-sell"_s);
    if (!read.ok())
        co_return insight::failureCard(read.failure, saleWord(ist::kSaleName), u"portfolio"_s, u"portfolio"_s,
                                       saleWord(ist::kPortfolio));
    // A successful read does not prove that the store still exists at this point, and the card
    // below dereferences it for the day's currency.
    if (!live) co_return insight::failed(goneStore());
    // The handler only records the exception and the card is made after it. An answer that cannot
    // be parsed goes straight to failed, not to failureCard, because the server did answer and the
    // not-offered case is already ruled out.
    std::optional<WhatIfSell> answer;
    std::exception_ptr unreadable;
    try {
        answer = WhatIfSell::fromJson(*read.answer);
    } catch (...) {
        unreadable = std::current_exception();
    }
    if (!answer) co_return insight::failed(unreadable);
    co_return saleCardOf(*answer, month, *live);
}

// ---- inventory room ----

QString quotedLabels(const std::vector<InventoryRoom>& rooms) {
    QStringList out;
    for (const InventoryRoom& r : rooms) out << u'«' + r.label() + u'»';
    return out.join(u", "_s);
}

IntentAnswer roomCardOf(QList<InventoryRoom> list) {
    std::vector<InventoryRoom> rooms(list.begin(), list.end());
    // Puts the account with the least room first, and equal ones keep the server's order. The
    // title, the six rows and the choice of first below all depend on this order.
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const InventoryRoom& x, const InventoryRoom& y) { return x.free() < y.free(); });
    // Must stay ahead of rooms.front(), which is undefined on an empty vector.
    if (rooms.empty()) return insight::empty(saleWord(ist::kNoAccounts), u"accounts"_s, u"accounts"_s);

    std::vector<InventoryRoom> full;
    std::vector<InventoryRoom> nearly;
    // The else keeps a full account out of nearly, so no account is counted in both groups.
    for (const InventoryRoom& r : rooms) {
        if (r.full()) full.push_back(r);
        else if (r.nearlyFull()) nearly.push_back(r);
    }
    const InventoryRoom& first = rooms.front();
    IntentAnswer a = figuresCard(u"accounts"_s, tone::green, QString());
    // The worst state decides title and accent. One full account is enough for red, and then the
    // title names the full ones only, even if others are nearly full. Green stays when both groups
    // are empty.
    if (!full.empty()) {
        a.accent = tone::red;
        a.title = saleWord(ist::kFullTitle) + quotedLabels(full);
    } else if (!nearly.empty()) {
        a.accent = tone::yellow;
        a.title = saleWord(ist::kNearlyFullTitle) + quotedLabels(nearly);
    } else if (rooms.size() == 1) {
        a.title = saleWord(ist::kRoomOneTitle) + QString::number(first.free()) + saleWord(ist::kOf) + QString::number(first.cap());
    } else {
        a.title = saleWord(ist::kRoomLeastTitle) + first.label() + saleWord(ist::kRoomLeastMid) + QString::number(first.free());
    }
    // Shows at most six rows. As the list runs from least to most room, the accounts left out are
    // those with the most room.
    for (size_t i = 0; i < rooms.size() && i < 6; ++i) {
        const InventoryRoom& r = rooms[i];
        a.lines << GainLine{r.label(), QString::number(r.count()) + saleWord(ist::kOf) + QString::number(r.cap()),
                            saleWord(ist::kFreeWord) + QString::number(r.free()), r.nearlyFull()};
    }
    if (rooms.size() > 6) {
        // With 9 accounts, six rows are shown and more is 3. The noun is fetched apart from the
        // number because its Russian form depends on it.
        const qint64 more = qint64(rooms.size()) - 6;
        a.lines << saleWord(ist::kAndMore) + QString::number(more) + u' ' + insight::accountsWord(more);
    }
    if (!full.empty()) a.lines << saleWord(ist::kFullLine);
    else if (!nearly.empty()) a.lines << saleWord(ist::kNearlyFullLine);
    // One account whose count comes from a source other than "steam" is enough to add this note,
    // and it appears once for the whole card.
    if (std::any_of(rooms.begin(), rooms.end(), [](const InventoryRoom& r) { return r.source() != "steam"_L1; }))
        a.lines << saleWord(ist::kRecordsLine);
    a.lines << saleWord(ist::kCapLine) + QString::number(first.cap()) + saleWord(ist::kCapLineTail);
    a.steps = {openStep(saleWord(ist::kAccounts), u"accounts"_s, true), openStep(saleWord(ist::kArbitrage), u"buying"_s, false)};
    return a;
}

// Follows the same steps as saleLater but does not check the store again after the read, since
// roomCardOf works from the parsed list alone.
QCoro::Task<IntentAnswer> roomLater(QPointer<ShellLive> live) {
    const insight::ReadResult read = co_await insight::read(live, u"/accounts/inventory-room"_s);
    if (!read.ok())
        co_return insight::failureCard(read.failure, saleWord(ist::kRoomName), u"accounts"_s, u"accounts"_s,
                                       saleWord(ist::kAccounts));
    std::optional<QList<InventoryRoom>> rooms;
    std::exception_ptr unreadable;
    try {
        rooms = InventoryRoom::listFrom(insight::at(*read.answer, "accounts"));
    } catch (...) {
        unreadable = std::current_exception();
    }
    if (!rooms) co_return insight::failed(unreadable);
    co_return roomCardOf(*rooms);
}

}  // namespace

std::optional<RealisableTotal> saleMainTotal(const std::vector<RealisableTotal>& totals, const QString& storeCurrency) {
    // A total of the store's currency without stock would hide the stock held in another one.
    std::optional<RealisableTotal> first;
    // With USD as the store's currency and totals of USD 0, EUR 500 and RUB 900, USD is skipped,
    // EUR is remembered and RUB changes nothing, so EUR is returned. Had USD held 100, it would be
    // returned at once, wherever it stood in the list.
    for (const RealisableTotal& t : totals) {
        if (t.bookValueMinor <= 0) continue;
        if (t.currency == storeCurrency) return t;
        if (!first) first = t;
    }
    return first;
}

IntentAnswer whatIfSellCard(ShellLive& live, bool month) {
    // Shows the "looking" card at once and leaves the figures to saleLater, which receives the
    // store and month.
    return withLater(figuresCard(u"portfolio"_s, tone::yellow, saleWord(ist::kSaleLooking)), &live, saleLater, month);
}

IntentAnswer inventoryRoomCard(ShellLive& live) {
    return withLater(figuresCard(u"accounts"_s, tone::cyan, saleWord(ist::kRoomLooking)), &live, roomLater);
}

}  // namespace quandrel
