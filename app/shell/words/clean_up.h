#pragma once
// The mending steps a typed request goes through before the rules read it: look-alike Latin
// letters, the keyboard layout, typos, slang, sums in words, the assistant's name and the
// "not this, but that" correction. Each step is a pure function that returns the text unchanged
// when it has nothing to do. Unless a step says otherwise it expects the text lower-cased,
// trimmed and with "е" for "ё".
#include <QString>

namespace quandrel {

// Latin letters that look like Cyrillic ones, inside words that are otherwise Cyrillic.
[[nodiscard]] QString withoutLookAlikes(const QString& text);
// The assistant's name used as an address, at the start or the end; the name alone stays.
[[nodiscard]] QString withoutAddress(const QString& text);
// Sums in words and slang ("две тысячи", "косарь", "пятьсот рублей") as digits.
[[nodiscard]] QString spokenSums(const QString& text);
// Slang words as plain ones ("скок бабла" is "сколько денег").
[[nodiscard]] QString fromSlang(const QString& text);
// Words of five or more letters one or two edits away from exactly one known word become it.
[[nodiscard]] QString fixTypos(const QString& text);
// The edit distance with neighbour swaps (restricted), giving up above limit + 1.
[[nodiscard]] int typoDistance(const QString& run, const QString& word, int limit);

[[nodiscard]] bool looksLatin(const QString& text);
[[nodiscard]] bool looksCyrillic(const QString& text);
// The text as if typed with the other keyboard layout: Latin keys read as Cyrillic letters …
[[nodiscard]] QString swapLayout(const QString& text);
// … and Cyrillic letters read as the Latin keys that carry them.
[[nodiscard]] QString swapLayoutToLatin(const QString& text);

// "не за неделю, а за месяц" is what is asked now: "а за месяц". Matches case-insensitively;
// a text that is no such correction comes back as it came in.
[[nodiscard]] QString withoutDenial(const QString& text);

}  // namespace quandrel
