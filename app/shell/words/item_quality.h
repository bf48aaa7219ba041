#pragma once
// The look and grade a request asks for (colours, grades, float, stickers, phase, weapon class,
// collection, age, beauty, wear, StatTrak, souvenir), read from typed Russian, Ukrainian or
// English into one immutable record.
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

namespace quandrel {

struct ItemQuality final {
    QStringList colours;      // colour keys, in the order the words were met
    QStringList notColours;
    bool oneColour = false;
    QStringList rarities;     // rarity codes "co", "cl", "r", "m", "i", "c", "star"
    QStringList notRarities;
    QList<QPair<QString, QString>> colourRarities;  // grade read from a colour word, with that colour
    bool lowFloat = false;
    std::optional<double> maxFloat;
    bool withStickers = false;
    std::optional<QString> phase;       // "ruby", "sapphire", "emerald", "black pearl", "p1".."p4"
    std::optional<QString> weaponKind;  // "smg", "pistol", "sniper", "rifle", "shotgun", "mg"
    std::optional<QString> collection;
    bool collectionIsCase = false;
    std::optional<QString> age;         // "new" or "old"
    bool beauty = false;
    bool allColours = true;
    std::optional<QString> wear;        // "FN", "MW", "FT", "WW", "BS"
    std::optional<bool> statTrak;
    std::optional<bool> souvenir;

    [[nodiscard]] static const ItemQuality& empty();

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool isNotEmpty() const { return !isEmpty(); }
    // Whether the quality narrows a list of items at all.
    [[nodiscard]] bool filters() const;
    [[nodiscard]] std::optional<QString> rarity() const;
    [[nodiscard]] std::optional<QString> rarityFromColour() const;
    [[nodiscard]] bool onlyCopiesOut() const;

    [[nodiscard]] ItemQuality withCollection(const std::optional<QString>& name) const;
    // This (older) quality combined with a newer one, whose wishes win.
    [[nodiscard]] ItemQuality merge(const ItemQuality& newer) const;
    // The Russian texts of what the quality asks for.
    [[nodiscard]] QStringList said() const;

    bool operator==(const ItemQuality&) const = default;
};

[[nodiscard]] ItemQuality readItemQuality(const QString& text, bool wearAndStat = false);
// Callers pass lower-cased text.
[[nodiscard]] QString withoutQualityWords(const QString& text);
[[nodiscard]] QString withoutCollectionPhrase(const QString& text);
// Finds a quality detail in a message (a follow-up that only adds one).
[[nodiscard]] const QRegularExpression& kQualityDetailRx();

// The table texts the record's values come from.
[[nodiscard]] QString colourName(const QString& key);          // "красный"
[[nodiscard]] QString rarityLabel(const QString& code);        // "тайное (Covert)"
[[nodiscard]] std::optional<QString> colourGrade(const QString& colourKey);  // "red" → "co"
// The ten colour word alternatives joined with "|".
[[nodiscard]] const QString& colourAlt();

}  // namespace quandrel
