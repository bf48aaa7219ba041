#pragma once
// What the desk's now feed lists, as values: the deals of the moment and the items that wait for
// the user (health issues, the assistant's offers, the reinvest plan, unread messages, the day's
// sales), each with the buttons that act on it. Built afresh from the live store on every look;
// the feed (now_feed.h) hides, limits and draws them.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "shell/words/intent_query.h"
#include "utils/json.h"

namespace quandrel {

class LiveFigures;

// An action's work; the feed awaits it and tells a failure as a notice.
using NowRun = std::function<QCoro::Task<>()>;

struct NowAction final {
    QString label;
    NowRun run;
    bool primary = false;
};

struct NowItem final {
    QString key;   // the identity and the hide key
    QString sign;  // the section whose sign leads the row
    QColor color;
    QString title;
    std::optional<QString> subtitle;
    QList<NowAction> actions;
    NowRun onTap;                      // empty: a tap does nothing
    std::optional<double> percent;     // deals only
    std::optional<QString> shortName;  // deals only
    bool tinted = false;               // health rows wear their colour

    // The first primary action, or none.
    [[nodiscard]] const NowAction* primaryAction() const;
    // The action with this label, or none.
    [[nodiscard]] const NowAction* action(const QString& label) const;
};

// What the feed's buttons ask of the desktop, which wires them. The asynchronous ones report a
// failure by failing; their coroutines must take their arguments by value.
struct NowFeedActions final {
    std::function<void(const QString& sectionId)> open;
    std::function<QCoro::Task<>(QString accountId)> startBot;
    std::function<QCoro::Task<>(Json issue)> dismissIssue;
    std::function<QCoro::Task<>(QString accountId)> openAccount;
    std::function<void(const QString& question)> ask;
};

// Everything the item rules need beside the store.
struct NowBuild final {
    NowFeedActions actions;
    // Leaves a deal query for the buy board before "buying" opens.
    std::function<void(DealQuery)> arbitrage;
    // Hides a key for seven days, or for as long as the health issue stays listed.
    std::function<void(const QString& key)> hideForWeek;
    std::function<void(const QString& key)> hideThisRun;
    bool phone = false;
    QDateTime now;
};

// The first five deals as items, in the store's order.
[[nodiscard]] QList<NowItem> nowDeals(const LiveFigures& live, const NowBuild& build);
// The waiting items in their order: issues (errors first), offers, the reinvest plan, unread
// messages, and, outside the phone form, up to three sales of the last 24 hours.
[[nodiscard]] QList<NowItem> nowItems(const LiveFigures& live, const NowBuild& build);
// The keys of the health issues listed now.
[[nodiscard]] QStringList nowIssueKeys(const LiveFigures& live);
// The one-skin query "В арбитраж" leaves for the buy board.
[[nodiscard]] DealQuery nowDealQuery(const QString& marketName);

// A fingerprint of what the feed shows: equal readings draw the same feed.
[[nodiscard]] QString nowReading(bool loaded, const QList<NowItem>& deals, const QList<NowItem>& items);

// The preferences key of the hide marks: "now.hidden." and the user id, or "-" without one.
[[nodiscard]] QString nowHiddenKey(const std::optional<QString>& userId);
// The stored marks still in force at nowMs: seven days at most, no health issue keys. Text that
// is not a JSON object of numbers gives no marks; a single unreadable entry is skipped.
[[nodiscard]] QMap<QString, qint64> readNowHidden(const QString& stored, qint64 nowMs);
[[nodiscard]] QString writeNowHidden(const QMap<QString, qint64>& marks);
inline constexpr qint64 kNowHideMs = 604'800'000;

}  // namespace quandrel
