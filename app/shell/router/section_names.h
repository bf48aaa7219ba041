#pragma once
// Small word tools of the assistant's input: which desktop section a request names, the open
// words that go with it, completions for the last words typed, and whether a text swapped back
// to Latin keys reads as English words.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <optional>

namespace quandrel {

struct ShellApp;

// One section as the namer reads it, in the order of the desktop's table.
struct SectionEntry final {
    QString id;
    std::optional<QString> shortName;
    QString title;
};

[[nodiscard]] QList<SectionEntry> sectionEntriesOf(const QList<ShellApp>& apps);

// The section whose title, short name or alias the request names; the longest name wins.
[[nodiscard]] std::optional<QString> sectionNamed(const QString& request, const QList<SectionEntry>& sections);
// The section the whole request is the name of (its launcher name, title or window title, in either
// language), with an open word or "раздел" before it allowed; typed as it shows, it opens.
[[nodiscard]] std::optional<QString> sectionTitled(const QString& request, const QList<SectionEntry>& sections);
// "открой", "покажи", "перейди", "раздел" …: tested on the lower-cased request.
[[nodiscard]] const QRegularExpression& kOpenVerb();

struct Completion final {
    QString phrase;  // as shown on the chip
    QString input;   // the whole input with the phrase in place of the last words, and a blank
    bool operator==(const Completion&) const = default;
};

// At most five completions for the last one to three words of the input.
[[nodiscard]] QList<Completion> completionsFor(const QString& input);

[[nodiscard]] bool looksLikeEnglishWords(const QString& text);

}  // namespace quandrel
