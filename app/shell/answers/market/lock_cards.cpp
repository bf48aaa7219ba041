/*
 * Builds the trade-lock card and the price-war card. Each starts as a waiting card whose builder
 * takes a weak pointer to the store, reads the board or the wars, and passes the result with the
 * store's current time to lockAnswer or priceWarsAnswer. Those two do the filtering, sorting and
 * wording from their arguments, with the time passed in rather than read from a clock. Both list a
 * limited number of rows and close with a count of the rest.
 */
#include "shell/answers/market/lock_cards.h"

#include <QPointer>
#include <QTimeZone>
#include <algorithm>
#include <stdexcept>

#include "l10n/lock_card_texts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/stock_sort.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace lt = lockCardTexts;

QString lockWord(const char* text) { return QString::fromUtf8(text); }

constexpr qsizetype kLockRows = 6;
constexpr qsizetype kWarRows = 6;

// A row without an unlock time goes last, as if it opened on this day.
const QDateTime& farUnlock() {
    // Fixed in UTC so that the sort does not depend on the local time zone. It serves as a sort
    // key; the card's text uses the row's own optional time.
    static const QDateTime far(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc());
    return far;
}

IntentAnswer lockShell(const QString& title, QRgb accent) {
    return figuresCard(u"skins"_s, accent, title);
}

// The second check is needed because live->now() is read after the wait, during which the store
// may be destroyed. finishWars follows the same pattern.
QCoro::Task<IntentAnswer> finishLock(QPointer<ShellLive> live) {
    if (!live) throw std::runtime_error("the live store is gone");
    const SkinBoard board = co_await live->board();
    if (!live) throw std::runtime_error("the live store is gone");
    co_return lockAnswer(board, live->now());
}

QCoro::Task<IntentAnswer> finishWars(QPointer<ShellLive> live) {
    if (!live) throw std::runtime_error("the live store is gone");
    const QList<PriceWar> wars = co_await live->priceWars();
    if (!live) throw std::runtime_error("the live store is gone");
    co_return priceWarsAnswer(wars, live->now());
}

}  // namespace

IntentAnswer lockAnswer(const SkinBoard& board, const QDateTime& now) {
    QList<SkinBoardRow> rows;
    for (const SkinBoardRow& r : board.rows)
        if (r.locked > 0) rows.append(r);
    const auto unlockOf = [](const SkinBoardRow& r) {
        // An invalid time is treated like a missing one, so it cannot sort ahead of real dates.
        return r.nextUnlockAt && r.nextUnlockAt->isValid() ? *r.nextUnlockAt : farUnlock();
    };
    // The first row must be the earliest to open, since the "first open" line below reads it. Rows
    // with equal times keep the board's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SkinBoardRow& a, const SkinBoardRow& b) { return unlockOf(a) < unlockOf(b); });
    // Counts locked pieces, not rows, and includes rows past the display limit: two rows with 3
    // and 2 locked give 5.
    qint64 total = 0;
    for (const SkinBoardRow& r : rows) total += r.locked;

    IntentAnswer a = lockShell(total > 0 ? lockWord(lt::kLockTotal) + QString::number(total) + lockWord(lt::kPieces)
                                         : lockWord(lt::kLockEmpty),
                               tone::violet);
    if (!rows.isEmpty())
        a.lines.append(DetailLine{lockWord(lt::kFirstOpen), waitInWords(rows.first().nextUnlockAt, now)});
    for (qsizetype i = 0; i < rows.size() && i < kLockRows; ++i) {
        const SkinBoardRow& r = rows.at(i);
        a.lines.append(DetailLine{r.marketHashName, QString::number(r.locked) + lockWord(lt::kPiecesDot) +
                                                        waitInWords(r.nextUnlockAt, now)});
    }
    // With 9 locked rows six are listed and this line says 3 more; it counts rows, not pieces.
    if (rows.size() > kLockRows) {
        const qsizetype more = rows.size() - kLockRows;
        a.lines.append(DetailLine{lockWord(lt::kAndMore) + QString::number(more) + u" "_s +
                                      ShellLive::plural(more, lockWord(lt::kSkinOne), lockWord(lt::kSkinFew),
                                                        lockWord(lt::kSkinMany)),
                                  std::nullopt});
    }
    a.steps = {openStep(lockWord(lt::kStepPortfolio), u"portfolio"_s, true), openStep(lockWord(lt::kStepSkins), u"skins"_s, false),
               askStep(lockWord(lt::kStepWhatLock), lockWord(lt::kAskWhatLock))};
    return a;
}

