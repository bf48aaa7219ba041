#pragma once
// Two small tables the request reading and the answer cards share: the web sites of the skin
// trade with the words that name them (for "where to trade" and "link to …" questions), and what
// a purchase on each buying venue costs above its listed price.
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace quandrel {

struct Site final {
    QRegularExpression pattern;  // the words that name the site, each at a word start
    QString name;                // button label and card title
    QString url;                 // the home page (always https)
    QString note;                // what the site is for
};

// The fourteen sites, market first, then the buying venues, Steam and the price and catalogue sites.
[[nodiscard]] const QList<Site>& knownSites();
// Every site the text names, in table order.
[[nodiscard]] QList<Site> sitesFor(const QString& text);
// Whether the text asks where to trade or for a site's link.
[[nodiscard]] bool asksForSites(const QString& text);

struct BuyCost final {
    QString venue;
    double factor = 1;  // the outlay is the venue's price times this
    QString feeText;
    bool operator==(const BuyCost&) const = default;
};

// The buying venues in table order, each with its case-sensitive pattern (callers pass lower case).
[[nodiscard]] const QList<std::pair<QRegularExpression, BuyCost>>& venueBuyCosts();
// The first venue of the table the text names (table order, not the text's), lis-skins when none.
[[nodiscard]] BuyCost buyVenueIn(const QString& text);

}  // namespace quandrel
