#pragma once
// Money the user says already lies on a venue or the market («на тредите лежит 3000», «у меня
// на waxpeer 5к, на маркете 2к»), read so a plan can count it.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace quandrel {

struct SaidFunds final {
    QString venue;
    qint64 amountMinor = 0;
    bool operator==(const SaidFunds&) const = default;
};

struct PlanFunds final {
    QList<QPair<QString, qint64>> onVenues;  // in the order first met; a venue said twice adds up
    qint64 onMarketMinor = 0;
    QString rest;

    // The market money after the 5 % withdrawal.
    [[nodiscard]] qint64 marketOutMinor() const;
    [[nodiscard]] qint64 budget() const;
    bool operator==(const PlanFunds&) const = default;
};

[[nodiscard]] std::optional<SaidFunds> readSaidFunds(const QString& text);
[[nodiscard]] std::optional<PlanFunds> readPlanFunds(const QString& text);
[[nodiscard]] bool asksToBuyWith(const QString& text);
[[nodiscard]] QString saidFundsLead(const SaidFunds& funds, const QString& moneyText);
[[nodiscard]] QString planFundsLine(const PlanFunds& funds, const std::function<QString(qint64)>& money,
                                    bool added = false);

// What the signed-in person said he holds on venues the bot cannot see, kept per person under
// "home.venueFunds" with the moment said; a statement counts for 12 hours.
class SaidFundsMemory final {
public:
    SaidFundsMemory() = delete;
    static constexpr qint64 kKeptMs = 43'200'000;
    // Venue id to rouble minor units, only the statements younger than 12 hours and not in the
    // future; while nobody is signed in, only what was said this run. Never fails.
    [[nodiscard]] static QMap<QString, qint64> fresh();
    // Remembers the figure with the current time; kept only in memory while nobody is signed in.
    static void put(const QString& venue, qint64 amountMinor);
    // Makes the memory hold the signed-in person's stored values (both stored forms are read).
    static void warm();
    // Forgets what is loaded, so the next call reads the store again.
    static void reset();
};

}  // namespace quandrel