QString warAgeText(const std::optional<QDateTime>& since, const QDateTime& now) {
    if (!since || !since->isValid() || !now.isValid()) return QString();
    // Whole hours, rounded down. A start later than now would give a negative age, so it is held
    // at 0, and the hours branch then shows at least 1: 30 minutes reads as 1 hour.
    const qint64 hours = std::max<qint64>(since->secsTo(now) / 3600, 0);
    if (hours <= 23) return lockWord(lt::kDot) + QString::number(std::max<qint64>(hours, 1)) + lockWord(lt::kHours);
    // Reached from 24 hours on, so days is at least 1; 47 hours still read as 1 day.
    const qint64 days = hours / 24;
    return lockWord(lt::kDot) + QString::number(days) + u" "_s +
           ShellLive::plural(days, lockWord(lt::kDayOne), lockWord(lt::kDayFew), lockWord(lt::kDayMany));
}

IntentAnswer priceWarsAnswer(const QList<PriceWar>& wars, const QDateTime& now) {
    // The early return also guarantees that sorted.first() in the steps below has an element.
    if (wars.isEmpty()) {
        IntentAnswer a = lockShell(lockWord(lt::kWarsNone), tone::green);
        a.lines = {lockWord(lt::kWarsNoneLine)};
        a.steps = {openStep(lockWord(lt::kStepSkins), u"skins"_s, true)};
        return a;
    }
    QList<PriceWar> sorted = wars;
    // Wars with the most sends come first, so the row limit drops the quietest ones. The list is a
    // copy because the argument is const.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PriceWar& a, const PriceWar& b) { return a.sends > b.sends; });
    const qint64 count = sorted.size();
    IntentAnswer a = lockShell(QString::number(count) + u" "_s +
                                   ShellLive::plural(count, lockWord(lt::kWarOne), lockWord(lt::kWarFew),
                                                     lockWord(lt::kWarMany)),
                               tone::yellow);
    for (qsizetype i = 0; i < sorted.size() && i < kWarRows; ++i) {
        const PriceWar& w = sorted.at(i);
        QString detail;
        // The detail is joined in a fixed order: account if known, number of sends, age, then the
        // held mark. warAgeText brings its own leading separator, or an empty string when the
        // start is unknown.
        if (w.accountLabel) detail += *w.accountLabel + lockWord(lt::kDot);
        detail += QString::number(w.sends) + u" "_s +
                  ShellLive::plural(w.sends, lockWord(lt::kMoveOne), lockWord(lt::kMoveFew), lockWord(lt::kMoveMany));
        detail += warAgeText(w.since, now);
        if (w.held) detail += lockWord(lt::kHeld);
        a.lines.append(DetailLine{w.marketHashName, detail});
    }
    if (sorted.size() > kWarRows)
        a.lines.append(DetailLine{lockWord(lt::kAndMore) + QString::number(sorted.size() - kWarRows), std::nullopt});
    a.lines.append(DetailLine{lockWord(lt::kWarsClosing), std::nullopt});
    // The "why this price" step asks about the first war after sorting, the one with the most
    // sends.
    a.steps = {openStep(lockWord(lt::kStepSkins), u"skins"_s, true),
               askStep(lockWord(lt::kStepWhyPrice), lockWord(lt::kAskWhyPrice) + sorted.first().marketHashName)};
    return a;
}

// The title and accent here belong to the wait; finishLock returns a whole new card from
// lockAnswer.
IntentAnswer lockCard(ShellLive& live) {
    return withLater(lockShell(lockWord(lt::kLockLooking), tone::violet), &live, finishLock);
}

IntentAnswer priceWarsCard(ShellLive& live) {
    return withLater(lockShell(lockWord(lt::kWarsLooking), tone::violet), &live, finishWars);
}

}  // namespace quandrel
