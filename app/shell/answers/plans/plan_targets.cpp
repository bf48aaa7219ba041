/*
 * Finds which picks of a plan an edit means. targetOf() reads the words into a PlanTarget,
 * planTargets() turns that into indexes into the pick list, and targetWords() says it back to the
 * user. Skin names are compared by sound through nameMatches(), with lev() allowing small typos.
 * picksNamedIn() is a shorter way that goes from a whole message straight to indexes.
 */
#include "shell/answers/plans/plan_targets.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "l10n/plan_edit_texts.h"
#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_readers.h"
#include "shell/words/skin_catalog.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString targetText(const char* text) { return QString::fromUtf8(text); }

// Words that say nothing about which skin is meant: counts, pronouns, prepositions. The match
// takes the character before the word but only looks at the one after it, so in «из этих» the
// space is still there to begin the second match.
const QRegularExpression& restWords() {
    static const QRegularExpression re = planRx(
        uR"((^|[^\p{L}])(\d+|шт|штук\p{L}*|копи\p{L}*|скин\p{L}*|его|ее|этот|этого|эту|этих|таких|такой|такого|из|на|с|со|в|что.?нибудь|дешевле|подешевле|на что|что)(?![\p{L}]))"_s);
    return re;
}

// The position in the list is the zero-based pick index, so the order of the stems matters: «втор»
// gives 1.
int ordinalIndex(const QString& stem) {
    static const QStringList stems = {u"перв"_s,  u"втор"_s,  u"трет"_s,  u"четверт"_s, u"пят"_s,
                                      u"шест"_s,  u"седьм"_s, u"восьм"_s, u"девят"_s,   u"десят"_s};
    return int(stems.indexOf(stem));
}

// The sound words of a text: marks blanked, English sounds, then the phonetic key.
QStringList soundWords(const QString& text, int least) {
    // Blanking the marks makes "AK-47 | Redline" and plain typed words split at the same spaces.
    // Parts shorter than the given length are dropped.
    QString t = text;
    for (QChar& c : t) {
        if (c == u'|' || c == u'(' || c == u')' || c == u'★' || c == u'™') c = u' ';
    }
    const QStringList parts = phonetic(englishSound(t)).split(u' ');
    QStringList out;
    for (const QString& p : parts) {
        if (p.size() >= least) out.append(p);
    }
    return out;
}

// A said word fits a name word when it is equal to it or begins it. Typos are allowed only from 5
// letters on: one edit for 5 or 6 letters, two for longer words, as short words would otherwise
// match too much.
bool meets(const QString& edit, const QString& name) {
    if (edit == name || name.startsWith(edit)) return true;
    if (edit.size() < 5) return false;
    return lev(edit, name) <= (edit.size() <= 6 ? 1 : 2);
}

// An unlisted kind is shown in capitals as it is.
QString kindSaid(const QString& kind) {
    static const QList<QPair<QString, QString>> words = {{u"knife"_s, targetText(pet::kKnivesOf)},
                                                         {u"gloves"_s, targetText(pet::kGlovesOf)},
                                                         {u"sticker"_s, targetText(pet::kStickersOf)},
                                                         {u"case"_s, targetText(pet::kCasesOf)},
                                                         {u"stattrak"_s, u"StatTrak™"_s},
                                                         {u"souvenir"_s, targetText(pet::kSouvenirsOf)},
                                                         {u"agent"_s, targetText(pet::kAgentsOf)}};
    for (const auto& [k, said] : words) {
        if (k == kind) return said;
    }
    return kind.toUpper();
}

}  // namespace

// Keeps a single row of the edit table instead of the full matrix. The early 9 lies above the
// limits used in meets(), so words of very different length never match there.
int lev(const QString& a, const QString& b) {
    if (std::abs(a.size() - b.size()) > 3) return 9;
    std::vector<int> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Holds the upper-left cell of the table, which the row has already overwritten by the
        // time the next column needs it.
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int up = row[std::size_t(j)];
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            row[std::size_t(j)] = std::min({up + 1, row[std::size_t(j - 1)] + 1, diagonal + cost});
            diagonal = up;
        }
    }
    return row.back();
}

