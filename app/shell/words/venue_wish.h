#pragma once
// Where a request wants to buy: only on some venues, not on others, a venue back again, any
// venue, venues with a low fee, or the market named as a place to buy.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

namespace quandrel {

// The five buying venues in their fixed order.
[[nodiscard]] const QStringList& buyingVenues();

struct VenueWish final {
    QStringList only;
    QStringList out;
    QStringList back;
    bool anyVenue = false;
    bool market = false;
    std::optional<QString> feeNote;

    [[nodiscard]] bool isEmpty() const { return only.isEmpty() && out.isEmpty() && back.isEmpty() && !anyVenue; }
    // The venues to use from the given ones (empty: all); the given list when the wish leaves none.
    [[nodiscard]] QStringList applyTo(const QStringList& venues) const;
    [[nodiscard]] bool emptiesFrom(const QStringList& venues) const;
    [[nodiscard]] QStringList venues() const { return applyTo({}); }
    // The Russian phrase of the wish for answer texts.
    [[nodiscard]] QString said() const;
    // "только lis-skins и avan", read back by readVenueWish.
    [[nodiscard]] static QString wordsFor(const QStringList& venues);
    // "only:a,b out:c back:d any market", for logs.
    [[nodiscard]] QString toString() const;

    bool operator==(const VenueWish&) const = default;
};

struct VenuePlace final {
    qsizetype start = 0;
    qsizetype end = 0;  // exclusive
    QString id;         // a venue id or "market"
    bool weak = false;
    bool operator==(const VenuePlace&) const = default;
};

[[nodiscard]] VenueWish readVenueWish(const QString& text);
[[nodiscard]] QString wishVenueLabel(const QString& id);
[[nodiscard]] QString wishVenueWord(const QString& id);
// Lower case, "е" for "ё", Latin look-alikes inside mixed-script words made Cyrillic.
[[nodiscard]] QString normalVenueText(const QString& text);
// Venue and market mentions of the normalised text, ordered by start.
[[nodiscard]] QList<VenuePlace> placesIn(const QString& text);
[[nodiscard]] QString withoutVenueWords(const QString& text);
// Finds a venue detail (venue or market phrases, any-venue and fee phrases) in a request.
[[nodiscard]] const QRegularExpression& kVenuePhraseRx();

}  // namespace quandrel
