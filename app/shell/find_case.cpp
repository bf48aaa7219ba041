/*
 * Matches free text against the collection and case names in the skin origins and returns the name
 * as the origins spell it. A leading kind word is split off first and narrows the search; the rest
 * and each candidate are then reduced to bare words by the same helper, so both sides compare
 * alike. Candidates are gathered without repeats in the order the origins yield them, and that
 * order decides between equally good matches.
 */
#include "shell/find_case.h"

#include <QSet>
#include <QStringList>

#include "utils/patterns.h"

namespace quandrel {
namespace {

enum class ContainerKind { any, box, collection };

// The name's own words, lower case, without "the", "case", "collection" and punctuation.
QString containerWords(const QString& name) {
    // Letters of any script count as word characters, so Russian names survive; "Dust-2" becomes
    // "dust 2".
    static const QRegularExpression nonWord = rx(QStringLiteral("[^\\p{L}\\p{N}]+"));
    QStringList kept;
    for (const QString& w : name.toLower().split(nonWord, Qt::SkipEmptyParts)) {
        if (w == QLatin1String("the") || w == QLatin1String("case") || w == QLatin1String("collection")) continue;
        kept << w;
    }
    return kept.join(QLatin1Char(' '));
}

std::pair<ContainerKind, QString> kindAndRest(const QString& text) {
    const QString t = text.trimmed().toLower();
    // The trailing space makes the kind a separate word: "casey" is not cut to "y".
    static const std::pair<const char*, ContainerKind> kWords[] = {
        {"кейс ", ContainerKind::box},
        {"case ", ContainerKind::box},
        {"коллекция ", ContainerKind::collection},
        {"collection ", ContainerKind::collection},
    };
    for (const auto& [word, kind] : kWords) {
        const QString w = QString::fromUtf8(word);
        if (t.startsWith(w)) return {kind, t.mid(w.size())};
    }
    return {ContainerKind::any, t};
}

}  // namespace

std::optional<QString> findCase(const QString& text, const SkinOriginMap& origins) {
    const auto [kind, rest] = kindAndRest(text);
    const QString wanted = containerWords(rest);
    // Text such as "the case" reduces to nothing and must not match a name that does the same.
    if (wanted.isEmpty()) return std::nullopt;
    QStringList names;
    QSet<QString> seen;
    for (const auto& [skin, origin] : origins.entries()) {
        if (kind != ContainerKind::box) {
            for (const QString& c : origin.collections) {
                if (!seen.contains(c)) {
                    seen.insert(c);
                    names << c;
                }
            }
        }
        if (kind != ContainerKind::collection) {
            for (const QString& c : origin.cases) {
                if (!seen.contains(c)) {
                    seen.insert(c);
                    names << c;
                }
            }
        }
    }
    std::optional<QString> begins;
    for (const QString& name : names) {
        const QString words = containerWords(name);
        if (words == wanted) return name;
        // The added space ends the beginning on a whole word: "dust" finds "Dust 2", "dus" does
        // not. The loop goes on, because a later whole match still wins.
        if (!begins && words.startsWith(wanted + QLatin1Char(' '))) begins = name;
    }
    return begins;
}

}  // namespace quandrel
