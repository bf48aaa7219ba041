#pragma once
// What the market answers share: a request in its two forms (as the clean-up heard it, and as
// typed but folded), the two word patterns that say "a price is asked" and "these words are
// talk, not a skin name", and three small helpers over names.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/words/skin_catalog.h"

namespace quandrel {

class ShellLive;

struct MarketAsk final {
    QString heard;   // the request after the clean-up
    QString raw;     // before it: the case and letters as typed
    QString folded;  // the raw text in lower case, "е" for "ё"

    [[nodiscard]] static MarketAsk of(const QString& heard, const QString& raw);
    // A pattern holds when it matches the heard text or, failing that, the folded one.
    [[nodiscard]] bool holds(const QRegularExpression& pattern) const;
};

// The head of a card about skins (their sign, the violet accent, the title); lines and steps
// come after.
[[nodiscard]] IntentAnswer skinsCard(const QString& title);

// A market answer's pattern: compiled as written, case-sensitive, kept by the caller for the
// whole run (a static), never evicted from a cache.
[[nodiscard]] QRegularExpression marketPattern(const QString& text);

// Words that only ask for a price: "сколько", "стоит", "цена", "на маркете", "how much"…
[[nodiscard]] const QRegularExpression& priceTalk();
// Words around a skin's name in a market question: history, why, compare, case, sell-or-hold,
// period and pronoun words; taking them out leaves the name.
[[nodiscard]] const QRegularExpression& talkWords();

// The text in lower case with the price words and the marks ? ! . , turned into blanks, so a
// case's name is left: «Сколько стоит кейс Гамма 2?» gives "кейс гамма 2" between blanks.
[[nodiscard]] QString bareCase(const QString& text);
// Whether a market name is the matched skin: without a wear in the match any wear of it is,
// with a wear only that very name.
[[nodiscard]] bool sameSkin(const QString& marketName, const SkinMatch& match);
// The words of a name, split at blanks and "|".
[[nodiscard]] QStringList nameWords(const QString& text);
// The text with every talk word replaced by one blank.
[[nodiscard]] QString withoutTalkWords(const QString& text);
// The skin the live store's catalogue finds in the text once the talk words are out; nothing
// while the catalogue is not loaded.
[[nodiscard]] std::optional<SkinMatch> skinIn(const QString& text, ShellLive& live);

}  // namespace quandrel
