#pragma once
// Which buy deals a request wants to see (kind, knife, weapon, wear, profit and price range,
// order, count, venues, kinds left out, quality), read from typed text, and the word lists
// other readers share.
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/words/item_quality.h"

namespace quandrel {

struct DealQuery final {
    QStringList words;
    std::optional<QString> kind;  // "knife", "gloves", "starred", "weapon", "case"
    std::optional<double> minPercent;
    std::optional<double> maxPercent;
    bool risky = false;
    std::optional<double> minPrice;  // roubles
    std::optional<double> maxPrice;
    QString sort = QStringLiteral("best");  // "best", "percent", "cheap", "dear", "popular"
    int count = 5;
    QString label;
    bool withSpiked = false;
    QStringList names;
    QStringList venues;
    std::optional<QString> container;
    QStringList kindsOut;
    QString venuesSaid;
    ItemQuality quality;

    [[nodiscard]] static const DealQuery& empty();

    // Whether a market name passes the kind and kinds-out tests.
    [[nodiscard]] bool keeps(const QString& marketName) const;
    [[nodiscard]] bool narrowed() const;
    [[nodiscard]] DealQuery withContainer(const QString& name) const;
    [[nodiscard]] DealQuery withQuality(const ItemQuality& quality, bool dropContainer) const;
    [[nodiscard]] DealQuery withBar(std::optional<double> minPercent) const;

    bool operator==(const DealQuery&) const = default;
};

[[nodiscard]] DealQuery parseDeal(const QString& request);
[[nodiscard]] bool nameOfKind(const QString& marketName, const QString& kindWord);
// The words a knife's or a glove's names are searched by one at a time, the server listing
// those kinds apart; none for another kind.
[[nodiscard]] QStringList kindSearchWords(const std::optional<QString>& kind);
// (kinds left out, the text without the phrases that leave them out); expects lower-case text.
[[nodiscard]] QPair<QStringList, QString> kindsOutIn(const QString& text);
[[nodiscard]] bool mentionsThings(const QString& text);
[[nodiscard]] QString venueLabel(const QString& id);

struct WearWord {
    QRegularExpression re;  // group 1 the character before, group 2 the word's start
    QString wear;           // "field tested"
    QString code;           // "FT"
};
struct ThingWord {
    QRegularExpression re;
    QString name;  // "karambit", "ak 47"
};
[[nodiscard]] const QList<WearWord>& kWearWordRx();
// The knife rows, then the weapon rows.
[[nodiscard]] const QList<ThingWord>& kThingWordRx();
[[nodiscard]] const QRegularExpression& kRiskyDeals();

// A sum in roubles fit for minor units: finite and at most 10^13.
[[nodiscard]] bool isSaneSum(double roubles);

}  // namespace quandrel
