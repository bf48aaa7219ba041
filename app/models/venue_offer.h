#pragma once
// A recommended skin's offers on the outside venues and the small records that hang off them:
// the price ladder, copies on trade hold, the latest re-check, the venue's track record and
// delivery speed, the progress of reading Tradeit's prices, vanished offers and the pooled
// total. Money is in minor units of the recommendation's currency; keys ending in Usd are
// dollars.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <tuple>
#include <utility>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

// One step of a venue's order book: copies at a price.
struct LadderStep {
    qint64 priceMinor = 0;
    qint64 copies = 0;
    bool operator==(const LadderStep&) const = default;
    [[nodiscard]] auto hashed() const { return std::tie(priceMinor, copies); }
};
using PriceLadder = QList<LadderStep>;

// The steps of a non-empty array of [price, copies, …] pairs, both at least 1 and prices
// strictly rising; one defective element makes the whole ladder nothing.
[[nodiscard]] std::optional<PriceLadder> ladderFromJson(const Json& value);

// Copies offered while still on trade hold.
struct VenueHoldOffer {
    double priceUsd = 0;
    std::optional<qint64> days;
    std::optional<qint64> daysMax;
    std::optional<qint64> copies;
    bool uncertain = false;
    std::optional<qint64> costMinor;
    std::optional<qint64> outlayMinor;
    std::optional<qint64> netProfitMinor;
    std::optional<double> percent;
    [[nodiscard]] static VenueHoldOffer fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(priceUsd, days, daysMax, copies, uncertain, costMinor, outlayMinor, netProfitMinor, percent);
    }
};

// The latest re-check of an offer's listings.
struct OfferCheck {
    QDateTime at;  // as sent, not moved to local time; the epoch when missing or not a time
    qint64 before = 0;
    qint64 still = 0;
    std::optional<qint64> now;
    std::optional<qint64> priceBeforeMinor;
    std::optional<qint64> priceNowMinor;  // none when nothing was found
    qint64 reserved = 0;
    // Every copy shown before was gone at the check.
    [[nodiscard]] bool gone() const { return before >= 1 && still == 0 && !priceNowMinor; }
    [[nodiscard]] static OfferCheck fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(at, before, still, now, priceBeforeMinor, priceNowMinor, reserved);
    }
};

// An offer that vanished at re-check.
struct VanishedOffer {
    QString venue;
    OfferCheck check;
    [[nodiscard]] auto hashed() const { return std::tie(venue, check); }
};

// The pooled offers of all venues.
struct PoolTotal {
    qint64 copies = 0;
    qint64 outlayMinor = 0;
    qint64 profitMinor = 0;
    qint64 venues = 0;
    bool capped = false;
    [[nodiscard]] static PoolTotal fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(copies, outlayMinor, profitMinor, venues, capped); }
};

// The venue's delivery speed; nothing unless an object with a number under "medianMinutes".
struct VenueDelivery {
    double medianMinutes = 0;
    qint64 pairs = 0;
    double p90Hours = 0;
    double lateShare = 0;  // a fraction
    [[nodiscard]] static std::optional<VenueDelivery> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(medianMinutes, pairs, p90Hours, lateShare); }
};

// The venue's track record for the bot; nothing without numbers under "perThousand" and
// "copies". "venue" and the weekly list keep their kinds.
struct VenueRecord {
    struct Week {
        double costOverQuote = 0;
        qint64 pairs = 0;
        QString week;
        [[nodiscard]] auto hashed() const { return std::tie(costOverQuote, pairs, week); }
    };
    double perThousand = 0;  // result per 1 000 invested, in the currency
    qint64 copies = 0;
    QString venue;
    std::optional<qint64> soldCopies;
    std::optional<qint64> judgedCopies;
    std::optional<double> unsoldAfter14Share;  // a fraction
    std::optional<double> costOverQuote;       // a ratio: 1.03 is 3 % above
    QList<Week> costOverQuoteWeeks;
    bool shown = true;
    [[nodiscard]] static std::optional<VenueRecord> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const {
        return std::tie(perThousand, copies, venue, soldCopies, judgedCopies, unsoldAfter14Share, costOverQuote,
                        costOverQuoteWeeks, shown);
    }
};

// Progress of reading Tradeit's copy prices.
struct TradeitRead {
    qint64 read = 0;
    qint64 total = 0;
    std::optional<qint64> etaSeconds;
    std::optional<qint64> perBatch;
    qint64 priceAgeMin = 0;
    double priceRiskPercent = 0;
    // The progress line; none when at most one copy is to be read.
    [[nodiscard]] std::optional<QString> text() const;
    // Nothing unless an object with "read" and a "total" above 0; its keys keep their kinds.
    [[nodiscard]] static std::optional<TradeitRead> from(const Json& value);
    [[nodiscard]] auto hashed() const {
        return std::tie(read, total, etaSeconds, perBatch, priceAgeMin, priceRiskPercent);
    }
};

// One skin's offer on one venue.
struct VenueOffer {
    QString venue;  // "lis-skins", "tradeit", "waxpeer", "avan" or "aim-market"
    qint64 costMinor = 0;
    std::optional<double> priceUsd;
    bool siteShowsRoubles = false;
    std::optional<QString> rateSource;
    std::optional<QDateTime> rateDepositAt;  // as sent
    std::optional<QString> rateLabel;
    std::optional<qint64> outlayMinor;
    std::optional<double> feePercent;
    std::optional<double> buyMultiplier;
    qint64 netProfitMinor = 0;
    double percent = 0;
    std::optional<QString> url;
    std::optional<qint64> poolCopies;
    bool poolCapped = false;
    std::optional<qint64> poolOutlayMinor;
    std::optional<qint64> poolProfitMinor;
    std::optional<PriceLadder> ladder;
    bool ladderCapped = false;
    std::optional<qint64> ladderUnpriced;
    std::optional<VenueHoldOffer> hold;
    std::optional<OfferCheck> check;
    std::optional<double> phantomPercent;
    std::optional<double> dearerPercent;
    std::optional<double> rateGapPercent;
    bool rateCheaper = false;
    std::optional<VenueRecord> record;
    std::optional<VenueDelivery> delivery;
    std::optional<TradeitRead> tradeitRead;

    // The venue's display name; an unknown id as it is.
    [[nodiscard]] QString label() const;
    // Copies of the ladder priced up to the limit, and whether that count is exact; none
    // without a ladder (or when the sum does not fit).
    [[nodiscard]] std::optional<std::pair<qint64, bool>> copiesUpTo(qint64 limitMinor) const;
    // The offer's copies were gone at its re-check.
    [[nodiscard]] bool goneAtCheck() const { return check && check->gone(); }

    [[nodiscard]] static VenueOffer fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(venue, costMinor, priceUsd, siteShowsRoubles, rateSource, rateDepositAt, rateLabel, outlayMinor,
                        feePercent, buyMultiplier, netProfitMinor, percent, url, poolCopies, poolCapped,
                        poolOutlayMinor, poolProfitMinor, ladder, ladderCapped, ladderUnpriced, hold, check,
                        phantomPercent, dearerPercent, rateGapPercent, rateCheaper, record, delivery, tradeitRead);
    }
};

// The answer of GET "/items/venue-scorecard".
struct VenueScorecard {
    bool enabled = false;
    QList<VenueRecord> venues;
    // The first record of that venue.
    [[nodiscard]] std::optional<VenueRecord> of(const QString& venue) const;
    [[nodiscard]] static VenueScorecard fromJson(const Json& object);
};

}  // namespace quandrel