// Tries the readings from the most exact to the vaguest: an ordinal or number, the last one, a
// kind, a name, and finally the skin touched before. The first that fits wins, so a number beats a
// name in the same words.
std::optional<PlanTarget> targetOf(const QString& words, const PlanResolver& resolve) {
    const PlanPatterns& p = planPatterns();
    const QString thing = whatOf(words);
    const QRegularExpressionMatch m = p.ordinal.match(words);
    if (m.hasMatch()) {
        PlanTarget t;
        if (!m.captured(2).isEmpty()) {
            t.i = ordinalIndex(m.captured(2));
            return t;
        }
        const QString number = !m.captured(6).isEmpty() ? m.captured(6) : m.captured(8);
        bool ok = false;
        const qint64 n = number.toLongLong(&ok);
        // The user counts from 1 and the index from 0, so 3 becomes 2. Zero or a number too big
        // for 64 bits falls through to the readings below.
        if (ok && n > 0) {
            t.i = n - 1;
            return t;
        }
    }
    if (patternHits(p.lastWord, words)) {
        PlanTarget t;
        // -1 is the mark for the last pick; planTargets() resolves it once the length of the list
        // is known.
        t.i = -1;
        return t;
    }
    // A kind word may be part of a full skin name, so the resolver is asked first and a found skin
    // beats the whole kind.
    if (const std::optional<QString> kind = kindNamed(thing)) {
        PlanTarget t;
        if (resolve) {
            if (const std::optional<SkinMatch> skin = resolve(thing)) {
                t.w = skin->base();
                return t;
            }
        }
        t.k = kind;
        return t;
    }
    QString rest = replaceWords(thing, restWords(), u" "_s).simplified();
    if (rest.isEmpty()) {
        // Nothing but filler is left. The words then point at the touched skin if the pattern
        // agrees; the added spaces give a word at either end a neighbour on both sides.
        if (!patternHits(p.touchedWord, u' ' + words + u' ')) return std::nullopt;
        PlanTarget t;
        t.t = true;
        return t;
    }
    PlanTarget t;
    std::optional<SkinMatch> skin;
    if (resolve) skin = resolve(rest);
    // An unresolved name is kept as typed, and nameMatches() can still find it among the picks by
    // sound.
    t.w = skin ? skin->base() : rest;
    return t;
}

// Checks the target's fields in a fixed order: all, index, kind or words, then touched. An index
// outside the list gives no picks instead of the nearest one.
QList<int> planTargets(const std::optional<PlanTarget>& target, const QList<BudgetPick>& picks,
                       const std::optional<QString>& touched) {
    QList<int> out;
    if (!target || picks.isEmpty()) return out;
    const PlanTarget& t = *target;
    if (t.a) {
        for (int i = 0; i < picks.size(); ++i) out.append(i);
        return out;
    }
    if (t.i) {
        const qint64 i = *t.i < 0 ? picks.size() - 1 : *t.i;
        if (i >= 0 && i < picks.size()) out.append(int(i));
        return out;
    }
    if (!t.t) {
        for (int i = 0; i < picks.size(); ++i) {
            const QString& name = picks.at(i).row.marketHashName;
            if (t.k ? nameIsKind(name, *t.k) : (t.w && nameMatches(name, *t.w))) out.append(i);
        }
        return out;
    }
    // A touched target matches by exact market name and takes just the first such pick; with
    // nothing touched the result is empty.
    if (!touched) return out;
    for (int i = 0; i < picks.size(); ++i) {
        if (picks.at(i).row.marketHashName == *touched) {
            out.append(i);
            break;
        }
    }
    return out;
}

QString targetWords(const std::optional<PlanTarget>& target) {
    if (!target) return targetText(pet::kSuchOne);
    if (target->i)
        return *target->i < 0 ? targetText(pet::kLastOne) : QString::number(*target->i + 1) + targetText(pet::kNthSkin);
    if (target->k) return kindSaid(*target->k);
    if (target->w) return u"«"_s + *target->w + u"»"_s;
    return targetText(pet::kSuchOne);
}

// Every said word of 3 or more sound letters must fit some word of the market name, in any order.
// Words with none that long match nothing, not everything.
bool nameMatches(const QString& marketName, const QString& words) {
    const QStringList edit = soundWords(words, 3);
    if (edit.isEmpty()) return false;
    // A literal hit skips the comparison by sound, but only for names with the " | " divider.
    if (marketName.contains(u" | "_s) && marketName.toLower().contains(words.toLower())) return true;
    const QStringList name = soundWords(marketName, 2);
    for (const QString& e : edit) {
        const bool met = std::any_of(name.begin(), name.end(), [&](const QString& n) { return meets(e, n); });
        if (!met) return false;
    }
    return true;
}

// A message without a kind word gives no picks, even if it names a skin. With one, a resolved skin
// narrows the result from the whole kind to that skin.
QList<int> picksNamedIn(const QString& message, const QList<BudgetPick>& picks, const PlanResolver& resolve) {
    const QString words = planWords(message);
    const std::optional<QString> kind = kindNamed(words);
    QList<int> out;
    if (!kind) return out;
    std::optional<SkinMatch> skin;
    if (resolve) skin = resolve(words);
    for (int i = 0; i < picks.size(); ++i) {
        const QString& name = picks.at(i).row.marketHashName;
        if (skin ? nameMatches(name, skin->base()) : nameIsKind(name, *kind)) out.append(i);
    }
    return out;
}

}  // namespace quandrel
