#pragma once
// Set requests: one skin per loadout slot ("сет на КТ за 20к"), read from the words alone.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quandrel {

// The two sides of the game; wherever both are walked, ct comes first.
enum class CsSide { ct, t };

enum class SetChangeKind { swap, add, drop };

struct SetChange final {
    SetChangeKind kind = SetChangeKind::add;
    QStringList weapons;  // swap: the weapons that come in; add: added; drop: taken out
    QStringList instead;  // swap: the weapons that go out; empty otherwise

    bool operator==(const SetChange&) const = default;
};

// A weapon named in a text: [start, end) and the weapons it stands for.
struct WeaponMention final {
    qsizetype start = 0;
    qsizetype end = 0;
    QStringList weapons;

    bool operator==(const WeaponMention&) const = default;
};

// What the whole set should look like.
struct SetTheme final {
    std::optional<QString> colour;      // a key of setColours()
    std::optional<QString> collection;  // lower case, quote marks removed
    bool oneCollection = false;
    bool oneColour = false;
    std::optional<QString> rarity;  // "co", "cl", "r", "m"
    bool statTrak = false;
    std::optional<QString> wear;  // "Factory New" … "Battle-Scarred"

    [[nodiscard]] bool any() const;
    // "цвет: красный, StatTrak™"; empty for an empty theme.
    [[nodiscard]] QString words() const;
    [[nodiscard]] SetTheme withColour(const QString& key) const;
    [[nodiscard]] SetTheme withCollection(const QString& name) const;

    bool operator==(const SetTheme&) const = default;
};

struct SetLayout;

struct SetAsk final {
    QString text;                // as typed
    QList<CsSide> sides;         // never empty; ct first
    bool full = false;           // the full loadout (decides the Zeus)
    std::optional<qint64> budgetMinor;
    SetTheme theme;
    bool sidesGuessed = false;   // no side word: both sides were taken
    QStringList venues;          // venue ids the request names
    QStringList kindsOut;        // "knife", "gloves", "agent", …
    QList<SetChange> changes;

    // "на обе стороны", "на КТ", "на Т".
    [[nodiscard]] QString sideWords() const;
    // The loadout of this request, computed afresh (set_layout.h).
    [[nodiscard]] SetLayout layout() const;
    [[nodiscard]] SetAsk withTheme(const SetTheme& theme) const;
    [[nodiscard]] SetAsk withBudget(std::optional<qint64> budgetMinor) const;

    bool operator==(const SetAsk&) const = default;
};

// A colour of a skin finish: key, Russian name, the finish words that count as it.
struct SetColour final {
    QString key;
    QString name;
    QStringList finishWords;
};
// In the order colours are tried.
[[nodiscard]] const QList<SetColour>& setColours();
[[nodiscard]] const SetColour* setColourOf(const QString& key);
// "тайное (Covert)" for "co"; empty for an unknown code.
[[nodiscard]] QString setRarityLabel(const QString& code);

// Lower case with "е" for "ё".
[[nodiscard]] QString setFolded(const QString& text);

// None when the text asks for no set.
[[nodiscard]] std::optional<SetAsk> setAskOf(const QString& text);
[[nodiscard]] QList<SetChange> setChangesOf(const QString& text);
// The weapon mentions of a lower-cased text, sorted by start.
[[nodiscard]] QList<WeaponMention> setWeaponMentions(const QString& lowered);
// The theme a folded text asks for.
[[nodiscard]] SetTheme setThemeOf(const QString& folded);

}  // namespace quandrel
